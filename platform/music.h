// Background music: chosen on the title, kept looping, switched with Z. It
// lies with the sound side, below the rules that set it.
#pragma once
#include <cstdint>
#include <string>

// ---- whole run --------------------------------------------------------------
extern bool BgmOn;         // music chosen on the title; never cleared
extern bool MusicOn;       // music should be playing; flipped by Z
extern int32_t MusicTick;  // tick of the last look at the music

// Y to the music question: opens the piece and plays it.
void PlayMusic(const std::string& file);
// Main loop, about once a second while MusicOn: restarts a piece that has ended.
void KeepMusic();
// Z: music off, or on again from the beginning.
void ToggleMusic();
// The quit paths: stop and close the music when it was chosen.
void CloseMusic();
