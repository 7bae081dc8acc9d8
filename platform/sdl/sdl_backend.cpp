// The real game's backend: a full-screen SDL window showing the 640x480
// RGB565 back buffer scaled with its aspect kept, the desktop clock, and the
// keyboard and mouse mapped to the game's virtual-key codes.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <utility>

#include "platform/display.h"
#include "platform/failure.h"
#include "platform/random.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_keys.h"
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
      int16_t vk = VirtualKey(e.key.keysym);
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
    case SDL_WINDOWEVENT:
      // Keys and buttons released while another window had the focus never
      // reach us: forget them, or a held fire button would keep firing.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        std::fill(std::begin(keyState), std::end(keyState), 0);
      break;
    case SDL_QUIT:
      // The desktop asked the game to close (window manager, logout): a
      // player's quit, with nothing saved.
      EndProgram(0, "");
    default: break;
  }
}

// Without a render node there is no GPU, and any OpenGL would be a software
// rasteriser: far dearer in memory and CPU than SDL's own software renderer.
bool HasGpu() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

// The same check where a render node exists but OpenGL still draws on the CPU
// (a virtual X server on a machine with a GPU, for instance).
bool RasterisesInSoftware() {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!name) return false;
  std::string gl = reinterpret_cast<const char*>(name);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (gl.find(soft) != std::string::npos) return true;
  return false;
}

}  // namespace

void InitDisplay() {
  // The software renderer would otherwise go through an OpenGL window surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw GameFailure(SdlError("no display"));
  // Without a display SDL falls back to drivers that show nothing: the game
  // would run unseen, with no way for the player to quit it.
  std::string driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy") throw GameFailure("no display to show the game on");
  // Full screen on the desktop is borderless already; asking for a border-
  // less window as well makes SDL wait 100 ms for the window manager.
  window = SDL_CreateWindow("Poron Breaker", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, ScreenW,
                            ScreenH, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (!window) throw GameFailure(SdlError("cannot open the window"));
  renderer = HasGpu() ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                      : nullptr;
  if (renderer && RasterisesInSoftware()) {
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) throw GameFailure(SdlError("cannot draw to the window"));
  if (SDL_RenderSetLogicalSize(renderer, ScreenW, ScreenH) != 0) throw GameFailure(SdlError("cannot scale"));
  texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, ScreenW, ScreenH);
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
  if (SDL_UpdateTexture(texture, nullptr, bb.px.data(), ScreenW * 2) != 0 || SDL_RenderClear(renderer) != 0 ||
      SDL_RenderCopy(renderer, texture, nullptr, nullptr) != 0)
    throw GameFailure(SdlError("cannot show the frame"));
  SDL_RenderPresent(renderer);
}

int32_t GetTick() {
  if (!startCounter) startCounter = SDL_GetPerformanceCounter();
  return TickFromCounter(SDL_GetPerformanceCounter() - startCounter, SDL_GetPerformanceFrequency());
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
