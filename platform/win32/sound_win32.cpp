// Sound cues on DirectSound and the music on the media control interface's
// MIDI sequencer: the system's own mixer and synthesiser. Each cue owns one
// static buffer, which is what lets a cue still sounding be re-panned instead
// of restarted or doubled; DirectSound's pan is in hundredths of a decibel,
// just as the game gives it, so the pan law is the system's own.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <utility>

#include "platform/failure.h"
#include "platform/sound.h"
#include "platform/sound_calc.h"
#include "platform/system.h"
#include "platform/wave_reader.h"
#include "platform/win32/win32.h"

namespace {

constexpr const wchar_t* Alias = L"poron";

struct SoundState {
  IDirectSound8* device = nullptr;
  IDirectSoundBuffer* cues[CueCount] = {};
  WaveSound waves[CueCount];  // kept to refill a buffer the system took back
  bool musicOpen = false;
  bool musicHeld = false;  // paused here while the window is out of sight
};
SoundState Sound;
bool warnedMidi;
bool silent;  // the window is out of sight: SilenceSound

std::string HResult(HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(hr));
  return code;
}

// 44.1 kHz, 16 bits, stereo for the mix, so the cues lose nothing on the way.
void SetMixFormat() {
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
  IDirectSoundBuffer* primary = nullptr;
  if (FAILED(Sound.device->CreateSoundBuffer(&desc, &primary, nullptr))) return;
  WAVEFORMATEX mix{WAVE_FORMAT_PCM, 2, 44100, 44100 * 4, 4, 16, 0};
  primary->SetFormat(&mix);
  primary->Release();
}

// Without a sound card the game still runs, silently; the cue files are still
// read so that a broken data folder is caught on every machine.
void OpenDevice() {
  HRESULT hr = DirectSoundCreate8(nullptr, &Sound.device, nullptr);
  if (SUCCEEDED(hr)) {
    HWND owner = GameWindow() ? GameWindow() : GetDesktopWindow();
    hr = Sound.device->SetCooperativeLevel(owner, DSSCL_PRIORITY);
    if (SUCCEEDED(hr)) {
      SetMixFormat();
      return;
    }
    Sound.device->Release();
    Sound.device = nullptr;
  }
  Warn("warning: no usable audio device (DirectSound " + HResult(hr) + "); the game is silent");
}

// The headroom of every mix, five cues at once never reaching full scale; none
// at all while the window is out of sight.
LONG CueLevel() { return silent ? DSBVOLUME_MIN : LONG(std::lround(VolumeDb(CueVolume) * 100)); }

bool Fill(IDirectSoundBuffer* buffer, const WaveSound& wave) {
  void *part1 = nullptr, *part2 = nullptr;
  DWORD size1 = 0, size2 = 0;
  if (FAILED(buffer->Lock(0, 0, &part1, &size1, &part2, &size2, DSBLOCK_ENTIREBUFFER))) return false;
  std::memcpy(part1, wave.samples.data(), std::min<size_t>(size1, wave.samples.size()));
  buffer->Unlock(part1, size1, part2, size2);
  return true;
}

IDirectSoundBuffer* MakeBuffer(const WaveSound& wave) {
  WAVEFORMATEX format{
      WAVE_FORMAT_PCM, wave.channels, wave.sampleRate, wave.byteRate, wave.blockAlign, wave.bitsPerSample, 0};
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
  desc.dwBufferBytes = DWORD(wave.samples.size());
  desc.lpwfxFormat = &format;
  IDirectSoundBuffer* buffer = nullptr;
  if (FAILED(Sound.device->CreateSoundBuffer(&desc, &buffer, nullptr))) return nullptr;
  if (!Fill(buffer, wave)) {
    buffer->Release();
    return nullptr;
  }
  buffer->SetVolume(CueLevel());
  return buffer;
}

void LoadCues(const std::string& dir) {
  for (int slot = 0; slot < CueCount; ++slot) {
    std::string path = dir + CueFiles[slot], why;
    if (!ReadWave(path, &Sound.waves[slot], &why)) {
      ShutdownSound();
      throw GameFailure("cannot load sound file " + PlaceName(path) + ": " + why);
    }
    if (Sound.device && !(Sound.cues[slot] = MakeBuffer(Sound.waves[slot])))
      Warn("warning: the sound device refused " + PlaceName(path) + "; that cue is silent");
  }
}

// Another program may take the sound card for itself; our buffers then come
// back empty and are filled again before they play.
bool Ready(IDirectSoundBuffer* buffer, const WaveSound& wave, DWORD* status) {
  if (FAILED(buffer->GetStatus(status))) return false;
  if (!(*status & DSBSTATUS_BUFFERLOST)) return true;
  if (FAILED(buffer->Restore()) || !Fill(buffer, wave)) return false;
  *status = 0;
  return true;
}

MCIERROR Mci(const std::wstring& command, wchar_t* reply = nullptr, UINT replyLength = 0) {
  return mciSendStringW(command.c_str(), reply, replyLength, nullptr);
}

std::string MciReason(MCIERROR e) {
  wchar_t text[256] = {};
  if (!mciGetErrorStringW(e, text, 256)) return "error " + std::to_string(e);
  return Narrow(text);
}

}  // namespace

void InitSound(const std::string& dir) {
  ShutdownSound();
  OpenDevice();
  LoadCues(dir);
}

void ShutdownSound() {
  MusicClose();
  for (IDirectSoundBuffer*& cue : Sound.cues) {
    if (cue) {
      cue->Stop();
      cue->Release();
    }
    cue = nullptr;
  }
  if (Sound.device) Sound.device->Release();
  Sound = SoundState();
}

void PlayCue(int slot, int pan) {
  if (slot < 0 || slot >= CueCount || !Sound.cues[slot]) return;
  Sound.cues[slot]->SetPan(std::clamp(pan, DSBPAN_LEFT, DSBPAN_RIGHT));
  PlayCue(slot);
}

// A buffer still playing is left alone: the cue plays on, re-panned.
void PlayCue(int slot) {
  if (slot < 0 || slot >= CueCount || !Sound.cues[slot]) return;
  IDirectSoundBuffer* cue = Sound.cues[slot];
  DWORD status = 0;
  if (!Ready(cue, Sound.waves[slot], &status) || (status & DSBSTATUS_PLAYING)) return;
  cue->SetCurrentPosition(0);
  cue->Play(0, 0, 0);
}

// A missing tune leaves the game silent without a word, as on every system;
// a machine that cannot play MIDI at all says so once.
void MusicOpen(const std::string& path) {
  MusicClose();
  char probe[4];
  bool missing = false;
  std::string why;
  if (ReadFileBytes(path, probe, sizeof probe, &missing, &why) < 0) return;
  if (midiOutGetNumDevs() == 0) {
    if (!std::exchange(warnedMidi, true)) Warn("warning: no MIDI device; the music is silent");
    return;
  }
  std::wstring file = WinPath(path);
  MCIERROR e = Mci(L"open \"" + file + L"\" type sequencer alias " + Alias);
  // Some sequencers refuse a long path; the folder's short name may pass.
  wchar_t shortName[MAX_PATH];
  DWORD n = e ? GetShortPathNameW(file.c_str(), shortName, MAX_PATH) : 0;
  if (n > 0 && n < MAX_PATH && file != shortName)
    e = Mci(L"open \"" + std::wstring(shortName) + L"\" type sequencer alias " + Alias);
  if (e && !std::exchange(warnedMidi, true)) Warn("warning: cannot play the music: " + MciReason(e));
  Sound.musicOpen = e == 0;
}

void MusicPlay() {
  bool playing = false;
  if (!MusicStatus(&playing) || playing) return;
  Mci(std::wstring(L"play ") + Alias + L" from 0");
}

void MusicStop() {
  Sound.musicHeld = false;
  if (Sound.musicOpen) Mci(std::wstring(L"stop ") + Alias);
}

void MusicSeekStart() {
  if (Sound.musicOpen) Mci(std::wstring(L"seek ") + Alias + L" to start");
}

void MusicClose() {
  Sound.musicHeld = false;
  if (!Sound.musicOpen) return;
  Mci(std::wstring(L"stop ") + Alias);
  Mci(std::wstring(L"close ") + Alias);
  Sound.musicOpen = false;
}

// The sequencer says "stopped" once the last note has ended, so its own
// mode is the end of the piece.
bool MusicStatus(bool* playing) {
  if (!Sound.musicOpen) return false;
  // Held out of sight, it still plays as far as the game knows: else the
  // once-a-second check would start it again from the top.
  if (Sound.musicHeld) {
    *playing = true;
    return true;
  }
  wchar_t mode[32] = {};
  if (Mci(std::wstring(L"status ") + Alias + L" mode", mode, 32)) return false;
  *playing = std::wcsncmp(mode, L"playing", 7) == 0;
  return true;
}

// The sequencer's volume cannot be set, so the music is paused and resumed
// where it was; the cues keep playing at no volume, as they would unheard.
void SilenceSound(bool on) {
  if (silent == on) return;
  silent = on;
  for (IDirectSoundBuffer* cue : Sound.cues)
    if (cue) cue->SetVolume(CueLevel());
  bool playing = false;
  if (on)
    Sound.musicHeld = MusicStatus(&playing) && playing && Mci(std::wstring(L"pause ") + Alias) == 0;
  else if (std::exchange(Sound.musicHeld, false))
    Mci(std::wstring(L"resume ") + Alias);
}

long CueBufferVolume(int slot) {
  LONG volume = 1;
  if (slot >= 0 && slot < CueCount && Sound.cues[slot]) Sound.cues[slot]->GetVolume(&volume);
  return volume;
}
