// The command line: what each option asks for, and what stops the start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "platform/system.h"

namespace {

TEST(Options, EachArgumentListAndTheDialogSwitch) {
  struct Case {
    std::vector<std::string> args;
    const char* env;  // PORON_NO_DIALOG
    Options::Action action;
    bool windowed, dialog;
    const char* bad;
    bool badIsOption;
  } cases[] = {
      {{}, nullptr, Options::Play, false, true, "", false},
      {{"--window"}, nullptr, Options::Play, true, true, "", false},
      {{"--no-dialog"}, nullptr, Options::Play, false, false, "", false},
      {{"--window", "--no-dialog"}, nullptr, Options::Play, true, false, "", false},
      {{}, "1", Options::Play, false, false, "", false},
      {{}, "0", Options::Play, false, true, "", false},
      {{}, "", Options::Play, false, true, "", false},
      {{"--help"}, nullptr, Options::Help, false, true, "", false},
      {{"--version"}, nullptr, Options::Version, false, true, "", false},
      {{"--window", "--help"}, nullptr, Options::Help, true, true, "", false},
      {{"--fullscreen"}, nullptr, Options::Bad, false, true, "--fullscreen", true},
      {{"-h"}, nullptr, Options::Bad, false, true, "-h", true},
      {{"window"}, nullptr, Options::Bad, false, true, "window", false},
      {{"--bad", "--help"}, nullptr, Options::Bad, false, true, "--bad", true},
      {{"--window", ""}, nullptr, Options::Bad, true, true, "", false},
      // "--" ends the options; the game takes no other argument.
      {{"--"}, nullptr, Options::Play, false, true, "", false},
      {{"--window", "--no-dialog", "--"}, nullptr, Options::Play, true, false, "", false},
      {{"--help", "--"}, nullptr, Options::Help, false, true, "", false},
      {{"--", "--window"}, nullptr, Options::Bad, false, true, "--window", false},
      {{"--", "--help"}, nullptr, Options::Bad, false, true, "--help", false},
      {{"--", "--"}, nullptr, Options::Bad, false, true, "--", false},
      {{"--window", "--", "save"}, nullptr, Options::Bad, true, true, "save", false},
  };
  for (const Case& c : cases) {
    std::string args;
    for (const std::string& a : c.args) args += "[" + a + "]";
    Options o = ParseOptions(c.args, c.env);
    EXPECT_EQ(o.action, c.action) << args;
    EXPECT_EQ(o.windowed, c.windowed) << args;
    EXPECT_EQ(o.dialog, c.dialog) << args << " env " << (c.env ? c.env : "unset");
    EXPECT_EQ(o.bad, c.bad) << args;
    EXPECT_EQ(o.badIsOption, c.badIsOption) << args;
  }
}

// What a bad argument or a path shows: nothing in it may drive the terminal
// (colours, the window title, the cursor) or turn the rest of the line
// around, and readable text stays readable.
TEST(Options, ABadArgumentIsShownWithItsControlsAndStrayBytesEscaped) {
  struct Case {
    const char* arg;
    const char* shown;
  } cases[] = {
      {"--window=1", "--window=1"},
      {"ポロン", "ポロン"},                          // three bytes a character
      {"é \xF0\x9F\x8E\xAE", "é \xF0\x9F\x8E\xAE"},  // two and four bytes
      {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
      {"--\x1b]0;title\x07", "--\\x1b]0;title\\x07"},
      {"a\tb\rc\n", "a\\x09b\\x0dc\\x0a"},
      {"\x7f", "\\x7f"},
      {"\xc2\x9b[2J", "\\xc2\\x9b[2J"},                     // the one-character CSI, as UTF-8
      {"\x9b[2J", "\\x9b[2J"},                              // and as a lone byte
      {"\xff\xfe", "\\xff\\xfe"},                           // never UTF-8
      {"ポ\xe3\x83", "ポ\\xe3\\x83"},                       // a character cut short
      {"\xc0\xaf", "\\xc0\\xaf"},                           // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                  // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},         // past U+10FFFF
      {"a\\x1b", "a\\\\x1b"},                               // a typed backslash cannot pass for an escape
      {"a\xe2\x80\xaegpj.exe", "a\\xe2\\x80\\xaegpj.exe"},  // U+202E: would read "aexe.jpg"
      {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad",
       "\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac\\xe2\\x80\\xad"},
      {"\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9",
       "\\xe2\\x81\\xa6\\xe2\\x81\\xa7\\xe2\\x81\\xa8\\xe2\\x81\\xa9"},
      {"\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", "\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xd8\\x9c"},  // LRM, RLM, ALM
      {"\xe2\x80\x8d\xe2\x81\xa5", "\xe2\x80\x8d\xe2\x81\xa5"},  // a joiner and U+2065 reorder nothing
  };
  // Arguments and paths alike: the path of a file or folder in a message
  // (from HOME, XDG_DATA_HOME, the program's folder) is shown the same way.
  for (const Case& c : cases) {
    EXPECT_EQ(ShownText(c.arg), c.shown) << c.shown;
    EXPECT_EQ(PlaceName(std::string("x") + c.arg), std::string("x") + c.shown) << c.shown;
  }
}

TEST(Options, TheComplaintSaysOptionOrArgumentAndShowsItEscaped) {
  EXPECT_EQ(BadArgumentText(ParseOptions({"--x\x1b[2J"}, nullptr)), "unknown option '--x\\x1b[2J'");
  EXPECT_EQ(BadArgumentText(ParseOptions({"--", "--x"}, nullptr)), "unexpected argument '--x'");
  EXPECT_EQ(BadArgumentText(ParseOptions({"ポロン"}, nullptr)), "unexpected argument 'ポロン'");
}

TEST(Options, TheUsageNamesEveryOptionTheScreenKeysAndTheRecord) {
  std::string usage = UsageText("/x/record.dat");
  for (const char* part : {"--window", "--no-dialog", "PORON_NO_DIALOG=1", "--help", "--version", "F11",
                           "Alt+Enter", "/x/record.dat"})
    EXPECT_NE(usage.find(part), std::string::npos) << part;
}

TEST(Options, TheVersionLine) {
  std::string v = VersionText();
  ASSERT_GT(v.size(), 7u);
  EXPECT_EQ(v.rfind("poron ", 0), 0u);
  EXPECT_TRUE(v[6] >= '0' && v[6] <= '9') << v;
  EXPECT_EQ(v.back(), '\n');
}

}  // namespace
