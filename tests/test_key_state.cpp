// The key-state array's tap latch: a press that comes and goes between two
// looks is seen by the next look, and by that look only.
#include <gtest/gtest.h>

#include <string>

#include "platform/key_state.h"
#include "platform/system.h"

namespace {

// Runs a script on one key: d down (a repeat while it is down), u up, f the end of a frame, c focus lost,
// L a look (appending 1 when the key reads as down, else 0).
std::string RunScript(const std::string& script) {
  ClearKeys();
  std::string looks;
  for (char step : script) {
    switch (step) {
      case 'd': KeyEvent(32, true); break;
      case 'u': KeyEvent(32, false); break;
      case 'f': ForgetTaps(); break;
      case 'c': ClearKeys(); break;
      case 'L': looks += (GetKeyboardState()[32] & 0x80) ? '1' : '0'; break;
    }
  }
  return looks;
}

TEST(KeyState, ATapIsSeenByTheNextLookOnly) {
  struct Case {
    const char* script;
    const char* looks;
  } cases[] = {
      {"dLLuL", "110"},     // held across looks: down while held, up after
      {"duLL", "10"},       // a tap between two looks: one look sees it
      {"dudLuL", "10"},     // tapped then held: held; its release after a look is no tap
      {"dududuL", "1"},     // several taps before one look: still one look
      {"dufL", "0"},        // a frame ended with no look: the tap is gone
      {"dfuL", "0"},        // pressed before a frame ended, released after: no tap
      {"dcL", "0"},         // focus lost while held
      {"ducL", "0"},        // focus lost after a tap
      {"dLufdLuL", "110"},  // a second press after the first was seen and let go
      {"uL", "0"},          // a release with no press
      {"dLdLduL", "110"},   // held with repeats across looks, then let go: no tap after
      {"dfdduL", "0"},      // pressed before a frame ended, repeating after it: no tap
      {"dLddL", "11"},      // repeats while held read as held
  };
  for (const Case& c : cases) EXPECT_EQ(RunScript(c.script), c.looks) << c.script;
}

TEST(KeyState, OtherKeysAndOutOfRangeCodesAreLeftAlone) {
  ClearKeys();
  KeyEvent(1, true);
  KeyEvent(1, false);
  KeyEvent(0, true);
  KeyEvent(300, true);
  KeyEvent(-5, true);
  const uint8_t* keys = GetKeyboardState();
  int down = 0;
  for (int vk = 0; vk < 256; ++vk) down += (keys[vk] & 0x80) != 0;
  EXPECT_EQ(down, 1);
  EXPECT_TRUE(keys[1] & 0x80);
}

}  // namespace
