// The window's key and mouse handlers.
#pragma once
#include <cstdint>

void Form_KeyDown(int16_t vk);
void Form_KeyUp(int16_t vk);
void Form_MouseMove(int32_t x, int32_t y);
// The window minimised or the page hidden: in play, the pause Ctrl gives.
void Form_Hidden();
// Esc where nothing can be lost, N at the prompts, Y after saving: music
// stopped and closed when chosen, the display restored, the program ended.
[[noreturn]] void QuitSequence();
