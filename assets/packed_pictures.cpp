// PicturePixels for the browser build: each picture is unpacked the first
// time it is asked for, and kept.
#include "assets/packed_pictures.h"

#include <vector>

#include "assets/inflate.h"
#include "assets/pictures.h"

namespace {

std::vector<unsigned char> unpacked[PictureCount];

}  // namespace

const unsigned char* PicturePixels(PictureId id) {
  if (id < 0 || id >= PictureCount) return nullptr;
  std::vector<unsigned char>& pixels = unpacked[id];
  if (pixels.empty()) {
    const PackedPicture& packed = PackedPictures[id];
    std::size_t bytes = std::size_t(PictureSizes[id].w) * PictureSizes[id].h * 3;
    pixels.reserve(bytes);
    if (!Inflate(packed.data, packed.size, &pixels) || pixels.size() != bytes) {
      pixels.clear();
      return nullptr;
    }
  }
  return pixels.data();
}
