// The characters the game can draw, gathered from its sources at build time
// (drawn_chars.h): every text it draws is made of them, and each of them
// beyond ASCII is drawn somewhere, so a face checked against the set, or a
// font cut to it, fits the game exactly.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/status.h"
#include "drawn_chars.h"
#include "game/quiz.h"
#include "game/state.h"
#include "platform/system.h"
#include "screens/clear.h"
#include "screens/records.h"
#include "screens/title.h"
#include "tests/support/harness.h"
#include "tests/support/scenes.h"

namespace {

// The characters of a text, which must be UTF-8.
std::set<char32_t> Chars(const std::string& text) {
  std::set<char32_t> chars;
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = text[i];
    int more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || i + more >= text.size()) {
      ADD_FAILURE() << "not UTF-8: " << text;
      return chars;
    }
    char32_t c = more ? lead & (0x3F >> more) : lead;
    for (int k = 1; k <= more; ++k) c = c << 6 | (text[i + k] & 0x3F);
    chars.insert(c);
    i += more + 1;
  }
  return chars;
}

// The texts `draw` puts on the screen.
std::vector<std::string> TextsOf(const std::function<void()>& draw) {
  headless::SetLogging(true);
  headless::TakeDrawLog();
  draw();
  std::vector<std::string> texts;
  for (const DrawCall& c : headless::TakeDrawLog())
    if (c.kind == DrawCall::Text) texts.push_back(c.text);
  headless::SetLogging(false);
  return texts;
}

// Stage 4 won with a new record, and every prompt of the status lines up.
void EveryPrompt() {
  harness::Boot();
  harness::EnterStage(4);
  Game.Completed = Game.SavePrompt = Game.Paused = Game.Cleared = true;
  Game.ClearRect.Top = 240;
  Game.ClearSteps = 11;
  for (int s = 1; s <= 4; ++s) Game.StageTime[s] = 1000;
  Game.RecordBlink = false;
  Game.AnimTick = GetTick() - 1000;
}

// Every text the game can show: a frame of each scene, the continue question,
// every prompt, every question of the quiz, and numbers at their extremes.
std::vector<std::string> EveryText() {
  std::vector<std::string> all;
  auto add = [&all](const std::vector<std::string>& texts) {
    all.insert(all.end(), texts.begin(), texts.end());
  };
  for (const auto& scene : scenes::All()) {
    scene.second();
    add(TextsOf([] { harness::RunFrames(1); }));
  }
  scenes::Title();
  Game.TitleStep = 3;
  add(TextsOf(RunTitle));
  EveryPrompt();
  add(TextsOf(DrawStatus));
  scenes::Quiz();
  for (Game.QuizNo = 0; Game.QuizNo < int16_t(std::size(QuizTable)); ++Game.QuizNo) add(TextsOf(DrawQuiz));
  add({TimeText(INT32_MIN), TimeText(INT32_MAX), NumberText(INT32_MIN)});
  return all;
}

TEST(DrawnChars, EveryDrawnTextIsInTheSetAndEveryCharacterOfTheSetIsDrawn) {
  const std::set<char32_t> set(std::begin(DrawnChars), std::end(DrawnChars));
  std::set<char32_t> drawnBeyondAscii;
  std::vector<std::string> texts = EveryText();
  ASSERT_GT(texts.size(), 150u);
  for (const std::string& text : texts) {
    for (char32_t c : Chars(text)) {
      EXPECT_TRUE(set.count(c)) << "U+" << std::hex << unsigned(c) << " of \"" << text
                                << "\" is not in the set";
      if (c >= 0x80) drawnBeyondAscii.insert(c);
    }
  }
  for (char32_t c : set) {
    if (c < 0x80) continue;
    EXPECT_TRUE(drawnBeyondAscii.count(c)) << "U+" << std::hex << unsigned(c) << " is never drawn";
  }
}

}  // namespace
