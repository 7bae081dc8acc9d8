// Stage set-up and the SHIFT start.
#pragma once

// Title answers, restart prompt, SHIFT start and the end of a clear sequence:
// puts every object of stage `Stage` into its start state, waiting for SHIFT.
void InitStage();
// Form_KeyDown on SHIFT: starts (or after a game over restarts) the stage when
// its gate holds; otherwise does nothing.
void ShiftStart();
