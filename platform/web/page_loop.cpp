#include "platform/web/page_loop.h"

#include <emscripten.h>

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

// Every way out ends up here: the loop stops and the page shows the overlay.
template <class Step>
bool UntilEnded(Step step) {
  try {
    step();
    return true;
  } catch (const web::Ended&) {
    emscripten_cancel_main_loop();
    return false;
  }
}

void AnimationFrame() {
  UntilEnded([] {
    double start = emscripten_get_now();
    if (pageFrame()) JsNoteFrame(emscripten_get_now() - start);
  });
}

}  // namespace

void RunOnPage(void (*startUp)(), bool (*frame)()) {
  pageFrame = frame;
  // 0 frames per second: the browser's animation frames pace the calls.
  if (UntilEnded(startUp)) emscripten_set_main_loop(AnimationFrame, 0, false);
}
