// Helpers of the Windows backend's tests: a scratch folder whose name has
// spaces and Japanese in it, and files written into it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A new empty folder under the system's temporary folder, removed with all
// it holds at the end of the test. Its path is UTF-8 and ends in '/'.
struct ScratchFolder {
  ScratchFolder();
  ~ScratchFolder();
  std::string path;
};

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);
bool Exists(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& folder);

// A RIFF/WAVE file's bytes, PCM unless the tag says otherwise.
struct WaveSpec {
  uint16_t tag = 1, channels = 1, bits = 16;
  uint32_t rate = 22050;
  uint32_t dataBytes = 400;
  bool oddChunkFirst = false;  // a 3-byte chunk (padded to 4) before the format
};
std::vector<uint8_t> MakeWave(const WaveSpec& s);
