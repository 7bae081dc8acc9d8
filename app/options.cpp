// The command line. Four options do not need a parser library.
#include "app/options.h"

#include <algorithm>
#include <cstdint>

#ifndef PORON_VERSION
#error "PORON_VERSION must be the project's version"
#endif

Options ParseOptions(const std::vector<std::string>& args, const char* noDialogEnv) {
  Options o;
  // Scripts and tests set the variable so that no failure can ever wait for a click.
  o.dialog = !noDialogEnv || !*noDialogEnv || std::string(noDialogEnv) == "0";
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    bool option = !optionsEnded && !arg.empty() && arg[0] == '-';
    if (option && arg == "--") {
      optionsEnded = true;
    } else if (option && arg == "--window") {
      o.windowed = true;
    } else if (option && arg == "--no-dialog") {
      o.dialog = false;
    } else if (option && (arg == "--help" || arg == "--version")) {
      o.action = arg == "--help" ? Options::Help : Options::Version;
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
  return std::string(o.badIsOption ? "unknown option" : "unexpected argument") + " '" + ShownArgument(o.bad) +
         "'";
}

namespace {

// The length of the well-formed UTF-8 character at text[i] (overlong forms,
// surrogates and code points past U+10FFFF are not), with its code point in
// *cp; 0 when the byte starts none.
std::size_t Utf8Char(const std::string& text, std::size_t i, uint32_t* cp) {
  static constexpr uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
  uint8_t lead = uint8_t(text[i]);
  std::size_t n = lead < 0x80           ? 1
                  : (lead >> 5) == 0x6  ? 2
                  : (lead >> 4) == 0xE  ? 3
                  : (lead >> 3) == 0x1E ? 4
                                        : 0;
  if (n == 0 || i + n > text.size()) return 0;
  uint32_t c = n == 1 ? lead : lead & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    uint8_t next = uint8_t(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    c = c << 6 | (next & 0x3F);
  }
  if (c < Least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  *cp = c;
  return n;
}

std::string ByteEscape(uint8_t b) {
  static constexpr char Hex[] = "0123456789abcdef";
  return {'\\', 'x', Hex[b >> 4], Hex[b & 15]};
}

}  // namespace

std::string ShownArgument(const std::string& arg) {
  std::string shown;
  for (std::size_t i = 0; i < arg.size();) {
    uint32_t cp = 0;  // stays 0, a control, for a byte that starts no character
    std::size_t n = std::max<std::size_t>(Utf8Char(arg, i, &cp), 1);
    // C0 and C1 controls and DEL: the terminal would act on them, not show them.
    bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
    if (!control)
      shown += cp == '\\' ? "\\\\" : arg.substr(i, n);
    else
      for (std::size_t k = 0; k < n; ++k) shown += ByteEscape(uint8_t(arg[i + k]));
    i += n;
  }
  return shown;
}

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

std::string VersionText() { return std::string("poron ") + PORON_VERSION + "\n"; }
