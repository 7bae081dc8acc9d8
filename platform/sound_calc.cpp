// Pure helpers of the sound backends: the pan law and the length of a MIDI file.
// No system library, so the SDL and the web backends share them.
#include "platform/sound_calc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// ---- Reading a Standard MIDI File just far enough to know how long it lasts ----

struct MidiReader {
  const std::vector<uint8_t>& b;
  size_t at;
  size_t end;
  bool ok = true;

  uint32_t Byte() {
    if (at >= end) {
      ok = false;
      return 0;
    }
    return b[at++];
  }
  uint32_t VarLen() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      uint32_t c = Byte();
      v = (v << 7) | (c & 0x7F);
      if (!(c & 0x80)) return v;
    }
    ok = false;
    return v;
  }
  void Skip(uint32_t n) {
    if (n > end - at) ok = false;
    at = ok ? at + n : end;
  }
};

uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | b[at + i];
  return v;
}

}  // namespace

double VolumeDb(int volume) { return 20 * std::log10(double(volume) / FullVolume); }

void PanGains(int p, float* left, float* right) {
  float quiet = std::abs(p) >= 10000 ? 0.0f : static_cast<float>(std::pow(10.0, -std::abs(p) / 2000.0));
  *left = p > 0 ? quiet : 1.0f;
  *right = p < 0 ? quiet : 1.0f;
}

double MidiSeconds(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 14 || std::memcmp(bytes.data(), "MThd", 4) != 0) return -1;
  uint32_t headerLength = BigEndian(bytes, 4, 4);
  if (headerLength < 6 || headerLength > bytes.size() - 8) return -1;
  uint32_t tracks = BigEndian(bytes, 10, 2);
  uint32_t division = BigEndian(bytes, 12, 2);
  std::vector<std::pair<uint64_t, uint32_t>> tempos;  // tick, microseconds per quarter note
  uint64_t lastTick = 0;
  size_t chunk = 8 + headerLength;
  for (uint32_t track = 0; track < tracks && bytes.size() - chunk >= 8;) {
    uint32_t length = BigEndian(bytes, chunk + 4, 4);
    if (length > bytes.size() - chunk - 8) return -1;
    bool isTrack = std::memcmp(&bytes[chunk], "MTrk", 4) == 0;
    MidiReader r{bytes, chunk + 8, chunk + 8 + length};
    chunk = r.end;
    if (!isTrack) continue;  // unknown chunks are skipped, as the format asks
    ++track;
    uint64_t tick = 0;
    uint32_t running = 0;
    bool endOfTrack = false;
    while (r.ok && r.at < r.end && !endOfTrack) {
      tick += r.VarLen();
      uint32_t status = r.Byte();
      if (status & 0x80) {
        if (status < 0xF0) running = status;
      } else if (running) {
        --r.at;  // running status: this byte is the first data byte
        status = running;
      } else {
        return -1;
      }
      if (status == 0xFF) {
        uint32_t type = r.Byte();
        uint32_t n = r.VarLen();
        if (type == 0x51 && n == 3 && r.end - r.at >= 3) tempos.emplace_back(tick, BigEndian(bytes, r.at, 3));
        endOfTrack = type == 0x2F;
        r.Skip(n);
      } else if (status == 0xF0 || status == 0xF7) {
        r.Skip(r.VarLen());
      } else {
        uint32_t kind = status & 0xF0;
        r.Skip(kind == 0xC0 || kind == 0xD0 ? 1 : 2);
      }
      if (!r.ok) return -1;
      lastTick = std::max(lastTick, tick);
    }
  }
  if (division & 0x8000) {  // SMPTE time: frames per second and ticks per frame
    int framesPerSecond = -static_cast<int8_t>(division >> 8);
    int ticksPerFrame = division & 0xFF;
    if (framesPerSecond <= 0 || ticksPerFrame == 0) return -1;
    return static_cast<double>(lastTick) / (framesPerSecond * ticksPerFrame);
  }
  if (division == 0) return -1;
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  double seconds = 0;
  uint64_t from = 0;
  uint32_t tempo = 500000;  // the format's default: 120 beats a minute
  for (const auto& [at, microseconds] : tempos) {
    if (at >= lastTick) break;
    seconds += static_cast<double>(at - from) * tempo / (division * 1e6);
    from = at;
    tempo = microseconds;
  }
  return seconds + static_cast<double>(lastTick - from) * tempo / (division * 1e6);
}
