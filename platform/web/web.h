// What the web backend's files share.
#pragma once
#include <string>
#include <cstdint>

namespace web {

// Thrown by EndProgram: unwinds to the animation-frame callback, which stops
// the loop. Not a std::exception, so the failure trap lets it through.
struct Ended {};

// A file as the page knows it: relative to the page, without "./".
std::string PageFile(const std::string& path);

// Called on the animation frame that runs a game frame, before it: until the
// next call the game's clock (GetTick) reads ms, that frame's due time
// counted from the program's start.
void SetTick(int64_t ms);

}  // namespace web

// The page calls this once the program has loaded, before it starts it: the
// kinds of the input it queues, as the program names them, so that the page
// keeps no copy of its own. (The cue files it must fetch sooner, beside the
// program, and the key codes it routes before then: the build writes those
// into the page, from the same headers.)
extern "C" void PoronNamePage();
