// What the web backend's files share.
#pragma once

namespace web {

// Thrown by EndProgram: unwinds to the animation-frame callback, which stops
// the loop. Not a std::exception, so the failure trap lets it through.
struct Ended {};

}  // namespace web
