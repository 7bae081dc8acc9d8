// Stage times, the time text, the best time and record.dat.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "game/ball.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/stage.h"
#include "game/state.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/system.h"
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

// Temporary files of saves (and of kept copies) left in the program's folder.
int Temporaries() {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(harness::Dir())) {
    std::string name = entry.path().filename().string();
    n += name.rfind("record.dat", 0) == 0 && name.find(".tmp") != std::string::npos;
  }
  return n;
}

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
    Game.StageTime[1] = 40000;
    Game.StageStart = 10000;
    Game.PauseTotal = 2500;
    Game.Timing = true;
    headless::SetTick(20000);
  }
};

TEST_F(Clock, CountsFromTheStartLeavingOutPausesAndSumsTheStages) {
  RunClock();
  EXPECT_EQ(Game.StageTime[2], 7500);
  EXPECT_EQ(Game.TotalTime, 47500);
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
    Game.StageTime[2] = 123;
    Game.Timing = c.timing;
    Game.GameOver = c.over;
    Game.Cleared = c.cleared;
    Game.QuizOn = c.quiz;
    RunClock();
    EXPECT_EQ(Game.StageTime[2], c.want);
    EXPECT_EQ(Game.TotalTime, 40000 + c.want);  // the sum is made in every case
  }
}

TEST_F(Clock, HugeSavedTimesDoNotWrapTheTotal) {
  Game.StageTime[1] = INT32_MAX;
  Game.StageTime[3] = INT32_MAX;
  RunClock();
  EXPECT_EQ(Game.TotalTime, INT32_MAX);
}

TEST(ClockRun, PausesAreLeftOutAndTheThirdHitStopsTheClock) {
  harness::Boot();
  harness::EnterStage(1);
  ShiftStart();
  int32_t start = Game.StageStart;
  harness::RunFrames(10);
  headless::Press(VkControl);
  harness::RunFrames(1);
  ASSERT_TRUE(Game.Paused);
  harness::RunFrames(40);
  headless::Press(VkControl);
  harness::RunFrames(1);
  ASSERT_FALSE(Game.Paused);
  harness::RunFrames(10);
  int32_t played = headless::Tick() - start - Game.PauseTotal;
  EXPECT_GT(Game.PauseTotal, 40 * 30 - 1);
  EXPECT_NEAR(Game.StageTime[1], played, 60);
  EXPECT_EQ(Game.TotalTime, Game.StageTime[1]);

  // The third hit stops it where it stood.
  Game.Flier.X = 200;
  Game.Flier.Hits = 2;
  Game.LastHitTick = 0;
  Game.Balls[Game.BallNo] = Actor{230, 40, 0, -5, true};
  harness::RunFrames(1);
  ASSERT_TRUE(Game.Cleared);
  int32_t stopped = Game.StageTime[1];
  harness::RunFrames(30);
  EXPECT_EQ(Game.StageTime[1], stopped);
}

TEST(ClockRun, StandsStillAfterAGameOver) {
  harness::Boot();
  harness::EnterStage(1);
  ShiftStart();
  harness::RunFrames(10);
  Game.BallNo = 2;
  Game.Balls[2] = Actor{300, 470, 0, 5, true};
  harness::RunFrames(1);
  ASSERT_TRUE(Game.GameOver);
  int32_t lost = Game.StageTime[1];
  EXPECT_GT(lost, 0);
  harness::RunFrames(30);
  EXPECT_EQ(Game.StageTime[1], lost);
}

// ---- record.dat ----

TEST(RecordFile, MissingFileIsNoSavedGameAndNoBestTimeQuietly) {
  testing::internal::CaptureStderr();
  harness::Boot();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  for (int32_t v : Session.SaveData) EXPECT_EQ(v, 0);
  EXPECT_EQ(Session.BestTime, NoBestTime);
  EXPECT_FALSE(SavedGameExists());
}

TEST(RecordFile, ReadsTheSixValuesAtStartUp) {
  harness::BootWithRecord(RecordOf({3, 11111, 22222, 33333, 0, 99999}));
  const int32_t want[6] = {3, 11111, 22222, 33333, 0, 99999};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Session.SaveData[i], want[i]) << i;
  EXPECT_EQ(Session.BestTime, 99999);
  EXPECT_TRUE(SavedGameExists());
}

TEST(RecordFile, SaveWritesTheExactBytesAndReadsThemBack) {
  harness::Boot();
  harness::EnterStage(3);
  Game.StageTime[1] = 11111;
  Game.StageTime[2] = 22222;
  Game.StageTime[3] = 33333;
  Game.StageTime[4] = 44444;
  Session.BestTime = 99999;
  std::string why;
  ASSERT_TRUE(SaveGame(&why)) << why;
  EXPECT_EQ(FileBytes(RecordPath()), std::string("\x03\0\0\0"
                                                 "\x67\x2B\0\0"
                                                 "\xCE\x56\0\0"
                                                 "\x35\x82\0\0"
                                                 "\x9C\xAD\0\0"
                                                 "\x9F\x86\x01\0",
                                                 24));
  EXPECT_EQ(Temporaries(), 0);  // no temporary left behind

  std::string bytes = FileBytes(RecordPath());
  harness::BootWithRecord(bytes);
  const int32_t want[6] = {3, 11111, 22222, 33333, 44444, 99999};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Session.SaveData[i], want[i]) << i;
}

TEST(RecordFile, OddFilesWarnOnceAndAreNeverRewrittenByTheRead) {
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
      {good + "x", true, true, 5000},  // its first 24 bytes count
      {RecordOf({4, -900000, 2000, 3000, 0, 90000}), true, true, 90000},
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
    EXPECT_EQ(Session.BestTime, c.best) << c.bytes.size();
    EXPECT_EQ(FileBytes(RecordPath()), c.bytes);  // never rewritten by the read
    // The title's music answer then leads straight into stage 1, or to the question.
    Game.TitleStep = 2;
    AnswerTitle(false);
    EXPECT_EQ(Game.Stage, c.canContinue ? 0 : 1) << c.bytes.size();
    EXPECT_EQ(Game.TitleStep, c.canContinue ? 3 : 2) << c.bytes.size();
  }
}

TEST(RecordFile, DirectoryInItsPlaceCountsAsNone) {
  harness::Boot();
  ASSERT_TRUE(std::filesystem::create_directory(RecordPath()));
  testing::internal::CaptureStderr();
  ReadRecord();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "poron: " + PlaceName(RecordPath()) + ": is a directory; no saved game and no best time\n");
  EXPECT_FALSE(SavedGameExists());
  EXPECT_EQ(Session.BestTime, NoBestTime);
}

#ifndef _WIN32
// FIFOs and devices are POSIX's; the Win32 reader's own tests try a pipe and NUL.
// Anything but a regular file is refused at once, never opened and waited on:
// a FIFO would otherwise hang the start before any window shows.
TEST(RecordFile, FifoOrDeviceInItsPlaceIsRefusedWithoutWaiting) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"link to /dev/zero", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }},
  };
  for (const Case& c : cases) {
    harness::Boot();
    c.make(RecordPath());
    testing::internal::CaptureStderr();
    alarm(20);  // a read that waits ends the test run here
    ReadRecord();
    alarm(0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "poron: " + PlaceName(RecordPath()) +
                       ": is not a regular file; no saved game and no best time\n")
        << c.name;
    EXPECT_FALSE(SavedGameExists()) << c.name;
    EXPECT_EQ(Session.BestTime, NoBestTime) << c.name;
  }
}
#endif

TEST(RecordFile, WarningsNameTheFileAndThePlainReasonOnce) {
  struct Case {
    std::string bytes;
    std::string says;
  };
  const std::string good = RecordOf({3, 1, 2, 3, 4, 5000});
  const Case cases[] = {
      {std::string("\x03\0\0\0\x01", 5), ": is too short (5 bytes); no saved game and no best time"},
      {"", ": is too short (0 bytes); no saved game and no best time"},
      {good + "xyz", ": is longer than 24 bytes; only its first 24 are read"},
      {RecordOf({9, -1, 2, 3, 4, 5000}) + "x",
       ": is longer than 24 bytes; only its first 24 are read; holds stage 9, which cannot be continued; "
       "holds a stage time below 0, which counts as 0"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    harness::BootWithRecord(c.bytes);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "poron: " + PlaceName(RecordPath()) + c.says + "\n");
  }
}

// Each warning about the record reaches the platform's Warn, which shows a
// Japanese path right in a Windows console; none is written past it.
TEST(RecordFile, EveryWarningGoesThroughThePlatform) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::function<std::string()> says;  // the line, or its start when it ends in a system's reason
  };
  const Case cases[] = {
      {"no folder at start-up",
       [] {
         harness::Boot();
         Assets.RecordFolder = "";
         Assets.NoRecordWhy = "no home";
         ReadRecord();
       },
       [] { return std::string("no folder for record.dat: no home; no saved game and no best time"); }},
      {"a file refused at start-up", [] { harness::BootWithRecord("short"); },
       [] { return PlaceName(RecordPath()) + ": is too short (5 bytes); no saved game and no best time"; }},
      {"the refused file kept by the first save",
       [] {
         harness::BootWithRecord("short");
         headless::TakeWarnings();
         harness::EnterStage(3);
         std::string why;
         ASSERT_TRUE(SaveGame(&why)) << why;
       },
       [] {
         return PlaceName(RecordPath()) + ", refused at start-up, is kept as " +
                PlaceName(RecordPath() + ".bak");
       }},
      {"a best time that could not be saved",
       [] {
         harness::Boot();
         Assets.RecordFolder = harness::FolderThatCannotBeMade();
         RecordWin();
       },
       [] { return std::string("the best time was not saved: "); }},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    c.make();
    testing::internal::GetCapturedStderr();
    std::vector<std::string> said = headless::TakeWarnings();
    ASSERT_EQ(said.size(), 1u) << c.what;
    EXPECT_EQ(said[0].rfind(c.says(), 0), 0u) << c.what << ": " << said[0];
  }
}

TEST(RecordFile, LongerFileIsReadAndTheNextSaveWritesTwentyFourBytes) {
  harness::BootWithRecord(RecordOf({3, 1000, 2000, 3000, 0, 80000}) + "stray");
  EXPECT_TRUE(SavedGameExists());
  EXPECT_EQ(Session.SaveData[2], 2000);
  EXPECT_EQ(Session.BestTime, 80000);
  Game.Stage = 3;
  Game.StageTime[1] = 1000;
  std::string why;
  ASSERT_TRUE(SaveGame(&why)) << why;
  EXPECT_EQ(FileBytes(RecordPath()), RecordOf({3, 1000, 0, 0, 0, 80000}));
}

// Two copies of the game started on the same record: while this one plays,
// the other writes the file. A save here keeps the better best time of the
// two, and the saved game is this one's, the last written.
TEST(RecordFile, ASaveNeverTakesBackABetterBestAnotherCopyWrote) {
  struct Case {
    const char* name;
    std::string otherWrote;  // the file when this copy saves; "-" when it is gone
    bool byWin;              // the save is the win's; else the save prompt's
    std::string want;
  };
  const Case cases[] = {
      {"a better best, then the save prompt", RecordOf({0, 0, 0, 0, 0, 1234}), false,
       RecordOf({3, 11000, 22000, 0, 0, 1234})},
      {"a better best, then a win that beats only the old one", RecordOf({0, 0, 0, 0, 0, 1234}), true,
       RecordOf({0, 0, 0, 0, 0, 1234})},
      {"a worse best, then a win that beats it", RecordOf({0, 0, 0, 0, 0, 90000}), true,
       RecordOf({0, 0, 0, 0, 0, 80000})},
      {"a saved game of its own with no best", RecordOf({2, 5, 0, 0, 0, 0}), false,
       RecordOf({3, 11000, 22000, 0, 0, 500010})},
      {"a longer file with a better best", RecordOf({0, 0, 0, 0, 0, 1234}) + "x", false,
       RecordOf({3, 11000, 22000, 0, 0, 1234})},
      {"a file that is no record", "short", false, RecordOf({3, 11000, 22000, 0, 0, 500010})},
      {"nothing: the file is gone", "-", true, RecordOf({0, 0, 0, 0, 0, 80000})},
  };
  for (const Case& c : cases) {
    harness::BootWithRecord(RecordOf({0, 0, 0, 0, 0, 500010}));
    harness::EnterStage(3);
    Session.BestTime = SavedBestTime();
    Game.StageTime[1] = 11000;
    Game.StageTime[2] = 22000;
    Game.StageTime[3] = c.byWin ? 47000 : 0;
    std::filesystem::remove(RecordPath());
    if (c.otherWrote != "-") std::ofstream(RecordPath(), std::ios::binary) << c.otherWrote;
    std::string why;
    if (c.byWin) {
      RunClock();
      ASSERT_EQ(Game.TotalTime, 80000) << c.name;
      RecordWin();
    } else {
      ASSERT_TRUE(SaveGame(&why)) << c.name << ": " << why;
    }
    EXPECT_EQ(FileBytes(RecordPath()), c.want) << c.name;
  }
}

// A hand-edited stage time below 0 gave a negative total, a "new record" below
// zero, and a negative best that the next start read as none.
TEST(RecordFile, NegativeStageTimesCountAsZeroAndABestIsNeverSavedBelowOne) {
  harness::BootWithRecord(RecordOf({4, -900000, 2000, 3000, 0, 90000}));
  EXPECT_EQ(Session.SaveData[1], 0);
  Game.TitleStep = 2;
  AnswerTitle(false);
  headless::SetTick(headless::Tick() + 501);
  AnswerTitle(true);
  ASSERT_EQ(Game.Stage, 4);
  RunClock();
  EXPECT_EQ(Game.TotalTime, 5000);
  // However a total of 0 or less came about, it is not written as one.
  Session.BestTime = 0;
  std::string why;
  ASSERT_TRUE(SaveGame(&why)) << why;
  EXPECT_EQ(FileBytes(RecordPath()).substr(20), RecordOf({1}));
  Game.TotalTime = -5;
  Session.BestTime = 90000;
  RecordWin();
  EXPECT_EQ(FileBytes(RecordPath()), RecordOf({0, 0, 0, 0, 0, 1}));
}

// ---- keeping a refused file ----

#ifndef _WIN32
// POSIX links, FIFOs and folder modes stand in for records the game refuses.
int Lines(const std::string& err) { return int(std::count(err.begin(), err.end(), '\n')); }

mode_t TypeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// Whatever stood in the record's place and was refused at start-up is kept
// before the first write over it, by a save or by a new best: as
// record.dat.bak, or where something stands there already (a file kept by an
// earlier run, a link), as the first free spare name, which the warning gives.
TEST(RecordFile, RefusedFileIsKeptAtAFreeNameBeforeTheFirstWrite) {
  struct Case {
    const char* name;
    void (*make)(const std::string& record, const std::string& bak);
    bool byWin;
    const char* keptAs;  // after record.dat
    mode_t keptType;
    std::string keptBytes;
  };
  const Case cases[] = {
      {"short file beside an older .bak",
       [](const std::string& r, const std::string& b) {
         std::ofstream(r, std::ios::binary) << std::string("\x03\0\x07", 3);
         std::ofstream(b) << "older";
       },
       false, ".bak.1", S_IFREG, std::string("\x03\0\x07", 3)},
      {"short file beside an older .bak and .bak.1",
       [](const std::string& r, const std::string& b) {
         std::ofstream(r, std::ios::binary) << "abc";
         std::ofstream(b) << "older";
         std::ofstream(b + ".1") << "older.1";
       },
       true, ".bak.2", S_IFREG, "abc"},
      {"short file, .bak a link to another file",
       [](const std::string& r, const std::string& b) {
         std::ofstream(r, std::ios::binary) << "ab";
         std::ofstream(harness::Dir() + "precious") << "keep me";
         ASSERT_EQ(symlink((harness::Dir() + "precious").c_str(), b.c_str()), 0);
       },
       true, ".bak.1", S_IFREG, "ab"},
      {"short file, .bak a dangling link",
       [](const std::string& r, const std::string& b) {
         std::ofstream(r, std::ios::binary) << "ab";
         ASSERT_EQ(symlink((harness::Dir() + "nowhere").c_str(), b.c_str()), 0);
       },
       false, ".bak.1", S_IFREG, "ab"},
      {"fifo", [](const std::string& r, const std::string&) { ASSERT_EQ(mkfifo(r.c_str(), 0644), 0); }, false,
       ".bak", S_IFIFO, ""},
      {"directory", [](const std::string& r, const std::string&) { ASSERT_EQ(mkdir(r.c_str(), 0755), 0); },
       true, ".bak", S_IFDIR, ""},
  };
  for (const Case& c : cases) {
    harness::Boot();
    const std::string bak = RecordPath() + ".bak", kept = RecordPath() + c.keptAs;
    c.make(RecordPath(), bak);
    // Whatever stood at the taken names before, as it stood.
    std::map<std::string, std::pair<mode_t, std::string>> before;
    for (const std::string& name : {bak, bak + ".1"})
      if (TypeOf(name)) before[name] = {TypeOf(name), TypeOf(name) == S_IFLNK ? "" : FileBytes(name)};
    testing::internal::CaptureStderr();
    ReadRecord();
    EXPECT_EQ(Lines(testing::internal::GetCapturedStderr()), 1) << c.name;
    harness::EnterStage(3);
    testing::internal::CaptureStderr();
    std::string why;
    if (c.byWin)
      RecordWin();
    else
      ASSERT_TRUE(SaveGame(&why)) << c.name << ": " << why;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "poron: " + PlaceName(RecordPath()) + ", refused at start-up, is kept as " +
                       PlaceName(kept) + "\n")
        << c.name;
    EXPECT_EQ(TypeOf(kept), c.keptType) << c.name;
    if (c.keptType == S_IFREG) {
      EXPECT_EQ(FileBytes(kept), c.keptBytes) << c.name;
    }
    for (const auto& [name, was] : before) {
      EXPECT_EQ(TypeOf(name), was.first) << c.name << ": " << name << " was replaced";
      if (was.first == S_IFREG) {
        EXPECT_EQ(FileBytes(name), was.second) << c.name << ": " << name << " was replaced";
      }
    }
    EXPECT_EQ(TypeOf(RecordPath()), mode_t(S_IFREG)) << c.name;
    EXPECT_EQ(FileBytes(RecordPath()).size(), 24u) << c.name;
    EXPECT_EQ(Temporaries(), 0) << c.name;
    if (access((harness::Dir() + "precious").c_str(), F_OK) == 0) {
      EXPECT_EQ(FileBytes(harness::Dir() + "precious"), "keep me");
    }
    // Only the first write keeps it: the next one is a plain save.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(SaveGame(&why)) << c.name << ": " << why;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
    EXPECT_EQ(TypeOf(kept), c.keptType) << c.name;
  }
}

TEST(RecordFile, RefusedFileThatCannotBeKeptIsNotWrittenOver) {
  harness::BootWithRecord("short");
  // A folder full of things stands where the copy would go, and every spare
  // name is taken.
  ASSERT_EQ(mkdir((RecordPath() + ".bak").c_str(), 0755), 0);
  std::ofstream(RecordPath() + ".bak/inside") << "x";
  for (int n = 1; n <= SpareBackups; ++n) std::ofstream(RecordPath() + ".bak." + std::to_string(n)) << n;
  harness::EnterStage(3);
  std::string why;
  EXPECT_FALSE(SaveGame(&why));
  EXPECT_NE(why.find(".bak"), std::string::npos) << why;
  EXPECT_EQ(FileBytes(RecordPath()), "short");
  for (int n = 1; n <= SpareBackups; ++n)
    EXPECT_EQ(FileBytes(RecordPath() + ".bak." + std::to_string(n)), std::to_string(n));
  EXPECT_EQ(Temporaries(), 0);
}
#endif

// Whatever stands at record.dat.bak (a file an earlier run kept there, a
// folder), and a file kept at .bak.1 before, stay: the refused file goes to
// the first free spare name and the game is saved.
TEST(RecordFile, RefusedFileGoesToAFreeSpareNameAndNothingKeptIsReplaced) {
  for (bool folder : {false, true}) {
    harness::BootWithRecord("short");
    const std::string bak = RecordPath() + ".bak";
    const std::string atBak = folder ? bak + "/inside" : bak;
    if (folder) std::filesystem::create_directory(bak);
    std::ofstream(atBak) << "x";
    std::ofstream(bak + ".1") << "older";
    harness::EnterStage(3);
    testing::internal::CaptureStderr();
    std::string why;
    ASSERT_TRUE(SaveGame(&why)) << why;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "poron: " + PlaceName(RecordPath()) +
                                                          ", refused at start-up, is kept as " +
                                                          PlaceName(bak + ".2") + "\n");
    EXPECT_EQ(FileBytes(bak + ".2"), "short") << folder;
    EXPECT_EQ(FileBytes(bak + ".1"), "older") << folder;
    EXPECT_EQ(FileBytes(atBak), "x") << folder;
    EXPECT_EQ(FileBytes(RecordPath()).size(), 24u) << folder;
  }
}

// A refused file taken away before the save is not said to be kept.
TEST(RecordFile, RefusedFileGoneByTheSaveIsNotSaidToBeKept) {
  harness::BootWithRecord("short");
  std::filesystem::remove(RecordPath());
  harness::EnterStage(3);
  testing::internal::CaptureStderr();
  std::string why;
  ASSERT_TRUE(SaveGame(&why)) << why;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(std::filesystem::exists(RecordPath() + ".bak"));
  EXPECT_EQ(FileBytes(RecordPath()).size(), 24u);
}

// Where the record has moved to a folder of its own (Windows, a program folder
// the player cannot write), a record kept beside the program before still
// counts until the first save there, and is never written.
TEST(RecordFile, AnOlderRecordIsReadWhileTheRecordsFolderHasNone) {
  struct Case {
    const char* name;
    std::string older;    // the file in the older place
    std::string current;  // in the record's folder; "-": none
    int32_t stage, best;
  };
  const Case cases[] = {
      {"only an older one", RecordOf({3, 1, 2, 3, 0, 7000}), "-", 3, 7000},
      {"the current one wins", RecordOf({3, 1, 2, 3, 0, 7000}), RecordOf({2, 1, 2, 0, 0, 9000}), 2, 9000},
      {"an older one refused", "short", "-", 0, NoBestTime},
  };
  for (const Case& c : cases) {
    harness::BootWithRecord(c.older);
    const std::string current = harness::Dir() + "player/PoronBreaker/";
    if (c.current != "-") {
      std::filesystem::create_directories(current);
      std::ofstream(current + "record.dat", std::ios::binary) << c.current;
    }
    Assets.RecordFolder = current;
    Assets.OldRecordFolder = harness::Dir();
    testing::internal::CaptureStderr();
    ReadRecord();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Session.SaveData[0], c.stage) << c.name;
    EXPECT_EQ(Session.BestTime, c.best) << c.name;
    if (c.stage == 0) {
      EXPECT_NE(err.find(PlaceName(RecordPath())), std::string::npos) << c.name << ": " << err;
    }
    harness::EnterStage(4);
    std::string why;
    ASSERT_TRUE(SaveGame(&why)) << c.name << ": " << why;
    EXPECT_EQ(FileBytes(current + "record.dat").substr(0, 4), RecordOf({4})) << c.name;
    EXPECT_EQ(FileBytes(RecordPath()), c.older) << c.name;
    EXPECT_FALSE(std::filesystem::exists(RecordPath() + ".bak")) << c.name;
    EXPECT_FALSE(std::filesystem::exists(current + "record.dat.bak")) << c.name;
  }
}

TEST(RecordFile, GoodOrMissingFilesMakeNoBak) {
  for (bool file : {false, true}) {
    if (file)
      harness::BootWithRecord(RecordOf({2, 1, 2, 3, 4, 5000}));
    else
      harness::Boot();
    harness::EnterStage(3);
    std::string why;
    ASSERT_TRUE(SaveGame(&why)) << why;
    EXPECT_EQ(access((RecordPath() + ".bak").c_str(), F_OK), -1) << file;
  }
}

// ---- writing it safely ----

#ifndef _WIN32
// Symbolic and hard links are made with POSIX calls here.
// A link at the name the temporary file once had must not be written through:
// run as root with it pointing at a system file, that file would be cut short.
TEST(RecordFile, LinksBesideTheRecordAreNeverWrittenThrough) {
  for (bool hard : {false, true}) {
    harness::BootWithRecord(RecordOf({2, 1, 2, 3, 4, 5000}));
    std::string victim = harness::Dir() + "precious";
    std::ofstream(victim) << "keep me";
    std::string link = RecordPath() + ".tmp";
    ASSERT_EQ(hard ? ::link(victim.c_str(), link.c_str()) : symlink(victim.c_str(), link.c_str()), 0);
    Game.Stage = 3;
    std::string why;
    ASSERT_TRUE(SaveGame(&why)) << why;
    EXPECT_EQ(FileBytes(victim), "keep me") << hard;
    struct stat st;
    ASSERT_EQ(lstat(RecordPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << hard;
    EXPECT_EQ(st.st_nlink, 1u) << hard;
    EXPECT_EQ(FileBytes(RecordPath()), RecordOf({3, 0, 0, 0, 0, 5000})) << hard;
  }
}
#endif

TEST(RecordFile, ContinuedGameWithoutABestTimeShowsNone) {
  harness::BootWithRecord(RecordOf({3, 1000, 2000, 3000, 0, 0}));
  Game.TitleStep = 2;
  AnswerTitle(false);
  headless::SetTick(headless::Tick() + 501);
  AnswerTitle(true);
  EXPECT_EQ(Game.Stage, 3);
  EXPECT_EQ(Session.BestTime, NoBestTime);
}

TEST(RecordFile, FailedWriteLeavesTheOldFileIntact) {
  const std::string old = RecordOf({2, 1, 2, 3, 4, 5000});
  harness::BootWithRecord(old);
  Game.Stage = 3;
#ifdef _WIN32
  // Another program has the record open and does not share its deletion: the
  // finished temporary cannot replace it.
  std::ifstream holder(RecordPath(), std::ios::binary);
  ASSERT_TRUE(holder.is_open());
  std::string why;
  EXPECT_FALSE(SaveGame(&why));
  EXPECT_NE(why, "");
  holder.close();
#else
  // The disk fills up halfway through the file (a file size limit does the
  // same to any user, root included).
  struct rlimit limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = {10, limit.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string why;
  bool saved = SaveGame(&why);
  setrlimit(RLIMIT_FSIZE, &limit);
  EXPECT_FALSE(saved);
  EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
#endif
  EXPECT_EQ(FileBytes(RecordPath()), old);
  EXPECT_EQ(Temporaries(), 0);  // the torn temporary is removed
}

TEST(RecordFile, TornTemporaryFromACrashIsIgnoredAndReplaced) {
  const std::string old = RecordOf({2, 1, 2, 3, 4, 5000});
  harness::BootWithRecord(old);
  std::ofstream(RecordPath() + ".tmp", std::ios::binary) << "\x01\x02\x03";
  ReadRecord();
  EXPECT_EQ(Session.SaveData[0], 2);
  EXPECT_EQ(Session.BestTime, 5000);
  Game.Stage = 4;
  std::string why;
  ASSERT_TRUE(SaveGame(&why)) << why;
  EXPECT_EQ(FileBytes(RecordPath()).size(), 24u);
  EXPECT_EQ(Session.SaveData[0], 4);
  EXPECT_EQ(FileBytes(RecordPath() + ".tmp"), "\x01\x02\x03");  // someone else's: left alone
  EXPECT_EQ(Temporaries(), 1);
}

#ifndef _WIN32
// POSIX folder permissions; on Windows an unwritable program folder sends the
// record to the player's own folder instead.
TEST(RecordFile, UnwritableFolderFailsTheSave) {
  const std::string old = RecordOf({2, 1, 2, 3, 4, 5000});
  harness::BootWithRecord(old);
  ASSERT_EQ(chmod(harness::Dir().c_str(), 0555), 0);
  if (geteuid() == 0) Assets.RecordFolder = "/sys/";  // the one folder even root cannot write to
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
  Assets.RecordFolder = harness::FolderThatCannotBeMade();
  headless::Press(VkEscape);
  harness::RunFrames(1);
  ASSERT_TRUE(Game.SavePrompt);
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
    Session.BestTime = 90000;
    Game.StageTime[1] = 10000;
    Game.StageTime[2] = 20000;
    Game.StageTime[3] = 30000;
    Game.StageTime[4] = 20000;
    headless::SetTick(70000);
    Game.Flier = FlierRec{300, 15, 0, 2, true, true};
    Game.Cage.Live = false;
    Game.Cage.BrokenAt = 0;
    Game.LastHitTick = 0;
    Game.BallNo = 0;
    Game.Balls[0] = Actor{320, 40, 7, -8, true};
  }
};

TEST_F(Win, ANewBestIsWrittenWithNothingToContinue) {
  RunClock();
  ASSERT_EQ(Game.TotalTime, 80000);
  Game.AnimTick = 0;
  HitFlier();
  ASSERT_TRUE(Game.Cleared);
  EXPECT_EQ(FileBytes(RecordPath()), RecordOf({0, 0, 0, 0, 0, 80000}));
  EXPECT_EQ(Game.AnimTick, 70000);
  EXPECT_EQ(Session.BestTime, 90000);  // taken over only at the restart prompt
}

TEST_F(Win, NoBetterTotalKeepsTheBestReadAtStartUp) {
  Game.StageTime[4] = 40000;
  RunClock();
  Game.AnimTick = 5;
  HitFlier();
  ASSERT_TRUE(Game.Cleared);
  EXPECT_EQ(FileBytes(RecordPath()), RecordOf({0, 0, 0, 0, 0, 90000}));
  EXPECT_EQ(Game.AnimTick, 5);
}

TEST_F(Win, AFailedWriteWarnsAndPlayGoesOn) {
  Assets.RecordFolder = harness::FolderThatCannotBeMade();
  RunClock();
  testing::internal::CaptureStderr();
  HitFlier();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Game.Cleared);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(Session.SaveData[5], 80000);
  Assets.RecordFolder = harness::Dir();
  EXPECT_TRUE(harness::RunFrames(5));
}

}  // namespace
