// A tiny Standard MIDI File builder, for the tests of the tune's length and of
// the music on each backend.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace midi_fixture {

struct MidiFile {
  uint16_t format = 0, division = 480;
  std::vector<std::string> tracks;
  std::string foreignChunk;  // a chunk of an unknown kind before the tracks, when not empty

  static void VarLen(std::string& b, uint32_t v) {
    std::string rev;
    do {
      rev.insert(rev.begin(), static_cast<char>((v & 0x7F) | (rev.empty() ? 0 : 0x80)));
      v >>= 7;
    } while (v);
    b += rev;
  }
  // Events as (delta ticks, raw bytes); every track is closed by an end-of-track event.
  MidiFile& Track(std::vector<std::pair<uint32_t, std::string>> events, uint32_t endDelta) {
    std::string body;
    for (auto& [delta, bytes] : events) {
      VarLen(body, delta);
      body += bytes;
    }
    VarLen(body, endDelta);
    body += std::string("\xFF\x2F\x00", 3);
    tracks.push_back(body);
    return *this;
  }
  static std::string Tempo(uint32_t microsPerQuarter) {
    return std::string("\xFF\x51\x03", 3) + static_cast<char>(microsPerQuarter >> 16) +
           static_cast<char>(microsPerQuarter >> 8) + static_cast<char>(microsPerQuarter);
  }
  std::vector<uint8_t> Bytes() const {
    auto be = [](std::string& b, uint32_t v, int n) {
      for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string b = "MThd";
    be(b, 6, 4);
    be(b, format, 2);
    be(b, static_cast<uint32_t>(tracks.size()), 2);
    be(b, division, 2);
    if (!foreignChunk.empty()) {
      b += "XTRA";
      be(b, static_cast<uint32_t>(foreignChunk.size()), 4);
      b += foreignChunk;
    }
    for (const std::string& t : tracks) {
      b += "MTrk";
      be(b, static_cast<uint32_t>(t.size()), 4);
      b += t;
    }
    return {b.begin(), b.end()};
  }
};

inline const std::string NoteOn = std::string("\x90\x3C\x64", 3);  // middle C
inline const std::string NoteOff = std::string("\x80\x3C\x00", 3);
inline const std::string Program = std::string("\xC0\x00", 2);

}  // namespace midi_fixture
