// GDI text masks in the shipped face: real glyphs, one line high, bold
// heavier than regular. The face must be in fonts/ beside the test program.
#include <gtest/gtest.h>

#include "platform/failure.h"
#include "platform/win32/win32.h"

#if __has_include("platform/text_raster.h")
#include "platform/text_raster.h"
#else
#include <vector>
struct TextMask {
  int w = 0, h = 0;
  std::vector<uint8_t> alpha;
};
TextMask RasteriseText(const std::string& utf8, int points, bool bold);
#endif

namespace {
long Ink(const TextMask& m) {
  long sum = 0;
  for (uint8_t a : m.alpha) sum += a;
  return sum;
}
}  // namespace

TEST(GdiText, DrawsJapaneseGlyphsInTheShippedFace) {
  TextMask stage = RasteriseText("ステージ１", 22, true);
  TextMask other = RasteriseText("ゲームオーバー", 22, true);
  ASSERT_GT(stage.w, 0);
  EXPECT_EQ(stage.alpha.size(), size_t(stage.w) * stage.h);
  // 22 points at 96 dpi are 29 pixels of characters; the line is a little more.
  EXPECT_GE(stage.h, 29);
  EXPECT_LE(stage.h, 40);
  EXPECT_GT(Ink(stage), 0);
  EXPECT_NE(stage.alpha, other.alpha);
  // Smoothed edges: coverage between none and full.
  bool partial = false;
  for (uint8_t a : stage.alpha) partial |= a > 0 && a < 255;
  EXPECT_TRUE(partial);
}

TEST(GdiText, SizesAndBoldnessShowInTheMask) {
  TextMask regular = RasteriseText("Poron", 12, false), bold = RasteriseText("Poron", 12, true);
  TextMask big = RasteriseText("Poron", 24, false);
  EXPECT_GT(Ink(bold), Ink(regular));
  EXPECT_GT(big.h, regular.h);
  EXPECT_GT(big.w, regular.w);
  EXPECT_EQ(Ink(RasteriseText("   ", 12, false)), 0);
  EXPECT_EQ(RasteriseText("", 12, false).w, 0);
}
