#include "platform/web/page_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/frame_pace.h"
#include "platform/web/web.h"

// The JavaScript side, in page/glue.js; clang-format would mangle it.
// clang-format off
// What one game frame cost, for the page's running figures.
EM_JS(void, JsNoteFrame, (double ms), {
  Poron.stats.frames++;
  Poron.stats.frameMs += ms;
});
// clang-format on

namespace {

bool (*pageFrame)();
FramePace pace;
double startMs;

// Every way out ends up here: false once the program has ended, which stops
// the loop, and the page shows the overlay.
template <class Step>
bool UntilEnded(Step step) {
  try {
    step();
    return true;
  } catch (const web::Ended&) {
    return false;
  }
}

EM_BOOL AnimationFrame(double timestamp, void*) {
  return UntilEnded([timestamp] {
    int64_t tick;
    if (PaceFrame(pace, timestamp - startMs, &tick)) web::SetTick(tick);
    double start = emscripten_get_now();
    if (pageFrame()) JsNoteFrame(emscripten_get_now() - start);
  });
}

}  // namespace

void RunOnPage(int32_t periodMs, void (*startUp)(), bool (*frame)()) {
  pageFrame = frame;
  pace = {periodMs, periodMs};
  startMs = emscripten_get_now();
  if (UntilEnded(startUp)) emscripten_request_animation_frame_loop(AnimationFrame, nullptr);
}
