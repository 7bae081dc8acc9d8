// The tick of the desktop backends from the system's high-resolution counter,
// one conversion for all, kept apart so the wrap can be checked without
// waiting 49.7 days.
#pragma once
#include <cstdint>

// Milliseconds in `counts` of a counter running at `frequency` a second, as a
// 32-bit millisecond counter shows them: wrapping to negative past 24.8 days
// and back to 0 at 49.7 days, however long the program has run. Whole seconds
// and the rest are converted apart so the product never leaves 64 bits.
inline int32_t TickFromCounter(uint64_t counts, uint64_t frequency) {
  uint64_t ms = counts / frequency * 1000 + counts % frequency * 1000 / frequency;
  return int32_t(uint32_t(ms));
}
