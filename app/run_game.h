// Start-up, the frame loop and shutdown.
#pragma once
#include <cstdint>

// The game's time base: one frame every 30 ms.
inline constexpr int32_t FrameMs = 30;

// Never returns: every way out ends the program.
[[noreturn]] void RunGame();
// The start-up steps, up to the title state.
void StartUp();
// The pacing rule of every backend: 30 ms or more since FrameTick, counted
// across the tick's wrap.
bool FrameDue();
// One pass of the main loop: pacing, pulse, release, frame, music, yield.
void LoopPass();
// The pulse phase of the block rows, advanced once before every frame.
void AdvancePulse();
