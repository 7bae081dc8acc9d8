// The background music: the player's choice and its loop, over the commands
// the sound contract gives every backend (open, play, stop, seek to the start,
// status, close).
#include "game/music.h"

#include "game/state.h"
#include "platform/sound.h"

void PlayMusic(const std::string& file) {
  if (!Session.BgmOn) return;
  MusicStop();
  MusicClose();
  MusicOpen(file);
  MusicPlay();
}

void KeepMusic() {
  if (!Session.MusicOn || !Session.BgmOn) return;
  bool playing = false;
  if (MusicStatus(&playing) && !playing) {
    MusicSeekStart();
    MusicPlay();
  }
}

void ToggleMusic() {
  if (!Session.BgmOn) return;
  if (Session.MusicOn) {
    MusicStop();
    Session.MusicOn = false;
  } else {
    MusicSeekStart();
    MusicPlay();
    Session.MusicOn = true;
  }
}

void CloseMusic() {
  if (!Session.BgmOn) return;
  MusicStop();
  MusicClose();
}
