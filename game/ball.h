// The ball, the paddle and the two pulsing block rows.
#pragma once
#include <cstdint>

// The paddle is never drawn further right than this (the page's touch
// steering stops there too).
inline constexpr int32_t PadHeldX = 575;

// InitStage: parks the three balls at the left edge and selects ball 0.
void ResetBalls();
// DrawFrame, every frame of a stage while a ball is in play: moves the ball in
// play, resolves its contacts in a fixed order and draws every live ball.
void MoveBall();
// DrawFrame, first object step of a stage frame: the paddle, or the game-over
// step once it has been struck.
void DrawPaddle();
// DrawFrame, right after the ball step: the two pulsing rows and the item block.
void DrawRows();
// A dropping or a falling block on the bare paddle: the paddle and the item
// go, the ball in play stops and dies, and the game is over.
void PaddleStruck();
// A random speed of 7, 8 or 9, drawn after reseeding.
int16_t RandomSpeed();
// The throw after a resume or a quiz answer: X held to 30-610, DX 7, DY -6 to -8.
void ThrowBallUp();
