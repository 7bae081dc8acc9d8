// Shooting in stages 3 and 4: the fire keys, the half-second gap, ten in
// flight, the ammunition, and what a bullet hits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/blast.h"
#include "game/drops.h"
#include "game/shots.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/draw_log.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "tests/support/harness.h"

namespace {

// A stage with the paddle at x 300, no bullet fired, the last one long ago.
void EnterShootingStage(int stage) {
  harness::Boot();
  harness::EnterStage(stage);
  Game.PadX = 300;
  Game.PadShown = true;
  Game.Paused = Game.GameOver = Game.Cleared = Game.Completed = false;
  for (Actor& s : Game.Shots) s = Actor{};
  for (Actor& d : Game.Drops) d = Actor{};
  for (auto& column : Game.WallFall)
    for (Actor& b : column) b = Actor{};
  Game.ShotsOut = Game.ShotsFired = 0;
  Game.ShotTick = 0;
  headless::SetTick(10000);
}

// Fire keys go down and up through the event queue, as the window's would.
void Hold(int16_t vk, bool down) {
  if (vk == VkSpace)
    down ? headless::KeyDown(vk) : headless::KeyUp(vk);
  else
    headless::Button(vk, down);
  DoEvents();
}

// One call of the step at the given tick.
void StepAt(int32_t tick) {
  headless::SetTick(tick);
  UpdateShots();
}

int LiveShots() {
  int n = 0;
  for (const Actor& s : Game.Shots) n += s.Live;
  return n;
}

TEST(Firing, KeysAndTheirDirections) {
  struct Case {
    std::vector<int16_t> keys;
    int16_t dx, dy;
  };
  const Case cases[] = {
      {{VkLButton}, -10, -10},
      {{VkRButton}, 10, -10},
      {{VkSpace}, 0, -15},
      {{VkMButton}, 0, -15},
      {{VkLButton, VkRButton}, -10, -10},
      {{VkRButton, VkSpace}, 10, -10},
      {{VkSpace, VkLButton}, -10, -10},
  };
  for (const Case& k : cases) {
    EnterShootingStage(3);
    for (int16_t vk : k.keys) Hold(vk, true);
    headless::SetLogging(true);
    UpdateShots();
    SCOPED_TRACE("first key " + std::to_string(k.keys[0]));
    ASSERT_TRUE(Game.Shots[0].Live);
    EXPECT_EQ(Game.Shots[0].DX, k.dx);
    EXPECT_EQ(Game.Shots[0].DY, k.dy);
    // Drawn where it left the paddle, then moved once in the same step.
    EXPECT_EQ(Game.Shots[0].X, 332 + k.dx);
    EXPECT_EQ(Game.Shots[0].Y, 440 + k.dy);
    auto log = headless::TakeDrawLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].pic, PicTama);
    EXPECT_EQ(log[0].dst.Left, 332);
    EXPECT_EQ(log[0].dst.Top, 440);
    EXPECT_EQ(Game.ShotsOut, 1);
    EXPECT_EQ(Game.ShotsFired, 1);
    EXPECT_EQ(Game.ShotTick, 10000);
    EXPECT_EQ(LiveShots(), 1);
  }
}

TEST(Firing, NothingWithoutAKeyTheVisiblePaddleOrWhilePaused) {
  EnterShootingStage(4);
  UpdateShots();
  EXPECT_EQ(Game.ShotsFired, 0);
  EXPECT_EQ(Game.AmmoLimit, 80);
  Hold(VkLButton, true);
  Game.PadShown = false;
  UpdateShots();
  EXPECT_EQ(Game.ShotsFired, 0);
  // Paused: no key read, nothing moved or drawn.
  Game.PadShown = true;
  Game.Shots[4] = Actor{100, 200, 0, -15, true};
  Game.Paused = true;
  headless::SetLogging(true);
  UpdateShots();
  EXPECT_EQ(Game.ShotsFired, 0);
  EXPECT_EQ(Game.Shots[4].Y, 200);
  EXPECT_TRUE(headless::TakeDrawLog().empty());
}

// The space bar held from tick 10000, looked at every 30 ms until 11500: with
// `repeats`, the key's automatic repeat comes between the looks, and after
// the look at `releasedAfter` the key is let go. The ticks a bullet left at.
std::vector<int32_t> FiringTicks(bool repeats, int32_t releasedAfter) {
  EnterShootingStage(3);
  Hold(VkSpace, true);
  std::vector<int32_t> fired;
  for (int32_t t = 10000; t < 11500; t += 30) {
    int16_t before = Game.ShotsFired;
    StepAt(t);
    if (Game.ShotsFired != before) fired.push_back(t);
    if (repeats && t <= releasedAfter) Hold(VkSpace, true);
    if (t == releasedAfter) Hold(VkSpace, false);
  }
  return fired;
}

TEST(Firing, HeldKeyFiresInTheFirstFrameAfterEachHalfSecond) {
  EXPECT_EQ(FiringTicks(false, INT32_MAX), (std::vector<int32_t>{10000, 10510, 11020}));
}

// The repeats fire nothing of their own, and the key let go fires nothing
// after it is up.
TEST(Firing, ARepeatingSpaceFiresAsAHeldKeyAndNothingAfterItsRelease) {
  struct Case {
    int32_t releasedAfter;
    std::vector<int32_t> fired;
  } cases[] = {
      {10480, {10000}},
      {11200, {10000, 10510, 11020}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FiringTicks(true, c.releasedAfter), c.fired) << "released after " << c.releasedAfter;
}

TEST(Firing, AShortPressInsideTheGapFiresNothing) {
  EnterShootingStage(3);
  Hold(VkLButton, true);
  StepAt(10000);
  Hold(VkLButton, false);
  ASSERT_EQ(Game.ShotsFired, 1);
  Hold(VkLButton, true);
  for (int32_t t = 10300; t <= 10480; t += 30) StepAt(t);
  Hold(VkLButton, false);
  for (int32_t t = 10510; t <= 11000; t += 30) StepAt(t);
  EXPECT_EQ(Game.ShotsFired, 1);
}

// A quick click or key tap often goes down and up between two frames; it
// still fires, once, and only in the frame right after it.
TEST(Firing, ATapBetweenTwoFramesFiresOneBullet) {
  for (int16_t vk : {VkLButton, VkRButton, VkMButton, VkSpace}) {
    SCOPED_TRACE("key " + std::to_string(vk));
    EnterShootingStage(3);
    harness::RunFrames(1);
    ASSERT_EQ(Game.ShotsFired, 0);
    Hold(vk, true);
    Hold(vk, false);
    harness::RunFrames(1);
    EXPECT_EQ(Game.ShotsFired, 1);
    harness::RunFrames(40);  // past the half-second gap: nothing is held any more
    EXPECT_EQ(Game.ShotsFired, 1);
  }
}

TEST(Firing, ATapInAFrameThatDoesNotShootIsForgotten) {
  EnterShootingStage(3);
  harness::RunFrames(1);
  Game.Paused = true;
  Hold(VkLButton, true);
  Hold(VkLButton, false);
  harness::RunFrames(1);
  Game.Paused = false;
  harness::RunFrames(3);
  EXPECT_EQ(Game.ShotsFired, 0);
}

TEST(Firing, TenInFlightHoldTheButtonUntilOneIsRemoved) {
  EnterShootingStage(3);
  for (int i = 0; i < 10; ++i) Game.Shots[i] = Actor{int16_t(20 + 40 * i), 400, 0, -1, true};
  Game.Shots[6].Y = 3;
  Game.Shots[6].DY = -15;  // leaves the top in the next step
  Game.ShotsOut = 10;
  Hold(VkLButton, true);
  StepAt(10000);
  EXPECT_EQ(Game.ShotsFired, 0);
  EXPECT_FALSE(Game.Shots[6].Live);
  EXPECT_EQ(Game.ShotsOut, 9);
  StepAt(10030);
  EXPECT_EQ(Game.ShotsFired, 1);
  EXPECT_EQ(Game.ShotsOut, 10);
  EXPECT_TRUE(Game.Shots[6].Live);
  EXPECT_EQ(Game.Shots[6].DX, -10);
}

TEST(Ammunition, OutOfAmmunitionShowsExactlyWhileAKeyIsHeld) {
  for (int stage : {3, 4}) {
    EnterShootingStage(stage);
    int16_t limit = stage == 3 ? 50 : 80;
    Game.ShotsFired = limit;
    Game.AmmoLimit = 0;
    headless::SetLogging(true);
    auto messages = [] {
      int n = 0;
      for (const DrawCall& c : headless::TakeDrawLog()) {
        if (c.kind != DrawCall::Text || c.text != "弾切れ！！") continue;
        ++n;
        EXPECT_EQ(c.dst.Left, 250);
        EXPECT_EQ(c.dst.Top, 300);
        EXPECT_EQ(c.size, 28);
        EXPECT_TRUE(c.bold);
        EXPECT_EQ(c.colour, Rgb(255, 0, 0));
      }
      return n;
    };
    StepAt(10000);
    EXPECT_EQ(messages(), 0);
    EXPECT_EQ(Game.AmmoLimit, limit);
    Hold(VkRButton, true);
    StepAt(10030);
    StepAt(11000);
    EXPECT_EQ(messages(), 2);
    Hold(VkRButton, false);
    StepAt(11030);
    EXPECT_EQ(messages(), 0);
    EXPECT_EQ(Game.ShotsFired, limit);
    EXPECT_EQ(LiveShots(), 0);
    EXPECT_EQ(Game.AmmoLimit - Game.ShotsFired, 0);  // the status counter
  }
}

TEST(Ammunition, TheLastBulletFiresAndThenTheMessageShows) {
  EnterShootingStage(3);
  Game.ShotsFired = 49;
  Hold(VkSpace, true);
  headless::SetLogging(true);
  StepAt(10000);
  EXPECT_EQ(Game.ShotsFired, 50);
  StepAt(10600);
  EXPECT_EQ(Game.ShotsFired, 50);
  int texts = 0;
  for (const DrawCall& c : headless::TakeDrawLog()) texts += c.kind == DrawCall::Text;
  EXPECT_EQ(texts, 1);
}

TEST(Ammunition, BulletsFiredWhileWaitingForShiftAreGivenBackByTheStart) {
  EnterShootingStage(3);
  ASSERT_TRUE(Game.WaitStart);
  headless::KeyDown(VkSpace);
  harness::RunFrames(2);  // the clock was moved on: the first frame does not wait for the key
  ASSERT_EQ(Game.ShotsFired, 1);
  ASSERT_TRUE(Game.Shots[0].Live);
  headless::Press(VkShift);
  harness::RunFrames(1);
  EXPECT_FALSE(Game.WaitStart);
  EXPECT_EQ(Game.ShotsFired, 0);
  EXPECT_EQ(Game.ShotsOut, 0);
  EXPECT_EQ(LiveShots(), 0);
  EXPECT_EQ(Game.AmmoLimit - Game.ShotsFired, 50);
}

TEST(Flight, ABulletLeavesPastTheRightEdgeInItsFirstStepButCounts) {
  struct Case {
    float padX;
    bool stays;
  };
  for (const Case& k : {Case{608, true}, Case{609, false}}) {
    EnterShootingStage(3);
    Game.PadX = k.padX;
    Hold(VkSpace, true);
    UpdateShots();
    SCOPED_TRACE("PadX " + std::to_string(k.padX));
    EXPECT_EQ(Game.ShotsFired, 1);
    EXPECT_EQ(Game.Shots[0].Live, k.stays);
    EXPECT_EQ(Game.ShotsOut, k.stays ? 1 : 0);
    EXPECT_EQ(Game.AmmoLimit - Game.ShotsFired, 49);
  }
}

TEST(Flight, LeavingTheScreen) {
  struct Case {
    Actor shot;
    bool stays;
  };
  const Case cases[] = {
      {{5, 300, -10, -10, true}, false},   // x -5
      {{10, 300, -10, -10, true}, true},   // x 0
      {{630, 300, 10, -10, true}, true},   // x 640
      {{631, 300, 10, -10, true}, false},  // x 641
      {{300, 15, 0, -15, true}, true},     // y 0
      {{300, 14, 0, -15, true}, false},    // y -1
  };
  for (const Case& k : cases) {
    EnterShootingStage(3);
    Game.Shots[2] = k.shot;
    Game.ShotsOut = 1;
    UpdateShots();
    EXPECT_EQ(Game.Shots[2].Live, k.stays) << k.shot.X << "," << k.shot.Y;
    EXPECT_EQ(Game.ShotsOut, k.stays ? 1 : 0);
  }
}

TEST(Hits, DroppingZone) {
  struct Case {
    int16_t x, y;  // the bullet after its move; the dropping at (200, 100)
    bool hit;
  };
  const Case cases[] = {{190, 100, true},  {189, 100, false}, {230, 150, true},
                        {231, 150, false}, {200, 99, false},  {200, 151, false}};
  for (const Case& k : cases) {
    EnterShootingStage(3);
    Game.Drops[3] = Actor{200, 100, 0, 6, true};
    Game.Shots[0] = Actor{k.x, int16_t(k.y + 15), 0, -15, true};
    Game.ShotsOut = 1;
    headless::TakeSoundLog();
    UpdateShots();
    SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y));
    EXPECT_EQ(Game.Drops[3].Live, !k.hit);
    EXPECT_EQ(Game.Drops[3].Y, 100);
    EXPECT_EQ(Game.Shots[0].Live, !k.hit);
    EXPECT_EQ(Game.ShotsOut, k.hit ? 0 : 1);
    if (k.hit) {
      EXPECT_EQ(headless::TakeSoundLog(), (std::vector<std::string>{"pan 1 -1200", "play 1"}));
      EXPECT_TRUE(Game.Blast.Live);
      EXPECT_EQ(Game.Blast.X, 200);
      EXPECT_EQ(Game.Blast.Y, 100);
      EXPECT_EQ(Game.Blast.DX, 5);
      EXPECT_EQ(Game.Blast.DY, -5);
    }
  }
}

TEST(Hits, OnlyFallingBlocksOfStageFour) {
  struct Case {
    int stage;
    int16_t dy;
    bool hit;
  };
  const Case cases[] = {{4, 8, true}, {4, 0, false}, {3, 8, false}};
  for (const Case& k : cases) {
    EnterShootingStage(k.stage);
    Game.WallFall[7][1] = Actor{int16_t(10 + 63 * 7), 300, 0, k.dy, true};
    Game.Shots[0] = Actor{int16_t(10 + 63 * 7 + 53), 330, 0, -15, true};  // moves to the block's corner zone
    Game.ShotsOut = 1;
    UpdateShots();
    SCOPED_TRACE("stage " + std::to_string(k.stage) + " dy " + std::to_string(k.dy));
    EXPECT_EQ(Game.WallFall[7][1].Live, !k.hit);
    EXPECT_EQ(Game.WallFall[7][1].DY, k.hit ? 0 : k.dy);
    EXPECT_EQ(Game.Shots[0].Live, !k.hit);
    if (k.hit) {
      EXPECT_EQ(Game.Blast.DX, -5);
    }
  }
}

TEST(Hits, ABulletInADroppingAndAFallingBlockDestroysBothAndSoundsTwice) {
  EnterShootingStage(4);
  Game.Drops[0] = Actor{100, 280, 0, 6, true};
  Game.WallFall[1][0] = Actor{73, 290, 0, 8, true};
  Game.Shots[0] = Actor{110, 315, 0, -15, true};  // moves to (110, 300)
  Game.ShotsOut = 1;
  headless::TakeSoundLog();
  UpdateShots();
  EXPECT_FALSE(Game.Drops[0].Live);
  EXPECT_FALSE(Game.WallFall[1][0].Live);
  EXPECT_FALSE(Game.Shots[0].Live);
  EXPECT_EQ(Game.ShotsOut, -1);  // one count for each target
  EXPECT_EQ(headless::TakeSoundLog(),
            (std::vector<std::string>{"pan 1 -2200", "play 1", "pan 1 -2470", "play 1"}));
  EXPECT_EQ(Game.Blast.X, 73);
}

}  // namespace
