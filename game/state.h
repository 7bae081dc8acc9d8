// Program-wide game state shared by several objects. Each object's own
// variables are declared in its header (ball.h, flier.h, ...); app/game_state.cpp
// keeps the one list of every variable, which resets, snapshots and hashes the game.
#pragma once
#include <cstdint>
#include <string>

#include "game/actor.h"
#include "platform/display.h"
#include "platform/failure.h"

// ---- whole run ------------------------------------------------------------
extern bool DrawOn;                  // the display exists; DrawFrame does nothing until then
extern bool Running;                 // condition of the main loop; set once, never cleared
extern Surface* Surf[PictureCount];  // one surface per picture (clear ones: ClearSurf)
extern Surface* ClearSurf;           // the clear picture while a stage is cleared
extern std::string DataFolder;       // the sounds and the tune, ending in '/'

// ---- one game (the mode of play) -------------------------------------------
extern int16_t Stage;      // 0 title, 1-4 the stage being played
extern float PadX;         // left edge of the paddle, always a whole number
extern bool PadShown;      // the paddle is on the field and can be struck
extern bool WaitStart;     // a stage is set up and waits for SHIFT
extern bool GameOver;      // the game is lost; the game-over screen runs
extern bool Cleared;       // the flier took its third hit; the clear sequence runs
extern bool Completed;     // stage 4's clear sequence has ended; restart prompt
extern bool Paused;        // play paused with Ctrl
extern bool SavePrompt;    // ESC in play: the save question is up
extern bool Timing;        // the stage clock runs
extern int32_t AnimTick;   // step timer of the title growth, game-over reveal, record blink
extern float Pulse;        // phase 0-31 of the pulsing block rows
extern int16_t TitleStep;  // 0-3, the step of the title sequence

// 16-bit sums that must not wrap: an overflow is a failure of the frame.
int16_t Add16(int32_t a, int32_t b);
// Milliseconds from the tick `since` to now. The tick is a 32-bit millisecond
// counter that wraps (past 24.8 days it reads negative, at 49.7 days it is
// back at 0); the difference is taken in unsigned 32 bits, as programs on the
// original system did, so it stays right across the wrap. Every tick the game
// keeps lies in the past, so the difference is never negative: one kept from
// before the wrap (the 0 a timer starts at, a break long ago) reads as long
// ago, not as the future.
uint32_t TicksSince(int32_t since);
// Every strict timer of the game: more than `ms` has passed since `since`.
bool TickPassed(int32_t since, int64_t ms);
// The inclusive ones (the cage's gates, the frame pacing): at least `ms`.
bool TickReached(int32_t since, int64_t ms);
// The milliseconds of a stretch of time as a Long; a stretch longer than a
// Long holds (over 24.8 days) is held at its end.
int32_t TicksAsLong(uint32_t ms);
// A Long total plus a stretch, held at the end of the range instead of wrapping.
int32_t AddTicks(int32_t total, int64_t ms);
// The pan of a cue sounding at screen x: (x - 320) * 10 in 16 bits.
int16_t PanAt(int32_t x);
// The pan of a strike on the paddle or the shield, from PadX, rounded.
int32_t PadPan();

// The whole of a picture as a source rectangle.
inline RECT WholeRect(const Surface* s) { return RECT{0, 0, s->w, s->h}; }
