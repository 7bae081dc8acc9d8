// Droppings, the barrier item and the shield.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/ball.h"
#include "game/blast.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/stage.h"
#include "game/state.h"
#include "platform/draw_log.h"
#include "platform/random.h"
#include "screens/records.h"
#include "tests/support/harness.h"

namespace {

class Drop : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Boot();
    harness::EnterStage(1);
    ShiftStart();
    headless::SetTick(50000);
    Game.Flier.X = 300;
    Game.Flier.Y = 15;
    Game.StageTime[1] = 9000;  // the 30th period's window, which opens at its start
    Game.PadX = 500;
    Game.BallNo = 0;
    Game.Balls[0] = Actor{100, 300, 7, -8, true};
    headless::SetLogging(true);
    headless::TakeDrawLog();
    headless::TakeSoundLog();
  }
  void TearDown() override { headless::SetLogging(false); }
};

int LiveDrops() {
  int n = 0;
  for (const Actor& d : Game.Drops) n += d.Live;
  return n;
}

int DrawsOf(const std::vector<DrawCall>& log, int pic) {
  int n = 0;
  for (const DrawCall& c : log) n += c.pic == pic && c.drawn;
  return n;
}

struct GateCase {
  const char* why;
  std::function<void()> set;
  bool releases;
};

// The release's own gate: the flier's place and hits, and the stage clock's window.
TEST_F(Drop, ReleaseGates) {
  const GateCase cases[] = {
      {"in the window", [] {}, true},
      {"the last ms of the window", [] { Game.StageTime[1] = 9020; }, true},
      {"past the window", [] { Game.StageTime[1] = 9021; }, false},
      // Each period's window opens 7 ms after the last one's, within 30.
      {"before the next period's window", [] { Game.StageTime[1] = 9306; }, false},
      {"the next period's window", [] { Game.StageTime[1] = 9307; }, true},
      {"the first window after a second, 28 ms in", [] { Game.StageTime[1] = 1248; }, true},
      {"before it opens", [] { Game.StageTime[1] = 1227; }, false},
      {"a window in the first second", [] { Game.StageTime[1] = 921; }, false},
      {"exactly one second", [] { Game.StageTime[1] = 1000; }, false},
      {"flier at 65", [] { Game.Flier.X = 65; }, true},
      {"flier at 64", [] { Game.Flier.X = 64; }, false},
      {"flier at 554", [] { Game.Flier.X = 554; }, true},
      {"flier at 555", [] { Game.Flier.X = 555; }, false},
      {"third hit", [] { Game.Flier.Hits = 3; }, false},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.why);
    SetUp();
    headless::SetLogging(false);
    c.set();
    int16_t flierX = Game.Flier.X;
    RandomScript = {0.0f};
    ReleaseDrop();
    EXPECT_EQ(LiveDrops(), c.releases ? 1 : 0);
    if (c.releases) {
      EXPECT_EQ(Game.Drops[0].X, flierX + 45);
      EXPECT_EQ(Game.Drops[0].Y, 67);
      EXPECT_EQ(Game.Drops[0].DY, 6);
    }
    RandomScript.clear();
  }
}

// The modes that stop play, through a whole pass of the loop.
TEST_F(Drop, NoReleaseInAnyStoppedModeThroughTheLoop) {
  const std::function<void()> modes[] = {[] { Game.Paused = true; }, [] { Game.QuizOn = true; },
                                         [] { Game.SavePrompt = true; }, [] { Game.GameOver = true; },
                                         [] { Game.Cleared = true; }};
  for (const auto& mode : modes) {
    SetUp();
    headless::SetLogging(false);
    mode();
    RandomScript = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    harness::RunFrames(1);
    EXPECT_EQ(LiveDrops(), 0);
    RandomScript.clear();
  }
  SetUp();
  RandomScript = {0.0f};
  harness::RunFrames(1);
  EXPECT_EQ(LiveDrops(), 1);
}

TEST_F(Drop, ChanceByStage) {
  const float want[] = {0, 0.5f, 0.6f, 0.7f, 0.7f};
  for (int16_t stage = 1; stage <= 4; ++stage) {
    Game.Stage = stage;
    Game.StageTime[stage] = 9000;
    for (Actor& d : Game.Drops) d.Live = false;
    Game.DropChance = 0;
    // A draw just under the stage's chance releases; just at it does not.
    RandomScript = {want[stage] - 0.01f};
    ReleaseDrop();
    EXPECT_EQ(Game.DropChance, want[stage]);
    EXPECT_EQ(LiveDrops(), 1) << "stage " << stage;
    for (Actor& d : Game.Drops) d.Live = false;
    RandomScript = {want[stage], want[stage], want[stage], want[stage], want[stage]};
    ReleaseDrop();
    EXPECT_EQ(LiveDrops(), 0) << "stage " << stage;
    EXPECT_TRUE(RandomScript.empty());  // one draw per free record
  }
}

TEST_F(Drop, EveryFreeRecordDrawsInTurnAndOneIsReleasedAtMost) {
  RandomScript = {0.9f, 0.9f, 0.1f, 0.1f};
  ReleaseDrop();
  EXPECT_FALSE(Game.Drops[0].Live);
  EXPECT_FALSE(Game.Drops[1].Live);
  EXPECT_TRUE(Game.Drops[2].Live);
  EXPECT_EQ(LiveDrops(), 1);
  EXPECT_EQ(RandomScript.size(), 1u);

  // A live record takes no draw: the next free one does.
  RandomScript = {0.1f};
  ReleaseDrop();
  EXPECT_TRUE(Game.Drops[0].Live);
  RandomScript = {0.1f};
  ReleaseDrop();
  EXPECT_TRUE(Game.Drops[1].Live);
  EXPECT_FALSE(Game.Drops[3].Live);
}

TEST_F(Drop, ADroppingFromY67IsRemovedOnItsSixtyNinthStep) {
  Game.Drops[0] = Actor{200, 67, 0, 6, true};
  Game.PadX = 190;  // right under it all the way down
  Game.ShieldCount = 0;
  Game.GameOver = true;  // keeps the paddle test out of the way
  for (int step = 1; step <= 68; ++step) MoveDrops();
  EXPECT_TRUE(Game.Drops[0].Live);
  EXPECT_EQ(Game.Drops[0].Y, 475);
  headless::TakeDrawLog();
  MoveDrops();
  EXPECT_FALSE(Game.Drops[0].Live);
  EXPECT_EQ(Game.Drops[0].Y, 0);
  EXPECT_EQ(DrawsOf(headless::TakeDrawLog(), PicFun), 0);
}

TEST_F(Drop, TheRemovalComesBeforeTheShieldTest) {
  // At 481 the dropping is gone before the shield could use a barrier on it.
  Game.Drops[0] = Actor{200, 475, 0, 6, true};
  Game.ShieldCount = 2;
  Game.Shield = Actor{180, 500, 0, 0, true};  // a shield whose band would hold y 481
  MoveDrops();
  EXPECT_FALSE(Game.Drops[0].Live);
  EXPECT_EQ(Game.ShieldCount, 2);
}

struct BandCase {
  int16_t x, y;  // after the dropping's step
  bool hits;
};

TEST_F(Drop, PaddleBand) {
  const BandCase cases[] = {
      {171, 400, true}, {170, 400, false}, {263, 400, true}, {264, 400, false},
      {200, 391, true}, {200, 390, false}, {200, 439, true}, {200, 440, false},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    SetUp();
    Game.PadX = 200;
    Game.Item.Live = true;
    headless::SetTick(60000);
    Game.Drops[3] = Actor{c.x, int16_t(c.y - 6), 0, 6, true};
    MoveDrops();
    EXPECT_EQ(Game.GameOver, c.hits);
    EXPECT_EQ(Game.Drops[3].Live, !c.hits);
    EXPECT_EQ(Game.Drops[3].Y, c.y);  // a strike leaves it where it struck
    if (!c.hits) continue;
    EXPECT_EQ(headless::TakeSoundLog(), (std::vector<std::string>{"pan 2 -1200", "play 2"}));
    EXPECT_EQ(Game.Blast.X, c.x);
    EXPECT_EQ(Game.Blast.Y, c.y);
    EXPECT_EQ(Game.Blast.DX, 5);
    EXPECT_EQ(Game.Blast.DY, -5);
    EXPECT_FALSE(Game.PadShown);
    EXPECT_FALSE(Game.Item.Live);
    EXPECT_FALSE(Game.Balls[0].Live);
    EXPECT_EQ(Game.Balls[0].DX, 0);
    EXPECT_EQ(Game.Balls[0].DY, 0);
    EXPECT_EQ(Game.AnimTick, 60000);
  }
}

TEST_F(Drop, ShieldBandUsesUpOneBarrierEach) {
  const BandCase cases[] = {
      {153, 400, true}, {152, 400, false}, {281, 400, true}, {282, 400, false},
      {200, 376, true}, {200, 375, false}, {200, 424, true}, {200, 425, false},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    SetUp();
    Game.PadX = 200;
    Game.ShieldCount = 2;
    Game.Shield = Actor{182, 425, 0, 0, true};
    Game.Drops[0] = Actor{c.x, int16_t(c.y - 6), 0, 6, true};
    MoveDrops();
    EXPECT_FALSE(Game.GameOver);  // with barriers held the paddle is never tested
    EXPECT_TRUE(Game.PadShown);
    EXPECT_EQ(Game.ShieldCount, c.hits ? 1 : 2);
    EXPECT_EQ(Game.Drops[0].Live, !c.hits);
    EXPECT_EQ(Game.Drops[0].Y, c.hits ? 0 : c.y);
    if (c.hits) {
      EXPECT_EQ(headless::TakeSoundLog(), (std::vector<std::string>{"pan 2 -1200", "play 2"}));
      EXPECT_EQ(Game.Blast.X, c.x);
      EXPECT_EQ(Game.Blast.Y, c.y);
    }
  }
}

TEST_F(Drop, TheLastBarrierTakesTheShieldWithIt) {
  Game.ShieldCount = 1;
  Game.Shield = Actor{182, 425, 0, 0, true};
  Game.Drops[0] = Actor{200, 394, 0, 6, true};
  MoveDrops();
  EXPECT_EQ(Game.ShieldCount, 0);
  EXPECT_FALSE(Game.Shield.Live);
}

TEST_F(Drop, AStrikeOnThePaddleStopsTheStepAtOnce) {
  Game.PadX = 200;
  Game.Drops[0] = Actor{100, 150, 0, 6, true};
  Game.Drops[1] = Actor{210, 400, 0, 6, true};
  Game.Drops[2] = Actor{300, 200, 0, 6, true};
  MoveDrops();
  EXPECT_TRUE(Game.GameOver);
  EXPECT_EQ(Game.Drops[0].Y, 156);
  EXPECT_EQ(Game.Drops[2].Y, 200);  // neither moved
  EXPECT_TRUE(Game.Drops[2].Live);
  EXPECT_EQ(DrawsOf(headless::TakeDrawLog(), PicFun), 1);  // nor drawn: only the one before
}

TEST_F(Drop, AfterAGameOverDroppingsPassThePaddleButStillUseBarriers) {
  Game.GameOver = true;
  Game.PadX = 200;
  Game.Drops[0] = Actor{210, 400, 0, 6, true};
  MoveDrops();
  EXPECT_TRUE(Game.Drops[0].Live);
  EXPECT_EQ(Game.Drops[0].Y, 406);
  EXPECT_TRUE(Game.PadShown);

  Game.ShieldCount = 3;
  Game.Shield = Actor{182, 425, 0, 0, true};
  Game.Drops[0] = Actor{210, 390, 0, 6, true};
  MoveDrops();
  EXPECT_FALSE(Game.Drops[0].Live);
  EXPECT_EQ(Game.ShieldCount, 2);
}

TEST_F(Drop, AFrozenDroppingStrikesThePaddleMovedUnderIt) {
  headless::SetLogging(false);
  Game.Paused = true;
  Game.Timing = false;
  Game.Balls[0].DX = Game.Balls[0].DY = 0;
  Game.Drops[0] = Actor{300, 420, 0, 0, true};  // held in the paddle band by the pause
  Game.PadX = 0;
  harness::RunFrames(3);
  EXPECT_TRUE(Game.Drops[0].Live);
  EXPECT_EQ(Game.Drops[0].Y, 420);
  EXPECT_FALSE(Game.GameOver);
  Game.PadX = 290;
  harness::RunFrames(1);
  EXPECT_TRUE(Game.GameOver);
  EXPECT_FALSE(Game.Drops[0].Live);
  EXPECT_FALSE(Game.PadShown);
}

TEST_F(Drop, DroppingsAreDrawnUnclippedUntilTheyLeaveTheBottom) {
  Game.Drops[0] = Actor{200, 424, 0, 6, true};  // at 430: wholly on the screen
  Game.Drops[1] = Actor{400, 425, 0, 6, true};  // at 431: its foot is off the screen
  Game.GameOver = true;
  MoveDrops();
  auto log = headless::TakeDrawLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].drawn);
  EXPECT_EQ(log[0].dst.Left, 200);
  EXPECT_EQ(log[0].dst.Top, 430);
  EXPECT_FALSE(log[1].drawn);
  EXPECT_TRUE(Game.Drops[1].Live);
}

// ---- the item and the shield ----

struct ReleaseCase {
  float p;
  int16_t x, y, dy;
  bool releases;
};

TEST_F(Drop, TheRisingBallKnocksTheItemOut) {
  const ReleaseCase cases[] = {
      {0, 232, 80, -7, true},  {0, 231, 80, -7, false},  {0, 335, 80, -7, true},  {0, 336, 80, -7, false},
      {10, 242, 80, -7, true}, {10, 241, 80, -7, false}, {10, 325, 80, -7, true}, {10, 326, 80, -7, false},
      {0, 280, 60, -7, true},  {0, 280, 59, -7, false},  {0, 280, 105, -7, true}, {0, 280, 106, -7, false},
      {0, 280, 80, 7, false},  {0, 280, 80, 0, false},
  };
  for (const ReleaseCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "p " << c.p << " ball " << c.x << "," << c.y << " dy " << c.dy);
    Game.Item = Actor{};
    Game.Pulse = c.p;
    Game.Balls[0] = Actor{c.x, c.y, 7, c.dy, true};
    ReleaseItem();
    EXPECT_EQ(Game.Item.Live, c.releases);
    EXPECT_EQ(Game.Balls[0].DY, c.dy);
    if (c.releases) {
      EXPECT_EQ(Game.Item.X, c.x);
      EXPECT_EQ(Game.Item.Y, c.y);
      EXPECT_EQ(Game.Item.DY, 4);
    }
  }
  // There is only ever one item.
  Game.Item = Actor{100, 200, 0, 4, true};
  Game.Balls[0] = Actor{280, 80, 7, -7, true};
  ReleaseItem();
  EXPECT_EQ(Game.Item.X, 100);
}

TEST_F(Drop, TheItemIsReleasedAndTheBallBouncesInTheSameFrame) {
  Game.Pulse = 5;
  Game.Balls[0] = Actor{280, 100, 7, -7, true};
  MoveBall();
  EXPECT_TRUE(Game.Item.Live);
  EXPECT_EQ(Game.Item.X, 280);
  EXPECT_EQ(Game.Item.Y, 100);
  EXPECT_EQ(Game.Balls[0].DY, 7);
}

TEST_F(Drop, TheShieldStandsCentredOverThePaddle) {
  const float pads[] = {100, 574, 575, 600, 10};
  const int16_t want[] = {82, 556, 557, 557, -8};
  Game.ShieldCount = 1;
  for (int i = 0; i < 5; ++i) {
    Game.PadX = pads[i];
    Game.Shield.Live = true;
    UpdateShield();
    EXPECT_EQ(Game.Shield.X, want[i]);
    EXPECT_EQ(Game.Shield.Y, 425);
    auto log = headless::TakeDrawLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].pic, PicBaliyer);
    EXPECT_TRUE(log[0].drawn);  // clipped at the edge, never left out
  }
  Game.Shield.Live = false;
  UpdateShield();
  EXPECT_TRUE(headless::TakeDrawLog().empty());
}

struct CatchCase {
  float padX;
  int16_t itemY;  // before its step of 4
  bool caught;
};

TEST_F(Drop, AnItemFromTheLeftEndOfTheZoneIsCaughtFrom168To332) {
  const CatchCase cases[] = {
      {168, 400, true}, {167, 400, false}, {332, 400, true}, {333, 400, false},
      {200, 346, true}, {200, 345, false}, {200, 455, true}, {200, 456, false},
  };
  for (const CatchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "paddle " << c.padX << " item y " << c.itemY);
    Game.PadX = c.padX;
    Game.ShieldCount = 0;
    Game.Shield.Live = false;
    Game.Item = Actor{232, c.itemY, 0, 4, true};
    UpdateShield();
    EXPECT_EQ(Game.Item.Live, !c.caught);
    EXPECT_EQ(Game.ShieldCount, c.caught ? 1 : 0);
    EXPECT_EQ(Game.Shield.Live, c.caught);
  }
}

TEST_F(Drop, ASixthItemKeepsFiveAndTheCatchIgnoresTheStruckPaddle) {
  Game.PadX = 200;
  Game.ShieldCount = 5;
  Game.Shield.Live = true;
  Game.PadShown = false;
  Game.GameOver = true;
  Game.Item = Actor{220, 396, 0, 4, true};
  UpdateShield();
  EXPECT_FALSE(Game.Item.Live);
  EXPECT_EQ(Game.ShieldCount, 5);

  Game.ShieldCount = 4;
  Game.Item = Actor{220, 396, 0, 4, true};
  UpdateShield();
  EXPECT_EQ(Game.ShieldCount, 5);
}

TEST_F(Drop, AMissedItemIsLostBelowTheScreen) {
  Game.PadX = 500;
  Game.Item = Actor{100, 476, 0, 4, true};
  UpdateShield();
  EXPECT_TRUE(Game.Item.Live);
  UpdateShield();
  EXPECT_FALSE(Game.Item.Live);
  EXPECT_EQ(Game.Item.Y, 484);
}

// The paddle of the play test: keeps the ball, catches items, and otherwise
// stands under the droppings while it holds barriers, away from them while not,
// and under them once `seekStrike` says the bare paddle may be struck.
float PlayerPad(bool seekStrike) {
  const Actor& b = Game.Balls[Game.BallNo];
  if (b.DY > 0 && b.Y > 280) return float(b.X - 22);
  if (Game.Item.Live && Game.Item.Y > 250) return float(Game.Item.X + 18);
  int16_t dropX = Game.Flier.X + 45;
  for (const Actor& d : Game.Drops)
    if (d.Live && d.Y > 250) dropX = d.X;
  if (Game.ShieldCount > 0 || seekStrike) return float(dropX - 17);
  return dropX < 320 ? 560.0f : 20.0f;
}

// ---- the release window against the loop's beat ----

// The ticks of `frames` frames after `start` as a backend paces them.
using Beat = std::vector<int32_t> (*)(int32_t start, int frames);

std::vector<int32_t> EveryThirty(int32_t start, int frames) {
  std::vector<int32_t> t;
  for (int f = 0; f < frames; ++f) t.push_back(start + 30 * f);
  return t;
}

// A busy desktop: now and then a frame a millisecond late.
std::vector<int32_t> ThirtyOrThirtyOne(int32_t start, int frames) {
  std::vector<int32_t> t{start};
  uint32_t lcg = 12345;
  for (int f = 1; f < frames; ++f) {
    lcg = lcg * 1103515245u + 12345u;
    t.push_back(t.back() + 30 + int32_t(lcg >> 30 & 1));
  }
  return t;
}

// A system timer that ticks every 15.625 ms: each frame on the first tick at
// or after it is due, the milliseconds truncated as the tick reads them.
std::vector<int32_t> CoarseTimer(int32_t start, int frames) {
  std::vector<int32_t> t;
  int64_t us = int64_t(start) * 1000;
  for (int f = 0; f < frames; ++f) {
    t.push_back(int32_t(us / 1000));
    us = (us + 30000 + 15624) / 15625 * 15625;
  }
  return t;
}

struct Pacing {
  const char* name;
  Beat beat;
  int phases;  // SHIFT handled 0, 1, ... ms after a frame began
};

// The share of the 300-ms periods of a stage's time, after its first second,
// in which the flier drew for a release: the loop as the backend runs it, SHIFT
// handled `phase` ms after a frame began, the ball parked and the flier held
// where it may drop, no draw ever low enough to release.
double ShareOfPeriodsDrawn(Beat beat, int phase) {
  harness::Boot();
  harness::EnterStage(1);
  DrawingOn = false;
  std::vector<int32_t> ticks = beat(100000, 1200);
  headless::SetTick(ticks[0]);
  harness::RunFrames(1);
  headless::SetTick(ticks[0] + phase);
  ShiftStart();
  Game.Balls[0].DY = 0;
  std::set<int32_t> drawn, seen;
  for (size_t f = 1; f < ticks.size(); ++f) {
    headless::SetTick(ticks[f]);
    Game.Flier.X = 300;
    int32_t t = Game.StageTime[1];  // the time the release reads: the last frame's
    RandomScript.assign(5, 0.99f);
    harness::RunFrames(1);
    if (t > 1000) seen.insert(t / 300);
    if (RandomScript.size() < 5) drawn.insert(t / 300);
  }
  RandomScript.clear();
  DrawingOn = true;
  seen.erase(*seen.rbegin());  // the last period may be cut short
  return double(drawn.size()) / double(seen.size());
}

// Wherever in the loop's beat the stage starts, and however the backend
// paces its frames, about two periods in three draw: none is locked out of
// droppings for the whole stage, none gets one every 300 ms.
TEST(DropWindow, AboutTwoPeriodsInThreeDrawWhateverTheBeat) {
  const Pacing pacings[] = {
      {"frames exactly 30 ms apart", EveryThirty, 30},
      {"now and then 31 ms", ThirtyOrThirtyOne, 30},
      {"a 15.625-ms timer", CoarseTimer, 30},
      // The page's clock reads the due time of the frame it is in, SHIFT's too.
      {"the page's grid", EveryThirty, 1},
  };
  for (const Pacing& p : pacings) {
    double least = 1, most = 0, sum = 0;
    for (int phase = 0; phase < p.phases; ++phase) {
      double share = ShareOfPeriodsDrawn(p.beat, phase);
      EXPECT_GT(share, 0.55) << p.name << ", SHIFT " << phase << " ms into a frame";
      EXPECT_LT(share, 0.85) << p.name << ", SHIFT " << phase << " ms into a frame";
      least = std::min(least, share);
      most = std::max(most, share);
      sum += share;
    }
    std::printf("%s: %.0f%% of the periods drew (%.0f%% to %.0f%% by the start's place)\n", p.name,
                100 * sum / p.phases, 100 * least, 100 * most);
    EXPECT_NEAR(sum / p.phases, 0.7, 0.06) << p.name;
  }
}

// In a stage-1 game the flier drops, the ball frees items, a shield is built and
// absorbs droppings, and a dropping on the bare paddle ends the game.
TEST(DropPlay, ShieldBuiltFromItemsAbsorbsDroppingsUntilThePaddleIsStruck) {
  harness::Boot(3);
  harness::EnterStage(1);
  ShiftStart();
  DrawingOn = false;
  int released = 0, caught = 0, absorbed = 0;
  for (int frame = 0; frame < 40000; ++frame) {
    if (Game.GameOver) {
      if (absorbed > 0 && !Game.PadShown) break;  // struck on purpose: done
      ShiftStart();                               // a lost attempt: again
    }
    int liveBefore = LiveDrops();
    int16_t shieldBefore = Game.ShieldCount;
    bool itemBefore = Game.Item.Live;
    Game.PadX = PlayerPad(absorbed > 0 && Game.ShieldCount == 0);
    Game.Flier.Hits = 0;  // the stage goes on
    ASSERT_TRUE(harness::RunFrames(1));
    if (LiveDrops() > liveBefore) ++released;
    if (Game.ShieldCount > shieldBefore) ++caught;
    if (Game.ShieldCount < shieldBefore) ++absorbed;
    ASSERT_TRUE(Game.ShieldCount >= 0 && Game.ShieldCount <= 5);
    ASSERT_EQ(Game.Shield.Live, Game.ShieldCount > 0);
    if (itemBefore && !Game.Item.Live && Game.ShieldCount == shieldBefore) {
      ASSERT_TRUE(Game.Item.Y > 480 || Game.GameOver);  // an item goes only by a catch or off the bottom
    }
  }
  DrawingOn = true;
  EXPECT_GT(released, 5);
  EXPECT_GT(caught, 0);
  EXPECT_GT(absorbed, 0);
  EXPECT_TRUE(Game.GameOver);
  EXPECT_FALSE(Game.PadShown);  // a dropping, not a lost ball
}

}  // namespace
