// The named modes against the modes a player meets, each reached through the
// handlers and the rules as in play, so a flag that one of them forgets or
// sets out of turn shows as a wrong row.
#include <gtest/gtest.h>

#include "game/ball.h"
#include "game/modes.h"
#include "game/quiz.h"
#include "game/state.h"
#include "platform/draw_log.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "screens/input.h"
#include "tests/support/harness.h"

namespace {

// Stage n started with SHIFT and its clock run for a while, as in play.
void Playing(int stage) {
  harness::EnterStage(stage);
  headless::SetTick(10000);  // well past the quiz's first gate
  Form_KeyDown(VkShift);
  Game.Balls[0] = Actor{300, 250, 7, -7, true};
  DrawingOn = false;  // the frames' logic only: no text, which Node cannot draw
  harness::RunFrames(3);
  DrawingOn = true;
}

// The question up, as a dropping in the band under the flier puts it up when
// the draw asks for one (the second draw picks the row).
void Question() {
  Playing(2);
  Game.Drops[0] = Actor{300, 100, 0, 6, true};
  RandomScript = {0.1f, 0.5f};
  QuizTrigger();
}

struct Row {
  const char* mode;
  void (*reach)();
  bool stageOver, promptUp, underWay, playGoesOn;
};

TEST(Modes, EachModeOfPlayNamesItsFlags) {
  const Row rows[] = {
      {"title", [] {}, false, false, false, true},
      {"waiting for SHIFT", [] { harness::EnterStage(2); }, false, false, false, true},
      {"playing", [] { Playing(2); }, false, false, true, true},
      {"question shown", Question, false, true, false, false},
      {"answer shown",
       [] {
         Question();
         Form_KeyUp(QuizTable[Game.QuizNo].key);
       },
       false, false, true, true},
      {"paused",
       [] {
         Playing(3);
         Form_KeyDown(VkControl);
       },
       false, false, true, false},
      {"game over",
       [] {
         Playing(1);
         PaddleStruck();
       },
       true, false, false, false},
      {"clear sequence",
       [] {
         Playing(1);
         Game.Flier.Hits = 3;
         Game.Cleared = true;
       },
       true, false, false, false},
      {"save prompt",
       [] {
         Playing(4);
         Form_KeyDown(VkEscape);
       },
       false, true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    harness::Boot();
    r.reach();
    EXPECT_EQ(StageOver(), r.stageOver);
    EXPECT_EQ(PromptUp(), r.promptUp);
    EXPECT_EQ(StageUnderWay(), r.underWay);
    EXPECT_EQ(PlayGoesOn(), r.playGoesOn);
  }
}

}  // namespace
