// The game's icon (assets/icon.svg), rasterised at build time like the menu
// entry's icons and embedded at one of their sizes, for the window.
#pragma once

#ifndef PORON_WINDOW_ICON_SIZE
#error "PORON_WINDOW_ICON_SIZE must be the size assets/CMakeLists.txt rasterises the window's icon at"
#endif

constexpr int IconSize = PORON_WINDOW_ICON_SIZE;  // pixels on a side

// 8-bit RGBA quadruplets, row after row, IconSize x IconSize; transparent around the flier.
extern const unsigned char IconPixels[];
