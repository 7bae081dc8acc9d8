// The game's state, all of it, grouped by how long it lives: what start-up
// finds and makes for the run (the pictures' surfaces and the folders), the
// run's own values (the loop, the music, the record file), and one game (the
// mode, the times and every object of the field). The rules read and write
// the records in place; reset, snapshot, restore and the replay hash take the
// two plain records whole (app/game_state.cpp), so a member added here is
// covered without being listed anywhere else.
#pragma once
#include <cstdint>
#include <string>

#include "assets/picture_id.h"
#include "game/actor.h"
#include "platform/rect.h"

struct Surface;

// ---- the whole run: found and made at start-up --------------------------------
// Handles rather than state: never reset, compared or hashed.
struct AssetRecord {
  Surface* Surf[PictureCount];  // one surface per picture (clear ones: ClearSurf)
  Surface* ClearSurf;           // the clear picture while a stage is cleared
  std::string DataFolder;       // the sounds and the tune, ending in '/'
  std::string RecordFolder;     // record.dat's folder, ending in '/'; empty when there is none
  std::string NoRecordWhy;      // why there is no record folder
  std::string OldRecordFolder;  // an older record.dat's folder, read when RecordFolder holds none
};

// Both plain records are snapshotted and hashed byte for byte, so neither may
// hold a padding byte: the compiler refuses one (fill it with a spare member).
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wpadded"

// ---- the whole run: set at start-up, never wiped by a new game ----------------
struct SessionRecord {
  // the loop
  int32_t FrameTick;  // tick at which the current frame began
  bool DrawOn;        // the display exists; DrawFrame does nothing until then
  bool Running;       // condition of the main loop; set once, never cleared
  // the music
  bool BgmOn;         // music chosen on the title; never cleared
  bool MusicOn;       // music should be playing; flipped by Z
  int32_t MusicTick;  // tick of the last look at the music
  // the record file
  int32_t BestTime;     // best total in ms; NoBestTime (screens/records.h) means none
  int32_t SaveData[6];  // image of record.dat: saved stage, four stage times, best total
  // record.dat was there at start-up but refused (unreadable, too short, not a
  // file): kept under a free backup name before the first write over it.
  bool RecordRefused;
  bool spare[3];
};

// ---- one game: the mode, the times and the field -------------------------------
inline constexpr int QuizRows = 40;  // the rows of the idiom table

struct GameRecord {
  // the mode (game/modes.h names the ways the flags combine)
  int16_t Stage;      // 0 title, 1-4 the stage being played
  int16_t TitleStep;  // 0-3, the step of the title sequence
  bool WaitStart;     // a stage is set up and waits for SHIFT
  bool GameOver;      // the game is lost; the game-over screen runs
  bool Cleared;       // the flier took its third hit; the clear sequence runs
  bool Completed;     // stage 4's clear sequence has ended; restart prompt
  bool Paused;        // play paused with Ctrl
  bool SavePrompt;    // ESC in play: the save question is up
  bool Timing;        // the stage clock runs
  bool QuizOn;        // a question of the quiz waits for its answer
  int32_t AnimTick;   // step timer of the title growth, game-over reveal, record blink

  // the times
  int32_t StageStart;    // tick of the SHIFT start
  int32_t StageTime[5];  // ms played in stage n (0 unused)
  int32_t TotalTime;     // sum of the four stage times
  int32_t PauseTotal;    // ms paused in this stage
  int32_t PauseTick;     // tick the current pause began
  int32_t CagePause;     // ms paused since the cage last broke

  // the title and the two endings of a stage
  RECT TitleRect1, TitleRect2;  // the growing title pictures
  RECT ClearRect;               // where the clear picture is stretched to
  RECT OverRect;                // the uncovered part of the game-over picture
  int32_t ClearTick;            // step timer of the clear sequence
  int16_t ClearSteps;           // 100-ms steps since the flier landed, 0-50
  bool RecordBlink;             // the NEW RECORD line is on in this half of its blink
  bool spare = false;

  // the paddle, the rows and the balls
  bool PadShown;  // the paddle is on the field and can be struck
  bool spare2 = false;
  int16_t BallNo;  // the ball in play; 3 once the third is lost
  float PadX;      // left edge of the paddle, always a whole number
  float Pulse;     // phase 0-31 of the pulsing block rows
  Actor Balls[4];  // 0-2 the player's balls; 3 only so Balls[BallNo] names a record after the last loss
  Actor Blast;     // the one explosion sprite

  // the flier and its cage
  FlierRec Flier;
  CageRec Cage;
  float FlierPhase;     // animation phase, 0 <= phase < 6
  int32_t LastHitTick;  // tick of the last counted hit

  // droppings, the barrier item and the shield
  float DropChance;  // chance of a release, set from the stage; the title keeps the last
  Actor Drops[5];
  Actor Item;           // the falling barrier item
  Actor Shield;         // the barrier over the paddle
  int16_t ShieldCount;  // barriers held, 0-5

  // the wall of stages 3 and 4
  int16_t WallLeft[2];    // blocks still standing in each row
  bool WallUp[10][2];     // [column][row]: the block stands
  Actor WallFall[10][2];  // stage 4: the blocks as falling sprites

  // the bullets of stages 3 and 4
  int32_t ShotTick;  // tick of the last bullet
  Actor Shots[10];
  int16_t ShotsOut;    // bullets counted as in flight
  int16_t ShotsFired;  // bullets fired in this stage
  int16_t AmmoLimit;   // 50 in stage 3, 80 in stage 4

  // the idiom quiz of stage 2 (its question flag is with the mode)
  int16_t QuizNo;           // row of the current (or last) question
  int32_t AnswerTick;       // tick of the last answer (and of the continue question)
  int16_t QuizAsked;        // questions asked in this attempt, 0-25
  bool QuizRight;           // the last answer was right, no question since
  bool QuizReveal;          // the answer box is shown
  bool QuizUsed[QuizRows];  // rows asked in this attempt
};

#pragma GCC diagnostic pop

extern AssetRecord Assets;
extern SessionRecord Session;
extern GameRecord Game;

// The ball in play, Balls[BallNo]: after the last loss the spare record, which
// nothing draws or tests.
inline Actor& BallInPlay() { return Game.Balls[Game.BallNo]; }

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
