#include "platform/frame_pace.h"

#include <cmath>

namespace {

// A timestamp this close before the due time counts as on it: a vsync that
// lands on a grid line must not lose its frame to rounding.
constexpr double OnTimeMs = 0.5;
// Behind by more than this many frames, the rest is dropped: after a stall the
// game goes on from now instead of racing through what it missed. A busy
// machine's hitches, a few skipped vsyncs, are made up.
constexpr int64_t StallFrames = 8;

}  // namespace

bool PaceFrame(FramePace& pace, double now, int64_t* tick) {
  if (now + OnTimeMs < double(pace.due)) return false;
  double late = now - double(pace.due);
  if (late > double(StallFrames * pace.period))
    pace.due += int64_t(std::floor(late / double(pace.period))) * pace.period;
  *tick = pace.due;
  pace.due += pace.period;
  return true;
}

bool PaceSecondFrame(FramePace& pace, double now, double spentMs, int64_t* tick) {
  if (2 * spentMs >= double(pace.period) || now + OnTimeMs < double(pace.due)) return false;
  *tick = pace.due;
  pace.due += pace.period;
  return true;
}
