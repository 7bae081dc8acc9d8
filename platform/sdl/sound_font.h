// What the SDL backend's sound offers the rest of the backend: where it finds
// the General MIDI sound font for the music, and its silence while the window
// is out of sight.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Tests: the file MusicOpen prefers, and the folder whose other .sf2 files it
// falls back on (by default the system's TimGM6mb.sf2 and /usr/share/sounds/sf2).
void SetSoundFontPlaces(const std::string& preferred, const std::string& folder);

// Reads `size` bytes of a file from `at` into `into`; false when it cannot.
using FontReader = std::function<bool(uint64_t at, void* into, std::size_t size)>;
// What is wrong with a file of `size` bytes as a SoundFont 2 (or 3) the
// synthesiser can load, read through `read`: "is not a sound font", "is not a
// whole sound font", "is a broken sound font (...)"; empty when it is whole.
std::string SoundFontProblem(const FontReader& read, uint64_t size);

// The window minimised (true) or shown again (false): every cue and the music
// at volume zero meanwhile, still playing, so that the music keeps its place
// in time and the game's view of it stays true; their levels back after.
void SilenceSound(bool silent);
