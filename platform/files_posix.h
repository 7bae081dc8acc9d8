// What the POSIX file code shares between its files.
#pragma once
#include <string>

// The plain words for a failed call's errno, for the messages about files.
std::string PlainReason(int err);
