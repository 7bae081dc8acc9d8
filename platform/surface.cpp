// Software copies on RGB565 surfaces, shared by every backend.
#include <algorithm>
#include <cstring>

#include "assets/pictures.h"
#include "platform/display.h"
#include "platform/draw_log.h"
#include "platform/failure.h"

// When set, every BltFast and BltStretch appends a record here, including those rejected by Fits,
// with `drawn` saying which were carried out.
std::vector<DrawCall>* DrawLog;
// While false, copies are still checked, logged and answered with their fit, but no pixel is
// written.
bool DrawingOn = true;
// ClipBlit's results, read by its caller: the cut source rectangle and where it lands.
RECT ClipSrc;
int16_t ClipX, ClipY;

namespace {

// Allocated on first use by BackBuffer, not at load.
Surface backBuffer;

bool Empty(const RECT& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }
bool Inside(const RECT& r, int w, int h) {
  return r.Left >= 0 && r.Top >= 0 && r.Right <= w && r.Bottom <= h;
}
// Nothing is clipped here: a copy reaching past its source surface or the screen is refused whole.
bool Fits(const RECT& dst, const Surface* s, const RECT& src) {
  return s && !Empty(src) && !Empty(dst) && Inside(src, s->w, s->h) && Inside(dst, ScreenW, ScreenH);
}
void Log(DrawCall::Kind kind, const Surface* s, const RECT& src, const RECT& dst, bool drawn) {
  if (!DrawLog) return;
  DrawCall c{kind};
  c.pic = s ? s->pic : -1;
  c.src = src;
  c.dst = dst;
  c.drawn = drawn;
  DrawLog->push_back(c);
}

}  // namespace

Surface& BackBuffer() {
  // The first call sizes the buffer to the screen and clears it to 0.
  if (backBuffer.px.empty()) {
    backBuffer.w = ScreenW;
    backBuffer.h = ScreenH;
    backBuffer.px.assign(ScreenW * ScreenH, 0);
  }
  return backBuffer;
}

// The caller owns the returned surface and frees it with ReleaseSurface.
Surface* LoadSurface(PictureId pic) {
  const unsigned char* rgb = pic >= 0 && pic < PictureCount ? PicturePixels(pic) : nullptr;
  if (!rgb) throw GameFailure("no built-in picture number " + std::to_string(int(pic)));
  auto* s = new Surface;
  s->pic = pic;
  s->w = PictureSizes[pic].w;
  s->h = PictureSizes[pic].h;
  s->px.resize(size_t(s->w) * s->h);
  // Reduce to the display's 16 bits once, so the darkest shades become the key.
  for (size_t i = 0; i < s->px.size(); ++i) {
    const unsigned char* p = rgb + 3 * i;
    // Keeps the top 5, 6 and 5 bits: white (255,255,255) gives 0xFFFF, while (7,3,7) gives 0, the
    // transparent value once keyed.
    s->px[i] = uint16_t((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3));
  }
  return s;
}

void SetColorKey(Surface* s) {
  if (!s) throw GameFailure("colour key on a missing surface");
  s->keyed = true;
}

void ReleaseSurface(Surface*& s) {
  delete s;
  s = nullptr;
}

bool BltFast(int32_t x, int32_t y, const Surface* s, const RECT& src) {
  // The destination has the source's size, placed with its top-left at (x, y).
  RECT dst{x, y, x + (src.Right - src.Left), y + (src.Bottom - src.Top)};
  bool fits = Fits(dst, s, src);
  Log(DrawCall::Copy, s, src, dst, fits);
  if (!fits || !DrawingOn) return fits;
  Surface& bb = BackBuffer();
  int w = src.Right - src.Left;
  for (int row = 0; row < src.Bottom - src.Top; ++row) {
    const uint16_t* from = &s->px[(src.Top + row) * s->w + src.Left];
    uint16_t* to = &bb.px[(y + row) * ScreenW + x];
    if (!s->keyed) {
      std::memcpy(to, from, size_t(w) * 2);
      continue;
    }
    // Written without a branch, so the compiler can copy many pixels at once.
    for (int i = 0; i < w; ++i) to[i] = from[i] ? from[i] : to[i];
  }
  return true;
}

bool BltStretch(const RECT& dst, const Surface* s, const RECT& src) {
  bool fits = Fits(dst, s, src);
  Log(DrawCall::Stretch, s, src, dst, fits);
  if (!fits || !DrawingOn) return fits;
  Surface& bb = BackBuffer();
  int dw = dst.Right - dst.Left, dh = dst.Bottom - dst.Top;
  int sw = src.Right - src.Left, sh = src.Bottom - src.Top;
  for (int row = 0; row < dh; ++row) {
    // Nearest-neighbour sampling by integer division: with sh = 10 and dh = 20, screen rows 0 and
    // 1 read source row 0, rows 2 and 3 read row 1.
    const uint16_t* from = &s->px[(src.Top + row * sh / dh) * s->w + src.Left];
    uint16_t* to = &bb.px[(dst.Top + row) * ScreenW + dst.Left];
    for (int i = 0; i < dw; ++i) {
      uint16_t p = from[i * sw / dw];
      if (p || !s->keyed) to[i] = p;
    }
  }
  return true;
}

// Only one edge per axis is cut: no sprite drawn this way is wider than the screen.
void ClipBlit(const RECT& src, int16_t x, int16_t y) {
  int32_t w = src.Right - src.Left, h = src.Bottom - src.Top;
  ClipSrc = src;
  ClipX = x;
  ClipY = y;
  // A sprite at x = -5 with src.Left = 10 becomes ClipX = 0, ClipSrc.Left = 15.
  if (x < 0) {
    ClipX = 0;
    ClipSrc.Left = src.Left - x;
  } else if (x + w > ScreenW) {
    // A sprite overhanging the right edge by 10 pixels loses 10 from its source's Right.
    ClipSrc.Right = src.Right - (x + w - ScreenW);
  }
  if (y < 0) {
    ClipY = 0;
    ClipSrc.Top = src.Top - y;
  } else if (y + h > ScreenH) {
    ClipSrc.Bottom = src.Bottom - (y + h - ScreenH);
  }
}

RECT ItemHolderRect() { return RECT{88, 80, 150, 105}; }
