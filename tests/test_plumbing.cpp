// What every backend shares under the game: the tick from a system counter,
// the one input path, and the end of the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/key_state.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "platform/tick_counter.h"
#include "tests/support/harness.h"

namespace {

TEST(TickCounter, WrapsLikeAThirtyTwoBitMillisecondCounter) {
  const uint64_t ns = 1000000000;  // a nanosecond counter
  const uint64_t day = 86400 * ns;
  struct Case {
    uint64_t counts, frequency;
    int32_t tick;
  };
  const Case cases[] = {
      {1500 * ns / 1000, ns, 1500},
      {uint64_t(INT32_MAX) * 1000000, ns, INT32_MAX},
      {(uint64_t(INT32_MAX) + 1) * 1000000, ns, INT32_MIN},  // 24.8 days
      {(uint64_t(1) << 32) * 1000000 + 5000000, ns, 5},      // 49.7 days: back at 0
      // Three hundred days on a nanosecond counter: counts * 1000 would leave 64 bits.
      {300 * day, ns, int32_t(uint32_t(uint64_t(300) * 86400 * 1000))},
      {300 * 86400 * uint64_t(10000000) + 7 * 10000, 10000000,
       int32_t(uint32_t(uint64_t(300) * 86400 * 1000 + 7))},
  };
  for (const Case& c : cases) EXPECT_EQ(TickFromCounter(c.counts, c.frequency), c.tick) << c.counts;
}

std::vector<std::string> calls;

// Keys go into the key-state array and to the key handlers, buttons into the
// array only, moves to the pointer handler; a lost focus forgets every key
// (and is no going out of sight); going out of sight reaches its handler.
TEST(InputPath, EachKindReachesTheLatchAndTheHandlersItShould) {
  using K = InputEvent;
  struct Case {
    const char* what;
    std::vector<InputEvent> events;
    std::vector<std::string> calls;
    bool spaceDown, leftDown;  // at the next look
  };
  const Case cases[] = {
      {"a key held", {{K::KeyDown, VkSpace}}, {"down 32"}, true, false},
      {"a key tapped between two looks",
       {{K::KeyDown, VkSpace}, {K::KeyUp, VkSpace}},
       {"down 32", "up 32"},
       true,
       false},
      {"a button held", {{K::ButtonDown, VkLButton}}, {}, false, true},
      {"a button let go", {{K::ButtonDown, VkLButton}, {K::ButtonUp, VkLButton}}, {}, false, true},
      {"a move", {{K::MouseMove, 100, 200}}, {"move 100 200"}, false, false},
      {"the focus lost",
       {{K::KeyDown, VkSpace}, {K::ButtonDown, VkLButton}, {K::FocusLost}},
       {"down 32"},
       false,
       false},
      {"out of sight, a key held", {{K::KeyDown, VkSpace}, {K::Hidden}}, {"down 32", "hidden"}, true, false},
      {"a kind nobody knows", {{K::Kind(9), VkSpace, 1}}, {}, false, false},
  };
  for (const Case& c : cases) {
    ClearKeys();
    calls.clear();
    SetEventHandlers(
        {[](int16_t vk) { calls.push_back("down " + std::to_string(vk)); },
         [](int16_t vk) { calls.push_back("up " + std::to_string(vk)); },
         [](int32_t x, int32_t y) { calls.push_back("move " + std::to_string(x) + " " + std::to_string(y)); },
         [] { calls.push_back("hidden"); }});
    for (const InputEvent& e : c.events) DispatchInput(e);
    const uint8_t* keys = GetKeyboardState();
    EXPECT_EQ(calls, c.calls) << c.what;
    EXPECT_EQ((keys[VkSpace] & 0x80) != 0, c.spaceDown) << c.what;
    EXPECT_EQ((keys[VkLButton] & 0x80) != 0, c.leftDown) << c.what;
  }
  SetEventHandlers({});
}

// Every way out, a quit or a failure, gives the display and the sound back
// and says why before the backend leaves.
TEST(EndProgram, GivesBackTheDisplayAndTheSoundAndSaysWhyBeforeLeaving) {
  struct Case {
    int status;
    std::string why;
  };
  for (const Case& c : {Case{0, ""}, Case{1, "the frame loop stopped"}}) {
    harness::Boot();
    headless::TakeSoundLog();
    std::optional<headless::ProgramEnd> end;
    testing::internal::CaptureStderr();
    try {
      EndProgram(c.status, c.why);
    } catch (const headless::ProgramEnd& e) {
      end = e;
    }
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(end) << c.why;
    EXPECT_EQ(end->status, c.status);
    EXPECT_EQ(end->why, c.why);
    EXPECT_FALSE(headless::DisplayOpen()) << c.why;
    EXPECT_EQ(headless::TakeSoundLog(), std::vector<std::string>{"sound shutdown"}) << c.why;
    EXPECT_EQ(headless::TakeWarnings(),
              c.why.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.why});
  }
}

}  // namespace
