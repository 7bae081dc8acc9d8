// Pure helpers of the sound backends, kept apart so they can be checked on tables and
// shared by the SDL, Win32 and web backends (the volumes, the pan law, the length of a
// MIDI tune).
#pragma once
#include <cstdint>
#include <vector>

// Headroom, the same in every mix. The five cues peak at 0.50 to 0.89 of full scale each,
// so all five at once can add up to 3.98 times full scale, whatever their offsets; the tune
// peaks at 0.78. At these volumes (of 128, SDL_mixer's full volume) the worst case stays
// under full scale (3.98 x 28/128 + 0.78 x 17/128 = 0.97), so nothing is ever clipped, and
// a single cue still sounds about 8 dB above the music.
inline constexpr int FullVolume = 128;
inline constexpr int CueVolume = 28;
inline constexpr int MusicVolume = 17;
// A volume of FullVolume as a level in decibels (0 at full volume): DirectSound takes
// hundredths of these.
double VolumeDb(int volume);

// Channel gains (0..1) for a pan of p hundredths of a dB: one side stays at full volume,
// the other drops by abs(p)/100 dB (p < 0 quietens the right, p > 0 the left); at
// +-10000 and beyond the quiet side is silent.
void PanGains(int p, float* left, float* right);

// Length in seconds of a Standard MIDI File, from its first tick to its last event (the
// end of the longest track), following every tempo change. Negative when the bytes are
// not a MIDI file we can read.
double MidiSeconds(const std::vector<uint8_t>& bytes);
