// The face the game draws with: only one that has every character it draws.
// A font setup without one stops the start, before any window, with the
// message for no font at all.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/failure.h"

namespace {

namespace fs = std::filesystem;

// A fontconfig setup of its own whose only fonts are those in `dirs`.
std::string FontSetup(const std::vector<std::string>& dirs) {
  fs::path dir = fs::temp_directory_path() / ("poron_fonts_" + std::to_string(getpid()));
  fs::create_directories(dir / "none");
  std::ofstream conf(dir / "fonts.conf");
  conf << "<?xml version=\"1.0\"?>\n<fontconfig>\n";
  for (const std::string& d : dirs) conf << "  <dir>" << d << "</dir>\n";
  conf << "  <dir>" << (dir / "none").string() << "</dir>\n  <cachedir>" << (dir / "cache").string()
       << "</cachedir>\n</fontconfig>\n";
  return (dir / "fonts.conf").string();
}

// What InitDisplay says on a machine with no display: past the face, it stops
// at the display.
std::string StartFailure() {
  std::string why;
  try {
    InitDisplay();
  } catch (const GameFailure& failure) {
    why = failure.what();
  }
  RestoreDisplay();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return why;
}

TEST(TextFace, TheStartTakesOnlyAFaceWithEveryCharacterTheGameDraws) {
  const std::string latin = "/usr/share/fonts/truetype/dejavu",
                    japanese = "/usr/share/fonts/opentype/ipafont-gothic";
  ASSERT_TRUE(fs::exists(latin) && fs::exists(japanese)) << "fonts-dejavu-core and fonts-ipafont-gothic";
  const std::string noFont = "no Japanese font found (install fonts-ipafont-gothic)";
  const std::string noDisplay = "no display to show the game on";
  struct Case {
    const char* setup;
    std::vector<std::string> dirs;
    std::string why;
  };
  const Case cases[] = {
      {"the machine's own", {}, noDisplay},
      {"a Latin font only", {latin}, noFont},
      {"no font at all", {"/nonexistent"}, noFont},
      {"a Latin font beside a Japanese one", {latin, japanese}, noDisplay},
  };
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  for (const Case& c : cases) {
    if (c.dirs.empty())
      unsetenv("FONTCONFIG_FILE");
    else
      setenv("FONTCONFIG_FILE", FontSetup(c.dirs).c_str(), 1);
    EXPECT_EQ(StartFailure(), c.why) << c.setup;
  }
  unsetenv("FONTCONFIG_FILE");
  unsetenv("SDL_VIDEODRIVER");
  fs::remove_all(fs::temp_directory_path() / ("poron_fonts_" + std::to_string(getpid())));
}

}  // namespace
