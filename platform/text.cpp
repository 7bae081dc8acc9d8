// Text and boxes on the back buffer, shared by every backend. Strings are
// rendered once per (text, size, boldness) into coverage masks and blended
// in the colour of the moment, so a frame's texts cost a few small blends.
// The system's own renderer only makes the masks (RasteriseText).
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <tuple>

#include "platform/display.h"
#include "platform/draw_log.h"
#include "platform/text_raster.h"

namespace {

struct TextState {
  int size = 22;
  bool bold = true;
  uint32_t fore = 0, fill = 0xFFFFFF;
} pen;

// The clock's text changes every frame, so the cache keeps two generations:
// strings used since the last turnover, and those of the turnover before. A
// string still in use is carried over; the rest go, and memory stays bounded.
using MaskKey = std::tuple<std::string, int, bool>;
std::map<MaskKey, TextMask> masks, olderMasks;
constexpr size_t MasksPerGeneration = 128;

const TextMask& Render(const std::string& text, int size, bool bold) {
  auto key = std::make_tuple(text, size, bold);
  auto it = masks.find(key);
  if (it != masks.end()) return it->second;
  if (masks.size() >= MasksPerGeneration) olderMasks = std::exchange(masks, {});
  if (auto old = olderMasks.find(key); old != olderMasks.end())
    return masks.emplace(key, std::move(old->second)).first->second;
  TextMask m;
  if (!text.empty()) m = RasteriseText(text, size, bold);
  return masks.emplace(key, std::move(m)).first->second;
}

uint16_t To565(uint32_t bgr) {
  return uint16_t(((bgr & 255) >> 3) << 11 | ((bgr >> 8 & 255) >> 2) << 5 | (bgr >> 16 & 255) >> 3);
}

// Blends a 16-bit pixel towards `colour` (also 16-bit) by coverage a (0-255),
// channel by channel in the pixel's own 5 and 6 bits: shifts, no divisions,
// since the texts are most of a frame's work.
uint16_t Blend(uint16_t dst, uint16_t colour, int a) {
  int w = a + (a >> 7);  // 0-256
  int r = dst >> 11, g = dst >> 5 & 63, b = dst & 31;
  r += ((colour >> 11) - r) * w >> 8;
  g += ((colour >> 5 & 63) - g) * w >> 8;
  b += ((colour & 31) - b) * w >> 8;
  return uint16_t(r << 11 | g << 5 | b);
}

void PutSpan(int y, int x1, int x2, uint16_t c) {
  if (y < 0 || y >= ScreenH) return;
  Surface& bb = BackBuffer();
  for (int x = std::max(x1, 0); x < std::min(x2, ScreenW); ++x) bb.px[y * ScreenW + x] = c;
}

}  // namespace

size_t CachedTexts() { return masks.size() + olderMasks.size(); }

void SetFontSize(int points) { pen.size = points; }
void SetFontBold(bool bold) { pen.bold = bold; }
void SetForeColor(uint32_t bgr) { pen.fore = bgr; }
void SetFillColor(uint32_t bgr) { pen.fill = bgr; }

void DrawText(int32_t x, int32_t y, const std::string& utf8) {
  if (DrawLog) {
    DrawCall c{DrawCall::Text};
    c.dst = RECT{x, y, x, y};
    c.text = utf8;
    c.size = pen.size;
    c.bold = pen.bold;
    c.colour = pen.fore;
    c.drawn = true;
    DrawLog->push_back(c);
  }
  if (!DrawingOn) return;
  const TextMask& m = Render(utf8, pen.size, pen.bold);
  Surface& bb = BackBuffer();
  uint16_t colour = To565(pen.fore);
  int col0 = std::max(0, -x), col1 = std::min(m.w, ScreenW - x);
  for (int row = std::max(0, -y); row < std::min(m.h, ScreenH - y); ++row) {
    const uint8_t* coverage = &m.alpha[row * m.w];
    uint16_t* to = &bb.px[(y + row) * ScreenW + x];
    for (int col = col0; col < col1; ++col) {
      int a = coverage[col];
      if (a == 255)
        to[col] = colour;
      else if (a)
        to[col] = Blend(to[col], colour, a);
    }
  }
}

// Like the window's rounded rectangle: right and bottom exclusive, corners cut
// by a quarter ellipse of cw x ch, filled, with a one-pixel outline.
void DrawRoundedBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int cw, int ch) {
  if (DrawLog) {
    DrawCall c{DrawCall::Box};
    c.dst = RECT{x1, y1, x2, y2};
    c.colour = pen.fore;
    c.fill = pen.fill;
    c.drawn = x2 > x1 && y2 > y1;
    DrawLog->push_back(c);
  }
  if (!DrawingOn || x2 <= x1 || y2 <= y1) return;
  double rx = cw / 2.0, ry = ch / 2.0;
  auto inset = [&](int y) {
    double dy = 0;
    if (y < y1 + ry) dy = y1 + ry - y - 0.5;
    else if (y >= y2 - ry) dy = y - (y2 - ry) + 0.5;
    if (dy <= 0) return 0;
    double t = std::min(1.0, dy / ry);
    return int(rx - rx * std::sqrt(1 - t * t) + 0.5);
  };
  uint16_t fill = To565(pen.fill), line = To565(pen.fore);
  for (int y = y1; y < y2; ++y) {
    int in = inset(y);
    bool edge = y == y1 || y == y2 - 1;
    PutSpan(y, x1 + in, x2 - in, edge ? line : fill);
    if (!edge) {
      PutSpan(y, x1 + in, x1 + in + 1, line);
      PutSpan(y, x2 - in - 1, x2 - in, line);
    }
  }
}
