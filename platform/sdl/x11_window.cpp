// The X11 side of the window: SDL asks a window manager for full screen and
// believes it is granted; with none running, the request goes unanswered and
// the window keeps its old size while SDL lays the picture out for the screen.
#include "platform/sdl/x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <cstdlib>

namespace {

bool X11Window(SDL_Window* window, SDL_SysWMinfo* info) {
  SDL_VERSION(&info->version);
  return SDL_GetWindowWMInfo(window, info) == SDL_TRUE && info->subsystem == SDL_SYSWM_X11;
}

// A window manager that has gone may leave its window's id behind on the root,
// and that window may be gone too: asking about it is an error to ignore.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The values of a list property of format 32 (atoms, windows), up to `most`.
template <typename F>
void EachValue(Display* d, Window w, Atom property, Atom type, long most, F each) {
  Atom got;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, property, 0, most, False, type, &got, &format, &count, &after, &data) ==
          Success &&
      got == type && format == 32)
    for (unsigned long i = 0; i < count; ++i) each(reinterpret_cast<unsigned long*>(data)[i]);
  if (data) XFree(data);
}

// The window manager's check window, named on the root and naming itself:
// proof that one runs now.
bool WindowManagerRuns(Display* d, Window root) {
  Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Window wm = None, itself = None;
  EachValue(d, root, check, XA_WINDOW, 1, [&](unsigned long v) { wm = v; });
  if (wm == None) return false;
  XSync(d, False);
  auto before = XSetErrorHandler(IgnoreError);
  EachValue(d, wm, check, XA_WINDOW, 1, [&](unsigned long v) { itself = v; });
  XSync(d, False);
  XSetErrorHandler(before);
  return itself == wm;
}

bool TakesFullScreen(Display* d, Window root) {
  Atom fullScreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
  bool found = false;
  EachValue(d, root, XInternAtom(d, "_NET_SUPPORTED", False), XA_ATOM, 4096,
            [&](unsigned long v) { found = found || v == fullScreen; });
  return found;
}

}  // namespace

bool BareXServer() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  Display* d = XOpenDisplay(name);
  if (!d) return false;
  Window root = DefaultRootWindow(d);
  bool bare = !WindowManagerRuns(d, root) || !TakesFullScreen(d, root);
  XCloseDisplay(d);
  return bare;
}

bool NoWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Window(window, &info)) return false;
  Display* d = info.info.x11.display;
  Window root = DefaultRootWindow(d);
  return !WindowManagerRuns(d, root) || !TakesFullScreen(d, root);
}

void PlaceXWindow(SDL_Window* window, const SDL_Rect& place) {
  SDL_SysWMinfo info;
  if (!X11Window(window, &info)) return;
  Display* d = info.info.x11.display;
  XMoveResizeWindow(d, info.info.x11.window, place.x, place.y, unsigned(place.w), unsigned(place.h));
  XRaiseWindow(d, info.info.x11.window);
  XFlush(d);
}
