// Stage times, the time text, the best time and record.dat.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>  // chmod
#include <unistd.h>    // geteuid
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/run_game.h"
#include "game/ball.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/stage.h"
#include "game/state.h"
#include "screens/input.h"
#include "screens/records.h"
#include "screens/title.h"
#include "tests/support/harness.h"
#include "tests/support/logs.h"

namespace {

// The file's six values, little-endian, as a byte string.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string RecordPath() { return harness::Dir() + "record.dat"; }

// ---- the time text ----

TEST(TimeText, WholeSecondsApostropheHundredths) {
  struct Case {
    int32_t ms;
    const char* text;
  };
  const Case cases[] = {
      {0, " 0' 0"},    {83456, " 83' 45"}, {83005, " 83' 0"},           {1000000, " 1000' 0"},
      {999, " 0' 99"}, {1009, " 1' 0"},    {-1500, "-1'-50"},           {-83456, "-83'-45"},
      {-5, " 0' 0"},   {-50, " 0'-5"},     {INT32_MIN, "-2147483'-64"}, {INT32_MAX, " 2147483' 64"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeText(c.ms), c.text) << c.ms;
}

// ---- the clock ----

class Clock : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Boot();
    harness::EnterStage(2);
    StageTime[1] = 40000;
    StageStart = 10000;
    PauseTotal = 2500;
    Timing = true;
    headless::SetTick(20000);
  }
};

TEST_F(Clock, CountsFromTheStartLeavingOutPausesAndSumsTheStages) {
  RunClock();
  EXPECT_EQ(StageTime[2], 7500);
  EXPECT_EQ(TotalTime, 47500);
}

TEST_F(Clock, StandsStillWhenStoppedLostOrClearedButRunsDuringAQuestion) {
  struct Case {
    bool timing, over, cleared, quiz;
    int32_t want;
  };
  const Case cases[] = {
      {true, false, false, false, 7500}, {false, false, false, false, 123}, {true, true, false, false, 123},
      {true, false, true, false, 123},   {true, false, false, true, 7500},
  };
  for (const Case& c : cases) {
    StageTime[2] = 123;
    Timing = c.timing;
    GameOver = c.over;
    Cleared = c.cleared;
    QuizOn = c.quiz;
    RunClock();
    EXPECT_EQ(StageTime[2], c.want);
    EXPECT_EQ(TotalTime, 40000 + c.want);  // the sum is made in every case
  }
}

TEST_F(Clock, HugeSavedTimesDoNotWrapTheTotal) {
  StageTime[1] = INT32_MAX;
  StageTime[3] = INT32_MAX;
  RunClock();
  EXPECT_EQ(TotalTime, INT32_MAX);
}

TEST(ClockRun, PausesAreLeftOutAndTheThirdHitStopsTheClock) {
  harness::Boot();
  harness::EnterStage(1);
  ShiftStart();
  int32_t start = StageStart;
  harness::RunFrames(10);
  headless::Press(VkControl);
  harness::RunFrames(1);
  ASSERT_TRUE(Paused);
  harness::RunFrames(40);
  headless::Press(VkControl);
  harness::RunFrames(1);
  ASSERT_FALSE(Paused);
  harness::RunFrames(10);
  int32_t played = headless::Tick() - start - PauseTotal;
  EXPECT_GT(PauseTotal, 40 * 30 - 1);
  EXPECT_NEAR(StageTime[1], played, 60);
  EXPECT_EQ(TotalTime, StageTime[1]);

  // The third hit stops it where it stood.
  Flier.X = 200;
  Flier.Hits = 2;
  LastHitTick = 0;
  Balls[BallNo] = Actor{230, 40, 0, -5, true};
  harness::RunFrames(1);
  ASSERT_TRUE(Cleared);
  int32_t stopped = StageTime[1];
  harness::RunFrames(30);
  EXPECT_EQ(StageTime[1], stopped);
}

TEST(ClockRun, StandsStillAfterAGameOver) {
  harness::Boot();
  harness::EnterStage(1);
  ShiftStart();
  harness::RunFrames(10);
  BallNo = 2;
  Balls[2] = Actor{300, 470, 0, 5, true};
  harness::RunFrames(1);
  ASSERT_TRUE(GameOver);
  int32_t lost = StageTime[1];
  EXPECT_GT(lost, 0);
  harness::RunFrames(30);
  EXPECT_EQ(StageTime[1], lost);
}

// ---- record.dat ----

TEST(RecordFile, MissingFileIsNoSavedGameAndNoBestTimeQuietly) {
  testing::internal::CaptureStderr();
  harness::Boot();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  for (int32_t v : SaveData) EXPECT_EQ(v, 0);
  EXPECT_EQ(BestTime, NoBestTime);
  EXPECT_FALSE(SavedGameExists());
}

TEST(RecordFile, ReadsTheSixValuesAtStartUp) {
  harness::BootWithRecord(RecordOf({3, 11111, 22222, 33333, 0, 99999}));
  const int32_t want[6] = {3, 11111, 22222, 33333, 0, 99999};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(SaveData[i], want[i]) << i;
  EXPECT_EQ(BestTime, 99999);
  EXPECT_TRUE(SavedGameExists());
}

TEST(RecordFile, SaveWritesTheExactBytesAndReadsThemBack) {
  harness::Boot();
  harness::EnterStage(3);
  StageTime[1] = 11111;
  StageTime[2] = 22222;
  StageTime[3] = 33333;
  StageTime[4] = -2;
  BestTime = 99999;
  std::string why;
  ASSERT_TRUE(SaveGame(&why)) << why;
  EXPECT_EQ(FileBytes(RecordPath()), std::string("\x03\0\0\0"
                                                 "\x67\x2B\0\0"
                                                 "\xCE\x56\0\0"
                                                 "\x35\x82\0\0"
                                                 "\xFE\xFF\xFF\xFF"
                                                 "\x9F\x86\x01\0",
                                                 24));
  EXPECT_FALSE(std::filesystem::exists(RecordPath() + ".tmp"));  // no temporary left behind

  std::string bytes = FileBytes(RecordPath());
  harness::BootWithRecord(bytes);
  const int32_t want[6] = {3, 11111, 22222, 33333, -2, 99999};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(SaveData[i], want[i]) << i;
}

TEST(RecordFile, BadFilesCountAsNoneWithOneWarningAndAreLeftAlone) {
  struct Case {
    std::string bytes;
    bool warns;
    bool canContinue;
    int32_t best;
  };
  const std::string good = RecordOf({3, 1, 2, 3, 4, 5000});
  const Case cases[] = {
      {"", true, false, NoBestTime},
      {"\x03", true, false, NoBestTime},
      {good.substr(0, 23), true, false, NoBestTime},
      {good + "x", true, false, NoBestTime},
      {RecordOf({7, 1, 2, 3, 4, 5000}), true, false, 5000},
      {RecordOf({-1, 1, 2, 3, 4, 5000}), true, false, 5000},
      {RecordOf({1, 0, 0, 0, 0, 5000}), false, false, 5000},
      {RecordOf({4, 1, 2, 3, 4, 0}), false, true, NoBestTime},
      {RecordOf({2, 1, 2, 3, 4, -30}), false, true, NoBestTime},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    harness::BootWithRecord(c.bytes);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.warns ? 1 : 0) << c.bytes.size() << ": " << err;
    EXPECT_EQ(SavedGameExists(), c.canContinue) << c.bytes.size();
    EXPECT_EQ(BestTime, c.best) << c.bytes.size();
    EXPECT_EQ(FileBytes(RecordPath()), c.bytes);  // never rewritten by the read
    // The title's music answer then leads straight into stage 1, or to the question.
    TitleStep = 2;
    AnswerTitle(false);
    EXPECT_EQ(Stage, c.canContinue ? 0 : 1) << c.bytes.size();
    EXPECT_EQ(TitleStep, c.canContinue ? 3 : 2) << c.bytes.size();
  }
}

TEST(RecordFile, DirectoryInItsPlaceCountsAsNone) {
  harness::Boot();
  ASSERT_TRUE(std::filesystem::create_directory(RecordPath()));
  testing::internal::CaptureStderr();
  ReadRecord();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_FALSE(SavedGameExists());
  EXPECT_EQ(BestTime, NoBestTime);
}

TEST(RecordFile, ContinuedGameWithoutABestTimeShowsNone) {
  harness::BootWithRecord(RecordOf({3, 1000, 2000, 3000, 0, 0}));
  TitleStep = 2;
  AnswerTitle(false);
  headless::SetTick(headless::Tick() + 501);
  AnswerTitle(true);
  EXPECT_EQ(Stage, 3);
  EXPECT_EQ(BestTime, NoBestTime);
}

TEST(RecordFile, FailedWriteLeavesTheOldFileIntact) {
  const std::string old = RecordOf({2, 1, 2, 3, 4, 5000});
  harness::BootWithRecord(old);
  Stage = 3;
#ifdef _WIN32
  // Another program has the record open and does not share its deletion: the
  // finished temporary cannot replace it.
  std::ifstream holder(RecordPath(), std::ios::binary);
  ASSERT_TRUE(holder.is_open());
#else
  // Something stands where the temporary file would go: the write cannot even begin.
  ASSERT_TRUE(std::filesystem::create_directory(RecordPath() + ".tmp"));
#endif
  std::string why;
  EXPECT_FALSE(SaveGame(&why));
  EXPECT_NE(why, "");
  EXPECT_EQ(FileBytes(RecordPath()), old);
}

TEST(RecordFile, TornTemporaryFromACrashIsIgnoredAndReplaced) {
  const std::string old = RecordOf({2, 1, 2, 3, 4, 5000});
  harness::BootWithRecord(old);
  std::ofstream(RecordPath() + ".tmp", std::ios::binary) << "\x01\x02\x03";
  ReadRecord();
  EXPECT_EQ(SaveData[0], 2);
  EXPECT_EQ(BestTime, 5000);
  Stage = 4;
  std::string why;
  ASSERT_TRUE(SaveGame(&why)) << why;
  EXPECT_EQ(FileBytes(RecordPath()).size(), 24u);
  EXPECT_EQ(SaveData[0], 4);
#ifndef _WIN32
  // The POSIX writer reuses one temporary name, so the torn one is replaced;
  // the Windows writer takes a fresh name each time and leaves it alone.
  EXPECT_FALSE(std::filesystem::exists(RecordPath() + ".tmp"));
#endif
}

#ifndef _WIN32
// POSIX folder permissions; on Windows an unwritable program folder sends the
// record to the player's own folder instead.
TEST(RecordFile, UnwritableFolderFailsTheSave) {
  const std::string old = RecordOf({2, 1, 2, 3, 4, 5000});
  harness::BootWithRecord(old);
  ASSERT_EQ(chmod(harness::Dir().c_str(), 0555), 0);
  if (geteuid() == 0) AppDir = "/sys/";  // the one folder even root cannot write to
  std::string why;
  EXPECT_FALSE(SaveGame(&why));
  EXPECT_NE(why, "");
  chmod(harness::Dir().c_str(), 0755);
  EXPECT_EQ(FileBytes(RecordPath()), old);
}
#endif

TEST(RecordFile, FailedSaveAtThePromptEndsWithStatusOneSayingSo) {
  harness::Boot();
  harness::EnterStage(2);
  AppDir = harness::Dir() + "gone/";  // a folder that does not exist
  headless::Press(VkEscape);
  harness::RunFrames(1);
  ASSERT_TRUE(SavePrompt);
  headless::Press(VkY);
  harness::RunFrames(1);
  ASSERT_TRUE(harness::Ended());
  EXPECT_EQ(harness::Ended()->status, 1);
  EXPECT_NE(harness::Ended()->why.find("not saved"), std::string::npos);
}

// ---- the stage-4 win ----

class Win : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::BootWithRecord(RecordOf({3, 1, 2, 3, 4, 90000}));
    harness::EnterStage(4);
    BestTime = 90000;
    StageTime[1] = 10000;
    StageTime[2] = 20000;
    StageTime[3] = 30000;
    StageTime[4] = 20000;
    headless::SetTick(70000);
    Flier = FlierRec{300, 15, 0, 2, true, true};
    Cage.Live = false;
    Cage.BrokenAt = 0;
    LastHitTick = 0;
    BallNo = 0;
    Balls[0] = Actor{320, 40, 7, -8, true};
  }
};

TEST_F(Win, ANewBestIsWrittenWithNothingToContinue) {
  RunClock();
  ASSERT_EQ(TotalTime, 80000);
  AnimTick = 0;
  HitFlier();
  ASSERT_TRUE(Cleared);
  EXPECT_EQ(FileBytes(RecordPath()), RecordOf({0, 0, 0, 0, 0, 80000}));
  EXPECT_EQ(AnimTick, 70000);
  EXPECT_EQ(BestTime, 90000);  // taken over only at the restart prompt
}

TEST_F(Win, NoBetterTotalKeepsTheBestReadAtStartUp) {
  StageTime[4] = 40000;
  RunClock();
  AnimTick = 5;
  HitFlier();
  ASSERT_TRUE(Cleared);
  EXPECT_EQ(FileBytes(RecordPath()), RecordOf({0, 0, 0, 0, 0, 90000}));
  EXPECT_EQ(AnimTick, 5);
}

TEST_F(Win, AFailedWriteWarnsAndPlayGoesOn) {
  AppDir = harness::Dir() + "gone/";
  RunClock();
  testing::internal::CaptureStderr();
  HitFlier();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Cleared);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(SaveData[5], 80000);
  AppDir = harness::Dir();
  EXPECT_TRUE(harness::RunFrames(5));
}

}  // namespace
