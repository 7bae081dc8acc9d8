// The game's two plain records (game/state.h), whole: reset, snapshot,
// restore and hash. Replays, soak tests and benchmarks compare games through it.
#pragma once
#include <cstdint>
#include <vector>

// Both records set to zero, as when the program starts. Tests run it between
// cases.
void ResetGameState();
// The bytes of both records, the run's first; replays and soak tests compare
// them.
std::vector<uint8_t> SnapshotGameState();
void RestoreGameState(const std::vector<uint8_t>& snapshot);
uint64_t HashGameState();
