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

// Sleeps on the message queue: a message wakes it at once, else the time
// runs out. Input already waiting counts, so nothing is left lying.
void WaitEvents(int32_t ms) {
  if (ms > 0) MsgWaitForMultipleObjectsEx(0, nullptr, DWORD(ms), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  DoEvents();
}

std::string ProgramDir() { return ExeDir(); }

void Warn(const std::string& text) { PrintError(text); }

// Nothing to do on Windows: there is no SIGPIPE (a write to a pipe whose
// reader has gone only fails), and the files, the window and the sound are
// system handles, never C runtime descriptors that a closed standard stream
// could pass on to them.
void PrepareStandardStreams() {}

void SetFailureDialog(bool on) { failureDialog = on; }

// Started from Explorer, nobody reads standard error: the player sees the
// reason in a box, once the screen is the desktop's again. In a console the
// line is there already.
void LeaveProgram(int status, const std::string& why) {
  if (status != 0 && !why.empty() && failureDialog && !_isatty(_fileno(stderr)))
    MessageBoxW(nullptr, Widen(why).c_str(), L"Poron Breaker", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  std::exit(status);
}
