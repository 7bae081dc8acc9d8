// The built-in pictures as the game sees them: decoded to RGB565, where a
// keyed picture's value 0 is see-through. These guard the art against the
// faults that would show on screen: a wrong size, a solid corner that draws a
// black box around a sprite, a flier pose spilling into its neighbour's cell,
// a hole punched through an opaque picture, a cage that hides the flier.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>

#include "assets/picture_id.h"
#include "platform/display.h"

namespace {

struct Point {
  int x, y;
};

// Owns one decoded picture for the length of a test.
class Picture {
 public:
  explicit Picture(PictureId id) : s_(LoadSurface(id)) {}
  ~Picture() { ReleaseSurface(s_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  const Surface& operator*() const { return *s_; }
  uint16_t At(int x, int y) const { return s_->px[static_cast<size_t>(y) * s_->w + x]; }
  // How many pixels of the rectangle [x0, x1) x [y0, y1) are value 0.
  int ZerosIn(int x0, int y0, int x1, int y1) const {
    int zeros = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) zeros += At(x, y) == 0;
    return zeros;
  }

 private:
  Surface* s_;
};

// ---------------------------------------------------------------- every picture

class EveryPicture : public testing::TestWithParam<int> {};

TEST_P(EveryPicture, DecodesAtItsCatalogueSize) {
  const auto id = static_cast<PictureId>(GetParam());
  const Picture pic(id);
  EXPECT_EQ((*pic).w, PictureSizes[id].w);
  EXPECT_EQ((*pic).h, PictureSizes[id].h);
  EXPECT_EQ((*pic).px.size(), static_cast<size_t>((*pic).w) * (*pic).h);
}

INSTANTIATE_TEST_SUITE_P(Pictures, EveryPicture, testing::Range(0, int(PictureCount)),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(PictureNames[info.param]);
                         });

// ---------------------------------------------------------------- keyed sprites

// `solid` lies on the drawing; `hole`, where given, is the open middle of a
// frame that must stay see-through.
struct KeyedCase {
  PictureId pic;
  Point solid;
  bool framed = false;
  Point hole = {0, 0};
};

void PrintTo(const KeyedCase& c, std::ostream* os) { *os << PictureNames[c.pic]; }

class KeyedPicture : public testing::TestWithParam<KeyedCase> {};

TEST_P(KeyedPicture, CornersAreSeeThroughAndTheDrawingIsSolid) {
  const KeyedCase& c = GetParam();
  const Picture pic(c.pic);
  const int w = (*pic).w, h = (*pic).h;
  EXPECT_EQ(pic.At(0, 0), 0);
  EXPECT_EQ(pic.At(w - 1, 0), 0);
  EXPECT_EQ(pic.At(0, h - 1), 0);
  EXPECT_EQ(pic.At(w - 1, h - 1), 0);
  EXPECT_NE(pic.At(c.solid.x, c.solid.y), 0);
  if (c.framed) {
    EXPECT_EQ(pic.At(c.hole.x, c.hole.y), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, KeyedPicture,
    testing::Values(
        KeyedCase{PicTitle1, {16, 75}},  // stem of the P
        KeyedCase{PicTitle2, {15, 75}},  // stem of the B
        KeyedCase{PicBlock, {31, 12}}, KeyedCase{PicBlock2, {31, 12}}, KeyedCase{PicBall, {10, 10}},
        KeyedCase{PicPad, {32, 9}}, KeyedCase{PicBakuhatu, {25, 21}}, KeyedCase{PicFun, {15, 40}},
        KeyedCase{PicBaliyer, {5, 25}, true, {50, 25}}, KeyedCase{PicGameOver, {8, 30}},  // stem of the G
        KeyedCase{PicTama, {5, 5}}, KeyedCase{PicKago, {13, 56}, true, {75, 56}},  // left post, open middle
        KeyedCase{PicBlock3, {26, 12}}, KeyedCase{PicBlock4, {26, 12}},
        KeyedCase{PicClear, {8, 30}},    // stem of the S
        KeyedCase{PicGClear, {9, 40}}),  // stem of the G
    [](const testing::TestParamInfo<KeyedCase>& info) { return std::string(PictureNames[info.param.pic]); });

// The flier is drawn at (cage.x + 32, cage.y + 30): no part of the cage may
// cover any of its 85 x 52 pixels.
TEST(Cage, LeavesTheWholeFlierVisible) {
  const Picture cage(PicKago);
  EXPECT_EQ(cage.ZerosIn(32, 30, 32 + 85, 30 + 52), 85 * 52);
}

// ---------------------------------------------------------------- flier poses

struct SheetCase {
  PictureId pic;
  int bodyX;  // x of the middle of the body within a cell
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << PictureNames[c.pic]; }

class FlierSheet : public testing::TestWithParam<SheetCase> {};

// Frame n is copied as the source (85n, 0, 85n + 85, 52), so each pose must be
// drawn in its own cell and leave the cell's outer columns empty; otherwise a
// sliver of the neighbouring pose travels with the flier.
TEST_P(FlierSheet, EveryPoseStaysInsideItsOwnCell) {
  const Picture sheet(GetParam().pic);
  for (int pose = 0; pose < 6; ++pose) {
    SCOPED_TRACE("pose " + std::to_string(pose));
    const int left = pose * 85;
    EXPECT_NE(sheet.At(left + GetParam().bodyX, 32), 0);
    EXPECT_EQ(sheet.ZerosIn(left, 0, left + 1, 52), 52);
    EXPECT_EQ(sheet.ZerosIn(left + 84, 0, left + 85, 52), 52);
    EXPECT_LT(sheet.ZerosIn(left, 0, left + 85, 52), 85 * 52 * 3 / 4) << "too little of the flier drawn";
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, FlierSheet,
                         testing::Values(SheetCase{PicPoRight, 37}, SheetCase{PicPoLeft, 84 - 37}),
                         [](const testing::TestParamInfo<SheetCase>& info) {
                           return std::string(PictureNames[info.param.pic]);
                         });

// ---------------------------------------------------------------- opaque pictures

// The background and the banner are copied without the key, but a 0 there
// would still be black in a place meant to show land or the red strip.
struct OpaqueCase {
  PictureId pic;
  int top;  // rows from here to the bottom must be free of 0
};

void PrintTo(const OpaqueCase& c, std::ostream* os) { *os << PictureNames[c.pic]; }

class OpaquePicture : public testing::TestWithParam<OpaqueCase> {};

TEST_P(OpaquePicture, HasNoBlackHolesBelowItsSky) {
  const Picture pic(GetParam().pic);
  EXPECT_EQ(pic.ZerosIn(0, GetParam().top, (*pic).w, (*pic).h), 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, OpaquePicture,
                         testing::Values(OpaqueCase{PicHaikei1, 180},  // hills and field
                                         OpaqueCase{PicRogo, 0}),      // the whole strip
                         [](const testing::TestParamInfo<OpaqueCase>& info) {
                           return std::string(PictureNames[info.param.pic]);
                         });

// The status texts (white, yellow, green, cyan) and the paddle stand on the
// band below y 320; nothing bright may sit behind them.
TEST(Background, StatusBandStaysDark) {
  const Picture bg(PicHaikei1);
  int brightest = 0;
  for (int y = 320; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const uint16_t v = bg.At(x, y);
      const int r = (v >> 11) * 255 / 31, g = (v >> 5 & 63) * 255 / 63, b = (v & 31) * 255 / 31;
      brightest = std::max({brightest, r, g, b});
    }
  EXPECT_LT(brightest, 176);
}

}  // namespace
