#include "platform/sdl/window_identity.h"

#include <initializer_list>

#include "assets/icon.h"

#ifndef PORON_APP_ID
#error "PORON_APP_ID must be the name of the game's menu entry"
#endif

void NameTheGame() {
  // Wayland takes its own variable first; a stray one from the session would
  // part the window from its launcher, so both are ours.
  for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"})
    SDL_setenv(name, PORON_APP_ID, 1);
  SDL_SetHint(SDL_HINT_APP_NAME, "Poron Breaker");
}

void SetWindowIdentity(SDL_Window* window) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(IconPixels), IconSize,
                                                         IconSize, 32, IconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}
