// The pictures as the rules draw them: by their ids, from the surfaces made
// at start-up.
#pragma once
#include <cstdint>

#include "game/state.h"
#include "platform/display.h"

// The whole picture with its top-left corner at (x, y), by the fast copy's rule.
inline void DrawWhole(PictureId pic, int32_t x, int32_t y) {
  BltFast(x, y, Assets.Surf[pic], WholeRect(Assets.Surf[pic]));
}
