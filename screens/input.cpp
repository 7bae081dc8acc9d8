// The window's key and mouse handlers. Keys are tested in a fixed order and
// the first that matches is handled; each gate keeps a key from acting in a
// mode where it would make no sense.
#include "screens/input.h"

#include <cmath>

#include "game/ball.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/shots.h"
#include "game/stage.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/music.h"
#include "platform/system.h"
#include "screens/records.h"
#include "screens/title.h"

namespace {

// Esc in the middle of a game: everything stops and the save question is up.
void ShowSavePrompt() {
  Timing = false;
  WaitStart = false;
  GameOver = false;
  SavePrompt = true;
  for (Actor& d : Drops) d.Live = false;
  for (Actor& s : Shots) s.Live = false;
  Balls[BallNo].DX = 0;
  Balls[BallNo].DY = 0;
}

void Escape() {
  QuizOn = false;
  QuizReveal = false;
  Paused = false;
  for (int i = 0; i < 3; ++i) Balls[i].Live = false;
  // The title, stage 1 before its clear and the restart prompt hold nothing
  // worth saving.
  if ((!Cleared && Stage <= 1) || Completed)
    QuitSequence();
  else
    ShowSavePrompt();
}

// Y at the save question. The player was told the game would be kept, so a
// file that could not be written ends the program as a failure, saying so,
// rather than as an ordinary quit.
void SaveAndQuit() {
  std::string why;
  if (SaveGame(&why)) QuitSequence();
  CloseMusic();
  RestoreDisplay();
  EndProgram(1, "the game was not saved: " + why);
}

// Y at the restart prompt after stage 4: a new game from stage 1, keeping a
// better total as the best time.
void PlayAgain() {
  Completed = false;
  Stage = 1;
  if (TotalTime < BestTime) BestTime = TotalTime;
  for (int s = 1; s <= 4; ++s) StageTime[s] = 0;
  TotalTime = 0;
  InitStage();
}

void Yes() {
  if (SavePrompt)
    SaveAndQuit();
  else if (Stage == 0)
    AnswerTitle(true);
  else if (Completed)
    PlayAgain();
}

void No() {
  if (SavePrompt || Completed)
    QuitSequence();
  else if (Stage == 0)
    AnswerTitle(false);
}

// Ctrl pauses only a running stage with nothing else on the screen.
bool PauseAllowed() {
  return !GameOver && !Cleared && !Completed && !SavePrompt && !QuizOn && Stage >= 1 &&
         CurrentStageTime() > 0;
}

void Pause() {
  Paused = true;
  Actor& ball = Balls[BallNo];
  ball.DX = 0;
  ball.DY = 0;
  // A ball held up among the rows would be out of reach when play goes on.
  if (ball.Y <= 190) ball.Y = 200;
  for (Actor& d : Drops)
    if (d.Live) d.DY = 0;
  if (Stage == 4) PauseWall();
  PauseTick = GetTick();
  Timing = false;
}

void Resume() {
  Paused = false;
  ThrowBallUp();
  for (Actor& d : Drops)
    if (d.Live) d.DY = 6;
  int32_t paused = TicksAsLong(TicksSince(PauseTick));
  if (Stage == 4) {
    ResumeWall();
    AddCagePause(paused);
  }
  PauseTotal = AddTicks(PauseTotal, paused);
  Timing = true;
}

void PauseKey() {
  if (!PauseAllowed()) return;
  if (Paused)
    Resume();
  else
    Pause();
}

}  // namespace

void Form_KeyDown(int16_t vk) {
  switch (vk) {
    case VkEscape: Escape(); break;
    case VkY: Yes(); break;
    case VkN: No(); break;
    case VkShift: ShiftStart(); break;
    case VkZ: ToggleMusic(); break;  // does nothing unless music was chosen
    case VkControl: PauseKey(); break;
    default: break;
  }
}

void Form_KeyUp(int16_t vk) { AnswerQuiz(vk); }

// Out of sight the game would play on unwatched: it takes the pause a Ctrl
// would take there, and only that, so the player resumes with Ctrl as ever.
void Form_Hidden() {
  if (PauseAllowed() && !Paused) Pause();
}

// The paddle follows the pointer. Events are not pumped again from here: the
// newer moves would run first and this older position would then overwrite them.
void Form_MouseMove(int32_t x, int32_t) { PadX = std::floor(float(x)); }

void QuitSequence() {
  CloseMusic();
  RestoreDisplay();
  EndProgram(0, "");
}
