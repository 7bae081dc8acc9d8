// The one thing text needs from the system: a string drawn in the game's face
// as coverage. Each system supplies it (FreeType through SDL_ttf on Linux, GDI
// on Windows); the cache, the blend and the pen stay shared in text.cpp.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TextMask {
  int w = 0, h = 0;
  std::vector<uint8_t> alpha;  // coverage 0-255, row after row
};

// The text cache, on a miss: `utf8` in the game's face at `points` (at 96 dpi),
// bold or not, as a coverage mask one line high with the pen at its top-left,
// as TTF_RenderUTF8_Blended gives. Throws GameFailure when the face cannot be had.
TextMask RasteriseText(const std::string& utf8, int points, bool bold);
