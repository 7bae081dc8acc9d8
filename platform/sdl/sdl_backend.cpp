// The real game's backend: a full-screen SDL window showing the 640x480
// RGB565 back buffer scaled with its aspect kept, the desktop clock, and the
// keyboard and mouse mapped to the game's virtual-key codes.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/display.h"
#include "platform/failure.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/system.h"

namespace {

SDL_Window* window;
SDL_Renderer* renderer;
SDL_Texture* texture;
EventHandlers handlers;
uint8_t keyState[256];
Uint64 startCounter;

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

int16_t VirtualKey(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return int16_t('A' + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return int16_t('1' + (sc - SDL_SCANCODE_1));
  if (sc == SDL_SCANCODE_0) return '0';
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return int16_t(97 + (sc - SDL_SCANCODE_KP_1));
  switch (sc) {
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return 16;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return 17;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_RETURN: return 13;
    default: return 0;
  }
}

int16_t ButtonKey(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

void Dispatch(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int16_t vk = VirtualKey(e.key.keysym.scancode);
      if (!vk) break;
      bool down = e.type == SDL_KEYDOWN;
      keyState[vk] = down ? 0x80 : 0;
      if (down && handlers.keyDown) handlers.keyDown(vk);
      if (!down && handlers.keyUp) handlers.keyUp(vk);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (int16_t vk = ButtonKey(e.button.button)) keyState[vk] = e.type == SDL_MOUSEBUTTONDOWN ? 0x80 : 0;
      break;
    case SDL_MOUSEMOTION:
      // On a letterboxed monitor the pointer can stand beyond the picture.
      if (handlers.mouseMove)
        handlers.mouseMove(std::clamp(e.motion.x, 0, ScreenW - 1), std::clamp(e.motion.y, 0, ScreenH - 1));
      break;
    case SDL_QUIT:
      // The desktop asked the game to close (window manager, logout): a
      // player's quit, with nothing saved.
      EndProgram(0, "");
    default:
      break;
  }
}

}  // namespace

void InitDisplay() {
  // The software renderer would otherwise go through an OpenGL window surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw GameFailure(SdlError("no display"));
  window = SDL_CreateWindow("Poron Breaker", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, ScreenW, ScreenH,
                            SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
  if (!window) throw GameFailure(SdlError("cannot open the window"));
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) throw GameFailure(SdlError("cannot draw to the window"));
  if (SDL_RenderSetLogicalSize(renderer, ScreenW, ScreenH) != 0) throw GameFailure(SdlError("cannot scale"));
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, ScreenW, ScreenH);
  if (!texture) throw GameFailure(SdlError("cannot make the screen texture"));
  SDL_ShowCursor(SDL_DISABLE);
  // Text input would let an input method swallow the letter keys.
  SDL_StopTextInput();
  BackBuffer();
}

void RestoreDisplay() {
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
}

void Flip() {
  if (!texture) throw GameFailure("flip without a display");
  const Surface& bb = BackBuffer();
  if (SDL_UpdateTexture(texture, nullptr, bb.px.data(), ScreenW * 2) != 0 ||
      SDL_RenderClear(renderer) != 0 || SDL_RenderCopy(renderer, texture, nullptr, nullptr) != 0)
    throw GameFailure(SdlError("cannot show the frame"));
  SDL_RenderPresent(renderer);
}

int32_t GetTick() {
  if (!startCounter) startCounter = SDL_GetPerformanceCounter();
  Uint64 ticks = (SDL_GetPerformanceCounter() - startCounter) * 1000 / SDL_GetPerformanceFrequency();
  return int32_t(uint32_t(ticks));
}

void SetEventHandlers(const EventHandlers& h) {
  handlers = h;
  SeedRandom(SDL_GetPerformanceCounter());
}

void DoEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Dispatch(e);
}

void WaitEvents(int32_t ms) {
  SDL_Event e;
  if (ms > 0 && SDL_WaitEventTimeout(&e, ms)) Dispatch(e);
  DoEvents();
}

const uint8_t* GetKeyboardState() { return keyState; }

std::string ProgramDir() {
  char* base = SDL_GetBasePath();
  std::string dir = base ? base : "./";
  SDL_free(base);
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

void EndProgram(int status, const std::string& why) {
  RestoreDisplay();
  ShutdownSound();
  if (!why.empty()) std::fprintf(stderr, "poron: %s\n", why.c_str());
  SDL_Quit();
  std::exit(status);
}
