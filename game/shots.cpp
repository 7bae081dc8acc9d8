// The bullets of stages 3 and 4: fired from the paddle while a mouse button or
// the space bar is held, at most one every half second and ten in flight.
#include "game/shots.h"

#include <cmath>
#include <cstdint>

#include "game/blast.h"
#include "game/colours.h"
#include "game/state.h"
#include "platform/keys.h"
#include "platform/sound.h"
#include "platform/system.h"

namespace {

// Which key asks for a bullet decides where it flies.
enum FireKind : int16_t { FireUp = 0, FireLeft = 1, FireRight = 2 };

struct FireRequest {
  bool on = false;
  FireKind kind = FireUp;
};

struct Speed {
  int16_t dx, dy;
};
constexpr Speed ShotSpeed[3] = {{0, -15}, {-10, -10}, {10, -10}};

// The left button wins over the right, and either over the space bar or the
// middle button.
FireRequest ReadFireKeys() {
  const uint8_t* keys = GetKeyboardState();
  auto down = [keys](int16_t vk) { return (keys[vk] & 0x80) != 0; };
  if (down(VkLButton)) return {true, FireLeft};
  if (down(VkRButton)) return {true, FireRight};
  if (down(VkSpace) || down(VkMButton)) return {true, FireUp};
  return {};
}

// A press that finds no room is simply dropped: holding the key is what fires.
void Fire(FireKind kind) {
  if (Game.ShotsOut >= 10 || !Game.PadShown || !TickPassed(Game.ShotTick, 500)) return;
  for (Actor& s : Game.Shots) {
    if (s.Live) continue;
    s.X = int16_t(std::lround(Game.PadX + 32));
    s.Y = 440;
    s.Live = true;
    Game.ShotsOut = Add16(Game.ShotsOut, 1);
    Game.ShotsFired = Add16(Game.ShotsFired, 1);
    Game.ShotTick = GetTick();
    s.DX = ShotSpeed[kind].dx;
    s.DY = ShotSpeed[kind].dy;
    return;
  }
}

void ShowOutOfAmmo() {
  SetFontSize(28);
  SetFontBold(true);
  SetForeColor(Red);
  DrawText(250, 300, "弾切れ！！");
}

// Every target the bullet's new position touches is destroyed, one count of
// ShotsOut each, even when the bullet has already gone.
void ShotDown(Actor& shot, Actor& target) {
  PlayCue(CueBigBlast, PanAt(target.X));
  target.Live = false;
  shot.Live = false;
  Game.ShotsOut = Add16(Game.ShotsOut, -1);
  StartBlast(target.X, target.Y, 5, -5);
}

void HitDrops(Actor& shot) {
  for (Actor& d : Game.Drops)
    if (d.Live && d.X - 10 <= shot.X && shot.X <= d.X + 30 && d.Y <= shot.Y && shot.Y <= d.Y + 50)
      ShotDown(shot, d);
}

// Standing blocks (not falling) are out of reach of the bullets.
void HitFallingWall(Actor& shot) {
  for (auto& column : Game.WallFall)
    for (Actor& b : column)
      if (b.DY > 0 && b.X - 10 <= shot.X && shot.X <= b.X + 53 && b.Y - 10 <= shot.Y && shot.Y <= b.Y + 25) {
        b.DY = 0;
        ShotDown(shot, b);
      }
}

// Drawn where it was, then moved: the copy is not clipped, so a bullet
// partly off the screen shows nothing.
void MoveShot(Actor& shot) {
  BltFast(shot.X, shot.Y, Assets.Surf[PicTama], RECT{0, 0, 10, 10});
  shot.X = Add16(shot.X, shot.DX);
  shot.Y = Add16(shot.Y, shot.DY);
  if (shot.X < 0 || shot.X > 640 || shot.Y < 0) {
    shot.Live = false;
    Game.ShotsOut = Add16(Game.ShotsOut, -1);
  }
  HitDrops(shot);
  if (Game.Stage == 4) HitFallingWall(shot);
}

}  // namespace

void UpdateShots() {
  if (Game.Paused) return;
  FireRequest request = ReadFireKeys();
  Game.AmmoLimit = Game.Stage == 3 ? 50 : 80;
  if (request.on && Game.ShotsFired < Game.AmmoLimit)
    Fire(request.kind);
  else if (request.on)
    ShowOutOfAmmo();
  for (Actor& shot : Game.Shots)
    if (shot.Live) MoveShot(shot);
}
