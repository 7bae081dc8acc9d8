// The page and the program share their names: the page's own listeners
// (glue.js, input.js) queue input that reaches the game through the one input
// path, and the key codes the build wrote into the page are the game's own.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_state.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "platform/web/web.h"

// clang-format off
// A browser event as the page's listener for `type` receives it.
EM_JS(void, Hear, (const char* type, int keyCode, int button), {
  window.listeners[UTF8ToString(type)]({keyCode, button, preventDefault() {}});
});
// The page goes out of sight, as the browser tells it.
EM_JS(void, HidePage, (), {
  document.visibilityState = 'hidden';
  window.listeners['document:visibilitychange']();
  document.visibilityState = 'visible';
});
// A key code of the page's table by its name in platform/keys.h; -1 for none.
EM_JS(int, PageKey, (const char* name), {
  const vk = PoronInput.Keys[UTF8ToString(name)];
  return vk === undefined ? -1 : vk;
});
// The key a touch button sends, by its area; -1 for none.
EM_JS(int, TouchKey, (const char* area), {
  const t = PoronInput.TouchKeys.find((k) => k.area === UTF8ToString(area));
  return t ? t.vk : -1;
});
// clang-format on

namespace {

std::vector<std::string> heard;

TEST(WebPage, ThePagesInputReachesTheGameAsTheProgramNamesIt) {
  PoronNamePage();
  ClearKeys();
  SetEventHandlers({[](int16_t vk) { heard.push_back("down " + std::to_string(vk)); },
                    [](int16_t vk) { heard.push_back("up " + std::to_string(vk)); }, nullptr});
  Hear("keydown", VkZ, 0);
  Hear("keyup", VkZ, 0);
  Hear("mousedown", 0, 0);  // the left button
  Hear("mousedown", 0, 2);  // the right one
  DoEvents();
  EXPECT_EQ(heard, (std::vector<std::string>{"down 90", "up 90"}));
  const uint8_t* keys = GetKeyboardState();
  EXPECT_TRUE(keys[VkZ] & 0x80);  // a tap between two looks
  EXPECT_TRUE(keys[VkLButton] & 0x80);
  EXPECT_TRUE(keys[VkRButton] & 0x80);
  EXPECT_FALSE(keys[VkMButton] & 0x80);
  Hear("blur", 0, 0);  // the buttons were let go in another window
  DoEvents();
  keys = GetKeyboardState();
  EXPECT_FALSE(keys[VkLButton] & 0x80);
  EXPECT_FALSE(keys[VkRButton] & 0x80);
  SetEventHandlers({});
}

int hiddenCalls;

TEST(WebPage, AHiddenPageReachesTheGameAsOutOfSight) {
  PoronNamePage();
  hiddenCalls = 0;
  SetEventHandlers({nullptr, nullptr, nullptr, [] { ++hiddenCalls; }});
  HidePage();
  DoEvents();
  EXPECT_EQ(hiddenCalls, 1);
  SetEventHandlers({});
}

TEST(WebPage, TheKeyCodesWrittenIntoThePageAreTheGamesOwn) {
  const struct {
    const char* name;
    int16_t vk;
  } keys[] = {
#define KEY(name) {#name, name}
      KEY(VkLButton), KEY(VkMButton), KEY(VkRButton), KEY(VkShift),   KEY(VkControl),
      KEY(VkEscape),  KEY(VkSpace),   KEY(Vk0),       KEY(Vk3),       KEY(VkA),
      KEY(VkZ),       KEY(VkNumpad2), KEY(VkF11),     KEY(VkOemPlus), KEY(VkOemAuto),
#undef KEY
  };
  for (const auto& k : keys) EXPECT_EQ(PageKey(k.name), k.vk) << k.name;
  const struct {
    const char* area;
    int16_t vk;
  } buttons[] = {{"shift", VkShift}, {"ctrl", VkControl}, {"esc", VkEscape}, {"y", VkY},  {"n", VkN},
                 {"z", VkZ},         {"d1", Vk1},         {"d2", Vk2},       {"d3", Vk3}, {"fire", VkSpace}};
  for (const auto& b : buttons) EXPECT_EQ(TouchKey(b.area), b.vk) << b.area;
}

}  // namespace
