// When a page's animation frames run the game's frames. The browser calls
// back at its screen's rate (50 to 144 Hz and more, 30 on a phone saving
// power); the game wants a frame every 30 ms. Frames fall due on a fixed grid,
// so they come every 30 ms on average whatever the rate: one to a callback on
// a screen faster than the game, and two in a callback where the screen is
// slower and the next frame is due as well, so a 30-Hz screen still plays at
// the desktop's speed; a long stall (a hidden tab, a breakpoint) is not made up.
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

// Once more in the same animation frame, after the game frame PaceFrame gave
// it, which took `spentMs`: true when the next frame is due too, with *tick as
// above. Never when that frame took half a period or more: on a machine too
// slow for the game a second frame would only halve the pictures, and one
// animation frame never holds more than a period of the game's work.
bool PaceSecondFrame(FramePace& pace, double now, double spentMs, int64_t* tick);
