// The command line. Four options do not need a parser library.
#include "app/options.h"

#include "platform/system.h"

#ifndef PORON_VERSION
#error "PORON_VERSION must be the project's version"
#endif

// Reads the arguments left to right; a flag seen before the deciding argument stays set, so
// "--window --help" returns Help with windowed true.
Options ParseOptions(const std::vector<std::string>& args, const char* noDialogEnv) {
  Options o;
  // Scripts and tests set the variable so that no failure can ever wait for a click.
  o.dialog = !noDialogEnv || !*noDialogEnv || std::string(noDialogEnv) == "0";
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // A lone "-" counts as an option, while an empty argument, or anything after "--", even
    // "--help", is an unexpected argument.
    bool option = !optionsEnded && !arg.empty() && arg[0] == '-';
    if (option && arg == "--") {
      optionsEnded = true;
    } else if (option && arg == "--window") {
      o.windowed = true;
    } else if (option && arg == "--no-dialog") {
      o.dialog = false;
    } else if (option && (arg == "--help" || arg == "--version")) {
      o.action = arg == "--help" ? Options::Help : Options::Version;
      // Returns at once, so "--help --bogus" still gives Help and the later argument is never
      // checked.
      return o;
    } else {
      o.action = Options::Bad;
      o.bad = arg;
      o.badIsOption = option;
      return o;
    }
  }
  return o;
}

std::string BadArgumentText(const Options& o) {
  return std::string(o.badIsOption ? "unknown option" : "unexpected argument") + " '" + ShownText(o.bad) +
         "'";
}

// The record path ends the text with no line end; main appends one for --help.
std::string UsageText(const std::string& recordPath) {
  return "Usage: poron [--window] [--no-dialog]\n"
         "       poron --help | --version\n"
         "Poron Breaker, a paddle-and-ball battle game.\n"
         "\n"
         "  --window     play in a window instead of full screen\n"
         "  --no-dialog  on a failure, print the reason on standard error only, with no\n"
         "               message box (so does PORON_NO_DIALOG=1 in the environment)\n"
         "  --help       show this text\n"
         "  --version    show the version\n"
         "\n"
         "Keys: the mouse moves the paddle; SHIFT starts a stage; the mouse buttons or\n"
         "space fire (stages 3 and 4); 1, 2, 3 answer a question; Ctrl pauses; Z turns\n"
         "the music off and on; F11 or Alt+Enter switches between full screen and a\n"
         "window; Esc quits (in stages 2 to 4 it first offers to save).\n"
         "\n"
         "The best time and a saved game are kept in " +
         recordPath;
}

// Unlike the usage, the version text carries its own line end.
std::string VersionText() { return std::string("poron ") + PORON_VERSION + "\n"; }
