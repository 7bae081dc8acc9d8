// One frame: the background, every object step in its fixed order (which is
// also the drawing order), the texts, the flip.
#include "app/draw_frame.h"

#include "app/fail_and_end.h"
#include "app/status.h"
#include "game/ball.h"
#include "game/blast.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/modes.h"
#include "game/pictures.h"
#include "game/quiz.h"
#include "game/shots.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/display.h"
#include "platform/system.h"
#include "screens/clear.h"

namespace {

bool AnyDropLive() {
  for (const Actor& d : Game.Drops)
    if (d.Live) return true;
  return false;
}

void FirstFieldGroup() {
  DrawPaddle();
  if (Game.Blast.Live) DrawBlast();
  if (Game.BallNo < 3 && !Game.GameOver)
    MoveBall();
  else
    DrawGameOver();
  DrawRows();
  if (Game.Stage >= 3) DrawWall();
  if (AnyDropLive()) MoveDrops();
  if (!StageOver() && Game.Stage >= 3) UpdateShots();
}

void SecondFieldGroup() {
  UpdateShield();
  QuizTrigger();
  if (Game.QuizOn || Game.QuizReveal) DrawQuiz();
  DrawStatus();
}

void BuildFrame() {
  DrawWhole(PicHaikei1, 0, 0);
  if (Game.Stage >= 1) FirstFieldGroup();
  if (Game.Cleared || Game.Completed)
    RunClear();
  else
    MoveFlier();
  if (Game.Stage >= 1) SecondFieldGroup();
}

}  // namespace

void DrawFrame() {
  if (!Session.DrawOn) return;
  // A failure anywhere in the frame ends the program before the unfinished
  // frame is shown.
  try {
    BuildFrame();
    Flip();
    DoEvents();
  } catch (const std::exception& failure) {
    FailAndEnd(failure.what());
  }
}
