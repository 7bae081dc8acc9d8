/*
 * Stages fixed pictures of the game: every scene boots with seed 7, runs some loop passes, then
 * writes Game fields directly and runs one more pass so the state shows. Started enters a stage
 * already released by SHIFT; Busiest4 builds on Play4, and Falling and Clear on HitThird. All
 * names each scene for the tools.
 */
#include "tests/support/scenes.h"

#include "game/ball.h"
#include "game/blast.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/shots.h"
#include "game/stage.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/keys.h"
#include "screens/clear.h"
#include "screens/records.h"
#include "tests/support/harness.h"

namespace scenes {
namespace {

void Started(int stage) {
  harness::Boot(7);
  harness::EnterStage(stage);
  ShiftStart();
  // The paddle is placed after ShiftStart, so this position is the one the first pass sees.
  Game.PadX = 280;
}

}  // namespace

void Title() {
  harness::Boot(7);
  while (Game.TitleStep < 2) harness::RunFrames(1);
  harness::RunFrames(40);
}

void Stage1() {
  harness::Boot(7);
  harness::EnterStage(1);
  harness::RunFrames(60);
}

void Play1() {
  Started(1);
  harness::RunFrames(12);  // the rows half open
  // Moving StageStart back makes the stage clock read far into the stage.
  Game.StageStart -= 41000;
  Game.Flier.X = 330;
  Game.Balls[Game.BallNo] = Actor{240, 170, 8, -8, true};
  Game.Drops[0] = Actor{375, 260, 0, 6, true};
  Game.Item = Actor{262, 300, 0, 4, true};
  Game.ShieldCount = 1;
  Game.Shield.Live = true;
  harness::RunFrames(1);
}

void Play4() {
  Started(4);
  harness::RunFrames(2);
  Game.StageStart -= 95000;  // a minute and a half into the stage
  // The lower row half broken, one of its blocks still falling.
  for (int c : {0, 2, 3, 5, 8}) {
    Game.WallUp[c][1] = false;
    Game.WallFall[c][1].Live = false;
  }
  Game.WallLeft[1] = 5;
  // Column 3's standing block was removed above, but its falling copy is made live again here at x
  // 199.
  Game.WallFall[3][1] = Actor{int16_t(63 * 3 + 10), 300, 0, 8, true};
  Game.Balls[Game.BallNo] = Actor{330, 250, 7, -8, true};
  Game.Drops[0] = Actor{150, 200, 0, 6, true};
  Game.Drops[1] = Actor{420, 330, 0, 6, true};
  Game.ShieldCount = 3;
  Game.Shield.Live = true;
  Game.Shots[0] = Actor{312, 380, 0, -15, true};
  Game.Shots[1] = Actor{300, 350, -10, -10, true};
  Game.ShotsOut = 2;
  Game.ShotsFired = 12;
  StartBlast(470, 200, 5, -5);
  Game.Flier.X = 250;
  harness::RunFrames(1);
}

void Busiest4() {
  Play4();
  // Droppings at x 110 to 470 in steps of 90, y 150 to 310.
  for (int i = 0; i < 5; ++i) Game.Drops[i] = Actor{int16_t(110 + 90 * i), int16_t(150 + 40 * i), 0, 6, true};
  for (int i = 0; i < 10; ++i)
    Game.Shots[i] = Actor{int16_t(60 + 55 * i), int16_t(250 + 10 * i), 0, -15, true};
  Game.ShotsOut = 10;
  Game.ShotsFired = 80;  // out of bullets, with a fire key held: the warning shows too
  // The fire key is pressed on the backend directly, so it stays held for the pass.
  headless::KeyDown(VkSpace);
  harness::RunFrames(1);
}

void Quiz() {
  Started(2);
  harness::RunFrames(100);
  Game.Balls[Game.BallNo] = Actor{300, 145, 0, 0, true};
  // Question 36 is marked used so the state agrees with it being on screen.
  Game.QuizNo = 36;
  Game.QuizUsed[36] = true;
  Game.QuizAsked = 4;
  Game.QuizOn = true;
  harness::RunFrames(1);
}

// The third hit: the flier drops from where it was hit.
void HitThird() {
  Started(1);
  harness::RunFrames(60);
  Game.Flier.X = 300;
  Game.Flier.Hits = 2;
  Game.LastHitTick = 0;
  // The ball starts just inside the flier, moving up, to land the hit on the next pass.
  Game.Balls[Game.BallNo] = Actor{int16_t(Game.Flier.X + 20), int16_t(Game.Flier.Y + 30), 7, -8, true};
  harness::RunFrames(1);
}

void Falling() {
  HitThird();
  while (Game.Flier.Y < 200) harness::RunFrames(1);
  // Only an even Y is kept, so the flier is in a frame where it shows.
  if (Game.Flier.Y % 2) harness::RunFrames(1);  // the falling flier shows in every other frame
}

void Clear() {
  HitThird();
  while (Game.ClearSteps < 30 && !Game.Completed && Game.Cleared) harness::RunFrames(1);
}

void GameOver() {
  Started(1);
  harness::RunFrames(30);
  // Drops the ball below the paddle up to three times, stopping as soon as the game is over.
  for (int i = 0; i < 3 && !Game.GameOver; ++i) {
    Game.Balls[Game.BallNo].Y = 470;
    Game.Balls[Game.BallNo].DY = 2;
    harness::RunFrames(1);
  }
  harness::RunFrames(60);
}

const std::map<std::string, std::function<void()>>& All() {
  // Built once on first call and shared by every caller.
  static const std::map<std::string, std::function<void()>> all = {
      {"title", Title}, {"stage1", Stage1},   {"play1", Play1}, {"play4", Play4},      {"busiest4", Busiest4},
      {"quiz", Quiz},   {"falling", Falling}, {"clear", Clear}, {"gameover", GameOver}};
  return all;
}

}  // namespace scenes
