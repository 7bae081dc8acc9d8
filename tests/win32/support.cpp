/*
 * These helpers let the Windows tests work on real files in a scratch folder whose path has spaces
 * and Japanese characters. The folder's path is kept as UTF-8 with forward slashes, and each file
 * helper converts it with WinPath before calling the file system. BackBuffer stands in for the
 * drawing code's buffer so the backend links on its own.
 */
#include "tests/win32/support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/display.h"
#include "platform/win32/win32.h"

namespace fs = std::filesystem;

// The tests link the backend without the shared drawing code.
Surface& BackBuffer() {
  // Made on the first call and shared by every caller after it, with all ScreenW*ScreenH pixels
  // zero.
  static Surface s{-1, ScreenW, ScreenH, std::vector<uint16_t>(ScreenW * ScreenH), false};
  return s;
}

ScratchFolder::ScratchFolder() {
  // Together with the process id, this counter gives each folder a different name, both within one
  // run and across runs.
  static int count;
  wchar_t temp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, temp);
  std::wstring name = std::wstring(temp) + L"poron \u30C6\u30B9\u30C8 " +
                      std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count);
  // Clears whatever a run that ended early may have left under the same name.
  fs::remove_all(fs::path(name));
  fs::create_directories(fs::path(name));
  path = Narrow(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  path += '/';
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing, so a failed removal passes
  // unnoticed.
  fs::remove_all(fs::path(WinPath(path)), ec);
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(fs::path(WinPath(path)), std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream f(fs::path(WinPath(path)), std::ios::binary);
  // A file that cannot be opened yields an empty vector.
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool Exists(const std::string& path) {
  // Any attributes count, so a folder exists too.
  return GetFileAttributesW(WinPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(WinPath(folder))))
    names.push_back(Narrow(entry.path().filename().wstring()));
  // The directory iterator's order is unspecified, so the names are sorted to compare them with a
  // fixed list.
  std::sort(names.begin(), names.end());
  return names;
}
