// Stage times, the best time and record.dat: six little-endian 32-bit values
// (saved stage, the four stage times, the best total), nothing else.
#include "screens/records.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/modes.h"
#include "game/state.h"
#include "platform/system.h"

namespace {

constexpr std::size_t RecordBytes = 24;
std::string RecordPath() { return Assets.RecordFolder + "record.dat"; }

// Said when this player has nowhere to keep a record at all.
std::string NoFolderText() { return "no folder for record.dat: " + Assets.NoRecordWhy; }

int32_t Value(const uint8_t* b) {
  return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

void Decode(const uint8_t* bytes) {
  for (int i = 0; i < 6; ++i) Session.SaveData[i] = Value(bytes + 4 * i);
}

// Another copy of the game, started on the same record, may have saved a
// better best time since this one read it: a save never takes that back. The
// saved game itself is the last writer's.
void KeepBetterBestOnDisk() {
  uint8_t bytes[RecordBytes];
  bool missing;
  std::string unused;
  if (ReadFileBytes(RecordPath(), bytes, sizeof bytes, &missing, &unused) != long(RecordBytes)) return;
  int32_t onDisk = Value(bytes + 20);
  if (onDisk > 0 && (Session.SaveData[5] <= 0 || onDisk < Session.SaveData[5])) Session.SaveData[5] = onDisk;
}

// Something, whatever it is, stands at the name.
bool NameTaken(const std::string& path) {
  uint8_t none;
  bool missing = false;
  std::string unused;
  ReadFileBytes(path, &none, 0, &missing, &unused);
  return !missing;
}

// Whatever a refused file held is kept before the first write over it, at the
// first free name of record.dat.bak, record.dat.bak.1 ... .bak.9: a file kept
// earlier is never replaced. If it cannot be kept, nothing is written.
bool KeepRefusedRecord(std::string* kept, std::string* why) {
  if (!Session.RecordRefused) return true;
  // Gone since start-up: nothing is left to keep, nor to say was kept.
  if (!NameTaken(RecordPath())) {
    Session.RecordRefused = false;
    return true;
  }
  const std::string bak = RecordPath() + ".bak";
  std::string firstFailure;
  for (int n = 0; n <= SpareBackups; ++n) {
    std::string name = n == 0 ? bak : bak + "." + std::to_string(n);
    std::string failed;
    if (NameTaken(name)) continue;
    if (KeepAsBackup(RecordPath(), name, &failed)) {
      Session.RecordRefused = false;
      *kept = name;
      return true;
    }
    if (firstFailure.empty()) firstFailure = failed;
  }
  *why = !firstFailure.empty()
             ? firstFailure
             : "cannot keep " + PlaceName(RecordPath()) + ": " + PlaceName(bak) +
                   " and every spare name to .bak." + std::to_string(SpareBackups) + " are taken";
  return false;
}

bool WriteRecord(std::string* why) {
  if (Assets.RecordFolder.empty()) {
    *why = NoFolderText();
    return false;
  }
  // A per-player folder does not exist until the first save; folders made for
  // a save that then fails go again.
  std::vector<std::string> made;
  if (!MakeFolders(Assets.RecordFolder, &made, why)) return false;
  KeepBetterBestOnDisk();
  uint8_t bytes[RecordBytes];
  for (int i = 0; i < 6; ++i)
    for (int k = 0; k < 4; ++k) bytes[4 * i + k] = uint8_t(uint32_t(Session.SaveData[i]) >> (8 * k));
  std::string kept;
  bool saved = KeepRefusedRecord(&kept, why) && WriteFileAtomic(RecordPath(), bytes, sizeof bytes, why);
  if (!saved) RemoveFolders(made);
  // Said only once the new record is safely down, so a game killed while
  // saying it still leaves one; a failed write says where the old file went.
  if (!kept.empty()) {
    std::string keptText = PlaceName(RecordPath()) + ", refused at start-up, is kept as " + PlaceName(kept);
    if (saved)
      Warn(keptText);
    else
      *why += "; " + keptText;
  }
  return saved;
}

// One warning line a file: its name, then what is wrong with it.
void WarnAboutRecord(const std::string& path, const std::string& what) {
  Warn(PlaceName(path) + ": " + what);
}

// A file we cannot make sense of is left alone on disk and treated as none:
// no game to continue, no best time.
void ForgetRecord(const std::string& path, const std::string& why) {
  WarnAboutRecord(path, why + "; no saved game and no best time");
  for (int32_t& v : Session.SaveData) v = 0;
}

// A readable file: its first 24 bytes count, as they always did. A time
// below 0 can only come from a hand-edited file and would show a negative
// total or a new record below zero.
void TakeRecord(const std::string& path, const uint8_t* bytes, bool longer) {
  Decode(bytes);
  std::string notes;
  auto note = [&](const std::string& n) { notes += (notes.empty() ? "" : "; ") + n; };
  if (longer) note("is longer than 24 bytes; only its first 24 are read");
  if (Session.SaveData[0] < 0 || Session.SaveData[0] > 4)
    note("holds stage " + std::to_string(Session.SaveData[0]) + ", which cannot be continued");
  if (std::any_of(Session.SaveData + 1, Session.SaveData + 5, [](int32_t t) { return t < 0; })) {
    note("holds a stage time below 0, which counts as 0");
    for (int n = 1; n <= 4; ++n) Session.SaveData[n] = std::max(Session.SaveData[n], 0);
  }
  if (!notes.empty()) WarnAboutRecord(path, notes);
}

}  // namespace

// Both numbers are number texts of their own, truncated toward zero, so a
// negative count carries its minus on each: -1.5 s reads "-1'-50".
std::string TimeText(int32_t ms) { return NumberText(ms / 1000) + "'" + NumberText(ms % 1000 / 10); }

std::string ShownTimeText(int32_t ms, int32_t most) { return TimeText(std::clamp(ms, -most, most)); }

std::string NumberText(int32_t n) { return (n >= 0 ? " " : "") + std::to_string(n); }

bool SavedGameExists() { return Session.SaveData[0] >= 2 && Session.SaveData[0] <= 4; }

int32_t SavedBestTime() { return Session.SaveData[5] > 0 ? Session.SaveData[5] : NoBestTime; }

void ReadRecord() {
  // One byte more than the record tells a longer file.
  uint8_t bytes[RecordBytes + 1];
  bool missing = true;
  long got = -1;
  std::string why, path = RecordPath();
  if (Assets.RecordFolder.empty())
    Warn(NoFolderText() + "; no saved game and no best time");
  else
    got = ReadFileBytes(path, bytes, sizeof bytes, &missing, &why);
  // A record kept where the game can no longer write is still the player's:
  // read there, and the next save goes to the record's own folder.
  bool older = missing && !Assets.RecordFolder.empty() && !Assets.OldRecordFolder.empty();
  if (older) {
    path = Assets.OldRecordFolder + "record.dat";
    got = ReadFileBytes(path, bytes, sizeof bytes, &missing, &why);
  }
  // Only a file the next save writes over needs keeping.
  Session.RecordRefused = !missing && !older && got < long(RecordBytes);
  if (missing)
    for (int32_t& v : Session.SaveData) v = 0;
  else if (got < 0)
    ForgetRecord(path, why);
  else if (got < long(RecordBytes))
    ForgetRecord(path, "is too short (" + std::to_string(got) + " bytes)");
  else
    TakeRecord(path, bytes, got > long(RecordBytes));
  Session.BestTime = SavedBestTime();
}

bool SaveGame(std::string* why) {
  Session.SaveData[0] = Game.Stage;
  for (int n = 1; n <= 4; ++n) Session.SaveData[n] = Game.StageTime[n];
  // A total of 0 or less would read back as no best time at all.
  Session.SaveData[5] = std::max<int32_t>(Session.BestTime, 1);
  return WriteRecord(why);
}

void RecordWin() {
  for (int n = 0; n <= 4; ++n) Session.SaveData[n] = 0;
  if (Game.TotalTime < Session.BestTime) {
    Session.SaveData[5] = std::max<int32_t>(Game.TotalTime, 1);
    Game.AnimTick = GetTick();
  }
  // The game goes on to its banner either way; only the file is missing out.
  std::string why;
  if (!WriteRecord(&why)) Warn("the best time was not saved: " + why);
}

void RunClock() {
  if (Game.Timing && !StageOver() && Game.Stage >= 1 && Game.Stage <= 4)
    Game.StageTime[Game.Stage] =
        AddTicks(TicksAsLong(TicksSince(Game.StageStart)), -int64_t(Game.PauseTotal));
  // Saved times come from a file; a sum past the 32-bit range is held at its end.
  int64_t sum = int64_t(Game.StageTime[1]) + Game.StageTime[2] + Game.StageTime[3] + Game.StageTime[4];
  Game.TotalTime = int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}
