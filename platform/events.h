// The one path of every backend's input, shaped like the key-event function
// of the classic engines: a backend turns what its system reports into an
// InputEvent and hands it to DispatchInput, which feeds the key latch and
// then the game's handlers. Nothing else calls the handlers.
#pragma once
#include <cstdint>

struct InputEvent {
  // Recorded games keep these numbers: never renumber them.
  enum Kind : int32_t {
    KeyDown = 0,
    KeyUp = 1,
    MouseMove = 2,
    ButtonDown = 3,
    ButtonUp = 4,
    FocusLost = 5,
    Hidden = 6,  // the window minimised, the page hidden: not a mere loss of the focus
  };
  Kind kind;
  int32_t a = 0, b = 0;  // the key code (platform/keys.h), or x and y on the 640x480 screen
};

// DoEvents and WaitEvents of every backend, one event at a time in the order
// the system gave them: a key or a button into the key-state array (a key
// then to keyDown or keyUp), a move to mouseMove; a lost focus forgets every
// key, since keys let go in another window never reach the game; going out
// of sight goes to the hidden handler. A kind it does not know is dropped.
void DispatchInput(const InputEvent& e);
