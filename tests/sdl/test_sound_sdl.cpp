// The SDL sound backend against SDL's own "disk" and "dummy" audio drivers: the disk driver
// writes the mixed output to a file, so panning, re-triggering and the music can be checked
// on the samples that would have reached the speakers.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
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
#include "platform/sdl/sound_font.h"
#include "platform/sound.h"
#include "platform/sound_calc.h"
#include "platform/system.h"
#include "tests/support/midi_file.h"
#include "tests/support/wave_file.h"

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

// A fresh data folder holding the cue files.
struct CueFolder {
  fs::path dir;
  explicit CueFolder(double seconds = 0.4) {
    static int made = 0;
    dir = fs::temp_directory_path() /
          ("poron_sound_" + std::to_string(getpid()) + "_" + std::to_string(made++));
    fs::create_directories(dir);
    for (const char* file : CueFiles) WriteTone(dir / file, seconds, 440);
  }
  ~CueFolder() { fs::remove_all(dir); }
  std::string DataDir() const { return dir.string() + "/"; }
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
  DiskCapture(const std::string& dataDir, const fs::path& out) : file(out) {
    UseDriver("disk");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    InitSound(dataDir);
    Uint16 format = 0;
    int channels = 0;
    EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);
  }
  explicit DiskCapture(const CueFolder& folder) : DiskCapture(folder.DataDir(), folder.dir / "out.raw") {}
  // Stereo frames written so far (to within the file's buffer).
  long Frames() const {
    std::error_code ec;
    auto bytes = fs::file_size(file, ec);
    return ec ? 0 : static_cast<long>(bytes / 4);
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

double Rms(const std::vector<int16_t>& v, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, v.size());
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(v[i]) * v[i];
  return to > from ? std::sqrt(sum / (to - from)) : 0;
}

double Dbfs(double rms) { return 20 * std::log10(std::max(rms, 1e-9) / 32768); }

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
        InitSound(folder.DataDir());
        ADD_FAILURE() << "no failure for " << bad << (corrupt ? " (corrupt)" : " (missing)");
      } catch (const GameFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find(bad.filename().string()), std::string::npos)
            << failure.what();
      }
      ShutdownSound();
    }
  }
}

// What may stand where a sound file should be, and the plain reason given for it.
struct OddFile {
  const char* name;
  void (*make)(const fs::path& path);
  const char* reason;
};
const OddFile oddFiles[] = {
    {"missing", [](const fs::path& p) { fs::remove(p); }, "No such file or directory"},
    {"directory",
     [](const fs::path& p) {
       fs::remove(p);
       fs::create_directory(p);
     },
     "is a directory"},
    {"fifo",
     [](const fs::path& p) {
       fs::remove(p);
       ASSERT_EQ(mkfifo(p.c_str(), 0644), 0);
     },
     "is not a regular file"},
    {"link to /dev/zero",
     [](const fs::path& p) {
       fs::remove(p);
       fs::create_symlink("/dev/zero", p);
     },
     "is not a regular file"},
    {"huge", [](const fs::path& p) { fs::resize_file(p, 64 << 20); }, "is too large (over "},
};

// A FIFO would hang the start, /dev/zero would fill the memory: only regular
// files of a sane size are opened, and the failure says why in plain words.
TEST(InitSound, ACueThatIsNoRegularFileOrHugeEndsTheStartSayingWhy) {
  for (const OddFile& odd : oddFiles) {
    CueFolder folder;
    fs::path bad = folder.dir / CueFiles[2];
    if (!fs::exists(bad)) std::ofstream(bad) << "";
    odd.make(bad);
    UseDriver("dummy");
    alarm(20);  // a load that waits on the FIFO ends the test run here
    try {
      InitSound(folder.DataDir());
      ADD_FAILURE() << "no failure for " << odd.name;
    } catch (const GameFailure& failure) {
      EXPECT_EQ(std::string(failure.what()).rfind("cannot open " + bad.string() + ": " + odd.reason, 0), 0u)
          << odd.name << ": " << failure.what();
    }
    alarm(0);
    ShutdownSound();
  }
}

TEST(InitSound, AnEmptyCueSaysSo) {
  CueFolder folder;
  fs::path bad = folder.dir / CueFiles[0];
  std::ofstream(bad, std::ios::trunc).close();
  UseDriver("dummy");
  try {
    InitSound(folder.DataDir());
    ADD_FAILURE() << "no failure for an empty cue";
  } catch (const GameFailure& failure) {
    EXPECT_EQ(std::string(failure.what()), "cannot load sound file " + bad.string() + ": is empty");
  }
  ShutdownSound();
}

// Valid WAV files under the size cap that are nothing like a cue: at 100 Hz
// SDL's conversion to the mixer's rate ran past its buffer (SIGSEGV); at 8 kHz
// the start converted and held 1000 seconds of sound. Both are refused before
// the mixer sees them, with or without a device.
TEST(InitSound, ACueUnlikeAnyOfOursEndsTheStartBeforeTheMixerSeesIt) {
  const struct {
    WaveSpec spec;
    const char* reason;
  } cases[] = {
      {{1, 1, 8, 100, 8000000}, "a sample rate of 100 Hz, outside 8000 to 192000"},
      {{1, 1, 8, 8000, 8000000}, "lasts 1000 seconds, far longer than a cue (30 at most)"},
  };
  for (const auto& c : cases) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
      CueFolder folder;
      fs::path bad = folder.dir / CueFiles[4];
      std::vector<uint8_t> bytes = MakeWave(c.spec);
      std::ofstream(bad, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      UseDriver(driver);
      testing::internal::CaptureStderr();
      try {
        InitSound(folder.DataDir());
        ADD_FAILURE() << "no failure for " << c.reason;
      } catch (const GameFailure& failure) {
        EXPECT_EQ(std::string(failure.what()), "cannot load sound file " + bad.string() + ": " + c.reason);
      }
      testing::internal::GetCapturedStderr();
      ShutdownSound();
    }
  }
}

TEST(InitSound, LoadsAllCuesAndShutsDownTwice) {
  CueFolder folder;
  UseDriver("dummy");
  ASSERT_NO_THROW(InitSound(folder.DataDir()));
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
  ASSERT_NO_THROW(InitSound(folder.DataDir()));
  std::string warning = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 1) << "the silent device is open";
  PlayCue(3);
  EXPECT_TRUE(Mix_Playing(3)) << "cues still play, unheard";
  ShutdownSound();

  fs::remove(folder.dir / CueFiles[4]);
  EXPECT_THROW(InitSound(folder.DataDir()), GameFailure) << "the files are checked all the same";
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

// ---- Out of sight -------------------------------------------------------------------------

void PushWindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

int hiddenCalls;

// A minimised window is out of sight and out of hearing: the game hears of it
// (it pauses play) and a cue played meanwhile is silent; shown again, cues
// sound. The focus lost alone changes neither.
TEST(Silence, AMinimisedWindowIsSilentUntilShownAgainAndTheGameHearsOfIt) {
  CueFolder folder(0.2);
  DiskCapture capture(folder);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  hiddenCalls = 0;
  SetEventHandlers({nullptr, nullptr, nullptr, [] { ++hiddenCalls; }});
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  DoEvents();
  EXPECT_EQ(hiddenCalls, 0);
  EXPECT_EQ(Mix_Volume(-1, -1), CueVolume);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  DoEvents();
  EXPECT_EQ(hiddenCalls, 1);
  PlayCue(1, 0);
  WaitWhile(CueOneIsPlaying, 2s);
  long shownAt = capture.Frames();
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  DoEvents();
  PlayCue(1, 0);
  WaitWhile(CueOneIsPlaying, 2s);
  Stereo out = capture.Finish();
  SetEventHandlers({});
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  EXPECT_EQ(hiddenCalls, 1);
  ASSERT_GT(shownAt, capture.rate / 10) << "the silent cue ran its course first";
  EXPECT_EQ(Rms(out.left, 0, size_t(shownAt) * 9 / 10), 0) << "a cue sounded while minimised";
  EXPECT_GT(Rms(out.left, size_t(shownAt)), 1000) << "no cue once shown again";
}

// ---- Music --------------------------------------------------------------------------------

TEST(Music, NothingOpenOrAMissingFileIsSilentNotAFailure) {
  CueFolder folder;
  UseDriver("dummy");
  InitSound(folder.DataDir());
  bool playing = true;
  EXPECT_FALSE(MusicStatus(&playing));
  EXPECT_NO_THROW(MusicOpen((folder.dir / "nothing.mid").string()));
  EXPECT_NO_THROW(MusicPlay());
  EXPECT_FALSE(MusicStatus(&playing));
  ShutdownSound();
}

// A bad tune leaves the game silent and playing, with one warning naming it.
TEST(Music, ATuneThatIsNoRegularFileOrHugeIsSilentWithOneWarning) {
  for (const OddFile& odd : oddFiles) {
    CueFolder folder;
    fs::path tune = folder.dir / "d01.mid";
    std::ofstream(tune) << "";
    odd.make(tune);
    UseDriver("dummy");
    InitSound(folder.DataDir());
    testing::internal::CaptureStderr();
    alarm(20);
    EXPECT_NO_THROW(MusicOpen(tune.string())) << odd.name;
    alarm(0);
    MusicPlay();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("poron: warning: " + tune.string() + ": " + odd.reason, 0), 0u)
        << odd.name << ": " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    bool playing;
    EXPECT_FALSE(MusicStatus(&playing)) << odd.name;
    ShutdownSound();
  }
}

// The synthesiser stops a broken file at its first bad event with an error of
// its own, which the once-a-second restart used to repeat all session long.
TEST(Music, ABrokenTuneWarnsOnceAndIsNotRetried) {
  CueFolder folder;
  fs::path tune = folder.dir / "d01.mid";
  std::ofstream(tune, std::ios::binary)
      << std::string("MThd\0\0\0\6\0\0\0\1\1\xE0MTrk\0\0\0\x10garbagegarbage!!", 38);
  UseDriver("dummy");
  InitSound(folder.DataDir());
  testing::internal::CaptureStderr();
  MusicOpen(tune.string());
  for (int second = 0; second < 4; ++second) {
    MusicSeekStart();
    MusicPlay();
    std::this_thread::sleep_for(100ms);
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "poron: warning: " + tune.string() +
                     ": is not a MIDI file the game can play; the game plays without music\n");
  ShutdownSound();
}

// A file that is no sound font, only the start of one, or one with the right
// header and a broken inside, used to go to the synthesiser, which printed
// nine lines of its own and played nothing: now the game says so once, as for
// a missing tune, or takes another font that is whole.
TEST(Music, ASoundFontThatIsNotOneGivesOneWarningOrAnotherFont) {
  const fs::path systemFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  ASSERT_TRUE(fs::is_regular_file(systemFont)) << "the packaged sound font is missing";
  std::ifstream in(systemFont, std::ios::binary);
  std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string riffWave = "RIFF";
  PutLE(riffWave, 4, 4);
  riffWave += "WAVE";
  // The right header and length over a body that is no sound font's.
  std::string zeros = whole.substr(0, 12) + std::string(whole.size() - 12, '\0');
  // The font with one of its hydra's tables changed: its preset headers'
  // length one record longer than the table, or the terminal header's first
  // bag past the last bag.
  const std::size_t phdr = whole.find("phdr");
  ASSERT_NE(phdr, std::string::npos);
  const uint32_t phdrSize = uint32_t(uint8_t(whole[phdr + 4])) | uint32_t(uint8_t(whole[phdr + 5])) << 8 |
                            uint32_t(uint8_t(whole[phdr + 6])) << 16;
  std::string longHeaders = whole;
  longHeaders[phdr + 4] = char(uint8_t(whole[phdr + 4]) + 1);
  std::string bagPastEnd = whole;
  bagPastEnd[phdr + 8 + phdrSize - 38 + 24] = char(uint8_t(whole[phdr + 8 + phdrSize - 38 + 24]) + 5);
  struct Case {
    const char* name;
    std::string bytes;
    bool wholeFontBeside;  // a whole font as well, later in name order
    const char* problem;   // empty: the music plays
  } cases[] = {
      {"text", "not a sound font at all\n", false, "is not a sound font"},
      {"empty", "", false, "is not a sound font"},
      {"a wave file", riffWave, false, "is not a sound font"},
      {"cut short", whole.substr(0, 100000), false, "is not a whole sound font"},
      {"longer", whole + "trailing", false, "is not a whole sound font"},
      {"the right header, a body of zeros", zeros, false,
       "is a broken sound font (no INFO list where it belongs)"},
      {"a table of part of a record", longHeaders, false,
       "is a broken sound font (its phdr table is not whole records)"},
      {"a table pointing past another", bagPastEnd, false,
       "is a broken sound font (its phdr table points past its pbag table)"},
      {"a broken body, a whole font beside", zeros, true, ""},
      {"text, a whole font beside", "not a sound font at all\n", true, ""},
  };
  fs::path tune = fs::path(PORON_DATA_DIR) / "d01.mid";
  for (const Case& c : cases) {
    CueFolder folder;
    fs::path fonts = folder.dir / "sf2";
    fs::create_directory(fonts);
    fs::path preferred = fonts / "Preferred.sf2";
    std::ofstream(preferred, std::ios::binary) << c.bytes;
    if (c.wholeFontBeside) fs::create_symlink(systemFont, fonts / "Whole.sf2");
    SetSoundFontPlaces(preferred.string(), fonts.string());
    UseDriver("dummy");
    InitSound(folder.DataDir());
    testing::internal::CaptureStderr();
    MusicOpen(tune.string());
    MusicPlay();
    std::this_thread::sleep_for(300ms);
    bool playing = false;
    bool open = MusicStatus(&playing);
    ShutdownSound();
    std::string err = testing::internal::GetCapturedStderr();
    if (*c.problem) {
      EXPECT_EQ(err, "poron: warning: " + tune.string() + ": sound font " + preferred.string() + " " +
                         c.problem + "; the game plays without music\n")
          << c.name;
      EXPECT_FALSE(open) << c.name;
    } else {
      EXPECT_EQ(err, "") << c.name;
      EXPECT_TRUE(open && playing) << c.name;
    }
  }
  SetSoundFontPlaces(systemFont.string(), systemFont.parent_path().string());
}

TEST(Music, EndsAtTheLastTickAndRestartsFromTheTop) {
  CueFolder folder;
  fs::path mid = folder.dir / "short.mid";
  MidiFile piece;  // 0.5 s: one quarter note at 120 bpm
  piece.Track({{0, MidiFile::Tempo(500000)}, {0, Program}, {0, NoteOn}, {480, NoteOff}}, 0);
  std::vector<uint8_t> bytes = piece.Bytes();
  std::ofstream(mid, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  UseDriver("dummy");
  InitSound(folder.DataDir());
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
  // The tune sits well under the cues: its first bars are about -37 dBFS (460 of 32768).
  EXPECT_GT(Rms(out.left, first), 150);
  EXPECT_GT(Rms(out.right, first), 150);
}

// ---- Headroom: the loudest moment the game can make -------------------------------------

bool AnyCueIsPlaying() { return Mix_Playing(-1) != 0; }

// The tune, and all five cues started in one frame, again and again at pans from one edge to
// the other: the mix never reaches full scale (it would crackle), and the cues still stand
// well above the music.
TEST(Mix, EveryCueAtOnceOverTheTuneNeverReachesFullScale) {
  const int pans[][3] = {{0, 0, 0}, {-5200, -3200, 3200}, {3200, 5200, -5200}, {-10000, 0, 10000}};
  fs::path out = fs::temp_directory_path() / ("poron_mix_" + std::to_string(getpid()) + ".raw");
  DiskCapture capture(std::string(PORON_DATA_DIR) + "/", out);
  MusicOpen((fs::path(PORON_DATA_DIR) / "d01.mid").string());
  MusicPlay();
  std::this_thread::sleep_for(1500ms);  // the sound font loads and the tune gets going
  long musicFrom = capture.Frames();
  std::this_thread::sleep_for(1500ms);
  long musicTo = capture.Frames();
  std::vector<long> starts;
  for (const auto& pan : pans) {
    starts.push_back(capture.Frames());
    for (int slot = 0; slot < 3; ++slot) PlayCue(slot, pan[slot]);
    PlayCue(3);
    PlayCue(4);
    WaitWhile(AnyCueIsPlaying, 3s);
  }
  Stereo mix = capture.Finish();
  fs::remove(out);

  long clipped = 0;
  for (const auto* side : {&mix.left, &mix.right})
    clipped += std::count_if(side->begin(), side->end(), [](int16_t v) { return v >= 32767 || v <= -32768; });
  EXPECT_EQ(clipped, 0) << "samples at full scale";
  double music = Dbfs(std::max(Rms(mix.left, musicFrom, musicTo), Rms(mix.right, musicFrom, musicTo)));
  double cues = 0;  // the quietest of the cue windows, on its louder side
  for (long from : starts) {
    size_t to = from + capture.rate / 2;
    double loud = Dbfs(std::max(Rms(mix.left, from, to), Rms(mix.right, from, to)));
    cues = from == starts.front() ? loud : std::min(cues, loud);
  }
  std::printf("music alone %.1f dBFS, five cues over it (first half second) %.1f dBFS\n", music, cues);
  ASSERT_GT(music, -60) << "the tune was not heard";
  EXPECT_GT(cues - music, 10) << "the cues must stand clearly above the music";
}

TEST(Cues, TheGeneratedCuesLoad) {
  UseDriver("dummy");
  EXPECT_NO_THROW(InitSound(std::string(PORON_DATA_DIR) + "/"));
  ShutdownSound();
}
