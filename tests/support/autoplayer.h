// A player for the tests: reads the game each frame and answers with the
// mouse and keys as a good player would, from the title to the restart prompt.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace autoplayer {

// One input of a recorded game: the loop pass before which it was queued.
struct Input {
  int frame;
  headless::Event event;
};

// Decides this frame's input from the state and queues it. Returns the events
// it queued, so a game can be recorded.
std::vector<headless::Event> Play();
// Clears what the player remembers between frames (call after every Boot).
// A saved game is continued when `continueSaved` is true.
void Reset(bool continueSaved = false);

// A timeline as text, one input a line: "<frame> <kind> <a> <b>".
std::string Format(const std::vector<Input>& inputs);
std::vector<Input> Parse(const std::string& text);

}  // namespace autoplayer
