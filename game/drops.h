// Droppings, the barrier item and the shield.
#pragma once
#include <cstdint>

// Main loop, before DrawFrame: may release one dropping under the flier.
void ReleaseDrop();
// DrawFrame, while a dropping is live: fall, strike the paddle or the shield, draw.
void MoveDrops();
// MoveBall: the rising ball knocks the item out of the item block.
void ReleaseItem();
// A strike on the shield uses up one barrier; the shield goes with the last.
void LoseBarrier();
// DrawFrame after the flier: the shield over the paddle, the item's fall and catch.
void UpdateShield();
