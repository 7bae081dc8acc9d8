// The key-state array every backend keeps the same way: its event pump reports
// each key and button change here, and GetKeyboardState hands out the result.
#pragma once
#include <cstdint>

// The event pump, for every key or mouse-button change it dispatches (vk is
// the game's virtual-key code; codes outside 1..255 are ignored). A key that
// goes down and comes up again before anyone looks at the array is a tap: it
// stays latched as down for the next look, so a quick click or key tap
// between two frames is not lost. Only a key going from up to down is a
// press: the automatic repeats of a held key change nothing.
void KeyEvent(int16_t vk, bool down);
// Focus lost, or a fresh start: every key up, every tap forgotten.
void ClearKeys();
// Flip, at the end of every frame: a tap that no look of that frame consumed
// is forgotten, and a key still held counts as seen, so a click on the title
// or during a pause never fires later.
void ForgetTaps();
