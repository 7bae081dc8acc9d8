// The file procedures of the platform under faults a test can only make by
// standing between them and the system.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/system.h"
#include "screens/records.h"
#include "tests/support/harness.h"

namespace {

// What every fsync of the program flushed, while a test watches.
struct Flush {
  bool folder;
  std::string recordThen;  // the record file as the flush found it
};
std::vector<Flush>* watched;
std::string watchedRecord;

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Stands in for the system's fsync in this test program, and passes every
// call on to it.
extern "C" int fsync(int fd) {
  static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  if (watched) {
    struct stat st;
    bool folder = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    watched->push_back({folder, FileBytes(watchedRecord)});
  }
  return real(fd);
}

namespace {

// A save is only safe from a power cut once the folder holding the new name
// is flushed too, after the rename.
TEST(Files, TheFolderIsFlushedAfterTheNewFileTakesTheName) {
  harness::Boot();
  watchedRecord = harness::Dir() + "record.dat";
  std::ofstream(watchedRecord) << "old";
  std::vector<Flush> flushes;
  watched = &flushes;
  std::string why;
  bool saved = WriteFileAtomic(watchedRecord, "new", 3, &why);
  watched = nullptr;
  ASSERT_TRUE(saved) << why;
  ASSERT_EQ(flushes.size(), 2u);
  EXPECT_FALSE(flushes[0].folder);  // the file's own bytes first
  EXPECT_EQ(flushes[0].recordThen, "old");
  EXPECT_TRUE(flushes[1].folder);
  EXPECT_EQ(flushes[1].recordThen, "new");
}

TEST(Files, WholeFilesAreReadOnlyWhenRegularAndWithinTheirCap) {
  harness::Boot();
  const std::string dir = harness::Dir();
  std::ofstream(dir + "small") << "12345";
  mkdir((dir + "folder").c_str(), 0755);
  mkfifo((dir + "fifo").c_str(), 0644);
  symlink("/dev/zero", (dir + "zero").c_str());
  symlink((dir + "small").c_str(), (dir + "link").c_str());
  struct Case {
    const char* name;
    std::size_t cap;
    bool ok;
    const char* why;
  };
  const Case cases[] = {
      {"small", 5, true, ""},
      {"link", 5, true, ""},
      {"small", 4, false, "is too large (over 4 bytes)"},
      {"missing", 5, false, "No such file or directory"},
      {"folder", 5, false, "is a directory"},
      {"fifo", 5, false, "is not a regular file"},
      {"zero", 1 << 20, false, "is not a regular file"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes;
    std::string why;
    EXPECT_EQ(ReadWholeFile(dir + c.name, c.cap, &bytes, &why), c.ok) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
    if (c.ok) {
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "12345") << c.name;
    }
  }
}

// ---- a refused record kept, then the save ----

// A save whose process dies where it says the refused file is kept (standard
// error a pipe nobody reads any more) has written the new record by then.
TEST(Files, TheKeptLineComesOnlyOnceTheNewRecordIsDown) {
  harness::Boot();
  const std::string record = harness::Dir() + "record.dat";
  ASSERT_EQ(mkdir(record.c_str(), 0755), 0);  // moved aside whole, not copied
  testing::internal::CaptureStderr();
  ReadRecord();
  testing::internal::GetCapturedStderr();
  harness::EnterStage(3);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int gone[2];
    if (pipe(gone) != 0) _exit(3);
    close(gone[0]);
    dup2(gone[1], 2);
    signal(SIGPIPE, SIG_DFL);
    std::string why;
    SaveGame(&why);
    _exit(4);  // never reached: the line kills it
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << "status " << status;
  EXPECT_EQ(FileBytes(record).size(), 24u);
  EXPECT_TRUE(std::filesystem::is_directory(record + ".bak"));
}

// A write that fails after the refused file was kept claims no kept file on
// its own line; its reason says where the old one went.
TEST(Files, AFailedWriteAfterKeepingSaysWhereTheOldFileWent) {
  harness::Boot();
  const std::string record = harness::Dir() + "record.dat";
  ASSERT_EQ(mkdir(record.c_str(), 0755), 0);
  testing::internal::CaptureStderr();
  ReadRecord();
  testing::internal::GetCapturedStderr();
  harness::EnterStage(3);
  struct rlimit limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = {10, limit.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  testing::internal::CaptureStderr();
  std::string why;
  bool saved = SaveGame(&why);
  setrlimit(RLIMIT_FSIZE, &limit);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(saved);
  EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
  EXPECT_NE(why.find("is kept as " + record + ".bak"), std::string::npos) << why;
  EXPECT_TRUE(std::filesystem::is_directory(record + ".bak"));
}

// Whatever stands at the backup's name already (a file kept by an earlier
// run, a link, a folder) stays as it was: the refused file, copied or moved
// whole, goes nowhere and the reason says the name is taken.
TEST(Files, KeepingNeverReplacesWhatStandsAtTheBackupsName) {
  struct Taken {
    const char* name;
    void (*make)(const std::string& at);
  };
  const Taken takers[] = {
      {"a file", [](const std::string& at) { std::ofstream(at) << "older"; }},
      {"a dangling link", [](const std::string& at) { ASSERT_EQ(symlink("nowhere", at.c_str()), 0); }},
      {"an empty folder", [](const std::string& at) { ASSERT_EQ(mkdir(at.c_str(), 0755), 0); }},
  };
  for (bool copied : {true, false}) {
    for (const Taken& t : takers) {
      harness::Boot();
      const std::string record = harness::Dir() + "record.dat", bak = record + ".bak";
      if (copied)
        std::ofstream(record) << "short";
      else
        ASSERT_EQ(mkfifo(record.c_str(), 0644), 0);
      t.make(bak);
      struct stat before, after;
      ASSERT_EQ(lstat(bak.c_str(), &before), 0);
      std::string why;
      EXPECT_FALSE(KeepAsBackup(record, bak, &why)) << t.name;
      EXPECT_NE(why.find("already has that name"), std::string::npos) << t.name << ": " << why;
      ASSERT_EQ(lstat(bak.c_str(), &after), 0) << t.name;
      EXPECT_EQ(after.st_ino, before.st_ino) << t.name << (copied ? ", copied" : ", moved");
      if (S_ISREG(after.st_mode)) {
        EXPECT_EQ(FileBytes(bak), "older") << t.name;
      }
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(record))) << t.name;
      for (const auto& entry : std::filesystem::directory_iterator(harness::Dir()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
  }
}

// ---- temporary files a killed save left ----

pid_t EndedProcess() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST(Files, StaleTemporariesOfEndedSavesAreClearedAndNothingElse) {
  harness::Boot();
  const std::string dir = harness::Dir(), ended = std::to_string(EndedProcess());
  const std::string running = std::to_string(getpid());
  std::ofstream(dir + "precious") << "keep me";
  struct Case {
    std::string name;
    char kind;  // 'f' a file, 'l' a link to precious, 'd' a folder
    bool cleared;
  };
  const Case cases[] = {
      {"record.dat.tmp." + ended + ".1.42", 'f', true},    {"record.dat.tmp." + ended + ".7.0", 'f', true},
      {"record.dat.tmp." + running + ".1.42", 'f', false}, {"record.dat.tmp." + ended + ".1", 'f', false},
      {"record.dat.tmp." + ended + ".1.42.5", 'f', false}, {"record.dat.tmp." + ended + ".1.4x", 'f', false},
      {"record.dat.tmp.." + ended + ".1", 'f', false},     {"record.dat.tmp", 'f', false},
      {"other.dat.tmp." + ended + ".1.42", 'f', false},    {"record.dat.tmp." + ended + ".2.42", 'l', false},
      {"record.dat.tmp." + ended + ".3.42", 'd', false},
  };
  for (const Case& c : cases) {
    std::string path = dir + c.name;
    if (c.kind == 'f') std::ofstream(path) << "an unsaved game";
    if (c.kind == 'l') {
      ASSERT_EQ(symlink((dir + "precious").c_str(), path.c_str()), 0);
    }
    if (c.kind == 'd') {
      ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    }
  }
  std::string why;
  ASSERT_TRUE(WriteFileAtomic(dir + "record.dat", "new", 3, &why)) << why;
  for (const Case& c : cases) {
    struct stat st;
    EXPECT_EQ(lstat((dir + c.name).c_str(), &st) != 0, c.cleared) << c.name;
  }
  EXPECT_EQ(FileBytes(dir + "precious"), "keep me");
  EXPECT_EQ(FileBytes(dir + "record.dat"), "new");
}

// The test program itself: its folders go where TMPDIR says and are gone when
// it ends, instead of piling up by the hundred in /tmp.
TEST(Harness, BootsInTmpdirAndLeavesNothingBehind) {
  std::string tmp = std::filesystem::temp_directory_path() / ("poron-tmpdir-" + std::to_string(getpid()));
  ASSERT_TRUE(std::filesystem::create_directory(tmp));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A program of its own, run to its end.
    setenv("TMPDIR", tmp.c_str(), 1);
    harness::Boot();
    harness::BootWithRecord("abc");
    bool inside = harness::Dir().rfind(tmp + "/poron-test-", 0) == 0;
    bool made = std::filesystem::exists(harness::Dir() + "record.dat");
    std::exit(inside && made ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "not booted in TMPDIR";
  EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "folders left behind in " << tmp;
  std::filesystem::remove_all(tmp);
}

}  // namespace
