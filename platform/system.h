// Clock, random numbers, events, files and the end of the program.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Milliseconds since the program started, as a signed 32-bit tick.
int32_t GetTick();

// Mixes the clock into the random source (the original reseeded from the
// clock before every draw; successive reseeds in one millisecond still give
// fresh numbers).
void Randomize();
// A uniform number in [0, 1).
float Rnd();
// StartUp, once, before anything is drawn: seeds the random source from the
// system's finest clock, so no two games are alike. The headless backend
// keeps the seed its test gave (headless::Reset).
void SeedRandomSource();

// The window's event handlers, set once by RunGame; the platform calls them
// from DoEvents and WaitEvents only, never inside a frame, through the one
// input path every backend shares (platform/events.h).
struct EventHandlers {
  void (*keyDown)(int16_t vk);
  void (*keyUp)(int16_t vk);
  void (*mouseMove)(int32_t x, int32_t y);
  // The player can no longer see the game: its window minimised, its page
  // hidden. Left null by whoever has no use for it.
  void (*hidden)() = nullptr;
};
void SetEventHandlers(const EventHandlers& h);
// The yield: dispatches every pending event.
void DoEvents();
// The pacing wait: dispatches events as they come and returns after at most
// `ms` milliseconds, without spinning a core.
void WaitEvents(int32_t ms);
// The fire step, once a frame: the 256-entry key-state array, indexed by
// virtual-key code (mouse buttons at 1, 2 and 4); bit 0x80 is set while the
// key is down, and for a key tapped (down and up) since the previous frame.
// This look consumes the taps; the array stays valid until the next look.
const uint8_t* GetKeyboardState();

// The folder of the program, ending in '/'.
std::string ProgramDir();
// StartUp: the folder holding the five WAVs and d01.mid, ending in '/': data/
// beside the program when it is there, else the installed data folder found
// from the program's folder (never a path built into the program).
std::string DataDir();
// StartUp: the folder record.dat (and record.dat.bak) lives in, ending in '/';
// it may not exist until the first save makes it. Empty when this player has
// no place for a record; *why (when given) then says why.
std::string RecordDir(std::string* why = nullptr);
// StartUp: a folder an older record.dat may lie in, read when RecordDir holds
// none and never written: on Windows the program's own folder once the record
// has moved to the player's folder for want of a writable one; empty elsewhere.
std::string OldRecordDir();
// Before writing the record: makes the folder and any missing parents, each
// new one private to the player, and lists in *made the ones it made, outermost
// first. Returns false with a reason in *why, having removed them again.
bool MakeFolders(const std::string& path, std::vector<std::string>* made, std::string* why);
// After a save that failed: removes the folders MakeFolders made for it,
// innermost first, each only while it is empty.
void RemoveFolders(const std::vector<std::string>& made);
// Every message about a file or folder: the name by which the player finds it
// (the path, shown as ShownText shows it and cut short in the middle when it
// is too long to read; on a page, the local storage key).
std::string PlaceName(const std::string& path);
// Every path and every argument the program shows, whatever its source (the
// command line, HOME, XDG_DATA_HOME, the program's folder): the C0 and C1
// controls and DEL, the bidirectional controls (U+202E and its kind), bytes
// that are not UTF-8 and the backslash are written as escapes of their bytes
// (\x1b, \xe2\x80\xae, \\), so nothing shown can drive the terminal or turn
// the rest of the line around; any other text, Japanese included, stays.
std::string ShownText(const std::string& text);

// The record file at start-up: reads up to `size` bytes from the start of a
// regular file, without ever waiting on a FIFO or a device. Returns the count
// read, or -1 with a plain reason in *why ("No such file or directory", "is a
// directory", "is not a regular file", "Permission denied"; *missing is set
// when there is no such file).
long ReadFileBytes(const std::string& path, void* buf, std::size_t size, bool* missing, std::string* why);
// The sound files: the whole of a regular file of at most `cap` bytes, or
// false with a plain reason as above ("is too large (over N bytes)").
bool ReadWholeFile(const std::string& path, std::size_t cap, std::vector<uint8_t>* bytes, std::string* why);
// Writes a whole file atomically: a fresh temporary file beside it (created
// exclusively, so no link or earlier file is written through), flushed, renamed
// over it, and the folder flushed. Returns false (with a reason in *why) when it
// fails; the old file is then untouched and the temporary gone. Temporary files
// that earlier saves of `path` left behind, killed before their rename, are
// cleared first, once the process that made them has ended.
bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size, std::string* why);
// Before a refused record file is first written over: keeps whatever stands at
// `path` as `backup`, without following a link and never over anything that
// already stands at `backup`. True when it is kept or there is nothing to
// keep; false with a reason in *why (a taken name among them).
bool KeepAsBackup(const std::string& path, const std::string& backup, std::string* why);

// Every warning of the program, and the reason a failure gives at its end:
// "poron: " and the text, then a line end, on standard error, written so the
// player's system shows it right: a Windows console gets UTF-16 (a Japanese
// path reads as Japanese), a file or a pipe the text's UTF-8 bytes. Text of
// several lines keeps its line ends. The headless backend also keeps each
// one for the tests.
void Warn(const std::string& text);

// Main, first of all, before any file is opened: descriptors 0 to 2 that were
// closed at start are held by the null device (a write there still fails),
// so no file or connection opened later takes their place and receives what
// is meant for standard error; and a write to a pipe whose reader has gone
// fails instead of ending the program. Nothing to do where neither can happen.
void PrepareStandardStreams();
// Main, for --help, --version and the usage, and the end's line: writes all
// of `text` on stdout or stderr and flushes it, as the terminal shows it (a
// console on Windows is given UTF-16, whatever its code page). False when it
// could not be written, with errno saying why.
bool WriteStandardStream(FILE* stream, const std::string& text);
// Main, before RunGame: when on, an end with a failure also shows the reason
// in a message box titled "Poron Breaker" once the display is given back
// (only when standard error is not a terminal, where the line is read already).
void SetFailureDialog(bool on);
// Ends the program, the same way on every backend: gives back the display and
// the cursor, stops the sound, says `why` through Warn when it is not empty,
// and exits with `status` (0 for a player's quit, 1 for a failure). The page
// shows its overlay and stops the loop instead; the headless backend records
// the end and unwinds to the test.
[[noreturn]] void EndProgram(int status, const std::string& why);
