// Builds a scene on the headless backend through the game's own frame
// procedure and writes what the player would see as a PNG:
//   poron_screenshot <scene> <out.png>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "platform/display.h"
#include "tests/support/scenes.h"

namespace {

bool Save(const std::string& file) {
  const Surface& bb = BackBuffer();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(bb.px.data()), ScreenW, ScreenH,
                                                      16, ScreenW * 2, SDL_PIXELFORMAT_RGB565);
  bool ok = s && IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const auto& all = scenes::All();
  if (argc != 3 || !all.count(argv[1])) {
    std::fprintf(stderr, "usage: poron_screenshot <scene> <out.png>; scenes:");
    for (const auto& [name, make] : all) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  all.at(argv[1])();
  if (!Save(argv[2])) {
    std::fprintf(stderr, "poron_screenshot: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
