#include "app/game_state.h"

#include <cstring>
#include <type_traits>

#include "app/run_game.h"
#include "game/ball.h"
#include "game/blast.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/shots.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/music.h"
#include "screens/clear.h"
#include "screens/records.h"
#include "screens/title.h"

// The one list of every state variable of the game. The display objects and
// the folders are not game state: they are made once and never compared.
// The order is the snapshot's and the hash's: recorded games depend on it.
// clang-format off
#define GAME_STATE(V)                                                                                   \
  V(DrawOn) V(Running) V(FrameTick) V(DropChance) V(BgmOn) V(MusicOn) V(MusicTick)                      \
  V(Stage) V(PadX) V(PadShown) V(WaitStart) V(GameOver)                                                 \
  V(Cleared) V(Completed) V(Paused) V(SavePrompt) V(Timing)                                             \
  V(AnimTick) V(Pulse) V(TitleStep) V(TitleRect1) V(TitleRect2)                                         \
  V(Balls) V(BallNo) V(Blast) V(WallUp) V(WallLeft) V(WallFall)                                         \
  V(Flier) V(FlierPhase) V(Cage) V(LastHitTick)                                                         \
  V(Drops) V(Item) V(Shield) V(ShieldCount) V(Shots) V(ShotsOut) V(ShotsFired) V(AmmoLimit) V(ShotTick) \
  V(QuizOn) V(QuizNo) V(QuizUsed) V(QuizAsked) V(QuizRight) V(QuizReveal) V(AnswerTick)                 \
  V(ClearTick) V(ClearRect) V(ClearSteps) V(OverRect)                                                   \
  V(StageStart) V(StageTime) V(TotalTime) V(PauseTotal) V(PauseTick)                                    \
  V(CagePause) V(BestTime) V(RecordBlink) V(SaveData)
// clang-format on

#define CHECK_PLAIN(v) static_assert(std::is_trivially_copyable_v<decltype(v)>);
GAME_STATE(CHECK_PLAIN)
static_assert(std::has_unique_object_representations_v<Actor>);
static_assert(std::has_unique_object_representations_v<FlierRec>);
static_assert(std::has_unique_object_representations_v<CageRec>);
static_assert(std::has_unique_object_representations_v<RECT>);

void ResetGameState() {
#define ZERO(v) std::memset(static_cast<void*>(&v), 0, sizeof v);
  GAME_STATE(ZERO)
}

std::vector<uint8_t> SnapshotGameState() {
  std::vector<uint8_t> out;
#define SAVE(v)                                    \
  {                                                \
    auto p = reinterpret_cast<const uint8_t*>(&v); \
    out.insert(out.end(), p, p + sizeof v);        \
  }
  GAME_STATE(SAVE)
  return out;
}

void RestoreGameState(const std::vector<uint8_t>& snapshot) {
  size_t at = 0;
#define LOAD(v)                                                        \
  std::memcpy(static_cast<void*>(&v), snapshot.data() + at, sizeof v); \
  at += sizeof v;
  GAME_STATE(LOAD)
}

uint64_t HashGameState() {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (uint8_t b : SnapshotGameState()) h = (h ^ b) * 1099511628211ull;
  return h;
}
