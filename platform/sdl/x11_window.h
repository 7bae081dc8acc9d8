// What only the X server can tell about the game's window, for a bare X
// session (a kiosk, `startx poron`) where no window manager places it.
#pragma once
#include <SDL.h>

// Before anything can fail, with no window yet: true when DISPLAY names an X
// server that answers and no running window manager there takes full-screen
// requests; false otherwise.
bool BareXServer();
// InitDisplay, once the window exists: true on X11 when no running window
// manager takes full-screen requests; false on every other video system.
bool NoWindowManager(SDL_Window* window);
// Where no window manager does it: moves and sizes the X window itself (SDL
// learns the new size from the server's answer, as from a window manager's).
void PlaceXWindow(SDL_Window* window, const SDL_Rect& place);
