// The layers of the code, bottom up: platform/ <- the rules (game/ and
// screens/, which call each other by name) <- app/. A file never includes a
// layer above its own, so each layer builds and reads without the ones above;
// and only the platform talks to standard error.
#include <gtest/gtest.h>
#include <unistd.h>  // getpid

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layer of a path from the source root, by its first folder; the tests
// and tools stand above everything. Other folders (assets/, the generated
// headers, the system's) are under every layer and never checked.
int Layer(const std::string& path) {
  static const std::pair<std::string, int> layers[] = {
      {"platform/", 0}, {"game/", 1},  {"screens/", 1}, {"app/", 2},
      {"tests/", 3},    {"tools/", 3}, {"bench/", 3},
  };
  for (const auto& [folder, layer] : layers)
    if (path.rfind(folder, 0) == 0) return layer;
  return -1;
}

// Calls `each(file, line)` for every line of the code files in the layers,
// `file` from the source root with '/' between folders.
template <class Each>
void EachLine(const fs::path& root, Each each) {
  for (const char* top : {"platform", "game", "screens", "app"}) {
    if (!fs::is_directory(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::string file = fs::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) each(file, line);
    }
  }
}

// The file an include names, from the source root: a quoted name is looked
// for beside the including file first, as the compiler does, so a relative
// path ("../game/state.h") is judged by where it leads.
std::string Included(const fs::path& root, const std::string& file, const std::string& name, bool quoted) {
  if (quoted) {
    fs::path beside = (fs::path(file).parent_path() / name).lexically_normal();
    if (name.rfind("../", 0) == 0 || name.rfind("./", 0) == 0 || fs::exists(root / beside))
      return beside.generic_string();
  }
  return name;
}

// "file: included" for every include that names a file of a layer above the
// including file's own.
std::vector<std::string> UpwardIncludes(const fs::path& root) {
  static const std::regex include(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
  std::vector<std::string> found;
  EachLine(root, [&](const std::string& file, const std::string& line) {
    std::smatch m;
    if (std::regex_search(line, m, include) && Layer(Included(root, file, m[2], m[1] == "\"")) > Layer(file))
      found.push_back(file + ": " + m[2].str());
  });
  return found;
}

// Every file above the platform that writes to standard error itself, past
// Warn, which alone knows how the player's system shows the text.
std::vector<std::string> OwnWarnings(const fs::path& root) {
  static const std::regex stream(R"(\b(stderr|std::cerr|std::clog)\b)");
  std::vector<std::string> found;
  EachLine(root, [&](const std::string& file, const std::string& line) {
    if (Layer(file) > 0 && line.find("//") != 0 && std::regex_search(line, stream)) found.push_back(file);
  });
  return found;
}

TEST(Layers, NoFileIncludesALayerAboveItsOwn) {
  EXPECT_EQ(UpwardIncludes(PORON_SOURCE_DIR), std::vector<std::string>{});
}

TEST(Layers, EveryWarningAboveThePlatformGoesThroughWarn) {
  EXPECT_EQ(OwnWarnings(PORON_SOURCE_DIR), std::vector<std::string>{});
}

TEST(Layers, APlantedLineIsFoundWhenItBreaksTheShape) {
  struct Case {
    const char* file;
    const char* line;
    bool found;
  };
  const Case cases[] = {
      {"platform/sound.cpp", "#include \"game/state.h\"", true},
      {"platform/web/page.cpp", "#include \"app/run_game.h\"", true},
      {"platform/keys.h", "#include \"screens/input.h\"", true},
      {"platform/text.cpp", "#include \"tests/support/harness.h\"", true},
      {"platform/sound.cpp", "#include \"../game/state.h\"", true},
      {"platform/web/page.cpp", "#include \"../../screens/input.h\"", true},
      {"game/ball.cpp", "#include \"./../app/run_game.h\"", true},
      {"screens/clear.cpp", "#include \"../game/flier.h\"", false},
      {"platform/sdl/sdl_keys.cpp", "#include \"../keys.h\"", false},
      {"game/state.cpp", "#include \"app/game_state.h\"", true},
      {"screens/title.cpp", "  #  include <app/run_game.h>", true},
      {"game/ball.cpp", "#include \"screens/clear.h\"", false},
      {"screens/clear.cpp", "#include \"game/flier.h\"", false},
      {"app/draw_frame.cpp", "#include \"game/ball.h\"", false},
      {"platform/display.h", "#include \"assets/picture_id.h\"", false},
      {"platform/sdl/sdl_keys.cpp", "#include \"platform/keys.h\"", false},
      {"game/ball.cpp", "// #include \"app/run_game.h\" once", false},
      {"screens/records.cpp", "  std::fprintf(stderr, \"poron: %s\\n\", why);", true},
      {"app/main.cpp", "std::cerr << why;", true},
      {"game/quiz.cpp", "  std::clog << why;", true},
      {"platform/sdl/standard_streams.cpp", "  std::fprintf(stderr, \"poron: %s\\n\", why);", false},
      {"app/main.cpp", "  std::fputs(text.c_str(), stdout);", false},
  };
  const fs::path root = fs::temp_directory_path() / ("poron-layers-" + std::to_string(getpid()));
  for (const Case& c : cases) {
    fs::remove_all(root);
    fs::create_directories((root / c.file).parent_path());
    std::ofstream(root / c.file) << "// planted\n" << c.line << "\n";
    EXPECT_EQ(UpwardIncludes(root).size() + OwnWarnings(root).size(), c.found ? 1u : 0u)
        << c.file << ": " << c.line;
  }
  fs::remove_all(root);
}

}  // namespace
