// Our own small reader of RIFF/WAVE files: plain PCM only, the way the cues
// are made, within the range the cues are made in. Every backend that loads
// the cue files checks them here first, so a file no sound library should see
// is refused with the same words on every machine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct WaveSound {
  uint16_t channels = 0, bitsPerSample = 0, blockAlign = 0;
  uint32_t sampleRate = 0, byteRate = 0;
  std::vector<uint8_t> samples;  // whole frames, as stored
};

// The largest cue file we take; ours are a few hundred kilobytes.
inline constexpr std::size_t MaxWaveBytes = 8u << 20;
// The sample rates a cue may have: from the telephone's to a studio's.
inline constexpr uint32_t LowestCueRate = 8000, HighestCueRate = 192000;
// Our longest cue lasts about two seconds; a file that plays far longer is
// not one, and a mixer converting it would need many times its size.
inline constexpr uint32_t LongestCueSeconds = 30;

// Reads a WAV held in memory. False with the reason in *why when it is not a
// whole PCM file of 1 or 2 channels at 8 or 16 bits, at a rate of
// LowestCueRate to HighestCueRate, lasting at most LongestCueSeconds.
bool ParseWave(const uint8_t* bytes, std::size_t size, WaveSound* out, std::string* why);
// The same for a file, which must be a regular file of at most MaxWaveBytes.
bool ReadWave(const std::string& path, WaveSound* out, std::string* why);
