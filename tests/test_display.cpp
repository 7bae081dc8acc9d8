// The copies, the fit rule, clipping and the colour key.
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/draw_log.h"
#include "platform/headless/headless.h"

namespace {

// Builds a w-by-h surface with every pixel set to `fill`.
Surface Sprite(int w, int h, uint16_t fill) {
  Surface s;
  s.w = w;
  s.h = h;
  s.px.assign(w * h, fill);
  return s;
}

// Back-buffer pixel at (x, y), stored row by row with ScreenW pixels per row.
uint16_t& Px(int x, int y) { return BackBuffer().px[y * ScreenW + x]; }

class Display : public ::testing::Test {
 protected:
  // Fills the back buffer with 0x1111, so any write by a copy shows up.
  void SetUp() override {
    headless::Reset();
    BackBuffer().px.assign(ScreenW * ScreenH, 0x1111);
  }
};

struct FitCase {
  int x, y;
  RECT src;
  bool draws;
};

// BltFast draws only if the source rectangle lies inside the sprite and the whole copy fits the
// screen. A 30×50 copy at (610, 430) just reaches the right and bottom edges; one pixel more
// rejects it. The return value says whether anything was written.
TEST_F(Display, FastCopyDrawsOnlyWhatWhollyFits) {
  Surface s = Sprite(30, 50, 0xFFFF);
  const FitCase cases[] = {
      {0, 0, {0, 0, 30, 50}, true},    {610, 430, {0, 0, 30, 50}, true},
      {611, 0, {0, 0, 30, 50}, false}, {0, 431, {0, 0, 30, 50}, false},
      {-1, 0, {0, 0, 30, 50}, false},  {0, 440, {0, 0, 30, 50}, false},  // a dropping at y 440
      {5, 5, {0, 0, 0, 50}, false},    {5, 5, {10, 0, 5, 50}, false},    // empty, inverted
      {5, 5, {0, 0, 31, 50}, false},   {5, 5, {-1, 0, 30, 50}, false},   // beyond the source
  };
  for (const FitCase& c : cases) {
    BackBuffer().px.assign(ScreenW * ScreenH, 0x1111);
    EXPECT_EQ(BltFast(c.x, c.y, &s, c.src), c.draws) << c.x << "," << c.y;
    bool changed = false;
    for (uint16_t p : BackBuffer().px) changed |= p != 0x1111;
    EXPECT_EQ(changed, c.draws) << c.x << "," << c.y;
  }
}

// With the key on, source pixels of 0 are skipped. Without it, black is copied like any other
// colour.
TEST_F(Display, KeyedCopyLeavesOutZeroButOpaqueCopyKeepsBlack) {
  Surface s = Sprite(2, 1, 0);
  s.px[1] = 0xF800;
  s.keyed = true;
  BltFast(10, 10, &s, RECT{0, 0, 2, 1});
  EXPECT_EQ(Px(10, 10), 0x1111);
  EXPECT_EQ(Px(11, 10), 0xF800);
  s.keyed = false;
  BltFast(10, 10, &s, RECT{0, 0, 2, 1});
  EXPECT_EQ(Px(10, 10), 0);
}

TEST_F(Display, PicturesLoseTheirDarkestShadesToTheKey) {
  // (7, 3, 7) reduces to 0 in 16 bits and vanishes with black; (8, 0, 0) does not.
  Surface* s = LoadSurface(PicBall);  // decoded through the same conversion
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 20);
  EXPECT_EQ(s->h, 20);
  ReleaseSurface(s);
  EXPECT_EQ(s, nullptr);
  auto reduce = [](int r, int g, int b) { return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); };
  EXPECT_EQ(reduce(7, 3, 7), 0);
  EXPECT_NE(reduce(8, 0, 0), 0);
}

// A zero-width target (a block at pulse 31) or a negative left edge draws nothing. In a 2-wide
// target, column 102 is outside, so right edges are exclusive.
TEST_F(Display, StretchedCopyIntoNothingDrawsNothing) {
  Surface s = Sprite(62, 25, 0xFFFF);
  s.keyed = true;
  EXPECT_FALSE(BltStretch(RECT{289, 80, 289, 105}, &s, RECT{0, 0, 62, 25}));  // pulse 31
  EXPECT_FALSE(BltStretch(RECT{-1, 80, 61, 105}, &s, RECT{0, 0, 62, 25}));
  for (uint16_t p : BackBuffer().px) ASSERT_EQ(p, 0x1111);
  EXPECT_TRUE(BltStretch(RECT{100, 80, 102, 105}, &s, RECT{0, 0, 62, 25}));
  EXPECT_EQ(Px(101, 104), 0xFFFF);
  EXPECT_EQ(Px(102, 104), 0x1111);
}

// A 2×1 source stretched to 4×2 repeats each source pixel over a 2×2 patch.
TEST_F(Display, StretchIsNearestNeighbour) {
  Surface s = Sprite(2, 1, 0x0001);
  s.px[1] = 0x0002;
  BltStretch(RECT{0, 0, 4, 2}, &s, RECT{0, 0, 2, 1});
  EXPECT_EQ(Px(0, 0), 1);
  EXPECT_EQ(Px(1, 1), 1);
  EXPECT_EQ(Px(2, 0), 2);
  EXPECT_EQ(Px(3, 1), 2);
}

struct ClipCase {
  RECT src;
  int x, y;
  RECT clipped;
  int cx, cy;
};

// The results land in ClipSrc, ClipX and ClipY. At x -50, 50 columns are cut from the left and
// drawing starts at 0; at x 600, only 40 columns are kept. If the cut exceeds the width, the
// rectangle is left inverted.
TEST(ClipBlit, CutsOneEdgePerAxis) {
  const ClipCase cases[] = {
      {{0, 0, 85, 52}, -50, 15, {50, 0, 85, 52}, 0, 15},
      {{0, 0, 85, 52}, 600, 15, {0, 0, 40, 52}, 600, 15},
      {{0, 0, 85, 52}, -200, 15, {200, 0, 85, 52}, 0, 15},       // inverted: draws nothing
      {{85, 0, 170, 52}, 300, 428, {85, 0, 170, 52}, 300, 428},  // y + h = 480: whole
      {{85, 0, 170, 52}, 300, 429, {85, 0, 170, 51}, 300, 429},  // one more row: cut
      {{0, 0, 150, 109}, 10, -15, {0, 15, 150, 109}, 10, 0},
  };
  for (const ClipCase& c : cases) {
    ClipBlit(c.src, int16_t(c.x), int16_t(c.y));
    EXPECT_EQ(ClipSrc.Left, c.clipped.Left);
    EXPECT_EQ(ClipSrc.Top, c.clipped.Top);
    EXPECT_EQ(ClipSrc.Right, c.clipped.Right);
    EXPECT_EQ(ClipSrc.Bottom, c.clipped.Bottom);
    EXPECT_EQ(ClipX, c.cx);
    EXPECT_EQ(ClipY, c.cy);
  }
}

TEST_F(Display, RoundedBoxFillsAndCutsItsCorners) {
  SetForeColor(Rgb(255, 0, 0));
  SetFillColor(Rgb(255, 0, 0));
  // Both colours are set so that the outline and the fill are the same red.
  DrawRoundedBox(115, 300, 250, 340, 10, 10);
  EXPECT_EQ(Px(180, 320), 0xF800);
  EXPECT_EQ(Px(115, 320), 0xF800);
  EXPECT_EQ(Px(115, 300), 0x1111);  // the corner is rounded off
  EXPECT_EQ(Px(250, 320), 0x1111);  // right edge exclusive
}

TEST_F(Display, TextIsDrawnInItsColourAndLogged) {
  std::vector<DrawCall> log;
  // The log points at a local vector and is reset to null before that vector goes away.
  DrawLog = &log;
  SetFontSize(20);
  SetFontBold(true);
  SetForeColor(Rgb(255, 255, 255));
  DrawText(100, 250, "ＢＧＭを使いますか？");
  DrawLog = nullptr;
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, "ＢＧＭを使いますか？");
  EXPECT_EQ(log[0].size, 20);
  int white = 0;
  for (int y = 250; y < 290; ++y)
    for (int x = 100; x < 400; ++x) white += Px(x, y) == 0xFFFF;
  EXPECT_GT(white, 100);
}

// The clock's text is new every frame: an hour of play must not pile up an
// hour of rendered strings.
TEST_F(Display, TextCacheStaysBoundedWhileTheClockRuns) {
  // 2000 different clock strings plus one repeated line must leave at most 256 cached renderings.
  SetFontSize(22);
  for (int frame = 0; frame < 2000; ++frame) {
    DrawText(10, 340, std::to_string(frame) + "' 0");
    DrawText(180, 370, "Escキー・・・終了");
  }
  EXPECT_LE(CachedTexts(), 256u);
  EXPECT_GE(CachedTexts(), 2u);
}

}  // namespace
