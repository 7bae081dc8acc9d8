#include "platform/random.h"

#include "platform/system.h"

namespace {
uint64_t state = 0x9E3779B97F4A7C15ull;

uint64_t Next() {  // splitmix64: small, fast and good enough for a game
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

std::deque<float> RandomScript;

void SeedRandom(uint64_t seed) { state = seed; }

// Mixing the clock in rather than resetting to it keeps two reseeds within one
// millisecond from repeating the same number.
void Randomize() { state ^= uint64_t(uint32_t(GetTick())) * 0xD6E8FEB86659FD93ull; }

float Rnd() {
  if (!RandomScript.empty()) {
    float r = RandomScript.front();
    RandomScript.pop_front();
    return r;
  }
  return float(Next() >> 40) / float(1 << 24);
}
