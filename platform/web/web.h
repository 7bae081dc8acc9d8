// What the web backend's files share.
#pragma once
#include <string>

namespace web {

// Thrown by EndProgram: unwinds to the animation-frame callback, which stops
// the loop. Not a std::exception, so the failure trap lets it through.
struct Ended {};

}  // namespace web

// The platform names every backend provides. Most mean nothing on a page: the
// data is fetched from beside it, the record lives in localStorage, the
// failure always shows on the page and the canvas always fills the window.
std::string DataDir();
std::string RecordDir();
void SetFailureDialog(bool on);
void SetWindowed(bool windowed);
