// The pacing wait over simulated system timers: the frame loop as RunGame
// runs it (wait while the frame is not due, then take the frame's tick), on a
// clock that only moves when the simulation says so, with sleeps that end on
// the timer's ticks: every 1 ms when the fine timer the game asks for is
// granted, every 15.625 ms when the system keeps it coarse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "platform/pace_wait.h"

namespace {

constexpr int32_t FrameMs = 30;

struct SimulatedTimer : WaitCalls {
  int64_t clock = 0;         // microseconds
  int64_t tickUs = 1000;     // the system timer's period
  int64_t phaseUs = 0;       // where its ticks fall against the clock's milliseconds
  int64_t inputEveryUs = 0;  // the pointer moves this often (0: never)
  int64_t inputSeen = 0;     // input before this has been handled
  int64_t yieldedUs = 0;

  // A sleep ends on the first timer tick at or after its time, a little
  // after it (the scheduler's own delay), or when input comes.
  bool Sleep(int64_t us) override {
    if (InputWaiting()) return true;
    int64_t tick = (clock + us - phaseUs + tickUs - 1) / tickUs * tickUs + phaseUs + 40;
    if (!inputEveryUs) {
      clock = tick;
      return false;
    }
    int64_t input = (clock / inputEveryUs + 1) * inputEveryUs;
    clock = std::min(tick, input + 40);
    return input < tick;
  }
  bool GiveWay() override {
    clock += 20;
    yieldedUs += 20;
    return InputWaiting();
  }
  int64_t NowUs() override { return clock; }
  bool InputWaiting() const { return inputEveryUs && clock / inputEveryUs > inputSeen / inputEveryUs; }
  void DoEvents() { inputSeen = clock; }
  int32_t Tick() const { return int32_t(clock / 1000); }
  // As the game reads its ticks (TicksSince, TickReached), on this clock.
  int32_t Since(int32_t tick) const { return int32_t(uint32_t(Tick()) - uint32_t(tick)); }
};

struct Pacing {
  double meanMs;
  int framesWithoutAWait;
  double yieldShare;  // of all the time, in yields
};

// The loop of RunGame with its frame's own work of 1 to 6 ms. `wait` is the
// platform's wait for `ms` milliseconds.
template <typename Wait>
Pacing RunLoop(SimulatedTimer& timer, Wait wait, int frames) {
  int32_t frameTick = timer.Tick();
  int64_t first = timer.clock, last = timer.clock;
  int withoutAWait = 0;
  for (int f = 0; f < frames; ++f) {
    int waits = 0;
    for (; timer.Since(frameTick) < FrameMs; ++waits) {
      wait(FrameMs - timer.Since(frameTick));
      timer.DoEvents();
    }
    if (f > 0 && waits == 0) ++withoutAWait;
    frameTick = timer.Tick();
    last = timer.clock;
    timer.clock += 1000 + f * 7919 % 5000;
    timer.DoEvents();
  }
  return {double(last - first) / 1000 / (frames - 1), withoutAWait,
          double(timer.yieldedUs) / double(last - first)};
}

struct Case {
  const char* name;
  int64_t tickUs, phaseUs, inputEveryUs;
};
const Case Timers[] = {
    {"a 1-ms timer", 1000, 370, 0},
    {"a 1-ms timer, the pointer moving", 1000, 370, 4000},
    {"a 15.625-ms timer", 15625, 7000, 0},
    {"a 15.625-ms timer, the pointer moving", 15625, 7000, 8000},
};

SimulatedTimer Make(const Case& c) {
  SimulatedTimer t;
  t.clock = 5'000'123;  // some time after the start
  t.tickUs = c.tickUs;
  t.phaseUs = c.phaseUs;
  t.inputEveryUs = c.inputEveryUs;
  return t;
}

TEST(Pacing, FramesAverageThirtyMillisecondsOnAFineAndACoarseTimer) {
  for (const Case& c : Timers) {
    SimulatedTimer timer = Make(c);
    SleepLateness late;
    Pacing p = RunLoop(
        timer, [&](int32_t ms) { PaceWait(ms, &late, timer); }, 2000);
    std::printf("%s: frames %.3f ms apart, %.1f%% of the time in yields\n", c.name, p.meanMs,
                p.yieldShare * 100);
    EXPECT_NEAR(p.meanMs, 30.0, 0.5) << c.name;
    EXPECT_EQ(p.framesWithoutAWait, 0) << c.name;
    // The yields wait out at most the last tick before each frame.
    EXPECT_LT(p.yieldShare * FrameMs * 1000, c.tickUs + 1000) << c.name;
  }
}

// The fixture's own check: a wait that sleeps the whole time asked, as a plain
// timed wait on the message queue does, drifts on the coarse timer.
TEST(Pacing, APlainSleepDriftsOnTheCoarseTimer) {
  SimulatedTimer timer = Make(Timers[2]);
  Pacing p = RunLoop(
      timer, [&](int32_t ms) { timer.Sleep(ms * 1000); }, 2000);
  std::printf("a plain sleep on %s: frames %.3f ms apart\n", Timers[2].name, p.meanMs);
  EXPECT_GT(p.meanMs, 31.0);
}

TEST(Pacing, InputEndsTheWaitAtOnce) {
  SimulatedTimer timer = Make(Timers[2]);
  timer.inputEveryUs = 1'000'000;
  timer.clock = 1'999'000;  // input comes 1 ms into a 20-ms wait
  timer.inputSeen = timer.clock;
  SleepLateness late;
  PaceWait(20, &late, timer);
  EXPECT_EQ(timer.clock, 2'000'040);
}

}  // namespace
