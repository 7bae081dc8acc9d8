// The flier's walk, flap and cry, the ball's hits on it and on its cage, and
// the cage's return.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ball.h"
#include "game/blast.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/state.h"
#include "screens/clear.h"
#include "screens/records.h"
#include "tests/support/harness.h"
#include "tests/support/logs.h"

namespace {

// Each test starts from a booted game in stage 1 with the clock at 50050 and the draw and sound
// logs on.
class FlierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Boot();
    Game.Stage = 1;
    headless::SetTick(50050);  // clear of the cry's window
    headless::SetLogging(true);
    // Both logs are emptied here, so each test sees only the draws and sounds of its own calls.
    headless::TakeDrawLog();
    headless::TakeSoundLog();
  }
  void TearDown() override { headless::SetLogging(false); }

  // Steps the flier the given number of times and records the pose left after each step, so entry
  // i is the pose after step i + 1.
  std::vector<int> Poses(int steps) {
    std::vector<int> out;
    for (int i = 0; i < steps; ++i) {
      MoveFlier();
      out.push_back(Game.Flier.Pose);
    }
    return out;
  }
};

// One flap cycle as it runs in steady walking; the cycle right after placement
// or after a turn lacks its first entry.
const std::vector<int> RightCycle = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
// Twenty entries, like the right cycle, but with four steps on pose 3 and three on pose 2, so it
// is not the right cycle read backwards.
const std::vector<int> LeftCycle = {5, 5, 5, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0, 0, 0};

// Drops the cycle's first entry, then appends two whole cycles: 19 + 20 + 20 = 59 entries,
// matching a walk of 59 steps.
std::vector<int> FirstThenTwoCycles(const std::vector<int>& cycle) {
  std::vector<int> want(cycle.begin() + 1, cycle.end());
  for (int k = 0; k < 2; ++k) want.insert(want.end(), cycle.begin(), cycle.end());
  return want;
}

TEST_F(FlierTest, PosesGoingRightFromPlacement) {
  PlaceFlier();
  EXPECT_EQ(Poses(59), FirstThenTwoCycles(RightCycle));
  // Placement puts the flier at -200 and each step moves it 5, so 59 steps end at -200 + 295 = 95.
  EXPECT_EQ(Game.Flier.X, -200 + 59 * 5);
}

TEST_F(FlierTest, PosesGoingLeftAfterATurn) {
  PlaceFlier();
  // Five short of the right end, so the first step lands on 840 and the second would reach 845,
  // which turns it.
  Game.Flier.X = 835;
  Poses(2);  // 840, then the turn
  ASSERT_FALSE(Game.Flier.GoingRight);
  EXPECT_EQ(Game.FlierPhase, 5.8f);
  EXPECT_EQ(Poses(59), FirstThenTwoCycles(LeftCycle));
}

// From -200 to 840 is 1040 pixels, and 1040 / 5 = 208 steps.
TEST_F(FlierTest, OneCrossingTakes208StepsAndTurnsAtBothEnds) {
  PlaceFlier();
  for (int i = 0; i < 208; ++i) MoveFlier();
  EXPECT_EQ(Game.Flier.X, 840);
  EXPECT_TRUE(Game.Flier.GoingRight);
  // A pose that is neither end of a cycle, so the draw log can show that the turning frame still
  // draws the old pose while Pose itself becomes 5.
  Game.Flier.Pose = 2;
  headless::TakeDrawLog();
  MoveFlier();  // 845 is held at 840
  EXPECT_EQ(Game.Flier.X, 840);
  EXPECT_FALSE(Game.Flier.GoingRight);
  EXPECT_EQ(Game.Flier.Pose, 5);
  // The turning frame still shows the old facing and the old pose.
  auto log = headless::TakeDrawLog();
  ASSERT_EQ(CallsOf(log, PicPoRight).size(), 1u);
  EXPECT_TRUE(CallsOf(log, PicPoLeft).empty());

  // The return takes the same 208 steps, and the turn at the left end resets both the pose and the
  // phase to 0.
  for (int i = 0; i < 208; ++i) MoveFlier();
  EXPECT_EQ(Game.Flier.X, -200);
  EXPECT_FALSE(Game.Flier.GoingRight);
  MoveFlier();  // -205 is held at -200
  EXPECT_EQ(Game.Flier.X, -200);
  EXPECT_TRUE(Game.Flier.GoingRight);
  EXPECT_EQ(Game.Flier.Pose, 0);
  EXPECT_EQ(Game.FlierPhase, 0.0f);
}

// Each case gives the flier's place before the step, its pose and facing, and the expected source
// columns and screen column of the one draw after the step.
TEST_F(FlierTest, DrawsTheStoredPoseAtTheNewPlaceClippedAtTheEdges) {
  struct Case {
    int16_t x, pose;
    bool right;
    RECT src;
    int32_t dstX;
    bool drawn;
  };
  // Going right from 300 the flier lands at 305, and pose 3 takes source columns 3 * 85 = 255 to
  // 340. Going left from 300 it lands at 295, and pose 1 takes columns 85 to 170.
  const Case cases[] = {
      {300, 3, true, {255, 0, 340, 52}, 305, true}, {300, 1, false, {85, 0, 170, 52}, 295, true},
      {-40, 0, true, {35, 0, 85, 52}, 0, true},      // lands at -35: the left 35 columns cut
      {590, 4, true, {340, 0, 385, 52}, 595, true},  // lands at 595: 45 columns left
      {-200, 0, true, {195, 0, 85, 52}, 0, false},   // wholly off screen
  };
  for (const Case& c : cases) {
    PlaceFlier();
    Game.Flier.X = c.x;
    Game.Flier.Pose = c.pose;
    Game.Flier.GoingRight = c.right;
    // Sets the phase to agree with the stored pose: equal to the pose going right, 0.9 above it
    // going left.
    Game.FlierPhase = float(c.pose) + (c.right ? 0.0f : 0.9f);
    MoveFlier();
    // Only the picture for the flier's facing is looked at.
    auto calls = CallsOf(headless::TakeDrawLog(), c.right ? PicPoRight : PicPoLeft);
    ASSERT_EQ(calls.size(), 1u) << c.x;
    EXPECT_EQ(calls[0].src.Left, c.src.Left) << c.x;
    EXPECT_EQ(calls[0].src.Right, c.src.Right) << c.x;
    EXPECT_EQ(calls[0].dst.Left, c.dstX) << c.x;
    EXPECT_EQ(calls[0].dst.Top, 15) << c.x;
    EXPECT_EQ(calls[0].drawn, c.drawn) << c.x;
  }
}

// The cage is drawn 32 left of the flier's X as it was before the step (300 - 32 = 268). It is
// drawn ahead of the flier's own picture.
TEST_F(FlierTest, CageIsDrawnFirstAtTheFliersPlaceBeforeItsStep) {
  Game.Stage = 4;
  Game.Cage.Live = true;
  Game.Flier.X = 300;
  MoveFlier();
  EXPECT_EQ(Game.Cage.X, 268);
  EXPECT_EQ(Game.Cage.Y, -15);
  auto log = headless::TakeDrawLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0].pic, PicKago);
  EXPECT_EQ(log[0].dst.Left, 268);
  EXPECT_EQ(log[0].dst.Top, 0);  // the top 15 rows are above the screen
  EXPECT_EQ(log[0].src.Top, 15);
  EXPECT_EQ(log[1].pic, PicPoRight);

  // No cage in the other stages, nor once it is broken.
  for (int stage : {1, 3}) {
    Game.Stage = int16_t(stage);
    MoveFlier();
    EXPECT_TRUE(CallsOf(headless::TakeDrawLog(), PicKago).empty()) << stage;
  }
  Game.Stage = 4;
  Game.Cage.Live = false;
  MoveFlier();
  EXPECT_TRUE(CallsOf(headless::TakeDrawLog(), PicKago).empty());
  EXPECT_EQ(Game.Cage.X, 268);  // kept from its last drawing
}

// The pans follow (X - 320) * 10 of the flier's place after the step: -200 gives -5200, 320 gives
// 0 and 840 gives 5200.
TEST_F(FlierTest, CryPansAfterTheFlierAndSoundsInTheFirst101MsOfTenSeconds) {
  struct PanCase {
    int16_t x;
    bool right;
    int pan;
  };
  // Where the flier stands after the step: -200, 320, 840.
  const PanCase pans[] = {{-195, false, -5200}, {315, true, 0}, {835, true, 5200}};
  for (const PanCase& c : pans) {
    Game.Flier.X = c.x;
    Game.Flier.GoingRight = c.right;
    // A whole multiple of ten seconds, inside the cry's window.
    headless::SetTick(30000);
    MoveFlier();
    EXPECT_EQ(headless::TakeSoundLog(),
              (std::vector<std::string>{"pan 0 " + std::to_string(c.pan), "play 0"}))
        << c.x;
  }
  struct TickCase {
    int32_t tick;
    bool cries;
  };
  // The window runs from each multiple of 10000 through 100 ms after it, and 10100 still cries
  // while 10101 does not. Negative ticks follow the same rule: -20000 cries, while -19999 and
  // -20001 are silent.
  const TickCase ticks[] = {{0, true},      {9999, false},  {10000, true},   {10100, true},  {10101, false},
                            {19990, false}, {-20000, true}, {-19999, false}, {-20001, false}};
  for (const TickCase& c : ticks) {
    headless::SetTick(c.tick);
    MoveFlier();
    EXPECT_EQ(!headless::TakeSoundLog().empty(), c.cries) << c.tick;
  }
}

// ---- hits ----

class FlierHit : public FlierTest {
 protected:
  // The ball starts at (320, 40) rising into the flier at (300, 15). With LastHitTick and BrokenAt
  // at 0, neither one-second gate holds at tick 50050.
  void SetUp() override {
    FlierTest::SetUp();
    Game.Flier.X = 300;
    Game.Flier.Y = 15;
    Game.BallNo = 0;
    Game.Balls[0] = Actor{320, 40, 7, -8, true};
    Game.LastHitTick = 0;
    Game.Cage.BrokenAt = 0;
  }
  // A ball rising into the flier at (x, y).
  void Rise(int16_t x, int16_t y) { Game.Balls[0] = Actor{x, y, 7, -8, true}; }
  // Reports a counted hit by comparing the hit count before and after HitFlier.
  bool Hit() {
    int16_t before = Game.Flier.Hits;
    HitFlier();
    return Game.Flier.Hits != before;
  }
};

TEST_F(FlierHit, CountedHitSoundsBlastsAndSendsTheBallDown) {
  Game.Blast.Live = false;
  EXPECT_TRUE(Hit());
  EXPECT_EQ(Game.Flier.Hits, 1);
  EXPECT_EQ(Game.LastHitTick, 50050);
  EXPECT_EQ(Game.Balls[0].DY, 8);
  EXPECT_EQ(Game.Balls[0].DX, 7);
  // The hit sounds on channel 1, panned from the flier's X: (300 - 320) * 10 = -200.
  EXPECT_EQ(headless::TakeSoundLog(), (std::vector<std::string>{"pan 1 -200", "play 1"}));
  EXPECT_TRUE(Game.Blast.Live);
  EXPECT_EQ(Game.Blast.X, 320);
  EXPECT_EQ(Game.Blast.Y, 40);
  EXPECT_EQ(Game.Blast.DX, -2);  // from x 320 on it drifts left
  EXPECT_EQ(Game.Blast.DY, 5);
  // A ball already going down keeps going down.
  Game.LastHitTick = 0;
  Game.Balls[0] = Actor{290, 40, -7, 6, true};
  EXPECT_TRUE(Hit());
  EXPECT_EQ(Game.Balls[0].DY, 6);
  EXPECT_EQ(Game.Blast.DX, 2);
}

TEST_F(FlierHit, ZoneBounds) {
  struct Case {
    int16_t x, y;
    bool hit;
  };
  // With the flier at (300, 15), a hit needs x from 20 left of it to 85 right (280..385) and y
  // from 19 above to 52 below its Y (-4..67), both ends inclusive.
  const Case cases[] = {
      {280, 40, true},  {279, 40, false}, {385, 40, true}, {386, 40, false},
      {320, -5, false}, {320, -4, true},  {320, 67, true}, {320, 68, false},
  };
  for (const Case& c : cases) {
    Game.LastHitTick = 0;
    Game.Flier.Hits = 0;
    Rise(c.x, c.y);
    EXPECT_EQ(Hit(), c.hit) << c.x << "," << c.y;
    // A miss leaves the ball rising at -8.
    EXPECT_EQ(Game.Balls[0].DY, c.hit ? 8 : -8) << c.x << "," << c.y;
  }
}

TEST_F(FlierHit, SecondContactWithinASecondPassesThrough) {
  ASSERT_TRUE(Hit());
  Rise(320, 40);
  // Exactly 1000 ms after the counted hit still passes through. Only 51051, 1001 ms after, counts
  // again.
  headless::SetTick(51050);
  EXPECT_FALSE(Hit());
  EXPECT_EQ(Game.Balls[0].DY, -8);
  EXPECT_EQ(headless::TakeSoundLog().size(), 2u);  // only the first hit's cue
  headless::SetTick(51051);
  EXPECT_TRUE(Hit());
  EXPECT_EQ(Game.Flier.Hits, 2);
}

TEST_F(FlierHit, NoHitOnceClearedOrWithinASecondOfACageBreak) {
  Game.Cleared = true;
  EXPECT_FALSE(Hit());
  Game.Cleared = false;
  // The break gate holds in every stage, here in stage 1.
  Game.Cage.BrokenAt = 50050 - 999;
  EXPECT_FALSE(Hit());
  Game.Cage.BrokenAt = 50050 - 1000;
  EXPECT_TRUE(Hit());
}

TEST_F(FlierHit, ThirdHitClearsTheStage) {
  Game.Flier.Hits = 2;
  Game.Timing = true;
  // Every drop is made live so the test can show that the third hit kills all of them.
  for (Actor& d : Game.Drops) d = Actor{100, 200, 0, 6, true};
  Game.Item = Actor{50, 300, 0, 4, true};
  Game.Shield.Live = true;
  Game.ShieldCount = 2;
  EXPECT_TRUE(Hit());
  EXPECT_EQ(Game.Flier.Hits, 3);
  EXPECT_FALSE(Game.Balls[0].Live);
  EXPECT_EQ(Game.Balls[0].DX, 0);
  EXPECT_EQ(Game.Balls[0].DY, 0);
  for (const Actor& d : Game.Drops) EXPECT_FALSE(d.Live);
  EXPECT_TRUE(Game.Item.Live);  // the item and the shield are not touched
  EXPECT_TRUE(Game.Shield.Live);
  EXPECT_EQ(Game.ClearTick, 50050);
  EXPECT_TRUE(Game.Cleared);
  EXPECT_FALSE(Game.Timing);
}

// The ball at (250, 80) is left of and below the flier's zone but inside the cage's, so HitFlier
// leaves it and HitCage breaks the cage.
TEST_F(FlierHit, CageTakesTheBallAndShieldsTheFlierForASecond) {
  Game.Stage = 4;
  Game.Cage = CageRec{0, 268, -15, true};
  // Inside the cage's zone, below the flier's.
  Rise(250, 80);
  HitFlier();
  HitCage();
  EXPECT_EQ(Game.Flier.Hits, 0);
  EXPECT_FALSE(Game.Cage.Live);
  EXPECT_EQ(Game.Cage.BrokenAt, 50050);
  EXPECT_EQ(Game.Balls[0].DY, 8);
  // The break sounds on the same channel as a flier hit, panned from the cage's X: (268 - 320) *
  // 10 = -520.
  EXPECT_EQ(headless::TakeSoundLog(), (std::vector<std::string>{"pan 1 -520", "play 1"}));
  EXPECT_TRUE(Game.Blast.Live);
  // The ball passes through the flier for a second after the break.
  Rise(320, 40);
  // 999 ms after the break the flier is still shielded, and at 1000 ms it can be hit.
  headless::SetTick(51049);
  EXPECT_FALSE(Hit());
  headless::SetTick(51050);
  EXPECT_TRUE(Hit());
}

// The ball starts at (320, 40), inside both zones. The flier's hit is counted and then the cage
// still breaks, giving two cues in that order.
TEST_F(FlierHit, BallInBothZonesHitsTheFlierThenBreaksTheCage) {
  Game.Stage = 4;
  Game.Cage = CageRec{0, 268, -15, true};
  HitFlier();
  HitCage();
  EXPECT_EQ(Game.Flier.Hits, 1);
  EXPECT_FALSE(Game.Cage.Live);
  EXPECT_EQ(headless::TakeSoundLog(),
            (std::vector<std::string>{"pan 1 -200", "play 1", "pan 1 -520", "play 1"}));
}

TEST_F(FlierHit, CageZoneBoundsAndOnlyInStageFour) {
  struct Case {
    int stage;
    int16_t x, y;
    bool breaks;
  };
  // With the cage at (268, -15), the zone runs from 20 left of it to 150 right (248..418) and from
  // 19 above to 109 below (-34..94), ends inclusive.
  const Case cases[] = {
      {4, 248, 80, true},  {4, 247, 80, false},  {4, 418, 80, true}, {4, 419, 80, false},
      {4, 250, -34, true}, {4, 250, -35, false}, {4, 250, 94, true}, {4, 250, 95, false},
      {3, 250, 80, false}, {1, 250, 80, false},
  };
  for (const Case& c : cases) {
    Game.Stage = int16_t(c.stage);
    Game.Cage = CageRec{0, 268, -15, true};
    Rise(c.x, c.y);
    HitCage();
    EXPECT_EQ(!Game.Cage.Live, c.breaks) << c.stage << " " << c.x << "," << c.y;
  }
}

// ---- the cage's return ----

class CageReturn : public FlierTest {
 protected:
  // The cage starts broken at tick 10000 in stage 4, with no paused time against it.
  void SetUp() override {
    FlierTest::SetUp();
    Game.Stage = 4;
    Game.Cage = CageRec{10000, 268, -15, false};
    Game.CagePause = 0;
  }
  // Sets the clock, gives the cage one chance to return, and reports whether it came back.
  bool BackAt(int32_t tick) {
    headless::SetTick(tick);
    ReturnCage();
    return Game.Cage.Live;
  }
};

TEST_F(CageReturn, ComesBackThirtySecondsAfterTheBreak) {
  // The cage comes back 30000 ms after the break: 10000 + 30000 = 40000. A successful return also
  // clears the paused total.
  EXPECT_FALSE(BackAt(39999));
  EXPECT_TRUE(BackAt(40000));
  EXPECT_EQ(Game.CagePause, 0);
}

TEST_F(CageReturn, ComesBackAcrossTheClockWrapAndAfterTheWrapBreaksStillShield) {
  // The elapsed time wraps around: from INT32_MAX - 10000 to INT32_MIN + 19999 is 10000 + 1 +
  // 19999 = 30000 ms.
  Game.Cage.BrokenAt = INT32_MAX - 10000;
  EXPECT_FALSE(BackAt(INT32_MIN + 19998));
  EXPECT_TRUE(BackAt(INT32_MIN + 19999));
  // A break just before the wrap still shields the flier for a second after it.
  Game.Cage.BrokenAt = INT32_MAX - 100;
  Game.Flier = FlierRec{300, 15, 0, 0, true, true};
  Game.LastHitTick = 0;
  Game.BallNo = 0;
  Game.Balls[0] = Actor{320, 40, 7, -8, true};
  // From INT32_MAX - 100, this tick is 100 + 1 + 898 = 999 ms after the break, so the flier is
  // still shielded. One tick later it is 1000 ms and the hit counts.
  headless::SetTick(INT32_MIN + 898);
  HitFlier();
  EXPECT_EQ(Game.Flier.Hits, 0);
  headless::SetTick(INT32_MIN + 899);
  HitFlier();
  EXPECT_EQ(Game.Flier.Hits, 1);
}

TEST_F(CageReturn, PausedTimeDoesNotCount) {
  // Five seconds of pause push the return from 40000 to 45000.
  AddCagePause(5000);
  EXPECT_FALSE(BackAt(44999));
  EXPECT_TRUE(BackAt(45000));
  EXPECT_EQ(Game.CagePause, 0);
}

TEST_F(CageReturn, PausesCountOnlyInStageFourWhileTheCageIsAway) {
  // Pauses add up only while the stage is 4 and the cage is away. The later calls, with the cage
  // live and then in stage 3, leave the total at 3000.
  AddCagePause(1000);
  AddCagePause(2000);
  EXPECT_EQ(Game.CagePause, 3000);
  Game.Cage.Live = true;
  AddCagePause(4000);
  EXPECT_EQ(Game.CagePause, 3000);
  Game.Cage.Live = false;
  Game.Stage = 3;
  AddCagePause(4000);
  EXPECT_EQ(Game.CagePause, 3000);
}

TEST_F(CageReturn, NotWhileOverPausedOrAtTheSavePromptNorOutsideStageFour) {
  // Each gate is raised alone, at a tick long past the 40000 return, and then lowered again before
  // the next one.
  bool* gates[] = {&Game.GameOver, &Game.Paused, &Game.SavePrompt};
  for (bool* gate : gates) {
    *gate = true;
    EXPECT_FALSE(BackAt(90000));
    *gate = false;
  }
  Game.Stage = 3;
  EXPECT_FALSE(BackAt(90000));
  Game.Stage = 4;
  EXPECT_TRUE(BackAt(90000));
}

}  // namespace
