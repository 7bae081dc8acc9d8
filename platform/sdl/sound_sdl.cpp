// Sound cues and music on SDL2_mixer. Each cue owns one mixer channel (cue n plays on
// channel n), which is what lets a cue that is still sounding be re-panned instead of being
// restarted or doubled. MIDI music goes through SDL_mixer's FluidSynth backend with the
// system's General MIDI sound font.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/failure.h"
#include "platform/sdl/sound_font.h"
#include "platform/sound.h"
#include "platform/sound_calc.h"
#include "platform/system.h"
#include "platform/wave_reader.h"

namespace {

constexpr int MixRate = 44100;
constexpr int MixChunk = 1024;  // about 23 ms: short enough for a hit to sound on its frame
static_assert(FullVolume == MIX_MAX_VOLUME, "the volumes are of SDL_mixer's scale");
// Far above our own tune of a few minutes, far below what would hurt to hold:
// anything bigger is not one of ours (the cues' cap is the WAV reader's).
constexpr std::size_t TuneCap = 1 << 20;

struct SoundState {
  bool subsystem = false;  // we hold a reference on SDL's audio subsystem
  bool mixer = false;      // Mix_OpenAudio succeeded
  Mix_Chunk* cues[CueCount] = {};
  Mix_Music* music = nullptr;
  std::string musicPath;            // the open piece's file, for the one warning
  std::vector<uint8_t> musicBytes;  // and its bytes, read by the mixer as it plays
  bool musicFailed = false;         // the open piece would not start: not tried again
  double musicSeconds = -1;         // real length of the open piece; negative when unknown
  bool musicStarted = false;
  Uint64 musicStartedAt = 0;  // SDL ticks of the last play from the top
};
SoundState Sound;
bool silent;  // the window is out of sight: SilenceSound

struct SoundFontPlaces {
  std::string preferred = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  std::string folder = "/usr/share/sounds/sf2";
};
SoundFontPlaces FontPlaces;

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(MixRate, AUDIO_S16SYS, 2, MixChunk) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Sound.subsystem = true;
  Sound.mixer = true;
  return true;
}

// Without a sound card the game still runs, silently, on SDL's dummy driver; the cue files
// are still loaded so that a broken data folder is caught on every machine.
void OpenDeviceOrDummy() {
  if (OpenDevice()) return;
  std::string why = SDL_GetError();
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  OpenDevice();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  Warn("warning: no usable audio device (" + why + "); the game is silent");
}

void FailLoading(const std::string& path, const std::string& why) {
  std::string message = "cannot load sound file " + PlaceName(path) + ": " + why;
  ShutdownSound();
  throw GameFailure(message);
}

// The files are read by us, not by the mixer, so that only a regular file of a
// sane size is ever opened: a FIFO, a device or a link to /dev/zero would hang
// the start or fill the memory. Nor does the mixer see a file unlike any cue:
// converting 8 MB of sound at 100 Hz to its own rate overflowed inside SDL.
void LoadCues(const std::string& dataDir) {
  for (int slot = 0; slot < CueCount; ++slot) {
    std::string path = dataDir + CueFiles[slot];
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadWholeFile(path, MaxWaveBytes, &bytes, &why)) {
      ShutdownSound();
      throw GameFailure("cannot open " + PlaceName(path) + ": " + why);
    }
    if (bytes.empty()) FailLoading(path, "is empty");
    WaveSound wave;
    if (!ParseWave(bytes.data(), bytes.size(), &wave, &why)) FailLoading(path, why);
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (Sound.mixer) {
      Sound.cues[slot] = Mix_LoadWAV_RW(file, 1);
      if (!Sound.cues[slot]) FailLoading(path, Mix_GetError());
    } else {
      // No mixer at all: only check that the file is a readable WAV.
      SDL_AudioSpec spec;
      Uint8* data = nullptr;
      Uint32 length = 0;
      if (!SDL_LoadWAV_RW(file, 1, &spec, &data, &length)) FailLoading(path, SDL_GetError());
      SDL_FreeWAV(data);
    }
  }
}

// A tune that cannot be played leaves the game silent, with one warning.
void WarnAboutMusic(const std::string& path, const std::string& why) {
  Warn("warning: " + PlaceName(path) + ": " + why + "; the game plays without music");
}

Uint8 PanByte(float gain) { return static_cast<Uint8>(std::lround(std::clamp(gain, 0.0f, 1.0f) * 255)); }

// The synthesiser takes any file for a sound font and, when it is none (or
// only the start of one, or one whose inside is broken), prints a string of
// errors of its own and plays nothing. Empty when it is one, else what is wrong.
std::string FontFileProblem(const std::string& path) {
  uint8_t none;
  bool missing;
  std::string why;
  // Only a regular file is opened, as for every file the game reads.
  if (ReadFileBytes(path, &none, 0, &missing, &why) < 0) return why;
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(path, ec);
  std::ifstream file(path, std::ios::binary);
  if (ec || !file) return "cannot be read";
  return SoundFontProblem(
      [&](uint64_t at, void* into, std::size_t n) {
        file.clear();
        return bool(file.seekg(std::streamoff(at)) &&
                    file.read(static_cast<char*>(into), std::streamsize(n)));
      },
      size);
}

// The player never names a sound font: take the small GM font the game is packaged with,
// else any other installed one, in name order so the choice is stable; only one that is
// whole. Empty, with the reason in *why, when there is none.
std::string FindSoundFont(std::string* why) {
  std::vector<std::string> fonts;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(FontPlaces.folder, ec)) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".sf2" && std::filesystem::is_regular_file(entry.path(), ec) &&
        entry.path() != FontPlaces.preferred)
      fonts.push_back(entry.path().string());
  }
  std::sort(fonts.begin(), fonts.end());
  if (std::filesystem::is_regular_file(FontPlaces.preferred, ec))
    fonts.insert(fonts.begin(), FontPlaces.preferred);
  for (const std::string& font : fonts)
    if (FontFileProblem(font).empty()) return font;
  // Of several broken ones, the first tried is the one the player would look at.
  *why = fonts.empty() ? "no sound font in " + PlaceName(FontPlaces.folder)
                       : "sound font " + PlaceName(fonts.front()) + " " + FontFileProblem(fonts.front());
  return "";
}

}  // namespace

void InitSound(const std::string& dataDir) {
  ShutdownSound();
  OpenDeviceOrDummy();
  if (Sound.mixer) {
    Mix_AllocateChannels(CueCount);
    SilenceSound(silent);
  }
  LoadCues(dataDir);
}

void ShutdownSound() {
  MusicClose();
  if (Sound.mixer) Mix_HaltChannel(-1);
  for (Mix_Chunk*& cue : Sound.cues) {
    if (cue) Mix_FreeChunk(cue);
    cue = nullptr;
  }
  if (Sound.mixer) Mix_CloseAudio();
  if (Sound.subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  Sound = SoundState();
}

void PlayCue(int slot, int pan) {
  if (slot < 0 || slot >= CueCount || !Sound.cues[slot]) return;
  float left, right;
  PanGains(pan, &left, &right);
  Mix_SetPanning(slot, PanByte(left), PanByte(right));
  PlayCue(slot);
}

void PlayCue(int slot) {
  if (slot < 0 || slot >= CueCount || !Sound.cues[slot]) return;
  // Mix_PlayChannel on a busy channel would cut the cue off and start it again.
  if (!Mix_Playing(slot)) Mix_PlayChannel(slot, Sound.cues[slot], 0);
}

void MusicOpen(const std::string& path) {
  MusicClose();
  if (!Sound.mixer) return;
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadWholeFile(path, TuneCap, &bytes, &why)) return WarnAboutMusic(path, why);
  // The synthesiser stops a broken file at its first bad event with an error
  // line of its own, every time the piece is started again.
  double seconds = MidiSeconds(bytes);
  if (seconds < 0) return WarnAboutMusic(path, "is not a MIDI file the game can play");
  std::string font = FindSoundFont(&why);
  if (font.empty()) return WarnAboutMusic(path, why);
  Mix_SetSoundFonts(font.c_str());
  Sound.musicBytes = std::move(bytes);
  Sound.music = Mix_LoadMUS_RW(SDL_RWFromConstMem(Sound.musicBytes.data(), int(Sound.musicBytes.size())), 1);
  if (!Sound.music) return WarnAboutMusic(path, Mix_GetError());
  Sound.musicPath = path;
  Sound.musicSeconds = seconds;
}

void MusicPlay() {
  if (!Sound.music || Sound.musicFailed || Mix_PlayingMusic()) return;
  if (Mix_PlayMusic(Sound.music, 0) == 0) {
    Sound.musicStarted = true;
    Sound.musicStartedAt = SDL_GetTicks64();
  } else {
    // Once is enough to know; trying each second would only repeat the error.
    Sound.musicFailed = true;
    WarnAboutMusic(Sound.musicPath, Mix_GetError());
  }
}

void MusicStop() {
  if (!Sound.music) return;
  Mix_HaltMusic();
  Sound.musicStarted = false;
}

// The FluidSynth backend cannot seek, so going back to the top means stopping here; the
// next MusicPlay then starts the piece from its first note.
void MusicSeekStart() { MusicStop(); }

void MusicClose() {
  if (!Sound.music) return;
  Mix_HaltMusic();
  Mix_FreeMusic(Sound.music);
  Sound.music = nullptr;
  Sound.musicBytes.clear();
  Sound.musicSeconds = -1;
  Sound.musicStarted = false;
  Sound.musicFailed = false;
}

// The backend keeps reporting a piece as playing for a few seconds after its last note,
// which would leave a long gap before the game restarts it; the length read from the file
// tells the real end.
bool MusicStatus(bool* playing) {
  if (!Sound.music) return false;
  bool sounding = Sound.musicStarted && Mix_PlayingMusic();
  if (sounding && Sound.musicSeconds >= 0)
    sounding = (SDL_GetTicks64() - Sound.musicStartedAt) < Sound.musicSeconds * 1000.0;
  *playing = sounding;
  return true;
}

void SilenceSound(bool on) {
  silent = on;
  if (!Sound.mixer) return;
  Mix_Volume(-1, silent ? 0 : CueVolume);
  Mix_VolumeMusic(silent ? 0 : MusicVolume);
}

void SetSoundFontPlaces(const std::string& preferred, const std::string& folder) {
  FontPlaces = {preferred, folder};
}
