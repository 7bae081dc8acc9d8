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

// The one list of every state variable of the game, and the member of the
// records it is gathered into: the records' layout is the order of the
// snapshot and the hash. The display objects and the folders are not game
// state: they are made once and never compared.
// clang-format off
#define RUN_STATE(V)                                                                                    \
  V(FrameTick) V(DrawOn) V(Running) V(BgmOn) V(MusicOn) V(MusicTick) V(BestTime) V(SaveData)            \
  V(RecordRefused)
#define GAME_STATE(V)                                                                                   \
  V(Stage) V(TitleStep) V(WaitStart) V(GameOver) V(Cleared) V(Completed) V(Paused) V(SavePrompt)        \
  V(Timing) V(QuizOn) V(AnimTick)                                                                       \
  V(StageStart) V(StageTime) V(TotalTime) V(PauseTotal) V(PauseTick) V(CagePause)                       \
  V(TitleRect1) V(TitleRect2) V(ClearRect) V(OverRect) V(ClearTick) V(ClearSteps) V(RecordBlink)        \
  V(PadShown) V(BallNo) V(PadX) V(Pulse) V(Balls) V(Blast)                                              \
  V(Flier) V(Cage) V(FlierPhase) V(LastHitTick)                                                         \
  V(DropChance) V(Drops) V(Item) V(Shield) V(ShieldCount)                                               \
  V(WallLeft) V(WallUp) V(WallFall)                                                                     \
  V(ShotTick) V(Shots) V(ShotsOut) V(ShotsFired) V(AmmoLimit)                                           \
  V(QuizNo) V(AnswerTick) V(QuizAsked) V(QuizRight) V(QuizReveal) V(QuizUsed)
// clang-format on

#define CHECK_PLAIN(v) static_assert(std::is_trivially_copyable_v<decltype(v)>);
RUN_STATE(CHECK_PLAIN)
GAME_STATE(CHECK_PLAIN)
static_assert(std::has_unique_object_representations_v<Actor>);
static_assert(std::has_unique_object_representations_v<FlierRec>);
static_assert(std::has_unique_object_representations_v<CageRec>);
static_assert(std::has_unique_object_representations_v<RECT>);

namespace {

struct Records {
  RunRecord run{};
  GameRecord game{};
};

Records Gather() {
  Records r;
#define GATHER_RUN(v) std::memcpy(static_cast<void*>(&r.run.v), &v, sizeof v);
#define GATHER_GAME(v) std::memcpy(static_cast<void*>(&r.game.v), &v, sizeof v);
  RUN_STATE(GATHER_RUN)
  GAME_STATE(GATHER_GAME)
  return r;
}

void Scatter(const Records& r) {
#define SCATTER_RUN(v) std::memcpy(static_cast<void*>(&v), &r.run.v, sizeof v);
#define SCATTER_GAME(v) std::memcpy(static_cast<void*>(&v), &r.game.v, sizeof v);
  RUN_STATE(SCATTER_RUN)
  GAME_STATE(SCATTER_GAME)
}

}  // namespace

void ResetGameState() { Scatter(Records{}); }

std::vector<uint8_t> SnapshotGameState() {
  Records r = Gather();
  std::vector<uint8_t> out(sizeof r.run + sizeof r.game);
  std::memcpy(out.data(), &r.run, sizeof r.run);
  std::memcpy(out.data() + sizeof r.run, &r.game, sizeof r.game);
  return out;
}

void RestoreGameState(const std::vector<uint8_t>& snapshot) {
  Records r;
  std::memcpy(static_cast<void*>(&r.run), snapshot.data(), sizeof r.run);
  std::memcpy(static_cast<void*>(&r.game), snapshot.data() + sizeof r.run, sizeof r.game);
  Scatter(r);
}

uint64_t HashGameState() {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (uint8_t b : SnapshotGameState()) h = (h ^ b) * 1099511628211ull;
  return h;
}
