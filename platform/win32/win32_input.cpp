// Keys, buttons and the pointer on Windows. The window procedure only queues
// what happened; DoEvents hands it to the game afterwards, so the game's
// handlers (which may end the program or yield again) never run inside a
// window procedure.
#include <algorithm>
#include <deque>
#include <iterator>
#include <utility>

#include "platform/key_state.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/win32/win32.h"

namespace {

struct InputEvent {
  enum Kind { KeyDown, KeyUp, ButtonDown, ButtonUp, Move, FocusLost } kind;
  int32_t a = 0, b = 0;  // key code, or x and y
};

EventHandlers handlers;
std::deque<InputEvent> queued;
// Keys whose press switched the screen: their repeats and release are ours too.
bool screenKeyHeld[256];

// The mouse buttons' messages and their places in the key-state array.
struct ButtonMessage {
  UINT msg;
  InputEvent::Kind kind;
  int16_t vk;
};
constexpr ButtonMessage Buttons[] = {
    {WM_LBUTTONDOWN, InputEvent::ButtonDown, VkLButton}, {WM_LBUTTONUP, InputEvent::ButtonUp, VkLButton},
    {WM_RBUTTONDOWN, InputEvent::ButtonDown, VkRButton}, {WM_RBUTTONUP, InputEvent::ButtonUp, VkRButton},
    {WM_MBUTTONDOWN, InputEvent::ButtonDown, VkMButton}, {WM_MBUTTONUP, InputEvent::ButtonUp, VkMButton},
};

// F11 and Alt+Enter belong to the screen, not to the game: neither their
// press nor their release reaches the handlers or the key-state array.
bool TakeScreenKey(UINT msg, WPARAM wp, LPARAM lp) {
  if (wp >= 256) return false;
  bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
  if (!down) return std::exchange(screenKeyHeld[wp], false);
  if (screenKeyHeld[wp]) return true;  // a repeat
  bool altEnter = wp == VK_RETURN && (lp & (1 << 29));
  if (wp != VK_F11 && !altEnter) return false;
  screenKeyHeld[wp] = true;
  SwitchScreen();
  return true;
}

bool QueueKey(UINT msg, WPARAM wp, LPARAM lp) {
  if (TakeScreenKey(msg, wp, lp)) return true;
  bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
  if (int16_t vk = GameKey(wp)) queued.push_back({down ? InputEvent::KeyDown : InputEvent::KeyUp, vk});
  // Alt+F4 and the like still need the system's own handling.
  return msg == WM_KEYDOWN || msg == WM_KEYUP;
}

// A button held while the pointer leaves a window must still be seen
// released, or the fire button would keep firing.
// `held` is the message's own word on the buttons still down after it.
void FollowButtons(HWND hwnd, WPARAM held) {
  if (held & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))
    SetCapture(hwnd);
  else if (GetCapture() == hwnd)
    ReleaseCapture();
}

}  // namespace

int16_t GameKey(WPARAM vk) {
  static const std::pair<WPARAM, int16_t> folded[] = {
      {VK_LSHIFT, VK_SHIFT}, {VK_RSHIFT, VK_SHIFT}, {VK_LCONTROL, VK_CONTROL}, {VK_RCONTROL, VK_CONTROL},
      {VK_LMENU, VK_MENU},   {VK_RMENU, VK_MENU},   {VK_PROCESSKEY, 0},        {VK_PACKET, 0},
      {VK_LBUTTON, 0},       {VK_RBUTTON, 0},       {VK_MBUTTON, 0},           {0xFF, 0},
  };
  for (const auto& [from, to] : folded)
    if (vk == from) return to;
  return vk > 0 && vk < 256 ? int16_t(vk) : 0;
}

bool QueueInput(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: return QueueKey(msg, wp, lp);
    case WM_MOUSEMOVE: {
      int32_t x, y;
      PointerToScreen640(short(LOWORD(lp)), short(HIWORD(lp)), &x, &y);
      queued.push_back({InputEvent::Move, x, y});
      return true;
    }
    case WM_KILLFOCUS:
      // Keys and buttons released while another window has the focus never
      // reach us: forget them, or a held fire button would keep firing.
      queued.push_back({InputEvent::FocusLost});
      return false;
    default: break;
  }
  for (const ButtonMessage& b : Buttons)
    if (b.msg == msg) {
      queued.push_back({b.kind, b.vk});
      FollowButtons(hwnd, wp);
      return true;
    }
  return false;
}

// One event at a time off the front: a handler that yields (the pointer's
// does) runs the rest of the queue itself, still in order.
void RunQueuedInput() {
  while (!queued.empty()) {
    InputEvent e = queued.front();
    queued.pop_front();
    switch (e.kind) {
      case InputEvent::KeyDown:
        KeyEvent(int16_t(e.a), true);
        if (handlers.keyDown) handlers.keyDown(int16_t(e.a));
        break;
      case InputEvent::KeyUp:
        KeyEvent(int16_t(e.a), false);
        if (handlers.keyUp) handlers.keyUp(int16_t(e.a));
        break;
      case InputEvent::ButtonDown: KeyEvent(int16_t(e.a), true); break;
      case InputEvent::ButtonUp: KeyEvent(int16_t(e.a), false); break;
      case InputEvent::Move:
        if (handlers.mouseMove) handlers.mouseMove(e.a, e.b);
        break;
      case InputEvent::FocusLost: ClearKeys(); break;
    }
  }
}

void SetEventHandlers(const EventHandlers& h) {
  handlers = h;
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  SeedRandom(uint64_t(now.QuadPart));
}
