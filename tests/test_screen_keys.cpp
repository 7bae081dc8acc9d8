// F11 and Alt+Enter switch the screen and are never seen by the game: not
// their press, not their repeats, not their release, whatever is let go first.
// One rule on the game's key codes for every backend with a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/screen_keys.h"

namespace {

struct Step {
  int16_t key;
  bool down, alt;
};
constexpr int16_t F11 = VkF11, Enter = VkReturn, Alt = VkMenu, Space = VkSpace, F10 = VkF1 + 9;

TEST(ScreenKeys, WhatIsTakenAndWhenTheScreenSwitches) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* taken;     // per step: t taken, - passed to the game
    const char* switches;  // per step: s switch now, - not
  } cases[] = {
      {"F11 press and release", {{F11, true, false}, {F11, false, false}}, "tt", "s-"},
      {"F11 held: repeats switch nothing",
       {{F11, true, false}, {F11, true, false}, {F11, false, false}},
       "ttt",
       "s--"},
      {"Alt+Enter, Enter let go first",
       {{Alt, true, false}, {Enter, true, true}, {Enter, false, true}, {Alt, false, false}},
       "-tt-",
       "-s--"},
      {"Alt+Enter, Alt let go first",
       {{Alt, true, false},
        {Enter, true, true},
        {Alt, false, false},
        {Enter, true, false},
        {Enter, false, false}},
       "-t-tt",
       "-s---"},
      {"Enter alone is the game's", {{Enter, true, false}, {Enter, false, false}}, "--", "--"},
      {"Alt+Space is the game's", {{Space, true, true}, {Space, false, true}}, "--", "--"},
      {"F10 is the game's", {{F10, true, false}, {F10, false, false}}, "--", "--"},
      {"Alt pressed after Enter: the Enter is the game's",
       {{Enter, true, false}, {Alt, true, false}, {Enter, false, true}, {Alt, false, false}},
       "----",
       "----"},
      {"codes past the key-state array are the game's",
       {{int16_t(300), true, true}, {int16_t(-1), false, true}},
       "--",
       "--"},
      {"F11 twice",
       {{F11, true, false}, {F11, false, false}, {F11, true, false}, {F11, false, false}},
       "tttt",
       "s-s-"},
  };
  for (const Case& c : cases) {
    ScreenKeys keys;
    std::string taken, switches;
    for (const Step& s : c.steps) {
      bool now = true;
      taken += TakeScreenKey(keys, s.key, s.down, s.alt, &now) ? 't' : '-';
      switches += now ? 's' : '-';
    }
    EXPECT_EQ(taken, c.taken) << c.what;
    EXPECT_EQ(switches, c.switches) << c.what;
  }
}

}  // namespace
