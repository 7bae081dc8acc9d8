/*
 * On a failure, restores the display, releases two surfaces and ends with status 1 and the reason.
 */
#include "app/fail_and_end.h"

#include "game/state.h"
#include "platform/display.h"
#include "platform/system.h"

void FailAndEnd(const std::string& why) {
  RestoreDisplay();
  ReleaseSurface(Assets.Surf[PicBlock]);
  ReleaseSurface(Assets.Surf[PicHaikei1]);
  EndProgram(1, why);
}
