// The window's key and mouse handlers.
#pragma once
#include <cstdint>

// Virtual-key codes the game uses.
enum : int16_t {
  VkLButton = 1, VkRButton = 2, VkMButton = 4, VkShift = 16, VkControl = 17, VkEscape = 27,
  VkSpace = 32, VkUp = 38, VkDown = 40, VkN = 78, VkY = 89, VkZ = 90
};

void Form_KeyDown(int16_t vk);
void Form_KeyUp(int16_t vk);
void Form_MouseMove(int32_t x, int32_t y);
// Esc where nothing can be lost, N at the prompts, Y after saving: music
// stopped and closed when chosen, the display restored, the program ended.
[[noreturn]] void QuitSequence();
