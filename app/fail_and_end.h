// The failure path, in a file of its own so that the frame and the loop that
// runs it both reach it without reaching each other.
#pragma once
#include <string>

// A failure anywhere: the display back, the display objects released, status 1.
[[noreturn]] void FailAndEnd(const std::string& why);
