// Each backend's own last step of EndProgram (platform/end_program.cpp), once
// the shared tail has given the display and the sound back and said why.
#pragma once
#include <string>

// Shows a failure the way the system does (a message box, the page's
// overlay), when it does, and leaves: exits with `status`, or unwinds to
// whoever runs the program (the page, a test).
[[noreturn]] void LeaveProgram(int status, const std::string& why);
