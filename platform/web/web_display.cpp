// The page's display: one 640x480 canvas, filled each frame from the RGB565
// back buffer, and the text masks drawn by the canvas in the web font.
#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/failure.h"
#include "platform/key_state.h"
#include "platform/text_raster.h"

// The JavaScript side, in page/glue.js; clang-format would mangle it.
// clang-format off
EM_JS(int, JsInitDisplay, (), { return Poron.initDisplay() ? 1 : 0; });
EM_JS(void, JsRestoreDisplay, (), { Poron.restoreDisplay(); });
EM_JS(int, JsPresent, (const uint8_t* rgba, double convertMs), {
  return Poron.present(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), convertMs) ? 1 : 0;
});
// Draws the string and says its size; JsTakeMask then hands over the coverage.
EM_JS(void, JsMeasureText, (const char* utf8, int points, int bold, int* size), {
  const s = Poron.rasterise(UTF8ToString(utf8), points, bold != 0);
  HEAP32[size >> 2] = s.w;
  HEAP32[(size >> 2) + 1] = s.h;
});
EM_JS(void, JsTakeMask, (uint8_t* alpha), { Poron.takeMask(HEAPU8.subarray(alpha)); });
// clang-format on

namespace {

bool shown;
std::vector<uint32_t> rgba;  // the canvas's pixels, red in the low byte

// Each 16-bit colour's canvas pixel: a lookup per pixel is the cheapest
// conversion there is. Made at start-up, not at compile time, where it would
// be a quarter of a megabyte more to download.
std::vector<uint32_t> rgbaOf565;

void MakeRgbaOf565() {
  rgbaOf565.resize(65536);
  for (uint32_t c = 0; c < 65536; ++c) {
    uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    r = r << 3 | r >> 2;
    g = g << 2 | g >> 4;
    b = b << 3 | b >> 2;
    rgbaOf565[c] = r | g << 8 | b << 16 | 0xFF000000u;
  }
}

}  // namespace

void InitDisplay() {
  if (!JsInitDisplay()) throw GameFailure("the page has no canvas to draw on");
  rgba.assign(size_t(ScreenW) * ScreenH, 0);
  if (rgbaOf565.empty()) MakeRgbaOf565();
  shown = true;
  BackBuffer();
}

void RestoreDisplay() {
  if (shown) JsRestoreDisplay();
  shown = false;
}

void Flip() {
  if (!shown) throw GameFailure("flip without a display");
  double start = emscripten_get_now();
  const uint32_t* table = rgbaOf565.data();
  const uint16_t* from = BackBuffer().px.data();
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = table[from[i]];
  if (!JsPresent(reinterpret_cast<const uint8_t*>(rgba.data()), emscripten_get_now() - start))
    throw GameFailure("the canvas would not take the frame");
  ForgetTaps();
}

TextMask RasteriseText(const std::string& utf8, int points, bool bold) {
  int size[2];
  JsMeasureText(utf8.c_str(), points, bold, size);
  TextMask m;
  m.w = size[0];
  m.h = size[1];
  m.alpha.resize(size_t(m.w) * m.h);
  if (!m.alpha.empty()) JsTakeMask(m.alpha.data());
  return m;
}
