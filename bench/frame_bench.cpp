// The cost of a frame against the floor of copying the back buffer once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/draw_frame.h"
#include "game/state.h"
#include "platform/display.h"
#include "tests/support/harness.h"

namespace {

void BM_MemcpyBackBuffer(benchmark::State& state) {
  std::vector<uint16_t> from(ScreenW * ScreenH, 1), to(ScreenW * ScreenH);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 2);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyBackBuffer);

void BM_BackgroundCopy(benchmark::State& state) {
  harness::Boot();
  for (auto _ : state) {
    BltFast(0, 0, Surf[PicHaikei1], WholeRect(Surf[PicHaikei1]));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BackgroundCopy);

void BM_TitleFrame(benchmark::State& state) {
  harness::Boot();
  harness::RunFrames(100);
  for (auto _ : state) DrawFrame();
}
BENCHMARK(BM_TitleFrame);

}  // namespace

BENCHMARK_MAIN();
