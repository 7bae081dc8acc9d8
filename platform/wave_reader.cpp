// RIFF/WAVE reading: chunk by chunk, every length checked against what is
// really there before it is trusted.
#include "platform/wave_reader.h"

#include <cstring>

#include "platform/system.h"

namespace {

// Reads n bytes as a little-endian number, working from the last byte down; for example, the bytes
// 0x44 0xAC with n = 2 give 0xAC44, which is 44100.
uint32_t Le(const uint8_t* p, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// Stores the reason and returns false, so each check can refuse and return in one statement.
bool Refuse(std::string* why, const std::string& reason) {
  *why = reason;
  return false;
}

// Reads the 16 bytes of the PCM format fields at their fixed offsets, then checks them.
bool ReadFormat(const uint8_t* p, uint32_t length, WaveSound* out, std::string* why) {
  if (length < 16) return Refuse(why, "format chunk too short");
  uint32_t tag = Le(p, 2);
  if (tag != 1) return Refuse(why, "not plain PCM (format " + std::to_string(tag) + ")");
  out->channels = uint16_t(Le(p + 2, 2));
  out->sampleRate = Le(p + 4, 4);
  out->byteRate = Le(p + 8, 4);
  out->blockAlign = uint16_t(Le(p + 12, 2));
  out->bitsPerSample = uint16_t(Le(p + 14, 2));
  if (out->channels != 1 && out->channels != 2) return Refuse(why, "not mono or stereo");
  if (out->bitsPerSample != 8 && out->bitsPerSample != 16) return Refuse(why, "not 8 or 16 bits a sample");
  if (out->sampleRate < LowestCueRate || out->sampleRate > HighestCueRate)
    return Refuse(why, "a sample rate of " + std::to_string(out->sampleRate) + " Hz, outside " +
                           std::to_string(LowestCueRate) + " to " + std::to_string(HighestCueRate));
  // The derived fields must agree with the stated ones; for example, 44100 Hz stereo at 16 bits
  // needs blockAlign 2 * 16 / 8 = 4 and byteRate 44100 * 4 = 176400.
  if (out->blockAlign != out->channels * out->bitsPerSample / 8 ||
      out->byteRate != out->sampleRate * out->blockAlign)
    return Refuse(why, "inconsistent format chunk");
  return true;
}

}  // namespace

bool ParseWave(const uint8_t* bytes, std::size_t size, WaveSound* out, std::string* why) {
  *out = WaveSound();
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
    return Refuse(why, "not a RIFF/WAVE file");
  bool format = false, data = false;
  // Each chunk needs an 8-byte header in range, and the walk stops at the first data chunk, so
  // later chunks are never read.
  for (std::size_t at = 12; at + 8 <= size && !data;) {
    const uint8_t* chunk = bytes + at;
    uint32_t length = Le(chunk + 4, 4);
    // The length is compared with the bytes left rather than added to the offset; the loop
    // condition keeps size - at - 8 from going below zero.
    if (length > size - at - 8) return Refuse(why, "truncated");
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (!ReadFormat(chunk + 8, length, out, why)) return false;
      format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!format) return Refuse(why, "sound data before its format");
      // A last partial frame is dropped rather than played as noise.
      out->samples.assign(chunk + 8, chunk + 8 + length / out->blockAlign * out->blockAlign);
      data = true;
    }
    at += 8 + std::size_t(length) + (length & 1);  // chunks are padded to even lengths
  }
  if (!format) return Refuse(why, "no format chunk");
  if (!data) return Refuse(why, "no sound data");
  if (out->samples.empty()) return Refuse(why, "empty sound data");
  // At 176400 bytes a second, this allows up to 5292000 bytes.
  if (out->samples.size() > uint64_t(LongestCueSeconds) * out->byteRate)
    return Refuse(why, "lasts " + std::to_string(out->samples.size() / out->byteRate) +
                           " seconds, far longer than a cue (" + std::to_string(LongestCueSeconds) +
                           " at most)");
  return true;
}

bool ReadWave(const std::string& path, WaveSound* out, std::string* why) {
  // One byte more than the limit, so a file longer than MaxWaveBytes reads back as more than it
  // and is refused.
  std::vector<uint8_t> bytes(MaxWaveBytes + 1);
  bool missing = false;
  std::string reason;
  long n = ReadFileBytes(path, bytes.data(), bytes.size(), &missing, &reason);
  if (n < 0) return Refuse(why, missing ? "no such file" : reason);
  if (std::size_t(n) > MaxWaveBytes) return Refuse(why, "too large for a sound cue");
  return ParseWave(bytes.data(), std::size_t(n), out, why);
}
