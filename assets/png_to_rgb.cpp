// Unpacks one PNG into raw 8-bit RGB triplets, row after row, for embedding:
//   png_to_rgb [--rgba] <in.png> <out.rgb>
// Alpha is dropped, not blended: every picture is drawn on an opaque ground,
// and what a decoder reads from the PNG is exactly what the game shows. The
// window's icon keeps its alpha (--rgba): the desktop draws it on its own ground.
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  bool keepAlpha = argc == 4 && std::string(argv[1]) == "--rgba";
  if (keepAlpha) ++argv, --argc;
  if (argc != 3) {
    std::fprintf(stderr, "usage: png_to_rgb [--rgba] <in.png> <out.rgb>\n");
    return 2;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<png_byte> rgba;
  if (png_image_begin_read_from_file(&image, argv[1])) {
    // 8-bit RGBA out of 8-bit RGB or RGBA in: no gamma, no premultiplying.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
  }
  if (PNG_IMAGE_FAILED(image) || rgba.empty()) {
    std::fprintf(stderr, "png_to_rgb: %s: %s\n", argv[1], image.message[0] ? image.message : "no pixels");
    return 1;
  }
  std::vector<png_byte> rgb;
  rgb.reserve(rgba.size());
  for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), &rgba[i], &rgba[i + (keepAlpha ? 4 : 3)]);
  std::FILE* out = std::fopen(argv[2], "wb");
  bool written = out && std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size();
  if (out && std::fclose(out) != 0) written = false;
  if (!written) {
    std::fprintf(stderr, "png_to_rgb: cannot write %s\n", argv[2]);
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
