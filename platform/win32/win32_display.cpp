// The game's window on Windows: borderless over the whole monitor (or a
// plain window when asked), showing the 640x480 RGB565 back buffer scaled
// with its aspect kept and black bars, the way the desktop's own GDI draws a
// 16-bit picture. The display mode is never changed, so Alt+Tab is free.
#include <algorithm>

#include "platform/display.h"
#include "platform/failure.h"
#include "platform/key_state.h"
#include "platform/win32/win32.h"

namespace {

constexpr const wchar_t* ClassName = L"PoronBreaker";
constexpr const wchar_t* Title = L"Poron Breaker";
constexpr DWORD FullScreenStyle = WS_POPUP;
constexpr DWORD WindowedStyle = WS_OVERLAPPEDWINDOW;

HWND window;
bool startWindowed;
bool fullScreen;
bool finerTimer;  // timeBeginPeriod is ours to end

// The back buffer as GDI sees it: 16 bits, top-down, 5-6-5 masks.
struct PictureInfo {
  BITMAPINFOHEADER header;
  DWORD masks[3];
};
const PictureInfo Picture = {
    {sizeof(BITMAPINFOHEADER), ScreenW, -ScreenH, 1, 16, BI_BITFIELDS, 0, 0, 0, 0, 0},
    {0xF800, 0x07E0, 0x001F}};

// Each monitor at its own pixel density, so the picture fills the real
// pixels instead of being scaled up again (blurred) by the desktop. poron.exe's
// manifest asks for it before the program runs, and then this call fails and
// changes nothing; it is for a program without the manifest (the tests).
// Looked up by name: older systems have only the whole-process switch, which
// is not called where the newer one is, so it can never set less.
void BeDpiAware() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  auto setContext = reinterpret_cast<SetContext>(
      reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
  if (setContext)
    setContext(reinterpret_cast<HANDLE>(-4) /* per monitor, version 2 */);
  else
    SetProcessDPIAware();
}

WinRect MonitorArea(bool work) {
  HMONITOR monitor = window ? MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)
                            : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
  if (!GetMonitorInfoW(monitor, &info))
    return WinRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return work ? info.rcWork : info.rcMonitor;
}

// The largest whole multiple of 640x480 whose window fits the work area.
WinRect WindowedArea() {
  WinRect work = MonitorArea(true);
  for (int scale =
           std::max(1, int(std::min((work.right - work.left) / ScreenW, (work.bottom - work.top) / ScreenH)));
       ; --scale) {
    WinRect r{0, 0, ScreenW * scale, ScreenH * scale};
    AdjustWindowRectEx(&r, WindowedStyle, FALSE, 0);
    int w = r.right - r.left, h = r.bottom - r.top;
    if (scale == 1 || (w <= work.right - work.left && h <= work.bottom - work.top)) {
      int x = work.left + std::max(0L, (work.right - work.left - w) / 2);
      int y = work.top + std::max(0L, (work.bottom - work.top - h) / 2);
      return WinRect{x, y, x + w, y + h};
    }
  }
}

Viewport CurrentViewport() {
  WinRect client{};
  if (window) GetClientRect(window, &client);
  return FitPicture(client.right, client.bottom);
}

// The picture and its bars. A frame the desktop refuses (a locked session, a
// window being moved) is simply not seen; the next one tries again.
void Present(HDC dc) {
  const Viewport v = CurrentViewport();
  if (v.w <= 0 || v.h <= 0) return;  // minimised
  WinRect client;
  GetClientRect(window, &client);
  PatBlt(dc, 0, 0, client.right, v.y, BLACKNESS);
  PatBlt(dc, 0, v.y + v.h, client.right, client.bottom - v.y - v.h, BLACKNESS);
  PatBlt(dc, 0, v.y, v.x, v.h, BLACKNESS);
  PatBlt(dc, v.x + v.w, v.y, client.right - v.x - v.w, v.h, BLACKNESS);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, v.x, v.y, v.w, v.h, 0, 0, ScreenW, ScreenH, BackBuffer().px.data(),
                reinterpret_cast<const BITMAPINFO*>(&Picture), DIB_RGB_COLORS, SRCCOPY);
}

void PlaceWindow(bool full) {
  fullScreen = full;
  WinRect r = full ? MonitorArea(false) : WindowedArea();
  SetWindowLongPtrW(window, GWL_STYLE, LONG_PTR((full ? FullScreenStyle : WindowedStyle) | WS_VISIBLE));
  SetWindowPos(window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

// Full screen hides the pointer everywhere; a window hides it only over the
// picture, so the player can still reach the frame and the bars.
bool HidesPointer() {
  if (fullScreen) return true;
  POINT p;
  if (!GetCursorPos(&p) || !ScreenToClient(window, &p)) return true;
  Viewport v = CurrentViewport();
  return p.x >= v.x && p.x < v.x + v.w && p.y >= v.y && p.y < v.y + v.h;
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (QueueInput(hwnd, msg, wp, lp)) return 0;
  switch (msg) {
    case WM_SETCURSOR:
      if (LOWORD(lp) != HTCLIENT || !HidesPointer()) break;
      SetCursor(nullptr);
      return TRUE;
    case WM_ERASEBKGND: return 1;  // the bars are painted with the picture
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (window) Present(dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SYSCOMMAND:
      // Alt or F10 alone would enter a menu loop that stalls the game for a
      // window that has no menu.
      if ((wp & 0xFFF0) == SC_KEYMENU) return 0;
      break;
    case WM_DPICHANGED:
      if (!fullScreen) {
        const WinRect* r = reinterpret_cast<const WinRect*>(lp);
        SetWindowPos(hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_CLOSE:
      // The window's close (Alt+F4, the taskbar) is a player's quit; the
      // message loop ends the program, never the window procedure.
      PostQuitMessage(0);
      return 0;
    default: break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

Viewport FitPicture(int clientW, int clientH) {
  Viewport v;
  if (clientW <= 0 || clientH <= 0) return v;
  if (int64_t(clientW) * ScreenH >= int64_t(clientH) * ScreenW) {
    v.h = clientH;
    v.w = int(int64_t(clientH) * ScreenW / ScreenH);
  } else {
    v.w = clientW;
    v.h = int(int64_t(clientW) * ScreenH / ScreenW);
  }
  v.x = (clientW - v.w) / 2;
  v.y = (clientH - v.h) / 2;
  return v;
}

void ClientToScreen640(const Viewport& v, int cx, int cy, int32_t* x, int32_t* y) {
  int64_t sx = v.w > 0 ? (int64_t(cx) - v.x) * ScreenW / v.w : 0;
  int64_t sy = v.h > 0 ? (int64_t(cy) - v.y) * ScreenH / v.h : 0;
  *x = int32_t(std::clamp<int64_t>(sx, 0, ScreenW - 1));
  *y = int32_t(std::clamp<int64_t>(sy, 0, ScreenH - 1));
}

void PointerToScreen640(int cx, int cy, int32_t* x, int32_t* y) {
  ClientToScreen640(CurrentViewport(), cx, cy, x, y);
}

void SwitchScreen() {
  if (window) PlaceWindow(!fullScreen);
}

HWND GameWindow() { return window; }

void SetWindowed(bool windowed) { startWindowed = windowed; }

void InitDisplay() {
  BeDpiAware();
  // An input method would turn the letter keys into composition; the game
  // wants the keys themselves.
  ImmDisableIME(DWORD(-1));
  // The 30-ms pacing waits need a clock finer than the desktop's 15.6 ms.
  finerTimer = timeBeginPeriod(1) == TIMERR_NOERROR;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = ClassName;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw GameFailure("cannot open the window: " + SystemReason(GetLastError()));
  fullScreen = !startWindowed;
  WinRect r = fullScreen ? MonitorArea(false) : WindowedArea();
  window =
      CreateWindowExW(WS_EX_APPWINDOW, ClassName, Title, fullScreen ? FullScreenStyle : WindowedStyle, r.left,
                      r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
  if (!window) throw GameFailure("cannot open the window: " + SystemReason(GetLastError()));
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(window);
  BackBuffer();
  UpdateWindow(window);
}

void RestoreDisplay() {
  if (window) DestroyWindow(window);
  window = nullptr;
  if (finerTimer) timeEndPeriod(1);
  finerTimer = false;
}

void Flip() {
  if (!window) throw GameFailure("flip without a display");
  HDC dc = GetDC(window);
  if (!dc) throw GameFailure("cannot show the frame: " + SystemReason(GetLastError()));
  Present(dc);
  ReleaseDC(window, dc);
  ForgetTaps();
}
