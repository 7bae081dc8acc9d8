// The page's record in local storage, through the page's own glue: an entry
// the game refuses is kept whole before the first save over it, and every
// warning names the storage key, the only name a player can find.
#include <emscripten.h>
#include <gtest/gtest.h>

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

}  // namespace
