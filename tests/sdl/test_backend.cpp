// The SDL backend's keyboard mapping, checked without a window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_keys.h"
#include "platform/system.h"

namespace {

SDL_Keysym Key(SDL_Scancode sc, SDL_Keycode sym = SDLK_UNKNOWN) {
  SDL_Keysym k{};
  k.scancode = sc;
  k.sym = sym;
  return k;
}

TEST(VirtualKey, EveryKeyHasItsWindowsCode) {
  struct Case {
    SDL_Scancode sc;
    SDL_Keycode sym;
    int16_t vk;
  };
  const Case cases[] = {
      {SDL_SCANCODE_Y, SDLK_z, 'Z'},          // a German keyboard: the letter follows the layout
      {SDL_SCANCODE_Z, SDLK_UNKNOWN, 'Z'},    // a Cyrillic one: the letter's place
      {SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},  // a French one: digits by place
      {SDL_SCANCODE_0, SDLK_0, '0'},
      {SDL_SCANCODE_KP_3, SDLK_KP_3, 99},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 16},
      {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 17},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, 32},
      {SDL_SCANCODE_UP, SDLK_UP, 38},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, 40},
      {SDL_SCANCODE_F12, SDLK_F12, 123},
      // The screen keys' codes: both Enters are one key to the screen-key rule.
      {SDL_SCANCODE_F11, SDLK_F11, 122},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 13},
      // Keys that used to be dropped.
      {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 20},
      {SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, 144},
      {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, 219},
      {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, 221},
      {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, 220},
      {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 222},
      {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 192},
      {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, 111},
      {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, 106},
      {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 109},
      {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 107},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 110},
      {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 44},
      {SDL_SCANCODE_PAUSE, SDLK_PAUSE, 19},
      {SDL_SCANCODE_LGUI, SDLK_LGUI, 91},
      {SDL_SCANCODE_RGUI, SDLK_RGUI, 92},
      {SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 93},
      {SDL_SCANCODE_F13, SDLK_F13, 124},
      {SDL_SCANCODE_F24, SDLK_F24, 135},
      {SDL_SCANCODE_LANG5, SDLK_UNKNOWN, 243},           // 半角/全角
      {SDL_SCANCODE_INTERNATIONAL4, SDLK_UNKNOWN, 28},   // 変換
      {SDL_SCANCODE_INTERNATIONAL5, SDLK_UNKNOWN, 29},   // 無変換
      {SDL_SCANCODE_INTERNATIONAL2, SDLK_UNKNOWN, 242},  // かな
      {SDL_SCANCODE_INTERNATIONAL3, SDLK_UNKNOWN, 220},  // ¥
      {SDL_SCANCODE_INTERNATIONAL1, SDLK_UNKNOWN, 226},  // ろ
      {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, OtherKey},    // named by nobody
      {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, OtherKey},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VirtualKey(Key(c.sc, c.sym)), c.vk) << SDL_GetScancodeName(c.sc) << " (" << int(c.sc) << ")";
}

TEST(VirtualKey, NoScancodeIsDropped) {
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    int16_t vk = VirtualKey(Key(SDL_Scancode(sc)));
    EXPECT_TRUE(vk >= 1 && vk <= 255) << sc << " gives " << vk;
  }
}

std::vector<int16_t> released;

// A key the mapping did not know never reached the handlers, so releasing it
// could not answer a question.
TEST(VirtualKey, UnusualKeysReachTheHandlers) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SetEventHandlers({nullptr, [](int16_t vk) { released.push_back(vk); }, nullptr});
  for (SDL_Scancode sc : {SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_INTERNATIONAL4, SDL_SCANCODE_AC_BACK}) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym = Key(sc);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  DoEvents();
  SetEventHandlers({});
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  EXPECT_EQ(released, (std::vector<int16_t>{20, 28, OtherKey}));
}

}  // namespace
