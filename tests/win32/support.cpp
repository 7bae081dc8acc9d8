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
  static Surface s{-1, ScreenW, ScreenH, std::vector<uint16_t>(ScreenW * ScreenH), false};
  return s;
}

ScratchFolder::ScratchFolder() {
  static int count;
  wchar_t temp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, temp);
  std::wstring name = std::wstring(temp) + L"poron \u30C6\u30B9\u30C8 " +
                      std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count);
  fs::remove_all(fs::path(name));
  fs::create_directories(fs::path(name));
  path = Narrow(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  path += '/';
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  fs::remove_all(fs::path(WinPath(path)), ec);
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(fs::path(WinPath(path)), std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream f(fs::path(WinPath(path)), std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool Exists(const std::string& path) {
  return GetFileAttributesW(WinPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(WinPath(folder))))
    names.push_back(Narrow(entry.path().filename().wstring()));
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

void Put(std::vector<uint8_t>& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void PutId(std::vector<uint8_t>& b, const char* id) { b.insert(b.end(), id, id + 4); }

}  // namespace

std::vector<uint8_t> MakeWave(const WaveSpec& s) {
  std::vector<uint8_t> b;
  PutId(b, "RIFF");
  Put(b, 0, 4);  // patched below
  PutId(b, "WAVE");
  if (s.oddChunkFirst) {
    PutId(b, "LIST");
    Put(b, 3, 4);
    b.insert(b.end(), {'a', 'b', 'c', 0});
  }
  uint16_t align = uint16_t(s.channels * s.bits / 8);
  PutId(b, "fmt ");
  Put(b, 16, 4);
  Put(b, s.tag, 2);
  Put(b, s.channels, 2);
  Put(b, s.rate, 4);
  Put(b, s.rate * align, 4);
  Put(b, align, 2);
  Put(b, s.bits, 2);
  PutId(b, "data");
  Put(b, s.dataBytes, 4);
  for (uint32_t i = 0; i < s.dataBytes; ++i) b.push_back(uint8_t(i * 7));
  uint32_t riff = uint32_t(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = uint8_t(riff >> (8 * i));
  return b;
}
