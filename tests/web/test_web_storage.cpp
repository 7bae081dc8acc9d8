// The page's record in local storage, through the page's own glue: an entry
// the game refuses is kept whole before the first save over it, and every
// warning names the storage key, the only name a player can find.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "app/run_game.h"
#include "game/state.h"
#include "platform/system.h"
#include "screens/records.h"

// clang-format off
EM_JS(void, Store, (const char* key, const char* value), {
  localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
});
EM_JS(int, StoredIs, (const char* key, const char* value), {
  return localStorage.getItem(UTF8ToString(key)) === UTF8ToString(value) ? 1 : 0;
});
EM_JS(int, StoredLength, (const char* key), {
  const value = localStorage.getItem(UTF8ToString(key));
  return value === null ? -1 : value.length;
});
EM_JS(int, Said, (const char* text), {
  return stderrLines.some((line) => line.includes(UTF8ToString(text))) ? 1 : 0;
});
EM_JS(void, ForgetAll, (), {
  localStorage.clear();
  stderrLines.length = 0;
});
// clang-format on

namespace {

const char* const RecordKey = "poron-breaker/record.dat";
const char* const BackupKey = "poron-breaker/record.dat.bak";

TEST(WebRecord, ARefusedEntryIsKeptAsItWasStoredAndTheKeyIsNamed) {
  const char* const stored[] = {"not a record!", "0200", "", "ポロン", "0x0300000000"};
  for (const char* value : stored) {
    ForgetAll();
    Store(RecordKey, value);
    Assets.RecordFolder = RecordDir(&Assets.NoRecordWhy);
    Assets.OldRecordFolder = OldRecordDir();
    ReadRecord();
    EXPECT_FALSE(SavedGameExists()) << value;
    EXPECT_TRUE(Said("poron: localStorage \"poron-breaker/record.dat\": ")) << value;
    Game.Stage = 3;
    std::string why;
    ASSERT_TRUE(SaveGame(&why)) << value << ": " << why;
    EXPECT_TRUE(StoredIs(BackupKey, value)) << value;
    EXPECT_EQ(StoredLength(RecordKey), 48) << value;
    EXPECT_TRUE(
        Said("poron: localStorage \"poron-breaker/record.dat\", refused at start-up, is kept as "
             "localStorage \"poron-breaker/record.dat.bak\""))
        << value;
    // The next save is a plain one: the kept entry stays as it was.
    Game.Stage = 4;
    ASSERT_TRUE(SaveGame(&why)) << value << ": " << why;
    EXPECT_TRUE(StoredIs(BackupKey, value)) << value;
  }
}

// The hex the page stores for a record of these values.
std::string StoredRecord(std::initializer_list<int32_t> values) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string hex;
  for (int32_t v : values)
    for (int k = 0; k < 4; ++k) {
      uint8_t b = uint8_t(uint32_t(v) >> (8 * k));
      hex += {Hex[b >> 4], Hex[b & 15]};
    }
  return hex;
}

void StartOn(const std::string& stored) {
  ForgetAll();
  Store(RecordKey, stored.c_str());
  Assets.RecordFolder = RecordDir(&Assets.NoRecordWhy);
  Assets.OldRecordFolder = OldRecordDir();
  ReadRecord();
}

// Two tabs share one storage: the best time another tab saved since this one
// started stays when this one saves its game.
TEST(WebRecord, AnotherTabsBetterBestIsNeverTakenBack) {
  StartOn(StoredRecord({0, 0, 0, 0, 0, 500010}));
  Session.BestTime = SavedBestTime();
  Game.Stage = 3;
  for (int n = 1; n <= 4; ++n) Game.StageTime[n] = 0;
  Game.StageTime[1] = 11000;
  Store(RecordKey, StoredRecord({0, 0, 0, 0, 0, 1234}).c_str());
  std::string why;
  ASSERT_TRUE(SaveGame(&why)) << why;
  EXPECT_TRUE(StoredIs(RecordKey, StoredRecord({3, 11000, 0, 0, 0, 1234}).c_str()));
}

// An entry kept at the backup's key before, by an earlier visit, stays: the
// refused one goes to the next free key, and the warning names it.
TEST(WebRecord, AnEntryKeptBeforeIsNeverReplaced) {
  StartOn("not a record!");
  Store(BackupKey, "older");
  Game.Stage = 3;
  std::string why;
  ASSERT_TRUE(SaveGame(&why)) << why;
  EXPECT_TRUE(StoredIs(BackupKey, "older"));
  EXPECT_TRUE(StoredIs("poron-breaker/record.dat.bak.1", "not a record!"));
  EXPECT_TRUE(Said("is kept as localStorage \"poron-breaker/record.dat.bak.1\""));
  // Asked straight, the page refuses to copy over a kept entry.
  Store(RecordKey, "again");
  EXPECT_FALSE(KeepAsBackup("./record.dat", "./record.dat.bak", &why));
  EXPECT_NE(why.find("is taken"), std::string::npos) << why;
  EXPECT_TRUE(StoredIs(BackupKey, "older"));
}

}  // namespace
