// What the web backend's files share.
#pragma once
#include <cstdint>

namespace web {

// Thrown by EndProgram: unwinds to the animation-frame callback, which stops
// the loop. Not a std::exception, so the failure trap lets it through.
struct Ended {};

// Called on the animation frame that runs a game frame, before it: until the
// next call the game's clock (GetTick) reads ms, that frame's due time
// counted from the program's start.
void SetTick(int64_t ms);

}  // namespace web
