// Droppings, the barrier item and the shield.
#include "game/drops.h"

#include <cmath>

#include "game/ball.h"
#include "game/blast.h"
#include "game/flier.h"
#include "game/state.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "screens/records.h"

Actor Drops[5];
Actor Item;
Actor Shield;
int16_t ShieldCount;
float DropChance;

namespace {

constexpr int16_t DropDY = 6;
constexpr int16_t DropFromX = 45;  // a dropping leaves from under the flier's tail
constexpr int16_t ItemDY = 4;
constexpr int16_t MaxShield = 5;
constexpr RECT DropSrc{0, 0, 30, 50};
constexpr RECT BarrierSrc{0, 0, 100, 50};

// Chance of a release in stages 1-4; the later stages are the harder ones.
constexpr float ChanceByStage[5] = {0.0f, 0.5f, 0.6f, 0.7f, 0.7f};

// ---- release ----

bool FlierCanDrop() { return Flier.Hits < 3 && Flier.X > 64 && Flier.X < 555; }

// Droppings come only after the first second, in the first 21 ms of every 300.
bool InReleaseWindow() {
  int32_t t = StageTime[Stage];
  return t > 1000 && t % 300 <= 20;
}

// ---- droppings ----

// True when the dropping struck the paddle and the game is over.
bool HitPaddle(Actor& d) {
  if (GameOver || !(d.X > PadX - 30 && d.X < PadX + 64 && d.Y > 390 && d.Y < 440)) return false;
  PlayCue(CueSmallBlast, PadPan());
  d.Live = false;
  StartBlast(d.X, d.Y, 5, -5);
  PaddleStruck();
  return true;
}

// The shield's place is the one the shield step left in the previous frame.
void HitShield(Actor& d) {
  if (!(d.X > Shield.X - 30 && d.X < Shield.X + 100 && d.Y > Shield.Y - 50 && d.Y < Shield.Y)) return;
  PlayCue(CueSmallBlast, PadPan());
  LoseBarrier();
  StartBlast(d.X, d.Y, 5, -5);
  d.Live = false;
  d.Y = 0;
}

// True when the dropping ended the game: nothing after it moves this frame.
bool StepDrop(Actor& d) {
  d.Y = Add16(d.Y, d.DY);
  if (d.Y > 480) {
    d.Live = false;
    d.Y = 0;
  }
  if (ShieldCount == 0) {
    if (HitPaddle(d)) return true;
  } else {
    HitShield(d);
  }
  return false;
}

// ---- item and shield ----

void PlaceShield() {
  Shield.X = PadX < 575 ? Add16(int32_t(std::lround(PadX)), -18) : int16_t(557);
  Shield.Y = 425;
  ClipBlit(BarrierSrc, Shield.X, Shield.Y);
  BltFast(ClipX, ClipY, Surf[PicBaliyer], ClipSrc);
}

// The catch ignores whether the paddle is still there: a struck paddle catches too.
void CatchItem() {
  if (!(Item.X >= PadX - 100 && Item.X <= PadX + 64 && Item.Y >= 350 && Item.Y <= 459)) return;
  Item.Live = false;
  Shield.Live = true;
  ShieldCount = Add16(ShieldCount, 1);
  if (ShieldCount >= MaxShield) ShieldCount = MaxShield;
}

void FallItem() {
  Item.Y = Add16(Item.Y, Item.DY);
  ClipBlit(BarrierSrc, Item.X, Item.Y);
  BltFast(ClipX, ClipY, Surf[PicBaliyer], ClipSrc);
  CatchItem();
  if (Item.Y > 480) Item.Live = false;
}

}  // namespace

void ReleaseDrop() {
  if (!FlierCanDrop()) return;
  if (Stage >= 1 && Stage <= 4) DropChance = ChanceByStage[Stage];  // the title keeps the old one
  for (Actor& d : Drops) {
    if (d.Live || !InReleaseWindow()) continue;
    Randomize();
    if (Rnd() < DropChance) {
      d.X = Add16(Flier.X, DropFromX);
      d.Y = Add16(Flier.Y, FlierH);
      d.DY = DropDY;
      d.Live = true;
      return;  // one dropping per turn at most
    }
  }
}

void MoveDrops() {
  for (Actor& d : Drops) {
    if (d.Live && StepDrop(d)) return;
    // Drawn without clipping: a dropping half past the bottom is no longer shown.
    if (d.Live) BltFast(d.X, d.Y, Surf[PicFun], DropSrc);
  }
}

void ReleaseItem() {
  const Actor& b = Balls[BallNo];
  float p = Pulse;
  if (Item.Live || b.DY >= 0) return;
  if (float(b.X) >= 262 + p - 30 && float(b.X) <= 315 - p + 20 && b.Y >= 60 && b.Y <= 105) {
    Item.Live = true;
    Item.X = b.X;
    Item.Y = b.Y;
    Item.DY = ItemDY;
  }
}

void UpdateShield() {
  if (Shield.Live) PlaceShield();
  if (Item.Live) FallItem();
}

void LoseBarrier() {
  ShieldCount = Add16(ShieldCount, -1);
  if (ShieldCount == 0) Shield.Live = false;
}
