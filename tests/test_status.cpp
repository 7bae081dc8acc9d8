// The status texts and prompts of the play screen, checked through the draw log.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>

#include "app/status.h"
#include "game/ball.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/shots.h"
#include "game/state.h"
#include "platform/keys.h"
#include "platform/text_raster.h"
#include "screens/clear.h"
#include "screens/input.h"
#include "screens/records.h"
#include "tests/support/harness.h"

namespace {

constexpr uint32_t Green = Rgb(0, 255, 0);
constexpr uint32_t Yellow = Rgb(255, 255, 0);
constexpr uint32_t White = Rgb(255, 255, 255);
constexpr uint32_t Red = Rgb(255, 0, 0);
constexpr uint32_t LightBlue = Rgb(128, 128, 255);
constexpr uint32_t Cyan = Rgb(0, 255, 255);

struct Shown {
  int32_t x, y;
  int size;
  uint32_t colour;
  std::string text;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
  return os << "(" << s.x << ", " << s.y << ", " << s.size << "pt, #" << std::hex << s.colour << std::dec
            << ") \"" << s.text << "\"";
}

// Every status text as it must look with the counters of the fixture below:
// stage 2 or 3, one hit on the flier, two barriers, three questions asked,
// 50 bullets with five fired, a total of 43.456 s, best 100 s.
std::map<int, Shown> Expected(int stage) {
  return {
      {1, {70, 250, 28, Green, "SHIFTキーを押して下さい。"}},
      {2, {200, 200, 32, Yellow, "ＳＴＡＧＥ　 " + std::to_string(stage)}},
      {3, {70, 100, 20, White, "最初からゲームを始めますか？"}},
      {4, {100, 150, 20, White, "はい・・・Ｙキー　　いいえ・・・Ｎキー"}},
      {6, {50, 250, 16, White, "ゲームを保存しますか？　以前のデータに上書きされます。"}},
      {7, {150, 280, 16, White, "はい・・・Ｙキー　いいえ・・・Ｎキー"}},
      {8, {200, 220, 24, LightBlue, "一時停止中"}},
      {9, {70, 270, 24, LightBlue, "Ctrlキーを押すとゲームを再開します。"}},
      {10, {180, 340, 18, Green, "Ctrlキー・・・一時停止"}},
      {11, {180, 370, 18, Green, "Escキー・・・終了"}},
      {12, {450, 340, 16, Yellow, "ポロンのライフ： 2"}},
      {13, {450, 370, 16, Yellow, "バリヤーの数： 2"}},
      {14, {450, 400, 16, Yellow, "残り 22問"}},
      {15, {450, 400, 16, Yellow, "残り弾： 45発"}},
      {16, {20, 320, 18, Cyan, "STAGE " + std::to_string(stage)}},
      {17, {10, 340, 22, Yellow, " 43' 45"}},
      {18, {10, 370, 22, White, " 100' 0"}},
      {19, {10, 400, 12, White, "（ベストタイム）"}},
  };
}

std::vector<Shown> StatusTexts() {
  headless::TakeDrawLog();
  DrawStatus();
  std::vector<Shown> out;
  for (const DrawCall& c : headless::TakeDrawLog()) {
    EXPECT_EQ(c.kind, DrawCall::Text);
    EXPECT_TRUE(c.bold) << c.text;
    out.push_back({c.dst.Left, c.dst.Top, c.size, c.colour, c.text});
  }
  return out;
}

std::vector<Shown> Numbered(int stage, std::initializer_list<int> numbers) {
  std::map<int, Shown> all = Expected(stage);
  std::vector<Shown> out;
  for (int n : numbers) out.push_back(all.at(n));
  return out;
}

class Status : public ::testing::Test {
 protected:
  // Stage n set up and waiting for SHIFT, with known counters.
  void Enter(int stage) {
    harness::Boot();
    harness::EnterStage(stage);
    Game.Flier.Hits = 1;
    Game.ShieldCount = 2;
    Game.QuizAsked = 3;
    Game.AmmoLimit = 50;
    Game.ShotsFired = 5;
    Game.StageTime[1] = 43456;  // the stage itself has not started
    Session.BestTime = 100000;
    headless::SetLogging(true);
  }
  // The same, started with SHIFT and the clock running.
  void Start(int stage) {
    Enter(stage);
    Game.StageTime[stage] = 0;
    headless::SetTick(50000);
    Form_KeyDown(VkShift);
    Game.Timing = false;  // the clock keeps the fixture's times
    Game.StageTime[1] = 40000;
    Game.StageTime[stage] = 3456;
    Game.QuizAsked = 3;
    Game.AmmoLimit = 50;
    Game.ShotsFired = 5;
    Game.Flier.Hits = 1;
    Game.ShieldCount = 2;
  }
};

TEST_F(Status, WaitingForShift) {
  Enter(2);
  EXPECT_EQ(StatusTexts(), Numbered(2, {1, 2, 11, 12, 13, 14, 16, 17, 18, 19}));
}

TEST_F(Status, WaitingWithTheBallLostShowsNoStartPrompt) {
  Enter(2);
  Game.Balls[0].Live = false;
  EXPECT_EQ(StatusTexts(), Numbered(2, {11, 12, 13, 14, 16, 17, 18, 19}));
}

TEST_F(Status, PlayingStageTwo) {
  Start(2);
  EXPECT_EQ(StatusTexts(), Numbered(2, {10, 11, 12, 13, 14, 16, 17, 18, 19}));
}

TEST_F(Status, PlayingStageThree) {
  Start(3);
  EXPECT_EQ(StatusTexts(), Numbered(3, {10, 11, 12, 13, 15, 16, 17, 18, 19}));
}

TEST_F(Status, Paused) {
  Start(2);
  Game.Timing = true;
  Form_KeyDown(VkControl);
  ASSERT_TRUE(Game.Paused);
  EXPECT_EQ(StatusTexts(), Numbered(2, {8, 9, 11, 12, 13, 14, 16, 17, 18, 19}));
}

TEST_F(Status, SavePrompt) {
  Start(3);
  Form_KeyDown(VkEscape);
  ASSERT_TRUE(Game.SavePrompt);
  EXPECT_EQ(StatusTexts(), Numbered(3, {6, 7, 11, 12, 13, 15, 16, 17, 18, 19}));
}

TEST_F(Status, RestartPrompt) {
  Enter(4);
  Game.Balls[0].Live = false;
  Game.WaitStart = false;
  Game.Completed = true;
  Game.Cleared = true;
  Game.ClearRect.Top = 480;  // the record line is not due
  EXPECT_EQ(StatusTexts(), Numbered(4, {3, 4, 11, 12, 13, 15, 17, 18, 19}));
}

TEST_F(Status, NoPauseHintDuringAQuestionOrAfterTheGameIsLost) {
  for (int mode = 0; mode < 2; ++mode) {
    Start(2);
    (mode == 0 ? Game.QuizOn : Game.GameOver) = true;
    std::vector<Shown> shown = StatusTexts();
    EXPECT_EQ(shown, Numbered(2, {11, 12, 13, 14, 16, 17, 18, 19})) << mode;
  }
}

TEST_F(Status, ColourAndSizeCarryOverWhereNotSetAgain) {
  Start(2);
  std::vector<Shown> shown = StatusTexts();
  ASSERT_GE(shown.size(), 3u);
  // The best time keeps the total's 22 points, its label the best time's white.
  EXPECT_EQ(shown[shown.size() - 2].size, 22);
  EXPECT_EQ(shown.back().colour, White);
}

TEST_F(Status, ClockRunsBeforeTheStageLabelAndTheTimes) {
  Start(2);
  Game.StageStart = 10000;
  Game.PauseTotal = 1000;
  Game.Timing = true;
  headless::SetTick(20000);
  std::vector<Shown> shown = StatusTexts();
  EXPECT_EQ(Game.StageTime[2], 9000);
  EXPECT_EQ(Game.TotalTime, 49000);
  EXPECT_EQ(shown[shown.size() - 3].text, " 49' 0");
}

// Stage 4 won: the clear picture in the middle, past its tenth step.
class NewRecord : public Status {
 protected:
  void SetUp() override {
    Enter(4);
    Game.Balls[0].Live = false;
    Game.WaitStart = false;
    Game.Cleared = true;
    Game.ClearRect.Top = 240;
    Game.ClearSteps = 11;
    for (int s = 1; s <= 4; ++s) Game.StageTime[s] = 20000;
    Game.TotalTime = 80000;
    Game.RecordBlink = false;
    Game.AnimTick = 1000;
    headless::SetTick(1201);
  }
};

TEST_F(NewRecord, BlinksWhenTheTotalBeatsTheBest) {
  std::vector<Shown> shown = StatusTexts();
  EXPECT_TRUE(Game.RecordBlink);
  EXPECT_EQ(Game.AnimTick, 1201);
  ASSERT_FALSE(shown.empty());
  Shown record{100, 300, 25, Red, "ＮＥＷ　ＲＥＣＯＲＤ　！！　 80' 0"};
  EXPECT_EQ(shown[0], record);

  headless::SetTick(1401);  // not yet 200 ms later
  shown = StatusTexts();
  EXPECT_EQ(shown[0], record);
  headless::SetTick(1402);
  shown = StatusTexts();
  EXPECT_FALSE(Game.RecordBlink);
  EXPECT_NE(shown[0].text, record.text);
}

TEST_F(NewRecord, NotShownWhenTheTotalDoesNotBeatTheBest) {
  Session.BestTime = 80000;
  Game.RecordBlink = true;  // left on by a record in an earlier game
  std::vector<Shown> shown = StatusTexts();
  for (const Shown& s : shown) EXPECT_EQ(s.text.find("ＲＥＣＯＲＤ"), std::string::npos);
  EXPECT_EQ(Game.AnimTick, 1000);
  EXPECT_TRUE(Game.RecordBlink);
}

TEST_F(NewRecord, WaitsForTheClearPictureToRise) {
  Game.ClearSteps = 10;
  for (const Shown& s : StatusTexts()) EXPECT_EQ(s.text.find("ＲＥＣＯＲＤ"), std::string::npos);
  Game.ClearSteps = 11;
  Game.ClearRect.Top = 241;
  for (const Shown& s : StatusTexts()) EXPECT_EQ(s.text.find("ＲＥＣＯＲＤ"), std::string::npos);
  EXPECT_FALSE(Game.RecordBlink);
}

// A hand-edited record may hold any time. Each time shown stays in its place:
// clear of the key hint on its row (or on the screen where none is), measured
// in the game's own face; what is stored stays as it was.
TEST_F(Status, TimesStayInTheirPlacesWhateverTheRecordHolds) {
  struct Case {
    int32_t stageTime, best;  // each of the four stage times, the best time
    bool newRecord;           // stage 4 won, the record line up; else stage 4 in play
    const char *total, *bestShown, *recordLine;
  };
  const Case cases[] = {
      {20000, 100000, false, " 80' 0", " 100' 0", ""},
      {24999000, 100000000, false, " 99996' 0", " 99999' 99", ""},
      {25000000, 99999999, false, " 99999' 99", " 99999' 99", ""},
      {INT32_MAX, INT32_MAX, false, " 99999' 99", " 99999' 99", ""},
      {20000, 100000, true, " 80' 0", " 100' 0", " 80' 0"},
      {2499000, INT32_MAX, true, " 9996' 0", " 99999' 99", " 9996' 0"},
      {2500000, INT32_MAX, true, " 10000' 0", " 99999' 99", " 9999' 99"},
      {536870911, INT32_MAX, true, " 99999' 99", " 99999' 99", " 9999' 99"},  // a total of 2147483' 64
  };
  for (const Case& c : cases) {
    Start(4);
    if (c.newRecord) {
      Game.WaitStart = false;
      Game.Cleared = true;
      Game.ClearRect.Top = 240;
      Game.ClearSteps = 11;
      Game.RecordBlink = false;
      Game.AnimTick = headless::Tick() - 1000;
    }
    for (int s = 1; s <= 4; ++s) Game.StageTime[s] = c.stageTime;
    Session.BestTime = c.best;
    RunClock();  // the record line shows the total of the frame before
    std::vector<Shown> shown = StatusTexts();
    std::map<int, std::string> times;  // by row
    for (const Shown& s : shown) {
      bool record = s.text.rfind("ＮＥＷ", 0) == 0;
      if (s.x != 10 && !record) continue;  // the times on the left, and the record line
      times[s.y] = s.text;
      int32_t right = ScreenW;
      for (const Shown& other : shown)
        if (other.y == s.y && other.x > s.x) right = std::min(right, other.x);
      EXPECT_LE(s.x + RasteriseText(s.text, s.size, true).w, right) << "\"" << s.text << "\" at " << s.y;
    }
    EXPECT_EQ(times[340], c.total) << c.stageTime;
    EXPECT_EQ(times[370], c.bestShown) << c.best;
    EXPECT_EQ(times[300], c.newRecord ? std::string("ＮＥＷ　ＲＥＣＯＲＤ　！！　") + c.recordLine : "");
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(Game.StageTime[s], c.stageTime);
    EXPECT_EQ(Game.TotalTime, int32_t(std::min<int64_t>(4 * int64_t(c.stageTime), INT32_MAX)));
    EXPECT_EQ(Session.BestTime, c.best);
  }
}

TEST_F(Status, DrawnLastInTheFrame) {
  Start(1);
  headless::SetLogging(true);
  headless::TakeDrawLog();
  harness::RunFrames(1);
  std::vector<DrawCall> log = headless::TakeDrawLog();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.back().kind, DrawCall::Flip);
  EXPECT_EQ(log[log.size() - 2].text, "（ベストタイム）");
}

}  // namespace
