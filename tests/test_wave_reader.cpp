// The cue files' reader, which every backend asks before its sound library:
// whole PCM files of the range the cues are made in pass, everything else is
// refused with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/wave_reader.h"
#include "tests/support/harness.h"
#include "tests/support/wave_file.h"

namespace {

// Folds a parse into one string, "ok" on success and otherwise the reason ParseWave wrote, so each
// table row is checked with a single EXPECT_EQ.
std::string Reason(const std::vector<uint8_t>& bytes) {
  WaveSound w;
  std::string why;
  return ParseWave(bytes.data(), bytes.size(), &w, &why) ? "ok" : why;
}

// The temporary stream is flushed and closed when the statement ends, so the file is complete
// before ReadWave opens it.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

TEST(WaveReader, TakesWholePcmFiles) {
  WaveSound w;
  std::string why;
  std::vector<uint8_t> bytes = MakeWave({1, 2, 16, 44100, 400, true});
  ASSERT_TRUE(ParseWave(bytes.data(), bytes.size(), &w, &why)) << why;
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.bitsPerSample, 16);
  EXPECT_EQ(w.sampleRate, 44100u);
  // Two channels of 16 bits make a 4-byte frame.
  EXPECT_EQ(w.blockAlign, 4);
  ASSERT_EQ(w.samples.size(), 400u);
  EXPECT_EQ(w.samples[1], 7);
  // Byte i is expected to hold i times 7, kept to its low byte, so the last check also shows the
  // data was not shifted or cut.
  EXPECT_EQ(w.samples[399], uint8_t(399 * 7));
}

TEST(WaveReader, DropsALastPartialFrame) {
  WaveSound w;
  std::string why;
  std::vector<uint8_t> bytes = MakeWave({1, 2, 16, 8000, 403});
  bytes.push_back(0);  // the data chunk's pad byte
  ASSERT_TRUE(ParseWave(bytes.data(), bytes.size(), &w, &why)) << why;
  // 403 bytes in 4-byte frames make 100 whole frames of 400 bytes; the 3 bytes left over are
  // dropped rather than refused.
  EXPECT_EQ(w.samples.size(), 400u);
}

TEST(WaveReader, RefusesWhatIsNotAWholePcmFile) {
  std::vector<uint8_t> good = MakeWave({});
  std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
  std::vector<uint8_t> notRiff = good;
  notRiff[0] = 'X';
  // In the usual layout the 12-byte RIFF header and the 24-byte fmt chunk fill 36 bytes, so this
  // keeps the format but has no data chunk.
  std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
  // Each refused spec breaks only one rule: 384 bytes is whole 12-byte frames for 6 channels, 399
  // is whole 3-byte frames at 24 bits, and format 0x55 is reported in decimal as 85.
  const struct {
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {good, "ok"},
      {MakeWave({1, 1, 8, 11025, 10}), "ok"},
      {truncated, "truncated"},
      {notRiff, "not a RIFF/WAVE file"},
      {std::vector<uint8_t>(good.begin(), good.begin() + 11), "not a RIFF/WAVE file"},
      {noData, "no sound data"},
      {MakeWave({3, 1, 32, 44100, 400}), "not plain PCM (format 3)"},
      {MakeWave({0x55, 1, 16, 44100, 400}), "not plain PCM (format 85)"},
      {MakeWave({1, 6, 16, 44100, 384}), "not mono or stereo"},
      {MakeWave({1, 1, 24, 44100, 399}), "not 8 or 16 bits a sample"},
      {MakeWave({1, 1, 16, 44100, 0}), "empty sound data"},
  };
  for (const auto& c : cases) EXPECT_EQ(Reason(c.bytes), c.reason);
}

// Files under the size cap that no cue is like: a mixer converting one to its
// own rate would need far more than the file (8 MB at 100 Hz crashed SDL's
// conversion), or would hold and convert many minutes of sound.
TEST(WaveReader, RefusesRatesAndLengthsNoCueHas) {
  const uint32_t eightMegabytes = 8000000;
  // Length is bytes over bytes per second, in whole seconds: 240000 bytes at 8000 Hz is exactly 30
  // and passes, one byte more still reads as 30 but is refused, and 8000000 bytes give 1000.
  const struct {
    WaveSpec spec;
    const char* reason;
  } cases[] = {
      {{1, 1, 8, 100, eightMegabytes}, "a sample rate of 100 Hz, outside 8000 to 192000"},
      {{1, 1, 16, 0, 400}, "a sample rate of 0 Hz, outside 8000 to 192000"},
      {{1, 1, 16, 7999, 400}, "a sample rate of 7999 Hz, outside 8000 to 192000"},
      {{1, 2, 16, 192001, 400}, "a sample rate of 192001 Hz, outside 8000 to 192000"},
      {{1, 1, 8, 8000, 8000 * 30}, "ok"},
      {{1, 2, 16, 192000, 400}, "ok"},
      {{1, 1, 8, 8000, 8000 * 30 + 1}, "lasts 30 seconds, far longer than a cue (30 at most)"},
      {{1, 1, 8, 8000, eightMegabytes}, "lasts 1000 seconds, far longer than a cue (30 at most)"},
      {{1, 2, 16, 44100, 4 * 44100 * 31}, "lasts 31 seconds, far longer than a cue (30 at most)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Reason(MakeWave(c.spec)), c.reason) << c.spec.rate << " Hz";
}

TEST(WaveReader, ReadsOnlyRegularFilesOfSoundCueSize) {
  harness::Boot();
  const std::string dir = harness::Dir();
  WriteBytes(dir + "cue.wav", MakeWave({}));
  // The data alone is MaxWaveBytes, so the headers push the file past the cap and it is refused
  // for size.
  WriteBytes(dir + "huge.wav", MakeWave({1, 1, 8, 8000, uint32_t(MaxWaveBytes)}));
  // A directory with a .wav name shows that ReadWave checks what kind of entry the path is.
  std::filesystem::create_directory(dir + "folder.wav");
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {dir + "cue.wav", "ok"},
      {dir + "missing.wav", "no such file"},
      {dir + "folder.wav", "is a directory"},
      {dir + "huge.wav", "too large for a sound cue"},
  };
  for (const auto& c : cases) {
    WaveSound w;
    std::string why;
    EXPECT_EQ(ReadWave(c.path, &w, &why) ? "ok" : why, c.reason) << c.path;
  }
}
