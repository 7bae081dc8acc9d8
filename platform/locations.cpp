// Where the data and the record are, on every layout the game is installed in.
#include "platform/locations.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/system.h"

namespace {

// From the program's folder to the data an installed copy keeps in the shared
// folder: /usr/games/poron finds /usr/share/games/poron/data/. Relative, so an
// unpacked package runs from wherever it lies.
constexpr const char* SharedData = "../share/games/poron/data/";
constexpr const char* RecordBelow = "poron/";

bool Set(const char* v) { return v && *v; }
bool Absolute(const char* v) { return Set(v) && v[0] == '/'; }

// The player's data folder: an absolute XDG_DATA_HOME (a relative one is to be
// ignored), else ~/.local/share. Empty, with the reason, when neither is usable.
std::string PlayerDataHome(const char* xdgDataHome, const char* home, std::string* why) {
  if (Absolute(xdgDataHome)) return std::string(xdgDataHome) + "/";
  if (Absolute(home)) return std::string(home) + "/.local/share/";
  *why = Set(home) ? "HOME is not an absolute path" : "HOME is not set";
  return "";
}

// Nothing of a player's is ever written under /usr, not even by root.
bool UnderUsr(const std::string& folder) { return folder.rfind("/usr/", 0) == 0; }

}  // namespace

std::string TidyPath(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part == ".." && !parts.empty() && parts.back() != "..")
      parts.pop_back();
    else if (!part.empty() && part != "." && !(part == ".." && path[0] == '/'))
      parts.push_back(part);
    start = end + 1;
  }
  std::string tidy = path.empty() || path[0] != '/' ? "" : "/";
  for (const std::string& part : parts) tidy += part + "/";
  if (!tidy.empty() && tidy != "/" && path.back() != '/') tidy.pop_back();
  return tidy.empty() ? "./" : tidy;
}

Places FindPlaces(const std::string& programDir, const char* xdgDataHome, const char* home,
                  const std::function<bool(const std::string&)>& isFolder) {
  Places p;
  // Beside the program: the build tree, a portable copy, a per-user install.
  std::string beside = programDir + "data/";
  if (isFolder(beside)) {
    p.data = beside;
    p.record = TidyPath(programDir);
  } else {
    p.data = TidyPath(programDir + SharedData);
    std::string dataHome = PlayerDataHome(xdgDataHome, home, &p.noRecord);
    if (!dataHome.empty()) p.record = TidyPath(dataHome + RecordBelow);
  }
  if (UnderUsr(p.record)) {
    p.noRecord = p.record + " lies under /usr, where a player's record is never kept";
    p.record.clear();
  }
  return p;
}

namespace {

Places Here() {
  return FindPlaces(ProgramDir(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                    [](const std::string& dir) {
                      std::error_code ec;
                      return std::filesystem::is_directory(dir, ec);
                    });
}

}  // namespace

std::string DataDir() { return Here().data; }

std::string RecordDir(std::string* why) {
  Places p = Here();
  if (why) *why = p.noRecord;
  return p.record;
}
