// What the SDL backend's sound offers the rest of the backend: where it finds
// the General MIDI sound font for the music, and its silence while the window
// is out of sight.
#pragma once
#include <string>

// Tests: the file MusicOpen prefers, and the folder whose other .sf2 files it
// falls back on (by default the system's TimGM6mb.sf2 and /usr/share/sounds/sf2).
void SetSoundFontPlaces(const std::string& preferred, const std::string& folder);

// The window minimised (true) or shown again (false): every cue and the music
// at volume zero meanwhile, still playing, so that the music keeps its place
// in time and the game's view of it stays true; their levels back after.
void SilenceSound(bool silent);
