// The sprite record every moving object of the field is made of.
#pragma once
#include <cstdint>

// A sprite on the field: top-left corner, speed in pixels per frame.
struct Actor {
  int16_t X, Y;        // top-left corner
  int16_t DX, DY;      // added to X and Y once per frame by the owner's step
  bool Live;           // exists: moved, drawn and tested
  bool spare = false;  // keeps the record free of padding, so snapshots compare byte for byte
};
