// The bullets of stages 3 and 4.
#pragma once
#include <cstdint>

// DrawFrame, stages 3 and 4 while the game goes on: fire, move, hit, draw.
void UpdateShots();
