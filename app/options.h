// The command line: four options, read once by Main before anything starts.
#pragma once
#include <string>
#include <vector>

struct Options {
  enum Action { Play, Help, Version, Bad } action = Play;
  bool windowed = false;     // --window: a window instead of full screen
  bool dialog = true;        // a failure also shows its reason in a message box
  std::string bad;           // the argument not understood, when action is Bad
  bool badIsOption = false;  // it looked like an option; else an argument, which the game takes none of
};

// Main: the arguments after the program's name, and the value of the
// PORON_NO_DIALOG environment variable (null when unset). The first argument
// not understood, or --help or --version, decides the action at once; "--"
// ends the options, and anything after it is an argument.
Options ParseOptions(const std::vector<std::string>& args, const char* noDialogEnv);
// The complaint about a bad argument, one line without its end, the argument
// shown as every path and argument is (ShownText).
std::string BadArgumentText(const Options& o);
// --help, and the complaint about a bad option: options, keys, and where the
// record is kept; its last line has no line end.
std::string UsageText(const std::string& recordPath);
// --version: "poron" and the project's version.
std::string VersionText();
