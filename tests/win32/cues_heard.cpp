// The cues as a player hears them: played through the real DirectSound
// backend, recorded outside (tests/win32/cues_heard.sh records a PulseAudio
// sink under Wine), and measured here.
//   poron_win32_cues play          silence, a cue played while the window
//                                  is minimised (unheard), then the cry at a
//                                  pan to the left, the blast at a pan to the
//                                  right, and all five cues at once, apart
//   poron_win32_cues measure FILE  the recording, raw 16-bit stereo at 44.1 kHz:
//                                  three sounds apart; the first two are the cry
//                                  and the blast, each at the level the backend
//                                  plays a cue, louder on the side of its pan by
//                                  the pan; no sample at full scale anywhere
// Prints what it measured; ends with status 3 when a check fails.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "platform/sound_calc.h"
#include "platform/system.h"
#include "platform/wave_reader.h"
#include "platform/win32/win32.h"

namespace {

struct Panned {
  int slot, pan;
  const char* what;
};
constexpr Panned Heard[] = {{0, -1200, "the cry"}, {2, 600, "the blast"}};
constexpr int Rate = 44100;
constexpr int LeadMs = 2500;
constexpr int GapMs = 1300;  // longer than the cry and the blast

int Play() {
  InitSound(ProgramDir() + "data/");
  // Wine's first sound reaches PulseAudio only once its stream runs.
  Sleep(LeadMs);
  SilenceSound(true);
  PlayCue(4);
  Sleep(GapMs);
  SilenceSound(false);
  for (const Panned& p : Heard) {
    PlayCue(p.slot, p.pan);
    Sleep(GapMs);
  }
  // The loudest the game can be: every cue starting in the same frame.
  PlayCue(0, -5200);
  PlayCue(1, 3200);
  PlayCue(2, 0);
  PlayCue(3);
  PlayCue(4);
  Sleep(2500);
  ShutdownSound();
  return 0;
}

std::vector<int16_t> Mono16(const WaveSound& w) {
  std::vector<int16_t> s(w.samples.size() / 2);
  for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(w.samples[2 * i] | w.samples[2 * i + 1] << 8);
  return s;
}

// Runs of sound, as [first, last) frames: 10-ms windows with a sample above
// -54 dBFS, less than 200 ms of quiet between windows of one run.
std::vector<std::pair<size_t, size_t>> Sounds(const std::vector<int16_t>& lr) {
  constexpr size_t Window = Rate / 100;
  std::vector<std::pair<size_t, size_t>> runs;
  size_t frames = lr.size() / 2;
  for (size_t w = 0; w * Window < frames; ++w) {
    size_t from = w * Window, to = std::min(frames, from + Window);
    bool loud = false;
    for (size_t i = 2 * from; i < 2 * to && !loud; ++i) loud = std::abs(int(lr[i])) > 64;
    if (!loud) continue;
    if (!runs.empty() && from - runs.back().second < 20 * Window)
      runs.back().second = to;
    else
      runs.push_back({from, to});
  }
  return runs;
}

struct Fit {
  size_t at = 0;                   // the frame the cue starts at in the recording
  double likeness = 0;             // normalised correlation with the cue, louder side
  double dbLeft = 0, dbRight = 0;  // each side's level against the file's own
};

// The cue found about `around`: the start where it matches the recording best,
// and each side's gain there by least squares.
Fit Match(const std::vector<int16_t>& lr, const std::vector<int16_t>& cue, size_t around) {
  size_t frames = lr.size() / 2;
  double cueEnergy = 0;
  for (int16_t s : cue) cueEnergy += double(s) * s;
  Fit best;
  for (size_t at = around > 4410 ? around - 4410 : 0; at <= around + 441 && at + cue.size() <= frames; ++at) {
    double l = 0, r = 0, ll = 0, rr = 0;
    for (size_t i = 0; i < cue.size(); ++i) {
      double a = lr[2 * (at + i)], b = lr[2 * (at + i) + 1];
      l += a * cue[i];
      r += b * cue[i];
      ll += a * a;
      rr += b * b;
    }
    double likeness = std::max(l / std::sqrt(ll * cueEnergy + 1), r / std::sqrt(rr * cueEnergy + 1));
    if (likeness > best.likeness)
      best = {at, likeness, 20 * std::log10(std::max(l, 1.0) / cueEnergy),
              20 * std::log10(std::max(r, 1.0) / cueEnergy)};
  }
  return best;
}

int Measure(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> lr(bytes.size() / 2);
  for (size_t i = 0; i < lr.size(); ++i)
    lr[i] = int16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
  bool ok = true;
  auto check = [&](bool good, const std::string& what) {
    std::printf("%s: %s\n", good ? "ok" : "FAILED", what.c_str());
    ok = ok && good;
  };
  auto runs = Sounds(lr);
  check(runs.size() == 3, std::to_string(runs.size()) + " sounds apart in " +
                              std::to_string(lr.size() / 2 / (Rate / 1000)) + " ms of recording (3 played)");
  double cueDb = VolumeDb(CueVolume);
  for (size_t n = 0; n < std::size(Heard) && n < runs.size(); ++n) {
    const Panned& p = Heard[n];
    WaveSound wave;
    std::string why;
    if (!ReadWave(ProgramDir() + "data/" + CueFiles[p.slot], &wave, &why)) {
      check(false, why);
      continue;
    }
    Fit fit = Match(lr, Mono16(wave), runs[n].first);
    double wantLeft = cueDb - std::max(0, p.pan) / 100.0, wantRight = cueDb + std::min(0, p.pan) / 100.0;
    char line[256];
    std::snprintf(
        line, sizeof line,
        "%s (%s) at pan %d: likeness %.3f; left %.1f dB, right %.1f dB (the pan wants %.1f and %.1f)", p.what,
        CueFiles[p.slot], p.pan, fit.likeness, fit.dbLeft, fit.dbRight, wantLeft, wantRight);
    check(fit.likeness > 0.95 && std::abs(fit.dbLeft - wantLeft) < 1 && std::abs(fit.dbRight - wantRight) < 1,
          line);
  }
  int16_t peak = 0;
  size_t full = 0;
  for (int16_t s : lr) {
    peak = std::max<int16_t>(peak, int16_t(std::min(32767, std::abs(int(s)))));
    full += s == 32767 || s == -32768;
  }
  check(full == 0, std::to_string(full) + " samples at full scale; the peak " +
                       std::to_string(20 * std::log10(std::max<int>(peak, 1) / 32768.0)).substr(0, 5) +
                       " dBFS");
  return ok ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "play") return Play();
  if (mode == "measure" && argc > 2) return Measure(argv[2]);
  std::fprintf(stderr, "usage: poron_win32_cues play | measure FILE\n");
  return 2;
}
