#include "app/game_state.h"

#include <cstring>
#include <type_traits>

#include "game/state.h"

// The two plain records are the whole state: the order of the snapshot and of
// the hash is their layout, the run's first. The setup's surfaces and folders
// are made once and never compared.
static_assert(std::is_trivially_copyable_v<SessionRecord> && std::is_trivially_copyable_v<GameRecord>);
static_assert(std::has_unique_object_representations_v<Actor>);
static_assert(std::has_unique_object_representations_v<FlierRec>);
static_assert(std::has_unique_object_representations_v<CageRec>);
static_assert(std::has_unique_object_representations_v<RECT>);

void ResetGameState() {
  Session = SessionRecord{};
  Game = GameRecord{};
}

std::vector<uint8_t> SnapshotGameState() {
  std::vector<uint8_t> out(sizeof Session + sizeof Game);
  std::memcpy(out.data(), &Session, sizeof Session);
  std::memcpy(out.data() + sizeof Session, &Game, sizeof Game);
  return out;
}

void RestoreGameState(const std::vector<uint8_t>& snapshot) {
  std::memcpy(static_cast<void*>(&Session), snapshot.data(), sizeof Session);
  std::memcpy(static_cast<void*>(&Game), snapshot.data() + sizeof Session, sizeof Game);
}

uint64_t HashGameState() {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (uint8_t b : SnapshotGameState()) h = (h ^ b) * 1099511628211ull;
  return h;
}
