// The page's loop, for the program's entry on the web, where the browser owns
// the loop and the program only answers its animation frames.
#pragma once
#include <cstdint>

// Runs `startUp` once, then `frame` at every animation frame of the browser
// until the program ends, and returns at once. Game frames fall due every
// `periodMs` on a fixed grid (platform/frame_pace.h), and the game's clock
// (GetTick) reads the due time of the one the page is in: so the game's own
// gate opens on exactly the animation frames the pacing picks, and its times
// advance as the desktop's do. `frame` says whether it ran a game frame, whose
// cost the page's running figures then count.
void RunOnPage(int32_t periodMs, void (*startUp)(), bool (*frame)());
