// The colours of the game's texts and boxes, each named once. Included by the
// files that draw with them only, never by a header.
#pragma once
#include <cstdint>

#include "platform/display.h"

inline constexpr uint32_t Red = Rgb(255, 0, 0);
inline constexpr uint32_t Green = Rgb(0, 255, 0);
inline constexpr uint32_t Yellow = Rgb(255, 255, 0);
inline constexpr uint32_t Cyan = Rgb(0, 255, 255);
inline constexpr uint32_t White = Rgb(255, 255, 255);
inline constexpr uint32_t LightBlue = Rgb(128, 128, 255);
