/*
 * Routes each backend input event: keys and buttons set the key latch, keys then go to keyDown or
 * keyUp, moves and hiding to their handlers, and a lost focus clears every key.
 */
#include "platform/events.h"

#include "platform/key_state.h"
#include "platform/system.h"

namespace {

EventHandlers handlers;

}  // namespace

void SetEventHandlers(const EventHandlers& h) { handlers = h; }

void DispatchInput(const InputEvent& e) {
  int16_t vk = int16_t(e.a);
  switch (e.kind) {
    case InputEvent::KeyDown:
      KeyEvent(vk, true);
      if (handlers.keyDown) handlers.keyDown(vk);
      break;
    case InputEvent::KeyUp:
      KeyEvent(vk, false);
      if (handlers.keyUp) handlers.keyUp(vk);
      break;
    // Buttons only set the latch; no handler sees them.
    case InputEvent::ButtonDown: KeyEvent(vk, true); break;
    case InputEvent::ButtonUp: KeyEvent(vk, false); break;
    case InputEvent::MouseMove:
      if (handlers.mouseMove) handlers.mouseMove(e.a, e.b);
      break;
    case InputEvent::FocusLost: ClearKeys(); break;
    case InputEvent::Hidden:
      if (handlers.hidden) handlers.hidden();
      break;
  }
}
