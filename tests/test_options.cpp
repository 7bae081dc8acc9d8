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
  } cases[] = {
      {{}, nullptr, Options::Play, false, true, ""},
      {{"--window"}, nullptr, Options::Play, true, true, ""},
      {{"--no-dialog"}, nullptr, Options::Play, false, false, ""},
      {{"--window", "--no-dialog"}, nullptr, Options::Play, true, false, ""},
      {{}, "1", Options::Play, false, false, ""},
      {{}, "0", Options::Play, false, true, ""},
      {{}, "", Options::Play, false, true, ""},
      {{"--help"}, nullptr, Options::Help, false, true, ""},
      {{"--version"}, nullptr, Options::Version, false, true, ""},
      {{"--window", "--help"}, nullptr, Options::Help, true, true, ""},
      {{"--fullscreen"}, nullptr, Options::Bad, false, true, "--fullscreen"},
      {{"-h"}, nullptr, Options::Bad, false, true, "-h"},
      {{"window"}, nullptr, Options::Bad, false, true, "window"},
      {{"--bad", "--help"}, nullptr, Options::Bad, false, true, "--bad"},
      {{"--window", ""}, nullptr, Options::Bad, true, true, ""},
  };
  for (const Case& c : cases) {
    std::string args;
    for (const std::string& a : c.args) args += "[" + a + "]";
    Options o = ParseOptions(c.args, c.env);
    EXPECT_EQ(o.action, c.action) << args;
    EXPECT_EQ(o.windowed, c.windowed) << args;
    EXPECT_EQ(o.dialog, c.dialog) << args << " env " << (c.env ? c.env : "unset");
    EXPECT_EQ(o.bad, c.bad) << args;
  }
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
