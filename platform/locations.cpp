// Where the data and the record are, on every layout the game is installed in.
#include "platform/locations.h"

#include <sys/stat.h>
#include <unistd.h>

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
bool UnderUsr(const std::string& folder) { return (folder + "/").rfind("/usr/", 0) == 0; }

// The record's folder as the player spelled it, and where it really leads
// when a link (or a ".." after one) takes it elsewhere.
std::string Named(const std::string& folder, const std::string& real) {
  return PlaceName(folder) +
         (TidyPath(real + "/") == folder ? "" : " (which leads to " + PlaceName(real) + ")");
}

std::string Tidy(const std::string& path, bool keepParents) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part == ".." && !keepParents && !parts.empty() && parts.back() != "..")
      parts.pop_back();
    else if (!part.empty() && part != "." && !(part == ".." && path[0] == '/' && parts.empty()))
      parts.push_back(part);
    start = end + 1;
  }
  std::string tidy = path.empty() || path[0] != '/' ? "" : "/";
  for (const std::string& part : parts) tidy += part + "/";
  if (!tidy.empty() && tidy != "/" && path.back() != '/') tidy.pop_back();
  return tidy.empty() ? "./" : tidy;
}

}  // namespace

std::string TidyPath(const std::string& path) { return Tidy(path, false); }

std::string TidyPathKeepingParents(const std::string& path) { return Tidy(path, true); }

Places FindPlaces(const std::string& programDir, const char* xdgDataHome, const char* home,
                  const DiskLooks& disk) {
  Places p;
  // Beside the program: the build tree, a portable copy, a per-user install.
  std::string beside = programDir + "data/";
  bool playersFolder = !disk.isFolder(beside);
  if (!playersFolder) {
    p.data = beside;
    p.record = TidyPath(programDir);
  } else {
    p.data = TidyPath(programDir + SharedData);
    // A ".." in the player's variables stays: after a link (/tmp/x/lnk/../..)
    // the system goes up from where the link leads, which the spelling alone
    // cannot tell, and every file call sees the folder as the system does.
    std::string dataHome = PlayerDataHome(xdgDataHome, home, &p.noRecord);
    if (!dataHome.empty()) p.record = TidyPathKeepingParents(dataHome + RecordBelow);
  }
  if (p.record.empty()) return p;
  // Judged where the folder really is: a link may lead elsewhere.
  std::string real = disk.realPath(p.record);
  if (UnderUsr(TidyPath(real)))
    p.noRecord = Named(p.record, real) + " lies under /usr, where a player's record is never kept";
  // Root with another player's HOME would make folders there that player
  // could no longer enter, and a record they could no longer replace.
  else if (playersFolder && disk.othersFolder(real))
    p.noRecord =
        Named(p.record, real) + " lies in another user's folder, where this user's record is never made";
  if (!p.noRecord.empty()) p.record.clear();
  return p;
}

namespace {

namespace fs = std::filesystem;

bool IsFolder(const std::string& dir) {
  std::error_code ec;
  return fs::is_directory(dir, ec);
}

// A path the system cannot resolve (a loop, a name too long) is judged as
// spelled; the save then fails there with its own reason.
std::string RealPath(const std::string& path) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(path, ec);
  return ec ? path : real.string();
}

bool OthersFolder(const std::string& path) {
  for (fs::path at = path;; at = at.parent_path()) {
    struct stat st;
    if (stat(at.c_str(), &st) == 0) return st.st_uid != geteuid() && st.st_uid != 0;
    if (at == at.parent_path()) return false;
  }
}

Places Here() {
  return FindPlaces(ProgramDir(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                    {IsFolder, RealPath, OthersFolder});
}

}  // namespace

std::string DataDir() { return Here().data; }

std::string RecordDir(std::string* why) {
  Places p = Here();
  if (why) *why = p.noRecord;
  return p.record;
}

// Linux keeps one record folder, found afresh at every start.
std::string OldRecordDir() { return ""; }
