// Stage times, the best time and record.dat: six little-endian 32-bit values
// (saved stage, the four stage times, the best total), nothing else.
#include "screens/records.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/run_game.h"
#include "platform/system.h"

int32_t StageStart;
int32_t StageTime[5];
int32_t TotalTime, PauseTotal, PauseTick, CagePause, BestTime;
bool RecordBlink;
int32_t SaveData[6];

namespace {

constexpr std::size_t RecordBytes = 24;

std::string RecordPath() { return AppDir + "record.dat"; }

void Decode(const uint8_t* bytes) {
  for (int i = 0; i < 6; ++i) {
    const uint8_t* b = bytes + 4 * i;
    SaveData[i] = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
  }
}

bool WriteRecord(std::string* why) {
  uint8_t bytes[RecordBytes];
  for (int i = 0; i < 6; ++i)
    for (int k = 0; k < 4; ++k) bytes[4 * i + k] = uint8_t(uint32_t(SaveData[i]) >> (8 * k));
  return WriteFileAtomic(RecordPath(), bytes, sizeof bytes, why);
}

// A file we cannot make sense of is left alone on disk and treated as none:
// no game to continue, no best time.
void ForgetRecord(const char* why) {
  std::fprintf(stderr, "poron: %s %s: no saved game and no best time\n", RecordPath().c_str(), why);
  for (int32_t& v : SaveData) v = 0;
}

}  // namespace

// Both numbers are number texts of their own, truncated toward zero, so a
// negative count carries its minus on each: -1.5 s reads "-1'-50".
std::string TimeText(int32_t ms) { return NumberText(ms / 1000) + "'" + NumberText(ms % 1000 / 10); }

std::string NumberText(int32_t n) { return (n >= 0 ? " " : "") + std::to_string(n); }

bool SavedGameExists() { return SaveData[0] >= 2 && SaveData[0] <= 4; }

int32_t SavedBestTime() { return SaveData[5] > 0 ? SaveData[5] : NoBestTime; }

void ReadRecord() {
  uint8_t bytes[RecordBytes + 1];
  bool missing = false;
  long got = ReadFileBytes(RecordPath(), bytes, sizeof bytes, &missing);
  if (missing) {
    for (int32_t& v : SaveData) v = 0;
  } else if (got < 0) {
    ForgetRecord("cannot be read:");
  } else if (got != long(RecordBytes)) {
    ForgetRecord(got < long(RecordBytes) ? "is too short:" : "is too long:");
  } else {
    Decode(bytes);
    if (SaveData[0] < 0 || SaveData[0] > 4)
      std::fprintf(stderr, "poron: %s holds stage %d, which cannot be continued\n", RecordPath().c_str(),
                   int(SaveData[0]));
  }
  BestTime = SavedBestTime();
}

bool SaveGame(std::string* why) {
  SaveData[0] = Stage;
  for (int n = 1; n <= 4; ++n) SaveData[n] = StageTime[n];
  SaveData[5] = BestTime;
  return WriteRecord(why);
}

void RecordWin() {
  for (int n = 0; n <= 4; ++n) SaveData[n] = 0;
  if (TotalTime < BestTime) {
    SaveData[5] = TotalTime;
    AnimTick = GetTick();
  }
  // The game goes on to its banner either way; only the file is missing out.
  std::string why;
  if (!WriteRecord(&why)) std::fprintf(stderr, "poron: the best time was not saved: %s\n", why.c_str());
}

void RunClock() {
  if (Timing && !GameOver && !Cleared && Stage >= 1 && Stage <= 4)
    StageTime[Stage] = AddTicks(TicksAsLong(TicksSince(StageStart)), -int64_t(PauseTotal));
  // Saved times come from a file; a sum past the 32-bit range is held at its end.
  int64_t sum = int64_t(StageTime[1]) + StageTime[2] + StageTime[3] + StageTime[4];
  TotalTime = int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t CurrentStageTime() { return Stage >= 1 && Stage <= 4 ? StageTime[Stage] : 0; }
