// Start-up, the frame loop, its pacing and the failure trap.
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "app/run_game.h"
#include "game/blast.h"
#include "game/flier.h"
#include "game/music.h"
#include "game/quiz.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/failure.h"
#include "screens/records.h"
#include "tests/support/harness.h"

namespace {

// After Boot the game sits at the title: the flier starts off to the left, moving right, and the
// folders come from the harness.
TEST(StartUp, LeavesTheTitleStateAndKeyedSurfaces) {
  harness::Boot();
  EXPECT_TRUE(Session.DrawOn);
  EXPECT_TRUE(Session.Running);
  EXPECT_TRUE(Game.WaitStart);
  EXPECT_EQ(Game.Stage, 0);
  EXPECT_EQ(Game.Flier.X, -200);
  EXPECT_EQ(Game.Flier.Y, 15);
  EXPECT_TRUE(Game.Flier.GoingRight);
  EXPECT_TRUE(Game.Flier.Placed);
  EXPECT_EQ(Assets.DataFolder, harness::Dir() + "data/");
  EXPECT_EQ(Assets.RecordFolder, harness::Dir());
  // Every picture before PicClear is loaded, and each is colour-keyed except PicHaikei1 and
  // PicRogo. PicClear and PicGClear are not loaded at start-up.
  for (int pic = 0; pic < PicClear; ++pic) {
    ASSERT_NE(Assets.Surf[pic], nullptr) << PictureNames[pic];
    EXPECT_EQ(Assets.Surf[pic]->keyed, pic != PicHaikei1 && pic != PicRogo) << PictureNames[pic];
  }
  EXPECT_EQ(Assets.Surf[PicClear], nullptr);
  EXPECT_EQ(Assets.Surf[PicGClear], nullptr);
}

TEST(Loop, FramesBeginThirtyMillisecondsApartAndLateOnesAreNotMadeUp) {
  harness::Boot();
  int32_t start = Session.FrameTick;
  harness::RunFrames(3);
  // Three frames move the frame tick on by 3 × 30 = 90.
  EXPECT_EQ(Session.FrameTick, start + 90);
  // With each frame costing 50 ms, a frame that begins late is followed by the next one at once.
  // The tick then moves on by 50, not by 30 plus a burst of catch-up frames.
  headless::SetFrameCost(50);  // every frame now takes longer than its slot
  harness::RunFrames(1);
  int32_t late = Session.FrameTick;
  harness::RunFrames(1);
  EXPECT_EQ(Session.FrameTick, late + 50);  // the next frame at once, no catching up
  EXPECT_EQ(headless::Flips(), 5);
}

// The tick wraps past 24.8 days (to negative) and at 49.7 days (to 0).
TEST(Ticks, TimersCountAcrossBothWrapsAndTicksFromLongAgoReadAsPast) {
  // TickPassed needs more than ms to have gone by and TickReached at least ms, both counted as a
  // wrapping 32-bit difference. INT32_MAX-500 to INT32_MIN+499 is 1000, so that row is reached but
  // not passed. A difference of 2^31 or more, as from 0 to INT32_MIN+5, counts as long past rather
  // than as a time still to come.
  struct Case {
    int32_t since, now;
    int64_t ms;
    bool passed, reached;
  };
  const Case cases[] = {
      {1000, 1999, 1000, false, false},
      {1000, 2000, 1000, false, true},
      {1000, 2001, 1000, true, true},
      {INT32_MAX - 500, INT32_MIN + 499, 1000, false, true},
      {INT32_MAX - 500, INT32_MIN + 500, 1000, true, true},
      {INT32_MAX - 10, INT32_MIN + 10, 30, false, false},
      {-600, 399, 1000, false, false},
      {-600, 401, 1000, true, true},
      // A timer still at its start value 0 (or a break long ago) more than 24.8 days on.
      {0, INT32_MIN + 5, 1000, true, true},
      {0, -1, 30000, true, true},
  };
  harness::Boot();
  for (const Case& c : cases) {
    headless::SetTick(c.now);
    EXPECT_EQ(TickPassed(c.since, c.ms), c.passed) << c.since << " " << c.now;
    EXPECT_EQ(TickReached(c.since, c.ms), c.reached) << c.since << " " << c.now;
  }
  // AddTicks stops at INT32_MAX instead of wrapping, and TicksAsLong clamps an unsigned tick above
  // INT32_MAX to INT32_MAX.
  EXPECT_EQ(AddTicks(INT32_MAX - 5, 100), INT32_MAX);
  EXPECT_EQ(TicksAsLong(uint32_t(INT32_MAX) + 7), INT32_MAX);
}

// The browser asks this at every animation frame, across the wrap as well.
TEST(Loop, AFrameIsDueThirtyMillisecondsOnAcrossTheWrap) {
  struct Case {
    int32_t frameTick, now;
    bool due;
  };
  // A frame is due once 30 ms have gone by, counted across the wrap. From INT32_MAX-10 it is 11 ms
  // to INT32_MIN, so INT32_MIN+19 is 30 ms on and due, while INT32_MIN+18 is only 29.
  const Case cases[] = {
      {1000, 1029, false},
      {1000, 1030, true},
      {INT32_MAX - 40, INT32_MAX - 11, false},
      {INT32_MAX - 40, INT32_MAX - 10, true},
      {INT32_MAX - 40, INT32_MIN + 5, true},
      {INT32_MAX - 10, INT32_MAX - 5, false},
      {INT32_MAX - 10, INT32_MIN + 18, false},
      {INT32_MAX - 10, INT32_MIN + 19, true},
      {-1, 29, true},
  };
  harness::Boot();
  for (const Case& c : cases) {
    Session.FrameTick = c.frameTick;
    headless::SetTick(c.now);
    EXPECT_EQ(FrameDue(), c.due) << c.frameTick << " " << c.now;
  }
}

TEST(Loop, PacingAndTheMusicCheckGoOnAcrossTheWrap) {
  harness::Boot();
  Session.BgmOn = Session.MusicOn = true;
  // One run crosses the wrap to negative and the other crosses -1 to 0.
  for (int32_t start : {INT32_MAX - 100, -100}) {
    headless::SetTick(start);
    Session.FrameTick = start;
    // The music tick starts 1000 ms behind, so the first frame checks the music.
    Session.MusicTick = start - 1000;
    headless::TakeSoundLog();
    harness::RunFrames(8);
    // Eight frames are 8 × 30 = 240 ms on, counted as unsigned so the sum wraps.
    EXPECT_EQ(Session.FrameTick, int32_t(uint32_t(start) + 240)) << start;
    // The check sets the music tick to the first frame's tick, start + 30, and no frame in the
    // next 210 ms checks again.
    EXPECT_EQ(Session.MusicTick, int32_t(uint32_t(start) + 30))
        << start;  // looked at once, at the first frame
    int statusQueries = 0;
    for (const std::string& line : headless::TakeSoundLog()) statusQueries += line == "music status";
    EXPECT_EQ(statusQueries, 1) << start;
  }
}

struct PulseCase {
  int stage;
  bool quizRight;
  int wallLeft0, wallLeft1;
  float before, after;
};

TEST(Loop, PulsePhaseByStage) {
  const PulseCase cases[] = {
      {0, false, 5, 5, 3, 4},  {1, false, 5, 5, 31, 0},  {1, false, 0, 0, 7, 8}, {2, false, 0, 0, 7, 0},
      {2, true, 0, 0, 7, 8},   {2, true, 0, 0, 31, 0},   {3, false, 1, 0, 7, 0}, {3, false, 0, 4, 7, 8},
      {4, false, 2, 10, 9, 0}, {4, false, 0, 10, 9, 10},
  };
  // Each row starts from a reset state, sets the stage, the quiz flag and both wall counts, and
  // takes a single step. By the table, some rows hold the pulse at 0 and the others count it up by
  // one.
  for (const PulseCase& c : cases) {
    ResetGameState();
    Game.Stage = int16_t(c.stage);
    Game.QuizRight = c.quizRight;
    Game.WallLeft[0] = int16_t(c.wallLeft0);
    Game.WallLeft[1] = int16_t(c.wallLeft1);
    Game.Pulse = c.before;
    AdvancePulse();
    EXPECT_EQ(Game.Pulse, c.after) << "stage " << c.stage << " from " << c.before;
  }
}

TEST(Loop, TitleFrameDrawsOnlyTheBackgroundAndTheFlierStep) {
  harness::Boot();
  headless::SetLogging(true);
  harness::RunFrames(1);
  auto log = headless::TakeDrawLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front().pic, PicHaikei1);
  EXPECT_EQ(log.back().kind, DrawCall::Flip);
  // Every draw on the title must use one of the title's pictures, or -1.
  for (const DrawCall& c : log)
    EXPECT_TRUE(c.pic == -1 || c.pic == PicHaikei1 || c.pic == PicPoRight || c.pic == PicPoLeft ||
                c.pic == PicTitle1 || c.pic == PicTitle2 || c.pic == PicRogo)
        << PictureNames[c.pic];
}

TEST(Loop, NothingIsDrawnBeforeTheDisplayExists) {
  harness::Boot();
  // With DrawOn false, frames still run but nothing reaches the display.
  Session.DrawOn = false;
  harness::RunFrames(2);
  EXPECT_EQ(headless::Flips(), 0);
}

TEST(Loop, AFailureInAFrameEndsWithStatusOneAndNothingFlipped) {
  harness::Boot();
  Game.Stage = 1;
  // A 16-bit overflow inside an object step: the blast drifting off the scale.
  Game.Blast = Actor{32760, 100, 10, 0, true};
  int flips = headless::Flips();
  // The failure stops the run with status 1 and a reason, closes the display, and the failed frame
  // is never flipped.
  EXPECT_FALSE(harness::RunFrames(1));
  ASSERT_TRUE(harness::Ended());
  EXPECT_EQ(harness::Ended()->status, 1);
  EXPECT_FALSE(harness::Ended()->why.empty());
  EXPECT_EQ(headless::Flips(), flips);
  EXPECT_FALSE(headless::DisplayOpen());
}

TEST(Loop, EscOnTheTitleQuitsWithStatusZero) {
  harness::Boot();
  // Key 27 held on the title must end the run with status 0 within five frames.
  headless::KeyDown(27);
  EXPECT_FALSE(harness::RunFrames(5));
  ASSERT_TRUE(harness::Ended());
  EXPECT_EQ(harness::Ended()->status, 0);
  EXPECT_FALSE(headless::DisplayOpen());
}

TEST(State, ResetZeroesAndSnapshotsRoundTrip) {
  harness::Boot();
  harness::RunFrames(3);
  // The snapshot and the hash are taken after a few frames, so the state they hold is not the
  // reset one.
  auto snap = SnapshotGameState();
  uint64_t hash = HashGameState();
  ResetGameState();
  EXPECT_EQ(Game.Flier.X, 0);
  EXPECT_NE(HashGameState(), hash);
  RestoreGameState(snap);
  EXPECT_EQ(HashGameState(), hash);
}

TEST(State, CheckedSumsRaiseInsteadOfWrapping) {
  // 32760 + 7 lands exactly on the 16-bit maximum. One more, or going below the minimum, throws
  // GameFailure instead of wrapping.
  EXPECT_EQ(Add16(32760, 7), 32767);
  EXPECT_THROW(Add16(32760, 8), GameFailure);
  EXPECT_THROW(Add16(-32768, -1), GameFailure);
}

}  // namespace
