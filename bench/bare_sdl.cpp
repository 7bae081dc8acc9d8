// The floor of any SDL game of this size: a full-screen window that uploads
// and presents one 640x480 RGB565 frame 33 times a second, through the same
// presenter as the game, and does nothing else. Runs for argv[1] seconds.
#include <cstdlib>
#include <string>

#include "platform/display.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
  InitDisplay();
  Surface& bb = BackBuffer();
  for (size_t i = 0; i < bb.px.size(); ++i) bb.px[i] = uint16_t(i * 2654435761u >> 16);
  SetEventHandlers({nullptr, nullptr, nullptr});
  int32_t frame = GetTick();
  while (GetTick() < seconds * 1000) {
    while (GetTick() < frame + 30) WaitEvents(frame + 30 - GetTick());
    frame = GetTick();
    Flip();
  }
  EndProgram(0, "");
}
