// The game's modes, as the flags of the game record combine. The rules set
// each flag on its own; the combinations they test are named here.
#pragma once
#include "game/state.h"

// The stage's play has ended: the game is lost, or the flier is beaten (and,
// after stage 4, the restart prompt is up).
inline bool StageOver() { return Game.GameOver || Game.Cleared || Game.Completed; }

// A question waits for the player's key: the save prompt, or one of the quiz.
inline bool PromptUp() { return Game.SavePrompt || Game.QuizOn; }

// A stage that has started (its clock has counted), with nothing else on the
// screen: Ctrl pauses and resumes only here, and says so only here.
inline bool StageUnderWay() {
  bool started = Game.Stage >= 1 && Game.Stage <= 4 && Game.StageTime[Game.Stage] > 0;
  return started && !StageOver() && !PromptUp();
}

// Play moves on: not paused, no question up, the stage not over. Droppings
// are released only then.
inline bool PlayGoesOn() { return !Game.Paused && !PromptUp() && !StageOver(); }
