// What the Windows tests cannot see from Linux, read from inside Wine and
// printed as UTF-8 on standard output (a file, for the script to check):
//   probe console   every line of the console it runs in, as the player reads it
//   probe start N PROGRAM [ARGS...]
//                   starts PROGRAM as Explorer does (no console, no standard
//                   handles); once it shows a window, prints whether it has a
//                   console, then the title and text of its message box
//                   (pressing OK), or closes the game's window two seconds
//                   after it showed; at the end,
//                   its exit status. Gives up after N seconds.
// Ends with status 3 when there is nothing to read.
#include <windows.h>
// The shell's header needs the system's first.
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

int DumpConsole() {
  HANDLE con = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (con == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(con, &info)) return 3;
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    std::wstring line(size_t(info.dwSize.X), L' ');
    DWORD n = 0;
    ReadConsoleOutputCharacterW(con, line.data(), DWORD(line.size()), COORD{0, y}, &n);
    line.resize(n);
    while (!line.empty() && line.back() == L' ') line.pop_back();
    std::printf("%s\n", Utf8(line).c_str());
  }
  return 0;
}

std::wstring TextOf(HWND w) {
  std::wstring text(size_t(GetWindowTextLengthW(w)) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(w, text.data(), int(text.size()))));
  return text;
}

struct Search {
  DWORD process;
  HWND box = nullptr, game = nullptr;
};

// A message box is a dialog of the system's class; the game's window has a
// class of its own.
BOOL CALLBACK Look(HWND w, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(w, &owner);
  if (owner != search->process || !IsWindowVisible(w)) return TRUE;
  wchar_t name[64] = {};
  GetClassNameW(w, name, 64);
  if (std::wstring(name) == L"#32770") search->box = w;
  if (std::wstring(name) == L"PoronBreaker") search->game = w;
  return TRUE;
}

int Start(int seconds, int argc, wchar_t** argv) {
  std::wstring command;
  for (int i = 0; i < argc; ++i) command += (i ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";
  // Away from our own console first, so that the one we look for is the game's.
  FreeConsole();
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;  // and every one of them null
  PROCESS_INFORMATION game{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &game)) {
    std::fprintf(stderr, "cannot start the program: error %lu\n", GetLastError());
    return 3;
  }
  bool looked = false;
  int shown = 0;  // tenths of a second the game's window has been up
  for (int tries = 0; tries < seconds * 10 && WaitForSingleObject(game.hProcess, 100) == WAIT_TIMEOUT;
       ++tries) {
    Search search{game.dwProcessId};
    EnumWindows(Look, reinterpret_cast<LPARAM>(&search));
    if (!search.box && !search.game) continue;
    if (!looked) {
      // Joining its console works only when it has one.
      bool console = AttachConsole(game.dwProcessId);
      if (console) FreeConsole();
      std::printf("console: %s\n", console ? "yes" : "none");
      looked = true;
    }
    if (search.box) {
      HWND words = GetDlgItem(search.box, 0xFFFF);
      std::printf("title: %s\ntext: %s\n", Utf8(TextOf(search.box)).c_str(),
                  Utf8(words ? TextOf(words) : L"").c_str());
      PostMessageW(search.box, WM_COMMAND, IDOK, 0);
    } else if (++shown > 20) {
      // Not at once: a start that fails shows its box right after the window,
      // and a close already queued would take the box away with it.
      PostMessageW(search.game, WM_CLOSE, 0, 0);
    }
    std::fflush(stdout);
  }
  if (WaitForSingleObject(game.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(game.hProcess, 99);
  DWORD status = 0;
  GetExitCodeProcess(game.hProcess, &status);
  std::printf("status: %lu\n", status);
  return 0;
}

}  // namespace

// The arguments as UTF-16: a folder named in Japanese arrives whole.
int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring mode = argc > 1 ? argv[1] : L"";
  if (mode == L"console") return DumpConsole();
  if (mode == L"start" && argc > 3) return Start(_wtoi(argv[2]), argc - 3, argv + 3);
  std::fprintf(stderr, "usage: probe console | probe start SECONDS PROGRAM [ARGS...]\n");
  return 2;
}
