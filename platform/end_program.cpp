// The end of the program, the same on every backend.
#include "platform/display.h"
#include "platform/leave_program.h"
#include "platform/sound.h"
#include "platform/system.h"

void EndProgram(int status, const std::string& why) {
  RestoreDisplay();
  ShutdownSound();
  if (!why.empty()) Warn(why);
  LeaveProgram(status, why);
}
