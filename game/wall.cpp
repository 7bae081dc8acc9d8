// The block wall of stages 3 and 4: two rows of ten blocks under the pulsing
// rows that keep the ball away from the flier until they are broken.
#include "game/wall.h"

#include "game/ball.h"
#include "game/blast.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/pictures.h"
#include "game/state.h"
#include "platform/sound.h"

namespace {

constexpr PictureId RowPic[2] = {PicBlock3, PicBlock4};  // upper magenta, lower blue
constexpr int16_t FallSpeed = 8;

// The ball's zone for column i: ten pixels left of the block to the end of
// the gap after it, so neighbouring columns share ten pixels.
bool InColumn(const Actor& ball, int column) {
  return WallPitch * column - 10 <= ball.X && ball.X <= WallPitch * (column + 1);
}

void BreakBlock(int column, int row) {
  Game.WallUp[column][row] = false;
  if (Game.Stage == 4) Game.WallFall[column][row].DY = FallSpeed;
  --Game.WallLeft[row];
}

// The upper block only turns a rising ball, and gives way only once the
// whole lower row is gone.
void HitUpperBlock(Actor& ball, int column) {
  if (!Game.WallUp[column][0] || !InColumn(ball, column) || ball.Y < 140 || ball.Y > 150) return;
  if (ball.DY < 0) ball.DY = int16_t(-ball.DY);
  if (Game.WallLeft[1] == 0) BreakBlock(column, 0);
}

// The lower block turns the ball whichever way it goes: a ball over two
// columns is turned twice and keeps its direction.
void HitLowerBlock(Actor& ball, int column) {
  if (!Game.WallUp[column][1] || !InColumn(ball, column) || ball.Y < 170 || ball.Y > 180) return;
  ball.DY = int16_t(-ball.DY);
  BreakBlock(column, 1);
}

void DrawStandingWall() {
  for (int i = 0; i < 10; ++i)
    for (int r = 0; r < 2; ++r)
      if (Game.WallLeft[r] > 0 && Game.WallUp[i][r]) DrawWhole(RowPic[r], WallColumnX(i), WallRowY[r]);
}

// A block that reaches the bottom is removed but still copied in that frame;
// lying off the screen, it shows nothing.
void MoveFallingWall() {
  for (int i = 0; i < 10; ++i)
    for (int r = 0; r < 2; ++r) {
      Actor& b = Game.WallFall[i][r];
      if (!b.Live) continue;
      b.Y = Add16(b.Y, b.DY);
      if (b.Y >= 480) {
        b.DY = 0;
        b.Live = false;
      }
      DrawWhole(RowPic[r], WallColumnX(i), b.Y);
    }
}

void Shatter(Actor& b) {
  b.Live = false;
  StartBlast(b.X, b.Y, 5, -5);
}

// Without a shield a falling block on the paddle ends the game at once.
void StrikePaddle(Actor& b) {
  PlayCue(CueSmallBlast, PadPan());
  Shatter(b);
  PaddleStruck();
}

void StrikeShield(Actor& b) {
  PlayCue(CueSmallBlast, PadPan());
  LoseBarrier();
  Shatter(b);
}

bool OnPaddle(const Actor& b) {
  return Game.PadX - 53 < b.X && b.X < Game.PadX + 64 && 415 < b.Y && b.Y < 459;
}

bool OnShield(const Actor& b) {
  return Game.Shield.X - 53 < b.X && b.X < Game.Shield.X + 100 && Game.Shield.Y - 25 < b.Y &&
         b.Y < Game.Shield.Y;
}

}  // namespace

void HitWall() {
  Actor& ball = BallInPlay();
  for (int i = 0; i < 10; ++i) {
    HitUpperBlock(ball, i);
    HitLowerBlock(ball, i);
  }
}

void DrawWall() {
  if (Game.Stage == 3) {
    DrawStandingWall();
  } else if (Game.Stage == 4) {
    MoveFallingWall();
    MoveWallFall();
    ReturnCage();
  }
}

void MoveWallFall() {
  // Row by row: the lower row's blocks are tested after every upper one.
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 10; ++i) {
      Actor& b = Game.WallFall[i][r];
      if (!b.Live) continue;
      if (Game.ShieldCount == 0) {
        if (!Game.GameOver && OnPaddle(b)) {
          StrikePaddle(b);
          return;
        }
      } else if (OnShield(b)) {
        StrikeShield(b);
      }
    }
}

void PauseWall() {
  if (Game.Stage != 4) return;
  for (auto& column : Game.WallFall)
    for (Actor& b : column)
      if (b.Live) b.DY = 0;
}

// Blocks still at their row's place stand; every block that had left it
// falls on.
void ResumeWall() {
  if (Game.Stage != 4) return;
  for (auto& column : Game.WallFall)
    for (int r = 0; r < 2; ++r) {
      Actor& b = column[r];
      if (b.Live && WallRowY[r] < b.Y && b.Y < 480) b.DY = FallSpeed;
    }
}
