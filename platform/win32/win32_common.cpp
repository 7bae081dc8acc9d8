// What the backend's files share: UTF-8 and UTF-16, the system's reasons in
// words, and the program's own folder.
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/system.h"
#include "platform/win32/win32.h"

std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring out(size_t(std::max(n, 0)), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
  return out;
}

std::string Narrow(const std::wstring& utf16) {
  if (utf16.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(std::max(n, 0)), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring WinPath(const std::string& path) {
  std::wstring w = Widen(path);
  std::replace(w.begin(), w.end(), L'/', L'\\');
  return w;
}

// English words, so a report reads the same on every player's machine; the
// user's language when the system has no English text for the code.
std::string SystemReason(DWORD code) {
  wchar_t* text = nullptr;
  DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  DWORD n = FormatMessageW(flags, nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                           reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (!n) n = FormatMessageW(flags, nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = n ? std::wstring(text, n) : std::wstring();
  if (text) LocalFree(text);
  while (!words.empty() &&
         (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ' || words.back() == L'.'))
    words.pop_back();
  if (words.empty()) return "system error " + std::to_string(code);
  std::replace(words.begin(), words.end(), L'\r', L' ');
  std::replace(words.begin(), words.end(), L'\n', L' ');
  return Narrow(words);
}

std::string ExeDir() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (n == 0) return "./";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  path.erase(path.find_last_of(L"\\/") + 1);
  std::replace(path.begin(), path.end(), L'\\', L'/');
  std::string dir = Narrow(path);
  return dir.empty() ? "./" : dir;
}

// A console shows UTF-16 whatever its code page; a file or a pipe gets the
// game's UTF-8 bytes, as on Linux.
bool WriteStandardStream(FILE* stream, const std::string& text) {
  HANDLE h = GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (!h || h == INVALID_HANDLE_VALUE || !GetConsoleMode(h, &mode))
    return std::fputs(text.c_str(), stream) != EOF && std::fflush(stream) == 0;
  std::fflush(stream);
  std::wstring wide = Widen(text);
  for (std::size_t done = 0; done < wide.size();) {
    DWORD written = 0;
    DWORD part = DWORD(std::min<std::size_t>(wide.size() - done, 4096));
    if (!WriteConsoleW(h, wide.data() + done, part, &written, nullptr) || written == 0) {
      errno = EIO;
      return false;
    }
    done += written;
  }
  return true;
}

void PrintError(const std::string& line) { WriteStandardStream(stderr, "poron: " + line + "\n"); }
