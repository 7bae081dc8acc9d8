// A failure that ends the program: raised by platform operations that cannot be
// done and by checked arithmetic; trapped by RunGame and DrawFrame.
#pragma once
#include <stdexcept>
#include <string>

struct GameFailure : std::runtime_error {
  explicit GameFailure(const std::string& why) : std::runtime_error(why) {}
};
