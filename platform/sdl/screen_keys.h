// The keys that switch between full screen and the window, kept apart from the
// event pump so their rule can be checked on a table.
#pragma once
#include <SDL.h>

// Keys whose press switched the screen: their repeats and release are ours too.
struct ScreenKeys {
  bool held[SDL_NUM_SCANCODES] = {};
};

// F11 and Alt+Enter belong to the screen, not to the game: true when this key
// event is theirs (press, repeat or release), and then it must reach neither
// the handlers nor the key-state array. *switchNow is set on the press that
// should switch the screen. Alt alone is no screen key.
bool TakeScreenKey(ScreenKeys& keys, SDL_Scancode sc, bool down, bool altHeld, bool* switchNow);
