// Raw file reads and atomic writes on a POSIX system: the Linux backends'
// (SDL and headless), and the headless tests under Node.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <regex>

#include "platform/files_posix.h"
#include "platform/system.h"

// The system's words, but where they mislead or say too little, our own.
std::string PlainReason(int err) {
  switch (err) {
    case ELOOP: return "its symbolic links lead round in a loop";
    case ENAMETOOLONG: return "the name is too long for the system";
    case EEXIST: return "something else already has that name";
    default: return std::strerror(err);
  }
}

std::string PlaceName(const std::string& spelled) {
  const std::string path = ShownText(spelled);
  // Past this a name is cut in the middle: a message is there to be read.
  constexpr std::size_t longest = 160, kept = 60;
  if (path.size() <= longest) return path;
  // Cut between characters, never inside one of a Japanese name.
  auto start = [&](std::size_t at) {
    while (at > 0 && (uint8_t(path[at]) & 0xC0) == 0x80) --at;
    return at;
  };
  return path.substr(0, start(kept)) + "..." + path.substr(start(path.size() - kept)) + " (" +
         std::to_string(path.size()) + " characters)";
}

namespace {

// The plain reason of the last failed call.
std::string Reason() { return PlainReason(errno); }

// Opens a regular file for reading. The type is looked at before the file is
// opened, and opening never waits: a FIFO or a device named like one of our
// files must not hang the game or be read from. Returns -1 with a reason.
int OpenRegular(const std::string& path, struct stat* st, bool* missing, std::string* why) {
  *missing = false;
  if (stat(path.c_str(), st) != 0) {
    *missing = errno == ENOENT;
    *why = Reason();
    return -1;
  }
  if (!S_ISREG(st->st_mode)) {
    *why = S_ISDIR(st->st_mode) ? "is a directory" : "is not a regular file";
    return -1;
  }
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *missing = errno == ENOENT;
    *why = Reason();
    return -1;
  }
  // It may have been swapped for something else since the look.
  if (fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
    *why = "is not a regular file";
    close(fd);
    return -1;
  }
  return fd;
}

// Reads up to `size` bytes; the count read, or -1 with errno set.
long ReadUpTo(int fd, void* buf, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = read(fd, static_cast<char*>(buf) + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += std::size_t(n);
  }
  return long(got);
}

bool WriteAll(int fd, const void* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = write(fd, static_cast<const char*>(data) + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += std::size_t(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// After a rename the new name lives in the folder: flush the folder too, or a
// power cut can still bring the old file back. A file system that cannot
// flush a folder has nothing more to lose, so its refusal is not a failure.
void FlushFolder(const std::string& path) {
  int dir = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  fsync(dir);
  close(dir);
}

// The temporary files of saves of `path` are named <path>.tmp.<pid>.<n>.<ns>.
std::string TemporaryStem(const std::string& path) { return path + ".tmp."; }

// The process that made a temporary of ours, from its name alone: 0 for any
// other name.
pid_t MakerOf(const std::string& name, const std::string& stem) {
  std::smatch fields;
  std::string rest = name.compare(0, stem.size(), stem) == 0 ? name.substr(stem.size()) : "";
  if (!std::regex_match(rest, fields, std::regex(R"(([0-9]{1,9})\.[0-9]+\.[0-9]+)"))) return 0;
  return pid_t(std::stol(fields[1]));
}

bool StillRuns(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

// A save killed between making its temporary and the rename leaves it behind,
// holding a game nobody will read. Only our own names are cleared, only plain
// files (never a link, never followed), only once their process has ended.
void ClearStaleTemporaries(const std::string& path) {
  DIR* folder = opendir(FolderOf(path).c_str());
  if (!folder) return;
  const std::string stem = TemporaryStem(path.substr(path.rfind('/') + 1));
  while (const dirent* entry = readdir(folder)) {
    pid_t maker = MakerOf(entry->d_name, stem);
    struct stat st;
    if (maker == 0 || StillRuns(maker)) continue;
    if (fstatat(dirfd(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      unlinkat(dirfd(folder), entry->d_name, 0);
  }
  closedir(folder);
}

// A fresh temporary file beside `path` that did not exist before: created
// exclusively, so no link or earlier file of that name is ever written through.
unsigned temporaries;  // made by this run, so two saves in one nanosecond differ

int CreateTemporary(const std::string& path, std::string* tmp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    *tmp = TemporaryStem(path) + std::to_string(getpid()) + "." + std::to_string(++temporaries) + "." +
           std::to_string(now.tv_nsec);
    int fd = open(tmp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

long ReadFileBytes(const std::string& path, void* buf, std::size_t size, bool* missing, std::string* why) {
  struct stat st;
  int fd = OpenRegular(path, &st, missing, why);
  if (fd < 0) return -1;
  long got = ReadUpTo(fd, buf, size);
  if (got < 0) *why = Reason();
  close(fd);
  return got;
}

bool ReadWholeFile(const std::string& path, std::size_t cap, std::vector<uint8_t>* bytes, std::string* why) {
  struct stat st;
  bool missing;
  int fd = OpenRegular(path, &st, &missing, why);
  if (fd < 0) return false;
  const std::string tooLarge = "is too large (over " + std::to_string(cap) + " bytes)";
  if (uint64_t(st.st_size) > cap) {
    *why = tooLarge;
    close(fd);
    return false;
  }
  // Read until the end, in a buffer one byte longer than what is left to
  // expect, so a file that grew since the look is still caught at the cap.
  std::size_t have = 0;
  bytes->resize(std::size_t(st.st_size) + 1);
  bool ok = true;
  for (;;) {
    long got = ReadUpTo(fd, bytes->data() + have, bytes->size() - have);
    if (got < 0) {
      *why = Reason();
      ok = false;
      break;
    }
    have += std::size_t(got);
    if (have > cap) {
      *why = tooLarge;
      ok = false;
      break;
    }
    if (have < bytes->size()) break;  // the end of the file
    bytes->resize(std::min(cap + 1, 2 * bytes->size()));
  }
  close(fd);
  bytes->resize(ok ? have : 0);
  return ok;
}

namespace {

// Moves `from` to `to` only where nothing stands at `to`, in one step where
// the file system can; -1 with errno EEXIST when the name is taken.
int MoveToFreeName(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
#endif
  // A file system that cannot refuse a rename by itself: look, then move.
  struct stat st;
  if (lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return rename(from.c_str(), to.c_str());
}

// The whole of a file written beside `path` and flushed, then put in its
// place: over whatever stands there, or (`replace` false) only where nothing does.
bool WriteThroughTemporary(const std::string& path, const void* data, std::size_t size, bool replace,
                           std::string* why) {
  ClearStaleTemporaries(path);
  std::string tmp;
  int fd = CreateTemporary(path, &tmp);
  if (fd < 0) {
    *why = "cannot create " + PlaceName(tmp) + ": " + Reason();
    return false;
  }
  // What failed, and on which name; the temporary goes in every case.
  std::string failed;
  if (!WriteAll(fd, data, size))
    failed = "cannot write " + PlaceName(tmp);
  else if (fsync(fd) != 0)
    failed = "cannot flush " + PlaceName(tmp);
  if (close(fd) != 0 && failed.empty()) failed = "cannot flush " + PlaceName(tmp);
  if (failed.empty() && replace && rename(tmp.c_str(), path.c_str()) != 0)
    failed = "cannot replace " + PlaceName(path);
  if (failed.empty() && !replace && MoveToFreeName(tmp, path) != 0)
    failed = "cannot write " + PlaceName(path);
  if (!failed.empty()) {
    *why = failed + ": " + Reason();
    unlink(tmp.c_str());
    return false;
  }
  FlushFolder(path);
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size, std::string* why) {
  return WriteThroughTemporary(path, data, size, true, why);
}

bool KeepAsBackup(const std::string& path, const std::string& backup, std::string* why) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;  // gone since start-up: nothing to keep
    *why = "cannot keep " + PlaceName(path) + ": " + Reason();
    return false;
  }
  // A small regular file is copied, so it stays in place should the write
  // after this fail; anything else (a link, a FIFO, a device, a folder, a file
  // we cannot read) is moved aside whole, never followed or opened.
  constexpr std::size_t copyCap = 1 << 20;
  std::vector<uint8_t> bytes;
  std::string unused;
  if (S_ISREG(st.st_mode) && ReadWholeFile(path, copyCap, &bytes, &unused))
    return WriteThroughTemporary(backup, bytes.data(), bytes.size(), false, why);
  if (MoveToFreeName(path, backup) != 0) {
    *why = "cannot move " + PlaceName(path) + " to " + PlaceName(backup) + ": " + Reason();
    return false;
  }
  FlushFolder(backup);
  return true;
}
