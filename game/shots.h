// The bullets of stages 3 and 4.
#pragma once
#include <cstdint>

#include "game/actor.h"

// ---- one stage ------------------------------------------------------------
extern Actor Shots[10];
extern int16_t ShotsOut;    // bullets counted as in flight
extern int16_t ShotsFired;  // bullets fired in this stage
extern int16_t AmmoLimit;   // 50 in stage 3, 80 in stage 4
extern int32_t ShotTick;    // tick of the last bullet

// DrawFrame, stages 3 and 4 while the game goes on: fire, move, hit, draw.
void UpdateShots();
