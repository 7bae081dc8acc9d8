// Stage set-up and the SHIFT start.
#include "game/stage.h"

#include "game/ball.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/system.h"

namespace {

void ClearItemAndShield() {
  Game.Item.Live = false;
  Game.Shield.Live = false;
  Game.ShieldCount = 0;
}

void ClearDrops() {
  for (Actor& d : Game.Drops) {
    d.Live = false;
    d.Y = 0;
  }
}

// No bullet in flight and none fired yet.
void ClearShots() {
  Game.ShotsOut = 0;
  Game.ShotsFired = 0;
  for (Actor& s : Game.Shots) s.Live = false;
}

// Stages 3 and 4: both rows of the wall stand again.
void RaiseWall() {
  for (auto& column : Game.WallUp) column[0] = column[1] = true;
  Game.WallLeft[0] = Game.WallLeft[1] = 10;
  ClearShots();
}

// Stage 4: the cage is back on the flier and every wall block waits at its place
// to be knocked down.
void HangWallBlocks() {
  Game.Cage.Live = true;
  for (int c = 0; c < 10; ++c)
    for (int r = 0; r < 2; ++r) Game.WallFall[c][r] = Actor{WallColumnX(c), WallRowY[r], 0, 0, true};
}

}  // namespace

void InitStage() {
  Game.Cleared = false;
  Game.Pulse = 0;
  Game.PadShown = true;
  Game.Blast.Live = false;
  ClearItemAndShield();
  ResetBalls();
  // The flier is placed afresh only after it fell off at a clear; a restart finds
  // it where it walks.
  if (!Game.Flier.Placed) PlaceFlier();
  if (Game.Stage >= 3) RaiseWall();
  if (Game.Stage == 4) HangWallBlocks();
  Game.WaitStart = true;
  ClearDrops();
  ResetQuiz();
  ClearShots();
  Game.PauseTotal = 0;
  Game.CagePause = 0;
}

void ShiftStart() {
  // Only a stage not yet started, or one that was lost; never in the middle of play.
  if (Game.Stage < 1 || !(Game.GameOver || Game.StageTime[Game.Stage] == 0)) return;
  InitStage();
  Game.Balls[0].DY = 2;
  Game.PadShown = true;
  Game.PadX = 11;  // under the falling ball until the mouse moves
  ClearItemAndShield();
  Game.OverRect.Right = 0;
  Game.GameOver = false;
  Game.Cleared = false;
  // The failed attempt's time is thrown away; the flier gets its three lives back.
  Game.StageTime[Game.Stage] = 0;
  Game.Flier.Hits = 0;
  Game.StageStart = GetTick();
  Game.Timing = true;
  Game.WaitStart = false;
  ClearDrops();
  if (Game.Stage == 2) ResetQuiz();
}
