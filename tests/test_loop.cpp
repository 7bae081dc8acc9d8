// Start-up, the frame loop, its pacing and the failure trap.
#include <gtest/gtest.h>

#include "app/draw_frame.h"
#include "app/run_game.h"
#include "game/blast.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/state.h"
#include "game/wall.h"
#include "tests/support/harness.h"

namespace {

TEST(StartUp, LeavesTheTitleStateAndKeyedSurfaces) {
  harness::Boot();
  EXPECT_TRUE(DrawOn);
  EXPECT_TRUE(Running);
  EXPECT_TRUE(WaitStart);
  EXPECT_EQ(Stage, 0);
  EXPECT_EQ(Flier.X, -200);
  EXPECT_EQ(Flier.Y, 15);
  EXPECT_TRUE(Flier.GoingRight);
  EXPECT_TRUE(Flier.Placed);
  EXPECT_EQ(DataFolder, harness::Dir() + "data/");
  EXPECT_EQ(RecordFolder, harness::Dir());
  for (int pic = 0; pic < PicClear; ++pic) {
    ASSERT_NE(Surf[pic], nullptr) << PictureNames[pic];
    EXPECT_EQ(Surf[pic]->keyed, pic != PicHaikei1 && pic != PicRogo) << PictureNames[pic];
  }
  EXPECT_EQ(Surf[PicClear], nullptr);
  EXPECT_EQ(Surf[PicGClear], nullptr);
}

TEST(Loop, FramesBeginThirtyMillisecondsApartAndLateOnesAreNotMadeUp) {
  harness::Boot();
  int32_t start = FrameTick;
  harness::RunFrames(3);
  EXPECT_EQ(FrameTick, start + 90);
  headless::SetFrameCost(50);  // every frame now takes longer than its slot
  harness::RunFrames(1);
  int32_t late = FrameTick;
  harness::RunFrames(1);
  EXPECT_EQ(FrameTick, late + 50);  // the next frame at once, no catching up
  EXPECT_EQ(headless::Flips(), 5);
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
  for (const PulseCase& c : cases) {
    ResetGameState();
    Stage = int16_t(c.stage);
    QuizRight = c.quizRight;
    WallLeft[0] = int16_t(c.wallLeft0);
    WallLeft[1] = int16_t(c.wallLeft1);
    Pulse = c.before;
    AdvancePulse();
    EXPECT_EQ(Pulse, c.after) << "stage " << c.stage << " from " << c.before;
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
  for (const DrawCall& c : log)
    EXPECT_TRUE(c.pic == -1 || c.pic == PicHaikei1 || c.pic == PicPoRight || c.pic == PicPoLeft ||
                c.pic == PicTitle1 || c.pic == PicTitle2 || c.pic == PicRogo)
        << PictureNames[c.pic];
}

TEST(Loop, NothingIsDrawnBeforeTheDisplayExists) {
  harness::Boot();
  DrawOn = false;
  harness::RunFrames(2);
  EXPECT_EQ(headless::Flips(), 0);
}

TEST(Loop, AFailureInAFrameEndsWithStatusOneAndNothingFlipped) {
  harness::Boot();
  Stage = 1;
  // A 16-bit overflow inside an object step: the blast drifting off the scale.
  Blast = Actor{32760, 100, 10, 0, true};
  int flips = headless::Flips();
  EXPECT_FALSE(harness::RunFrames(1));
  ASSERT_TRUE(harness::Ended());
  EXPECT_EQ(harness::Ended()->status, 1);
  EXPECT_FALSE(harness::Ended()->why.empty());
  EXPECT_EQ(headless::Flips(), flips);
  EXPECT_FALSE(headless::DisplayOpen());
}

TEST(Loop, EscOnTheTitleQuitsWithStatusZero) {
  harness::Boot();
  headless::KeyDown(27);
  EXPECT_FALSE(harness::RunFrames(5));
  ASSERT_TRUE(harness::Ended());
  EXPECT_EQ(harness::Ended()->status, 0);
  EXPECT_FALSE(headless::DisplayOpen());
}

TEST(State, ResetZeroesAndSnapshotsRoundTrip) {
  harness::Boot();
  harness::RunFrames(3);
  auto snap = SnapshotGameState();
  uint64_t hash = HashGameState();
  ResetGameState();
  EXPECT_EQ(Flier.X, 0);
  EXPECT_NE(HashGameState(), hash);
  RestoreGameState(snap);
  EXPECT_EQ(HashGameState(), hash);
}

TEST(State, CheckedSumsRaiseInsteadOfWrapping) {
  EXPECT_EQ(Add16(32760, 7), 32767);
  EXPECT_THROW(Add16(32760, 8), GameFailure);
  EXPECT_THROW(Add16(-32768, -1), GameFailure);
}

}  // namespace
