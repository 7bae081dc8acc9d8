// Sound on Web Audio. The page fetches and decodes the five cues before the
// program starts (page/glue.js), so loading here only asks whether each
// arrived; the tune comes after the start. Every cue slot has its own left
// and right gain, set by the same pan law as on the desktop, and a slot still
// sounding is only re-panned.
#include <emscripten.h>

#include <string>

#include "platform/failure.h"
#include "platform/sound.h"
#include "platform/sound_calc.h"
#include "platform/web/web.h"

// The JavaScript side, in page/glue.js; clang-format would mangle it.
// clang-format off
// Empty when the file arrived and decoded; else why not.
EM_JS(void, JsSoundProblem, (const char* file, char* why, int size), {
  stringToUTF8(Poron.soundProblem(UTF8ToString(file)), why, size);
});
EM_JS(void, JsShutdownSound, (), { Poron.shutdownSound(); });
EM_JS(void, JsSetPan, (int slot, float left, float right), { Poron.setPan(slot, left, right); });
EM_JS(void, JsPlayCue, (int slot), { Poron.playCue(slot); });
EM_JS(int, JsMusicOpen, (const char* file), { return Poron.musicOpen(UTF8ToString(file)) ? 1 : 0; });
EM_JS(void, JsMusicPlay, (), { Poron.musicPlay(); });
EM_JS(void, JsMusicStop, (), { Poron.musicStop(); });
EM_JS(void, JsMusicClose, (), { Poron.musicClose(); });
EM_JS(int, JsMusicPlaying, (), { return Poron.musicPlaying() ? 1 : 0; });
// clang-format on

namespace {

bool musicOpen;

}  // namespace

std::string web::PageFile(const std::string& path) {
  return path.rfind("./", 0) == 0 ? path.substr(2) : path;
}

void InitSound(const std::string& appDir) {
  for (const char* cue : CueFiles) {
    char why[256];
    JsSoundProblem(web::PageFile(appDir + cue).c_str(), why, sizeof why);
    if (why[0]) throw GameFailure("cannot load sound file " + web::PageFile(appDir + cue) + ": " + why);
  }
}

void ShutdownSound() {
  JsShutdownSound();
  musicOpen = false;
}

void PlayCue(int slot, int pan) {
  if (slot < 0 || slot >= CueCount) return;
  float left, right;
  PanGains(pan, &left, &right);
  JsSetPan(slot, left, right);
  PlayCue(slot);
}

void PlayCue(int slot) {
  if (slot >= 0 && slot < CueCount) JsPlayCue(slot);
}

// The MIDI file is played as the recording made from it at build time, beside
// it under the same name in the encoding the page picks.
void MusicOpen(const std::string& path) {
  MusicClose();
  std::string file = web::PageFile(path);
  file = file.substr(0, file.find_last_of('.'));
  musicOpen = JsMusicOpen(file.c_str());
}

void MusicPlay() {
  if (musicOpen) JsMusicPlay();
}

void MusicStop() {
  if (musicOpen) JsMusicStop();
}

// A source node cannot be rewound: stopping it is going back to the top, and
// the next MusicPlay starts the recording from its first note.
void MusicSeekStart() { MusicStop(); }

void MusicClose() {
  if (musicOpen) JsMusicClose();
  musicOpen = false;
}

bool MusicStatus(bool* playing) {
  if (!musicOpen) return false;
  *playing = JsMusicPlaying();
  return true;
}
