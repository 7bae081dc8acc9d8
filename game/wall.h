// The block wall of stages 3 and 4.
#pragma once
#include <cstdint>

// Where the blocks stand: ten columns a pitch apart from the left edge, two
// rows, the upper one first.
inline constexpr int16_t WallPitch = 63;
inline constexpr int16_t WallRowY[2] = {135, 165};
constexpr int16_t WallColumnX(int column) { return int16_t(10 + WallPitch * column); }

// MoveBall, stages 3 and 4: the ball in play against the standing blocks.
void HitWall();
// DrawFrame after the rows, stages 3 and 4: draws the wall (stage 3) or moves
// and draws the falling blocks, then MoveWallFall and the cage return (stage 4).
void DrawWall();
// DrawWall, stage 4: falling blocks against the paddle and the shield.
void MoveWallFall();
// Ctrl pause and resume, stage 4: falling blocks hang and fall on.
void PauseWall();
void ResumeWall();
