#include "tests/support/harness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "app/run_game.h"
#include "game/stage.h"
#include "game/state.h"
#include "platform/system.h"
#include "screens/records.h"

namespace harness {
namespace {

std::string dir;
std::optional<headless::ProgramEnd> ended;

void MakeDir() {
  char tmpl[] = "/tmp/poron-test-XXXXXX";
  if (!mkdtemp(tmpl)) std::abort();
  dir = std::string(tmpl) + "/";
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
