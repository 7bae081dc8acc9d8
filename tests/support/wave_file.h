// RIFF/WAVE files made by the tests themselves, PCM unless the tag says otherwise.
#pragma once
#include <cstdint>
#include <vector>

struct WaveSpec {
  uint16_t tag = 1, channels = 1, bits = 16;
  uint32_t rate = 22050;
  uint32_t dataBytes = 400;
  bool oddChunkFirst = false;  // a 3-byte chunk (padded to 4) before the format
};

inline std::vector<uint8_t> MakeWave(const WaveSpec& s) {
  std::vector<uint8_t> b;
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  auto id = [&](const char* four) { b.insert(b.end(), four, four + 4); };
  id("RIFF");
  put(0, 4);  // patched below
  id("WAVE");
  if (s.oddChunkFirst) {
    id("LIST");
    put(3, 4);
    b.insert(b.end(), {'a', 'b', 'c', 0});
  }
  uint16_t align = uint16_t(s.channels * s.bits / 8);
  id("fmt ");
  put(16, 4);
  put(s.tag, 2);
  put(s.channels, 2);
  put(s.rate, 4);
  put(s.rate * align, 4);
  put(align, 2);
  put(s.bits, 2);
  id("data");
  put(s.dataBytes, 4);
  for (uint32_t i = 0; i < s.dataBytes; ++i) b.push_back(uint8_t(i * 7));
  uint32_t riff = uint32_t(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = uint8_t(riff >> (8 * i));
  return b;
}
