// The file procedures of the platform under faults a test can only make by
// standing between them and the system.
#include <dlfcn.h>
#include <gtest/gtest.h>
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
