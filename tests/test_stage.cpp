// Stage set-up, the SHIFT start and the restart after a game over.
#include <gtest/gtest.h>

#include "game/ball.h"
#include "game/blast.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/shots.h"
#include "game/stage.h"
#include "game/state.h"
#include "game/wall.h"
#include "screens/clear.h"
#include "screens/records.h"
#include "tests/support/harness.h"

namespace {

// Everything InitStage resets, left as a finished attempt would leave it.
void Dirty() {
  // Each value here differs from what InitStage should set, so every check in the next test
  // catches a field the reset skips. The wall and WallFall values also serve the other way: stages
  // 1 and 2 are expected to leave them exactly as set here.
  Game.Cleared = true;
  Game.Pulse = 17;
  Game.PadShown = false;
  Game.Blast.Live = true;
  Game.Item.Live = true;
  Game.Shield.Live = true;
  Game.ShieldCount = 4;
  Game.Balls[0] = Actor{300, 400, 7, -8, false};
  Game.Balls[1] = Actor{200, 470, 0, 2, false};
  Game.Balls[2] = Actor{100, 100, 8, 9, true};
  Game.BallNo = 2;
  for (auto& column : Game.WallUp) column[0] = column[1] = false;
  Game.WallLeft[0] = Game.WallLeft[1] = 3;
  // In stage 4 these must come back at y 135 and 165, live and not falling. In stages 1 and 2 they
  // keep y 470 and stay dead, which shows only stage 4 rebuilds the hanging blocks.
  for (auto& column : Game.WallFall) column[0] = column[1] = Actor{1, 470, 8, 8, false};
  Game.Cage.Live = false;
  Game.WaitStart = false;
  for (Actor& d : Game.Drops) d = Actor{200, 300, 0, 6, true};
  Game.QuizReveal = true;
  Game.QuizRight = true;
  Game.QuizAsked = 12;
  for (bool& u : Game.QuizUsed) u = true;
  Game.ShotsOut = 3;
  Game.ShotsFired = 40;
  for (Actor& s : Game.Shots) s.Live = true;
  Game.PauseTotal = 900;
  Game.CagePause = 800;
}

// Each test starts from a freshly booted game; the gate test below also boots again for every
// case.
class StageSetUp : public ::testing::Test {
 protected:
  void SetUp() override { harness::Boot(); }
};

TEST_F(StageSetUp, InitStagePutsEveryObjectInItsStartState) {
  // One booted game is reused for all four stages. Dirty runs before every InitStage, so a field
  // reset by the previous stage cannot hide one the current stage misses.
  for (int16_t stage = 1; stage <= 4; ++stage) {
    SCOPED_TRACE(testing::Message() << "stage " << stage);
    Game.Stage = stage;
    Dirty();
    InitStage();
    EXPECT_FALSE(Game.Cleared);
    EXPECT_EQ(Game.Pulse, 0);
    EXPECT_TRUE(Game.PadShown);
    EXPECT_FALSE(Game.Blast.Live);
    EXPECT_FALSE(Game.Item.Live);
    EXPECT_FALSE(Game.Shield.Live);
    EXPECT_EQ(Game.ShieldCount, 0);
    EXPECT_EQ(Game.BallNo, 0);
    // The three balls wait stacked at x 10: ball 0 at y 280, ball 1 at 250, ball 2 at 220. Only
    // ball 0's speed is checked; it stays zero until SHIFT.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Game.Balls[i].X, 10);
      EXPECT_EQ(Game.Balls[i].Y, 280 - 30 * i);
      EXPECT_TRUE(Game.Balls[i].Live);
    }
    EXPECT_EQ(Game.Balls[0].DX, 0);
    EXPECT_EQ(Game.Balls[0].DY, 0);
    EXPECT_TRUE(Game.WaitStart);
    for (const Actor& d : Game.Drops) {
      EXPECT_FALSE(d.Live);
      EXPECT_EQ(d.Y, 0);
    }
    EXPECT_FALSE(Game.QuizReveal);
    EXPECT_FALSE(Game.QuizRight);
    EXPECT_EQ(Game.QuizAsked, 0);
    for (bool u : Game.QuizUsed) EXPECT_FALSE(u);
    EXPECT_EQ(Game.ShotsOut, 0);
    EXPECT_EQ(Game.ShotsFired, 0);
    for (const Actor& s : Game.Shots) EXPECT_FALSE(s.Live);
    EXPECT_EQ(Game.PauseTotal, 0);
    EXPECT_EQ(Game.CagePause, 0);

    // The wall stands again in stages 3 and 4 only; the cage and the hanging
    // blocks are stage 4's alone.
    bool wall = stage >= 3;
    for (auto& column : Game.WallUp) {
      EXPECT_EQ(column[0], wall);
      EXPECT_EQ(column[1], wall);
    }
    EXPECT_EQ(Game.WallLeft[0], wall ? 10 : 3);
    EXPECT_EQ(Game.WallLeft[1], wall ? 10 : 3);
    EXPECT_EQ(Game.Cage.Live, stage == 4);
    for (int c = 0; c < 10; ++c) {
      if (stage == 4) {
        EXPECT_EQ(Game.WallFall[c][0].X, 63 * c + 10);
        EXPECT_EQ(Game.WallFall[c][0].Y, 135);
        EXPECT_EQ(Game.WallFall[c][1].X, 63 * c + 10);
        EXPECT_EQ(Game.WallFall[c][1].Y, 165);
        for (const Actor& b : Game.WallFall[c]) {
          EXPECT_EQ(b.DY, 0);
          EXPECT_TRUE(b.Live);
        }
      } else {
        EXPECT_EQ(Game.WallFall[c][0].Y, 470);
        EXPECT_FALSE(Game.WallFall[c][1].Live);
      }
    }
  }
}

// Each field is set to a value InitStage must not touch: the mode flags, the stage clock, the
// paddle and the game-over rectangle. A restart can then call InitStage without losing them.
TEST_F(StageSetUp, InitStageLeavesTheModeClocksAndPaddleAlone) {
  Game.Stage = 3;
  Game.GameOver = true;
  Game.Timing = true;
  Game.StageTime[3] = 4567;
  Game.StageStart = 1234;
  Game.QuizOn = true;
  Game.PadX = 321;
  Game.OverRect = RECT{1, 2, 3, 4};
  Game.Completed = true;
  Game.SavePrompt = true;
  Game.Paused = true;
  InitStage();
  EXPECT_EQ(Game.Stage, 3);
  EXPECT_TRUE(Game.GameOver);
  EXPECT_TRUE(Game.Timing);
  EXPECT_EQ(Game.StageTime[3], 4567);
  EXPECT_EQ(Game.StageStart, 1234);
  EXPECT_TRUE(Game.QuizOn);
  EXPECT_EQ(Game.PadX, 321);
  EXPECT_EQ(Game.OverRect.Right, 3);
  EXPECT_TRUE(Game.Completed);
  EXPECT_TRUE(Game.SavePrompt);
  EXPECT_TRUE(Game.Paused);
}

// A flier still up at y 15 keeps its position, pose, hit count and phase through InitStage.
TEST_F(StageSetUp, TheFlierIsPlacedAfreshOnlyAfterItFell) {
  Game.Stage = 1;
  Game.Flier = FlierRec{250, 15, 3, 2, false, true};
  Game.FlierPhase = 2.5f;
  InitStage();
  EXPECT_EQ(Game.Flier.X, 250);
  EXPECT_FALSE(Game.Flier.GoingRight);
  EXPECT_EQ(Game.Flier.Pose, 3);
  EXPECT_EQ(Game.Flier.Hits, 2);
  EXPECT_EQ(Game.FlierPhase, 2.5f);

  // After a clear the flier fell off the screen; the next stage puts it back.
  Game.Stage = 2;
  Game.Flier = FlierRec{250, 500, 3, 3, false, false};
  InitStage();
  EXPECT_EQ(Game.Flier.X, -200);
  EXPECT_EQ(Game.Flier.Y, 15);
  EXPECT_EQ(Game.Flier.Pose, 0);
  EXPECT_EQ(Game.Flier.Hits, 0);
  EXPECT_TRUE(Game.Flier.GoingRight);
  EXPECT_TRUE(Game.Flier.Placed);
  EXPECT_EQ(Game.FlierPhase, 0);
}

// One row for ShiftStart's gate: a label, the stage, the three end flags, and the time already
// recorded for that stage. `starts` says whether SHIFT should start play.
struct GateCase {
  const char* mode;
  int16_t stage;
  bool gameOver, cleared, completed;
  int32_t stageTime;
  bool starts;
};

TEST_F(StageSetUp, ShiftStartsOnlyAWaitingOrLostStage) {
  const GateCase cases[] = {
      {"title", 0, false, false, false, 0, false},
      {"waiting", 1, false, false, false, 0, true},
      {"waiting in stage 4", 4, false, false, false, 0, true},
      {"playing", 2, false, false, false, 30, false},
      {"clear sequence", 1, false, true, false, 40000, false},
      {"restart prompt", 4, false, true, true, 90000, false},
      {"game over", 3, true, false, false, 12000, true},
  };
  // Stage 0 skips InitStage. A start shows in three places: Timing turns on, ball 0 gets DY 2, and
  // the paddle moves from 400 to 11. The rows show that a waiting stage with no time yet starts. A
  // stage with time on its clock, or with Cleared set, does not start. A game over does start,
  // even with 12000 recorded.
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.mode);
    harness::Boot();
    Game.Stage = c.stage;
    if (Game.Stage >= 1) InitStage();
    Game.GameOver = c.gameOver;
    Game.Cleared = c.cleared;
    Game.Completed = c.completed;
    Game.StageTime[c.stage] = c.stageTime;
    Game.Timing = false;
    Game.PadX = 400;
    ShiftStart();
    EXPECT_EQ(Game.Timing, c.starts);
    EXPECT_EQ(Game.Balls[0].DY, c.starts ? 2 : 0);
    EXPECT_EQ(Game.PadX, c.starts ? 11 : 400);
  }
}

// The start tick, 9876, becomes StageStart. OverRect.Right is zeroed and both end flags are
// cleared, so a start also works as a restart.
TEST_F(StageSetUp, ShiftStartSetsTheBallFallingAndStartsTheClock) {
  harness::EnterStage(2);
  Game.PadX = 400;
  Game.OverRect.Right = 450;
  Game.StageTime[1] = 33000;
  headless::SetTick(9876);
  ShiftStart();
  EXPECT_EQ(Game.Balls[0].X, 10);
  EXPECT_EQ(Game.Balls[0].Y, 280);
  EXPECT_EQ(Game.Balls[0].DX, 0);
  EXPECT_EQ(Game.Balls[0].DY, 2);
  EXPECT_TRUE(Game.PadShown);
  EXPECT_EQ(Game.PadX, 11);
  EXPECT_EQ(Game.OverRect.Right, 0);
  EXPECT_FALSE(Game.GameOver);
  EXPECT_FALSE(Game.Cleared);
  EXPECT_EQ(Game.StageStart, 9876);
  EXPECT_TRUE(Game.Timing);
  EXPECT_FALSE(Game.WaitStart);
  EXPECT_EQ(Game.StageTime[1], 33000);  // earlier stages keep their times
}

// With the paddle at 11 or 30 the falling ball is caught: it leaves with DX 8 and stays live. At
// 31 it is lost, and BallNo moves on to 1.
TEST_F(StageSetUp, TheFirstBallIsCaughtOnlyWithThePaddleAtMost30) {
  for (float pad : {11.0f, 30.0f, 31.0f}) {
    SCOPED_TRACE(testing::Message() << "paddle " << pad);
    harness::Boot();
    harness::EnterStage(1);
    ShiftStart();
    Game.PadX = pad;
    harness::RunFrames(100);  // 70 frames down to the paddle, 91 past y 460
    bool caught = pad <= 30;
    EXPECT_EQ(Game.BallNo, caught ? 0 : 1);
    EXPECT_EQ(Game.Balls[0].DX, caught ? 8 : 0);
    EXPECT_EQ(Game.Balls[0].Live, caught);
  }
}

// The second ShiftStart runs with GameOver set, which makes it the restart path. The flier keeps
// its position and direction, but its hit count returns to 0. Ball number, shields and drops are
// reset, and the failed stage's time is cleared.
TEST_F(StageSetUp, ARestartKeepsTheFlierButGivesItsLivesBack) {
  harness::EnterStage(1);
  ShiftStart();
  Game.Flier.X = 300;
  Game.Flier.GoingRight = false;
  Game.Flier.Hits = 2;
  Game.GameOver = true;
  Game.BallNo = 3;
  Game.StageTime[1] = 15000;
  Game.ShieldCount = 3;
  Game.Shield.Live = true;
  Game.Drops[2] = Actor{100, 200, 0, 6, true};
  ShiftStart();
  EXPECT_EQ(Game.Flier.X, 300);
  EXPECT_FALSE(Game.Flier.GoingRight);
  EXPECT_EQ(Game.Flier.Hits, 0);
  EXPECT_EQ(Game.StageTime[1], 0);  // the failed attempt's time is thrown away
  EXPECT_FALSE(Game.GameOver);
  EXPECT_EQ(Game.BallNo, 0);
  EXPECT_EQ(Game.Balls[0].DY, 2);
  EXPECT_EQ(Game.ShieldCount, 0);
  EXPECT_FALSE(Game.Shield.Live);
  EXPECT_FALSE(Game.Drops[2].Live);
}

}  // namespace
