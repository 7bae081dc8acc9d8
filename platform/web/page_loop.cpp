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
void (*pageEvents)();
FramePace pace;
double startMs;
bool running;

// Every way out ends up here: false once the program has ended, which stops
// the loop, and the page shows the overlay.
template <class Step>
bool UntilEnded(Step step) {
  try {
    step();
    return true;
  } catch (const web::Ended&) {
    running = false;
    return false;
  }
}

// The page's frame: the ms its game frame took, or -1 when it only handed
// over the events.
double RunPageFrame() {
  double start = emscripten_get_now();
  if (!pageFrame()) return -1;
  double ms = emscripten_get_now() - start;
  JsNoteFrame(ms);
  return ms;
}

EM_BOOL AnimationFrame(double timestamp, void*) {
  // Ended between two frames (PoronTakeInput): no frame after the end.
  if (!running) return EM_FALSE;
  return UntilEnded([timestamp] {
    double now = timestamp - startMs;
    int64_t tick;
    bool due = PaceFrame(pace, now, &tick);
    if (due) web::SetTick(tick);
    double spent = RunPageFrame();
    if (due && spent >= 0 && PaceSecondFrame(pace, now, spent, &tick)) {
      web::SetTick(tick);
      RunPageFrame();
    }
  });
}

}  // namespace

void RunOnPage(int32_t periodMs, void (*startUp)(), bool (*frame)(), void (*events)()) {
  pageFrame = frame;
  pageEvents = events;
  pace = {periodMs, periodMs};
  startMs = emscripten_get_now();
  running = UntilEnded(startUp);
  if (running) emscripten_request_animation_frame_loop(AnimationFrame, nullptr);
}

EMSCRIPTEN_KEEPALIVE void PoronTakeInput() {
  if (running) UntilEnded(pageEvents);
}
