// The pacing wait on Windows: PaceWait's plan (platform/pace_wait.h) on the
// message queue, so input wakes it at once. Where the system has one
// (Windows 10 from 1803), a high-resolution timer ends each sleep when it
// should even while the system's timer ticks every 15.6 ms, and the plan's
// yields are down to a moment; elsewhere the queue's own timeout, whose
// lateness the plan learns and makes up for.
#include "platform/pace_wait.h"
#include "platform/system.h"
#include "platform/win32/win32.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

HANDLE fineTimer =
    CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
SleepLateness lateness;

struct QueueWait final : WaitCalls {
  int64_t NowUs() override { return MicrosecondsSinceStart(); }
  bool Sleep(int64_t us) override {
    LARGE_INTEGER due;
    due.QuadPart = -us * 10;  // from now, in 100-ns steps
    // The queue's own timeout stays as a backstop, well after the timer.
    DWORD ms = DWORD(us / 1000);
    if (fineTimer && SetWaitableTimer(fineTimer, &due, 0, nullptr, nullptr, FALSE))
      return MsgWaitForMultipleObjectsEx(1, &fineTimer, ms + 20, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
             WAIT_OBJECT_0 + 1;
    return MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0;
  }
  bool GiveWay() override {
    if (MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0)
      return true;
    SwitchToThread();
    return false;
  }
};

}  // namespace

// Input already waiting counts, so nothing is left lying.
void WaitEvents(int32_t ms) {
  QueueWait queue;
  if (ms > 0) PaceWait(ms, &lateness, queue);
  DoEvents();
}
