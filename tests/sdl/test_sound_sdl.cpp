// The SDL sound backend against SDL's own "disk" and "dummy" audio drivers: the disk driver
// writes the mixed output to a file, so panning, re-triggering and the music can be checked
// on the samples that would have reached the speakers.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/failure.h"
#include "platform/sdl/sound_calc.h"
#include "platform/sound.h"
#include "tests/support/midi_file.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace midi_fixture;

namespace {

// ---- Fixtures written by the tests themselves ---------------------------------------------

void PutLE(std::string& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A steady sine tone, 16-bit mono 44100 Hz, with 2-ms ramps so it starts and stops cleanly.
void WriteTone(const fs::path& path, double seconds, double hz) {
  const int rate = 44100, n = static_cast<int>(seconds * rate), ramp = rate / 500;
  std::string pcm;
  for (int i = 0; i < n; ++i) {
    double env = std::min({1.0, static_cast<double>(i) / ramp, static_cast<double>(n - 1 - i) / ramp});
    int16_t v = static_cast<int16_t>(std::lround(16000 * env * std::sin(2 * M_PI * hz * i / rate)));
    PutLE(pcm, static_cast<uint16_t>(v), 2);
  }
  std::string b = "RIFF";
  PutLE(b, static_cast<uint32_t>(36 + pcm.size()), 4);
  b += "WAVEfmt ";
  for (uint32_t v : {16u, 1u | (1u << 16), 44100u, 88200u, 2u | (16u << 16)}) PutLE(b, v, 4);
  b += "data";
  PutLE(b, static_cast<uint32_t>(pcm.size()), 4);
  std::ofstream(path, std::ios::binary) << b + pcm;
}

// A fresh folder laid out like the game's: <dir>/data/<cue files>.
struct CueFolder {
  fs::path dir;
  explicit CueFolder(double seconds = 0.4) {
    static int made = 0;
    dir = fs::temp_directory_path() /
          ("poron_sound_" + std::to_string(getpid()) + "_" + std::to_string(made++));
    fs::create_directories(dir / "data");
    for (const char* file : CueFiles) WriteTone(dir / file, seconds, 440);
  }
  ~CueFolder() { fs::remove_all(dir); }
  std::string AppDir() const { return dir.string() + "/"; }
};

// ---- Audio driver selection and the disk driver's output --------------------------------

void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

struct Stereo {
  std::vector<int16_t> left, right;
};

// Records everything mixed between construction and Finish() through SDL's disk driver.
struct DiskCapture {
  fs::path file;
  int rate = 0;
  explicit DiskCapture(const CueFolder& folder) : file(folder.dir / "out.raw") {
    UseDriver("disk");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    InitSound(folder.AppDir());
    Uint16 format = 0;
    int channels = 0;
    EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);
  }
  Stereo Finish() {
    ShutdownSound();  // closes the device, which flushes the file
    std::ifstream f(file, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Stereo s;
    for (size_t i = 0; i + 4 <= raw.size(); i += 4) {
      int16_t l, r;
      std::memcpy(&l, &raw[i], 2);
      std::memcpy(&r, &raw[i + 2], 2);
      s.left.push_back(l);
      s.right.push_back(r);
    }
    return s;
  }
};

double Rms(const std::vector<int16_t>& v, size_t from = 0) {
  double sum = 0;
  for (size_t i = from; i < v.size(); ++i) sum += static_cast<double>(v[i]) * v[i];
  return v.size() > from ? std::sqrt(sum / (v.size() - from)) : 0;
}

// Index range [first, last] of samples louder than a small threshold; {-1, -1} when silent.
std::pair<long, long> SoundingSpan(const std::vector<int16_t>& v) {
  long first = -1, last = -1;
  for (size_t i = 0; i < v.size(); ++i)
    if (std::abs(v[i]) > 200) {
      if (first < 0) first = static_cast<long>(i);
      last = static_cast<long>(i);
    }
  return {first, last};
}

void WaitWhile(bool (*condition)(), std::chrono::milliseconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (condition() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
}

}  // namespace

// ---- Loading the cues ---------------------------------------------------------------------

TEST(InitSound, ACueThatCannotBeLoadedFailsNamingItsFile) {
  for (int slot = 0; slot < CueCount; ++slot) {
    for (bool corrupt : {false, true}) {
      CueFolder folder;
      fs::path bad = folder.dir / CueFiles[slot];
      if (corrupt)
        std::ofstream(bad, std::ios::binary) << "RIFF not really a wave file";
      else
        fs::remove(bad);
      UseDriver("dummy");
      try {
        InitSound(folder.AppDir());
        ADD_FAILURE() << "no failure for " << bad << (corrupt ? " (corrupt)" : " (missing)");
      } catch (const GameFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find(bad.filename().string()), std::string::npos)
            << failure.what();
      }
      ShutdownSound();
    }
  }
}

TEST(InitSound, LoadsAllCuesAndShutsDownTwice) {
  CueFolder folder;
  UseDriver("dummy");
  ASSERT_NO_THROW(InitSound(folder.AppDir()));
  EXPECT_GE(Mix_AllocateChannels(-1), CueCount);
  ShutdownSound();
  ShutdownSound();
  PlayCue(0, 0);  // after shutdown a cue is simply not heard
  bool playing;
  EXPECT_FALSE(MusicStatus(&playing));
}

TEST(InitSound, WithoutAUsableDeviceWarnsOnceAndStillLoadsTheCues) {
  CueFolder folder;
  UseDriver("no-such-driver");
  testing::internal::CaptureStderr();
  ASSERT_NO_THROW(InitSound(folder.AppDir()));
  std::string warning = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 1) << "the silent device is open";
  PlayCue(3);
  EXPECT_TRUE(Mix_Playing(3)) << "cues still play, unheard";
  ShutdownSound();

  fs::remove(folder.dir / CueFiles[4]);
  EXPECT_THROW(InitSound(folder.AppDir()), GameFailure) << "the files are checked all the same";
  ShutdownSound();
}

// ---- Panning and re-triggering on the disk driver ---------------------------------------

bool CueOneIsPlaying() { return Mix_Playing(1) != 0; }

TEST(PlayCue, PanNegativeIsLouderOnTheLeftAndPositiveOnTheRight) {
  for (int pan : {-3200, 3200}) {
    CueFolder folder(0.2);
    DiskCapture capture(folder);
    PlayCue(1, pan);
    WaitWhile(CueOneIsPlaying, 2s);
    Stereo out = capture.Finish();
    double left = Rms(out.left), right = Rms(out.right);
    double loud = pan < 0 ? left : right, quiet = pan < 0 ? right : left;
    ASSERT_GT(loud, 1000) << "pan " << pan;
    EXPECT_GT(quiet, 0) << "pan " << pan << ": -32 dB is quiet, not silent";
    EXPECT_NEAR(20 * std::log10(quiet / loud), -32, 1.0) << "pan " << pan;
  }
}

TEST(PlayCue, ATriggerWhileSoundingOnlyRepans) {
  const double cueSeconds = 0.4;
  CueFolder folder(cueSeconds);
  DiskCapture capture(folder);
  PlayCue(1, 0);
  std::this_thread::sleep_for(150ms);
  ASSERT_TRUE(CueOneIsPlaying());
  PlayCue(1, -10000);  // still sounding: the right side goes quiet, the cue plays on
  EXPECT_TRUE(CueOneIsPlaying());
  WaitWhile(CueOneIsPlaying, 3s);
  Stereo out = capture.Finish();

  auto [leftFirst, leftLast] = SoundingSpan(out.left);
  auto [rightFirst, rightLast] = SoundingSpan(out.right);
  ASSERT_GE(leftFirst, 0);
  ASSERT_GE(rightFirst, 0) << "the cue started centred";
  double leftSeconds = static_cast<double>(leftLast - leftFirst) / capture.rate;
  // Restarting at the second trigger would have made it sound 150 ms longer.
  EXPECT_NEAR(leftSeconds, cueSeconds, 0.03);
  EXPECT_LT(rightLast, leftLast - capture.rate / 20) << "the right side fell silent mid-cue";
}

// ---- Music --------------------------------------------------------------------------------

TEST(Music, NothingOpenOrAMissingFileIsSilentNotAFailure) {
  CueFolder folder;
  UseDriver("dummy");
  InitSound(folder.AppDir());
  bool playing = true;
  EXPECT_FALSE(MusicStatus(&playing));
  EXPECT_NO_THROW(MusicOpen((folder.dir / "data" / "nothing.mid").string()));
  EXPECT_NO_THROW(MusicPlay());
  EXPECT_FALSE(MusicStatus(&playing));
  ShutdownSound();
}

TEST(Music, EndsAtTheLastTickAndRestartsFromTheTop) {
  CueFolder folder;
  fs::path mid = folder.dir / "data" / "short.mid";
  MidiFile piece;  // 0.5 s: one quarter note at 120 bpm
  piece.Track({{0, MidiFile::Tempo(500000)}, {0, Program}, {0, NoteOn}, {480, NoteOff}}, 0);
  std::vector<uint8_t> bytes = piece.Bytes();
  std::ofstream(mid, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  UseDriver("dummy");
  InitSound(folder.AppDir());
  MusicOpen(mid.string());
  bool playing = false;
  MusicPlay();
  ASSERT_TRUE(MusicStatus(&playing)) << "the piece did not open";
  EXPECT_TRUE(playing);
  std::this_thread::sleep_for(700ms);
  ASSERT_TRUE(MusicStatus(&playing));
  EXPECT_FALSE(playing) << "still reported as playing after its last tick";

  MusicSeekStart();
  MusicPlay();
  ASSERT_TRUE(MusicStatus(&playing));
  EXPECT_TRUE(playing) << "not restarted";
  MusicStop();
  ASSERT_TRUE(MusicStatus(&playing));
  EXPECT_FALSE(playing);
  MusicClose();
  EXPECT_FALSE(MusicStatus(&playing));
  ShutdownSound();
}

#ifndef PORON_DATA_DIR
#error "PORON_DATA_DIR must name the folder the generated sounds and music are written to"
#endif

TEST(Music, TheGameTuneLastsOneToTwoMinutesAndIsHeard) {
  fs::path tune = fs::path(PORON_DATA_DIR) / "d01.mid";
  std::ifstream f(tune, std::ios::binary);
  ASSERT_TRUE(f) << tune << " was not generated";
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  double seconds = MidiSeconds(bytes);
  EXPECT_GE(seconds, 60);
  EXPECT_LE(seconds, 120);

  CueFolder folder;
  DiskCapture capture(folder);
  MusicOpen(tune.string());
  MusicPlay();
  std::this_thread::sleep_for(1200ms);
  bool playing = false;
  ASSERT_TRUE(MusicStatus(&playing));
  EXPECT_TRUE(playing);
  Stereo out = capture.Finish();
  // Measured from the first note on, as loading the sound font takes a moment.
  long first = SoundingSpan(out.left).first;
  ASSERT_GE(first, 0) << "nothing was heard";
  EXPECT_GT(static_cast<long>(out.left.size()) - first, capture.rate / 4) << "heard only briefly";
  EXPECT_GT(Rms(out.left, first), 300);
  EXPECT_GT(Rms(out.right, first), 300);
}

TEST(Cues, TheGeneratedCuesLoad) {
  UseDriver("dummy");
  fs::path appDir = fs::path(PORON_DATA_DIR).parent_path();
  EXPECT_NO_THROW(InitSound(appDir.string() + "/"));
  ShutdownSound();
}
