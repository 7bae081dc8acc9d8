// The rectangle of every copy and of the game's own areas, apart from the
// display contract so that state can hold one without the drawing calls.
#pragma once
#include <cstdint>

// Left, top, right, bottom; right and bottom are one past the last pixel.
struct RECT {
  int32_t Left, Top, Right, Bottom;
};
