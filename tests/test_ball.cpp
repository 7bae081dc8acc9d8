// The ball in play, the paddle and the two pulsing block rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/ball.h"
#include "game/blast.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/stage.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/draw_log.h"
#include "platform/random.h"
#include "tests/support/harness.h"
#include "tests/support/logs.h"

namespace {

// The largest number the random source returns: 1 - 2^-24.
const float LargestRnd = float((1 << 24) - 1) / float(1 << 24);

class Ball : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Boot();
    harness::EnterStage(1);
    Game.PadX = 500;
    Game.Pulse = 10;
    headless::SetTick(5000);
    headless::SetLogging(true);
    headless::TakeDrawLog();
    headless::TakeSoundLog();
  }
  void TearDown() override { headless::SetLogging(false); }
};

TEST_F(Ball, ResetParksThreeLiveBallsAtTheLeftEdge) {
  Game.Balls[0] = Actor{300, 300, 7, -8, false};
  Game.BallNo = 2;
  ResetBalls();
  EXPECT_EQ(Game.BallNo, 0);
  const int16_t parkedY[] = {280, 250, 220};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Game.Balls[i].X, 10) << i;
    EXPECT_EQ(Game.Balls[i].Y, parkedY[i]) << i;
    EXPECT_TRUE(Game.Balls[i].Live) << i;
  }
  EXPECT_EQ(Game.Balls[0].DX, 0);
  EXPECT_EQ(Game.Balls[0].DY, 0);
}

struct EdgeCase {
  int16_t x, y, dx, dy;
  float r;
  int16_t wantDX, wantDY;
};

TEST_F(Ball, SideAndTopEdges) {
  const EdgeCase cases[] = {
      // Side edges bounce strictly outside 1-610, keeping the way up or down.
      {0, 200, -8, 5, 0.5f, 8, 8},
      {611, 200, 8, 5, 0.0f, -8, 7},
      {1, 200, -8, 5, 0.5f, -8, 5},
      {610, 200, 8, 5, 0.5f, 8, 5},
      {-7, 200, -7, -6, 0.9f, 7, -9},
      {618, 200, 8, -6, 0.5f, -8, -8},
      {0, 200, -7, 0, 0.5f, 7, 0},
      // The top edge always sends the ball down and keeps its sideways speed.
      {300, 0, 7, -8, 0.0f, 7, 7},
      {300, -5, -7, -8, 0.9f, -7, 9},
      {300, 1, 7, -8, 0.5f, 7, -8},
      {300, 0, 7, 0, 0.5f, 7, 0},
  };
  for (const EdgeCase& c : cases) {
    Game.Balls[0] = Actor{c.x, c.y, c.dx, c.dy, true};
    RandomScript = {c.r};
    MoveBall();
    EXPECT_EQ(Game.Balls[0].DX, c.wantDX) << c.x << "," << c.y;
    EXPECT_EQ(Game.Balls[0].DY, c.wantDY) << c.x << "," << c.y;
    // The position is never corrected: the new speed carries it back.
    EXPECT_EQ(Game.Balls[0].X, c.x + c.wantDX) << c.x << "," << c.y;
    EXPECT_EQ(Game.Balls[0].Y, c.y + c.wantDY) << c.x << "," << c.y;
  }
}

TEST_F(Ball, NoTopEdgeOnceTheStageIsCleared) {
  Game.Cleared = true;
  Game.Balls[0] = Actor{300, 0, 0, -8, true};
  MoveBall();
  EXPECT_EQ(Game.Balls[0].DY, -8);
  EXPECT_EQ(Game.Balls[0].Y, -8);
}

TEST_F(Ball, ALostBallSoundsExplodesAndTheNextFallsInTheSameFrame) {
  Game.Balls[0] = Actor{300, 461, 7, 8, true};
  MoveBall();
  EXPECT_EQ(headless::TakeSoundLog(), (std::vector<std::string>{"pan 2 -200", "play 2"}));
  EXPECT_FALSE(Game.Balls[0].Live);
  EXPECT_EQ(Game.Blast.X, 300);
  EXPECT_EQ(Game.Blast.Y, 461);
  EXPECT_EQ(Game.Blast.DX, 5);
  EXPECT_EQ(Game.Blast.DY, -5);
  EXPECT_TRUE(Game.Blast.Live);
  EXPECT_EQ(Game.BallNo, 1);
  EXPECT_EQ(Game.Balls[1].X, 10);
  EXPECT_EQ(Game.Balls[1].Y, 252);  // already one step down from 250
  EXPECT_EQ(Game.Balls[1].DX, 0);
  EXPECT_EQ(Game.Balls[1].DY, 2);
  auto balls = CallsOf(headless::TakeDrawLog(), PicBall);
  ASSERT_EQ(balls.size(), 2u);  // balls 1 and 2; the lost one is gone
  EXPECT_EQ(balls[0].dst.Top, 252);
  EXPECT_EQ(balls[1].dst.Top, 220);
}

TEST_F(Ball, ABallAt460IsNotYetLostAndTheRightHalfThrowsTheBlastLeft) {
  Game.Balls[0] = Actor{300, 460, 0, 0, true};
  MoveBall();
  EXPECT_EQ(Game.BallNo, 0);
  Game.Balls[0] = Actor{320, 470, 0, 0, true};
  MoveBall();
  EXPECT_EQ(Game.BallNo, 1);
  EXPECT_EQ(Game.Blast.DX, -5);
}

TEST_F(Ball, TheThirdLossEndsTheGameAndTheBallStepStops) {
  ShiftStart();
  Game.Balls[0].Live = Game.Balls[1].Live = false;
  Game.BallNo = 2;
  Game.Balls[2] = Actor{400, 465, -7, 8, true};
  Game.Balls[3] = Actor{111, 222, 3, 4, false};  // must never be moved or drawn
  Game.Drops[1] = Actor{200, 200, 0, 6, true};
  Game.Drops[4] = Actor{300, 300, 0, 6, true};
  headless::SetTick(7777);
  MoveBall();
  EXPECT_EQ(Game.BallNo, 3);
  EXPECT_TRUE(Game.GameOver);
  EXPECT_EQ(Game.AnimTick, 7777);
  for (const Actor& d : Game.Drops) EXPECT_FALSE(d.Live);
  EXPECT_EQ(Game.Balls[2].Y, 465);  // nothing after the loss moves it
  EXPECT_TRUE(CallsOf(headless::TakeDrawLog(), PicBall).empty());
  EXPECT_TRUE(Game.Blast.Live);

  Game.PadX = 380;  // a paddle right under where a ball would be
  harness::RunFrames(5);
  EXPECT_TRUE(CallsOf(headless::TakeDrawLog(), PicBall).empty());
  EXPECT_EQ(Game.Balls[3].X, 111);
  EXPECT_EQ(Game.Balls[3].Y, 222);
  EXPECT_EQ(Game.BallNo, 3);
}

struct PaddleCase {
  float padX;
  int16_t x, y, dx, dy;
  bool caught;
  int16_t wantDX, wantDY;  // when caught (r = 0.5 gives speed 8)
};

TEST_F(Ball, PaddleBandAndTheFirstContactOfALaunchedBall) {
  const PaddleCase cases[] = {
      // A just-launched ball (DY 2) sets off to the right at 8.
      {200, 200, 430, 0, 2, true, 8, -8},
      // Later contacts keep DX; a ball rising through the band is thrown up anew.
      {200, 200, 430, -7, 7, true, -7, -8},
      {200, 200, 430, 7, -9, true, 7, -8},
      // A stopped ball stays stopped.
      {200, 200, 430, 0, 0, true, 0, 0},
      // The band: PadX - 20 to PadX + 64, y 420 to 440, all inclusive.
      {200, 180, 430, 0, 6, true, 0, -8},
      {200, 179, 430, 0, 6, false, 0, 6},
      {200, 264, 430, 0, 6, true, 0, -8},
      {200, 265, 430, 0, 6, false, 0, 6},
      {200, 200, 420, 0, 6, true, 0, -8},
      {200, 200, 419, 0, 6, false, 0, 6},
      {200, 200, 440, 0, 6, true, 0, -8},
      {200, 200, 441, 0, 6, false, 0, 6},
      // Far right the band follows PadX itself, not the paddle held at 575.
      {600, 600, 430, 0, 6, true, 0, -8},
      {600, 579, 430, 0, 6, false, 0, 6},
  };
  for (const PaddleCase& c : cases) {
    Game.PadX = c.padX;
    Game.BallNo = 0;
    Game.Balls[0] = Actor{c.x, c.y, c.dx, c.dy, true};
    RandomScript = {0.5f};
    MoveBall();
    SCOPED_TRACE(testing::Message() << "pad " << c.padX << " ball " << c.x << "," << c.y);
    EXPECT_EQ(Game.Balls[0].DX, c.wantDX);
    EXPECT_EQ(Game.Balls[0].DY, c.wantDY);
    EXPECT_EQ(Game.Balls[0].Y, (c.caught ? 421 : c.y) + c.wantDY);
    RandomScript.clear();
  }
}

TEST_F(Ball, PaddleIsDrawnAtPadXButHeldAt575) {
  const float pads[] = {0, 300, 574, 575, 600};
  const int32_t drawnAt[] = {0, 300, 574, 575, 575};
  for (int i = 0; i < 5; ++i) {
    Game.PadX = pads[i];
    DrawPaddle();
    auto pad = CallsOf(headless::TakeDrawLog(), PicPad);
    ASSERT_EQ(pad.size(), 1u);
    EXPECT_EQ(pad[0].dst.Left, drawnAt[i]);
    EXPECT_EQ(pad[0].dst.Top, 440);
  }
}

TEST_F(Ball, AStruckPaddleIsNotDrawnAndHoldsTheBallStill) {
  Game.BallNo = 1;
  Game.Balls[1] = Actor{200, 300, 7, -8, true};
  Game.PadShown = false;
  DrawPaddle();
  EXPECT_TRUE(CallsOf(headless::TakeDrawLog(), PicPad).empty());
  EXPECT_EQ(Game.Balls[1].DX, 0);
  EXPECT_EQ(Game.Balls[1].DY, 0);
  EXPECT_EQ(Game.Balls[1].Y, 300);
}

// Runs the ball up from below the rows until it turns down or gets past them.
bool TurnedDownBeforeTheFlier(int16_t x, int16_t dy) {
  Game.BallNo = 0;
  Game.Balls[0] = Actor{x, 140, 0, dy, true};
  for (int i = 0; i < 40; ++i) {
    MoveBall();
    if (Game.Balls[0].DY > 0) return true;
    if (Game.Balls[0].Y < 60) return false;
  }
  return false;
}

TEST_F(Ball, ClosedRowsTurnEveryRisingBallDown) {
  Game.Pulse = 0;
  headless::SetLogging(false);
  for (int16_t x = -20; x <= 638; ++x)
    for (int16_t dy = -9; dy <= -6; ++dy) {
      Game.Item.Live = true;  // keeps the item block's release out of the way
      EXPECT_TRUE(TurnedDownBeforeTheFlier(x, dy)) << "x " << x << " dy " << dy;
    }
}

TEST_F(Ball, ClosedRowsSendAFallingBallOnDownWhereverItIs) {
  Game.Pulse = 0;
  Game.Balls[0] = Actor{40, 100, 8, 7, true};  // inside the upper block, below its top face
  MoveBall();
  EXPECT_EQ(Game.Balls[0].DY, 7);
  Game.Balls[0] = Actor{40, 100, -8, -7, true};
  MoveBall();
  EXPECT_EQ(Game.Balls[0].DY, 7);
}

struct RowCase {
  int16_t x, y, dx, dy;
  int16_t wantDY;
};

TEST_F(Ball, PulsingRowsBounceByFaceAndDirection) {
  Game.Pulse = 10;
  const RowCase cases[] = {
      // Falling onto upper block 0 (zone x -10..72 at p 10): only a ball moving left bounces.
      {40, 62, 8, 7, 7},
      {40, 62, 0, 7, 7},
      {40, 62, -8, 7, -7},
      // The top face ends at 70; deeper inside nothing happens.
      {40, 70, -8, 7, -7},
      {40, 71, -8, 7, 7},
      // Rising into the bottom face (95-105) turns the ball down whatever its way.
      {40, 95, 8, -7, 7},
      {40, 105, -8, -7, 7},
      {40, 94, 8, -7, -7},
      // The ends of upper block 1's zone, x 114 and 196 (the lower zones there are not on a face).
      {114, 100, 0, -7, 7},
      {113, 100, 0, -7, -7},
      {196, 100, 0, -7, 7},
      {197, 100, 0, -7, -7},
      // Lower block 1 (x 186..248 at p 10): top face 85-94, bottom face 120-130.
      {200, 85, -7, 8, -8},
      {200, 94, 7, 8, 8},
      {200, 130, 7, -8, 8},
      {200, 119, 7, -8, -8},
  };
  for (const RowCase& c : cases) {
    Game.Balls[0] = Actor{c.x, c.y, c.dx, c.dy, true};
    Game.Item.Live = true;
    MoveBall();
    EXPECT_EQ(Game.Balls[0].DY, c.wantDY) << c.x << "," << c.y << " dx " << c.dx << " dy " << c.dy;
  }
}

TEST_F(Ball, AtTheWidestGapNothingIsDrawnYetTheZonesStillBounce) {
  Game.Pulse = 31;
  DrawRows();
  auto log = headless::TakeDrawLog();
  ASSERT_EQ(log.size(), 10u);  // four upper blocks, five lower, the item block
  for (const DrawCall& c : log) {
    EXPECT_EQ(c.kind, DrawCall::Stretch);
    EXPECT_FALSE(c.drawn);
  }
  // Upper block i spans x 124i+11 to 124i+51; lower block i 124i+83 to 126i+103.
  const RowCase cases[] = {
      {11, 100, 0, -7, 7},   {10, 100, 0, -7, -7}, {51, 100, 0, -7, 7},   {52, 100, 0, -7, -7},
      {507, 100, 0, -7, 7},  {579, 125, 0, -7, 7}, {578, 125, 0, -7, -7}, {607, 125, 0, -7, 7},
      {608, 125, 0, -7, -7}, {83, 125, 0, -7, 7},  {103, 125, 0, -7, 7},  {104, 125, 0, -7, -7},
  };
  for (const RowCase& c : cases) {
    Game.Balls[0] = Actor{c.x, c.y, c.dx, c.dy, true};
    Game.Item.Live = true;
    MoveBall();
    EXPECT_EQ(Game.Balls[0].DY, c.wantDY) << c.x << "," << c.y;
  }
}

TEST_F(Ball, RowsAreDrawnSqueezedAboutTheirCentres) {
  for (int p : {0, 5}) {
    Game.Pulse = float(p);
    DrawRows();
    auto log = headless::TakeDrawLog();
    const int lefts[] = {10, 134, 382, 506, 72, 196, 320, 444, 568, 258};
    const int pics[] = {PicBlock, PicBlock, PicBlock, PicBlock, PicBlock,
                        PicBlock, PicBlock, PicBlock, PicBlock, PicBlock2};
    ASSERT_EQ(log.size(), 10u);
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE(testing::Message() << "p " << p << " block " << i);
      EXPECT_EQ(log[i].kind, DrawCall::Stretch);
      EXPECT_EQ(log[i].pic, pics[i]);
      EXPECT_EQ(log[i].dst.Left, lefts[i] + p);
      EXPECT_EQ(log[i].dst.Right, lefts[i] + 62 - p);
      bool upper = i < 4 || i == 9;
      EXPECT_EQ(log[i].dst.Top, upper ? 80 : 105);
      EXPECT_EQ(log[i].dst.Bottom, upper ? 105 : 130);
      EXPECT_EQ(log[i].src.Right, 62);
      EXPECT_EQ(log[i].src.Bottom, 25);
      EXPECT_TRUE(log[i].drawn);
    }
  }
}

TEST_F(Ball, TheLowCeilingOfClosedStages) {
  struct Case {
    int16_t stage;
    bool quizRight;
    int16_t wallLeft0;
    bool ceiling;
  };
  const Case cases[] = {{1, false, 10, false}, {2, false, 0, true},  {2, true, 0, false},
                        {3, false, 1, true},   {3, false, 0, false}, {4, false, 10, false}};
  for (const Case& c : cases) {
    Game.Stage = c.stage;
    Game.QuizRight = c.quizRight;
    Game.WallLeft[0] = c.wallLeft0;
    Game.Pulse = 10;
    Game.Balls[0] = Actor{600, 109, 0, -7, true};  // in lower block 4's zone but on neither face
    MoveBall();
    EXPECT_EQ(Game.Balls[0].DY, c.ceiling ? 7 : -7) << "stage " << c.stage;
  }
}

TEST_F(Ball, ThrowUpAfterAPauseOrAnAnswer) {
  struct Case {
    int16_t x;
    float r;
    int16_t wantX, wantDY;
  };
  // The last case is the largest number the random source gives.
  const Case cases[] = {
      {10, 0.0f, 30, -6}, {300, 0.5f, 300, -7}, {620, 0.99f, 610, -8}, {300, LargestRnd, 300, -8}};
  for (const Case& c : cases) {
    Game.BallNo = 1;
    Game.Balls[1] = Actor{c.x, 200, -8, 0, true};
    RandomScript = {c.r};
    ThrowBallUp();
    EXPECT_EQ(Game.Balls[1].X, c.wantX);
    EXPECT_EQ(Game.Balls[1].DX, 7);
    EXPECT_EQ(Game.Balls[1].DY, c.wantDY);
  }
}

TEST_F(Ball, RandomSpeedsAreSevenToNine) {
  RandomScript = {0.0f, 0.3333f, 0.34f, 0.6666f, 0.67f, 0.9999f, LargestRnd};
  const int16_t want[] = {7, 7, 8, 8, 9, 9, 9};
  for (int16_t w : want) EXPECT_EQ(RandomSpeed(), w);
  for (int i = 0; i < 200; ++i) {
    int16_t s = RandomSpeed();
    EXPECT_TRUE(s >= 7 && s <= 9) << s;
  }
}

// A paddle that follows the ball keeps it in play through the pulsing rows for
// three minutes of play.
TEST(BallPlay, AFollowingPaddleKeepsTheBallForMinutes) {
  harness::Boot(7);
  harness::EnterStage(1);
  ShiftStart();
  DrawingOn = false;
  int risesPastTheRows = 0;
  bool above = false;
  for (int frame = 0; frame < 6000; ++frame) {
    Game.PadX = float(Game.Balls[Game.BallNo].X - 22);
    Game.Flier.Hits = 0;  // the flier may be hit but never falls: the stage goes on
    ASSERT_TRUE(harness::RunFrames(1));
    for (Actor& d : Game.Drops) d.Live = false;  // only the ball is under test here
    ASSERT_EQ(Game.BallNo, 0) << "frame " << frame;
    ASSERT_FALSE(Game.GameOver) << "frame " << frame;
    ASSERT_FALSE(Game.Cleared) << "frame " << frame;
    const Actor& b = Game.Balls[0];
    ASSERT_TRUE(b.Live) << "frame " << frame;
    ASSERT_TRUE(b.X >= -9 && b.X <= 619) << "frame " << frame << " x " << b.X;
    ASSERT_TRUE(b.Y >= -9 && b.Y <= 460) << "frame " << frame << " y " << b.Y;
    if (b.Y < 60 && !above) ++risesPastTheRows;
    above = b.Y < 60;
  }
  DrawingOn = true;
  EXPECT_GT(risesPastTheRows, 3);  // through the gaps, now and then
}

}  // namespace
