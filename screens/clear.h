// The stage-clear sequence and the game-over screen.
#pragma once

// DrawFrame, in place of MoveFlier while Cleared or Completed.
void RunClear();
// The game-over reveal and its SHIFT line; does nothing unless GameOver.
void DrawGameOver();
