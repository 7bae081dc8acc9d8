// The stage-clear sequence and the game-over screen.
#pragma once
#include <cstdint>

#include "platform/display.h"

// ---- one stage ------------------------------------------------------------
extern int32_t ClearTick;   // step timer of the clear sequence
extern RECT ClearRect;      // where the clear picture is stretched to
extern int16_t ClearSteps;  // 100-ms steps since the flier landed, 0-50
extern RECT OverRect;       // the uncovered part of the game-over picture

// DrawFrame, in place of MoveFlier while Cleared or Completed.
void RunClear();
// The game-over reveal and its SHIFT line; does nothing unless GameOver.
void DrawGameOver();
