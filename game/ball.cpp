// The ball, the paddle and the two pulsing block rows.
#include "game/ball.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/blast.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/pictures.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "screens/clear.h"

namespace {

constexpr int16_t ParkX = 10;
constexpr int16_t FirstParkY = 280;
constexpr int16_t ParkGap = 30;  // the waiting balls stand one above the other
constexpr int16_t LaunchDY = 2;  // a ball coming into play drops slowly onto the paddle

constexpr int32_t PadY = 440;
constexpr int32_t PadW = 64;

constexpr int32_t BlockW = 62;
constexpr int32_t BlockStep = 124;
constexpr int32_t UpperTop = 80, UpperBottom = 105;
constexpr int32_t LowerTop = 105, LowerBottom = 130;
constexpr int ItemSlot = 2;

int16_t Negate(int16_t v) { return Add16(0, -int32_t(v)); }

// ---- edges and loss ----

// The ball flies off a side with a fresh vertical speed but keeps its way up or down.
// RandomSpeed reseeds before each draw.
void BounceSide(Actor& b) {
  if (b.DY > 0)
    b.DY = RandomSpeed();
  else if (b.DY < 0)
    b.DY = Negate(RandomSpeed());
  b.DX = Negate(b.DX);
}

void BounceTop(Actor& b) {
  if (b.DY != 0) b.DY = RandomSpeed();
}

// Returns false when that was the last ball: the game is over and nothing more moves.
bool LoseBall(Actor& b) {
  PlayCue(CueSmallBlast, PanAt(b.X));
  b.Live = false;
  StartBlast(b.X, b.Y, 5, -5);
  Game.BallNo = Add16(Game.BallNo, 1);
  if (Game.BallNo == 3) {
    for (Actor& d : Game.Drops) d.Live = false;
    Game.GameOver = true;
    Game.AnimTick = GetTick();
    return false;
  }
  BallInPlay().DX = 0;
  BallInPlay().DY = LaunchDY;
  return true;
}

// Only the first rule that applies: a ball that is past a side low down bounces now
// and is lost in a later frame.
bool ApplyEdges() {
  Actor& b = BallInPlay();
  if (b.X < 1 || b.X > 610)
    BounceSide(b);
  else if (!Game.Cleared && b.Y < 1)
    BounceTop(b);
  else if (!Game.GameOver && b.Y > 460)
    return LoseBall(b);
  return true;
}

// ---- the pulsing rows ----

// The zones of one block, both ends inclusive. The lower row's right end steps by
// 126 per block, so its zone reaches a little past the drawn block.
struct BlockZone {
  int32_t left, right;          // of the ball's X
  int32_t top, bottom;          // of the ball's Y
  int32_t fallTop, fallBottom;  // the top face, for a falling ball
  int32_t riseTop, riseBottom;  // the bottom face, for a rising ball
};

BlockZone UpperZone(int32_t i, int32_t p) {
  return {(BlockStep * i + 10 + p) - 30, 72 - p + BlockStep * i + 10, 60, 105, 60, 70, 95, 105};
}

BlockZone LowerZone(int32_t i, int32_t p) {
  return {(BlockStep * i + 72 + p) - 20, 134 - p + 126 * i, 85, 130, 85, 94, 120, 130};
}

void HitBlock(Actor& b, const BlockZone& z, int32_t p) {
  if (b.X < z.left || b.X > z.right || b.Y < z.top || b.Y > z.bottom) return;
  if (p == 0) {
    // Closed rows: whichever side it came from, the ball goes (or stays) downward.
    b.DY = int16_t(std::abs(b.DY));
  } else if (b.DY > 0 && b.Y >= z.fallTop && b.Y <= z.fallBottom) {
    // Falling onto a block only bounces a ball that moves left; the rest pass through.
    if (b.DX < 0) b.DY = Negate(b.DY);
  } else if (b.DY < 0 && b.Y >= z.riseTop && b.Y <= z.riseBottom) {
    b.DY = Negate(b.DY);
  }
}

void HitRows() {
  int32_t p = int32_t(Game.Pulse);
  for (int32_t i = 0; i < 5; ++i) {
    HitBlock(BallInPlay(), UpperZone(i, p), p);
    HitBlock(BallInPlay(), LowerZone(i, p), p);
  }
}

// The low ceiling: in stage 2 until a right answer, and in stage 3 while the
// wall's upper row stands, the rows stay closed, and a rising ball turns
// below them rather than climb up and hover there.
bool LowCeiling() {
  return (Game.Stage == 2 && !Game.QuizRight) || (Game.Stage == 3 && Game.WallLeft[0] > 0);
}

void HitLowCeiling() {
  Actor& b = BallInPlay();
  if (LowCeiling() && b.Y < 110 && b.DY < 0) b.DY = Negate(b.DY);
}

// ---- paddle, move, draw ----

void HitPaddle() {
  Actor& b = BallInPlay();
  // The real PadX, not where the paddle is drawn: far right the band runs past it.
  if (!(b.X >= Game.PadX - 20 && b.X <= Game.PadX + PadW && b.Y >= 420 && b.Y <= 440)) return;
  b.Y = 421;
  if (b.DY == LaunchDY) {
    b.DY = Negate(RandomSpeed());
    b.DX = 8;  // a new ball always sets off to the right
  } else if (b.DY != 0) {
    b.DY = Negate(RandomSpeed());
  }
}

void StepBall() {
  Actor& b = BallInPlay();
  b.X = Add16(b.X, b.DX);
  b.Y = Add16(b.Y, b.DY);
}

void DrawBalls() {
  for (int i = 0; i < 3; ++i)
    if (Game.Balls[i].Live) DrawWhole(PicBall, Game.Balls[i].X, Game.Balls[i].Y);
}

// ---- rows drawing ----

RECT SqueezedBlock(int32_t left, int32_t top, int32_t bottom, int32_t p) {
  return RECT{left, top, left + BlockW - 2 * p, bottom};
}

}  // namespace

void ResetBalls() {
  Game.BallNo = 0;
  Game.Balls[0].DX = 0;
  Game.Balls[0].DY = 0;
  Game.Balls[0].X = ParkX;
  Game.Balls[0].Y = FirstParkY;
  Game.Balls[0].Live = true;
  for (int i = 1; i <= 2; ++i) {
    Game.Balls[i].X = ParkX;
    Game.Balls[i].Y = int16_t(Game.Balls[i - 1].Y - ParkGap);
    Game.Balls[i].Live = true;
  }
}

void MoveBall() {
  if (!ApplyEdges()) return;
  // From here on Balls[BallNo] may be the ball that has just come into play.
  ReleaseItem();
  HitRows();
  HitLowCeiling();
  if (Game.Stage >= 3) HitWall();
  HitFlier();
  HitCage();  // only stage 4 has a cage; the cage rule tests the stage itself
  HitPaddle();
  StepBall();
  DrawBalls();
}

void DrawPaddle() {
  if (Game.PadShown) {
    int32_t x = Game.PadX < PadHeldX ? int32_t(Game.PadX) : PadHeldX;
    DrawWhole(PicPad, x, PadY);
    return;
  }
  // The paddle was struck: the ball stays where it is while the game-over screen runs.
  BallInPlay().DX = 0;
  BallInPlay().DY = 0;
  DrawGameOver();
}

void DrawRows() {
  int32_t p = int32_t(Game.Pulse);
  const RECT block = WholeRect(Assets.Surf[PicBlock]);
  for (int i = 0; i < 5; ++i) {
    if (i == ItemSlot) continue;  // the item block stands in that gap
    BltStretch(SqueezedBlock(10 + p + BlockStep * i, UpperTop, UpperBottom, p), Assets.Surf[PicBlock], block);
  }
  for (int i = 0; i < 5; ++i)
    BltStretch(SqueezedBlock(72 + p + BlockStep * i, LowerTop, LowerBottom, p), Assets.Surf[PicBlock], block);
  RECT holder = ItemHolderRect();
  BltStretch(SqueezedBlock(258 + p, holder.Top, holder.Bottom, p), Assets.Surf[PicBlock2],
             WholeRect(Assets.Surf[PicBlock2]));
}

int16_t RandomSpeed() {
  Randomize();
  return int16_t(std::floor(3 * Rnd()) + 7);
}

void ThrowBallUp() {
  Actor& b = BallInPlay();
  b.X = std::clamp<int16_t>(b.X, 30, 610);
  Randomize();
  // 3r + 6 in single precision rounds up to 9 for the top few values of r;
  // floor(3r) alone never reaches 3, so the throw stays -6, -7 or -8.
  b.DY = int16_t(-(6 + std::floor(3 * Rnd())));
  b.DX = 7;
}

void PaddleStruck() {
  Game.PadShown = false;
  Game.Item.Live = false;
  Actor& ball = BallInPlay();
  ball.DX = 0;
  ball.DY = 0;
  ball.Live = false;
  Game.GameOver = true;
  Game.AnimTick = GetTick();
}
