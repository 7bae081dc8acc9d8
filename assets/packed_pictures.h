// The pictures packed with deflate at build time (assets/pack_pictures.py),
// in the browser build in place of the raw pixels.
#pragma once
#include <cstddef>

#include "assets/picture_id.h"

struct PackedPicture {
  const unsigned char* data;
  std::size_t size;
};

// In PictureId order.
extern const PackedPicture PackedPictures[PictureCount];
