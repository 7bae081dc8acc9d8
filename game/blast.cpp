// The one explosion sprite: pure decoration, nothing tests it.
#include "game/blast.h"

#include "game/pictures.h"
#include "game/state.h"

void DrawBlast() {
  Game.Blast.X = Add16(Game.Blast.X, Game.Blast.DX);
  Game.Blast.Y = Add16(Game.Blast.Y, Game.Blast.DY);
  // Drawn before the test, also in its last frame: the copy shows nothing
  // once any part of it is off the screen.
  DrawWhole(PicBakuhatu, Game.Blast.X, Game.Blast.Y);
  if (Game.Blast.X < 0 || Game.Blast.X > 640 || Game.Blast.Y < 0 || Game.Blast.Y > 480)
    Game.Blast.Live = false;
}

void StartBlast(int16_t x, int16_t y, int16_t drift, int16_t dy) {
  Game.Blast.X = x;
  Game.Blast.Y = y;
  Game.Blast.DX = x < 320 ? drift : int16_t(-drift);
  Game.Blast.DY = dy;
  Game.Blast.Live = true;
}
