// The whole game as a player meets it: the autoplayer wins it from the title,
// recorded games replay to the same state, and random storms of input in
// every mode never break the game's invariants.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "app/game_state.h"
#include "game/ball.h"
#include "game/drops.h"
#include "game/quiz.h"
#include "game/shots.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "screens/records.h"
#include "tests/support/autoplayer.h"
#include "tests/support/harness.h"
#include "tests/support/logs.h"

namespace {

int32_t Int32At(const std::string& bytes, int i) {
  int32_t v = 0;
  for (int b = 3; b >= 0; --b) v = v << 8 | uint8_t(bytes[4 * i + b]);
  return v;
}

// ---- the autoplayer wins ---------------------------------------------------------

struct Win {
  std::vector<int> stages;  // every stage the game passed through, in order
  bool newRecordShown = false;
  int frames = 0;
};

// `startTick`: the clock when the title comes up, as if the program had been
// running that long already.
Win PlayToTheEnd(uint64_t seed, int maxFrames, int32_t startTick = 0) {
  Win win;
  harness::Boot(seed);
  headless::SetTick(startTick);
  autoplayer::Reset();
  DrawingOn = false;
  win.stages.push_back(Game.Stage);
  for (; win.frames < maxFrames && !Game.Completed && !harness::Ended(); ++win.frames) {
    autoplayer::Play();
    // The blink is drawn only at the very end; logging it costs nothing before.
    headless::SetLogging(Game.Stage == 4 && Game.Cleared);
    harness::RunFrames(1);
    for (const DrawCall& c : headless::TakeDrawLog())
      if (c.kind == DrawCall::Text && c.text.rfind("ＮＥＷ　ＲＥＣＯＲＤ　！！　", 0) == 0)
        win.newRecordShown = true;
    if (Game.Stage != win.stages.back()) win.stages.push_back(Game.Stage);
  }
  // The restart prompt stands; let the record line blink a little longer.
  for (int i = 0; i < 40 && !harness::Ended(); ++i) {
    headless::SetLogging(true);
    harness::RunFrames(1);
    for (const DrawCall& c : headless::TakeDrawLog())
      if (c.kind == DrawCall::Text && c.text.rfind("ＮＥＷ　ＲＥＣＯＲＤ", 0) == 0) win.newRecordShown = true;
  }
  headless::SetLogging(false);
  return win;
}

class AutoplayerWins : public ::testing::TestWithParam<uint64_t> {};

TEST_P(AutoplayerWins, FromTheTitleThroughAllFourStages) {
  Win win = PlayToTheEnd(GetParam(), 400000);
  ASSERT_FALSE(harness::Ended()) << harness::Ended()->why;
  ASSERT_TRUE(Game.Completed) << "stopped in stage " << Game.Stage << " after " << win.frames << " frames";
  EXPECT_EQ(win.stages, (std::vector<int>{0, 1, 2, 3, 4}));
  std::string record = ReadFile(harness::Dir() + "record.dat");
  ASSERT_EQ(record.size(), 24u);
  EXPECT_EQ(Int32At(record, 0), 0);  // nothing left to continue
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Int32At(record, i), 0);
  EXPECT_EQ(Int32At(record, 5), Game.TotalTime);
  EXPECT_GT(Game.TotalTime, 0);
  EXPECT_TRUE(win.newRecordShown);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayerWins, ::testing::Values(33, 44, 77));

// The millisecond clock wraps after 24.8 days of running (to negative) and
// after 49.7 days (back to 0); a game played across either wrap is won all
// the same, with a sane total time.
class AutoplayerWinsAcrossTheClockWrap : public ::testing::TestWithParam<int32_t> {};

TEST_P(AutoplayerWinsAcrossTheClockWrap, FromTheTitleThroughAllFourStages) {
  const int32_t start = GetParam();
  Win win = PlayToTheEnd(33, 400000, start);
  ASSERT_FALSE(harness::Ended()) << harness::Ended()->why;
  ASSERT_TRUE(Game.Completed) << "stopped in stage " << Game.Stage << " after " << win.frames << " frames";
  int64_t ran = int64_t(uint32_t(headless::Tick()) - uint32_t(start));
  int64_t toWrap = start > 0 ? int64_t(INT32_MAX) - start + 1 : -int64_t(start);
  ASSERT_GT(ran, toWrap) << "the game ended before the clock wrapped";
  EXPECT_EQ(win.stages, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_GT(Game.TotalTime, 0);
  EXPECT_LT(Game.TotalTime, ran);
  EXPECT_EQ(Int32At(ReadFile(harness::Dir() + "record.dat"), 5), Game.TotalTime);
  EXPECT_TRUE(win.newRecordShown);
}

// Ten minutes of play before each wrap: the game crosses it in mid-stage.
INSTANTIATE_TEST_SUITE_P(Wraps, AutoplayerWinsAcrossTheClockWrap,
                         ::testing::Values(INT32_MAX - 10 * 60 * 1000, -10 * 60 * 1000));

// ---- replays --------------------------------------------------------------------------

// A recorded game: how it starts, the inputs and the state it must end in.
struct Replay {
  uint64_t seed = 1;
  std::string record;  // record.dat bytes to start with, empty for none
  int frames = 0;
  uint64_t hash = 0;
  std::vector<autoplayer::Input> inputs;
};

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
  return out;
}

std::string Unhex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

std::string Write(const Replay& r) {
  std::ostringstream out;
  out << "seed " << r.seed << "\nrecord " << (r.record.empty() ? "-" : Hex(r.record)) << "\nframes "
      << r.frames << "\nhash " << r.hash << "\n"
      << autoplayer::Format(r.inputs);
  return out.str();
}

Replay Read(const std::string& text) {
  Replay r;
  std::istringstream in(text);
  std::string word, record;
  in >> word >> r.seed >> word >> record >> word >> r.frames >> word >> r.hash;
  if (record != "-") r.record = Unhex(record);
  std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  r.inputs = autoplayer::Parse(rest);
  return r;
}

void BootFor(const Replay& r) {
  if (r.record.empty())
    harness::Boot(r.seed);
  else
    harness::BootWithRecord(r.record, r.seed);
  DrawingOn = false;
}

uint64_t PlayBack(const Replay& r) {
  BootFor(r);
  size_t next = 0;
  for (int frame = 0; frame < r.frames; ++frame) {
    for (; next < r.inputs.size() && r.inputs[next].frame == frame; ++next)
      headless::Push(r.inputs[next].event);
    harness::RunFrames(1);
  }
  return HashGameState();
}

// Plays with the autoplayer until `done`, recording every input.
// `spoil` may add an input of its own to each frame's.
using Spoiler = std::optional<headless::Event> (*)();

Replay Record(uint64_t seed, const std::string& record, bool (*done)(), int maxFrames,
              Spoiler spoil = nullptr) {
  Replay r;
  r.seed = seed;
  r.record = record;
  BootFor(r);
  autoplayer::Reset(!record.empty());
  for (; r.frames < maxFrames && !done() && !harness::Ended(); ++r.frames) {
    for (const headless::Event& e : autoplayer::Play()) r.inputs.push_back({r.frames, e});
    if (auto extra = spoil ? spoil() : std::nullopt) {
      headless::Push(*extra);
      r.inputs.push_back({r.frames, *extra});
    }
    harness::RunFrames(1);
  }
  r.hash = HashGameState();
  return r;
}

std::string RecordOf(int stage) {
  std::string bytes(24, '\0');
  bytes[0] = char(stage);
  return bytes;
}

// Stage 4, where the player stands under the first falling block instead of
// dodging it.
std::optional<headless::Event> StandUnderAFallingBlock() {
  for (auto& column : Game.WallFall)
    for (const Actor& w : column)
      if (w.Live && w.DY > 0) return headless::Event{headless::Event::MouseMove, w.X, 300};
  return std::nullopt;
}

struct Recorded {
  const char* name;
  uint64_t seed;
  int savedStage;  // 0: from the title with no saved game
  bool (*done)();
  Spoiler spoil;
};

const Recorded recordedGames[] = {
    {"stage1_clear", 5, 0, [] { return Game.Stage == 2; }, nullptr},
    {"stage2_quiz", 6, 2, [] { return Game.Stage == 2 && Game.QuizAsked >= 6; }, nullptr},
    {"stage4_block_on_paddle", 7, 4, [] { return Game.Stage == 4 && Game.GameOver && !Game.PadShown; },
     StandUnderAFallingBlock},
};

void PrintTo(const Recorded& g, std::ostream* os) { *os << g.name; }

class Replays : public ::testing::TestWithParam<Recorded> {};

// Re-record only when a rule was changed on purpose, and say why in the
// commit: PORON_RECORD_REPLAYS=1 ctest -R Replays
TEST_P(Replays, ReplayToTheRecordedState) {
  const Recorded& g = GetParam();
  std::string path = std::string(PORON_SOURCE_DIR) + "/tests/replays/" + g.name + ".txt";
  if (std::getenv("PORON_RECORD_REPLAYS")) {
    Replay r = Record(g.seed, g.savedStage ? RecordOf(g.savedStage) : "", g.done, 200000, g.spoil);
    ASSERT_TRUE(g.done()) << g.name << " did not reach its end";
    std::ofstream(path) << Write(r);
  }
  std::string text = ReadFile(path);
  ASSERT_FALSE(text.empty()) << "no recorded game at " << path;
  Replay r = Read(text);
  EXPECT_EQ(PlayBack(r), r.hash) << g.name << " no longer plays the same";
  EXPECT_TRUE(g.done()) << g.name << " no longer ends where it was recorded";
  EXPECT_EQ(PlayBack(r), r.hash) << g.name << " does not replay the same twice";
}

INSTANTIATE_TEST_SUITE_P(Games, Replays, ::testing::ValuesIn(recordedGames),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- soak -----------------------------------------------------------------------------

void CheckInvariants(long frame) {
  SCOPED_TRACE("frame " + std::to_string(frame) + ", stage " + std::to_string(Game.Stage));
  ASSERT_GE(Game.BallNo, 0);
  ASSERT_LE(Game.BallNo, 3);
  ASSERT_GE(Game.ShieldCount, 0);
  ASSERT_LE(Game.ShieldCount, 5);
  ASSERT_EQ(Game.Shield.Live, Game.ShieldCount > 0);
  ASSERT_LE(Game.ShotsOut, 10);
  ASSERT_GE(Game.QuizAsked, 0);
  ASSERT_LE(Game.QuizAsked, 25);
  ASSERT_GE(Game.Pulse, 0);
  ASSERT_LE(Game.Pulse, 31);
  if (Game.Stage >= 3)
    for (int r = 0; r < 2; ++r) {
      int standing = 0;
      for (int c = 0; c < 10; ++c) standing += Game.WallUp[c][r];
      ASSERT_EQ(Game.WallLeft[r], standing) << "row " << r;
    }
}

// Keys a restless player might hit, and how often (Esc, Y and N end the run now and then).
const int16_t stormKeys[] = {VkShift, VkShift, VkControl, VkZ, VkSpace, 49,       50,   51,    97,
                             98,      99,      65,        VkY, VkN,     VkEscape, VkUp, VkDown};

// The modes a soak must have visited to mean anything.
struct Visits {
  long title = 0, waiting = 0, playing = 0, paused = 0, question = 0, cleared = 0, over = 0, savePrompt = 0,
       completed = 0, stage[5] = {};
  void Count() {
    title += Game.Stage == 0;
    waiting += Game.Stage > 0 && Game.WaitStart;
    playing += Game.Stage > 0 && Game.Timing;
    paused += Game.Paused;
    question += Game.QuizOn;
    cleared += Game.Cleared;
    over += Game.GameOver;
    savePrompt += Game.SavePrompt;
    completed += Game.Completed;
    stage[Game.Stage] += 1;
  }
  // Which of the modes above the game is in, as one number.
  static int Mode() {
    return (Game.Stage == 0) | (Game.Stage > 0 && Game.WaitStart) << 1 |
           (Game.Stage > 0 && Game.Timing) << 2 | Game.Paused << 3 | Game.QuizOn << 4 | Game.Cleared << 5 |
           Game.GameOver << 6 | Game.SavePrompt << 7 | Game.Completed << 8 | Game.Stage << 9;
  }
  void ExpectEveryMode(const char* how) const {
    for (long seen : {title, waiting, playing, paused, question, cleared, over, savePrompt, completed,
                      stage[1], stage[2], stage[3], stage[4]})
      EXPECT_GT(seen, 0) << "a mode the storms never " << how << ": title " << title << " waiting " << waiting
                         << " playing " << playing << " paused " << paused << " question " << question
                         << " cleared " << cleared << " over " << over << " save " << savePrompt
                         << " completed " << completed << " s1 " << stage[1] << " s2 " << stage[2] << " s3 "
                         << stage[3] << " s4 " << stage[4];
  }
};

// Every frame in 16 is drawn into real surfaces, and every frame after the mode
// changed, so that each mode's copies, stretches, clips and texts are soaked
// too (also under the sanitizers), at a fraction of the cost of drawing all.
constexpr long DrawnEvery = 16;

TEST(Soak, RandomStormsKeepTheInvariants) {
  const char* env = std::getenv("PORON_SOAK_FRAMES");
  const long total = env ? std::atol(env) : 600000;  // about five hours of play
  Visits visits, drawn;
  long played = 0;
  uint64_t seed = 100;
  std::mt19937 pick(4242);
  while (played < total) {
    // Every run starts from a saved game half the time, so stages 2-4 get their share.
    int saved = int(seed % 5);
    if (saved >= 2)
      harness::BootWithRecord(RecordOf(saved), seed++);
    else
      harness::Boot(seed++);
    autoplayer::Reset(saved >= 2);
    int lastMode = -1;
    bool changed = true;
    for (long f = 0; f < 40000 && played < total && !harness::Ended(); ++f, ++played) {
      DrawingOn = f % DrawnEvery == 0 || changed;
      // Mostly play well, so every mode is reached; now and then a storm.
      if (pick() % 4) autoplayer::Play();
      // Each number is drawn on a line of its own: the order in which a call's
      // arguments are worked out differs between compilers (g++ goes right to
      // left), and the storm must be the same game wherever it is built.
      if (pick() % 200 == 0) {
        int y = int(pick() % 480);
        headless::MouseMove(int(pick() % 700) - 30, y);
      }
      if (pick() % 100 == 0) {
        int16_t vk = stormKeys[pick() % std::size(stormKeys)];
        bool rare = vk == VkEscape || vk == VkY || vk == VkN;
        if (!rare || pick() % 50 == 0) (pick() % 2 ? headless::KeyDown : headless::KeyUp)(vk);
      }
      if (pick() % 30 == 0) {
        bool down = pick() % 2;
        headless::Button(int16_t(1 << (pick() % 3)), down);
      }
      harness::RunFrames(1);
      CheckInvariants(f);
      if (testing::Test::HasFatalFailure()) return;
      visits.Count();
      if (DrawingOn) drawn.Count();
      changed = Visits::Mode() != lastMode;
      lastMode = Visits::Mode();
    }
    if (auto end = harness::Ended()) {
      ASSERT_EQ(end->status, 0) << end->why;
    }
    std::string record = ReadFile(harness::Dir() + "record.dat");
    ASSERT_TRUE(record.empty() || record.size() == 24u) << "a torn record file";
  }
  visits.ExpectEveryMode("reached");
  drawn.ExpectEveryMode("drew");
}

}  // namespace
