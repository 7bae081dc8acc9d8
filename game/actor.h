// The records the objects of the field are made of: the sprite every moving
// object is, and the flier's and its cage's own.
#pragma once
#include <cstdint>

// A sprite on the field: top-left corner, speed in pixels per frame.
struct Actor {
  int16_t X, Y;        // top-left corner
  int16_t DX, DY;      // added to X and Y once per frame by the owner's step
  bool Live;           // exists: moved, drawn and tested
  bool spare = false;  // keeps the record free of padding, so snapshots compare byte for byte
};

// Field order keeps both records free of padding, so snapshots compare byte
// for byte.
struct FlierRec {
  int16_t X, Y;     // top-left of the sprite
  int16_t Pose;     // animation frame 0-5
  int16_t Hits;     // ball hits in this stage, 0-3
  bool GoingRight;  // walking to the right
  bool Placed;      // stands in its walking place; false once it has fallen
};

struct CageRec {
  int32_t BrokenAt;  // tick of the last break; never reset
  int16_t X, Y;      // top-left of the cage picture
  bool Live;         // the cage is on the flier
  bool spare[3] = {};
};
