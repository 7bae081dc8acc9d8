// The game's state, and the checked sums and timers of the rules.
#include "game/state.h"

#include <algorithm>
#include <cmath>

#include "platform/failure.h"
#include "platform/system.h"

// Holds the run's three records and the checked arithmetic the rules share: sums and pans that
// throw GameFailure rather than wrap, and tick differences taken in unsigned 32 bits.
AssetRecord Assets;
SessionRecord Session;
GameRecord Game;

int16_t Add16(int32_t a, int32_t b) {
  int32_t sum = a + b;
  if (sum < INT16_MIN || sum > INT16_MAX) throw GameFailure("16-bit overflow");
  return static_cast<int16_t>(sum);
}

// A since of INT32_MAX and a tick of INT32_MIN, one millisecond later across the sign wrap, give
// 1.
uint32_t TicksSince(int32_t since) { return uint32_t(GetTick()) - uint32_t(since); }

bool TickPassed(int32_t since, int64_t ms) { return int64_t(TicksSince(since)) > ms; }

bool TickReached(int32_t since, int64_t ms) { return int64_t(TicksSince(since)) >= ms; }

int32_t TicksAsLong(uint32_t ms) { return int32_t(std::min<uint32_t>(ms, INT32_MAX)); }

int32_t AddTicks(int32_t total, int64_t ms) {
  return int32_t(std::clamp<int64_t>(int64_t(total) + ms, INT32_MIN, INT32_MAX));
}

int16_t PanAt(int32_t x) {
  int32_t pan = (x - 320) * 10;
  if (pan < INT16_MIN || pan > INT16_MAX) throw GameFailure("16-bit overflow");
  return static_cast<int16_t>(pan);
}

// No range check here, unlike PanAt.
int32_t PadPan() { return static_cast<int32_t>(std::lround((Game.PadX - 320.0f) * 10.0f)); }
