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
  Cleared = true;
  Pulse = 17;
  PadShown = false;
  Blast.Live = true;
  Item.Live = true;
  Shield.Live = true;
  ShieldCount = 4;
  Balls[0] = Actor{300, 400, 7, -8, false};
  Balls[1] = Actor{200, 470, 0, 2, false};
  Balls[2] = Actor{100, 100, 8, 9, true};
  BallNo = 2;
  for (auto& column : WallUp) column[0] = column[1] = false;
  WallLeft[0] = WallLeft[1] = 3;
  for (auto& column : WallFall) column[0] = column[1] = Actor{1, 470, 8, 8, false};
  Cage.Live = false;
  WaitStart = false;
  for (Actor& d : Drops) d = Actor{200, 300, 0, 6, true};
  QuizReveal = true;
  QuizRight = true;
  QuizAsked = 12;
  for (bool& u : QuizUsed) u = true;
  ShotsOut = 3;
  ShotsFired = 40;
  for (Actor& s : Shots) s.Live = true;
  PauseTotal = 900;
  CagePause = 800;
}

class StageSetUp : public ::testing::Test {
 protected:
  void SetUp() override { harness::Boot(); }
};

TEST_F(StageSetUp, InitStagePutsEveryObjectInItsStartState) {
  for (int16_t stage = 1; stage <= 4; ++stage) {
    SCOPED_TRACE(testing::Message() << "stage " << stage);
    Stage = stage;
    Dirty();
    InitStage();
    EXPECT_FALSE(Cleared);
    EXPECT_EQ(Pulse, 0);
    EXPECT_TRUE(PadShown);
    EXPECT_FALSE(Blast.Live);
    EXPECT_FALSE(Item.Live);
    EXPECT_FALSE(Shield.Live);
    EXPECT_EQ(ShieldCount, 0);
    EXPECT_EQ(BallNo, 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Balls[i].X, 10);
      EXPECT_EQ(Balls[i].Y, 280 - 30 * i);
      EXPECT_TRUE(Balls[i].Live);
    }
    EXPECT_EQ(Balls[0].DX, 0);
    EXPECT_EQ(Balls[0].DY, 0);
    EXPECT_TRUE(WaitStart);
    for (const Actor& d : Drops) {
      EXPECT_FALSE(d.Live);
      EXPECT_EQ(d.Y, 0);
    }
    EXPECT_FALSE(QuizReveal);
    EXPECT_FALSE(QuizRight);
    EXPECT_EQ(QuizAsked, 0);
    for (bool u : QuizUsed) EXPECT_FALSE(u);
    EXPECT_EQ(ShotsOut, 0);
    EXPECT_EQ(ShotsFired, 0);
    for (const Actor& s : Shots) EXPECT_FALSE(s.Live);
    EXPECT_EQ(PauseTotal, 0);
    EXPECT_EQ(CagePause, 0);

    // The wall stands again in stages 3 and 4 only; the cage and the hanging
    // blocks are stage 4's alone.
    bool wall = stage >= 3;
    for (auto& column : WallUp) {
      EXPECT_EQ(column[0], wall);
      EXPECT_EQ(column[1], wall);
    }
    EXPECT_EQ(WallLeft[0], wall ? 10 : 3);
    EXPECT_EQ(WallLeft[1], wall ? 10 : 3);
    EXPECT_EQ(Cage.Live, stage == 4);
    for (int c = 0; c < 10; ++c) {
      if (stage == 4) {
        EXPECT_EQ(WallFall[c][0].X, 63 * c + 10);
        EXPECT_EQ(WallFall[c][0].Y, 135);
        EXPECT_EQ(WallFall[c][1].X, 63 * c + 10);
        EXPECT_EQ(WallFall[c][1].Y, 165);
        for (const Actor& b : WallFall[c]) {
          EXPECT_EQ(b.DY, 0);
          EXPECT_TRUE(b.Live);
        }
      } else {
        EXPECT_EQ(WallFall[c][0].Y, 470);
        EXPECT_FALSE(WallFall[c][1].Live);
      }
    }
  }
}

TEST_F(StageSetUp, InitStageLeavesTheModeClocksAndPaddleAlone) {
  Stage = 3;
  GameOver = true;
  Timing = true;
  StageTime[3] = 4567;
  StageStart = 1234;
  QuizOn = true;
  PadX = 321;
  OverRect = RECT{1, 2, 3, 4};
  Completed = true;
  SavePrompt = true;
  Paused = true;
  InitStage();
  EXPECT_EQ(Stage, 3);
  EXPECT_TRUE(GameOver);
  EXPECT_TRUE(Timing);
  EXPECT_EQ(StageTime[3], 4567);
  EXPECT_EQ(StageStart, 1234);
  EXPECT_TRUE(QuizOn);
  EXPECT_EQ(PadX, 321);
  EXPECT_EQ(OverRect.Right, 3);
  EXPECT_TRUE(Completed);
  EXPECT_TRUE(SavePrompt);
  EXPECT_TRUE(Paused);
}

TEST_F(StageSetUp, TheFlierIsPlacedAfreshOnlyAfterItFell) {
  Stage = 1;
  Flier = FlierRec{250, 15, 3, 2, false, true};
  FlierPhase = 2.5f;
  InitStage();
  EXPECT_EQ(Flier.X, 250);
  EXPECT_FALSE(Flier.GoingRight);
  EXPECT_EQ(Flier.Pose, 3);
  EXPECT_EQ(Flier.Hits, 2);
  EXPECT_EQ(FlierPhase, 2.5f);

  // After a clear the flier fell off the screen; the next stage puts it back.
  Stage = 2;
  Flier = FlierRec{250, 500, 3, 3, false, false};
  InitStage();
  EXPECT_EQ(Flier.X, -200);
  EXPECT_EQ(Flier.Y, 15);
  EXPECT_EQ(Flier.Pose, 0);
  EXPECT_EQ(Flier.Hits, 0);
  EXPECT_TRUE(Flier.GoingRight);
  EXPECT_TRUE(Flier.Placed);
  EXPECT_EQ(FlierPhase, 0);
}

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
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.mode);
    harness::Boot();
    Stage = c.stage;
    if (Stage >= 1) InitStage();
    GameOver = c.gameOver;
    Cleared = c.cleared;
    Completed = c.completed;
    StageTime[c.stage] = c.stageTime;
    Timing = false;
    PadX = 400;
    ShiftStart();
    EXPECT_EQ(Timing, c.starts);
    EXPECT_EQ(Balls[0].DY, c.starts ? 2 : 0);
    EXPECT_EQ(PadX, c.starts ? 11 : 400);
  }
}

TEST_F(StageSetUp, ShiftStartSetsTheBallFallingAndStartsTheClock) {
  harness::EnterStage(2);
  PadX = 400;
  OverRect.Right = 450;
  StageTime[1] = 33000;
  headless::SetTick(9876);
  ShiftStart();
  EXPECT_EQ(Balls[0].X, 10);
  EXPECT_EQ(Balls[0].Y, 280);
  EXPECT_EQ(Balls[0].DX, 0);
  EXPECT_EQ(Balls[0].DY, 2);
  EXPECT_TRUE(PadShown);
  EXPECT_EQ(PadX, 11);
  EXPECT_EQ(OverRect.Right, 0);
  EXPECT_FALSE(GameOver);
  EXPECT_FALSE(Cleared);
  EXPECT_EQ(StageStart, 9876);
  EXPECT_TRUE(Timing);
  EXPECT_FALSE(WaitStart);
  EXPECT_EQ(StageTime[1], 33000);  // earlier stages keep their times
}

TEST_F(StageSetUp, TheFirstBallIsCaughtOnlyWithThePaddleAtMost30) {
  for (float pad : {11.0f, 30.0f, 31.0f}) {
    SCOPED_TRACE(testing::Message() << "paddle " << pad);
    harness::Boot();
    harness::EnterStage(1);
    ShiftStart();
    PadX = pad;
    harness::RunFrames(100);  // 70 frames down to the paddle, 91 past y 460
    bool caught = pad <= 30;
    EXPECT_EQ(BallNo, caught ? 0 : 1);
    EXPECT_EQ(Balls[0].DX, caught ? 8 : 0);
    EXPECT_EQ(Balls[0].Live, caught);
  }
}

TEST_F(StageSetUp, ARestartKeepsTheFlierButGivesItsLivesBack) {
  harness::EnterStage(1);
  ShiftStart();
  Flier.X = 300;
  Flier.GoingRight = false;
  Flier.Hits = 2;
  GameOver = true;
  BallNo = 3;
  StageTime[1] = 15000;
  ShieldCount = 3;
  Shield.Live = true;
  Drops[2] = Actor{100, 200, 0, 6, true};
  ShiftStart();
  EXPECT_EQ(Flier.X, 300);
  EXPECT_FALSE(Flier.GoingRight);
  EXPECT_EQ(Flier.Hits, 0);
  EXPECT_EQ(StageTime[1], 0);  // the failed attempt's time is thrown away
  EXPECT_FALSE(GameOver);
  EXPECT_EQ(BallNo, 0);
  EXPECT_EQ(Balls[0].DY, 2);
  EXPECT_EQ(ShieldCount, 0);
  EXPECT_FALSE(Shield.Live);
  EXPECT_FALSE(Drops[2].Live);
}

}  // namespace
