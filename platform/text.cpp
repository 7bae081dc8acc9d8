// Text and boxes on the back buffer, shared by both backends. Strings are
// rendered once per (text, size, boldness) into coverage masks and blended
// in the colour of the moment, so a frame's texts cost a few small blends.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <utility>
#include <tuple>

#include "platform/display.h"
#include "platform/draw_log.h"
#include "platform/failure.h"

namespace {

struct TextState {
  int size = 22;
  bool bold = true;
  uint32_t fore = 0, fill = 0xFFFFFF;
} pen;

struct Mask {
  int w = 0, h = 0;
  std::vector<uint8_t> alpha;
};

std::string fontFile;
// The open fonts, closed when the program ends, so that a leak check at the
// end (the sanitizer builds of the tests) sees only real leaks.
struct Fonts : std::map<std::pair<int, bool>, TTF_Font*> {
  ~Fonts() {
    for (auto& entry : *this) TTF_CloseFont(entry.second);
    if (TTF_WasInit()) TTF_Quit();
  }
} fonts;
// The clock's text changes every frame, so the cache keeps two generations:
// strings used since the last turnover, and those of the turnover before. A
// string still in use is carried over; the rest go, and memory stays bounded.
using MaskKey = std::tuple<std::string, int, bool>;
std::map<MaskKey, Mask> masks, olderMasks;
constexpr size_t MasksPerGeneration = 128;

// A proportional Japanese gothic face, as close as we have to the one the
// screens were laid out for.
std::string FindFontFile() {
  FcInit();
  std::string found;
  for (const char* name : {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "sans-serif:lang=ja"}) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
      std::string fam = reinterpret_cast<char*>(family);
      // Take the named face only when fontconfig really has it; the last entry
      // accepts whatever Japanese face it offers.
      if (fam.find(std::string(name).substr(0, 3)) != std::string::npos || name[0] == 's')
        found = reinterpret_cast<char*>(file);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    if (!found.empty()) break;
  }
  FcFini();  // needed for this one look only
  return found;
}

TTF_Font* Font(int size, bool bold) {
  auto key = std::make_pair(size, bold);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) throw GameFailure(std::string("text: ") + TTF_GetError());
  if (fontFile.empty()) fontFile = FindFontFile();
  if (fontFile.empty()) throw GameFailure("no Japanese font found (install fonts-ipafont-gothic)");
  TTF_Font* f = TTF_OpenFontDPI(fontFile.c_str(), size, 96, 96);
  if (!f) throw GameFailure("cannot open font " + fontFile + ": " + TTF_GetError());
  TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  fonts[key] = f;
  return f;
}

const Mask& Render(const std::string& text, int size, bool bold) {
  auto key = std::make_tuple(text, size, bold);
  auto it = masks.find(key);
  if (it != masks.end()) return it->second;
  if (masks.size() >= MasksPerGeneration) olderMasks = std::exchange(masks, {});
  if (auto old = olderMasks.find(key); old != olderMasks.end())
    return masks.emplace(key, std::move(old->second)).first->second;
  Mask m;
  if (!text.empty()) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(Font(size, bold), text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) throw GameFailure(std::string("text: ") + TTF_GetError());
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) throw GameFailure(std::string("text: ") + SDL_GetError());
    m.w = argb->w;
    m.h = argb->h;
    m.alpha.resize(size_t(m.w) * m.h);
    for (int y = 0; y < m.h; ++y) {
      auto row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < m.w; ++x) m.alpha[y * m.w + x] = uint8_t(row[x] >> 24);
    }
    SDL_FreeSurface(argb);
  }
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
  const Mask& m = Render(utf8, pen.size, pen.bold);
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
