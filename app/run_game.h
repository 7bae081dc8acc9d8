// Start-up, the frame loop and shutdown.
#pragma once
#include <cstdint>
#include <string>

// The game's time base: one frame every 30 ms.
inline constexpr int32_t FrameMs = 30;

// ---- whole run --------------------------------------------------------------
extern std::string DataFolder;       // the sounds and the tune, ending in '/'
extern std::string RecordFolder;     // record.dat's folder, ending in '/'; empty when there is none
extern std::string NoRecordWhy;      // why there is no record folder
extern std::string OldRecordFolder;  // an older record.dat's folder, read when RecordFolder holds none
extern int32_t FrameTick;            // tick at which the current frame began
extern float DropChance;             // chance of the dropping release, kept between turns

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
// A failure anywhere: the display back, the display objects released, status 1.
[[noreturn]] void FailAndEnd(const std::string& why);
