#include "tests/support/harness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "app/run_game.h"
#include "game/stage.h"
#include "game/state.h"
#include "platform/system.h"
#include "screens/records.h"

namespace harness {
namespace {

std::string dir;
std::optional<headless::ProgramEnd> ended;

// Every folder a boot made, removed when the test program ends (by the
// process that made it: a forked child leaves its parent's alone).
struct Folders {
  std::vector<std::pair<pid_t, std::string>> made;
  ~Folders() {
    for (const auto& [owner, d] : made) {
      std::error_code ec;
      if (owner == getpid()) std::filesystem::remove_all(d, ec);
    }
  }
} folders;

// In the temporary folder the user named, as every program should.
void MakeDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/poron-test-XXXXXX";
  if (!mkdtemp(name.data())) std::abort();
  folders.made.emplace_back(getpid(), name);
  dir = name + "/";
  if (mkdir((dir + "data").c_str(), 0755) != 0) std::abort();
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

std::string FolderThatCannotBeMade() {
  std::ofstream(dir + "plain") << "a file, not a folder";
  return dir + "plain/poron/";
}

void EnterStage(int stage) {
  Stage = int16_t(stage);
  BestTime = NoBestTime;
  InitStage();
}

}  // namespace harness
