// gen_audio <outdir>: writes the game's five sound cues and its music into <outdir>.
//
// Every sound is synthesised here from the parameters below, and the noise comes from our
// own generator with fixed seeds, so two builds always produce the same bytes. The cues are
// 16-bit mono WAV at 44100 Hz; the music is a Standard MIDI File (format 1) played by the
// General MIDI sound font at run time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace {

constexpr int Rate = 44100;
constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;

using Samples = std::vector<double>;

// xorshift32: small, fast and identical everywhere, unlike std's distributions.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 1u) {}
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  double Uniform() { return (Next() >> 8) * (1.0 / 16777216.0); }  // [0, 1)
  double White() { return 2.0 * Uniform() - 1.0; }                 // [-1, 1)
};

int SampleCount(double seconds) { return static_cast<int>(std::lround(seconds * Rate)); }

// Two-pole resonant low-pass (state-variable form); the cutoff may change every sample.
struct LowPass {
  double low = 0, band = 0;
  double Step(double in, double cutoffHz, double q) {
    double f = 2.0 * std::sin(Pi * std::min(cutoffHz, Rate / 6.0) / Rate);
    low += f * band;
    double high = in - low - band / q;
    band += f * high;
    return low;
  }
};

// Band-pass resonator used for the formants of the bird's cry.
struct BandPass {
  double low = 0, band = 0;
  double Step(double in, double centreHz, double q) {
    double f = 2.0 * std::sin(Pi * centreHz / Rate);
    low += f * band;
    double high = in - low - band / q;
    band += f * high;
    return band;
  }
};

// Short linear ramps at both ends so a cue never starts or stops with a click.
void FadeEnds(Samples& s, double inSeconds, double outSeconds) {
  int in = std::min<int>(SampleCount(inSeconds), static_cast<int>(s.size()));
  int out = std::min<int>(SampleCount(outSeconds), static_cast<int>(s.size()));
  for (int i = 0; i < in; ++i) s[i] *= static_cast<double>(i) / in;
  for (int i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / out;
}

// Scales to a fixed peak so the five cues sit at the same loudness ceiling.
void Normalise(Samples& s, double peak) {
  double top = 0;
  for (double v : s) top = std::max(top, std::fabs(v));
  if (top > 0)
    for (double& v : s) v *= peak / top;
}

// ---- Bird cry: two hoarse caws, the second a little lower -------------------------------

struct Caw {
  double start, length;       // seconds
  double pitchFrom, pitchTo;  // Hz, glide over the caw
  double level;
};
constexpr Caw Caws[] = {{0.00, 0.30, 640, 520, 1.0}, {0.38, 0.34, 600, 470, 0.9}};
constexpr double CryLength = 0.80;
constexpr double CryFormants[][3] = {{1150, 6, 1.0}, {2400, 8, 0.7}, {3500, 9, 0.35}};  // Hz, Q, gain

Samples BirdCry() {
  Samples out(SampleCount(CryLength), 0.0);
  Noise noise(0xB1D5EEDu);
  for (const Caw& caw : Caws) {
    BandPass formant[3];
    double phase = 0;
    int first = SampleCount(caw.start), count = SampleCount(caw.length);
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
      double t = static_cast<double>(i) / count;
      // The pitch jumps up quickly at the start, then sags: the crow's "caw" contour.
      double rise = std::min(1.0, t / 0.12);
      double pitch = caw.pitchFrom * (0.82 + 0.18 * rise) * std::pow(caw.pitchTo / caw.pitchFrom, t);
      pitch *= 1.0 + 0.03 * noise.White();  // jitter makes the voice hoarse
      phase += pitch / Rate;
      phase -= std::floor(phase);
      double saw = 2.0 * phase - 1.0;
      double rough = 1.0 + 0.35 * std::sin(TwoPi * 72.0 * i / Rate);  // throat flutter
      double source = saw * rough + 0.25 * noise.White();
      double voiced = 0;
      for (int k = 0; k < 3; ++k)
        voiced += CryFormants[k][2] * formant[k].Step(source, CryFormants[k][0], CryFormants[k][1]);
      double env = std::min(1.0, t / 0.06) * std::min(1.0, (1.0 - t) / 0.25);
      out[first + i] += caw.level * env * voiced;
    }
  }
  // A soft clip after the envelope keeps the caws' swell and fade but adds grit.
  Normalise(out, 1.0);
  for (double& v : out) v = std::tanh(1.4 * v);
  Normalise(out, 0.85);
  FadeEnds(out, 0.002, 0.02);
  return out;
}

// ---- Explosions --------------------------------------------------------------------------

struct Blast {
  uint32_t seed;
  double length;                // seconds
  double cutoffFrom, cutoffTo;  // Hz, low-pass sweep over the tail
  double decay;                 // seconds, time constant of the noise
  double thumpFrom, thumpTo;    // Hz, the sinking low sine under the noise
  double thumpDecay, thumpLevel;
  double holdHz;   // sample-and-hold rate of the noise: lower is grittier
  double crackle;  // density of sparks per second at the start
};

// The big boom of a hit on the flier.
constexpr Blast BigBlast = {0x0E3u, 1.40, 3200, 160, 0.38, 95, 32, 0.22, 0.9, 22050, 25};
// The short, crunchy bang of a lost ball or a strike on the paddle.
constexpr Blast Crunch = {0x0E1u, 0.75, 7000, 700, 0.13, 160, 60, 0.07, 0.6, 5500, 140};

Samples Explosion(const Blast& b) {
  Samples out(SampleCount(b.length), 0.0);
  Noise noise(b.seed);
  LowPass body, rumble;
  double held = 0, holdPhase = 1, thumpPhase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double sec = static_cast<double>(i) / Rate;
    double t = sec / b.length;
    holdPhase += b.holdHz / Rate;
    if (holdPhase >= 1) {
      holdPhase -= 1;
      held = noise.White();
    }
    double cutoff = b.cutoffFrom * std::pow(b.cutoffTo / b.cutoffFrom, t);
    double attack = std::min(1.0, sec / 0.004);
    double noiseEnv = attack * std::exp(-sec / b.decay);
    // Sparks: single-sample kicks smeared by the low-pass, thinning out as the blast dies.
    double spark = noise.Uniform() < b.crackle * std::exp(-sec / b.decay) / Rate ? 6.0 * noise.White() : 0.0;
    double v = 1.6 * body.Step(held + spark, cutoff, 0.9) * noiseEnv;
    v += 1.2 * rumble.Step(noise.White(), 120, 0.7) * attack * std::exp(-sec / (2 * b.decay));
    double thumpHz = b.thumpTo + (b.thumpFrom - b.thumpTo) * std::exp(-sec / 0.08);
    thumpPhase += thumpHz / Rate;
    v += b.thumpLevel * attack * std::exp(-sec / b.thumpDecay) * std::sin(TwoPi * thumpPhase);
    out[i] = std::tanh(1.8 * v);
  }
  Normalise(out, 0.89);
  FadeEnds(out, 0.001, 0.05);
  return out;
}

// ---- Door chime: "ding-dong", high then low ----------------------------------------------

struct Strike {
  double start, pitch, level;
};
constexpr Strike ChimeStrikes[] = {{0.00, 659.26, 1.0} /* E5 */, {0.45, 523.25, 0.95} /* C5 */};
constexpr double ChimeLength = 1.90;
// Bar-chime partials: ratio to the strike's pitch, level, decay time constant in seconds.
constexpr double ChimePartials[][3] = {
    {1.0, 1.00, 0.90}, {2.0, 0.45, 0.55}, {3.01, 0.22, 0.30}, {4.16, 0.12, 0.18}, {5.43, 0.06, 0.10}};

Samples DoorChime() {
  Samples out(SampleCount(ChimeLength), 0.0);
  for (const Strike& s : ChimeStrikes) {
    for (size_t i = SampleCount(s.start); i < out.size(); ++i) {
      double sec = static_cast<double>(i) / Rate - s.start;
      double attack = std::min(1.0, sec / 0.003);
      double v = 0;
      for (const auto& p : ChimePartials)
        v += p[1] * std::exp(-sec / p[2]) * std::sin(TwoPi * s.pitch * p[0] * sec);
      out[i] += s.level * attack * v;
    }
  }
  Normalise(out, 0.85);
  FadeEnds(out, 0.0, 0.15);
  return out;
}

// ---- Buzzer: two detuned square waves, slightly overdriven --------------------------------

constexpr double BuzzLength = 0.55;
constexpr double BuzzPitches[] = {138.0, 146.5};

Samples Buzzer() {
  Samples out(SampleCount(BuzzLength), 0.0);
  LowPass tone;
  for (size_t i = 0; i < out.size(); ++i) {
    double sec = static_cast<double>(i) / Rate;
    double v = 0;
    for (double hz : BuzzPitches) v += std::fmod(sec * hz, 1.0) < 0.5 ? 0.5 : -0.5;
    double env = std::min(1.0, sec / 0.008) * std::min(1.0, (BuzzLength - sec) / 0.04);
    out[i] = std::tanh(2.5 * tone.Step(v, 2600, 0.8)) * env;
  }
  // A square wave is loud for its peak: this lines its loudness up with the other cues.
  Normalise(out, 0.50);
  return out;
}

// ---- WAV writer ----------------------------------------------------------------------------

void PutLE(std::string& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string WavBytes(const Samples& s) {
  std::string pcm;
  for (double v : s) {
    long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    PutLE(pcm, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFF, 2);
  }
  std::string b = "RIFF";
  PutLE(b, static_cast<uint32_t>(36 + pcm.size()), 4);
  b += "WAVEfmt ";
  PutLE(b, 16, 4);  // fmt chunk size
  PutLE(b, 1, 2);   // PCM
  PutLE(b, 1, 2);   // mono
  PutLE(b, Rate, 4);
  PutLE(b, Rate * 2, 4);  // bytes per second
  PutLE(b, 2, 2);         // block align
  PutLE(b, 16, 2);        // bits per sample
  b += "data";
  PutLE(b, static_cast<uint32_t>(pcm.size()), 4);
  return b + pcm;
}

// ---- The tune ------------------------------------------------------------------------------
//
// A bright march in C major at 140 beats a minute. Notes are written as name+octave and a
// length in eighths ("E5:2"); "r" is a rest. Each section lists its chords, one or two a bar;
// piano, bass, marimba and drums are derived from the chords, the melody is written out.

constexpr int Division = 480;  // ticks per quarter note
constexpr int Eighth = Division / 2;
constexpr int Bar = 8 * Eighth;
constexpr int Bpm = 140;

struct Section {
  const char* chords;  // one bar per '|'; two chords in a bar split it in halves
  const char* melody;  // empty: the melody rests
  bool marimba;        // the marimba arpeggio joins
  bool crash;          // cymbal on the first beat
};

constexpr Section Tune[] = {
    // Intro: the band alone.
    {"C|Am|F|G", "", true, true},
    // A
    {"C|Am|F|G|C|Am|Dm G|C",
     "E5:2 G5:2 C6:3 B5:1 | A5:3 G5:1 E5:2 C5:2 | F5:2 A5:2 C6:2 A5:2 | G5:3 F5:1 E5:2 D5:2 |"
     "E5:2 G5:2 C6:3 D6:1 | E6:2 C6:2 A5:4 | F5:2 A5:2 G5:2 B5:2 | C6:6 r:2",
     false, true},
    // A, second ending
    {"C|Am|F|G|C|Am|Dm G|C",
     "E5:2 G5:2 C6:3 B5:1 | A5:3 G5:1 E5:2 C5:2 | F5:2 A5:2 C6:2 A5:2 | G5:3 F5:1 E5:2 D5:2 |"
     "G5:2 E5:1 G5:1 C6:2 E6:2 | D6:2 C6:1 B5:1 A5:4 | F5:1 G5:1 A5:2 B5:1 A5:1 G5:1 B5:1 |"
     "C6:4 G5:2 C5:2",
     true, false},
    // B
    {"F|G|Em|Am|F|G|C|G",
     "A5:3 A5:1 C6:2 A5:2 | B5:3 B5:1 D6:2 B5:2 | G5:2 B5:2 E6:2 D6:2 | C6:4 A5:4 |"
     "F5:2 A5:2 C6:2 F6:2 | E6:2 D6:2 B5:2 G5:2 | E6:3 D6:1 C6:2 G5:2 | A5:2 B5:2 D6:4",
     true, true},
    // Bridge
    {"Dm|Em|F|G|Dm|Em|F|G",
     "F5:2 A5:2 D6:4 | G5:2 B5:2 E6:4 | A5:2 C6:2 F6:2 E6:2 | D6:6 r:2 |"
     "F5:1 E5:1 F5:1 A5:1 D6:4 | E5:1 D5:1 E5:1 G5:1 B5:4 | C6:2 A5:2 F5:2 A5:2 | G5:2 A5:1 B5:1 D6:4",
     true, true},
    // A again
    {"C|Am|F|G|C|Am|Dm G|C",
     "E5:2 G5:2 C6:3 B5:1 | A5:3 G5:1 E5:2 C5:2 | F5:2 A5:2 C6:2 A5:2 | G5:3 F5:1 E5:2 D5:2 |"
     "E5:2 G5:2 C6:3 D6:1 | E6:2 C6:2 A5:4 | F5:2 A5:2 G5:2 B5:2 | C6:6 r:2",
     false, true},
    {"C|Am|F|G|C|Am|Dm G|C",
     "E5:2 G5:2 C6:3 B5:1 | A5:3 G5:1 E5:2 C5:2 | F5:2 A5:2 C6:2 A5:2 | G5:3 F5:1 E5:2 D5:2 |"
     "G5:2 E5:1 G5:1 C6:2 E6:2 | D6:2 C6:1 B5:1 A5:4 | F5:1 G5:1 A5:2 B5:1 A5:1 G5:1 B5:1 |"
     "C6:4 G5:2 C5:2",
     true, false},
    // Tag: the band lands on C and lets it ring, so the restart from the intro follows on.
    {"F G|C", "A5:2 B5:2 D6:2 B5:2 | C6:8", false, true},
};

// General MIDI programs (0-based) and mix of the four pitched parts.
struct Part {
  int channel, program, volume, pan, velocity;
};
constexpr Part Melody = {0, 72, 110, 70, 100};  // piccolo
constexpr Part Piano = {1, 0, 80, 50, 72};      // acoustic grand
constexpr Part Bass = {2, 33, 105, 64, 96};     // electric bass (finger)
constexpr Part Marimba = {3, 12, 70, 84, 64};   // marimba
constexpr int DrumChannel = 9;
constexpr int Kick = 36, Snare = 38, HiHat = 42, CrashCymbal = 49;

int NoteNumber(const std::string& name) {
  static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int n = steps[name[0] - 'A'];
  size_t i = 1;
  if (i < name.size() && name[i] == '#') ++n, ++i;
  if (i < name.size() && name[i] == 'b') --n, ++i;
  int octave = std::stoi(name.substr(i));
  return 12 * (octave + 1) + n;
}

// Chord name → root (MIDI note in octave 3) and the three chord tones above it.
std::vector<int> ChordTones(const std::string& name) {
  bool minor = name.size() > 1 && name[1] == 'm';
  int root = NoteNumber(std::string(1, name[0]) + "3");
  return {root, root + (minor ? 3 : 4), root + 7, root + 12};
}

struct Event {
  int tick;
  int order;  // note-offs before note-ons at the same tick
  std::vector<uint8_t> bytes;
};

struct Track {
  std::vector<Event> events;
  void Add(int tick, std::vector<uint8_t> bytes, int order = 1) {
    events.push_back({tick, order, std::move(bytes)});
  }
  void Note(int channel, int tick, int length, int note, int velocity) {
    Add(tick,
        {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(note), static_cast<uint8_t>(velocity)});
    Add(tick + length, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(note), 0}, 0);
  }
  void Setup(const Part& p) {
    Add(0, {static_cast<uint8_t>(0xC0 | p.channel), static_cast<uint8_t>(p.program)});
    Add(0, {static_cast<uint8_t>(0xB0 | p.channel), 7, static_cast<uint8_t>(p.volume)});
    Add(0, {static_cast<uint8_t>(0xB0 | p.channel), 10, static_cast<uint8_t>(p.pan)});
    Add(0, {static_cast<uint8_t>(0xB0 | p.channel), 91, 40});  // a little reverb
  }
};

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  return parts;
}

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> words;
  for (const std::string& w : Split(s, ' '))
    if (!w.empty()) words.push_back(w);
  return words;
}

struct Arrangement {
  Track melody, piano, bass, marimba, drums;
  int end = 0;
};

void ArrangeChordBar(Arrangement& a, int barTick, const std::vector<std::string>& chords, bool marimba,
                     bool finalBar) {
  int half = Bar / static_cast<int>(chords.size());
  for (size_t c = 0; c < chords.size(); ++c) {
    std::vector<int> tones = ChordTones(chords[c]);
    int start = barTick + static_cast<int>(c) * half;
    if (finalBar) {
      for (int k = 1; k < 4; ++k) a.piano.Note(Piano.channel, start, Bar - Eighth, tones[k] + 12, 80);
      a.bass.Note(Bass.channel, start, Bar - Eighth, tones[0] - 12, Bass.velocity);
      continue;
    }
    // Oom-pah: bass on the beats (root, fifth), piano chords off the beat.
    for (int beat = 0; beat < half / Division; ++beat) {
      int t = start + beat * Division;
      int bassNote = (beat % 2 == 0 ? tones[0] : tones[2] - 12) - 12;
      a.bass.Note(Bass.channel, t, Division - 40, bassNote, Bass.velocity - (beat % 2) * 10);
      for (int k = 1; k < 4; ++k)
        a.piano.Note(Piano.channel, t + Eighth, Eighth - 30, tones[k] + 12, Piano.velocity);
    }
    if (marimba) {
      static const int pattern[] = {0, 1, 2, 3, 2, 1, 2, 1};
      for (int e = 0; e < half / Eighth; ++e)
        a.marimba.Note(Marimba.channel, start + e * Eighth, Eighth - 20, tones[pattern[e % 8]] + 12,
                       Marimba.velocity + (e % 2 == 0 ? 10 : 0));
    }
  }
  // Drums: kick on 1 and 3, snare on 2 and 4, closed hi-hat in eighths.
  for (int beat = 0; beat < 4 && !finalBar; ++beat) {
    int t = barTick + beat * Division;
    a.drums.Note(DrumChannel, t, Eighth, beat % 2 == 0 ? Kick : Snare, beat % 2 == 0 ? 100 : 88);
    a.drums.Note(DrumChannel, t, Eighth / 2, HiHat, 60);
    a.drums.Note(DrumChannel, t + Eighth, Eighth / 2, HiHat, 42);
  }
  if (finalBar) a.drums.Note(DrumChannel, barTick, Division, Kick, 100);
}

Arrangement Arrange() {
  Arrangement a;
  a.melody.Setup(Melody);
  a.piano.Setup(Piano);
  a.bass.Setup(Bass);
  a.marimba.Setup(Marimba);
  int tick = 0;
  constexpr int sections = sizeof(Tune) / sizeof(Tune[0]);
  for (int s = 0; s < sections; ++s) {
    const Section& sec = Tune[s];
    std::vector<std::string> bars = Split(sec.chords, '|');
    if (sec.crash) a.drums.Note(DrumChannel, tick, Division * 2, CrashCymbal, 96);
    for (size_t b = 0; b < bars.size(); ++b) {
      bool finalBar = s == sections - 1 && b + 1 == bars.size();
      ArrangeChordBar(a, tick + static_cast<int>(b) * Bar, Words(bars[b]), sec.marimba, finalBar);
    }
    int t = tick;
    std::string melody = sec.melody;
    std::replace(melody.begin(), melody.end(), '|', ' ');  // bar lines only help the reader
    for (const std::string& w : Words(melody)) {
      std::vector<std::string> nl = Split(w, ':');
      int length = std::stoi(nl[1]) * Eighth;
      if (nl[0] != "r") a.melody.Note(Melody.channel, t, length - 30, NoteNumber(nl[0]), Melody.velocity);
      t += length;
    }
    if (*sec.melody && t != tick + static_cast<int>(bars.size()) * Bar) {
      std::cerr << "gen_audio: melody of section " << s << " does not fill its bars\n";
      std::exit(1);
    }
    tick += static_cast<int>(bars.size()) * Bar;
  }
  a.end = tick;
  return a;
}

void PutBE(std::string& b, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutVarLen(std::string& b, uint32_t v) {
  uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = v & 0x7F;
    v >>= 7;
  } while (v);
  while (n--) b.push_back(static_cast<char>(groups[n] | (n ? 0x80 : 0)));
}

// Every track ends at the same tick, the end of the last bar, so the piece's length is whole
// bars and a restart lands on the beat.
std::string TrackChunk(Track track, int end) {
  std::stable_sort(track.events.begin(), track.events.end(), [](const Event& x, const Event& y) {
    return x.tick != y.tick ? x.tick < y.tick : x.order < y.order;
  });
  std::string body;
  int last = 0;
  for (const Event& e : track.events) {
    PutVarLen(body, static_cast<uint32_t>(e.tick - last));
    body.append(e.bytes.begin(), e.bytes.end());
    last = e.tick;
  }
  PutVarLen(body, static_cast<uint32_t>(end - last));
  body += std::string("\xFF\x2F\x00", 3);
  std::string chunk = "MTrk";
  PutBE(chunk, static_cast<uint32_t>(body.size()), 4);
  return chunk + body;
}

std::string MidiBytes() {
  Arrangement a = Arrange();
  Track conductor;
  uint32_t tempo = 60000000u / Bpm;
  conductor.Add(0, {0xFF, 0x03, 11, 'P', 'o', 'r', 'o', 'n', ' ', 'M', 'a', 'r', 'c', 'h'});
  conductor.Add(0, {0xFF, 0x51, 0x03, static_cast<uint8_t>(tempo >> 16), static_cast<uint8_t>(tempo >> 8),
                    static_cast<uint8_t>(tempo)});
  conductor.Add(0, {0xFF, 0x58, 0x04, 4, 2, 24, 8});  // 4/4
  const Track* tracks[] = {&conductor, &a.melody, &a.piano, &a.bass, &a.marimba, &a.drums};
  std::string b = "MThd";
  PutBE(b, 6, 4);
  PutBE(b, 1, 2);  // format 1
  PutBE(b, sizeof(tracks) / sizeof(tracks[0]), 2);
  PutBE(b, Division, 2);
  for (const Track* t : tracks) b += TrackChunk(*t, a.end);
  return b;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) {
    std::cerr << "gen_audio: cannot write " << path.string() << "\n";
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gen_audio <outdir>\n";
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  WriteFile(dir / CueFiles[CueCry], WavBytes(BirdCry()));
  WriteFile(dir / CueFiles[CueBigBlast], WavBytes(Explosion(BigBlast)));
  WriteFile(dir / CueFiles[CueSmallBlast], WavBytes(Explosion(Crunch)));
  WriteFile(dir / CueFiles[CueChime], WavBytes(DoorChime()));
  WriteFile(dir / CueFiles[CueBuzzer], WavBytes(Buzzer()));
  WriteFile(dir / "d01.mid", MidiBytes());
  return 0;
}
