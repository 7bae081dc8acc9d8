// The console of the command line. poron.exe is a windowed program: typed at
// a prompt, Windows starts it with no console and no standard output or
// error, so --help would print nothing and fail. It joins the console of the
// program that started it, when that one has a console, and only for the
// streams the player has not sent to a file or a pipe; started from Explorer
// there is none to join, and it never opens one of its own. (Nothing else is
// needed here: Windows has no SIGPIPE, and the game's files, window and sound
// are system handles, never C descriptors a closed stream could pass on.)
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/system.h"
#include "platform/win32/win32.h"

namespace {

// The handle the program was given (a file, a pipe, a device or a console),
// or null.
HANDLE Given(DWORD which) {
  HANDLE h = GetStdHandle(which);
  return h && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN ? h : nullptr;
}

// The C stream, its descriptor and the system's handle all lead to the
// console. (freopen would be the C library's way, but Wine's refuses a
// stream that was never given a descriptor.)
void ToConsole(FILE* stream, int fd, DWORD which) {
  HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return;
  int opened = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_TEXT);
  if (opened < 0) {
    CloseHandle(console);
    return;
  }
  _dup2(opened, fd);
  _close(opened);
  stream->_file = fd;
  SetStdHandle(which, reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
}

}  // namespace

void PrepareStandardStreams() {
  struct Stream {
    FILE* stream;
    int fd;
    DWORD which;
    HANDLE given;
  } streams[] = {{stdout, 1, STD_OUTPUT_HANDLE, Given(STD_OUTPUT_HANDLE)},
                 {stderr, 2, STD_ERROR_HANDLE, Given(STD_ERROR_HANDLE)}};
  if ((streams[0].given && streams[1].given) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  // Joining may point every standard handle at the console: one the player
  // sent elsewhere is put back.
  for (const Stream& s : streams) {
    if (s.given)
      SetStdHandle(s.which, s.given);
    else
      ToConsole(s.stream, s.fd, s.which);
  }
}
