// What the web backend's files share.
#pragma once
#include <cstdint>

namespace web {

// Thrown by EndProgram: unwinds to the animation-frame callback, which stops
// the loop. Not a std::exception, so the failure trap lets it through.
struct Ended {};

// The animation frames, before a game frame: the game's clock (GetTick) reads
// ms from the start of the program until the next call.
void SetTick(int64_t ms);

}  // namespace web
