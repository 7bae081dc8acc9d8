// The key-state array and its tap latch, shared by every backend.
#include "platform/key_state.h"

#include <algorithm>
#include <iterator>

#include "platform/system.h"

namespace {

bool held[256];       // down now, as the events said
bool unseen[256];     // went down since the last look
bool tapped[256];     // went down and up again before any look saw it
uint8_t looked[256];  // what the last look handed out

}  // namespace

void KeyEvent(int16_t vk, bool down) {
  if (vk <= 0 || vk > 255) return;
  // A key held long enough repeats its down without ever coming up: only the
  // first down is a press, or a release after a repeat would read as a tap.
  if (down && !held[vk]) unseen[vk] = true;
  if (!down && held[vk] && unseen[vk]) tapped[vk] = true;
  held[vk] = down;
}

void ClearKeys() {
  std::fill(std::begin(held), std::end(held), false);
  ForgetTaps();
}

void ForgetTaps() {
  std::fill(std::begin(unseen), std::end(unseen), false);
  std::fill(std::begin(tapped), std::end(tapped), false);
}

// The look consumes the taps: the next look sees only what is held.
const uint8_t* GetKeyboardState() {
  for (int vk = 0; vk < 256; ++vk) looked[vk] = held[vk] || tapped[vk] ? 0x80 : 0;
  ForgetTaps();
  return looked;
}
