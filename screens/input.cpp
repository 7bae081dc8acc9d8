// The window's key and mouse handlers. Keys are tested in a fixed order and
// the first that matches is handled; each gate keeps a key from acting in a
// mode where it would make no sense.
#include "screens/input.h"

#include <cmath>

#include "game/ball.h"
#include "game/flier.h"
#include "game/modes.h"
#include "game/music.h"
#include "game/quiz.h"
#include "game/stage.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "screens/records.h"
#include "screens/title.h"

namespace {

// Esc in the middle of a game: everything stops and the save question is up.
void ShowSavePrompt() {
  Game.Timing = false;
  Game.WaitStart = false;
  Game.GameOver = false;
  Game.SavePrompt = true;
  for (Actor& d : Game.Drops) d.Live = false;
  for (Actor& s : Game.Shots) s.Live = false;
  BallInPlay().DX = 0;
  BallInPlay().DY = 0;
}

void Escape() {
  Game.QuizOn = false;
  Game.QuizReveal = false;
  Game.Paused = false;
  for (int i = 0; i < 3; ++i) Game.Balls[i].Live = false;
  // The title, stage 1 before its clear and the restart prompt hold nothing
  // worth saving.
  if ((!Game.Cleared && Game.Stage <= 1) || Game.Completed)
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
  Game.Completed = false;
  Game.Stage = 1;
  if (Game.TotalTime < Session.BestTime) Session.BestTime = Game.TotalTime;
  for (int s = 1; s <= 4; ++s) Game.StageTime[s] = 0;
  Game.TotalTime = 0;
  InitStage();
}

void Yes() {
  if (Game.SavePrompt)
    SaveAndQuit();
  else if (Game.Stage == 0)
    AnswerTitle(true);
  else if (Game.Completed)
    PlayAgain();
}

void No() {
  if (Game.SavePrompt || Game.Completed)
    QuitSequence();
  else if (Game.Stage == 0)
    AnswerTitle(false);
}

void Pause() {
  Game.Paused = true;
  Actor& ball = BallInPlay();
  ball.DX = 0;
  ball.DY = 0;
  // A ball held up among the rows would be out of reach when play goes on.
  if (ball.Y <= 190) ball.Y = 200;
  for (Actor& d : Game.Drops)
    if (d.Live) d.DY = 0;
  if (Game.Stage == 4) PauseWall();
  Game.PauseTick = GetTick();
  Game.Timing = false;
}

void Resume() {
  Game.Paused = false;
  ThrowBallUp();
  for (Actor& d : Game.Drops)
    if (d.Live) d.DY = 6;
  int32_t paused = TicksAsLong(TicksSince(Game.PauseTick));
  if (Game.Stage == 4) {
    ResumeWall();
    AddCagePause(paused);
  }
  Game.PauseTotal = AddTicks(Game.PauseTotal, paused);
  Game.Timing = true;
}

void PauseKey() {
  if (!StageUnderWay()) return;
  if (Game.Paused)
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
  if (StageUnderWay() && !Game.Paused) Pause();
}

// The paddle follows the pointer. Events are not pumped again from here: the
// newer moves would run first and this older position would then overwrite them.
void Form_MouseMove(int32_t x, int32_t) { Game.PadX = std::floor(float(x)); }

void QuitSequence() {
  CloseMusic();
  RestoreDisplay();
  EndProgram(0, "");
}
