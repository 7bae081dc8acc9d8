// The flier (ポロン): its walk along the top edge, its cry, the ball's hits on
// it and on its cage, and the cage's return in stage 4.
#include "game/flier.h"

#include <cmath>
#include <cstdlib>

#include "game/blast.h"
#include "game/state.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "screens/records.h"
#include "screens/title.h"

namespace {

constexpr int16_t CageW = 150, CageH = 109;
constexpr int16_t Step = 5;  // pixels a frame
constexpr int16_t LeftEnd = -200, RightEnd = 840;
constexpr double PhaseStep = 0.3;      // a whole flap cycle in 20 frames
constexpr float LastPhase = 5.8f;      // where a walk to the left starts its cycle
constexpr int32_t HitGapMs = 1000;     // two hits count only this far apart
constexpr int32_t CageAwayMs = 30000;  // unpaused play before the cage comes back
constexpr int32_t CryPeriodMs = 10000, CryWindowMs = 100;

// Phase arithmetic as the flap was tuned: the step is added in double to the
// stored single and rounded back, so one cycle comes out at 20 frames.
void StepPhase(double by) {
  Game.FlierPhase = float(double(Game.FlierPhase) + by);
  Game.Flier.Pose = int16_t(std::floor(Game.FlierPhase));
}

void WalkRight() {
  StepPhase(PhaseStep);
  if (Game.Flier.Pose > 5) {
    Game.FlierPhase = 0;
    Game.Flier.Pose = 0;
  }
  Game.Flier.X = int16_t(Game.Flier.X + Step);
  if (Game.Flier.X > RightEnd) {
    Game.Flier.GoingRight = false;
    Game.Flier.X = RightEnd;
    Game.FlierPhase = LastPhase;
    Game.Flier.Pose = int16_t(std::floor(Game.FlierPhase));
  }
}

void WalkLeft() {
  StepPhase(-PhaseStep);
  if (Game.Flier.Pose < 0) {
    Game.FlierPhase = LastPhase;
    Game.Flier.Pose = 5;
  }
  Game.Flier.X = int16_t(Game.Flier.X - Step);
  if (Game.Flier.X < LeftEnd) {
    Game.Flier.GoingRight = true;
    Game.Flier.X = LeftEnd;
    Game.FlierPhase = 0;
    Game.Flier.Pose = 0;
  }
}

// The cage hangs where the flier was before this frame's step, under it.
void DrawCage() {
  if (Game.Stage != 4 || !Game.Cage.Live) return;
  Game.Cage.X = int16_t(Game.Flier.X - 32);
  Game.Cage.Y = int16_t(Game.Flier.Y - 30);
  ClipBlit(RECT{0, 0, CageW, CageH}, Game.Cage.X, Game.Cage.Y);
  BltFast(ClipX, ClipY, Assets.Surf[PicKago], ClipSrc);
}

// The first 101 ms of every ten seconds of the clock; the tick is read twice.
void Cry() {
  int32_t t1 = GetTick();
  int32_t t2 = GetTick();
  if (t1 % CryPeriodMs >= 0 && t2 % CryPeriodMs <= CryWindowMs) PlayCue(CueCry, PanAt(Game.Flier.X));
}

// A counted hit sends the ball down and throws the blast off where it struck.
void BounceDown(Actor& b) {
  b.DY = int16_t(std::abs(b.DY));
  StartBlast(b.X, b.Y, 2, 5);
}

void ClearStage(Actor& b, int32_t now) {
  b.DX = 0;
  b.DY = 0;
  b.Live = false;
  for (Actor& d : Game.Drops) d.Live = false;
  Game.ClearTick = now;
  Game.Cleared = true;
  Game.Timing = false;
  if (Game.Stage == 4) RecordWin();
}

}  // namespace

void PlaceFlier() {
  Game.FlierPhase = 0;
  Game.Flier.X = -200;
  Game.Flier.Pose = 0;
  Game.Flier.GoingRight = true;
  Game.Flier.Y = 15;
  Game.Flier.Hits = 0;
  Game.Flier.Placed = true;
}

void MoveFlier() {
  DrawCage();
  RECT src = FlierPose(Game.Flier.Pose);
  PictureId sheet = Game.Flier.GoingRight ? PicPoRight : PicPoLeft;
  if (Game.Flier.GoingRight)
    WalkRight();
  else
    WalkLeft();
  ClipBlit(src, Game.Flier.X, Game.Flier.Y);
  BltFast(ClipX, ClipY, Assets.Surf[sheet], ClipSrc);
  if (Game.Stage == 0) RunTitle();
  Cry();
}

void HitFlier() {
  Actor& b = BallInPlay();
  if (!(TickPassed(Game.LastHitTick, HitGapMs) && !Game.Cleared && b.X >= Game.Flier.X - 20 &&
        b.X <= Game.Flier.X + FlierW && b.Y > Game.Flier.Y - 20 && b.Y <= Game.Flier.Y + FlierH))
    return;
  // For a second after the cage breaks the flier cannot be hit, in every stage;
  // the cage's gates count from the break inclusively.
  if (!TickReached(Game.Cage.BrokenAt, HitGapMs)) return;
  int32_t now = GetTick();
  Game.LastHitTick = now;
  PlayCue(CueBigBlast, PanAt(Game.Flier.X));
  BounceDown(b);
  Game.Flier.Hits = int16_t(Game.Flier.Hits + 1);
  if (Game.Flier.Hits >= 3) ClearStage(b, now);
}

void HitCage() {
  Actor& b = BallInPlay();
  if (!(Game.Stage == 4 && Game.Cage.Live && b.X >= Game.Cage.X - 20 && b.X <= Game.Cage.X + CageW &&
        b.Y > Game.Cage.Y - 20 && b.Y <= Game.Cage.Y + CageH))
    return;
  PlayCue(CueBigBlast, PanAt(Game.Cage.X));
  Game.Cage.Live = false;
  Game.Cage.BrokenAt = GetTick();
  BounceDown(b);
}

void ReturnCage() {
  if (Game.Stage != 4 || Game.GameOver || Game.SavePrompt || Game.Cage.Live || Game.Paused) return;
  if (TickReached(Game.Cage.BrokenAt, int64_t(CageAwayMs) + Game.CagePause)) {
    Game.Cage.Live = true;
    Game.CagePause = 0;
  }
}

void AddCagePause(int32_t pausedMs) {
  if (Game.Stage == 4 && !Game.Cage.Live) Game.CagePause = AddTicks(Game.CagePause, pausedMs);
}
