// Background music: chosen on the title, kept looping, switched with Z, over
// the music commands of the sound contract.
#pragma once
#include <cstdint>
#include <string>

// Y to the music question: opens the piece and plays it.
void PlayMusic(const std::string& file);
// Main loop, about once a second while MusicOn: restarts a piece that has ended.
void KeepMusic();
// Z: music off, or on again from the beginning.
void ToggleMusic();
// The quit paths: stop and close the music when it was chosen.
void CloseMusic();
