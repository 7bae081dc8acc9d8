// Display operations: every picture is an RGB565 surface, every frame is built
// in software in the 640x480 back buffer and handed to the presenter by Flip.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "assets/picture_id.h"
#include "platform/rect.h"

struct Surface {
  int pic = -1;  // the picture it was made from; -1 for the back buffer
  int w = 0, h = 0;
  std::vector<uint16_t> px;  // RGB565, row after row
  bool keyed = false;        // copies leave out pixels whose value is 0
};

// The whole of a picture as a source rectangle.
inline RECT WholeRect(const Surface* s) { return RECT{0, 0, s->w, s->h}; }

inline constexpr int ScreenW = 640;
inline constexpr int ScreenH = 480;

// Colours are RGB triplets packed as 0xBBGGRR, red in the low byte.
constexpr uint32_t Rgb(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

// Main, before RunGame: play in a window (resizable, the picture kept 4:3 with
// black bars) instead of full screen. F11 and Alt+Enter switch at any time.
void SetWindowed(bool windowed);
// RunGame, start-up: takes the screen (full screen or the window, 640x480
// logical) and makes
// the back buffer. Throws GameFailure when the display cannot be had.
void InitDisplay();
// Every end of the program, first: gives the desktop and the cursor back. Safe
// to call when InitDisplay never ran or already restored.
void RestoreDisplay();
// The back buffer every drawing operation targets.
Surface& BackBuffer();

// RunGame and RunClear: a new surface from a built-in picture, converted to
// RGB565 once. Throws GameFailure for an id that is not a built-in picture.
Surface* LoadSurface(PictureId pic);
// Gives a surface the black source colour key.
void SetColorKey(Surface* s);
// Frees a surface made by LoadSurface and clears the pointer.
void ReleaseSurface(Surface*& s);

// Fast copy of `src` part of `s` to (x, y); the black pixels of a keyed
// surface are left out, an unkeyed surface is copied opaque. A rectangle that is empty, inverted or not
// wholly inside the source or the back buffer draws nothing; the result says whether it drew, and the game
// never looks at it.
bool BltFast(int32_t x, int32_t y, const Surface* s, const RECT& src);
// Stretched keyed copy of `src` part of `s` into `dst`, nearest neighbour, same
// fit rule as BltFast.
bool BltStretch(const RECT& dst, const Surface* s, const RECT& src);

// The part of a sprite that lies on screen: results in ClipSrc, ClipX, ClipY.
extern RECT ClipSrc;
extern int16_t ClipX, ClipY;
void ClipBlit(const RECT& src, int16_t x, int16_t y);

// Text in the window's font: bold proportional Japanese gothic, size in points
// at 96 dpi, transparent background. Size, boldness and colours stay set until
// changed, as on the original window.
void SetFontSize(int points);
void SetFontBold(bool bold);
void SetForeColor(uint32_t bgr);
void SetFillColor(uint32_t bgr);
void DrawText(int32_t x, int32_t y, const std::string& utf8);
// Rectangle with rounded corners (corner ellipse cw x ch), outline in the fore
// colour, filled with the fill colour.
void DrawRoundedBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int cw, int ch);

// DrawFrame: the screen rectangle of the hidden item-block holder.
RECT ItemHolderRect();

// DrawFrame, last drawing step: shows the back buffer. Throws GameFailure when
// the presenter cannot show it.
void Flip();
