#include "tests/support/harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/run_game.h"
#include "game/stage.h"
#include "game/state.h"
#include "platform/system.h"
#include "screens/records.h"

namespace harness {
namespace {

std::string dir;
std::optional<headless::ProgramEnd> ended;
std::mt19937_64 folderNames{std::random_device{}()};

// A fresh folder under the system's temporary folder, on Linux and Windows alike.
void MakeDir() {
  namespace fs = std::filesystem;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path p = fs::temp_directory_path() / ("poron-test-" + std::to_string(folderNames()));
    std::error_code ec;
    if (fs::create_directory(p, ec)) {
      dir = p.generic_string() + "/";
      return;
    }
  }
  std::abort();
}

void Start(uint64_t seed) {
  for (Surface*& s : Surf) ReleaseSurface(s);
  ReleaseSurface(ClearSurf);
  ResetGameState();
  headless::Reset(seed);
  headless::SetProgramDir(dir);
  ended.reset();
  StartUp();
}

}  // namespace

void Boot(uint64_t seed) {
  MakeDir();
  Start(seed);
}

void BootWithRecord(const std::string& recordBytes, uint64_t seed) {
  MakeDir();
  std::ofstream(dir + "record.dat", std::ios::binary) << recordBytes;
  Start(seed);
}

bool RunFrames(int n) {
  for (int i = 0; i < n && !ended; ++i) {
    try {
      LoopPass();
    } catch (const headless::ProgramEnd& end) {
      ended = end;
    }
  }
  return !ended;
}

std::optional<headless::ProgramEnd> Ended() { return ended; }
const std::string& Dir() { return dir; }

void EnterStage(int stage) {
  Stage = int16_t(stage);
  BestTime = NoBestTime;
  InitStage();
}

}  // namespace harness
