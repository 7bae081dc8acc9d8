// Where the data and the record are found on every layout, and the record's
// folder made on the first save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/run_game.h"
#include "game/state.h"
#include "platform/display.h"
#include "platform/locations.h"
#include "platform/system.h"
#include "screens/records.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// ---- the rule, layout by layout ----

TEST(FindPlaces, EveryLayout) {
  // Each row gives the program's folder, whether a data folder sits beside it, the XDG_DATA_HOME
  // and HOME values, and what FindPlaces must return: the data folder, the record folder, and a
  // fragment of the reason when there is no record folder.
  struct Case {
    const char* layout;
    const char* program;
    bool dataBeside;
    // A null pointer stands for an unset variable; the rows with "" check a variable that is set
    // but empty, which the table expects to be read as if it were unset.
    const char* xdg;   // null: unset
    const char* home;  // null: unset
    const char* data;
    // When this is "", noRecord must hold the fragment below; when it is not, noRecord must be
    // empty.
    const char* record;    // "": no record folder
    const char* noRecord;  // a part of the reason, when there is none
  };
  // The rows trace one rule. A data folder beside the program wins, and the record then sits
  // beside the program too. Otherwise the data is found from the program's folder:
  // "/tmp/x/usr/games/" leads to "/tmp/x/usr/share/games/poron/data/", so an unpacked package
  // finds its own data. The record goes in an absolute XDG_DATA_HOME plus "poron/", else in an
  // absolute HOME plus ".local/share/poron/", and never under /usr, even after "..".
  const Case cases[] = {
      {"build tree", "/home/ann/poron/build/", true, nullptr, "/home/ann", "/home/ann/poron/build/data/",
       "/home/ann/poron/build/", ""},
      {"portable copy, XDG set", "/media/stick/poron/", true, "/home/ann/xdg", "/home/ann",
       "/media/stick/poron/data/", "/media/stick/poron/", ""},
      {"per-user install", "/home/ann/.local/lib/poron/", true, nullptr, "/home/ann",
       "/home/ann/.local/lib/poron/data/", "/home/ann/.local/lib/poron/", ""},
      {"system layout", "/usr/games/", false, nullptr, "/home/ann", "/usr/share/games/poron/data/",
       "/home/ann/.local/share/poron/", ""},
      {"system layout, XDG set", "/usr/games/", false, "/home/ann/xdg", "/home/ann",
       "/usr/share/games/poron/data/", "/home/ann/xdg/poron/", ""},
      {"system layout, XDG with a slash", "/usr/games/", false, "/home/ann/xdg/", "/home/ann",
       "/usr/share/games/poron/data/", "/home/ann/xdg/poron/", ""},
      {"system layout, XDG relative", "/usr/games/", false, "xdg", "/home/ann",
       "/usr/share/games/poron/data/", "/home/ann/.local/share/poron/", ""},
      {"system layout, XDG empty", "/usr/games/", false, "", "/home/ann", "/usr/share/games/poron/data/",
       "/home/ann/.local/share/poron/", ""},
      {"unpacked package", "/tmp/x/usr/games/", false, nullptr, "/tmp/h",
       "/tmp/x/usr/share/games/poron/data/", "/tmp/h/.local/share/poron/", ""},
      {"HOME missing", "/usr/games/", false, nullptr, nullptr, "/usr/share/games/poron/data/", "",
       "HOME is not set"},
      {"HOME empty", "/usr/games/", false, nullptr, "", "/usr/share/games/poron/data/", "",
       "HOME is not set"},
      {"HOME relative", "/usr/games/", false, nullptr, "ann", "/usr/share/games/poron/data/", "",
       "HOME is not an absolute path"},
      {"HOME missing, XDG set", "/usr/games/", false, "/var/ann", nullptr, "/usr/share/games/poron/data/",
       "/var/ann/poron/", ""},
      {"HOME missing, XDG relative", "/usr/games/", false, "xdg", nullptr, "/usr/share/games/poron/data/", "",
       "HOME is not set"},
      {"root", "/usr/games/", false, nullptr, "/root", "/usr/share/games/poron/data/",
       "/root/.local/share/poron/", ""},
      {"XDG under /usr", "/usr/games/", false, "/usr/share", "/root", "/usr/share/games/poron/data/", "",
       "under /usr"},
      {"XDG reaching /usr by ..", "/usr/games/", false, "/home/../usr/share", "/root",
       "/usr/share/games/poron/data/", "", "under /usr"},
      {"HOME under /usr", "/usr/games/", false, nullptr, "/usr/lib/nobody", "/usr/share/games/poron/data/",
       "", "under /usr"},
      {"per-user layout installed under /usr", "/usr/local/lib/poron/", true, nullptr, "/root",
       "/usr/local/lib/poron/data/", "", "under /usr"},
  };
  for (const Case& c : cases) {
    // The fake disk holds one folder at most: program + "data/", and only for the rows that have
    // data beside the program.
    std::set<std::string> folders;
    if (c.dataBeside) folders.insert(std::string(c.program) + "data/");
    // The three looks at the disk are: whether a folder exists, where a path really leads, and
    // whether a path lies in another user's folder. In this table no path is a link and no folder
    // belongs to anyone else, so only the spelling counts.
    Places p =
        FindPlaces(c.program, c.xdg, c.home,
                   {[&](const std::string& f) { return folders.count(f) > 0; },
                    [](const std::string& path) { return path; }, [](const std::string&) { return false; }});
    EXPECT_EQ(p.data, c.data) << c.layout;
    EXPECT_EQ(p.record, c.record) << c.layout;
    // A non-empty record means FindPlaces found a folder, so no reason may be given alongside it.
    if (*c.record)
      EXPECT_EQ(p.noRecord, "") << c.layout;
    else
      EXPECT_NE(p.noRecord.find(c.noRecord), std::string::npos) << c.layout << ": " << p.noRecord;
  }
}

// The record's folder is judged where it really leads, and whose folder that
// is: a link may take it under /usr, and root may run with another's HOME.
TEST(FindPlaces, JudgesTheFolderWhereItReallyLeadsAndWhoseItIs) {
  // The same rule again, but with a fake disk that can turn one folder into a link and mark one
  // folder as another user's.
  struct Case {
    const char* layout;
    const char* program;  // data beside it when it is not /usr/games/
    const char* xdg;      // null: unset
    const char* home;
    const char* link;      // a folder that is a link ("": none)
    const char* leadsTo;   // where it leads
    const char* others;    // a folder of another user ("": none)
    const char* record;    // "": no record folder
    const char* noRecord;  // a part of the reason, when there is none
  };
  // In the first row the XDG folder leads to /usr/share, so its "poron/" leads to
  // /usr/share/poron/, and the reason must name both the spelling and where it leads. A folder of
  // one's own in XDG_DATA_HOME is taken even when HOME is another user's. A build tree keeps its
  // record beside the program even when that folder is another user's.
  const Case cases[] = {
      {"XDG a link into /usr", "/usr/games/", "/home/ann/shared", "/home/ann", "/home/ann/shared",
       "/usr/share", "", "", "/home/ann/shared/poron/ (which leads to /usr/share/poron/) lies under /usr"},
      {"a link in HOME into /usr", "/usr/games/", nullptr, "/home/ann", "/home/ann/.local", "/usr/local", "",
       "", "under /usr"},
      {"XDG a link elsewhere", "/usr/games/", "/home/ann/data", "/home/ann", "/home/ann/data", "/srv/ann", "",
       "/home/ann/data/poron/", ""},
      {"root with another's HOME", "/usr/games/", nullptr, "/home/ann", "", "", "/home/ann", "",
       "/home/ann/.local/share/poron/ lies in another user's folder"},
      {"root with another's XDG", "/usr/games/", "/home/ann/xdg", "/root", "", "", "/home/ann", "",
       "another user's folder"},
      {"XDG a link into another's folder", "/usr/games/", "/tmp/link", "/root", "/tmp/link", "/home/bob/x",
       "/home/bob", "", "another user's folder"},
      {"another's HOME, XDG of one's own", "/usr/games/", "/root/xdg", "/home/ann", "", "", "/home/ann",
       "/root/xdg/poron/", ""},
      {"another's build tree keeps its record beside the program", "/home/ann/poron/build/", nullptr, "/root",
       "", "", "/home/ann", "/home/ann/poron/build/", ""},
  };
  // The check is true for the folder itself or anything below it with a slash, so "/home/annex" is
  // not under "/home/ann". An empty folder matches nothing, which is how "" in link or others
  // turns that part of the fake off.
  auto under = [](const std::string& path, const std::string& folder) {
    return !folder.empty() && (path == folder || path.rfind(folder + "/", 0) == 0);
  };
  for (const Case& c : cases) {
    std::string program = c.program;
    // Data sits beside the program for every row except the system layout, which must find its
    // data under share/.
    DiskLooks disk{[&](const std::string& f) { return program != "/usr/games/" && f == program + "data/"; },
                   [&](const std::string& path) {
                     // Where a path lies under the link, the link's prefix is swapped for its
                     // target and the rest is kept: with link /x/shared leading to /usr/share,
                     // "/x/shared/poron/" reads as "/usr/share/poron/".
                     return under(path, c.link) ? c.leadsTo + path.substr(std::string(c.link).size()) : path;
                   },
                   [&](const std::string& path) { return under(path, c.others); }};
    Places p = FindPlaces(c.program, c.xdg, c.home, disk);
    EXPECT_EQ(p.record, c.record) << c.layout;
    if (*c.record)
      EXPECT_EQ(p.noRecord, "") << c.layout;
    else
      EXPECT_NE(p.noRecord.find(c.noRecord), std::string::npos) << c.layout << ": " << p.noRecord;
  }
}

// A ".." takes out the part before it, and at the root it stays at the root. A leading ".." on a
// relative path is kept, a trailing slash is kept when the input has one, and "" becomes "./".
TEST(TidyPath, TakesOutDotsAndDoubleSlashes) {
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/games/../share/games/poron/data/", "/usr/share/games/poron/data/"},
      {"/a//b/./c/", "/a/b/c/"},
      {"/../a", "/a"},
      {"../a/b/../c", "../a/c"},
      {"/", "/"},
      {"", "./"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(TidyPath(in), out) << in;
  // The keeping form takes out "." and doubled slashes but leaves each "..", because after a link
  // a ".." goes up from wherever the link leads. Only a ".." straight after the root folds away,
  // since nothing lies above "/".
  const std::pair<const char*, const char*> keeping[] = {
      {"/tmp/x/lnk/../../usr/", "/tmp/x/lnk/../../usr/"},
      {"/a//b/./../c", "/a/b/../c"},
      {"/../a", "/a"},
  };
  for (const auto& [in, out] : keeping) EXPECT_EQ(TidyPathKeepingParents(in), out) << in;
}

// ---- the rule on the real file system, through the backend's program folder ----

class RealLayout : public ::testing::Test {
 protected:
  // The fake unpacked package: its program folder and its shared data folder.
  fs::path root;
  // HOME as it was before the test, or "" when it was unset, so that TearDown can put it back.
  std::string oldHome;
  // The program folder is set to usr/games/ inside the package, and XDG_DATA_HOME is cleared, so
  // that HOME alone decides the record's folder.
  void SetUp() override {
    harness::Boot();
    root = fs::path(harness::Dir()) / "unpacked";
    fs::create_directories(root / "usr/games");
    fs::create_directories(root / "usr/share/games/poron/data");
    headless::SetProgramDir((root / "usr/games/").string());
    oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("XDG_DATA_HOME");
  }
  void TearDown() override {
    setenv("HOME", oldHome.c_str(), 1);
    // The program folder goes back to the harness folder, where the other tests expect to find
    // data/ and the record.
    headless::SetProgramDir(harness::Dir());
  }
};

TEST_F(RealLayout, AnUnpackedPackageFindsItsSharedDataAndThePlayersFolder) {
  setenv("HOME", "/tmp/ann", 1);
  EXPECT_EQ(DataDir(), (root / "usr/share/games/poron/data/").string());
  // The reason is filled with "stale" first, so the test shows that a successful RecordDir clears
  // it.
  std::string why = "stale";
  EXPECT_EQ(RecordDir(&why), "/tmp/ann/.local/share/poron/");
  EXPECT_EQ(why, "");
  // Once a data folder exists beside the program, both the data and the record move there.
  fs::create_directories(root / "usr/games/data");
  EXPECT_EQ(DataDir(), (root / "usr/games/data/").string()) << "data beside the program wins";
  EXPECT_EQ(RecordDir(), (root / "usr/games/").string());
}

TEST_F(RealLayout, WithoutHomeTheGamePlaysAndTheSaveSaysWhyItFailed) {
  unsetenv("HOME");
  // StartUp loads the pictures again, so the old surfaces are released first.
  for (Surface*& s : Assets.Surf) ReleaseSurface(s);  // made again by the start-up below
  testing::internal::CaptureStderr();
  StartUp();
  std::string err = testing::internal::GetCapturedStderr();
  // Without HOME, start-up still runs. The reason goes to standard error, there is no record
  // folder, no saved game and no best time, and a later save fails with that same reason and
  // writes nothing beside the program.
  EXPECT_EQ(Assets.RecordFolder, "");
  EXPECT_NE(err.find("HOME is not set"), std::string::npos) << err;
  EXPECT_FALSE(SavedGameExists());
  EXPECT_EQ(Session.BestTime, NoBestTime);
  Game.Stage = 2;
  std::string why;
  EXPECT_FALSE(SaveGame(&why));
  EXPECT_NE(why.find("HOME is not set"), std::string::npos) << why;
  EXPECT_FALSE(fs::exists(root / "usr/games/record.dat"));
}

// XDG_DATA_HOME through a link to /usr/share: the spelling says nothing of /usr.
TEST_F(RealLayout, ALinkIntoUsrIsNoPlaceForTheRecord) {
  std::string link = harness::Dir() + "data-home";
  // The link is real, so only following it shows that the spelled folder lies under /usr.
  ASSERT_EQ(symlink("/usr/share", link.c_str()), 0);
  setenv("XDG_DATA_HOME", link.c_str(), 1);
  std::string why;
  EXPECT_EQ(RecordDir(&why), "");
  EXPECT_NE(why.find("leads to /usr/share/poron"), std::string::npos) << why;
  unsetenv("XDG_DATA_HOME");
}

// A ".." after a link goes up from where the link leads, as the system reads
// the path: XDG_DATA_HOME=.../lnk/.. with lnk leading to /usr/share names
// /usr, not the folder lnk lies in; and a save goes where the system finds
// the folder, never where the spelling alone would put it.
TEST_F(RealLayout, ADotDotAfterALinkIsReadAsTheSystemReadsIt) {
  const std::string dir = harness::Dir();
  fs::create_directories(dir + "x");
  fs::create_directories(dir + "deep/er/still");
  ASSERT_EQ(symlink("/usr/share", (dir + "x/into-usr").c_str()), 0);
  ASSERT_EQ(symlink((dir + "deep/er/still").c_str(), (dir + "x/deeper").c_str()), 0);

  // The link leads to /usr/share, so the ".." after it names /usr, and the record would be
  // /usr/poron/.
  setenv("XDG_DATA_HOME", (dir + "x/into-usr/..").c_str(), 1);
  std::string why;
  EXPECT_EQ(RecordDir(&why), "");
  EXPECT_NE(why.find("(which leads to /usr/poron"), std::string::npos) << why;
  EXPECT_NE(why.find("lies under /usr"), std::string::npos) << why;

  // x/deeper leads to deep/er/still, and "../.." from there is deep/, so the folder is deep/h/.
  // The record folder keeps its spelling, but the save must land in deep/h/poron/, never in the h/
  // that tidying the text alone would give.
  setenv("XDG_DATA_HOME", (dir + "x/deeper/../../h").c_str(), 1);
  Assets.RecordFolder = RecordDir(&Assets.NoRecordWhy);
  EXPECT_EQ(Assets.RecordFolder, dir + "x/deeper/../../h/poron/") << Assets.NoRecordWhy;
  Game.Stage = 2;
  EXPECT_TRUE(SaveGame(&why)) << why;
  EXPECT_TRUE(fs::is_regular_file(dir + "deep/h/poron/record.dat"));
  EXPECT_FALSE(fs::exists(dir + "h"));
  unsetenv("XDG_DATA_HOME");
}

// Run by root with another player's HOME: nothing is made in it, and the game
// plays on without a record, saying why.
TEST_F(RealLayout, AnotherUsersHomeIsLeftUntouched) {
  // Only root can chown, so the test is skipped for anyone else.
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
  fs::path home = fs::path(harness::Dir()) / "ann";
  fs::create_directories(home);
  // Handing the folder to another id makes it another user's folder for the check in RecordDir.
  ASSERT_EQ(chown(home.c_str(), 4321, 4321), 0);
  setenv("HOME", home.c_str(), 1);
  Assets.RecordFolder = RecordDir(&Assets.NoRecordWhy);
  EXPECT_EQ(Assets.RecordFolder, "");
  EXPECT_NE(Assets.NoRecordWhy.find("another user's folder"), std::string::npos) << Assets.NoRecordWhy;
  Game.Stage = 2;
  std::string why;
  EXPECT_FALSE(SaveGame(&why));
  EXPECT_NE(why.find("another user's folder"), std::string::npos) << why;
  EXPECT_TRUE(fs::is_empty(home));
  // Their own HOME is theirs again.
  ASSERT_EQ(chown(home.c_str(), 0, 0), 0);
  EXPECT_EQ(RecordDir(), (home / ".local/share/poron/").string());
}

// ---- the record's folder, made on the first save ----

std::string FileBytes(const fs::path& path) {
  // The whole file is read in binary, so the size counts every byte.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FirstSave, MakesThePlayersFolderPrivateAndWritesTheRecord) {
  harness::Boot();
  fs::path home = fs::path(harness::Dir()) / "home";
  fs::create_directories(home);
  // The home folder's mode is set by hand, so the test can show that the save leaves it as it was.
  fs::permissions(home, fs::perms(0755), fs::perm_options::replace);
  Assets.RecordFolder = (home / ".local/share/poron/").string();
  Game.Stage = 3;
  std::string why;
  ASSERT_TRUE(SaveGame(&why)) << why;
  // The size is fixed by the record's format.
  EXPECT_EQ(FileBytes(home / ".local/share/poron/record.dat").size(), 24u);
  for (const char* made : {".local", ".local/share", ".local/share/poron"})
    EXPECT_EQ(fs::status(home / made).permissions(), fs::perms::owner_all) << made;
  EXPECT_EQ(fs::status(home).permissions(), fs::perms(0755)) << "a folder already there is left alone";
  // Making the folders again must not fail when they already exist.
  ASSERT_TRUE(SaveGame(&why)) << "the second save finds the folder made: " << why;
}

TEST(FirstSave, AFolderThatCannotBeMadeFailsNamingIt) {
  harness::Boot();
  std::string folder = harness::FolderThatCannotBeMade();
  std::string why;
  std::vector<std::string> made;
  // MakeFolders is called on its own first, and its reason must name the path under the harness
  // folder that stops it.
  EXPECT_FALSE(MakeFolders(folder, &made, &why));
  EXPECT_NE(why.find(harness::Dir() + "plain"), std::string::npos) << why;
  Assets.RecordFolder = folder;
  why.clear();
  // Through SaveGame the same folder fails too, and some reason is given.
  EXPECT_FALSE(SaveGame(&why));
  EXPECT_NE(why, "");
}

// Folders made for a save that then fails go again, and the reason is said
// in plain words: a loop of links, a name too long for the system.
TEST(FirstSave, AFailedSaveLeavesNoFoldersAndSaysWhyPlainly) {
  // A folder name of exactly `length` characters, in parts of at most 200.
  auto deep = [&](std::size_t length) {
    // Parts of up to 200 'p's plus a slash are added until the length is reached, each part sized
    // so the total never passes `length`. With 150 characters left, the loop adds 149 'p's and
    // "/".
    std::string folder = harness::Dir();
    while (folder.size() < length)
      folder += std::string(std::min<std::size_t>(200, length - folder.size() - 1), 'p') + "/";
    return folder;
  };
  struct Case {
    const char* name;
    std::string folder;  // the record's
    const char* says;
  };
  harness::Boot();
  const std::string dir = harness::Dir();
  // Two links that point at each other, so following either one never ends.
  ASSERT_EQ(symlink((dir + "b").c_str(), (dir + "a").c_str()), 0);
  ASSERT_EQ(symlink((dir + "a").c_str(), (dir + "b").c_str()), 0);
  // In the last row the folder can be made, so the failure comes only from the record file's full
  // name.
  const Case cases[] = {
      {"a loop of links", dir + "a/poron/", "its symbolic links lead round in a loop"},
      {"a folder name too long", deep(5000) + "poron/", "the name is too long for the system"},
      {"a record's name too long in a folder that can be made", deep(4080),
       "the name is too long for the system"},
  };
  for (const Case& c : cases) {
    Assets.RecordFolder = c.folder;
    // The names in the harness folder before the save, so the test can show that any folders made
    // for a failed save are gone again.
    std::set<std::string> before;
    for (const auto& entry : fs::directory_iterator(dir)) before.insert(entry.path().filename().string());
    Game.Stage = 2;
    std::string why;
    EXPECT_FALSE(SaveGame(&why)) << c.name;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
    // The limit keeps the reason short, so it cannot quote the 5000-character name whole.
    EXPECT_LT(why.size(), 400u) << c.name << ": " << why;
    std::set<std::string> after;
    for (const auto& entry : fs::directory_iterator(dir)) after.insert(entry.path().filename().string());
    EXPECT_EQ(after, before) << c.name;
  }
}

}  // namespace
