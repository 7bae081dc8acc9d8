// The one explosion sprite: pure decoration, nothing tests it.
#include "game/blast.h"

#include "game/state.h"

Actor Blast;

void DrawBlast() {
  Blast.X = Add16(Blast.X, Blast.DX);
  Blast.Y = Add16(Blast.Y, Blast.DY);
  // Drawn before the test, also in its last frame: the copy shows nothing
  // once any part of it is off the screen.
  BltFast(Blast.X, Blast.Y, Surf[PicBakuhatu], WholeRect(Surf[PicBakuhatu]));
  if (Blast.X < 0 || Blast.X > 640 || Blast.Y < 0 || Blast.Y > 480) Blast.Live = false;
}

void StartBlast(int16_t x, int16_t y, int16_t drift, int16_t dy) {
  Blast.X = x;
  Blast.Y = y;
  Blast.DX = x < 320 ? drift : int16_t(-drift);
  Blast.DY = dy;
  Blast.Live = true;
}
