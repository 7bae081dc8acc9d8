// Helpers of the Windows backend's tests: a scratch folder whose name has
// spaces and Japanese in it, and files written into it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/wave_file.h"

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
