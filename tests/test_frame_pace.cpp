// The page's frame pacing over the animation frames of real screens: a frame
// every 30 ms on average at any refresh rate, each at the first animation
// frame on or after its due time, two in one only where the screen is slower
// than the game, and no racing to make up a stall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/frame_pace.h"

namespace {

constexpr int64_t PeriodMs = 30;

struct Frame {
  double now;        // the animation frame's timestamp
  int64_t tick;      // the time the game frame was given
  int64_t callback;  // which animation frame ran it
};

struct Screen {
  double hz;
  double jitterMs;  // each timestamp off its vsync by up to this much, either way
  double gapAtMs;   // no animation frames from here ...
  double gapMs;     // ... for this long (0: none)
  double lengthMs;
  double frameCostMs = 1;  // what one game frame takes
};

// Drives the pacing with one screen's animation frames, as a browser would,
// and as the page's loop asks it: a frame, then perhaps a second.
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
    if (!PaceFrame(pace, now, &tick)) continue;
    frames.push_back({now, tick, n});
    if (PaceSecondFrame(pace, now, s.frameCostMs, &tick)) frames.push_back({now, tick, n});
  }
  return frames;
}

// The most game frames any one animation frame ran.
int MostInOneCallback(const std::vector<Frame>& frames) {
  int most = 0, run = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    run = i > 0 && frames[i].callback == frames[i - 1].callback ? run + 1 : 1;
    most = std::max(most, run);
  }
  return most;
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
    EXPECT_EQ(MostInOneCallback(frames), 1);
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

// A screen slower than the game (a phone saving power at 30 Hz) gets a second
// frame in an animation frame whenever the next is due too: the desktop's
// 33.3 frames a second, each exactly a period after the last, never more than
// two in one; below half the game's rate, two in each and the rest dropped as
// a stall. A machine whose frames take half a period or more gets one in each.
TEST(FramePace, ASlowScreenGetsASecondFrameWhereTheNextIsDueToo) {
  struct Case {
    const char* what;
    Screen screen;
    double perSecond;
    double within = 0.3;
  };
  const Case cases[] = {
      {"30 Hz", {30, 0, 0, 0, 60000}, 1000.0 / PeriodMs},
      {"30 Hz, jitter 2 ms", {30, 2, 0, 0, 60000}, 1000.0 / PeriodMs},
      {"29.97 Hz", {29.97, 0.5, 0, 0, 60000}, 1000.0 / PeriodMs},
      {"25 Hz", {25, 0, 0, 0, 60000}, 1000.0 / PeriodMs},
      {"20 Hz", {20, 1, 0, 0, 60000}, 1000.0 / PeriodMs},
      // Just short of two in each: the callback after each dropped stall has one.
      {"15 Hz", {15, 0, 0, 0, 60000}, 2 * 15, 1},
      {"30 Hz, frames of 16 ms", {30, 0, 0, 0, 60000, 16}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Screen& s = c.screen;
    std::vector<Frame> frames = Pace(s);
    EXPECT_NEAR(frames.size() * 1000.0 / s.lengthMs, c.perSecond, c.within);
    EXPECT_EQ(MostInOneCallback(frames), s.frameCostMs * 2 < PeriodMs ? 2 : 1);
    bool keepsUp = c.perSecond > 1000.0 / PeriodMs - 1;
    for (size_t i = 1; i < frames.size(); ++i) {
      int64_t step = frames[i].tick - frames[i - 1].tick;
      if (keepsUp)
        ASSERT_EQ(step, PeriodMs) << "frame " << i;
      else
        ASSERT_TRUE(step >= PeriodMs && step % PeriodMs == 0) << "frame " << i << " step " << step;
      // Never run ahead of its due time, never far behind it.
      double late = frames[i].now - double(frames[i].tick);
      ASSERT_GE(late, -0.5) << "frame " << i;
      ASSERT_LT(late, keepsUp ? 1000.0 / s.hz + PeriodMs + 2 * s.jitterMs : 9 * PeriodMs) << "frame " << i;
    }
  }
}

}  // namespace
