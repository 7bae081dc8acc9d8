// The game's one name and icon on the desktop, the ones its menu entry has,
// so that a dock shows the running game under its launcher.
#pragma once
#include <SDL.h>

// Called by InitDisplay before the video subsystem starts, which is when SDL
// reads the window's class (WM_CLASS on X11, the app id on Wayland).
void NameTheGame();

// Called by InitDisplay once the window exists: the window's icon, the very
// pixels of the menu entry's icon. A window left without one still plays.
void SetWindowIdentity(SDL_Window* window);
