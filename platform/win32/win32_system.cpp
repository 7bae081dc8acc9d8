// The clock, the message loop, the program's folder and the end of the
// program on Windows.
#include <io.h>

#include <cstdio>
#include <cstdlib>

#include "platform/leave_program.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/tick_counter.h"
#include "platform/win32/win32.h"

namespace {

int64_t Counter() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

const int64_t startCounter = Counter();  // the program's start
bool failureDialog;

}  // namespace

int64_t MicrosecondsSinceStart() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  int64_t elapsed = Counter() - startCounter;
  return elapsed / frequency.QuadPart * 1000000 + elapsed % frequency.QuadPart * 1000000 / frequency.QuadPart;
}

int32_t GetTick() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return TickFromCounter(uint64_t(Counter() - startCounter), uint64_t(frequency.QuadPart));
}

void SeedRandomSource() { SeedRandom(uint64_t(Counter())); }

void DoEvents() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // The window's close asked for the end: a player's quit, nothing saved.
    if (msg.message == WM_QUIT) EndProgram(0, "");
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  RunQueuedInput();
}

std::string ProgramDir() { return ExeDir(); }

void Warn(const std::string& text) { PrintError(text); }

void SetFailureDialog(bool on) { failureDialog = on; }

// Started from Explorer, nobody reads standard error: the player sees the
// reason in a box, once the screen is the desktop's again. In a console the
// line is there already.
void LeaveProgram(int status, const std::string& why) {
  if (status != 0 && !why.empty() && failureDialog && !_isatty(_fileno(stderr))) ShowFailureBox(why);
  std::exit(status);
}
