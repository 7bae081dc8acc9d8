#include "tests/support/harness.h"

#include <unistd.h>  // getpid

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <utility>
#include <vector>

#include "app/game_state.h"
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

// Every folder a boot made, removed when the test program ends (by the
// process that made it: a forked child leaves its parent's alone).
struct Folders {
  std::vector<std::pair<int, std::filesystem::path>> made;
  ~Folders() {
    for (const auto& [owner, d] : made) {
      std::error_code ec;
      if (owner == int(getpid())) std::filesystem::remove_all(d, ec);
    }
  }
} folders;

// A fresh folder, with an empty data/, in the temporary folder the user named
// (TMPDIR on POSIX, TEMP on Windows), as every program should.
void MakeDir() {
  namespace fs = std::filesystem;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path p = fs::temp_directory_path() / ("poron-test-" + std::to_string(folderNames()));
    std::error_code ec;
    if (fs::create_directory(p, ec)) {
      folders.made.emplace_back(int(getpid()), p);
      if (!fs::create_directory(p / "data", ec)) std::abort();
      dir = p.generic_string() + "/";
      return;
    }
  }
  std::abort();
}

void Start(uint64_t seed) {
  for (Surface*& s : Assets.Surf) ReleaseSurface(s);
  ReleaseSurface(Assets.ClearSurf);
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

std::string FolderThatCannotBeMade() {
  std::ofstream(dir + "plain") << "a file, not a folder";
  return dir + "plain/poron/";
}

void EnterStage(int stage) {
  Game.Stage = int16_t(stage);
  Session.BestTime = NoBestTime;
  InitStage();
}

}  // namespace harness
