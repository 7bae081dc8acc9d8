// The standard descriptors, made safe before the program opens anything, and
// the warnings written to standard error.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/system.h"

void PrepareStandardStreams() {
  // Standard error into a pipe whose reader has gone: a warning (in the middle
  // of a save, say) would otherwise end the game with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  // Started with one of them closed (`poron 2>&-`), the display's connection
  // would take its number, and our first warning would be written into it.
  // The null device holds the place, opened the wrong way round, so that a
  // write to a stream that was closed still fails as it did.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is this one: the ones below it are open by now.
    open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
  }
}

// A terminal, a file or a pipe on Linux takes the game's UTF-8 as it is.
bool WriteStandardStream(FILE* stream, const std::string& text) {
  return std::fputs(text.c_str(), stream) != EOF && std::fflush(stream) == 0;
}

// Unbuffered, so the line is out before anything that follows it. (printf's
// checked form is also the package test's proof that the build fortifies.)
void Warn(const std::string& text) { std::fprintf(stderr, "poron: %s\n", text.c_str()); }
