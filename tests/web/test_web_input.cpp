// The page and the program share their names: the page's own listeners
// (glue.js) queue input that reaches the game through the one input path.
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

}  // namespace
