// The title: the growing pictures, the music question and the continue question.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/flier.h"
#include "game/music.h"
#include "game/quiz.h"
#include "game/state.h"
#include "platform/draw_log.h"
#include "platform/keys.h"
#include "screens/input.h"
#include "screens/records.h"
#include "screens/title.h"
#include "tests/support/harness.h"
#include "tests/support/logs.h"

namespace {

// The answer line shared by the music question and the continue question; both tests below expect
// it second.
const std::string YesNo = "はい・・・Ｙキー　いいえ・・・Ｎキー";

// Each test gets a fresh boot and its own `now`, so the Step ticks of one test never reach
// another.
class Title : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Boot();
    headless::SetLogging(true);
    // Throws away whatever boot drew, so the first Step returns only title draws.
    headless::TakeDrawLog();
  }
  void TearDown() override { headless::SetLogging(false); }
  // One title step a growth step later, the flier out of the way.
  std::vector<DrawCall> Step() {
    // 101 ms is the least gap that gives one growth step: GrowthStepsComeMoreThan100MsApart shows
    // 100 ms gives none. Steps therefore land at ticks 101, 202, 303 and so on.
    now += 101;
    headless::SetTick(now);
    RunTitle();
    return headless::TakeDrawLog();
  }
  int32_t now = 0;
};

// The rectangle expected after a given step, and whether that step's stretch was really drawn or
// only tried.
struct GrowthMark {
  int step;
  RECT rect;
  bool shown;
};

TEST_F(Title, FirstPictureSinksThenWidensAndShowsFromStepTwelve) {
  // Worked from the marks: the top sinks 5 per step from 0 to 40 by step 8. Step 9 opens the box
  // at left 70, right 20, bottom 45. Each later step adds 20 to the right and 5 to the bottom, so
  // step 12 gives right 80 (the first shown frame) and step 37 gives 20 + 28 × 20 = 580 and 45 +
  // 28 × 5 = 185.
  const GrowthMark marks[] = {
      {1, {0, 5, 0, 5}, false},       {8, {0, 40, 0, 40}, false},   {9, {70, 40, 20, 45}, false},
      {11, {70, 40, 60, 55}, false},  {12, {70, 40, 80, 60}, true}, {36, {70, 40, 560, 180}, true},
      {37, {70, 40, 580, 185}, true},
  };
  // Marks must be in ascending step order, because `at` moves on only when a step matches the
  // current mark.
  int at = 0;
  for (int step = 1; step <= 37; ++step) {
    auto log = Step();
    // TitleStep turns to 1 in the very step in which the rectangle reaches its final size.
    EXPECT_EQ(Game.TitleStep, step < 37 ? 0 : 1) << step;
    if (step != marks[at].step) continue;
    EXPECT_EQ(R(Game.TitleRect1), R(marks[at].rect)) << step;
    // Every step logs exactly one stretch of picture 1, whether it is visible or not.
    auto stretch = CallsOf(log, PicTitle1);
    ASSERT_EQ(stretch.size(), 1u) << step;
    EXPECT_EQ(stretch[0].kind, DrawCall::Stretch);
    EXPECT_EQ(stretch[0].drawn, marks[at].shown) << step;
    ++at;
  }
  // From now on picture 1 stands unscaled.
  auto copies = CallsOf(Step(), PicTitle1);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].kind, DrawCall::Copy);
  EXPECT_EQ(copies[0].dst.Left, 70);
  EXPECT_EQ(copies[0].dst.Top, 40);
}

TEST_F(Title, SecondPictureFollowsTheSameRuleOnItsOwnPinLine) {
  // Starting at TitleStep 1 grows only picture 2. Its top sinks 5 per step to 220 by step 44, step
  // 45 opens it at right 20, and step 73 reaches 20 + 28 × 20 = 580 and 225 + 28 × 5 = 365.
  Game.TitleStep = 1;
  const GrowthMark marks[] = {
      {44, {0, 220, 0, 220}, false},  {45, {70, 220, 20, 225}, false}, {47, {70, 220, 60, 235}, false},
      {48, {70, 220, 80, 240}, true}, {73, {70, 220, 580, 365}, true},
  };
  int at = 0;
  for (int step = 1; step <= 73; ++step) {
    auto log = Step();
    EXPECT_EQ(Game.TitleStep, step < 73 ? 1 : 2) << step;
    auto stretch = CallsOf(log, PicTitle2);
    // Not even tried while the rectangle is not yet at x 70.
    EXPECT_EQ(stretch.size(), Game.TitleRect2.Left == 70 ? 1u : 0u) << step;
    if (step != marks[at].step) continue;
    EXPECT_EQ(R(Game.TitleRect2), R(marks[at].rect)) << step;
    if (!stretch.empty()) {
      EXPECT_EQ(stretch[0].drawn, marks[at].shown) << step;
    }
    ++at;
  }
}

TEST_F(Title, GrowthStepsComeMoreThan100MsApart) {
  // AnimTick is 0 after boot, so 100 ms later is still not enough and only tick 101 grows the
  // rectangle, recording 101 as the new AnimTick.
  headless::SetTick(100);
  RunTitle();
  EXPECT_EQ(Game.TitleRect1.Top, 0);
  headless::SetTick(101);
  RunTitle();
  EXPECT_EQ(Game.TitleRect1.Top, 5);
  EXPECT_EQ(Game.AnimTick, 101);
}

// Runs the same check for each picture: an empty rectangle is seeded at {70, 70, 90, 80} when the
// flier is at x 70. Because AnimTick is reset to the current tick, no growth follows in that call.
TEST_F(Title, FlierAtSeventyRestartsAnEmptyRectangle) {
  for (int step : {0, 1}) {
    Game.TitleStep = int16_t(step);
    Game.TitleRect1 = Game.TitleRect2 = RECT{0, 0, 0, 0};
    Game.Flier.X = 70;
    headless::SetTick(5000);
    Game.AnimTick = 0;
    RunTitle();
    RECT& r = step == 0 ? Game.TitleRect1 : Game.TitleRect2;
    EXPECT_EQ(R(r), R(RECT{70, 70, 90, 80})) << step;  // no growth step in the same call
    EXPECT_EQ(Game.AnimTick, 5000) << step;
    // Once it has a left edge, the flier passing again changes nothing.
    r = RECT{70, 40, 300, 100};
    RunTitle();
    EXPECT_EQ(R(r), R(RECT{70, 40, 300, 100})) << step;
  }
}

// With the growth finished, the question waits for more than 1000 ms after AnimTick. At 9000 only
// the two pictures and the logo are drawn; at 9001 the two texts follow them, as log entries 3 and
// 4.
TEST_F(Title, MusicQuestionShowsOneSecondAfterTheLastGrowth) {
  Game.TitleStep = 2;
  Game.AnimTick = 8000;
  headless::SetTick(9000);
  RunTitle();
  auto log = headless::TakeDrawLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].pic, PicTitle1);
  EXPECT_EQ(log[1].pic, PicTitle2);
  EXPECT_EQ(log[1].dst.Top, 220);
  EXPECT_EQ(log[2].pic, PicRogo);
  EXPECT_EQ(log[2].dst.Left, 200);
  EXPECT_EQ(log[2].dst.Top, 400);
  headless::SetTick(9001);
  RunTitle();
  log = headless::TakeDrawLog();
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"ＢＧＭを使いますか？", YesNo}));
  EXPECT_EQ(log[3].dst.Left, 100);
  EXPECT_EQ(log[3].dst.Top, 250);
  EXPECT_EQ(log[4].dst.Left, 150);
  EXPECT_EQ(log[4].dst.Top, 300);
  EXPECT_EQ(log[4].size, 20);
  EXPECT_EQ(log[4].colour, Rgb(255, 255, 255));
}

TEST_F(Title, ContinueQuestionIsTextOnly) {
  // From step 3 the pictures and logo are no longer drawn, only the two question lines.
  Game.TitleStep = 3;
  RunTitle();
  auto log = headless::TakeDrawLog();
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"前回の続きからゲームを始めますか？", YesNo}));
  EXPECT_EQ(log.size(), 2u);
}

// Both answers, in both growth steps, leave the stage, the step and the loaded title pictures
// untouched, and play no sound.
TEST_F(Title, AnswersDoNothingWhileThePicturesGrow) {
  for (int step : {0, 1})
    for (bool yes : {true, false}) {
      Game.TitleStep = int16_t(step);
      AnswerTitle(yes);
      EXPECT_EQ(Game.Stage, 0);
      EXPECT_EQ(Game.TitleStep, step);
      EXPECT_NE(Assets.Surf[PicTitle1], nullptr);
    }
  EXPECT_EQ(headless::TakeSoundLog().size(), 1u);  // only the start-up line
}

// ---- the music answer ----

TEST(TitleAnswer, MusicYesWithoutASavedGameStartsStageOneWithMusic) {
  // A plain boot has no saved record, so the best time stays NoBestTime and no continue question
  // is asked; the first take clears the start-up sounds.
  harness::Boot();
  headless::TakeSoundLog();
  Game.TitleStep = 2;
  headless::SetTick(7000);
  AnswerTitle(true);
  // Answering the music question frees both title pictures.
  EXPECT_EQ(Assets.Surf[PicTitle1], nullptr);
  EXPECT_EQ(Assets.Surf[PicTitle2], nullptr);
  EXPECT_TRUE(Session.BgmOn);
  EXPECT_TRUE(Session.MusicOn);
  EXPECT_EQ(Session.MusicTick, 7000);
  auto sounds = headless::TakeSoundLog();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "music open " + harness::Dir() + "data/d01.mid"),
            sounds.end());
  EXPECT_EQ(sounds.back(), "music play");
  EXPECT_EQ(Game.Stage, 1);
  EXPECT_EQ(Session.BestTime, NoBestTime);
  EXPECT_TRUE(Game.WaitStart);
  // The next frames are stage frames.
  EXPECT_TRUE(harness::RunFrames(3));
}

TEST(TitleAnswer, MusicNoPlaysNothingForTheRun) {
  // A record whose first field is 1 goes straight to stage 1 and keeps the file's best time of
  // 45000.
  harness::BootWithRecord(RecordOf({1, 0, 0, 0, 0, 45000}));
  headless::TakeSoundLog();
  Game.TitleStep = 2;
  AnswerTitle(false);
  EXPECT_FALSE(Session.BgmOn);
  EXPECT_FALSE(Session.MusicOn);
  EXPECT_TRUE(headless::TakeSoundLog().empty());
  EXPECT_EQ(Game.Stage, 1);
  EXPECT_EQ(Session.BestTime, 45000);
  // A key pressed later in the run still logs no sound.
  Form_KeyDown(VkZ);
  EXPECT_TRUE(headless::TakeSoundLog().empty());
}

TEST(TitleAnswer, WithASavedGameTheContinueQuestionComesNext) {
  // A record saved at stage 3 brings the continue question. AnswerTick stores the answer's time
  // for the 500 ms guard tested below.
  harness::BootWithRecord(RecordOf({3, 1000, 2000, 3000, 0, 99999}));
  Game.TitleStep = 2;
  headless::SetTick(7000);
  AnswerTitle(true);
  EXPECT_TRUE(Session.MusicOn);
  EXPECT_EQ(Game.TitleStep, 3);
  EXPECT_EQ(Game.AnswerTick, 7000);
  EXPECT_EQ(Game.Stage, 0);
}

// ---- the continue answer ----

class ContinueAnswer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Answering the music question no at tick 7000 sets AnswerTick to 7000 for every test of this
    // fixture.
    harness::BootWithRecord(RecordOf({3, 11111, 22222, 33333, 44444, 99999}));
    Game.TitleStep = 2;
    headless::SetTick(7000);
    AnswerTitle(false);
    ASSERT_EQ(Game.TitleStep, 3);
  }
};

TEST_F(ContinueAnswer, KeysWithin500MsAreIgnored) {
  // 7000, 7250 and 7500 all lie within 500 ms of AnswerTick, so neither answer counts; 7501 is the
  // first tick accepted.
  for (int32_t t : {7000, 7250, 7500}) {
    headless::SetTick(t);
    AnswerTitle(true);
    AnswerTitle(false);
    EXPECT_EQ(Game.Stage, 0) << t;
  }
  headless::SetTick(7501);
  AnswerTitle(true);
  EXPECT_EQ(Game.Stage, 3);
}

TEST_F(ContinueAnswer, YesRestoresTheSavedStageAndTimesWithThatStageAtZero) {
  Session.BestTime = 12345;  // stands for the value read at start-up
  headless::SetTick(8000);
  AnswerTitle(true);
  EXPECT_EQ(Game.Stage, 3);
  EXPECT_EQ(Game.StageTime[1], 11111);
  EXPECT_EQ(Game.StageTime[2], 22222);
  // The saved stage's own time restarts at 0, while the other stage times come back from the
  // record.
  EXPECT_EQ(Game.StageTime[3], 0);
  EXPECT_EQ(Game.StageTime[4], 44444);
  EXPECT_EQ(Session.BestTime, 12345);
  EXPECT_TRUE(Game.WaitStart);
  harness::RunFrames(1);
  EXPECT_EQ(Game.TotalTime, 11111 + 22222 + 44444);  // earlier stages count in the total
}

TEST_F(ContinueAnswer, NoStartsStageOneWithTheFilesBestTime) {
  Session.BestTime = 12345;
  headless::SetTick(8000);
  AnswerTitle(false);
  EXPECT_EQ(Game.Stage, 1);
  // No replaces the best time held in the session with the one in the file, and clears every stage
  // time.
  EXPECT_EQ(Session.BestTime, 99999);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Game.StageTime[n], 0) << n;
}

// ---- the whole title, frame by frame, with keys ----

TEST(TitleRun, FromTheFirstFrameToTheSavedStageByKeys) {
  harness::BootWithRecord(RecordOf({3, 11111, 22222, 0, 0, 99999}));
  // The 600-frame limit stops the test if the pictures never finish growing.
  for (int frame = 0; frame < 600 && Game.TitleStep < 2; ++frame) ASSERT_TRUE(harness::RunFrames(1));
  ASSERT_EQ(Game.TitleStep, 2);
  EXPECT_EQ(R(Game.TitleRect1), R(RECT{70, 40, 580, 185}));
  EXPECT_EQ(R(Game.TitleRect2), R(RECT{70, 220, 580, 365}));
  headless::Press(VkY);
  harness::RunFrames(1);
  ASSERT_EQ(Game.TitleStep, 3);
  headless::Press(VkY);  // the key repeat of the first answer
  harness::RunFrames(1);
  EXPECT_EQ(Game.Stage, 0);
  // These frames let the answer guard run out, so the next Y is taken as the continue answer.
  harness::RunFrames(20);
  headless::Press(VkY);
  harness::RunFrames(1);
  EXPECT_EQ(Game.Stage, 3);
  EXPECT_EQ(Game.StageTime[1], 11111);
  EXPECT_EQ(Session.BestTime, 99999);
}

}  // namespace
