// The program on a web page: the browser owns the loop, so start-up runs once
// and every animation frame either runs one game frame (when the loop says one
// is due) or only hands the waiting events to the handlers.
#include <exception>

#include "app/fail_and_end.h"
#include "app/run_game.h"
#include "game/ball.h"
#include "game/state.h"
#include "platform/system.h"
#include "platform/web/page_loop.h"

namespace {

// A failure in a step ends the program as it does on the desktop.
template <class Step>
void Trapped(Step step) {
  try {
    step();
  } catch (const std::exception& failure) {
    FailAndEnd(failure.what());
  }
}

void StartStep() { Trapped(StartUp); }

// One game frame when the pacing says it is due (LoopPass takes the tick the
// page gave it), else only the events.
bool FrameStep() {
  bool due = false;
  Trapped([&due] {
    due = FrameDue();
    if (due)
      LoopPass();
    else
      DoEvents();
  });
  return due;
}

void EventsStep() { Trapped(DoEvents); }

}  // namespace

// A finger steers the paddle from where the game has it (each stage puts it
// under the first ball), as far right as it is drawn; the page asks at each
// touch (the build exports both, cmake/web.cmake).
extern "C" int32_t PoronPaddleX() { return int32_t(Game.PadX); }
extern "C" int32_t PoronPaddleRightmost() { return PadHeldX; }

int main() {
  RunOnPage(FrameMs, StartStep, FrameStep, EventsStep);
  return 0;
}
