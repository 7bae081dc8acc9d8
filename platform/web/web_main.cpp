// The program on a web page: the browser owns the loop, so start-up runs once
// and every animation frame either runs one game frame (when 30 ms have passed
// since the last) or only hands the waiting events to the handlers.
#include <emscripten.h>

#include <exception>

#include "app/run_game.h"
#include "platform/system.h"
#include "platform/web/web.h"

// The JavaScript side, in web/glue.js; clang-format would mangle it.
// clang-format off
// What one game frame cost, for the page's running figures.
EM_JS(void, JsNoteFrame, (double ms), {
  Poron.stats.frames++;
  Poron.stats.frameMs += ms;
});
// clang-format on

namespace {

// Any way out ends up here: the loop stops and the page shows the overlay.
template <class Step>
void Guarded(Step step) {
  try {
    try {
      step();
    } catch (const std::exception& failure) {
      FailAndEnd(failure.what());
    }
  } catch (const web::Ended&) {
    emscripten_cancel_main_loop();
  }
}

void AnimationFrame() {
  Guarded([] {
    // Never two frames to catch up: LoopPass takes the tick it starts at.
    if (FrameDue()) {
      double start = emscripten_get_now();
      LoopPass();
      JsNoteFrame(emscripten_get_now() - start);
    } else {
      DoEvents();
    }
  });
}

}  // namespace

int main() {
  bool started = false;
  Guarded([&] {
    StartUp();
    started = true;
  });
  // 0 frames per second: the browser's animation frames pace the calls.
  if (started) emscripten_set_main_loop(AnimationFrame, 0, false);
  return 0;
}
