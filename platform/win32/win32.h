// The Windows headers and what the Win32 backend's files share among
// themselves. The game has a RECT of its own (and a DrawText), so the
// system's are renamed while the headers are read. Include it before any
// other header that could bring in windows.h.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
// Each of these needs the one before it.
// clang-format off
#define RECT WinRect
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
#include <imm.h>
#undef RECT
// clang-format on
#undef DrawText

#include <cstdint>
#include <string>

// ---- text encodings: the game speaks UTF-8, Windows UTF-16 ----
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);
// The system's own words for an error code, on one line.
std::string SystemReason(DWORD code);
// A path of the game ('/' separators, UTF-8) as Windows wants it.
std::wstring WinPath(const std::string& path);
// The folder of the running program (UTF-8, '/' separators, ending in '/'),
// from the system whatever the game's ProgramDir says.
std::string ExeDir();
// One line on standard error, after "poron: ".
void PrintError(const std::string& line);
// The reason for a failure in a message box, with the game's words before it
// (failure_box.cpp).
void ShowFailureBox(const std::string& why);

// ---- the clock (win32_system.cpp) ----
// Microseconds since the program started; GetTick is this in milliseconds.
int64_t MicrosecondsSinceStart();

// ---- files (files_win32.cpp) ----
// Creates a new file named `base` + a suffix no other file has, for writing
// alone; CREATE_NEW never opens (nor follows) a name that already exists.
HANDLE CreateUnique(const std::wstring& base, DWORD flags, std::wstring* name);

// ---- the window (win32_display.cpp) ----
// The game's window, or null before InitDisplay and after RestoreDisplay.
HWND GameWindow();

// Where the 640x480 picture stands in a client area of w x h pixels: the
// largest size with its aspect kept, centred, black bars around it.
struct Viewport {
  int x = 0, y = 0, w = 0, h = 0;
};
Viewport FitPicture(int clientW, int clientH);
// A pointer position in the client area, in pixels of the 640x480 screen,
// clamped to it: the pointer can stand on the bars.
void ClientToScreen640(const Viewport& v, int cx, int cy, int32_t* x, int32_t* y);
// The same for the window as it is now.
void PointerToScreen640(int cx, int cy, int32_t* x, int32_t* y);
// F11 and Alt+Enter: full screen to a window and back.
void SwitchScreen();

// ---- input (win32_input.cpp) ----
// The game's key code for a key message's virtual key (left and right
// variants folded, as the game knows one SHIFT, Ctrl and Alt); 0 to ignore.
int16_t GameKey(WPARAM vk);
// The window procedure's share of input: queues keys, buttons, moves, the
// loss of focus and the window minimised for DoEvents. True when the message
// was input alone.
bool QueueInput(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Runs the queued input through the game's handlers, in order.
void RunQueuedInput();

// ---- sound (sound_win32.cpp) ----
// The window minimised (true) or shown again (false): out of sight, out of
// hearing, the cues at no volume and the music paused until then.
void SilenceSound(bool silent);
// Tests: the volume a cue's buffer plays at now, in hundredths of a decibel;
// 1 when the slot has no buffer (no sound device).
long CueBufferVolume(int slot);

// ---- procedures other branches add to the shared headers ----
