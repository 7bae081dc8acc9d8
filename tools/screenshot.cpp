// Builds a scene on the headless backend through the game's own frame
// procedure and writes what the player would see as a PNG:
//   poron_screenshot <scene> <out.png>      scenes: title stage1 play4 quiz clear gameover
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "app/draw_frame.h"
#include "game/ball.h"
#include "game/blast.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/shots.h"
#include "game/stage.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/display.h"
#include "screens/clear.h"
#include "screens/records.h"
#include "tests/support/harness.h"

namespace {

void Frames(int n) { harness::RunFrames(n); }

void Started(int stage) {
  harness::Boot(7);
  harness::EnterStage(stage);
  ShiftStart();
  PadX = 280;
}

void Title() {
  harness::Boot(7);
  while (TitleStep < 2) Frames(1);
  Frames(40);
}

void Stage1() {
  harness::Boot(7);
  harness::EnterStage(1);
  Frames(60);
}

// Stage 4 in full swing, set by hand: the wall half broken, blocks falling,
// droppings, bullets, the shield, the blast, the cage.
void Play4() {
  Started(4);
  Frames(150);
  for (int c = 0; c < 10; c += 2) {
    WallUp[c][1] = false;
    WallFall[c][1].Live = false;
  }
  WallLeft[1] = 5;
  WallUp[3][1] = false;
  WallLeft[1] = 4;
  WallFall[3][1].DY = 8;
  WallFall[3][1].Y = 300;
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
  Frames(1);
}

void Quiz() {
  Started(2);
  Frames(100);
  Balls[BallNo] = Actor{300, 145, 0, 0, true};
  QuizNo = 36;
  QuizUsed[36] = true;
  QuizAsked = 4;
  QuizOn = true;
  Frames(1);
}

void Clear() {
  Started(1);
  Frames(60);
  Flier.X = 300;
  Flier.Hits = 2;
  LastHitTick = 0;
  Balls[BallNo] = Actor{int16_t(Flier.X + 20), int16_t(Flier.Y + 30), 7, -8, true};
  Frames(1);
  while (ClearSteps < 30 && !Completed) Frames(1);
}

void GameOverScreen() {
  Started(1);
  Frames(30);
  for (int i = 0; i < 3 && !GameOver; ++i) {
    Balls[BallNo].Y = 470;
    Frames(1);
  }
  Frames(60);
}

bool Save(const std::string& file) {
  const Surface& bb = BackBuffer();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(bb.px.data()), ScreenW, ScreenH,
                                                       16, ScreenW * 2, SDL_PIXELFORMAT_RGB565);
  bool ok = s && IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, std::function<void()>> scenes = {
      {"title", Title}, {"stage1", Stage1}, {"play4", Play4},
      {"quiz", Quiz},   {"clear", Clear},   {"gameover", GameOverScreen}};
  if (argc != 3 || !scenes.count(argv[1])) {
    std::fprintf(stderr, "usage: poron_screenshot <title|stage1|play4|quiz|clear|gameover> <out.png>\n");
    return 2;
  }
  scenes.at(argv[1])();
  if (!Save(argv[2])) {
    std::fprintf(stderr, "poron_screenshot: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
