// The game's face on Linux, found by fontconfig for SDL_ttf; the SDL and the
// headless backends draw their text masks with it.
#pragma once

// InitDisplay, before the window opens (and the first text, if nothing asked
// before): takes the face that has every character the game draws, so that a
// system without one fails at start, not with boxes for text. Throws
// GameFailure naming the package to install when there is none.
void FindTextFace();
