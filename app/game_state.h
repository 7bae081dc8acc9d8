// The whole game as one list of plain variables: reset, snapshot, restore and
// hash. Replays, soak tests and benchmarks compare games through it.
#pragma once
#include <cstdint>
#include <vector>

// Every state variable set to zero, as when the program starts. Tests run it
// between cases.
void ResetGameState();
// The bytes of every state variable, in the order of the one list; replays and
// soak tests compare them.
std::vector<uint8_t> SnapshotGameState();
void RestoreGameState(const std::vector<uint8_t>& snapshot);
uint64_t HashGameState();
