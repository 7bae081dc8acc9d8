// Where the SDL backend finds the General MIDI sound font for the music.
#pragma once
#include <string>

// Tests: the file MusicOpen prefers, and the folder whose other .sf2 files it
// falls back on (by default the system's TimGM6mb.sf2 and /usr/share/sounds/sf2).
void SetSoundFontPlaces(const std::string& preferred, const std::string& folder);
