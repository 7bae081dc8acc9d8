// Stage set-up and the SHIFT start.
#include "game/stage.h"

#include "game/ball.h"
#include "game/blast.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/shots.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/system.h"
#include "screens/clear.h"
#include "screens/records.h"

namespace {

void ClearItemAndShield() {
  Item.Live = false;
  Shield.Live = false;
  ShieldCount = 0;
}

void ClearDrops() {
  for (Actor& d : Drops) {
    d.Live = false;
    d.Y = 0;
  }
}

// No bullet in flight and none fired yet.
void ClearShots() {
  ShotsOut = 0;
  ShotsFired = 0;
  for (Actor& s : Shots) s.Live = false;
}

// Stages 3 and 4: both rows of the wall stand again.
void RaiseWall() {
  for (auto& column : WallUp) column[0] = column[1] = true;
  WallLeft[0] = WallLeft[1] = 10;
  ClearShots();
}

// Stage 4: the cage is back on the flier and every wall block waits at its place
// to be knocked down.
void HangWallBlocks() {
  Cage.Live = true;
  for (int c = 0; c < 10; ++c)
    for (int r = 0; r < 2; ++r) WallFall[c][r] = Actor{WallColumnX(c), WallRowY[r], 0, 0, true};
}

}  // namespace

void InitStage() {
  Cleared = false;
  Pulse = 0;
  PadShown = true;
  Blast.Live = false;
  ClearItemAndShield();
  ResetBalls();
  // The flier is placed afresh only after it fell off at a clear; a restart finds
  // it where it walks.
  if (!Flier.Placed) PlaceFlier();
  if (Stage >= 3) RaiseWall();
  if (Stage == 4) HangWallBlocks();
  WaitStart = true;
  ClearDrops();
  ResetQuiz();
  ClearShots();
  PauseTotal = 0;
  CagePause = 0;
}

void ShiftStart() {
  // Only a stage not yet started, or one that was lost; never in the middle of play.
  if (Stage < 1 || !(GameOver || StageTime[Stage] == 0)) return;
  InitStage();
  Balls[0].DY = 2;
  PadShown = true;
  PadX = 11;  // under the falling ball until the mouse moves
  ClearItemAndShield();
  OverRect.Right = 0;
  GameOver = false;
  Cleared = false;
  // The failed attempt's time is thrown away; the flier gets its three lives back.
  StageTime[Stage] = 0;
  Flier.Hits = 0;
  StageStart = GetTick();
  Timing = true;
  WaitStart = false;
  ClearDrops();
  if (Stage == 2) ResetQuiz();
}
