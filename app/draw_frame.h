// The frame procedure: builds the whole picture of one frame and shows it.
#pragma once

void DrawFrame();
