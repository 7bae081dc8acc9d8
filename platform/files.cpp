// Raw file reads and atomic writes, shared by both backends.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system.h"

long ReadFileBytes(const std::string& path, void* buf, std::size_t size, bool* missing) {
  *missing = false;
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) {
    *missing = errno == ENOENT;
    return -1;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = read(fd, static_cast<char*>(buf) + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return -1;
    }
    if (n == 0) break;
    got += std::size_t(n);
  }
  close(fd);
  return long(got);
}

bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size, std::string* why) {
  std::string tmp = path + ".tmp";
  auto fail = [&](const char* what) {
    *why = std::string(what) + " " + tmp + ": " + std::strerror(errno);
    return false;
  };
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return fail("cannot create");
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = write(fd, static_cast<const char*>(data) + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int e = errno;
      close(fd);
      unlink(tmp.c_str());
      errno = e;
      return fail("cannot write");
    }
    done += std::size_t(n);
  }
  if (fsync(fd) != 0 || close(fd) != 0) {
    int e = errno;
    unlink(tmp.c_str());
    errno = e;
    return fail("cannot flush");
  }
  if (rename(tmp.c_str(), path.c_str()) != 0) {
    int e = errno;
    unlink(tmp.c_str());
    errno = e;
    *why = "cannot replace " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}
