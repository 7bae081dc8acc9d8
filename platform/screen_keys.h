// The keys that switch between full screen and a window, on the game's key
// codes, so every backend with a window to switch keeps one rule, checked on
// a table.
#pragma once
#include <cstdint>

// Keys whose press switched the screen: their repeats and release are ours too.
struct ScreenKeys {
  bool held[256] = {};
};

// F11 and Alt+Enter (either Enter: both are VkReturn) belong to the screen, not
// to the game: true when this key event is theirs (press, repeat or release),
// and then it must reach neither the handlers nor the key-state array.
// *switchNow is set on the press that should switch the screen. Alt alone is
// no screen key.
bool TakeScreenKey(ScreenKeys& keys, int16_t vk, bool down, bool altHeld, bool* switchNow);
