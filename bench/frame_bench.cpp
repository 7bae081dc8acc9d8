// What a frame costs, beside the floor of copying the back buffer once:
// bench/run_bench.sh runs this and prints the ratios against their goals.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/draw_frame.h"
#include "app/game_state.h"
#include "app/run_game.h"
#include "game/state.h"
#include "platform/display.h"
#include "platform/draw_log.h"
#include "tests/support/autoplayer.h"
#include "tests/support/harness.h"
#include "tests/support/scenes.h"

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
    BltFast(0, 0, Assets.Surf[PicHaikei1], WholeRect(Assets.Surf[PicHaikei1]));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BackgroundCopy);

// A scene is set up once; every iteration builds its next frame from the same
// state, so the work does not drift as objects move.
void FrameOf(benchmark::State& state, void (*scene)()) {
  scene();
  auto snapshot = SnapshotGameState();
  for (auto _ : state) {
    DrawFrame();
    state.PauseTiming();
    RestoreGameState(snapshot);
    state.ResumeTiming();
  }
}
void BM_TitleFrame(benchmark::State& state) { FrameOf(state, scenes::Title); }
void BM_QuizFrame(benchmark::State& state) { FrameOf(state, scenes::Quiz); }
void BM_BusiestFrame(benchmark::State& state) { FrameOf(state, scenes::Busiest4); }
BENCHMARK(BM_TitleFrame);
BENCHMARK(BM_QuizFrame);
BENCHMARK(BM_BusiestFrame);

// The rules alone, drawing off, the autoplayer at the controls.
void BM_LogicFrame(benchmark::State& state) {
  harness::Boot(3);
  autoplayer::Reset();
  DrawingOn = false;
  for (auto _ : state) {
    autoplayer::Play();
    LoopPass();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogicFrame);

}  // namespace

BENCHMARK_MAIN();
