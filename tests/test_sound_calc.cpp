// The pure helpers every sound backend shares: the pan law and the length of a
// MIDI file. Built into the headless suites, so they run on Linux and, under
// Wine, on Windows alike.
#include <gtest/gtest.h>

#include "platform/sound_calc.h"
#include "tests/support/midi_file.h"

using namespace midi_fixture;

// ---- Pan law --------------------------------------------------------------------------------

TEST(PanGains, OneSideFullTheOtherAttenuatedByHundredthsOfADecibel) {
  struct Case {
    int pan;
    float left, right;
  } cases[] = {
      {0, 1, 1},
      {-3200, 1, 0.0251189f},  // -32 dB
      {3200, 0.0251189f, 1},
      {-5200, 1, 0.00251189f},  // -52 dB
      {5200, 0.00251189f, 1},
      {-10000, 1, 0},
      {10000, 0, 1},
      {-600, 1, 0.501187f},  // -6 dB: about half
  };
  for (const Case& c : cases) {
    float left = -1, right = -1;
    PanGains(c.pan, &left, &right);
    EXPECT_NEAR(left, c.left, 1e-6f) << "pan " << c.pan;
    EXPECT_NEAR(right, c.right, 1e-6f) << "pan " << c.pan;
  }
}

// ---- MIDI length ------------------------------------------------------------------------------

TEST(MidiSeconds, FollowsTicksTempoChangesAndTheLongestTrack) {
  struct Case {
    const char* what;
    MidiFile file;
    double seconds;
  };
  MidiFile oneTempo;  // 120 bpm, 960 ticks at 480 a quarter: two beats
  oneTempo.Track({{0, MidiFile::Tempo(500000)}, {0, NoteOn}, {960, NoteOff}}, 0);
  MidiFile tempoChange;  // a beat at 120 bpm (0.5 s a beat), then two at 240 bpm
  tempoChange.division = 96;
  tempoChange.Track({{0, MidiFile::Tempo(500000)}, {0, NoteOn}, {96, MidiFile::Tempo(250000)}}, 192);
  MidiFile defaultTempo;  // no tempo event: 120 bpm; three beats
  defaultTempo.division = 100;
  defaultTempo.Track({{0, NoteOn}, {300, NoteOff}}, 0);
  MidiFile twoTracks;  // 60 bpm in the conductor track; the notes run two beats, with running status
  twoTracks.format = 1;
  twoTracks.division = 120;
  twoTracks.Track({{0, MidiFile::Tempo(1000000)}}, 0)
      .Track({{0, Program}, {0, NoteOn}, {120, std::string("\x3C\x00", 2)}, {0, std::string("\x3E\x64", 2)}},
             120);
  MidiFile smpte;  // 25 frames a second of 40 ticks: 1000 ticks a second
  smpte.division = 0xE728;
  smpte.Track({{0, NoteOn}, {2000, NoteOff}}, 500);
  MidiFile endAfterNotes;  // the piece lasts until its end-of-track, past the last note-off
  endAfterNotes.Track({{0, NoteOn}, {480, NoteOff}}, 1440);
  MidiFile foreign = oneTempo;  // chunks of other kinds are skipped, not read as events
  foreign.foreignChunk = std::string("\x00\xFF\x51\x03\x0F\x42\x40", 7);

  Case cases[] = {
      {"one tempo", oneTempo, 1.0},         {"tempo change", tempoChange, 1.0},
      {"default tempo", defaultTempo, 1.5}, {"two tracks", twoTracks, 2.0},
      {"SMPTE time", smpte, 2.5},           {"end of track", endAfterNotes, 2.0},
      {"foreign chunk", foreign, 1.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(MidiSeconds(c.file.Bytes()), c.seconds, 1e-9) << c.what;
}

TEST(MidiSeconds, RejectsWhatIsNotAReadableMidiFile) {
  std::vector<uint8_t> whole = MidiFile().Track({{0, NoteOn}, {480, NoteOff}}, 0).Bytes();
  std::vector<uint8_t> truncated(whole.begin(), whole.end() - 3);
  std::string riff = "RIFF\x24\0\0\0WAVEfmt ";
  std::vector<uint8_t> wav(riff.begin(), riff.end());
  std::vector<uint8_t> dataFirst = MidiFile().Track({{0, std::string("\x3C\x64", 2)}}, 0).Bytes();
  for (const auto& bytes : {truncated, wav, dataFirst, std::vector<uint8_t>()})
    EXPECT_LT(MidiSeconds(bytes), 0);
}
