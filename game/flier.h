// The flier (ポロン) and its cage.
#pragma once
#include <cstdint>

#include "platform/rect.h"

// The flier's sprite: each sheet holds its six poses side by side.
inline constexpr int16_t FlierW = 85, FlierH = 52;
// The part of a sheet that shows pose 0-5.
inline RECT FlierPose(int16_t pose) { return RECT{pose * FlierW, 0, pose * FlierW + FlierW, FlierH}; }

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
