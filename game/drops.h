// Droppings, the barrier item and the shield.
#pragma once
#include <cstdint>

#include "game/actor.h"

// ---- one stage ------------------------------------------------------------
extern Actor Drops[5];
extern Actor Item;           // the falling barrier item
extern Actor Shield;         // the barrier over the paddle
extern int16_t ShieldCount;  // barriers held, 0-5

// ---- whole run --------------------------------------------------------------
extern float DropChance;  // chance of a release, set from the stage; the title keeps the last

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
