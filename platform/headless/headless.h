// The headless backend's controls, for tests, tools and benchmarks: a clock
// that moves only when told, injected events, logs of every draw and sound
// command, and the program's end captured instead of exiting.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw_log.h"
#include "platform/events.h"

namespace headless {

// Thrown by EndProgram once the display and the sound are given back; the
// harness catches it where the program would exit.
struct ProgramEnd {
  int status;
  std::string why;
};

// Events as every backend hands them to the game.
using Event = InputEvent;

// Back to a fresh machine: clock 0, no events, empty logs, keys up, display
// closed, drawing on, logging off, the random source seeded with `seed`.
void Reset(uint64_t seed = 1);

void SetTick(int32_t tick);
int32_t Tick();
// How long building one frame takes on the simulated clock (added at Flip).
void SetFrameCost(int32_t ms);

// Queued events run at the next yield, in order.
void Push(Event e);
void KeyDown(int16_t vk);
void KeyUp(int16_t vk);
void Press(int16_t vk);  // down then up
void MouseMove(int32_t x, int32_t y);
void Button(int16_t vk, bool down);

// Draw calls of the frames since the last call (logging must be on).
void SetLogging(bool on);
std::vector<DrawCall> TakeDrawLog();
// Every sound and music command since the last call, as text lines such as
// "pan 2 -3200", "play 2", "music open /x/data/d01.mid", "music stop".
std::vector<std::string> TakeSoundLog();
// Every Warn since the last call, its text without "poron: ".
std::vector<std::string> TakeWarnings();
// What the next music status queries answer.
void SetMusicStatus(bool ok, bool playing);

int Flips();
bool DisplayOpen();
// The folder ProgramDir reports (default: the current directory).
void SetProgramDir(const std::string& dir);

}  // namespace headless
