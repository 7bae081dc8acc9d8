// The background music, the same for every backend: the game's choice and its
// loop over the commands the music device knows (open, play, stop, seek to the
// start, status, close).
#include "platform/music.h"

#include "platform/sound.h"
#include "platform/system.h"

bool BgmOn, MusicOn;
int32_t MusicTick;

void PlayMusic(const std::string& file) {
  if (!BgmOn) return;
  MusicStop();
  MusicClose();
  MusicOpen(file);
  MusicPlay();
}

void KeepMusic() {
  if (!MusicOn || !BgmOn) return;
  bool playing = false;
  if (MusicStatus(&playing) && !playing) {
    MusicSeekStart();
    MusicPlay();
  }
}

void ToggleMusic() {
  if (!BgmOn) return;
  if (MusicOn) {
    MusicStop();
    MusicOn = false;
  } else {
    MusicSeekStart();
    MusicPlay();
    MusicOn = true;
  }
}

void CloseMusic() {
  if (!BgmOn) return;
  MusicStop();
  MusicClose();
}
