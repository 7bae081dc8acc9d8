// The cue files' reader: whole PCM files pass, everything else is refused
// with a reason, before any sound device sees it.
#include <gtest/gtest.h>

#include "tests/win32/support.h"
#include "platform/win32/wave_reader.h"

namespace {

// Turns a parse into one string, "ok" or the refusal reason, so table cases compare a single
// value.
std::string Reason(const std::vector<uint8_t>& bytes) {
  WaveSound w;
  std::string why;
  return ParseWave(bytes.data(), bytes.size(), &w, &why) ? "ok" : why;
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
  EXPECT_EQ(w.blockAlign, 4);
  ASSERT_EQ(w.samples.size(), 400u);
  // Sample bytes are checked by index, against multiples of 7 taken as a byte.
  EXPECT_EQ(w.samples[1], 7);
  EXPECT_EQ(w.samples[399], uint8_t(399 * 7));
}

// With a block align of 4 (stereo, 16-bit), 403 data bytes hold 100 whole frames, so 400 are kept
// and the 3 left over are dropped.
TEST(WaveReader, DropsALastPartialFrame) {
  WaveSound w;
  std::string why;
  std::vector<uint8_t> bytes = MakeWave({1, 2, 16, 8000, 403});
  bytes.push_back(0);  // the data chunk's pad byte
  ASSERT_TRUE(ParseWave(bytes.data(), bytes.size(), &w, &why)) << why;
  EXPECT_EQ(w.samples.size(), 400u);
}

TEST(WaveReader, RefusesWhatIsNotAWholePcmFile) {
  std::vector<uint8_t> good = MakeWave({});
  std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
  std::vector<uint8_t> notRiff = good;
  notRiff[0] = 'X';
  std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
  // The 36-byte cut keeps the RIFF header and fmt chunk but no data chunk, and 11 bytes is too
  // short even for the RIFF/WAVE header. Each bad-field case uses a data size of whole frames, 384
  // for 6 channels and 399 for 24 bits, so that only the named field is wrong. Format 0x55 is
  // reported in decimal as 85.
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
      {MakeWave({1, 1, 16, 0, 400}), "sample rate out of range"},
      {MakeWave({1, 1, 16, 44100, 0}), "empty sound data"},
  };
  for (const auto& c : cases) EXPECT_EQ(Reason(c.bytes), c.reason);
}

TEST(WaveReader, ReadsOnlyRegularFilesOfSoundCueSize) {
  ScratchFolder dir;
  WriteBytes(dir.path + "cue.wav", MakeWave({}));
  // Its sample data alone is MaxWaveBytes long, so with the header the file is larger than that.
  std::vector<uint8_t> huge = MakeWave({1, 1, 8, 8000, uint32_t(MaxWaveBytes)});
  WriteBytes(dir.path + "huge.wav", huge);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {dir.path + "cue.wav", "ok"},
      {dir.path + "missing.wav", "no such file"},
      {dir.path, "is a directory"},
      {dir.path + "huge.wav", "too large for a sound cue"},
  };
  // The folder path itself checks that only regular files are read.
  for (const auto& c : cases) {
    WaveSound w;
    std::string why;
    EXPECT_EQ(ReadWave(c.path, &w, &why) ? "ok" : why, c.reason) << c.path;
  }
}
