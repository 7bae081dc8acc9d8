// The page's frame pacing over the animation frames of real screens: a frame
// every 30 ms on average at any refresh rate, each at the first animation
// frame on or after its due time, and no racing to make up a stall.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/frame_pace.h"

namespace {

constexpr int64_t PeriodMs = 30;

struct Frame {
  double now;    // the animation frame's timestamp
  int64_t tick;  // the time the game frame was given
};

struct Screen {
  double hz;
  double jitterMs;  // each timestamp off its vsync by up to this much, either way
  double gapAtMs;   // no animation frames from here ...
  double gapMs;     // ... for this long (0: none)
  double lengthMs;
};

// Drives the pacing with one screen's animation frames, as a browser would.
std::vector<Frame> Pace(const Screen& s) {
  FramePace pace{PeriodMs, PeriodMs};
  std::vector<Frame> frames;
  uint32_t noise = 12345;
  for (int64_t n = 0;; ++n) {
    double now = double(n) * 1000.0 / s.hz;
    if (now >= s.gapAtMs && now < s.gapAtMs + s.gapMs) continue;
    if (now > s.lengthMs) break;
    noise = noise * 1664525u + 1013904223u;
    now += s.jitterMs * (double(noise >> 8) / double(1u << 24) * 2 - 1);
    int64_t tick;
    if (PaceFrame(pace, now, &tick)) frames.push_back({now, tick});
  }
  return frames;
}

int FramesBetween(const std::vector<Frame>& frames, double from, double to) {
  int n = 0;
  for (const Frame& f : frames) n += f.now >= from && f.now < to;
  return n;
}

TEST(FramePace, ThirtyThreeFramesASecondAtEveryRefreshRate) {
  const Screen screens[] = {
      {50, 0, 0, 0, 60000},  {60, 0, 0, 0, 60000},   {75, 0, 0, 0, 60000},    {120, 0, 0, 0, 60000},
      {144, 0, 0, 0, 60000}, {60, 1.5, 0, 0, 60000}, {144, 1.0, 0, 0, 60000}, {59.94, 0.5, 0, 0, 60000},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(testing::Message() << s.hz << " Hz, jitter " << s.jitterMs << " ms");
    std::vector<Frame> frames = Pace(s);
    double perSecond = frames.size() * 1000.0 / s.lengthMs;
    EXPECT_NEAR(perSecond, 1000.0 / PeriodMs, 0.3);
    double vsync = 1000.0 / s.hz;
    for (size_t i = 1; i < frames.size(); ++i) {
      // The game's own gate: exactly one period from frame to frame.
      ASSERT_EQ(frames[i].tick - frames[i - 1].tick, PeriodMs) << "frame " << i;
      // On the first animation frame that reaches its due time, not later.
      double late = frames[i].now - double(frames[i].tick);
      ASSERT_GE(late, -0.5) << "frame " << i;
      ASSERT_LT(late, vsync + 2 * s.jitterMs) << "frame " << i;
    }
  }
}

TEST(FramePace, AHitchIsMadeUpAStallIsDropped) {
  struct Case {
    const char* what;
    Screen screen;
    bool madeUp;  // else the frames of the gap are lost, and play goes on at its pace
  };
  const Case cases[] = {
      // A fifth of a second without animation frames: the missed frames come
      // on the next vsyncs.
      {"a hitch at 60 Hz", {60, 0, 5000, 200, 10000}, true},
      {"a hitch at 144 Hz", {144, 0, 5000, 200, 10000}, true},
      // A hidden tab for 2 s.
      {"a stall at 60 Hz", {60, 0, 5000, 2000, 10000}, false},
      {"a stall at 120 Hz", {120, 0, 5000, 2000, 10000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Frame> frames = Pace(c.screen);
    double gapFrames = c.screen.gapMs / PeriodMs;
    EXPECT_NEAR(c.screen.lengthMs / PeriodMs - double(frames.size()), c.madeUp ? 0 : gapFrames, 1);
    if (!c.madeUp) {
      double resume = c.screen.gapAtMs + c.screen.gapMs;
      EXPECT_NEAR(FramesBetween(frames, resume, resume + 1000), 1000.0 / PeriodMs, 1);
    }
    for (size_t i = 1; i < frames.size(); ++i) {
      int64_t step = frames[i].tick - frames[i - 1].tick;
      ASSERT_TRUE(step >= PeriodMs && step % PeriodMs == 0) << "frame " << i << " step " << step;
      ASSERT_LT(frames[i].now - double(frames[i].tick), 9 * PeriodMs) << "frame " << i;
    }
  }
}

// A screen slower than the game gets a frame on every animation frame, and the
// game's time never falls more than a few frames behind the page's.
TEST(FramePace, ASlowScreenRunsAFrameEachTimeAndNeverFallsFarBehind) {
  Screen s{25, 0, 0, 0, 20000};
  std::vector<Frame> frames = Pace(s);
  // Every animation frame from the first one that reaches 30 ms.
  EXPECT_EQ(frames.size(), size_t(s.lengthMs * s.hz / 1000));
  for (const Frame& f : frames) ASSERT_LE(f.now - double(f.tick), 9 * PeriodMs);
}

}  // namespace
