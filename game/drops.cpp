// Droppings, the barrier item and the shield.
#include "game/drops.h"

#include <cmath>

#include "game/ball.h"
#include "game/blast.h"
#include "game/flier.h"
#include "game/state.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "platform/system.h"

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

bool FlierCanDrop() { return Game.Flier.Hits < 3 && Game.Flier.X > 64 && Game.Flier.X < 555; }

// Droppings come only after the first second, in a window of 21 ms in every
// 300 ms of the stage's time. A frame comes every 30 ms, and a loop that keeps
// one place in that beat (the page's always does, a steady desktop often)
// would meet a window fixed at the start of each period in every period or in
// none, whichever place the SHIFT start gave it. So the window opens 7 ms
// later in each period than in the one before, within the first 30: whatever
// the beat's place, 21 periods of every 30 meet it, spread out, as they meet
// a fixed window when the loop drifts.
constexpr int32_t ReleasePeriodMs = 300, ReleaseWindowMs = 21;
constexpr int32_t WindowStepMs = 7, WindowRangeMs = 30;

bool InReleaseWindow() {
  int32_t t = Game.StageTime[Game.Stage];
  if (t <= 1000) return false;
  int32_t opens = t / ReleasePeriodMs * WindowStepMs % WindowRangeMs;
  int32_t into = t % ReleasePeriodMs - opens;
  return into >= 0 && into < ReleaseWindowMs;
}

// ---- droppings ----

// True when the dropping struck the paddle and the game is over.
bool HitPaddle(Actor& d) {
  if (Game.GameOver || !(d.X > Game.PadX - 30 && d.X < Game.PadX + 64 && d.Y > 390 && d.Y < 440))
    return false;
  PlayCue(CueSmallBlast, PadPan());
  d.Live = false;
  StartBlast(d.X, d.Y, 5, -5);
  PaddleStruck();
  return true;
}

// The shield's place is the one the shield step left in the previous frame.
void HitShield(Actor& d) {
  if (!(d.X > Game.Shield.X - 30 && d.X < Game.Shield.X + 100 && d.Y > Game.Shield.Y - 50 &&
        d.Y < Game.Shield.Y))
    return;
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
  if (Game.ShieldCount == 0) {
    if (HitPaddle(d)) return true;
  } else {
    HitShield(d);
  }
  return false;
}

// ---- item and shield ----

void PlaceShield() {
  Game.Shield.X = Game.PadX < 575 ? Add16(int32_t(std::lround(Game.PadX)), -18) : int16_t(557);
  Game.Shield.Y = 425;
  ClipBlit(BarrierSrc, Game.Shield.X, Game.Shield.Y);
  BltFast(ClipX, ClipY, Assets.Surf[PicBaliyer], ClipSrc);
}

// The catch ignores whether the paddle is still there: a struck paddle catches too.
void CatchItem() {
  if (!(Game.Item.X >= Game.PadX - 100 && Game.Item.X <= Game.PadX + 64 && Game.Item.Y >= 350 &&
        Game.Item.Y <= 459))
    return;
  Game.Item.Live = false;
  Game.Shield.Live = true;
  Game.ShieldCount = Add16(Game.ShieldCount, 1);
  if (Game.ShieldCount >= MaxShield) Game.ShieldCount = MaxShield;
}

void FallItem() {
  Game.Item.Y = Add16(Game.Item.Y, Game.Item.DY);
  ClipBlit(BarrierSrc, Game.Item.X, Game.Item.Y);
  BltFast(ClipX, ClipY, Assets.Surf[PicBaliyer], ClipSrc);
  CatchItem();
  if (Game.Item.Y > 480) Game.Item.Live = false;
}

}  // namespace

void ReleaseDrop() {
  if (!FlierCanDrop()) return;
  if (Game.Stage >= 1 && Game.Stage <= 4)
    Game.DropChance = ChanceByStage[Game.Stage];  // the title keeps the old one
  for (Actor& d : Game.Drops) {
    if (d.Live || !InReleaseWindow()) continue;
    Randomize();
    if (Rnd() < Game.DropChance) {
      d.X = Add16(Game.Flier.X, DropFromX);
      d.Y = Add16(Game.Flier.Y, FlierH);
      d.DY = DropDY;
      d.Live = true;
      return;  // one dropping per turn at most
    }
  }
}

void MoveDrops() {
  for (Actor& d : Game.Drops) {
    if (d.Live && StepDrop(d)) return;
    // Drawn without clipping: a dropping half past the bottom is no longer shown.
    if (d.Live) BltFast(d.X, d.Y, Assets.Surf[PicFun], DropSrc);
  }
}

void ReleaseItem() {
  const Actor& b = BallInPlay();
  float p = Game.Pulse;
  if (Game.Item.Live || b.DY >= 0) return;
  if (float(b.X) >= 262 + p - 30 && float(b.X) <= 315 - p + 20 && b.Y >= 60 && b.Y <= 105) {
    Game.Item.Live = true;
    Game.Item.X = b.X;
    Game.Item.Y = b.Y;
    Game.Item.DY = ItemDY;
  }
}

void UpdateShield() {
  if (Game.Shield.Live) PlaceShield();
  if (Game.Item.Live) FallItem();
}

void LoseBarrier() {
  Game.ShieldCount = Add16(Game.ShieldCount, -1);
  if (Game.ShieldCount == 0) Game.Shield.Live = false;
}
