// What the web backend's files share.
#pragma once
#include <string>

namespace web {

// Thrown by EndProgram: unwinds to the animation-frame callback, which stops
// the loop. Not a std::exception, so the failure trap lets it through.
struct Ended {};

// A file as the page knows it: relative to the page, without "./".
std::string PageFile(const std::string& path);

}  // namespace web

// The page calls this once the program has loaded, before it fetches the cues
// and starts the program: the kinds of the input it queues, the key codes of
// the mouse buttons and the cue files, as the program names them, so that the
// page keeps no copy of its own.
extern "C" void PoronNamePage();
