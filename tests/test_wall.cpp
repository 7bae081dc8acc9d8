// The block wall of stages 3 and 4: ball hits, drawing, falling blocks against
// the paddle and the shield, pause and resume.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_state.h"
#include "game/ball.h"
#include "game/blast.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/stage.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/draw_log.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "tests/support/harness.h"

namespace {

// A stage of the wall, whole, as its set-up leaves it (test_stage.cpp checks
// where each block stands), with ball 0 in play.
void EnterWallStage(int stage) {
  // Shields are cleared here, so a falling block meets only the paddle unless a test sets up a
  // shield.
  harness::Boot();
  harness::EnterStage(stage);
  Game.BallNo = 0;
  Game.PadShown = true;
  Game.GameOver = false;
  Game.ShieldCount = 0;
  Game.Shield = Actor{};
}

// Clears both the flags and the count of the lower row; tests compare WallLeft with StandingIn, so
// the two must change together.
void ClearLowerRow() {
  for (auto& column : Game.WallUp) column[1] = false;
  Game.WallLeft[1] = 0;
}

// Adds each column's flag as 0 or 1 for the given row.
int StandingIn(int row) {
  int n = 0;
  for (auto& column : Game.WallUp) n += column[row];
  return n;
}

// lowerGone clears row 1 first; dy is the ball's speed before the hit, dyAfter its speed after,
// and breaks tells whether column 2's upper block falls.
struct UpperCase {
  bool lowerGone;
  int16_t dy, dyAfter;
  bool breaks;
};

// The ball at x 146, y 145 lies in column 2's upper band. A rising ball is turned, but the block
// breaks only once the lower row is gone. With the lower row standing, a falling ball goes through
// untouched. In stage 4 a broken block starts falling at DY 8.
TEST(WallHit, UpperBlockTurnsOnlyARisingBallAndBreaksOnlyWithoutTheLowerRow) {
  const UpperCase cases[] = {
      {false, -7, 7, false},  // bounces off, the block stands
      {false, 7, 7, false},   // a falling ball passes through
      {true, -7, 7, true},
      {true, 7, 7, true},  // breaks without turning the ball
  };
  for (const UpperCase& k : cases) {
    for (int stage : {3, 4}) {
      EnterWallStage(stage);
      if (k.lowerGone) ClearLowerRow();
      Game.Balls[0] = Actor{int16_t(63 * 2 + 20), 145, 7, k.dy, true};
      HitWall();
      SCOPED_TRACE("stage " + std::to_string(stage) + " dy " + std::to_string(k.dy) +
                   (k.lowerGone ? " lower row gone" : " lower row standing"));
      EXPECT_EQ(Game.Balls[0].DY, k.dyAfter);
      EXPECT_EQ(Game.WallUp[2][0], !k.breaks);
      EXPECT_EQ(Game.WallLeft[0], k.breaks ? 9 : 10);
      EXPECT_EQ(Game.WallLeft[0], StandingIn(0));
      if (stage == 4) {
        EXPECT_EQ(Game.WallFall[2][0].DY, k.breaks ? 8 : 0);
      }
    }
  }
}

TEST(WallHit, ColumnZonesAndRowBands) {
  struct Case {
    int16_t x, y;
    int hits;  // lower blocks broken
  };
  // Column 1 spans x 53 to 126; the lower band y 170 to 180.
  const Case cases[] = {{53, 175, 1},  {52, 175, 0},  {126, 175, 2}, {127, 175, 1},
                        {100, 170, 1}, {100, 180, 1}, {100, 169, 0}, {100, 181, 0}};
  for (const Case& k : cases) {
    EnterWallStage(3);
    Game.WallUp[0][1] = false;  // so only column 1's zone counts at its left edge
    // Keeps the count equal to the nine flags still set in row 1.
    Game.WallLeft[1] = 9;
    Game.Balls[0] = Actor{k.x, k.y, 7, -7, true};
    HitWall();
    SCOPED_TRACE("x " + std::to_string(k.x) + " y " + std::to_string(k.y));
    EXPECT_EQ(9 - Game.WallLeft[1], k.hits);
    EXPECT_EQ(Game.WallLeft[1], StandingIn(1));
    EXPECT_EQ(Game.Balls[0].DY, k.hits % 2 ? 7 : -7);
  }
}

// x 244 lies in column 3 (179 to 252) and column 4 (242 to 315). Both lower blocks fall and the
// two turns cancel, while column 5 stays put.
TEST(WallHit, BallOverTwoColumnsBreaksBothLowerBlocksAndKeepsItsDirection) {
  for (int16_t dy : {-7, 7}) {
    EnterWallStage(4);
    Game.Balls[0] = Actor{int16_t(63 * 3 + 55), 175, 7, dy, true};
    HitWall();
    EXPECT_EQ(Game.Balls[0].DY, dy);
    EXPECT_FALSE(Game.WallUp[3][1]);
    EXPECT_FALSE(Game.WallUp[4][1]);
    EXPECT_EQ(Game.WallLeft[1], 8);
    EXPECT_EQ(Game.WallFall[3][1].DY, 8);
    EXPECT_EQ(Game.WallFall[4][1].DY, 8);
    EXPECT_EQ(Game.WallFall[5][1].DY, 0);
  }
}

// Unlike two lower blocks, two upper blocks turn a rising ball only once, from -7 to 7.
TEST(WallHit, BallOverTwoUpperBlocksIsTurnedOnceAndBreaksBoth) {
  EnterWallStage(3);
  ClearLowerRow();
  Game.Balls[0] = Actor{int16_t(63 * 3 + 55), 145, 7, -7, true};
  HitWall();
  EXPECT_EQ(Game.Balls[0].DY, 7);
  EXPECT_FALSE(Game.WallUp[3][0]);
  EXPECT_FALSE(Game.WallUp[4][0]);
  EXPECT_EQ(Game.WallLeft[0], 8);
}

// The pulse does not start while one upper block stands, even with the lower count at 0. Once the
// upper count reaches 0, a full lower row does not stop it advancing to 2 in two frames.
TEST(WallHit, TheRowsPulseOnlyOnceTheUpperRowIsGoneWhateverTheLowerRow) {
  EnterWallStage(3);
  Game.WallLeft[1] = 0;  // as if the lower row were gone...
  for (int c = 0; c < 10; ++c) Game.WallUp[c][0] = c == 6;
  Game.WallLeft[0] = 1;  // ...and one upper block stands
  harness::RunFrames(3);
  EXPECT_EQ(Game.Pulse, 0);
  Game.Balls[0] = Actor{int16_t(63 * 6 + 20), 145, 7, -7, true};
  HitWall();
  ASSERT_EQ(Game.WallLeft[0], 0);
  for (int c = 0; c < 10; ++c) Game.WallUp[c][1] = true;
  Game.WallLeft[1] = 10;  // the lower row makes no difference
  harness::RunFrames(2);
  EXPECT_EQ(Game.Pulse, 2);
}

// The ceiling turns a rising ball at y 108 only in stage 3 and only while the upper count is above
// 0; a count of 0, or stage 4, lets it rise on.
TEST(WallHit, LowCeilingOnlyInStageThreeWhileTheUpperRowStands) {
  struct Case {
    int stage;
    int16_t upperLeft;
    int16_t dyAfter;
  };
  const Case cases[] = {{3, 10, 7}, {3, 1, 7}, {3, 0, -7}, {4, 10, -7}};
  for (const Case& k : cases) {
    EnterWallStage(k.stage);
    Game.WallLeft[0] = k.upperLeft;
    Game.Cage.Live = false;                        // not yet over the flier: it would turn the ball itself
    Game.Balls[0] = Actor{150, 108, 7, -7, true};  // between two blocks of the closed rows
    MoveBall();
    SCOPED_TRACE("stage " + std::to_string(k.stage) + " upper blocks " + std::to_string(k.upperLeft));
    EXPECT_EQ(Game.Balls[0].DY, k.dyAfter);
  }
}

// The ball at x 335 in the lower band breaks column 5's block, and the same frame already moves it
// 8 down from 165 to 173.
TEST(WallHit, MoveBallBreaksTheWallAndTheBlockFallsInTheSameFrame) {
  EnterWallStage(4);
  ShiftStart();
  harness::RunFrames(1);
  Game.Balls[0] = Actor{int16_t(63 * 5 + 20), 180, 7, -7, true};
  harness::RunFrames(1);
  EXPECT_FALSE(Game.WallUp[5][1]);
  EXPECT_EQ(Game.WallLeft[1], 9);
  EXPECT_EQ(Game.Balls[0].DY, 7);
  EXPECT_EQ(Game.WallFall[5][1].DY, 8);
  EXPECT_EQ(Game.WallFall[5][1].Y, 173);
}

// Keeps only plain copies of one picture, in log order; stretches and texts are skipped.
std::vector<DrawCall> CopiesOf(const std::vector<DrawCall>& log, int pic) {
  std::vector<DrawCall> out;
  for (const DrawCall& c : log)
    if (c.kind == DrawCall::Copy && c.pic == pic) out.push_back(c);
  return out;
}

// With column 2's upper block gone, copy 2 is column 3 at x 10 + 63 × 3. With column 7's lower
// block gone, copy 7 is column 8. Upper blocks are drawn at y 135, lower blocks at y 165, and each
// is 53 wide.
TEST(WallDraw, StageThreeDrawsStandingBlocksWhileTheirRowHasBlocksLeft) {
  EnterWallStage(3);
  Game.WallUp[2][0] = false;
  Game.WallLeft[0] = 9;
  Game.WallUp[7][1] = false;
  Game.WallLeft[1] = 9;
  headless::SetLogging(true);
  DrawWall();
  auto log = headless::TakeDrawLog();
  auto upper = CopiesOf(log, PicBlock3), lower = CopiesOf(log, PicBlock4);
  ASSERT_EQ(upper.size(), 9u);
  ASSERT_EQ(lower.size(), 9u);
  EXPECT_EQ(upper[2].dst.Left, 10 + 63 * 3);
  EXPECT_EQ(upper[2].dst.Top, 135);
  EXPECT_EQ(lower[7].dst.Left, 10 + 63 * 8);
  EXPECT_EQ(lower[7].dst.Top, 165);
  EXPECT_EQ(upper[0].dst.Right - upper[0].dst.Left, 53);
  // A row with no blocks counted is not drawn, whatever its flags say.
  Game.WallLeft[1] = 0;
  DrawWall();
  log = headless::TakeDrawLog();
  EXPECT_EQ(CopiesOf(log, PicBlock3).size(), 9u);
  EXPECT_TRUE(CopiesOf(log, PicBlock4).empty());
}

// One falling block, frame after frame, with the paddle (or the shield) far
// away; in each frame a copy of the game tries the same frame with it right
// under the block. Returns the y of the frames in which the block struck.
struct Fall {
  // `strikes` holds the y of every frame in which the block would have hit; `removedAt` holds its
  // y once it is no longer live.
  std::vector<int> strikes;
  int removedAt = 0;
};

// Column 0's block of the row is made to fall and taken off the count. Each frame is tried first
// with the paddle and shield at x 0, right under it, and the state is then rolled back. After that
// the frame runs with them at x 400. A shield hit shows as the count dropping from 5 to 4, a
// paddle hit as GameOver.
Fall FollowFall(int row, bool shield) {
  EnterWallStage(4);
  Actor& b = Game.WallFall[0][row];
  b.DY = 8;
  Game.WallUp[0][row] = false;
  --Game.WallLeft[row];
  if (shield) {
    Game.ShieldCount = 5;
    Game.Shield = Actor{0, 425, 0, 0, true};
  }
  Fall fall;
  // The 100-frame limit ends the loop even if the block never leaves.
  for (int frame = 0; frame < 100 && b.Live; ++frame) {
    std::vector<uint8_t> before = SnapshotGameState();
    Game.PadX = 0;
    Game.Shield.X = 0;
    DrawWall();
    bool struck = shield ? Game.ShieldCount == 4 : Game.GameOver;
    if (struck) fall.strikes.push_back(b.Y);
    RestoreGameState(before);
    Game.PadX = 400;
    Game.Shield.X = 400;
    DrawWall();
    if (!b.Live) fall.removedAt = b.Y;
  }
  return fall;
}

TEST(FallingBlocks, FramesInThePaddleAndShieldBandsAndRemoval) {
  struct Case {
    int row;
    bool shield;
    int first, frames, removedAt;
  };
  // Worked: row 0 falls from 135 by 8, so it first meets the paddle at 135 + 36 × 8 = 423, over
  // five frames to 455, and meets the shield from 407 over three frames. Row 1 starts at 165, so
  // each of its numbers is two less.
  const Case cases[] = {
      {0, false, 423, 5, 487}, {0, true, 407, 3, 487}, {1, false, 421, 5, 485}, {1, true, 405, 3, 485}};
  for (const Case& k : cases) {
    SCOPED_TRACE("row " + std::to_string(k.row) + (k.shield ? " shield" : " paddle"));
    Fall fall = FollowFall(k.row, k.shield);
    std::vector<int> expected;
    for (int i = 0; i < k.frames; ++i) expected.push_back(k.first + 8 * i);
    EXPECT_EQ(fall.strikes, expected);
    EXPECT_EQ(fall.removedAt, k.removedAt);
  }
}

TEST(FallingBlocks, TheRemovedBlockIsStillCopiedOffTheScreen) {
  EnterWallStage(4);
  // One more step takes the block to y 485. It is still copied there, but not drawn, and is then
  // marked dead with DY 0, so the next draw leaves it out.
  Game.WallFall[5][1].Y = 477;
  Game.WallFall[5][1].DY = 8;
  Game.PadX = 0;
  headless::SetLogging(true);
  DrawWall();
  auto lower = CopiesOf(headless::TakeDrawLog(), PicBlock4);
  ASSERT_EQ(lower.size(), 10u);
  EXPECT_EQ(lower[5].dst.Left, 10 + 63 * 5);
  EXPECT_EQ(lower[5].dst.Top, 485);
  EXPECT_FALSE(lower[5].drawn);
  EXPECT_FALSE(Game.WallFall[5][1].Live);
  EXPECT_EQ(Game.WallFall[5][1].DY, 0);
  DrawWall();
  EXPECT_EQ(CopiesOf(headless::TakeDrawLog(), PicBlock4).size(), 9u);
}

// Rows are tested in order and the step stops at the first paddle hit, so the row 1 block at the
// same height stays live. The hit also logs a pan and play on channel 2, sets the blast where the
// block was, hides the paddle, stops the ball and stores the tick.
TEST(FallingBlocks, BlockOnThePaddleEndsTheGameAndStopsTheTests) {
  EnterWallStage(4);
  Game.PadX = 300;
  headless::SetTick(12345);
  Game.Item.Live = true;
  Game.Balls[0] = Actor{200, 300, 7, -7, true};
  // Two blocks in the paddle band; row 0 is tested first, then the step ends.
  Game.WallFall[5][0] = Actor{int16_t(10 + 63 * 5), 430, 0, 8, true};
  Game.WallFall[4][1] = Actor{int16_t(10 + 63 * 4), 430, 0, 8, true};
  headless::TakeSoundLog();
  MoveWallFall();
  EXPECT_FALSE(Game.WallFall[5][0].Live);
  EXPECT_TRUE(Game.WallFall[4][1].Live);
  EXPECT_EQ(headless::TakeSoundLog(),
            (std::vector<std::string>{"pan 2 " + std::to_string(PadPan()), "play 2"}));
  EXPECT_TRUE(Game.Blast.Live);
  EXPECT_EQ(Game.Blast.X, 10 + 63 * 5);
  EXPECT_EQ(Game.Blast.Y, 430);
  EXPECT_EQ(Game.Blast.DX, -5);
  EXPECT_EQ(Game.Blast.DY, -5);
  EXPECT_FALSE(Game.PadShown);
  EXPECT_FALSE(Game.Item.Live);
  EXPECT_EQ(Game.Balls[0].DX, 0);
  EXPECT_EQ(Game.Balls[0].DY, 0);
  EXPECT_FALSE(Game.Balls[0].Live);
  EXPECT_TRUE(Game.GameOver);
  EXPECT_EQ(Game.AnimTick, 12345);
  // Once the game is over the paddle is struck no more.
  MoveWallFall();
  EXPECT_TRUE(Game.WallFall[4][1].Live);
}

// The shield takes both blocks even after game over: one shield count and one pan/play pair each,
// so the count drops from 2 to 0 and the shield goes. The blast ends up at the last block taken.
TEST(FallingBlocks, ShieldTakesEveryBlockInItsBandAndIgnoresGameOver) {
  EnterWallStage(4);
  Game.GameOver = true;
  Game.PadX = 100;
  Game.ShieldCount = 2;
  Game.Shield = Actor{100, 425, 0, 0, true};
  Game.WallFall[1][0] = Actor{73, 410, 0, 8, true};
  Game.WallFall[2][1] = Actor{136, 420, 0, 8, true};
  headless::TakeSoundLog();
  MoveWallFall();
  EXPECT_FALSE(Game.WallFall[1][0].Live);
  EXPECT_FALSE(Game.WallFall[2][1].Live);
  EXPECT_EQ(Game.ShieldCount, 0);
  EXPECT_FALSE(Game.Shield.Live);
  EXPECT_EQ(headless::TakeSoundLog().size(), 4u);
  EXPECT_EQ(Game.Blast.X, 136);
  EXPECT_EQ(Game.Blast.DX, 5);
}

// At y 440 the block has passed the shield's band but sits in the paddle's band (423 to 455
// above). The paddle is still not tested, because a shield is held.
TEST(FallingBlocks, WhileAShieldIsHeldThePaddleIsNotTested) {
  EnterWallStage(4);
  Game.PadX = 300;
  Game.ShieldCount = 1;
  Game.Shield = Actor{300, 425, 0, 0, true};
  Game.WallFall[5][0] = Actor{int16_t(10 + 63 * 5), 440, 0, 8, true};  // below the shield's band
  MoveWallFall();
  EXPECT_TRUE(Game.WallFall[5][0].Live);
  EXPECT_FALSE(Game.GameOver);
  EXPECT_TRUE(Game.PadShown);
  EXPECT_EQ(Game.ShieldCount, 1);
}

// After one draw the falling blocks sit 8 below their rows, at 143 and 173. Five draws while
// paused leave them there, and one draw after resuming moves them 8 more. Standing blocks keep DY
// 0 at 135 or 165 throughout.
TEST(WallPause, StandingBlocksStandAndFallingBlocksFallOn) {
  EnterWallStage(4);
  Game.PadX = 600;
  Game.WallUp[1][0] = Game.WallUp[2][1] = false;
  Game.WallLeft[0] = Game.WallLeft[1] = 9;
  Game.WallFall[1][0].DY = 8;
  Game.WallFall[2][1].DY = 8;
  DrawWall();
  ASSERT_EQ(Game.WallFall[1][0].Y, 143);
  ASSERT_EQ(Game.WallFall[2][1].Y, 173);
  PauseWall();
  for (int frame = 0; frame < 5; ++frame) DrawWall();
  EXPECT_EQ(Game.WallFall[1][0].Y, 143);
  EXPECT_EQ(Game.WallFall[2][1].Y, 173);
  ResumeWall();
  DrawWall();
  EXPECT_EQ(Game.WallFall[1][0].Y, 151);
  EXPECT_EQ(Game.WallFall[2][1].Y, 181);
  for (int c = 0; c < 10; ++c)
    for (int r = 0; r < 2; ++r) {
      if (!Game.WallUp[c][r]) continue;
      EXPECT_EQ(Game.WallFall[c][r].DY, 0) << c << "," << r;
      EXPECT_EQ(Game.WallFall[c][r].Y, r == 0 ? 135 : 165) << c << "," << r;
    }
}

// Two frames after breaking, the block is at 151. It holds there through the paused frames and
// moves on to 159 in the first frame after Ctrl resumes the game, while column 2's standing block
// stays at 135.
TEST(WallPause, CtrlHoldsTheFallingBlocksAndLetsThemFallOn) {
  EnterWallStage(4);
  ShiftStart();
  headless::MouseMove(400, 300);
  harness::RunFrames(2);
  Game.WallUp[1][0] = false;
  Game.WallLeft[0] = 9;
  Game.WallFall[1][0].DY = 8;
  harness::RunFrames(2);
  ASSERT_EQ(Game.WallFall[1][0].Y, 151);
  headless::Press(VkControl);
  harness::RunFrames(5);
  ASSERT_TRUE(Game.Paused);
  EXPECT_EQ(Game.WallFall[1][0].Y, 151);
  headless::Press(VkControl);
  harness::RunFrames(1);
  ASSERT_FALSE(Game.Paused);
  EXPECT_EQ(Game.WallFall[1][0].Y, 159);
  EXPECT_EQ(Game.WallFall[2][0].Y, 135);
  EXPECT_EQ(Game.WallFall[2][0].DY, 0);
}

}  // namespace
