// Keys, buttons, the pointer and the window going out of sight on Windows. The window procedure only queues
// what happened; DoEvents hands it to the game afterwards, so the game's
// handlers (which may end the program or yield again) never run inside a
// window procedure.
#include <deque>
#include <utility>

#include "platform/events.h"
#include "platform/keys.h"
#include "platform/screen_keys.h"
#include "platform/win32/win32.h"

namespace {

std::deque<InputEvent> queued;
ScreenKeys screenKeys;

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

// The screen keys are taken here, in the window procedure, and never queued;
// bit 29 of a key message says Alt is held.
bool QueueKey(UINT msg, WPARAM wp, LPARAM lp) {
  bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
  int16_t vk = GameKey(wp);
  bool switchNow = false;
  if (TakeScreenKey(screenKeys, vk, down, (lp & (1 << 29)) != 0, &switchNow)) {
    if (switchNow) SwitchScreen();
    return true;
  }
  if (vk) queued.push_back({down ? InputEvent::KeyDown : InputEvent::KeyUp, vk});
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
      queued.push_back({InputEvent::MouseMove, x, y});
      return true;
    }
    case WM_SIZE:
      // Only a minimised window is out of sight: one behind another, or
      // without the focus, is still watched. The display sizes its picture too.
      SilenceSound(wp == SIZE_MINIMIZED);
      if (wp == SIZE_MINIMIZED) queued.push_back({InputEvent::Hidden});
      return false;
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
    DispatchInput(e);
  }
}
