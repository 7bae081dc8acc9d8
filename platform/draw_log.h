// What the display operations did, for the headless backend's tests. The SDL
// backend leaves both switches at their defaults (no log, pixels drawn).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"

struct DrawCall {
  enum Kind { Copy, Stretch, Text, Box, Flip } kind;
  explicit DrawCall(Kind k = Copy) : kind(k) {}
  int pic = -1;     // PictureId of the source surface, -1 for none
  RECT src{}, dst{};  // dst: where it went (a text: its top-left only)
  bool drawn = false; // false when the fit rule left it out
  std::string text;
  int size = 0;
  bool bold = false;
  uint32_t colour = 0, fill = 0;
};

// When set, every display operation appends to it.
extern std::vector<DrawCall>* DrawLog;
// When false, the operations skip their pixel work (long simulations).
extern bool DrawingOn;

// How many rendered strings the text cache holds now.
size_t CachedTexts();
