// The command line: four options, read once by Main before anything starts.
#pragma once
#include <string>
#include <vector>

struct Options {
  enum Action { Play, Help, Version, Bad } action = Play;
  bool windowed = false;  // --window: a window instead of full screen
  bool dialog = true;     // a failure also shows its reason in a message box
  std::string bad;        // the option not understood, when action is Bad
};

// Main: the arguments after the program's name, and the value of the
// PORON_NO_DIALOG environment variable (null when unset). The first option
// not understood, or --help or --version, decides the action at once.
Options ParseOptions(const std::vector<std::string>& args, const char* noDialogEnv);
// --help, and the complaint about a bad option: options, keys, and where the
// record is kept.
std::string UsageText(const std::string& recordPath);
// --version: "poron" and the project's version.
std::string VersionText();
