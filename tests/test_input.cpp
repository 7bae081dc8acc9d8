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
#include "game/music.h"
#include "game/quiz.h"
#include "game/shots.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/events.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/system.h"
#include "screens/input.h"
#include "screens/records.h"
#include "tests/support/harness.h"

namespace {

// A key pressed straight into the handler; the end of the program, if it came.
std::optional<headless::ProgramEnd> KeyDown(int16_t vk) {
  // Form_KeyDown ends the program by throwing headless::ProgramEnd. The throw is caught here and
  // handed back so a test can read its status and reason. An empty result means play goes on.
  try {
    Form_KeyDown(vk);
  } catch (const headless::ProgramEnd& end) {
    return end;
  }
  return std::nullopt;
}

bool RecordFileExists() { return std::ifstream(harness::Dir() + "record.dat").good(); }

// Reads the record file as little-endian 32-bit values, so the bytes 10 27 00 00 give 0x2710 =
// 10000. Any tail shorter than four bytes is ignored.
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
  // SHIFT at tick 10000 starts the stage. The clock is then moved on 5000 ms, and the stage time
  // is set to match.
  harness::EnterStage(stage);
  headless::SetTick(10000);
  Form_KeyDown(VkShift);
  headless::SetTick(15000);
  Game.StageTime[stage] = 5000;
  Game.Balls[0] = Actor{300, 250, 7, -7, true};
}

// A labelled setup. Lambdas without captures convert to the plain function pointer.
struct Mode {
  const char* what;
  void (*make)();
};

// In these modes Escape ends the program at once with status 0, without a save prompt and without
// writing a record file.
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
         Game.Completed = true;
       }},
      {"restart prompt with the clear picture up",
       [] {
         harness::EnterStage(4);
         Game.Cleared = Game.Completed = true;
       }},
  };
  for (bool music : {false, true}) {
    for (const Mode& c : cases) {
      SCOPED_TRACE(c.what);
      harness::Boot();
      c.make();
      // The music flags are set after the setup, so they are the ones in force when Escape
      // arrives. The music is stopped and closed only when it is on.
      Session.BgmOn = Session.MusicOn = music;
      headless::TakeSoundLog();
      std::optional<headless::ProgramEnd> end = KeyDown(VkEscape);
      ASSERT_TRUE(end);
      EXPECT_EQ(end->status, 0);
      EXPECT_FALSE(headless::DisplayOpen());
      EXPECT_FALSE(Game.SavePrompt);
      EXPECT_FALSE(RecordFileExists());
      std::vector<std::string> expected = {"sound shutdown"};
      if (music) expected = {"music stop", "music close", "sound shutdown"};
      EXPECT_EQ(headless::TakeSoundLog(), expected);
    }
  }
}

// Unlike stage 1 in play, stage 1's clear sequence counts as mid-game here, and so does a second
// Escape at a prompt already up.
TEST(Escape, MidGameShowsTheSavePromptAndEverythingStops) {
  const Mode cases[] = {
      {"stage 2 playing", [] { Play(2); }},
      {"stage 3 waiting", [] { harness::EnterStage(3); }},
      {"stage 4 playing", [] { Play(4); }},
      {"stage 1 clear sequence",
       [] {
         Play(1);
         Game.Cleared = true;
         Game.Timing = false;
       }},
      {"stage 3 game over",
       [] {
         Play(3);
         Game.GameOver = true;
       }},
      {"stage 2 paused",
       [] {
         Play(2);
         Form_KeyDown(VkControl);
       }},
      {"stage 2 question",
       [] {
         Play(2);
         Game.QuizOn = Game.QuizReveal = true;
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
    // Extra live drops, shots and balls, so the test can show that the prompt kills every one of
    // them.
    Game.Drops[2] = Actor{100, 100, 0, 6, true};
    Game.Shots[5] = Actor{100, 300, 0, -10, true};
    Game.Balls[1].Live = Game.Balls[2].Live = true;
    std::optional<headless::ProgramEnd> end = KeyDown(VkEscape);
    EXPECT_FALSE(end);
    EXPECT_TRUE(headless::DisplayOpen());
    EXPECT_TRUE(Game.SavePrompt);
    EXPECT_FALSE(Game.Timing);
    EXPECT_FALSE(Game.WaitStart);
    EXPECT_FALSE(Game.GameOver);
    EXPECT_FALSE(Game.Paused);
    EXPECT_FALSE(Game.QuizOn);
    EXPECT_FALSE(Game.QuizReveal);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Game.Balls[i].Live) << i;
    for (const Actor& d : Game.Drops) EXPECT_FALSE(d.Live);
    for (const Actor& s : Game.Shots) EXPECT_FALSE(s.Live);
    EXPECT_EQ(Game.Balls[Game.BallNo].DX, 0);
    EXPECT_EQ(Game.Balls[Game.BallNo].DY, 0);
  }
}

class SavePromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Boot();
    Play(3);
    // Stage 3 is overwritten with 7000 after Play set 5000, so the file shows the value in force
    // at the prompt.
    Game.StageTime[1] = 41000;
    Game.StageTime[2] = 52000;
    Game.StageTime[3] = 7000;
    Session.BestTime = 150000;
    Session.BgmOn = Session.MusicOn = true;
    ASSERT_FALSE(KeyDown(VkEscape));
    ASSERT_TRUE(Game.SavePrompt);
    headless::TakeSoundLog();
  }
};

TEST_F(SavePromptTest, YesWritesTheGameAndEnds) {
  std::optional<headless::ProgramEnd> end = KeyDown(VkY);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  // The file holds the stage, the four stage times (stage 4 still 0) and then the best time.
  EXPECT_EQ(RecordFile(), (std::vector<int32_t>{3, 41000, 52000, 7000, 0, 150000}));
  EXPECT_FALSE(headless::DisplayOpen());
  EXPECT_EQ(headless::TakeSoundLog(),
            (std::vector<std::string>{"music stop", "music close", "sound shutdown"}));
}

TEST_F(SavePromptTest, AFailedSaveIsNotReportedAsAQuit) {
  Assets.RecordFolder = harness::FolderThatCannotBeMade();
  std::optional<headless::ProgramEnd> end = KeyDown(VkY);
  ASSERT_TRUE(end);
  // A save that cannot be written still shuts the game down, but with status 1 and a reason that
  // says so.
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
  // A snapshot of the whole game state, so Escape and Ctrl at the prompt can be shown to change
  // nothing.
  std::vector<uint8_t> before = SnapshotGameState();
  EXPECT_FALSE(KeyDown(VkEscape));
  EXPECT_EQ(SnapshotGameState(), before);
  EXPECT_FALSE(KeyDown(VkControl));
  EXPECT_EQ(SnapshotGameState(), before);
  EXPECT_TRUE(headless::DisplayOpen());
}

TEST_F(SavePromptTest, PlayedThroughFramesYesEndsTheProgram) {
  headless::Press(VkY);
  // Through the frame loop, the queued Y ends the program. RunFrames then returns false and the
  // end is kept for harness::Ended.
  EXPECT_FALSE(harness::RunFrames(3));
  ASSERT_TRUE(harness::Ended());
  EXPECT_EQ(harness::Ended()->status, 0);
  EXPECT_EQ(RecordFile().size(), 6u);
}

TEST(RestartPrompt, YesStartsANewGameKeepingABetterTotal) {
  struct Case {
    int32_t total, best, bestAfter;
  };
  // A lower total is better: 90000 replaces a best of 100000, while 120000 leaves it.
  for (Case c : {Case{90000, 100000, 90000}, Case{120000, 100000, 100000}}) {
    harness::Boot();
    harness::EnterStage(4);
    Game.Completed = true;
    // The stage times add up to the total, a quarter each.
    for (int s = 1; s <= 4; ++s) Game.StageTime[s] = c.total / 4;
    Game.TotalTime = c.total;
    Session.BestTime = c.best;
    EXPECT_FALSE(KeyDown(VkY));
    EXPECT_FALSE(Game.Completed);
    EXPECT_EQ(Game.Stage, 1);
    EXPECT_EQ(Session.BestTime, c.bestAfter);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(Game.StageTime[s], 0);
    EXPECT_EQ(Game.TotalTime, 0);
    EXPECT_TRUE(Game.WaitStart);  // set up, waiting for SHIFT
    EXPECT_TRUE(Game.Balls[0].Live);
  }
}

TEST(RestartPrompt, NoQuitsWithoutWriting) {
  harness::Boot();
  harness::EnterStage(4);
  Game.Completed = true;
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
  EXPECT_FALSE(Game.WaitStart);
  EXPECT_TRUE(Game.Timing);
  EXPECT_EQ(Game.StageStart, 4321);
}

// In none of these modes does Ctrl change the snapshot.
TEST(PauseKey, DoesNothingWherePlayIsNotRunning) {
  const Mode cases[] = {
      {"title", [] {}},
      {"waiting for SHIFT", [] { harness::EnterStage(2); }},
      {"question up",
       [] {
         Play(2);
         Game.QuizOn = true;
       }},
      {"game over",
       [] {
         Play(3);
         Game.GameOver = true;
       }},
      {"clear sequence",
       [] {
         Play(1);
         Game.Cleared = true;
       }},
      {"restart prompt",
       [] {
         Play(4);
         Game.Completed = true;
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
    // A ball going up and left near the right edge, one live and one dead drop, one block falling
    // and one still in its row, and the cage away with some pause already counted.
    Game.Balls[0] = Actor{620, 150, -7, -8, true};
    Game.Drops[0] = Actor{300, 200, 0, 6, true};
    Game.Drops[1] = Actor{0, 0, 0, 3, false};
    Game.WallFall[2][0] = Actor{136, 300, 0, 8, true};  // knocked down, falling
    Game.WallFall[3][1] = Actor{199, 165, 0, 0, true};  // still in its row
    Game.Cage.Live = false;
    Game.CagePause = 100;
    Game.PauseTotal = 50;
    headless::SetTick(20000);
  }
};

TEST_F(PauseTest, PauseFreezesTheBallDroppingsAndFallingBlocks) {
  EXPECT_FALSE(KeyDown(VkControl));
  EXPECT_TRUE(Game.Paused);
  EXPECT_FALSE(Game.Timing);
  EXPECT_EQ(Game.PauseTick, 20000);
  EXPECT_EQ(Game.Balls[0].X, 620);
  // Pausing puts the ball at Y 200 from its 150 and stops it. The dead drop keeps its speed of 3,
  // while the live drop and the falling block stop.
  EXPECT_EQ(Game.Balls[0].Y, 200);
  EXPECT_EQ(Game.Balls[0].DX, 0);
  EXPECT_EQ(Game.Balls[0].DY, 0);
  EXPECT_EQ(Game.Drops[0].DY, 0);
  EXPECT_EQ(Game.Drops[1].DY, 3);
  EXPECT_EQ(Game.WallFall[2][0].DY, 0);
}

TEST_F(PauseTest, ResumeThrowsTheBallUpAndCountsThePausedTime) {
  ASSERT_FALSE(KeyDown(VkControl));
  headless::SetTick(23000);
  // Scripts the next random draw so that the ball's throw on resuming is fixed.
  RandomScript = {0.5f};
  EXPECT_FALSE(KeyDown(VkControl));
  EXPECT_FALSE(Game.Paused);
  EXPECT_TRUE(Game.Timing);
  // Resuming 3000 ms later moves the ball 10 left and throws it up at (7, -7). The falling block
  // gets its 8 back, and the block in its row stays at 0.
  EXPECT_EQ(Game.Balls[0].X, 610);
  EXPECT_EQ(Game.Balls[0].DX, 7);
  EXPECT_EQ(Game.Balls[0].DY, -7);
  EXPECT_EQ(Game.Drops[0].DY, 6);
  EXPECT_EQ(Game.Drops[1].DY, 3);
  EXPECT_EQ(Game.WallFall[2][0].DY, 8);
  EXPECT_EQ(Game.WallFall[3][1].DY, 0);
  // The 3000 ms of pause go onto both totals, since the cage is away.
  EXPECT_EQ(Game.PauseTotal, 50 + 3000);
  EXPECT_EQ(Game.CagePause, 100 + 3000);
}

TEST_F(PauseTest, CageOnTheFlierIsNotCountedAndABallBelowStaysPut) {
  Game.Cage.Live = true;
  // Below Y 191 the pause would move the ball, and here it stays put.
  Game.Balls[0].Y = 191;
  ASSERT_FALSE(KeyDown(VkControl));
  EXPECT_EQ(Game.Balls[0].Y, 191);
  headless::SetTick(21000);
  ASSERT_FALSE(KeyDown(VkControl));
  // With the cage live, the paused 1000 ms go only onto PauseTotal.
  EXPECT_EQ(Game.CagePause, 100);
  EXPECT_EQ(Game.PauseTotal, 1050);
}

TEST_F(PauseTest, HeldCtrlTogglesOnEveryRepeat) {
  for (int repeats = 1; repeats <= 3; ++repeats) {
    // SetUp is run again for each count, so every count starts unpaused.
    SetUp();
    // Presses queued before one frame each toggle the pause, so an odd count ends paused.
    for (int i = 0; i < repeats; ++i) headless::KeyDown(VkControl);
    harness::RunFrames(1);
    EXPECT_EQ(Game.Paused, repeats % 2 == 1) << repeats;
  }
}

TEST_F(PauseTest, PausedFramesLeaveTheClockAndTheBallStill) {
  ASSERT_FALSE(KeyDown(VkControl));
  int32_t clock = Game.StageTime[4];
  Actor ball = Game.Balls[0];
  Actor drop = Game.Drops[0];
  harness::RunFrames(10);
  EXPECT_EQ(Game.StageTime[4], clock);
  EXPECT_EQ(Game.Balls[0].X, ball.X);
  EXPECT_EQ(Game.Balls[0].Y, ball.Y);
  EXPECT_EQ(Game.Drops[0].Y, drop.Y);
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
          Game.WallFall[2][0] = Actor{136, 300, 0, 8, true};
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
          Game.QuizOn = true;
        }},
       false},
      {{"game over",
        [] {
          Play(3);
          Game.GameOver = true;
        }},
       false},
      {{"clear sequence",
        [] {
          Play(1);
          Game.Cleared = true;
        }},
       false},
      {{"restart prompt",
        [] {
          Play(4);
          Game.Completed = true;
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
    // The Ctrl result is recorded, and the state is then restored so the hidden event starts from
    // the very same moment.
    std::vector<uint8_t> ctrl = SnapshotGameState();
    bool ctrlPaused = Game.Paused;
    RestoreGameState(before);
    headless::Push({InputEvent::Hidden});
    DoEvents();
    if (c.pauses) {
      EXPECT_TRUE(ctrlPaused);
      EXPECT_TRUE(Game.Paused);
      EXPECT_EQ(Game.PauseTick, 21000);
      EXPECT_EQ(SnapshotGameState(), ctrl);
    } else {
      // Where it does not pause, including a game already paused, the hidden event leaves every
      // byte of the state as it was.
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
  ASSERT_TRUE(Game.Paused);
  int32_t clock = Game.StageTime[1];
  // The clock jumps six seconds while the game is paused, and none of it may reach the stage time.
  headless::SetTick(GetTick() + 6000);  // six seconds away
  harness::RunFrames(20);
  EXPECT_TRUE(Game.Paused);
  EXPECT_EQ(Game.StageTime[1], clock);
  RandomScript = {0.5f};
  headless::KeyDown(VkControl);
  harness::RunFrames(10);
  EXPECT_FALSE(Game.Paused);
  EXPECT_GT(Game.StageTime[1], clock);
  // After the resume, ten frames add less than a second, so the six seconds away were not counted.
  EXPECT_LT(Game.StageTime[1], clock + 1000);
}

// Z does nothing while BgmOn is off. When it is on, each press flips MusicOn, stopping the music
// or seeking and playing it again.
TEST(MusicKey, SwitchesTheMusicOnlyWhenItWasChosen) {
  harness::Boot();
  Play(1);
  Session.BgmOn = false;
  Session.MusicOn = false;
  headless::TakeSoundLog();
  EXPECT_FALSE(KeyDown(VkZ));
  EXPECT_FALSE(Session.MusicOn);
  EXPECT_TRUE(headless::TakeSoundLog().empty());

  Session.BgmOn = Session.MusicOn = true;
  EXPECT_FALSE(KeyDown(VkZ));
  EXPECT_FALSE(Session.MusicOn);
  EXPECT_EQ(headless::TakeSoundLog(), std::vector<std::string>{"music stop"});
  EXPECT_FALSE(KeyDown(VkZ));
  EXPECT_TRUE(Session.MusicOn);
  EXPECT_EQ(headless::TakeSoundLog(), (std::vector<std::string>{"music seek", "music play"}));
}

TEST(Mouse, PaddleTakesTheLatestPosition) {
  harness::Boot();
  Play(1);
  // Both moves come before one frame, and the paddle takes the later x, 321. A direct
  // Form_MouseMove sets PadX at once, without waiting for a frame.
  headless::MouseMove(123, 400);
  headless::MouseMove(321, 10);
  harness::RunFrames(1);
  EXPECT_EQ(Game.PadX, 321.0f);
  Form_MouseMove(0, 479);
  EXPECT_EQ(Game.PadX, 0.0f);
}

TEST(KeyUp, ReleasedKeyAnswersTheQuestion) {
  harness::Boot();
  Play(2);
  Game.QuizNo = 2;  // answer 1
  Game.QuizOn = true;
  headless::TakeSoundLog();
  Form_KeyUp(97);
  EXPECT_FALSE(Game.QuizOn);
  EXPECT_TRUE(Game.QuizRight);
  // The right answer is played as sound 3, with no pan logged.
  EXPECT_EQ(headless::TakeSoundLog(), std::vector<std::string>{"play 3"});
}

}  // namespace
