// Loading the cues on Windows: a bad or missing file ends the start with
// its name and reason; with or without a sound device, play goes on.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/failure.h"
#include "platform/sound.h"
#include "tests/win32/support.h"
#include "platform/win32/win32.h"

namespace {

std::string InitSoundFailure(const std::string& dir) {
  try {
    InitSound(dir);
  } catch (const GameFailure& f) {
    return f.what();
  }
  return "";
}

void WriteCues(const std::string& dir) {
  for (const char* cue : CueFiles) WriteBytes(dir + cue, MakeWave({}));
}

}  // namespace

TEST(Win32Sound, ABadOrMissingCueEndsTheStartNamingIt) {
  ScratchFolder dir;
  WriteCues(dir.path);
  std::string buzzer = dir.path + CueFiles[4];
  DeleteFileW(WinPath(buzzer).c_str());
  // Named as the player finds it in Explorer.
  std::string shown = buzzer;
  std::replace(shown.begin(), shown.end(), '/', '\\');
  EXPECT_EQ(InitSoundFailure(dir.path), "cannot load sound file " + shown + ": no such file");
  WriteBytes(buzzer, MakeWave({3, 1, 32, 44100, 400}));
  EXPECT_EQ(InitSoundFailure(dir.path), "cannot load sound file " + shown + ": not plain PCM (format 3)");
  ShutdownSound();
}

TEST(Win32Sound, PlaysAndRepansWithOrWithoutADevice) {
  ScratchFolder dir;
  WriteCues(dir.path);
  ASSERT_EQ(InitSoundFailure(dir.path), "");
  for (int pan : {-10000, -3200, 0, 5200, 10000, 20000}) PlayCue(1, pan);
  PlayCue(3);
  PlayCue(CueCount, 0);  // no such slot: nothing
  PlayCue(-1);
  ShutdownSound();
  ShutdownSound();  // twice is safe
}

TEST(Win32Sound, AMissingTuneIsSilence) {
  ScratchFolder dir;
  bool playing = true;
  MusicOpen(dir.path + "data/d01.mid");
  EXPECT_FALSE(MusicStatus(&playing));
  MusicPlay();
  MusicStop();
  MusicSeekStart();
  MusicClose();
  EXPECT_FALSE(MusicStatus(&playing));
}
