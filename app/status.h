// The status texts and prompts of the play screen.
#pragma once

// DrawFrame, last object step of a stage frame.
void DrawStatus();
