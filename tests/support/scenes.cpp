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
  PadX = 280;
}

}  // namespace

void Title() {
  harness::Boot(7);
  while (TitleStep < 2) harness::RunFrames(1);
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
  StageStart -= 41000;
  Flier.X = 330;
  Balls[BallNo] = Actor{240, 170, 8, -8, true};
  Drops[0] = Actor{375, 260, 0, 6, true};
  Item = Actor{262, 300, 0, 4, true};
  ShieldCount = 1;
  Shield.Live = true;
  harness::RunFrames(1);
}

void Play4() {
  Started(4);
  harness::RunFrames(2);
  StageStart -= 95000;  // a minute and a half into the stage
  // The lower row half broken, one of its blocks still falling.
  for (int c : {0, 2, 3, 5, 8}) {
    WallUp[c][1] = false;
    WallFall[c][1].Live = false;
  }
  WallLeft[1] = 5;
  WallFall[3][1] = Actor{int16_t(63 * 3 + 10), 300, 0, 8, true};
  Balls[BallNo] = Actor{330, 250, 7, -8, true};
  Drops[0] = Actor{150, 200, 0, 6, true};
  Drops[1] = Actor{420, 330, 0, 6, true};
  ShieldCount = 3;
  Shield.Live = true;
  Shots[0] = Actor{312, 380, 0, -15, true};
  Shots[1] = Actor{300, 350, -10, -10, true};
  ShotsOut = 2;
  ShotsFired = 12;
  StartBlast(470, 200, 5, -5);
  Flier.X = 250;
  harness::RunFrames(1);
}

void Busiest4() {
  Play4();
  for (int i = 0; i < 5; ++i) Drops[i] = Actor{int16_t(110 + 90 * i), int16_t(150 + 40 * i), 0, 6, true};
  for (int i = 0; i < 10; ++i) Shots[i] = Actor{int16_t(60 + 55 * i), int16_t(250 + 10 * i), 0, -15, true};
  ShotsOut = 10;
  ShotsFired = 80;  // out of bullets, with a fire key held: the warning shows too
  headless::KeyDown(VkSpace);
  harness::RunFrames(1);
}

void Quiz() {
  Started(2);
  harness::RunFrames(100);
  Balls[BallNo] = Actor{300, 145, 0, 0, true};
  QuizNo = 36;
  QuizUsed[36] = true;
  QuizAsked = 4;
  QuizOn = true;
  harness::RunFrames(1);
}

// The third hit: the flier drops from where it was hit.
void HitThird() {
  Started(1);
  harness::RunFrames(60);
  Flier.X = 300;
  Flier.Hits = 2;
  LastHitTick = 0;
  Balls[BallNo] = Actor{int16_t(Flier.X + 20), int16_t(Flier.Y + 30), 7, -8, true};
  harness::RunFrames(1);
}

void Falling() {
  HitThird();
  while (Flier.Y < 200) harness::RunFrames(1);
  if (Flier.Y % 2) harness::RunFrames(1);  // the falling flier shows in every other frame
}

void Clear() {
  HitThird();
  while (ClearSteps < 30 && !Completed && Cleared) harness::RunFrames(1);
}

void GameOver() {
  Started(1);
  harness::RunFrames(30);
  for (int i = 0; i < 3 && !::GameOver; ++i) {
    Balls[BallNo].Y = 470;
    Balls[BallNo].DY = 2;
    harness::RunFrames(1);
  }
  harness::RunFrames(60);
}

const std::map<std::string, std::function<void()>>& All() {
  static const std::map<std::string, std::function<void()>> all = {
      {"title", Title}, {"stage1", Stage1},   {"play1", Play1}, {"play4", Play4},      {"busiest4", Busiest4},
      {"quiz", Quiz},   {"falling", Falling}, {"clear", Clear}, {"gameover", GameOver}};
  return all;
}

}  // namespace scenes
