// Draws the desktop icons from the flier's first pose: the black around it
// becomes transparent, the cell is centred on a square and scaled to each size.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "assets/pictures.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons <outdir> <size>...\n");
    return 2;
  }
  const unsigned char* sheet = PicturePixels(PicPoRight);
  const int sheetW = PictureSizes[PicPoRight].w;
  const int cell = 85, cellH = 52;
  SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, cell, cell, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(square, nullptr, 0);
  for (int y = 0; y < cellH; ++y)
    for (int x = 0; x < cell; ++x) {
      const unsigned char* p = sheet + 3 * (y * sheetW + x);
      auto q = static_cast<uint8_t*>(square->pixels) + (y + (cell - cellH) / 2) * square->pitch + 4 * x;
      bool key = p[0] < 8 && p[1] < 4 && p[2] < 8;  // what the game's colour key leaves out
      q[0] = p[0], q[1] = p[1], q[2] = p[2], q[3] = key ? 0 : 255;
    }
  for (int i = 2; i < argc; ++i) {
    int size = std::stoi(argv[i]);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    // Each icon pixel averages the cell pixels under it (alpha-weighted), so
    // small sizes stay smooth and large ones stay sharp.
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        double sum[4] = {0, 0, 0, 0}, n = 0;
        for (int sy = y * cell / size; sy < std::max((y + 1) * cell / size, y * cell / size + 1); ++sy)
          for (int sx = x * cell / size; sx < std::max((x + 1) * cell / size, x * cell / size + 1); ++sx) {
            auto p = static_cast<uint8_t*>(square->pixels) + sy * square->pitch + 4 * sx;
            for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
            sum[3] += p[3];
            ++n;
          }
        auto q = static_cast<uint8_t*>(icon->pixels) + y * icon->pitch + 4 * x;
        for (int c = 0; c < 3; ++c) q[c] = uint8_t(sum[3] > 0 ? sum[c] / sum[3] : 0);
        q[3] = uint8_t(sum[3] / n);
      }
    std::string out = std::string(argv[1]) + "/poron-breaker-" + argv[i] + ".png";
    if (IMG_SavePNG(icon, out.c_str()) != 0) {
      std::fprintf(stderr, "make_icons: %s: %s\n", out.c_str(), IMG_GetError());
      return 1;
    }
    SDL_FreeSurface(icon);
  }
  return 0;
}
