// The program on a web page: the browser owns the loop, so start-up runs once
// and every animation frame either runs one game frame (when the loop says one
// is due) or only hands the waiting events to the handlers.
#include <exception>

#include "app/fail_and_end.h"
#include "app/run_game.h"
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

// Never two frames to catch up: LoopPass takes the tick it starts at.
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

}  // namespace

int main() {
  RunOnPage(FrameMs, StartStep, FrameStep);
  return 0;
}
