// File calls on Windows: reads of regular files only, atomic replacement
// that never touches a name it did not make, and the record's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/system.h"
#include "platform/win32/files_win32.h"
#include "tests/win32/support.h"
#include "platform/win32/win32.h"

namespace {
const std::vector<uint8_t> Record = {3, 0, 0, 0, 10, 1, 0, 0, 20, 2, 0, 0,
                                     0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0};
}

TEST(Win32Files, ReadsRegularFilesOnly) {
  ScratchFolder dir;
  WriteBytes(dir.path + "record.dat", Record);
  uint8_t buf[64];
  bool missing = true;
  std::string why;
  EXPECT_EQ(ReadFileBytes(dir.path + "record.dat", buf, sizeof buf, &missing, &why), 24);
  EXPECT_FALSE(missing);
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + 24), Record);
  EXPECT_EQ(ReadFileBytes(dir.path + "record.dat", buf, 5, &missing, &why), 5);
  const struct {
    std::string path;
    bool missing;
  } refused[] = {
      {dir.path + "absent.dat", true},
      {dir.path + "no folder/record.dat", true},
      {dir.path, false},                          // a folder
      {"NUL", false},                             // a device
      {"\\\\.\\pipe\\poron-no-such-pipe", true},  // a pipe nobody serves
  };
  for (const auto& c : refused) {
    missing = !c.missing;
    why.clear();
    EXPECT_EQ(ReadFileBytes(c.path, buf, sizeof buf, &missing, &why), -1) << c.path;
    EXPECT_EQ(missing, c.missing) << c.path;
    EXPECT_NE(why, "") << c.path;  // a reason in words, for the warning
  }
}

TEST(Win32Files, WritesAtomicallyAndLeavesNothingBehind) {
  ScratchFolder dir;
  std::string path = dir.path + "record.dat", why;
  WriteBytes(path, {9, 9, 9});
  // A file under the name a fixed-name scheme would use is neither followed
  // nor replaced nor removed.
  WriteBytes(path + ".tmp", {7});
  ASSERT_TRUE(WriteFileAtomic(path, Record.data(), Record.size(), &why)) << why;
  EXPECT_EQ(ReadBytes(path), Record);
  EXPECT_EQ(ReadBytes(path + ".tmp"), std::vector<uint8_t>{7});
  EXPECT_EQ(Names(dir.path), (std::vector<std::string>{"record.dat", "record.dat.tmp"}));
}

TEST(Win32Files, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  ScratchFolder dir;
  std::string why;
  // The target is a folder: the replacement must fail, after the write.
  CreateDirectoryW(WinPath(dir.path + "record.dat").c_str(), nullptr);
  WriteBytes(dir.path + "record.dat/keep", {1});
  EXPECT_FALSE(WriteFileAtomic(dir.path + "record.dat", Record.data(), Record.size(), &why));
  EXPECT_NE(why.find("cannot replace"), std::string::npos) << why;
  EXPECT_EQ(Names(dir.path), std::vector<std::string>{"record.dat"});
  EXPECT_EQ(ReadBytes(dir.path + "record.dat/keep"), std::vector<uint8_t>{1});
  // No folder to write in: the reason is in words.
  why.clear();
  EXPECT_FALSE(WriteFileAtomic(dir.path + "gone/record.dat", Record.data(), Record.size(), &why));
  EXPECT_NE(why.find("cannot create"), std::string::npos) << why;
  EXPECT_EQ(why.find("system error"), std::string::npos) << why;
}

// A file kept by an earlier run at the backup's name stays as it was: the
// refused record goes nowhere, and the reason says why.
TEST(Win32Files, KeepingNeverReplacesAnEarlierBackup) {
  ScratchFolder dir;
  std::string why;
  WriteBytes(dir.path + "record.dat", {1, 2, 3});
  WriteBytes(dir.path + "record.dat.bak", {9});
  EXPECT_FALSE(KeepAsBackup(dir.path + "record.dat", dir.path + "record.dat.bak", &why));
  EXPECT_NE(why.find("cannot keep"), std::string::npos) << why;
  EXPECT_EQ(ReadBytes(dir.path + "record.dat.bak"), std::vector<uint8_t>{9});
  EXPECT_EQ(ReadBytes(dir.path + "record.dat"), (std::vector<uint8_t>{1, 2, 3}));
  why.clear();
  EXPECT_TRUE(KeepAsBackup(dir.path + "record.dat", dir.path + "record.dat.bak.1", &why)) << why;
  EXPECT_EQ(ReadBytes(dir.path + "record.dat.bak.1"), (std::vector<uint8_t>{1, 2, 3}));
}

// Every message names a place as the player sees it in Explorer and types it:
// with backslashes, whatever the game keeps inside.
TEST(Win32Files, MessagesShowWindowsPaths) {
  ScratchFolder dir;
  CreateDirectoryW(WinPath(dir.path + "folder.dat").c_str(), nullptr);
  WriteBytes(dir.path + "folder.dat/keep", {1});
  std::vector<std::string> made;
  struct Case {
    const char* what;
    std::string place;
    std::function<bool(std::string*)> fail;
  } cases[] = {
      {"cannot create a temporary file beside", dir.path + "gone/record.dat",
       [&](std::string* why) { return WriteFileAtomic(dir.path + "gone/record.dat", "x", 1, why); }},
      {"cannot replace", dir.path + "folder.dat",
       [&](std::string* why) { return WriteFileAtomic(dir.path + "folder.dat", "x", 1, why); }},
      {"cannot make the folder", dir.path + "new/no|name",
       [&](std::string* why) { return MakeFolders(dir.path + "new/no|name/", &made, why); }},
      {"cannot keep", dir.path + "folder.dat",
       [&](std::string* why) { return KeepAsBackup(dir.path + "folder.dat", dir.path + "gone/x.bak", why); }},
  };
  for (const Case& c : cases) {
    std::string why, shown = c.place;
    std::replace(shown.begin(), shown.end(), '/', '\\');
    EXPECT_FALSE(c.fail(&why)) << c.what;
    EXPECT_EQ(why.rfind(std::string(c.what) + " " + shown, 0), 0u) << why;
    EXPECT_EQ(why.find('/'), std::string::npos) << why;
  }
}

// Temporary files that saves killed before their rename left behind go at the
// next save; nothing else does.
TEST(Win32Files, StaleTemporariesOfEndedSavesAreClearedAndNothingElse) {
  ScratchFolder dir;
  // Process ids are multiples of 4, and none runs as this one.
  const std::string ended = "4294967280", running = std::to_string(GetCurrentProcessId());
  const struct {
    std::string name;
    bool folder, cleared;
  } cases[] = {
      {"record.dat." + ended + "-1a2b-1.tmp", false, true},
      {"record.dat." + running + "-1a2b-1.tmp", false, false},
      {"record.dat." + ended + "-1a2b.tmp", false, false},
      {"record.dat." + ended + "-xyz-1.tmp", false, false},
      {"other.dat." + ended + "-1a2b-1.tmp", false, false},
      {"record.dat." + ended + "-1a2b-2.tmp", true, false},
  };
  for (const auto& c : cases) {
    if (c.folder)
      CreateDirectoryW(WinPath(dir.path + c.name).c_str(), nullptr);
    else
      WriteBytes(dir.path + c.name, {7});
  }
  std::string why;
  ASSERT_TRUE(WriteFileAtomic(dir.path + "record.dat", Record.data(), Record.size(), &why)) << why;
  for (const auto& c : cases) EXPECT_EQ(Exists(dir.path + c.name), !c.cleared) << c.name;
  EXPECT_EQ(ReadBytes(dir.path + "record.dat"), Record);
}

TEST(Win32Files, FoldersMadeForASaveThatFailsGoAgain) {
  ScratchFolder dir;
  std::vector<std::string> made;
  std::string why;
  // The last part cannot be a name on Windows.
  EXPECT_FALSE(MakeFolders(dir.path + "new/newer/no|name/", &made, &why));
  EXPECT_NE(why.find("no|name"), std::string::npos) << why;
  EXPECT_TRUE(made.empty());
  EXPECT_TRUE(Names(dir.path).empty());
  ASSERT_TRUE(MakeFolders(dir.path + "new/newer/", &made, &why)) << why;
  EXPECT_EQ(made, (std::vector<std::string>{dir.path + "new", dir.path + "new/newer"}));
  RemoveFolders(made);
  EXPECT_TRUE(Names(dir.path).empty());
}

TEST(Win32Folders, RecordStaysBesideTheProgramWhenItCanBeWritten) {
  ScratchFolder program, appData;
  std::string old = "stale";
  EXPECT_EQ(ChooseRecordDir(program.path, appData.path, &old), program.path);
  EXPECT_EQ(old, "");
  EXPECT_TRUE(Names(program.path).empty());  // the probe went again
  EXPECT_TRUE(Names(appData.path).empty());
}

// The record then goes to the player's folder, made by the first save only
// (the usage names it too, and --help must not make it); a record kept beside
// the program before is where an older one is read.
TEST(Win32Folders, RecordMovesToAppDataWhenTheProgramsFolderCannotBeWritten) {
  ScratchFolder program, appData;
  WriteBytes(program.path + "poron.exe", {0});
  // A folder nobody can make a file in, as Program Files is to a player.
  for (std::string unwritable : {program.path + "poron.exe/", program.path + "gone/"}) {
    std::string old;
    EXPECT_EQ(ChooseRecordDir(unwritable, appData.path, &old), appData.path + "PoronBreaker/") << unwritable;
    EXPECT_EQ(old, unwritable);
    EXPECT_FALSE(Exists(appData.path + "PoronBreaker")) << unwritable;
  }
  std::vector<std::string> made;
  std::string why;
  ASSERT_TRUE(MakeFolders(appData.path + "PoronBreaker/", &made, &why)) << why;
  EXPECT_TRUE(WriteFileAtomic(appData.path + "PoronBreaker/record.dat", Record.data(), Record.size(), &why))
      << why;
}

TEST(Win32Folders, DataAndRecordEndInASlash) {
  EXPECT_EQ(DataDir(), ProgramDir() + "data/");
  EXPECT_EQ(OldRecordDir(), "");  // the test's own folder can be written
  EXPECT_EQ(RecordDir().back(), '/');
  EXPECT_EQ(ProgramDir().back(), '/');
  EXPECT_EQ(ProgramDir().find('\\'), std::string::npos);
}
