// The key and mouse handlers: quitting, the save prompt, the answers, the
// pause, the music key and the paddle.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "app/game_state.h"
#include "game/ball.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/shots.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/events.h"
#include "platform/keys.h"
#include "platform/music.h"
#include "platform/random.h"
#include "platform/system.h"
#include "screens/input.h"
#include "screens/records.h"
#include "tests/support/harness.h"

namespace {

// A key pressed straight into the handler; the end of the program, if it came.
std::optional<headless::ProgramEnd> KeyDown(int16_t vk) {
  try {
    Form_KeyDown(vk);
  } catch (const headless::ProgramEnd& end) {
    return end;
  }
  return std::nullopt;
}

bool RecordFileExists() { return std::ifstream(harness::Dir() + "record.dat").good(); }

std::vector<int32_t> RecordFile() {
  std::ifstream in(harness::Dir() + "record.dat", std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<int32_t> values;
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= uint32_t(uint8_t(bytes[i + k])) << (8 * k);
    values.push_back(int32_t(v));
  }
  return values;
}

// Stage n set up and started with SHIFT, the clock running for a while.
void Play(int stage) {
  harness::EnterStage(stage);
  headless::SetTick(10000);
  Form_KeyDown(VkShift);
  headless::SetTick(15000);
  StageTime[stage] = 5000;
  Balls[0] = Actor{300, 250, 7, -7, true};
}

struct Mode {
  const char* what;
  void (*make)();
};

TEST(Escape, QuitsAtOnceWhereNothingCanBeLost) {
  const Mode cases[] = {
      {"title", [] {}},
      {"stage 1 waiting", [] { harness::EnterStage(1); }},
      {"stage 1 playing", [] { Play(1); }},
      {"stage 1 paused",
       [] {
         Play(1);
         Form_KeyDown(VkControl);
       }},
      {"restart prompt",
       [] {
         harness::EnterStage(4);
         Completed = true;
       }},
      {"restart prompt with the clear picture up",
       [] {
         harness::EnterStage(4);
         Cleared = Completed = true;
       }},
  };
  for (bool music : {false, true}) {
    for (const Mode& c : cases) {
      SCOPED_TRACE(c.what);
      harness::Boot();
      c.make();
      BgmOn = MusicOn = music;
      headless::TakeSoundLog();
      std::optional<headless::ProgramEnd> end = KeyDown(VkEscape);
      ASSERT_TRUE(end);
      EXPECT_EQ(end->status, 0);
      EXPECT_FALSE(headless::DisplayOpen());
      EXPECT_FALSE(SavePrompt);
      EXPECT_FALSE(RecordFileExists());
      std::vector<std::string> expected = {"sound shutdown"};
      if (music) expected = {"music stop", "music close", "sound shutdown"};
      EXPECT_EQ(headless::TakeSoundLog(), expected);
    }
  }
}

TEST(Escape, MidGameShowsTheSavePromptAndEverythingStops) {
  const Mode cases[] = {
      {"stage 2 playing", [] { Play(2); }},
      {"stage 3 waiting", [] { harness::EnterStage(3); }},
      {"stage 4 playing", [] { Play(4); }},
      {"stage 1 clear sequence",
       [] {
         Play(1);
         Cleared = true;
         Timing = false;
       }},
      {"stage 3 game over",
       [] {
         Play(3);
         GameOver = true;
       }},
      {"stage 2 paused",
       [] {
         Play(2);
         Form_KeyDown(VkControl);
       }},
      {"stage 2 question",
       [] {
         Play(2);
         QuizOn = QuizReveal = true;
       }},
      {"save prompt already up",
       [] {
         Play(3);
         Form_KeyDown(VkEscape);
       }},
  };
  for (const Mode& c : cases) {
    SCOPED_TRACE(c.what);
    harness::Boot();
    c.make();
    Drops[2] = Actor{100, 100, 0, 6, true};
    Shots[5] = Actor{100, 300, 0, -10, true};
    Balls[1].Live = Balls[2].Live = true;
    std::optional<headless::ProgramEnd> end = KeyDown(VkEscape);
    EXPECT_FALSE(end);
    EXPECT_TRUE(headless::DisplayOpen());
    EXPECT_TRUE(SavePrompt);
    EXPECT_FALSE(Timing);
    EXPECT_FALSE(WaitStart);
    EXPECT_FALSE(GameOver);
    EXPECT_FALSE(Paused);
    EXPECT_FALSE(QuizOn);
    EXPECT_FALSE(QuizReveal);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Balls[i].Live) << i;
    for (const Actor& d : Drops) EXPECT_FALSE(d.Live);
    for (const Actor& s : Shots) EXPECT_FALSE(s.Live);
    EXPECT_EQ(Balls[BallNo].DX, 0);
    EXPECT_EQ(Balls[BallNo].DY, 0);
  }
}

class SavePromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Boot();
    Play(3);
    StageTime[1] = 41000;
    StageTime[2] = 52000;
    StageTime[3] = 7000;
    BestTime = 150000;
    BgmOn = MusicOn = true;
    ASSERT_FALSE(KeyDown(VkEscape));
    ASSERT_TRUE(SavePrompt);
    headless::TakeSoundLog();
  }
};

TEST_F(SavePromptTest, YesWritesTheGameAndEnds) {
  std::optional<headless::ProgramEnd> end = KeyDown(VkY);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(RecordFile(), (std::vector<int32_t>{3, 41000, 52000, 7000, 0, 150000}));
  EXPECT_FALSE(headless::DisplayOpen());
  EXPECT_EQ(headless::TakeSoundLog(),
            (std::vector<std::string>{"music stop", "music close", "sound shutdown"}));
}

TEST_F(SavePromptTest, AFailedSaveIsNotReportedAsAQuit) {
  RecordFolder = harness::FolderThatCannotBeMade();
  std::optional<headless::ProgramEnd> end = KeyDown(VkY);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 1);
  EXPECT_NE(end->why.find("not saved"), std::string::npos) << end->why;
  EXPECT_FALSE(headless::DisplayOpen());
  EXPECT_EQ(headless::TakeSoundLog(),
            (std::vector<std::string>{"music stop", "music close", "sound shutdown"}));
}

TEST_F(SavePromptTest, NoEndsWithoutWriting) {
  std::optional<headless::ProgramEnd> end = KeyDown(VkN);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  EXPECT_FALSE(RecordFileExists());
  EXPECT_FALSE(headless::DisplayOpen());
}

TEST_F(SavePromptTest, EscAsksAgainAndCtrlDoesNothing) {
  std::vector<uint8_t> before = SnapshotGameState();
  EXPECT_FALSE(KeyDown(VkEscape));
  EXPECT_EQ(SnapshotGameState(), before);
  EXPECT_FALSE(KeyDown(VkControl));
  EXPECT_EQ(SnapshotGameState(), before);
  EXPECT_TRUE(headless::DisplayOpen());
}

TEST_F(SavePromptTest, PlayedThroughFramesYesEndsTheProgram) {
  headless::Press(VkY);
  EXPECT_FALSE(harness::RunFrames(3));
  ASSERT_TRUE(harness::Ended());
  EXPECT_EQ(harness::Ended()->status, 0);
  EXPECT_EQ(RecordFile().size(), 6u);
}

TEST(RestartPrompt, YesStartsANewGameKeepingABetterTotal) {
  struct Case {
    int32_t total, best, bestAfter;
  };
  for (Case c : {Case{90000, 100000, 90000}, Case{120000, 100000, 100000}}) {
    harness::Boot();
    harness::EnterStage(4);
    Completed = true;
    for (int s = 1; s <= 4; ++s) StageTime[s] = c.total / 4;
    TotalTime = c.total;
    BestTime = c.best;
    EXPECT_FALSE(KeyDown(VkY));
    EXPECT_FALSE(Completed);
    EXPECT_EQ(Stage, 1);
    EXPECT_EQ(BestTime, c.bestAfter);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(StageTime[s], 0);
    EXPECT_EQ(TotalTime, 0);
    EXPECT_TRUE(WaitStart);  // set up, waiting for SHIFT
    EXPECT_TRUE(Balls[0].Live);
  }
}

TEST(RestartPrompt, NoQuitsWithoutWriting) {
  harness::Boot();
  harness::EnterStage(4);
  Completed = true;
  std::optional<headless::ProgramEnd> end = KeyDown(VkN);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  EXPECT_FALSE(RecordFileExists());
}

TEST(Answers, YesAndNoOutsideThePromptsDoNothing) {
  for (int16_t vk : {int16_t(VkY), int16_t(VkN)}) {
    harness::Boot();
    Play(2);
    std::vector<uint8_t> before = SnapshotGameState();
    EXPECT_FALSE(KeyDown(vk));
    EXPECT_EQ(SnapshotGameState(), before);
  }
}

TEST(Answers, ShiftStartsTheStage) {
  harness::Boot();
  harness::EnterStage(1);
  headless::SetTick(4321);
  EXPECT_FALSE(KeyDown(VkShift));
  EXPECT_FALSE(WaitStart);
  EXPECT_TRUE(Timing);
  EXPECT_EQ(StageStart, 4321);
}

TEST(PauseKey, DoesNothingWherePlayIsNotRunning) {
  const Mode cases[] = {
      {"title", [] {}},
      {"waiting for SHIFT", [] { harness::EnterStage(2); }},
      {"question up",
       [] {
         Play(2);
         QuizOn = true;
       }},
      {"game over",
       [] {
         Play(3);
         GameOver = true;
       }},
      {"clear sequence",
       [] {
         Play(1);
         Cleared = true;
       }},
      {"restart prompt",
       [] {
         Play(4);
         Completed = true;
       }},
      {"save prompt",
       [] {
         Play(4);
         Form_KeyDown(VkEscape);
       }},
  };
  for (const Mode& c : cases) {
    SCOPED_TRACE(c.what);
    harness::Boot();
    c.make();
    std::vector<uint8_t> before = SnapshotGameState();
    EXPECT_FALSE(KeyDown(VkControl));
    EXPECT_EQ(SnapshotGameState(), before);
  }
}

class PauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Boot();
    Play(4);
    Balls[0] = Actor{620, 150, -7, -8, true};
    Drops[0] = Actor{300, 200, 0, 6, true};
    Drops[1] = Actor{0, 0, 0, 3, false};
    WallFall[2][0] = Actor{136, 300, 0, 8, true};  // knocked down, falling
    WallFall[3][1] = Actor{199, 165, 0, 0, true};  // still in its row
    Cage.Live = false;
    CagePause = 100;
    PauseTotal = 50;
    headless::SetTick(20000);
  }
};

TEST_F(PauseTest, PauseFreezesTheBallDroppingsAndFallingBlocks) {
  EXPECT_FALSE(KeyDown(VkControl));
  EXPECT_TRUE(Paused);
  EXPECT_FALSE(Timing);
  EXPECT_EQ(PauseTick, 20000);
  EXPECT_EQ(Balls[0].X, 620);
  EXPECT_EQ(Balls[0].Y, 200);
  EXPECT_EQ(Balls[0].DX, 0);
  EXPECT_EQ(Balls[0].DY, 0);
  EXPECT_EQ(Drops[0].DY, 0);
  EXPECT_EQ(Drops[1].DY, 3);
  EXPECT_EQ(WallFall[2][0].DY, 0);
}

TEST_F(PauseTest, ResumeThrowsTheBallUpAndCountsThePausedTime) {
  ASSERT_FALSE(KeyDown(VkControl));
  headless::SetTick(23000);
  RandomScript = {0.5f};
  EXPECT_FALSE(KeyDown(VkControl));
  EXPECT_FALSE(Paused);
  EXPECT_TRUE(Timing);
  EXPECT_EQ(Balls[0].X, 610);
  EXPECT_EQ(Balls[0].DX, 7);
  EXPECT_EQ(Balls[0].DY, -7);
  EXPECT_EQ(Drops[0].DY, 6);
  EXPECT_EQ(Drops[1].DY, 3);
  EXPECT_EQ(WallFall[2][0].DY, 8);
  EXPECT_EQ(WallFall[3][1].DY, 0);
  EXPECT_EQ(PauseTotal, 50 + 3000);
  EXPECT_EQ(CagePause, 100 + 3000);
}

TEST_F(PauseTest, CageOnTheFlierIsNotCountedAndABallBelowStaysPut) {
  Cage.Live = true;
  Balls[0].Y = 191;
  ASSERT_FALSE(KeyDown(VkControl));
  EXPECT_EQ(Balls[0].Y, 191);
  headless::SetTick(21000);
  ASSERT_FALSE(KeyDown(VkControl));
  EXPECT_EQ(CagePause, 100);
  EXPECT_EQ(PauseTotal, 1050);
}

TEST_F(PauseTest, HeldCtrlTogglesOnEveryRepeat) {
  for (int repeats = 1; repeats <= 3; ++repeats) {
    SetUp();
    for (int i = 0; i < repeats; ++i) headless::KeyDown(VkControl);
    harness::RunFrames(1);
    EXPECT_EQ(Paused, repeats % 2 == 1) << repeats;
  }
}

TEST_F(PauseTest, PausedFramesLeaveTheClockAndTheBallStill) {
  ASSERT_FALSE(KeyDown(VkControl));
  int32_t clock = StageTime[4];
  Actor ball = Balls[0];
  Actor drop = Drops[0];
  harness::RunFrames(10);
  EXPECT_EQ(StageTime[4], clock);
  EXPECT_EQ(Balls[0].X, ball.X);
  EXPECT_EQ(Balls[0].Y, ball.Y);
  EXPECT_EQ(Drops[0].Y, drop.Y);
}

// Going out of sight (a minimised window, a hidden page) comes down the one
// input path and takes the very pause a Ctrl would take in play; anywhere else,
// and when already paused, it changes nothing: a hidden page never resumes.
TEST(Hidden, PausesAsCtrlWouldInPlayAndNowhereElse) {
  struct Case {
    Mode mode;
    bool pauses;
  };
  const Case cases[] = {
      {{"stage 1 in play", [] { Play(1); }}, true},
      {{"stage 4 in play, a block falling",
        [] {
          Play(4);
          WallFall[2][0] = Actor{136, 300, 0, 8, true};
        }},
       true},
      {{"title", [] {}}, false},
      {{"waiting for SHIFT", [] { harness::EnterStage(2); }}, false},
      {{"paused",
        [] {
          Play(3);
          Form_KeyDown(VkControl);
        }},
       false},
      {{"question up",
        [] {
          Play(2);
          QuizOn = true;
        }},
       false},
      {{"game over",
        [] {
          Play(3);
          GameOver = true;
        }},
       false},
      {{"clear sequence",
        [] {
          Play(1);
          Cleared = true;
        }},
       false},
      {{"restart prompt",
        [] {
          Play(4);
          Completed = true;
        }},
       false},
      {{"save prompt",
        [] {
          Play(4);
          Form_KeyDown(VkEscape);
        }},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode.what);
    harness::Boot();
    c.mode.make();
    headless::SetTick(21000);
    std::vector<uint8_t> before = SnapshotGameState();
    // What a Ctrl would have made of the same moment.
    EXPECT_FALSE(KeyDown(VkControl));
    std::vector<uint8_t> ctrl = SnapshotGameState();
    bool ctrlPaused = Paused;
    RestoreGameState(before);
    headless::Push({InputEvent::Hidden});
    DoEvents();
    if (c.pauses) {
      EXPECT_TRUE(ctrlPaused);
      EXPECT_TRUE(Paused);
      EXPECT_EQ(PauseTick, 21000);
      EXPECT_EQ(SnapshotGameState(), ctrl);
    } else {
      EXPECT_EQ(SnapshotGameState(), before);
    }
  }
}

// Back in sight the game stays paused until the player resumes; the time out
// of sight never counts on the stage clock.
TEST(Hidden, StaysPausedUntilCtrlAndTheHiddenTimeIsNotCounted) {
  harness::Boot();
  Play(1);
  harness::RunFrames(5);
  headless::Push({InputEvent::Hidden});
  harness::RunFrames(1);
  ASSERT_TRUE(Paused);
  int32_t clock = StageTime[1];
  headless::SetTick(GetTick() + 6000);  // six seconds away
  harness::RunFrames(20);
  EXPECT_TRUE(Paused);
  EXPECT_EQ(StageTime[1], clock);
  RandomScript = {0.5f};
  headless::KeyDown(VkControl);
  harness::RunFrames(10);
  EXPECT_FALSE(Paused);
  EXPECT_GT(StageTime[1], clock);
  EXPECT_LT(StageTime[1], clock + 1000);
}

TEST(MusicKey, SwitchesTheMusicOnlyWhenItWasChosen) {
  harness::Boot();
  Play(1);
  BgmOn = false;
  MusicOn = false;
  headless::TakeSoundLog();
  EXPECT_FALSE(KeyDown(VkZ));
  EXPECT_FALSE(MusicOn);
  EXPECT_TRUE(headless::TakeSoundLog().empty());

  BgmOn = MusicOn = true;
  EXPECT_FALSE(KeyDown(VkZ));
  EXPECT_FALSE(MusicOn);
  EXPECT_EQ(headless::TakeSoundLog(), std::vector<std::string>{"music stop"});
  EXPECT_FALSE(KeyDown(VkZ));
  EXPECT_TRUE(MusicOn);
  EXPECT_EQ(headless::TakeSoundLog(), (std::vector<std::string>{"music seek", "music play"}));
}

TEST(Mouse, PaddleTakesTheLatestPosition) {
  harness::Boot();
  Play(1);
  headless::MouseMove(123, 400);
  headless::MouseMove(321, 10);
  harness::RunFrames(1);
  EXPECT_EQ(PadX, 321.0f);
  Form_MouseMove(0, 479);
  EXPECT_EQ(PadX, 0.0f);
}

TEST(KeyUp, ReleasedKeyAnswersTheQuestion) {
  harness::Boot();
  Play(2);
  QuizNo = 2;  // answer 1
  QuizOn = true;
  headless::TakeSoundLog();
  Form_KeyUp(97);
  EXPECT_FALSE(QuizOn);
  EXPECT_TRUE(QuizRight);
  EXPECT_EQ(headless::TakeSoundLog(), std::vector<std::string>{"play 3"});
}

}  // namespace
