#include "platform/pace_wait.h"

#include <algorithm>

namespace {

// A sleep that ends later than this was held up by something else than the
// timer (a busy machine), and is not learned: the yields would spin for it.
constexpr int64_t LongestLateUs = 16000;  // a 15.625-ms tick of a coarse timer, and a little

int64_t Margin(const SleepLateness& late) {
  return *std::max_element(late.us, late.us + SleepLateness::Kept);
}

void Learn(SleepLateness* late, int64_t us) {
  late->us[late->next] = std::clamp<int64_t>(us, 0, LongestLateUs);
  late->next = (late->next + 1) % SleepLateness::Kept;
}

}  // namespace

void PaceWait(int32_t ms, SleepLateness* late, WaitCalls& calls) {
  int64_t now = calls.NowUs();
  int64_t due = (now / 1000 + ms) * 1000;
  while (now < due) {
    int64_t sleep = due - now - Margin(*late);
    if (sleep >= 1000) {
      if (calls.Sleep(sleep)) return;
      int64_t woke = calls.NowUs();
      Learn(late, woke - now - sleep);
      now = woke;
    } else {
      if (calls.GiveWay()) return;
      now = calls.NowUs();
    }
  }
}
