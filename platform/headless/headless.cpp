/*
 * Stands in for a real machine with state held in this file alone: the clock moves only through
 * SetTick, Flip's frame cost and WaitEvents, injected events wait in a queue until a yield passes
 * them to DispatchInput, and draw, sound and warning output collect in logs that tests take and
 * empty. Reset comes first for a fresh run, and InitDisplay must precede Flip or Flip throws.
 */
#include "platform/headless/headless.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <utility>

#include "platform/display.h"
#include "platform/events.h"
#include "platform/failure.h"
#include "platform/key_state.h"
#include "platform/leave_program.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/system.h"

namespace {

int32_t now;
int32_t frameCost;
// First in, first out; DoEvents drains it.
std::deque<headless::Event> events;
std::vector<DrawCall> drawLog;
std::vector<std::string> soundLog;
std::vector<std::string> warnings;
// What MusicStatus answers until SetMusicStatus changes them.
bool musicOk = true, musicPlaying = true;
int flips;
bool displayOpen;
std::string programDir = "./";

void LogSound(std::string line) { soundLog.push_back(std::move(line)); }

// The simulated clock wraps like the real 32-bit millisecond counter.
void Advance(int32_t ms) { now = int32_t(uint32_t(now) + uint32_t(ms)); }

}  // namespace

namespace headless {

// ClearKeys releases held keys as well as taps, so no key stays down from the last test.
void Reset(uint64_t seed) {
  now = 0;
  frameCost = 0;
  events.clear();
  ClearKeys();
  drawLog.clear();
  soundLog.clear();
  warnings.clear();
  musicOk = musicPlaying = true;
  flips = 0;
  displayOpen = false;
  DrawLog = nullptr;
  DrawingOn = true;
  RandomScript.clear();
  SeedRandom(seed);
}

void SetTick(int32_t tick) { now = tick; }
int32_t Tick() { return now; }
void SetFrameCost(int32_t ms) { frameCost = ms; }
void Push(Event e) { events.push_back(e); }
void KeyDown(int16_t vk) { Push({Event::KeyDown, vk}); }
void KeyUp(int16_t vk) { Push({Event::KeyUp, vk}); }
// Both events are queued before any yield, so the key-state latch turns them into a tap: the next
// GetKeyboardState shows the key down once, then up.
void Press(int16_t vk) {
  KeyDown(vk);
  KeyUp(vk);
}
void MouseMove(int32_t x, int32_t y) { Push({Event::MouseMove, x, y}); }
void Button(int16_t vk, bool down) { Push({down ? Event::ButtonDown : Event::ButtonUp, vk}); }

void SetLogging(bool on) { DrawLog = on ? &drawLog : nullptr; }
// The caller gets the whole log and the logger keeps an empty one.
std::vector<DrawCall> TakeDrawLog() { return std::exchange(drawLog, {}); }
std::vector<std::string> TakeSoundLog() { return std::exchange(soundLog, {}); }
std::vector<std::string> TakeWarnings() { return std::exchange(warnings, {}); }
void SetMusicStatus(bool ok, bool playing) {
  musicOk = ok;
  musicPlaying = playing;
}
int Flips() { return flips; }
bool DisplayOpen() { return displayOpen; }
void SetProgramDir(const std::string& dir) { programDir = dir; }

}  // namespace headless

// ---- display --------------------------------------------------------------------
// There is no screen to leave, and a test never waits on a message box.
void SetWindowed(bool) {}
void SetFailureDialog(bool) {}
void InitDisplay() {
  displayOpen = true;
  BackBuffer();
}
void RestoreDisplay() { displayOpen = false; }
// Taps no look consumed are dropped here, then the clock moves on: with a frame cost of 30, ten
// flips advance it 300 ms.
void Flip() {
  if (!displayOpen) throw GameFailure("flip without a display");
  ++flips;
  ForgetTaps();
  if (DrawLog) DrawLog->push_back(DrawCall{DrawCall::Flip});
  Advance(frameCost);
}

// ---- system ---------------------------------------------------------------------
int32_t GetTick() { return now; }
// The test's seed stands: a game replays the same from the same seed.
void SeedRandomSource() {}
// An event pushed while dispatching is still handled in this same loop.
void DoEvents() {
  while (!events.empty()) {
    headless::Event e = events.front();
    events.pop_front();
    DispatchInput(e);
  }
}
// The simulated clock jumps to the end of the wait; queued events run first.
void WaitEvents(int32_t ms) {
  DoEvents();
  // A zero or negative wait leaves the clock where it was.
  if (ms > 0) Advance(ms);
}
std::string ProgramDir() { return programDir; }
// Said as the real game says it, so a test's output shows it, and kept.
void Warn(const std::string& text) {
  std::fprintf(stderr, "poron: %s\n", text.c_str());
  warnings.push_back(text);
}
// Unwinds to the harness instead of exiting.
void LeaveProgram(int status, const std::string& why) { throw headless::ProgramEnd{status, why}; }

// ---- sound ----------------------------------------------------------------------
void InitSound(const std::string&) { LogSound("sound init"); }
void ShutdownSound() { LogSound("sound shutdown"); }
// Two lines, the pan before the play, such as "pan 2 -3200" then "play 2".
void PlayCue(int slot, int pan) {
  LogSound("pan " + std::to_string(slot) + " " + std::to_string(pan));
  LogSound("play " + std::to_string(slot));
}
void PlayCue(int slot) { LogSound("play " + std::to_string(slot)); }
void MusicOpen(const std::string& path) { LogSound("music open " + path); }
void MusicPlay() { LogSound("music play"); }
void MusicStop() { LogSound("music stop"); }
void MusicSeekStart() { LogSound("music seek"); }
void MusicClose() { LogSound("music close"); }
bool MusicStatus(bool* playing) {
  LogSound("music status");
  *playing = musicPlaying;
  return musicOk;
}
