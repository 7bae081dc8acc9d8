// The page's loop, for the program's entry on the web, where the browser owns
// the loop and the program only answers its animation frames.
#pragma once

// Runs `startUp` once, then `frame` at every animation frame of the browser
// until the program ends, and returns at once. `frame` says whether it ran a
// game frame, whose cost the page's running figures then count.
void RunOnPage(void (*startUp)(), bool (*frame)());
