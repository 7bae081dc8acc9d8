// When a page's animation frames run the game's frames. The browser calls
// back at its screen's rate (50 to 144 Hz and more); the game wants a frame
// every 30 ms. Frames fall due on a fixed grid, so they come every 30 ms on
// average whatever the rate, at most one to a callback; a long stall (a
// hidden tab, a breakpoint) is not made up.
#pragma once
#include <cstdint>

struct FramePace {
  int64_t period;  // ms from one frame to the next
  int64_t due;     // ms since the start when the next frame is due, on the period's grid
};

// Every animation frame, with its timestamp in ms since the start: true when a
// game frame runs in this one, with *tick the time that frame is given (its
// due time, so frames are always a whole period or more apart).
bool PaceFrame(FramePace& pace, double now, int64_t* tick);
