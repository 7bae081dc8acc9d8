// Pure helpers of the sound backends, kept apart so they can be checked on tables and
// shared by the SDL and the web backends (the pan law, the length of a MIDI tune).
#pragma once
#include <cstdint>
#include <vector>

// Channel gains (0..1) for a pan of p hundredths of a dB: one side stays at full volume,
// the other drops by abs(p)/100 dB (p < 0 quietens the right, p > 0 the left); at
// +-10000 and beyond the quiet side is silent.
void PanGains(int p, float* left, float* right);

// Length in seconds of a Standard MIDI File, from its first tick to its last event (the
// end of the longest track), following every tempo change. Negative when the bytes are
// not a MIDI file we can read.
double MidiSeconds(const std::vector<uint8_t>& bytes);
