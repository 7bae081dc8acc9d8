// Runs the whole program on the headless backend, a loop pass at a time.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/headless/headless.h"

namespace harness {

// A fresh program in its own folder, laid out like the build tree (an empty
// data/ beside it, so the record is kept beside it too): state zeroed, the headless machine
// reset with `seed`, start-up run up to the title.
void Boot(uint64_t seed = 1);
// The same, with a record.dat of these bytes in the program's folder first.
void BootWithRecord(const std::string& recordBytes, uint64_t seed = 1);
// Runs up to n passes of the main loop. False once the program has ended.
bool RunFrames(int n);
// How the program ended, if it has.
std::optional<headless::ProgramEnd> Ended();
// The program's folder of the current boot (ends in '/').
const std::string& Dir();
// A record folder no save can make, not even root's: it lies under a plain file.
std::string FolderThatCannotBeMade();
// Straight into a stage, as the title's answers would lead (no music, no
// saved game): Stage = n, best time none, InitStage.
void EnterStage(int stage);

}  // namespace harness
