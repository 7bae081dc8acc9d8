// Keys and the pointer as the game receives them on Windows.
#include <gtest/gtest.h>

#include "platform/win32/win32.h"

TEST(Win32Keys, FoldsSidesAndDropsWhatIsNoKey) {
  const struct {
    WPARAM vk;
    int16_t game;
  } cases[] = {
      {'A', 65},          {'Z', 90},       {'1', 49},       {VK_NUMPAD1, 97}, {VK_ESCAPE, 27},
      {VK_SHIFT, 16},     {VK_LSHIFT, 16}, {VK_RSHIFT, 16}, {VK_CONTROL, 17}, {VK_RCONTROL, 17},
      {VK_LMENU, 18},     {VK_F10, 121},   {VK_SPACE, 32},  {VK_UP, 38},      {VK_DOWN, 40},
      {VK_PROCESSKEY, 0}, {VK_PACKET, 0},  {VK_LBUTTON, 0}, {0, 0},           {0xFF, 0},
      {0x100, 0},
  };
  // Each pair checks one virtual key: letters and digits come out as their character codes, and
  // the left, right and generic shift and control keys all give 16 and 17. Keys that are not game
  // keys give 0; so do 0 and the out-of-range values 0xFF and 0x100.
  for (const auto& c : cases) EXPECT_EQ(GameKey(c.vk), c.game) << "virtual key " << c.vk;
}

TEST(Win32Pointer, PictureKeepsItsAspectBetweenBars) {
  const struct {
    int w, h;
    Viewport v;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {1280, 1024, {0, 32, 1280, 960}},
      {3840, 2160, {480, 0, 2880, 2160}},
      {1, 1, {0, 0, 1, 0}},
      {0, 600, {0, 0, 0, 0}},
  };
  // Each box is the 4:3 picture placed in the centre. At 1920x1080 the full height gives a width
  // of 1080*4/3 = 1440, so the box starts (1920-1440)/2 = 240 in. At 1280x1024 the full width
  // gives a height of 960, with 32 rows above. A 1x1 window expects height 0, and a zero width
  // expects an all-zero box.
  for (const auto& c : cases) {
    Viewport v = FitPicture(c.w, c.h);
    EXPECT_EQ(v.x, c.v.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, c.v.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.w, c.v.w) << c.w << "x" << c.h;
    EXPECT_EQ(v.h, c.v.h) << c.w << "x" << c.h;
  }
}

TEST(Win32Pointer, MapsToTheScreenAndClampsOnTheBars) {
  Viewport wide = FitPicture(1920, 1080);  // bars left and right
  const struct {
    int cx, cy;
    int32_t x, y;
  } cases[] = {
      {240, 0, 0, 0},   {1679, 1079, 639, 479}, {960, 540, 320, 240}, {0, 500, 0, 222}, {1919, 500, 639, 222},
      {-50, -50, 0, 0}, {5000, 5000, 639, 479}, {241, 2, 0, 0},       {243, 3, 1, 1},
  };
  // With the box at x 240, width 1440: client (960,540) maps to (720*640/1440, 540*480/1080) =
  // (320,240). Points (241,2) and (243,3) check rounding down, to 0,0 and 1,1. Points on or past
  // the bars clamp to 0 or 639/479.
  for (const auto& c : cases) {
    // Starting at -1 shows whether the call wrote both outputs.
    int32_t x = -1, y = -1;
    ClientToScreen640(wide, c.cx, c.cy, &x, &y);
    EXPECT_EQ(x, c.x) << c.cx << "," << c.cy;
    EXPECT_EQ(y, c.y) << c.cx << "," << c.cy;
  }
  int32_t x = -1, y = -1;
  // An empty box must still write 0,0.
  ClientToScreen640(Viewport{}, 100, 100, &x, &y);  // minimised: no picture at all
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}
