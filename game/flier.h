// The flier (ポロン) and its cage.
#pragma once
#include <cstdint>

#include "platform/display.h"

// The flier's sprite: each sheet holds its six poses side by side.
inline constexpr int16_t FlierW = 85, FlierH = 52;
// The part of a sheet that shows pose 0-5.
inline RECT FlierPose(int16_t pose) { return RECT{pose * FlierW, 0, pose * FlierW + FlierW, FlierH}; }

// Field order keeps both records free of padding, so snapshots compare byte
// for byte.
struct FlierRec {
  int16_t X, Y;     // top-left of the sprite
  int16_t Pose;     // animation frame 0-5
  int16_t Hits;     // ball hits in this stage, 0-3
  bool GoingRight;  // walking to the right
  bool Placed;      // stands in its walking place; false once it has fallen
};

struct CageRec {
  int32_t BrokenAt;  // tick of the last break; never reset
  int16_t X, Y;      // top-left of the cage picture
  bool Live;         // the cage is on the flier
  bool spare[3] = {};
};

// ---- whole run --------------------------------------------------------------
extern FlierRec Flier;
extern float FlierPhase;  // animation phase, 0 <= phase < 6
extern CageRec Cage;
extern int32_t LastHitTick;  // tick of the last counted hit

// RunGame at start-up and InitStage after a fall: off screen left, walking right.
void PlaceFlier();
// DrawFrame, every frame unless the clear sequence runs: cage, walk, draw, title, cry.
void MoveFlier();
// MoveBall: the ball in play against the flier, then against the cage.
void HitFlier();
void HitCage();
// DrawFrame, stage 4: the cage comes back 30 s of unpaused play after a break.
void ReturnCage();
// Resume from a pause, stage 4: paused time does not count towards the return.
void AddCagePause(int32_t pausedMs);
