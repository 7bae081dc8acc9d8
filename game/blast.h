// The one explosion sprite thrown off by hits and losses.
#pragma once
#include <cstdint>

// DrawFrame, every stage frame while the blast is live: drift and draw.
void DrawBlast();
// Every hit: moves the one blast to (x, y). Its sideways drift points towards
// the middle of the screen: +drift left of x 320, -drift from 320 on.
void StartBlast(int16_t x, int16_t y, int16_t drift, int16_t dy);
