// The real game's backend: a full-screen (or windowed) SDL window showing the
// 640x480 RGB565 back buffer scaled with its aspect kept, the desktop clock,
// and the keyboard and mouse mapped to the game's virtual-key codes.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/display.h"
#include "platform/events.h"
#include "platform/failure.h"
#include "platform/key_state.h"
#include "platform/keys.h"
#include "platform/leave_program.h"
#include "platform/random.h"
#include "platform/screen_keys.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sound_font.h"
#include "platform/sdl/window_identity.h"
#include "platform/sdl/x11_window.h"
#include "platform/system.h"
#include "platform/tick_counter.h"
#include "platform/ttf/text_ttf.h"

namespace {

SDL_Window* window;
SDL_Renderer* renderer;
SDL_Texture* texture;
Uint64 startCounter;
bool startWindowed;
bool failureDialog;
bool windowManager = true;  // one takes full-screen requests (false in a bare X session)
ScreenKeys screenKeys;

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

int16_t ButtonKey(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return VkLButton;
    case SDL_BUTTON_RIGHT: return VkRButton;
    case SDL_BUTTON_MIDDLE: return VkMButton;
    default: return 0;
  }
}

// The window's place: the largest whole multiple of 640x480 that fits the
// desktop's usable area, in its middle.
SDL_Rect WindowPlace() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, ScreenW, ScreenH};
  int scale = std::max(1, std::min(usable.w / ScreenW, usable.h / ScreenH));
  int w = ScreenW * scale, h = ScreenH * scale;
  return {usable.x + std::max(0, (usable.w - w) / 2), usable.y + std::max(0, (usable.h - h) / 2), w, h};
}

bool FullScreen() { return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

// Full screen hides the cursor everywhere; a window hides it only over the
// picture, so the player can still reach the window's frame and the bars.
void ShowCursorAt(int x, int y) {
  bool overPicture = x >= 0 && x < ScreenW && y >= 0 && y < ScreenH;
  SDL_ShowCursor(FullScreen() || overPicture ? SDL_DISABLE : SDL_ENABLE);
}

// SDL takes full screen as granted and lays the picture out for the whole
// display; where no window manager grants it, the window is made that size here.
void FillDisplayWithoutWindowManager() {
  SDL_Rect display;
  if (windowManager || SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &display) != 0)
    return;
  PlaceXWindow(window, display);
}

void SwitchScreen() {
  bool toWindow = FullScreen();
  if (SDL_SetWindowFullscreen(window, toWindow ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Warn("warning: " + SdlError("cannot switch the screen"));
  // A game started full screen places its window on its first way out;
  // later the window keeps whatever place and size the player gave it. With
  // no window manager nobody else can give it one, nor take the full screen's.
  if (toWindow && (!windowManager || !(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE))) {
    SDL_Rect place = WindowPlace();
    SDL_SetWindowSize(window, place.w, place.h);
    SDL_SetWindowPosition(window, place.x, place.y);
    SDL_SetWindowResizable(window, SDL_TRUE);
  }
  if (!toWindow) FillDisplayWithoutWindowManager();
  int x, y;
  SDL_GetMouseState(&x, &y);
  float lx, ly;
  SDL_RenderWindowToLogical(renderer, x, y, &lx, &ly);
  ShowCursorAt(int(lx), int(ly));
}

// SDL's events as the game's: the screen keys taken first, the rest handed to
// the input path every backend shares.
void Dispatch(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      int16_t vk = VirtualKey(e.key.keysym);
      bool switchNow = false;
      bool screenKey = TakeScreenKey(screenKeys, vk, down, (e.key.keysym.mod & KMOD_ALT) != 0, &switchNow);
      if (switchNow) SwitchScreen();
      if (!screenKey) DispatchInput({down ? InputEvent::KeyDown : InputEvent::KeyUp, vk});
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (int16_t vk = ButtonKey(e.button.button))
        DispatchInput({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::ButtonDown : InputEvent::ButtonUp, vk});
      break;
    case SDL_MOUSEMOTION:
      ShowCursorAt(e.motion.x, e.motion.y);
      // On a letterboxed monitor the pointer can stand beyond the picture.
      DispatchInput({InputEvent::MouseMove, std::clamp(e.motion.x, 0, ScreenW - 1),
                     std::clamp(e.motion.y, 0, ScreenH - 1)});
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: DispatchInput({InputEvent::FocusLost}); break;
        // Only a minimised window is out of sight: one behind another, or
        // full screen with the focus elsewhere, is still watched.
        case SDL_WINDOWEVENT_MINIMIZED:
          SilenceSound(true);
          DispatchInput({InputEvent::Hidden});
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: SilenceSound(false); break;
        default: break;
      }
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

void SetWindowed(bool windowed) { startWindowed = windowed; }
// The box is decided on here, before anything can fail: a failure before the
// window opens (no Japanese face, a bad sound file) would otherwise show it
// on a bare X server, where no key can close it.
void SetFailureDialog(bool on) {
  failureDialog = on;
  if (on && !isatty(STDERR_FILENO)) windowManager = !BareXServer();
}

void InitDisplay() {
  // Without a face for the game's texts, nothing is worth showing.
  FindTextFace();
  // The software renderer would otherwise go through an OpenGL window surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  NameTheGame();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw GameFailure(SdlError("no display"));
  // Without a display SDL falls back to drivers that show nothing: the game
  // would run unseen, with no way for the player to quit it.
  std::string driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy") throw GameFailure("no display to show the game on");
  // Full screen on the desktop is borderless already; asking for a border-
  // less (or a resizable) window as well, or asking the window manager for
  // the desktop's usable area, makes the start wait on the window manager:
  // a game started full screen sizes its window when F11 first leaves.
  if (startWindowed) {
    SDL_Rect place = WindowPlace();
    window = SDL_CreateWindow("Poron Breaker", place.x, place.y, place.w, place.h, SDL_WINDOW_RESIZABLE);
  } else {
    window = SDL_CreateWindow("Poron Breaker", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, ScreenW,
                              ScreenH, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  if (!window) throw GameFailure(SdlError("cannot open the window"));
  SetWindowIdentity(window);
  windowManager = !NoWindowManager(window);
  if (!startWindowed) FillDisplayWithoutWindowManager();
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
  ForgetTaps();
}

int32_t GetTick() {
  if (!startCounter) startCounter = SDL_GetPerformanceCounter();
  return TickFromCounter(SDL_GetPerformanceCounter() - startCounter, SDL_GetPerformanceFrequency());
}

void SeedRandomSource() { SeedRandom(SDL_GetPerformanceCounter()); }

void DoEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Dispatch(e);
}

void WaitEvents(int32_t ms) {
  SDL_Event e;
  if (ms > 0 && SDL_WaitEventTimeout(&e, ms)) Dispatch(e);
  DoEvents();
}

std::string ProgramDir() {
  char* base = SDL_GetBasePath();
  std::string dir = base ? base : "./";
  SDL_free(base);
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// Started from a menu, nobody reads standard error: the player sees the
// reason in a box. At a terminal the line is there already.
void LeaveProgram(int status, const std::string& why) {
  // The toolkit's box waits for an answer that, with no window manager to give
  // it the keyboard, never comes: the line above is all there is then.
  if (status != 0 && !why.empty() && failureDialog && windowManager && !isatty(STDERR_FILENO))
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Poron Breaker", why.c_str(), nullptr);
  SDL_Quit();
  std::exit(status);
}
