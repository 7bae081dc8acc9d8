// The PNG bytes of every built-in picture, rasterised from assets/*.svg at
// build time and compiled into the program.
#pragma once
#include <cstddef>

#include "assets/picture_id.h"

struct PictureBytes {
  const unsigned char* data;
  std::size_t size;
};

// Called by LoadSurface (platform) to decode a picture; never fails.
PictureBytes PicturePng(PictureId id);
