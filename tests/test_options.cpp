// The command line: what each option asks for, and what stops the start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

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

// What a bad argument shows: nothing in it may drive the terminal (colours,
// the window title, the cursor), and readable text stays readable.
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
      {"\xc2\x9b[2J", "\\xc2\\x9b[2J"},              // the one-character CSI, as UTF-8
      {"\x9b[2J", "\\x9b[2J"},                       // and as a lone byte
      {"\xff\xfe", "\\xff\\xfe"},                    // never UTF-8
      {"ポ\xe3\x83", "ポ\\xe3\\x83"},                // a character cut short
      {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"a\\x1b", "a\\\\x1b"},                        // a typed backslash cannot pass for an escape
  };
  for (const Case& c : cases) EXPECT_EQ(ShownArgument(c.arg), c.shown) << c.shown;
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
