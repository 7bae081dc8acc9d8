// Sound effects (five cue slots) and the MIDI music. Each backend plays them
// on its system's own sound (SDL2_mixer, DirectSound and the MIDI sequencer,
// Web Audio); the headless backend logs every command.
#pragma once
#include <string>

// The cue slots.
enum Cue : int {
  CueCry,         // the flier's cry
  CueBigBlast,    // a hit on the flier or its cage, a target shot down
  CueSmallBlast,  // a ball lost; a dropping or a block on the paddle or the shield
  CueChime,       // a right answer
  CueBuzzer,      // a wrong answer
  CueCount
};
// The cue files in the data folder, by slot: the one list of their names,
// which the sound generator writes, the build lists and the page fetches.
inline constexpr const char* CueFiles[CueCount] = {"Birdcrw2.wav", "Explod03.wav", "Explod01.wav",
                                                   "Doorchm2.wav", "Buzz03.wav"};

// RunGame, start-up: opens the audio device (falling back to a silent driver,
// with one warning, when there is none) and loads the five cues in slot order.
// Throws GameFailure naming the file when a cue cannot be loaded.
void InitSound(const std::string& dataDir);
// At the end of the program: stops and frees everything. Safe to call twice.
void ShutdownSound();

// Every hit: sets the slot's pan (hundredths of a dB; p < 0 quietens the
// right channel, p > 0 the left, +-10000 silences one side), then plays the
// slot once from its start when it is silent. A slot still playing is only
// re-panned, never restarted or doubled.
void PlayCue(int slot, int pan);
// The quiz chime and buzzer: as above without touching the pan.
void PlayCue(int slot);

// The music device. Failures are never raised: a missing file or sound font
// leaves the game silent.
void MusicOpen(const std::string& path);
void MusicPlay();
void MusicStop();
void MusicSeekStart();
void MusicClose();
// True when the query could be made; then *playing says whether the piece is
// still sounding (false once its last note has ended).
bool MusicStatus(bool* playing);
