// The idiom quiz of stage 2: the table, the trigger, the drawing and the answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/run_game.h"
#include "game/ball.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/state.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "screens/input.h"
#include "tests/support/harness.h"

namespace {

// Characters (UTF-8 code points) of a text.
std::vector<std::string> Chars(const std::string& s) {
  std::vector<std::string> out;
  for (char c : s) {
    // A byte whose top two bits are not 10 begins a new character and each continuation byte joins
    // the last one, so a three-byte character such as "１" becomes one element.
    if ((uint8_t(c) & 0xC0) != 0x80) out.emplace_back();
    out.back() += c;
  }
  return out;
}

// Only the text draw calls, in log order, so a test can index the quiz's lines without counting
// boxes or copies.
std::vector<DrawCall> Texts(const std::vector<DrawCall>& log) {
  std::vector<DrawCall> out;
  for (const DrawCall& c : log)
    if (c.kind == DrawCall::Text) out.push_back(c);
  return out;
}

// True if any copy in the log drew the game-over picture, wherever it falls among the frame's
// other calls.
bool GameOverPictureDrawn(const std::vector<DrawCall>& log) {
  return std::any_of(log.begin(), log.end(),
                     [](const DrawCall& c) { return c.kind == DrawCall::Copy && c.pic == PicGameOver; });
}

constexpr uint32_t White = Rgb(255, 255, 255);
constexpr uint32_t Red = Rgb(255, 0, 0);

// A choice line is "１．", a four-character idiom and a full-width space, then the same with ２ and ３
// but no trailing space: 7 + 7 + 6 = 20 characters, so indices 6 and 13 are the two spaces. The
// answer key is the main-row digit 49 to 51, and the pad digit is 48 above it (97 to 99).
TEST(QuizTable, ChoiceLinesHaveThreeNumberedIdiomsAndKeysAgree) {
  for (int n = 0; n < 40; ++n) {
    SCOPED_TRACE(n);
    const QuizRow& row = QuizTable[n];
    std::vector<std::string> c = Chars(row.choices);
    ASSERT_EQ(c.size(), 20u);
    EXPECT_EQ(c[0] + c[1], "１．");
    EXPECT_EQ(c[6], "　");
    EXPECT_EQ(c[7] + c[8], "２．");
    EXPECT_EQ(c[13], "　");
    EXPECT_EQ(c[14] + c[15], "３．");
    EXPECT_GE(row.key, 49);
    EXPECT_LE(row.key, 51);
    EXPECT_EQ(row.padKey, row.key + 48);
    std::string q = row.question;
    EXPECT_EQ(q.substr(q.size() - std::string("四字熟語は？").size()), "四字熟語は？");
  }
  // The same three idioms for both questions on them, from one line.
  EXPECT_EQ(QuizTable[37].choices, QuizTable[38].choices);
  EXPECT_STREQ(QuizTable[37].choices, "１．大器晩成　２．大言壮語　３．大義名分");
  EXPECT_EQ(QuizTable[37].key, 49);
  EXPECT_EQ(QuizTable[38].key, 50);
}

TEST(QuizTable, RowsAsWritten) {
  EXPECT_STREQ(QuizTable[0].question, "「日常のちょっとした動作、身のこなし」を表す四字熟語は？");
  EXPECT_STREQ(QuizTable[0].choices, "１．虚心坦懐　２．毀誉褒貶　３．挙措進退");
  EXPECT_EQ(QuizTable[0].key, 51);
  EXPECT_STREQ(QuizTable[10].question,
               "「互いの勢力が同じくらいで、優劣が付けにくいこと。」を表す四字熟語は？");
  EXPECT_STREQ(QuizTable[19].question, "地獄のような惨状を形容する四字熟語は？");
  EXPECT_STREQ(QuizTable[39].choices, "１．千差万別　２．千客万来　３．千載一遇");
  EXPECT_EQ(QuizTable[39].padKey, 98);
}

// These three questions are exactly 30 characters, the longest that fits on one line, so the
// second line is empty rather than missing.
TEST(QuizLine, ThirtyCharactersStayOnOneLine) {
  for (int n : {13, 17, 23}) {
    SCOPED_TRACE(n);
    ASSERT_EQ(Chars(QuizTable[n].question).size(), 30u);
    EXPECT_EQ(QuizLine(QuizTable[n].question, 0), QuizTable[n].question);
    EXPECT_EQ(QuizLine(QuizTable[n].question, 1), "");
  }
}

// The split is by character, not by byte. Row 36 has 32 characters, so "は？" moves to the second
// line, and for every row the two lines joined give back the question unchanged.
TEST(QuizLine, LongerQuestionsBreakAfterTheThirtiethCharacter) {
  EXPECT_EQ(QuizLine(QuizTable[36].question, 0),
            "何の対策もなく、ただ手をこまねいて見ていることを表す四字熟語");
  EXPECT_EQ(QuizLine(QuizTable[36].question, 1), "は？");
  for (int n = 0; n < 40; ++n) {
    SCOPED_TRACE(n);
    std::string first = QuizLine(QuizTable[n].question, 0);
    EXPECT_EQ(first + QuizLine(QuizTable[n].question, 1), QuizTable[n].question);
    EXPECT_EQ(Chars(first).size(), std::min<size_t>(30, Chars(QuizTable[n].question).size()));
  }
}

// Stage 2 started, the ball flying sideways, long after any answer.
class Quiz : public ::testing::Test {
 protected:
  // Tick 100000 with AnswerTick 0 puts the last answer 100 s back, well past the 5000 ms gate. A
  // nonzero DX keeps the gate open, since DX 0 shuts it. Emptying the sound log means later checks
  // see only the test's own sounds. Looped tests call SetUp again to start each case fresh.
  void SetUp() override {
    harness::Boot();
    harness::EnterStage(2);
    Form_KeyDown(VkShift);
    headless::SetTick(100000);
    Game.AnswerTick = 0;
    Game.BallNo = 0;
    Game.Balls[0] = Actor{300, 200, -7, 8, true};
    headless::SetLogging(true);
    headless::TakeSoundLog();
  }
  // A question on row n, waiting for its answer.
  void Ask(int16_t n) {
    // Puts the state where QuizTrigger leaves it after asking, including the stopped ball, without
    // spending random draws.
    Game.QuizNo = n;
    Game.QuizUsed[n] = true;
    Game.QuizOn = true;
    Game.QuizAsked = int16_t(Game.QuizAsked + 1);
    Game.Balls[0].DX = Game.Balls[0].DY = 0;
  }
};

TEST_F(Quiz, DroppingInTheBandAsksANewQuestionAndStopsPlay) {
  // The drop at Y 300 is outside the band and Drops[3] at 103 is inside it. The first draw, 0.1,
  // lets the question come, and the second, 0.5, picks row 0.5 × 40 = 20. Every drop is then
  // cleared, even the one outside the band.
  Game.Drops[0] = Actor{200, 300, 0, 6, true};
  Game.Drops[3] = Actor{250, 103, 0, 6, true};
  Game.Balls[0].Y = 120;
  RandomScript = {0.1f, 0.5f};
  Game.QuizRight = true;
  QuizTrigger();
  EXPECT_TRUE(Game.QuizOn);
  EXPECT_EQ(Game.QuizNo, 20);
  EXPECT_TRUE(Game.QuizUsed[20]);
  EXPECT_EQ(Game.QuizAsked, 1);
  EXPECT_FALSE(Game.QuizRight);
  for (const Actor& d : Game.Drops) {
    EXPECT_FALSE(d.Live);
    EXPECT_EQ(d.Y, 0);
  }
  EXPECT_EQ(Game.Balls[0].DX, 0);
  EXPECT_EQ(Game.Balls[0].DY, 0);
  // A ball at 120 is moved down to 145, while one at 135 keeps its place (see the next-but-one
  // test).
  EXPECT_EQ(Game.Balls[0].Y, 145);  // out from among the rows
}

TEST_F(Quiz, BandIsHundredToHundredFiveAndLiveIsNotLookedAt) {
  struct Case {
    int16_t y;
    bool live;
    bool asks;
  };
  // The band is 100 to 105 inclusive, and a dead drop at 105 still asks. When nothing asks, both
  // scripted draws are left unused, so a drop outside the band costs no random number.
  for (Case c :
       {Case{99, true, false}, Case{100, true, true}, Case{105, false, true}, Case{106, true, false}}) {
    SetUp();
    SCOPED_TRACE(c.y);
    Game.Drops[1] = Actor{200, c.y, 0, 6, c.live};
    RandomScript = {0.29f, 0.0f};
    QuizTrigger();
    EXPECT_EQ(Game.QuizOn, c.asks);
    EXPECT_EQ(RandomScript.size(), c.asks ? 0u : 2u);  // nothing drawn outside the band
  }
}

TEST_F(Quiz, ThreeTimesInTenTheDroppingPassesUnasked) {
  Game.Drops[0] = Actor{200, 101, 0, 6, true};
  Game.Drops[2] = Actor{260, 104, 0, 6, true};
  // A first draw of 0.3 lets the drop pass, while 0.29 in the previous test asks. Nothing is
  // changed: the drops stay live and the ball keeps its DX.
  RandomScript = {0.3f, 0.95f};
  QuizTrigger();
  EXPECT_FALSE(Game.QuizOn);
  EXPECT_EQ(Game.QuizAsked, 0);
  EXPECT_TRUE(Game.Drops[0].Live);
  EXPECT_EQ(Game.Drops[2].Y, 104);
  EXPECT_EQ(Game.Balls[0].DX, -7);
}

TEST_F(Quiz, OneQuestionAFrameAndTheBallKeepsItsPlaceBelowTheRows) {
  Game.Drops[0] = Actor{200, 101, 0, 6, true};
  Game.Drops[2] = Actor{260, 104, 0, 6, true};
  Game.Balls[0].Y = 135;
  // Two drops are in the band and four draws are scripted, yet two draws remain afterwards: one
  // trigger asks at most one question.
  RandomScript = {0.0f, 0.0f, 0.0f, 0.0f};
  QuizTrigger();
  EXPECT_EQ(Game.QuizAsked, 1);
  EXPECT_EQ(Game.Balls[0].Y, 135);
  EXPECT_EQ(RandomScript.size(), 2u);
}

TEST_F(Quiz, NoQuestionWhileTheGateIsShut) {
  struct Case {
    const char* what;
    void (*shut)();
  };
  const Case cases[] = {
      {"ball falling straight", [] { Game.Balls[0].DX = 0; }},
      {"5000 ms after the answer", [] { Game.AnswerTick = 95000; }},
      {"question already up", [] { Game.QuizOn = true; }},
      {"stage 3", [] { Game.Stage = 3; }},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.what);
    Game.QuizNo = 7;
    c.shut();
    bool wasOn = Game.QuizOn;
    Game.Drops[0] = Actor{200, 102, 0, 6, true};
    RandomScript = {0.0f, 0.5f};
    QuizTrigger();
    EXPECT_EQ(Game.QuizOn, wasOn);
    EXPECT_EQ(Game.QuizNo, 7);
    EXPECT_TRUE(Game.Drops[0].Live);
  }
  SetUp();
  // AnswerTick 95000 (5000 ms ago) keeps the gate shut, and 94999 (5001 ms ago) opens it, so the
  // gate needs strictly more than 5000 ms.
  Game.AnswerTick = 100000 - 5001;  // one millisecond later it may come
  Game.Drops[0] = Actor{200, 102, 0, 6, true};
  RandomScript = {0.0f, 0.5f};
  QuizTrigger();
  EXPECT_TRUE(Game.QuizOn);
}

TEST_F(Quiz, AskedRowsAreSkipped) {
  Game.QuizUsed[12] = true;
  Game.Drops[0] = Actor{200, 102, 0, 6, true};
  // 0.31 × 40 gives row 12, which is already used, so another draw is taken: 0.999999 × 40 gives
  // row 39.
  RandomScript = {0.0f, 0.31f, 0.999999f};
  QuizTrigger();
  EXPECT_EQ(Game.QuizNo, 39);
  EXPECT_TRUE(Game.QuizUsed[39]);
}

TEST_F(Quiz, TwentyFiveQuestionsInAnAttemptAreAllDifferent) {
  std::set<int> asked;
  for (int q = 0; q < 25; ++q) {
    // Each question comes 6000 ms after the previous answer, past the gate. DX is set again
    // because the trigger stops the ball. Answering with the table's own key keeps the attempt
    // going, so all 25 rows must be distinct.
    headless::SetTick(100000 + q * 6000);
    Game.Balls[0].DX = 7;
    Game.Drops[0] = Actor{200, 102, 0, 6, true};
    RandomScript = {0.0f};  // the rest comes from the generator
    QuizTrigger();
    ASSERT_TRUE(Game.QuizOn);
    asked.insert(Game.QuizNo);
    Form_KeyUp(QuizTable[Game.QuizNo].key);
  }
  EXPECT_EQ(asked.size(), 25u);
  EXPECT_EQ(Game.QuizAsked, 25);
}

TEST_F(Quiz, RightAnswerByMainOrPadDigit) {
  struct Case {
    int16_t row, vk;
  };
  // Row 2 answers on 49 or 97, row 1 on 50 or 98, and row 0 on 51 or 99, covering both the
  // main-row and pad digit for each answer.
  for (Case c : {Case{2, 49}, Case{2, 97}, Case{1, 50}, Case{1, 98}, Case{0, 51}, Case{0, 99}}) {
    SetUp();
    SCOPED_TRACE(c.vk);
    Ask(c.row);
    Game.Balls[0].X = 5;
    headless::SetTick(123456);
    RandomScript = {0.5f};
    Form_KeyUp(c.vk);
    EXPECT_EQ(headless::TakeSoundLog(), std::vector<std::string>{"play 3"});
    EXPECT_TRUE(Game.QuizRight);
    EXPECT_FALSE(Game.QuizOn);
    EXPECT_TRUE(Game.QuizReveal);
    EXPECT_EQ(Game.AnswerTick, 123456);
    // A right answer sounds 3, stamps AnswerTick with the current tick, and throws the ball up: X
    // 5 becomes 30, with DX 7 and DY -7.
    EXPECT_EQ(Game.Balls[0].X, 30);
    EXPECT_EQ(Game.Balls[0].DX, 7);
    EXPECT_EQ(Game.Balls[0].DY, -7);
  }
}

TEST_F(Quiz, AnyOtherKeyIsAWrongAnswer) {
  // Row 2's answer is 49, so the other digits on both rows of keys, and any letter, count as
  // wrong.
  const int16_t wrong[] = {50, 98, 51, VkShift, VkY, VkN, 'A'};
  for (int16_t vk : wrong) {
    SetUp();
    SCOPED_TRACE(vk);
    Ask(2);  // answer 1
    Game.Balls[0].X = 630;
    RandomScript = {0.99f};
    Form_KeyUp(vk);
    EXPECT_EQ(headless::TakeSoundLog(), std::vector<std::string>{"play 4"});
    EXPECT_FALSE(Game.QuizRight);
    EXPECT_FALSE(Game.QuizOn);
    EXPECT_TRUE(Game.QuizReveal);
    // With X 630 and the draw 0.99, a wrong answer puts the ball at X 610 with DX 7 and DY -8,
    // sounds 4, and does not end the game before the 25th question.
    EXPECT_EQ(Game.Balls[0].X, 610);
    EXPECT_EQ(Game.Balls[0].DX, 7);
    EXPECT_EQ(Game.Balls[0].DY, -8);
    EXPECT_FALSE(Game.GameOver);
  }
}

TEST_F(Quiz, KeysThatAreNoAnswer) {
  // These keys leave the question up with no sound and the ball still stopped.
  const int16_t ignored[] = {VkSpace, VkEscape, VkUp, VkDown, VkZ, VkControl};
  for (int16_t vk : ignored) {
    SetUp();
    SCOPED_TRACE(vk);
    Ask(5);
    Form_KeyUp(vk);
    EXPECT_TRUE(Game.QuizOn);
    EXPECT_FALSE(Game.QuizReveal);
    EXPECT_TRUE(headless::TakeSoundLog().empty());
    EXPECT_EQ(Game.Balls[0].DX, 0);
  }
}

TEST_F(Quiz, KeysWithoutAQuestionDoNothing) {
  Form_KeyUp(49);
  EXPECT_FALSE(Game.QuizReveal);
  EXPECT_TRUE(headless::TakeSoundLog().empty());
  EXPECT_EQ(Game.Balls[0].DX, -7);
}

// At the 25th question a wrong answer ends the game inside the key handler. AnimTick takes the
// current tick, there is no answer box, and the game-over picture is drawn before the next frame.
// The draw log was emptied just before, so the picture must come from the handler.
TEST_F(Quiz, WrongTwentyFifthAnswerEndsTheGameAtOnce) {
  Game.QuizAsked = 24;
  Ask(3);
  headless::SetTick(200000);
  headless::TakeDrawLog();
  Form_KeyUp(49);
  EXPECT_EQ(headless::TakeSoundLog(), std::vector<std::string>{"play 4"});
  EXPECT_TRUE(Game.GameOver);
  EXPECT_FALSE(Game.QuizOn);
  EXPECT_FALSE(Game.QuizReveal);  // no answer box, no throw
  EXPECT_EQ(Game.AnimTick, 200000);
  EXPECT_EQ(Game.Balls[0].DX, 0);
  EXPECT_TRUE(GameOverPictureDrawn(headless::TakeDrawLog()));
}

TEST_F(Quiz, RightTwentyFifthAnswerPlaysOnUntilTheNextTrigger) {
  Game.QuizAsked = 24;
  Ask(3);
  Form_KeyUp(50);
  EXPECT_FALSE(Game.GameOver);
  EXPECT_TRUE(Game.QuizRight);
  EXPECT_EQ(Game.Balls[0].DX, 7);

  // QuizAsked is already 25, so the next open trigger ends the game instead of asking, and
  // QuizRight is cleared.
  headless::SetTick(100000 + 5001);
  Game.Drops[4] = Actor{300, 100, 0, 6, true};
  headless::TakeDrawLog();
  RandomScript = {0.1f, 0.5f};
  QuizTrigger();
  EXPECT_TRUE(Game.GameOver);
  EXPECT_FALSE(Game.QuizOn);
  EXPECT_FALSE(Game.QuizRight);
  EXPECT_EQ(Game.QuizAsked, 25);
  EXPECT_EQ(Game.AnimTick, 100000 + 5001);
  EXPECT_EQ(Game.Balls[0].DX, 0);
  EXPECT_TRUE(GameOverPictureDrawn(headless::TakeDrawLog()));
}

TEST_F(Quiz, OnlyARightAnswerOpensTheRowsAndTheCeiling) {
  for (bool right : {false, true}) {
    SetUp();
    SCOPED_TRACE(right);
    Ask(4);  // answer 1
    Form_KeyUp(right ? 49 : 50);
    // Only a right answer lets the pulse step from 7 to 8; otherwise it drops to 0. A ball rising
    // at Y 80 above the rows keeps rising only after a right answer.
    Game.Pulse = 7;
    AdvancePulse();
    EXPECT_EQ(Game.Pulse, right ? 8 : 0);
    // Above the rows at the right, clear of the flier, still rising.
    Game.Flier.X = 0;
    Game.Balls[0] = Actor{600, 80, 7, -7, true};
    MoveBall();
    EXPECT_EQ(Game.Balls[0].DY < 0, right);
  }
}

TEST_F(Quiz, QuestionDrawnInTwoLinesAndTheChoices) {
  Ask(36);
  DrawQuiz();
  std::vector<DrawCall> t = Texts(headless::TakeDrawLog());
  ASSERT_EQ(t.size(), 3u);
  // The two question lines sit 30 px apart at X 20, and the choices at X 120, Y 310, all white at
  // size 16.
  const std::pair<int, int> at[] = {{20, 250}, {20, 280}, {120, 310}};
  const std::string text[] = {"何の対策もなく、ただ手をこまねいて見ていることを表す四字熟語", "は？",
                              QuizTable[36].choices};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t[i].dst.Left, at[i].first);
    EXPECT_EQ(t[i].dst.Top, at[i].second);
    EXPECT_EQ(t[i].text, text[i]);
    EXPECT_EQ(t[i].size, 16);
    EXPECT_EQ(t[i].colour, White);
  }
}

TEST_F(Quiz, AnswerBoxMarksTheRightChoiceUnderTheChoiceLine) {
  struct Case {
    int16_t row;
    int32_t x1, x2;
  };
  // Each box is 135 px wide and spans Y 300 to 340 under the choice line at Y 310. The earlier
  // colour and font size settings show that DrawQuiz sets its own red for the box and white at
  // size 16 for the text. At exactly 5000 ms after the answer the box still shows.
  for (Case c : {Case{2, 115, 250}, Case{1, 250, 385}, Case{0, 385, 520}}) {
    SetUp();
    SCOPED_TRACE(c.row);
    Game.QuizNo = c.row;
    Game.QuizReveal = true;
    Game.AnswerTick = 100000 - 5000;
    SetForeColor(Rgb(1, 2, 3));
    SetFontSize(40);
    DrawQuiz();
    EXPECT_TRUE(Game.QuizReveal);
    std::vector<DrawCall> log = headless::TakeDrawLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, DrawCall::Box);
    EXPECT_EQ(log[0].dst.Left, c.x1);
    EXPECT_EQ(log[0].dst.Top, 300);
    EXPECT_EQ(log[0].dst.Right, c.x2);
    EXPECT_EQ(log[0].dst.Bottom, 340);
    EXPECT_EQ(log[0].colour, Red);
    EXPECT_EQ(log[0].fill, Red);
    EXPECT_EQ(log[1].kind, DrawCall::Text);
    EXPECT_EQ(log[1].text, QuizTable[c.row].choices);
    EXPECT_EQ(log[1].dst.Left, 120);
    EXPECT_EQ(log[1].dst.Top, 310);
    EXPECT_EQ(log[1].colour, White);
    EXPECT_EQ(log[1].size, 16);
  }
}

TEST_F(Quiz, AnswerBoxGoesAfterFiveSecondsDrawnOnceMore) {
  Game.QuizNo = 9;
  Game.QuizReveal = true;
  // At 5001 ms the reveal ends, but this call still draws the box once before clearing the flag.
  Game.AnswerTick = 100000 - 5001;
  DrawQuiz();
  EXPECT_FALSE(Game.QuizReveal);
  std::vector<DrawCall> log = headless::TakeDrawLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0].kind, DrawCall::Box);
}

TEST_F(Quiz, ResetMakesEveryRowAvailableAgain) {
  Ask(3);
  Ask(30);
  Game.QuizRight = Game.QuizReveal = true;
  // Every row is unmarked, so a new attempt can draw any of the 40 again.
  ResetQuiz();
  EXPECT_EQ(Game.QuizAsked, 0);
  EXPECT_FALSE(Game.QuizRight);
  EXPECT_FALSE(Game.QuizReveal);
  EXPECT_EQ(std::count(std::begin(Game.QuizUsed), std::end(Game.QuizUsed), true), 0);
}

TEST_F(Quiz, PlayedThroughFramesAQuestionComesAndARightAnswerSendsTheBallUp) {
  Game.Balls[0] = Actor{300, 300, 7, 7, true};
  // With DY 6 the drop reaches Y 100, inside the band, after one frame, and the draws 0.0 and 0.0
  // ask row 0. Key 99 is the pad digit for row 0's answer 51.
  Game.Drops[0] = Actor{320, 94, 0, 6, true};  // in the band after one fall
  RandomScript = {0.0f, 0.0f};
  harness::RunFrames(1);
  ASSERT_TRUE(Game.QuizOn);
  EXPECT_EQ(Game.QuizNo, 0);
  std::vector<DrawCall> t = Texts(headless::TakeDrawLog());
  EXPECT_TRUE(
      std::any_of(t.begin(), t.end(), [](const DrawCall& c) { return c.text == QuizTable[0].choices; }));
  headless::KeyUp(99);
  harness::RunFrames(1);
  EXPECT_FALSE(Game.QuizOn);
  EXPECT_TRUE(Game.QuizRight);
  EXPECT_TRUE(Game.QuizReveal);
  EXPECT_LT(Game.Balls[0].DY, 0);
}

}  // namespace
