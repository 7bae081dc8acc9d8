// The keyboard of the SDL backend in the game's virtual-key codes, kept apart
// so the mapping can be checked on a table.
#pragma once
#include <SDL.h>

#include <cstdint>

// Every key that is not on the table still reaches the handlers, under this
// code, which no Windows key uses.
inline constexpr int16_t OtherKey = 255;

// The Windows virtual-key code of a key, never 0: letters follow the keyboard
// layout (a German Z is Z), the rest follow the key's place.
int16_t VirtualKey(const SDL_Keysym& key);
