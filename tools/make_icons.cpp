// Draws the desktop icons from the flier's first pose: the black around it
// becomes transparent, the cell is centred on a square and scaled to each size.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/pictures.h"

namespace {

// 8-bit RGBA pixels, row after row.
struct Rgba {
  int size;
  std::vector<uint8_t> px;
  explicit Rgba(int n) : size(n), px(size_t(4) * n * n, 0) {}
  uint8_t* At(int x, int y) { return &px[size_t(4) * (y * size + x)]; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons <outdir> <size>...\n");
    return 2;
  }
  const unsigned char* sheet = PicturePixels(PicPoRight);
  const int sheetW = PictureSizes[PicPoRight].w;
  const int cell = 85, cellH = 52;
  Rgba square(cell);
  for (int y = 0; y < cellH; ++y)
    for (int x = 0; x < cell; ++x) {
      const unsigned char* p = sheet + 3 * (y * sheetW + x);
      uint8_t* q = square.At(x, y + (cell - cellH) / 2);
      bool key = p[0] < 8 && p[1] < 4 && p[2] < 8;  // what the game's colour key leaves out
      q[0] = p[0], q[1] = p[1], q[2] = p[2], q[3] = key ? 0 : 255;
    }
  for (int i = 2; i < argc; ++i) {
    int size = std::stoi(argv[i]);
    Rgba icon(size);
    // Each icon pixel averages the cell pixels under it (alpha-weighted), so
    // small sizes stay smooth and large ones stay sharp.
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        double sum[4] = {0, 0, 0, 0}, n = 0;
        for (int sy = y * cell / size; sy < std::max((y + 1) * cell / size, y * cell / size + 1); ++sy)
          for (int sx = x * cell / size; sx < std::max((x + 1) * cell / size, x * cell / size + 1); ++sx) {
            const uint8_t* p = square.At(sx, sy);
            for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
            sum[3] += p[3];
            ++n;
          }
        uint8_t* q = icon.At(x, y);
        for (int c = 0; c < 3; ++c) q[c] = uint8_t(sum[3] > 0 ? sum[c] / sum[3] : 0);
        q[3] = uint8_t(sum[3] / n);
      }
    std::string out = std::string(argv[1]) + "/poron-breaker-" + argv[i] + ".png";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = png_uint_32(size);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, out.c_str(), 0, icon.px.data(), 0, nullptr)) {
      std::fprintf(stderr, "make_icons: %s: %s\n", out.c_str(), image.message);
      return 1;
    }
  }
  return 0;
}
