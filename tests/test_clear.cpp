// The stage-clear sequence and the game-over screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/ball.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/stage.h"
#include "game/state.h"
#include "platform/draw_log.h"
#include "screens/clear.h"
#include "screens/records.h"
#include "tests/support/harness.h"
#include "tests/support/logs.h"

namespace {

// Clock value at which the third hit lands; ClearTick and AnimTick are set to it, so every later
// step is timed from here.
constexpr int32_t HitTick = 10000;

// Boots into stage 1 with draw logging on; `now` is the test's own clock, pushed to the headless
// tick before each RunClear so elapsed times are exact.
class ClearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Boot();
    harness::EnterStage(1);
    headless::SetLogging(true);
    headless::TakeDrawLog();
  }
  void TearDown() override { headless::SetLogging(false); }

  // The state the third hit leaves: the flier where it was hit, the clock at the hit.
  void HitAt(int16_t x, int stage = 1) {
    // Flier at y 15, pose 2, facing right, with three hits and Cleared set; `now` equals
    // ClearTick, so the next RunClear sees no time passed.
    Game.Stage = int16_t(stage);
    Game.Flier.X = x;
    Game.Flier.Y = 15;
    Game.Flier.Pose = 2;
    Game.Flier.GoingRight = true;
    Game.Flier.Hits = 3;
    Game.Cleared = true;
    Game.ClearTick = HitTick;
    now = HitTick;
    headless::SetTick(now);
  }
  // As the flier would be right after landing, ClearTick at the landing.
  void LandedAt(int16_t x, int stage = 1) {
    // Starts the banner as a zero-size rectangle at (x, 480), with no growth steps counted yet.
    HitAt(x, stage);
    Game.Flier.Y = 485;
    Game.ClearRect = RECT{x, 480, x, 480};
    Game.ClearSteps = 0;
  }
  // Advances the clock by `ms` (a 30 ms frame by default) before one RunClear.
  void Frame(int32_t ms = 30) {
    now += ms;
    headless::SetTick(now);
    RunClear();
  }
  // One growth step later; true when the banner was drawn in that call.
  bool GrowthStep() {
    // 101 ms, because growth waits for more than 100 ms, so each call gives exactly one step. The
    // banner counts as drawn only when there is a single stretch call and it really drew; stage 4
    // uses the game-clear picture.
    Frame(101);
    auto stretches = CallsOf(headless::TakeDrawLog(), Game.Stage == 4 ? PicGClear : PicClear);
    return stretches.size() == 1 && stretches[0].drawn;
  }

  int32_t now = 0;
};

// The clock has not moved since the hit, so no fall step runs and nothing is drawn.
TEST_F(ClearTest, NothingIsDrawnInTheFrameOfTheHit) {
  HitAt(300);
  RunClear();
  EXPECT_TRUE(headless::TakeDrawLog().empty());
  EXPECT_EQ(Game.Flier.Y, 15);
}

// The flier drops 15 px a step from 15 to 465 (30 steps), then lands at 485 in step 31. Each fall
// step draws one copy and frames between steps draw none. The frame cap of 100 keeps a flier that
// never lands from looping forever.
TEST_F(ClearTest, FlierFallsIn31StepsShownEveryOtherFrameAndLandsAt485) {
  HitAt(300);
  std::vector<int> ys;
  int drawn = 0;
  for (int frame = 0; frame < 100 && Game.Flier.Y < 480; ++frame) {
    int16_t before = Game.Flier.Y;
    Frame();
    auto log = headless::TakeDrawLog();
    int copies = int(CallsOf(log, PicPoRight).size());
    EXPECT_EQ(copies, Game.Flier.Y != before ? 1 : 0) << frame;  // drawn only in a fall step
    drawn += copies;
    if (Game.Flier.Y != before) ys.push_back(Game.Flier.Y);
    if (Game.Flier.Y >= 480) {
      // The landing frame: the flier at 465, cut at the bottom, and the empty banner.
      auto flier = CallsOf(log, PicPoRight);
      EXPECT_EQ(flier[0].dst.Top, 465);
      EXPECT_EQ(flier[0].src.Bottom, 15);
      EXPECT_EQ(flier[0].src.Left, 170);  // the pose it was hit in
      auto banner = CallsOf(log, PicClear);
      ASSERT_EQ(banner.size(), 1u);
      EXPECT_FALSE(banner[0].drawn);
    }
  }
  std::vector<int> want;
  // Expected heights: 30, 45 … 465 (30 values), then the landing at 485.
  for (int y = 30; y <= 465; y += 15) want.push_back(y);
  want.push_back(485);
  EXPECT_EQ(ys, want);
  EXPECT_EQ(ys.size(), 31u);
  EXPECT_EQ(drawn, 31);
  EXPECT_EQ(R(Game.ClearRect), R(RECT{300, 480, 300, 480}));
  EXPECT_FALSE(Game.Flier.Placed);
  EXPECT_EQ(Game.ClearSteps, 0);
}

// Every case ends 546 wide and 84 tall, from y 228 to 312. Only the left edge depends on where the
// flier landed.
TEST_F(ClearTest, BannerGrowsIn21StepsToItsFinalPlace) {
  struct Case {
    int16_t x;
    RECT final;
  };
  const Case cases[] = {
      {300, {48, 228, 594, 312}},  // s = 12
      {0, {42, 228, 588, 312}},    // s = -2
      {50, {50, 228, 596, 312}},   // s = 0: grows to the right only
      {74, {74, 228, 620, 312}},   // s = 0 up to here
      {75, {54, 228, 600, 312}},   // s = 1
  };
  for (const Case& c : cases) {
    LandedAt(c.x);
    int changed = 0;
    // The rectangle changes in the first 21 steps and then holds, while ClearSteps keeps counting
    // up to 30.
    for (int step = 1; step <= 30; ++step) {
      RECT before = Game.ClearRect;
      GrowthStep();
      if (R(Game.ClearRect) != R(before)) ++changed;
      if (step == 21) {
        EXPECT_EQ(R(Game.ClearRect), R(c.final)) << c.x;
      }
    }
    EXPECT_EQ(changed, 21) << c.x;
    EXPECT_EQ(R(Game.ClearRect), R(c.final)) << c.x;
    EXPECT_EQ(Game.ClearSteps, 30) << c.x;
  }
}

// Exactly 100 ms is not enough for a step; one more millisecond is.
TEST_F(ClearTest, GrowthWaitsMoreThan100Ms) {
  LandedAt(300);
  Frame(100);
  EXPECT_EQ(Game.ClearSteps, 0);
  Frame(1);
  EXPECT_EQ(Game.ClearSteps, 1);
}

// A stretched copy with a negative left edge draws nothing, so the banner first appears in step
// 13, when its left edge reaches 6.
TEST_F(ClearTest, BannerLandingAtTheLeftEdgeFirstShowsOnTheThirteenthStep) {
  LandedAt(-85);  // s = -7
  int first = 0;
  for (int step = 1; step <= 21 && !first; ++step)
    if (GrowthStep()) first = step;
  EXPECT_EQ(first, 13);
  EXPECT_EQ(Game.ClearRect.Left, 6);
}

// With the save prompt up, the rectangle still grows to full size, but ClearSteps stays 0, so the
// stage never advances.
TEST_F(ClearTest, SavePromptHoldsTheCountButNotTheGrowth) {
  LandedAt(300);
  Game.SavePrompt = true;
  for (int i = 0; i < 60; ++i) GrowthStep();
  EXPECT_EQ(Game.ClearSteps, 0);
  EXPECT_EQ(R(Game.ClearRect), R(RECT{48, 228, 594, 312}));
  EXPECT_EQ(Game.Stage, 1);
  EXPECT_TRUE(Game.Cleared);
}

// The 50th step moves on to stage 2 and resets the quiz state, the hits and Cleared, and puts the
// flier back at -200.
TEST_F(ClearTest, FiftyStepsLeadToTheNextStage) {
  LandedAt(300);
  Game.QuizAsked = 7;
  Game.QuizRight = true;
  Game.QuizUsed[5] = true;
  for (int i = 0; i < 49; ++i) GrowthStep();
  EXPECT_EQ(Game.Stage, 1);
  GrowthStep();
  EXPECT_EQ(Game.Stage, 2);
  EXPECT_EQ(Game.Flier.Hits, 0);
  EXPECT_EQ(Game.ClearSteps, 0);
  EXPECT_EQ(Game.QuizAsked, 0);
  EXPECT_FALSE(Game.QuizRight);
  EXPECT_FALSE(Game.QuizUsed[5]);
  EXPECT_FALSE(Game.Cleared);  // the stage is set up afresh, the flier back at its start
  EXPECT_TRUE(Game.Flier.Placed);
  EXPECT_EQ(Game.Flier.X, -200);
}

// On stage 4, the 50th step sets Completed instead of a new stage. ClearSteps then stays at 50 and
// the keyed game-clear banner keeps being drawn at full size.
TEST_F(ClearTest, StageFourEndsCompletedAndHoldsTheGameClearBanner) {
  LandedAt(300, 4);
  for (int i = 0; i < 50; ++i) GrowthStep();
  EXPECT_TRUE(Game.Completed);
  EXPECT_EQ(Game.ClearSteps, 50);
  EXPECT_EQ(Game.Stage, 4);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(GrowthStep());  // still drawn, at full size
  EXPECT_EQ(Game.ClearSteps, 50);
  EXPECT_EQ(Game.Stage, 4);
  EXPECT_EQ(R(Game.ClearRect), R(RECT{48, 228, 594, 312}));
  ASSERT_NE(Assets.ClearSurf, nullptr);
  EXPECT_EQ(Assets.ClearSurf->pic, PicGClear);
  EXPECT_TRUE(Assets.ClearSurf->keyed);
}

// The clear surface is loaded once and reused on every step. It is swapped only when its picture
// no longer suits the stage.
TEST_F(ClearTest, OneClearSurfaceServesTheWholeSequence) {
  LandedAt(300);
  GrowthStep();
  Surface* first = Assets.ClearSurf;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->pic, PicClear);
  EXPECT_TRUE(first->keyed);
  for (int i = 0; i < 20; ++i) GrowthStep();
  EXPECT_EQ(Assets.ClearSurf, first);
  Game.Stage = 4;  // a stage-1 surface left over is swapped for the game-clear picture
  GrowthStep();
  EXPECT_EQ(Assets.ClearSurf->pic, PicGClear);
}

// ---- game over ----

class GameOverTest : public ClearTest {
 protected:
  // Game over starts with an empty reveal rectangle, timed from HitTick; the reveal widens
  // OverRect.Right.
  void SetUp() override {
    ClearTest::SetUp();
    Game.GameOver = true;
    Game.AnimTick = HitTick;
    Game.OverRect = RECT{0, 0, 0, 0};
    now = HitTick;
  }
  // The reveal after each of `frames` frames, DrawGameOver run `calls` times a frame.
  std::vector<int32_t> Reveal(int frames, int calls) {
    std::vector<int32_t> out;
    for (int f = 0; f < frames; ++f) {
      now += 30;
      headless::SetTick(now);
      for (int c = 0; c < calls; ++c) DrawGameOver();
      out.push_back(Game.OverRect.Right);
    }
    return out;
  }
  // Matches the restart line only with its exact text, position (70, 290), size 20 and colour.
  static bool ShowsShiftLine(const std::vector<DrawCall>& log) {
    return std::any_of(log.begin(), log.end(), [](const DrawCall& c) {
      return c.kind == DrawCall::Text && c.text == "SHIFTキーを押すとゲームを再開します。" &&
             c.dst.Left == 70 && c.dst.Top == 290 && c.size == 20 && c.colour == Rgb(128, 128, 255);
    });
  }
};

// Without GameOver, DrawGameOver draws nothing and leaves the rectangle at 0.
TEST_F(GameOverTest, NothingWithoutGameOver) {
  Game.GameOver = false;
  Reveal(10, 1);
  EXPECT_EQ(Game.OverRect.Right, 0);
  EXPECT_TRUE(headless::TakeDrawLog().empty());
}

TEST_F(GameOverTest, UncoversThirtyPixelsAStepAndKeepsItsPaceWhenRunTwiceAFrame) {
  std::vector<int32_t> once = Reveal(80, 1);
  EXPECT_EQ(once.back(), 450);
  Game.OverRect.Right = 0;
  // Restarts the reveal timing from the current clock, so the second run matches the first.
  Game.AnimTick = now;
  std::vector<int32_t> twice = Reveal(80, 2);
  EXPECT_EQ(once, twice);
  // Steps of more than 100 ms at 30-ms frames: one every fourth frame, 15 of them.
  std::vector<int32_t> distinct;
  std::unique_copy(once.begin(), once.end(), std::back_inserter(distinct));
  std::vector<int32_t> want{0};
  for (int r = 30; r <= 450; r += 30) want.push_back(r);
  EXPECT_EQ(distinct, want);
  // The first step comes at 120 ms, in the fourth frame, because 90 ms is not more than 100.
  EXPECT_EQ(once[2], 0);
  EXPECT_EQ(once[3], 30);
}

// 1 + 3 frames give one step (30 px); 52 more frames give 420 px after 1680 ms. Only the 15th
// step, at 450, brings in the restart line.
TEST_F(GameOverTest, FirstStepsDrawNothingThenTheLeftPartThenTheShiftLine) {
  Reveal(1, 1);
  auto log = headless::TakeDrawLog();
  auto copies = CallsOf(log, PicGameOver);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_FALSE(copies[0].drawn);  // an empty source in the first 100 ms
  Reveal(3, 1);
  copies = CallsOf(headless::TakeDrawLog(), PicGameOver);
  EXPECT_TRUE(copies.back().drawn);
  EXPECT_EQ(copies.back().src.Right, 30);
  EXPECT_EQ(copies.back().src.Bottom, 63);
  EXPECT_EQ(copies.back().dst.Left, 95);
  EXPECT_EQ(copies.back().dst.Top, 220);
  Reveal(52, 1);
  EXPECT_EQ(Game.OverRect.Right, 420);
  EXPECT_FALSE(ShowsShiftLine(headless::TakeDrawLog()));
  Reveal(4, 1);
  EXPECT_EQ(Game.OverRect.Right, 450);
  EXPECT_TRUE(ShowsShiftLine(headless::TakeDrawLog()));
  Reveal(20, 1);  // held at 450, the line stays
  EXPECT_EQ(Game.OverRect.Right, 450);
  EXPECT_TRUE(ShowsShiftLine(headless::TakeDrawLog()));
}

// ---- the whole way, frame by frame ----

TEST(ClearRun, ThreeHitsClearStageOneAndTheSequenceRunsOnToStageTwo) {
  // Before each hit the clock jumps 1001 ms, and a rising ball is placed 30 px right of the flier
  // at y 40. So the recorded stage-1 time exceeds 2000 ms.
  harness::Boot();
  harness::EnterStage(1);
  ShiftStart();
  Game.Flier.X = 200;  // on screen, where a ball can reach it
  for (int hit = 1; hit <= 3; ++hit) {
    headless::SetTick(headless::Tick() + 1001);
    Game.Balls[Game.BallNo] = Actor{int16_t(Game.Flier.X + 30), 40, 0, -5, true};
    ASSERT_TRUE(harness::RunFrames(1));
    ASSERT_EQ(Game.Flier.Hits, hit);
  }
  EXPECT_TRUE(Game.Cleared);
  EXPECT_FALSE(Game.Timing);
  int32_t stageOne = Game.StageTime[1];
  EXPECT_GT(stageOne, 2000);
  // Runs up to 400 frames for the clear sequence to reach stage 2.
  for (int frame = 0; frame < 400 && Game.Stage == 1; ++frame) ASSERT_TRUE(harness::RunFrames(1));
  EXPECT_EQ(Game.Stage, 2);
  EXPECT_FALSE(Game.Cleared);
  EXPECT_TRUE(Game.WaitStart);
  EXPECT_EQ(Game.Flier.X, -200);
  EXPECT_EQ(Game.Flier.Hits, 0);
  EXPECT_EQ(Game.StageTime[1], stageOne);  // the clear sequence did not count
}

TEST(ClearRun, LosingTheLastBallShowsTheGameOverRevealAndItsShiftLine) {
  harness::Boot();
  harness::EnterStage(1);
  ShiftStart();
  Game.BallNo = 2;
  // A falling last ball below 460 is lost at once, so the first frame ends the game.
  Game.Balls[2] = Actor{300, 470, 0, 5, true};
  headless::SetLogging(true);
  ASSERT_TRUE(harness::RunFrames(1));
  EXPECT_TRUE(Game.GameOver);
  // 70 frames are enough for the reveal to reach 450 and show the restart line.
  harness::RunFrames(70);
  auto log = headless::TakeDrawLog();
  headless::SetLogging(false);
  EXPECT_EQ(Game.OverRect.Right, 450);
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const DrawCall& c) {
    return c.kind == DrawCall::Text && c.text == "SHIFTキーを押すとゲームを再開します。";
  }));
}

}  // namespace
