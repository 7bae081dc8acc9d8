// The program on a web page: the browser owns the loop, so start-up runs once
// and every animation frame either runs one game frame or only hands the
// waiting events to the handlers. The frames fall due every 30 ms on a fixed
// grid (platform/frame_pace.h), and the game's clock reads the due time of the
// frame it is in: so the game's own 30-ms gate opens on exactly the animation
// frames the pacing picks, and its times advance as the desktop's do.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <exception>

#include "app/run_game.h"
#include "platform/frame_pace.h"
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

double startMs;
FramePace pace{FrameMs, FrameMs};
bool running = true;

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
    running = false;
  }
}

EM_BOOL AnimationFrame(double timestamp, void*) {
  Guarded([timestamp] {
    int64_t tick;
    if (PaceFrame(pace, timestamp - startMs, &tick)) web::SetTick(tick);
    if (FrameDue()) {
      double start = emscripten_get_now();
      LoopPass();
      JsNoteFrame(emscripten_get_now() - start);
    } else {
      DoEvents();
    }
  });
  return running;
}

}  // namespace

int main() {
  startMs = emscripten_get_now();
  Guarded([] { StartUp(); });
  if (running) emscripten_request_animation_frame_loop(AnimationFrame, nullptr);
  return 0;
}
