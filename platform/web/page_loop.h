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
// cost the page's running figures then count. `events` hands the queued input
// to the game between frames, when the page asks for it (PoronTakeInput).
void RunOnPage(int32_t periodMs, void (*startUp)(), bool (*frame)(), void (*events)());

// The page calls this when its input cannot wait for the next animation frame:
// a page going out of sight gets none until it is shown again, and the game
// must hear of it at once. Between two frames, as every yield is; nothing once
// the program has ended.
extern "C" void PoronTakeInput();
