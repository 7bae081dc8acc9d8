// The frame-pacing wait as a plan of its own, apart from any system, so that
// it can run against a simulated clock: sleep while a sleep surely ends before
// the due time, then wait out the rest in short yields, so that the wait ends
// at the due time and not a timer tick after it. A system whose timer ticks
// every 15.6 ms (Windows, when another program or the power plan coarsens it)
// would otherwise wake every frame up to a tick late, and frames meant 30 ms
// apart would come 31.25 ms apart or more.
#pragma once
#include <cstdint>

// What the wait calls on.
struct WaitCalls {
  virtual ~WaitCalls() = default;
  // Microseconds on the clock the millisecond tick is taken from (the tick
  // is this divided by 1000, rounded down).
  virtual int64_t NowUs() = 0;
  // Sleeps about `us` microseconds; may end late, by up to a timer tick.
  // True when input woke it early.
  virtual bool Sleep(int64_t us) = 0;
  // Gives the processor away for a moment. True when input is waiting.
  virtual bool GiveWay() = 0;
};

// How late the recent sleeps have ended: the wait sleeps that much less.
struct SleepLateness {
  static constexpr int Kept = 16;
  int64_t us[Kept] = {};
  int next = 0;
};

// Waits until the millisecond tick has moved `ms` on from where it stands, or
// until input comes, whichever is first; learns in *late how late sleeps end.
void PaceWait(int32_t ms, SleepLateness* late, WaitCalls& calls);
