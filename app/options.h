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
// The complaint about a bad argument, one line without its end, as the
// terminal may show it.
std::string BadArgumentText(const Options& o);
// A string from the command line made safe to print: control characters,
// backslashes and bytes that are not UTF-8 are written as escapes (\x1b, \\),
// so nothing typed can drive the terminal; any other text, Japanese
// included, stays as it is.
std::string ShownArgument(const std::string& arg);
// --help, and the complaint about a bad option: options, keys, and where the
// record is kept; its last line has no line end.
std::string UsageText(const std::string& recordPath);
// --version: "poron" and the project's version.
std::string VersionText();
