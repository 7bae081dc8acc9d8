/*
 * Claims F11 and Alt+Enter for the screen switch, remembering each press so its repeats and
 * release are claimed too.
 */
#include "platform/screen_keys.h"

#include <utility>

#include "platform/keys.h"

bool TakeScreenKey(ScreenKeys& keys, int16_t vk, bool down, bool altHeld, bool* switchNow) {
  *switchNow = false;
  if (vk < 0 || vk > 255) return false;
  // Clearing held lets the next press switch again.
  if (!down) return std::exchange(keys.held[vk], false);
  if (keys.held[vk]) return true;  // a repeat
  if (vk != VkF11 && !(vk == VkReturn && altHeld)) return false;
  keys.held[vk] = true;
  *switchNow = true;
  return true;
}
