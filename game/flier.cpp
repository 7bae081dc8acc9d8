// The flier (ポロン): its walk along the top edge, its cry, the ball's hits on
// it and on its cage, and the cage's return in stage 4.
#include "game/flier.h"

#include <cmath>
#include <cstdlib>

#include "game/ball.h"
#include "game/blast.h"
#include "game/drops.h"
#include "game/state.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "screens/clear.h"
#include "screens/records.h"
#include "screens/title.h"

FlierRec Flier;
float FlierPhase;
CageRec Cage;
int32_t LastHitTick;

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
  FlierPhase = float(double(FlierPhase) + by);
  Flier.Pose = int16_t(std::floor(FlierPhase));
}

void WalkRight() {
  StepPhase(PhaseStep);
  if (Flier.Pose > 5) {
    FlierPhase = 0;
    Flier.Pose = 0;
  }
  Flier.X = int16_t(Flier.X + Step);
  if (Flier.X > RightEnd) {
    Flier.GoingRight = false;
    Flier.X = RightEnd;
    FlierPhase = LastPhase;
    Flier.Pose = int16_t(std::floor(FlierPhase));
  }
}

void WalkLeft() {
  StepPhase(-PhaseStep);
  if (Flier.Pose < 0) {
    FlierPhase = LastPhase;
    Flier.Pose = 5;
  }
  Flier.X = int16_t(Flier.X - Step);
  if (Flier.X < LeftEnd) {
    Flier.GoingRight = true;
    Flier.X = LeftEnd;
    FlierPhase = 0;
    Flier.Pose = 0;
  }
}

// The cage hangs where the flier was before this frame's step, under it.
void DrawCage() {
  if (Stage != 4 || !Cage.Live) return;
  Cage.X = int16_t(Flier.X - 32);
  Cage.Y = int16_t(Flier.Y - 30);
  ClipBlit(RECT{0, 0, CageW, CageH}, Cage.X, Cage.Y);
  BltFast(ClipX, ClipY, Surf[PicKago], ClipSrc);
}

// The first 101 ms of every ten seconds of the clock; the tick is read twice.
void Cry() {
  int32_t t1 = GetTick();
  int32_t t2 = GetTick();
  if (t1 % CryPeriodMs >= 0 && t2 % CryPeriodMs <= CryWindowMs) PlayCue(CueCry, PanAt(Flier.X));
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
  for (Actor& d : Drops) d.Live = false;
  ClearTick = now;
  Cleared = true;
  Timing = false;
  if (Stage == 4) RecordWin();
}

}  // namespace

void PlaceFlier() {
  FlierPhase = 0;
  Flier.X = -200;
  Flier.Pose = 0;
  Flier.GoingRight = true;
  Flier.Y = 15;
  Flier.Hits = 0;
  Flier.Placed = true;
}

void MoveFlier() {
  DrawCage();
  RECT src = FlierPose(Flier.Pose);
  PictureId sheet = Flier.GoingRight ? PicPoRight : PicPoLeft;
  if (Flier.GoingRight)
    WalkRight();
  else
    WalkLeft();
  ClipBlit(src, Flier.X, Flier.Y);
  BltFast(ClipX, ClipY, Surf[sheet], ClipSrc);
  if (Stage == 0) RunTitle();
  Cry();
}

void HitFlier() {
  Actor& b = Balls[BallNo];
  if (!(TickPassed(LastHitTick, HitGapMs) && !Cleared && b.X >= Flier.X - 20 && b.X <= Flier.X + FlierW &&
        b.Y > Flier.Y - 20 && b.Y <= Flier.Y + FlierH))
    return;
  // For a second after the cage breaks the flier cannot be hit, in every stage;
  // the cage's gates count from the break inclusively.
  if (!TickReached(Cage.BrokenAt, HitGapMs)) return;
  int32_t now = GetTick();
  LastHitTick = now;
  PlayCue(CueBigBlast, PanAt(Flier.X));
  BounceDown(b);
  Flier.Hits = int16_t(Flier.Hits + 1);
  if (Flier.Hits >= 3) ClearStage(b, now);
}

void HitCage() {
  Actor& b = Balls[BallNo];
  if (!(Stage == 4 && Cage.Live && b.X >= Cage.X - 20 && b.X <= Cage.X + CageW && b.Y > Cage.Y - 20 &&
        b.Y <= Cage.Y + CageH))
    return;
  PlayCue(CueBigBlast, PanAt(Cage.X));
  Cage.Live = false;
  Cage.BrokenAt = GetTick();
  BounceDown(b);
}

void ReturnCage() {
  if (Stage != 4 || GameOver || SavePrompt || Cage.Live || Paused) return;
  if (TickReached(Cage.BrokenAt, int64_t(CageAwayMs) + CagePause)) {
    Cage.Live = true;
    CagePause = 0;
  }
}

void AddCagePause(int32_t pausedMs) {
  if (Stage == 4 && !Cage.Live) CagePause = AddTicks(CagePause, pausedMs);
}
