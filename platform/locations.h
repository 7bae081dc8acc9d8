// Where the game finds its data and keeps its record, worked out from the
// program's own folder and the player's environment. Platform-internal: the
// game asks DataDir and RecordDir (platform/system.h).
#pragma once
#include <functional>
#include <string>

struct Places {
  std::string data;      // the sounds and the tune, ending in '/'
  std::string record;    // record.dat's folder, ending in '/'; empty when there is none
  std::string noRecord;  // why there is no record folder (empty when there is one)
};

// What the rule asks of the disk, so a test can stand in for it.
struct DiskLooks {
  // Whether a folder exists at the path.
  std::function<bool(const std::string&)> isFolder;
  // Where the path really leads: the part of it that exists with every
  // symbolic link resolved, the rest as spelled.
  std::function<std::string(const std::string&)> realPath;
  // Whether the nearest folder that exists at or above the path belongs to
  // another user (neither the one running the game nor root).
  std::function<bool(const std::string&)> othersFolder;
};

// The rule on its own, so every layout can be tried without one on disk:
// `programDir` ends in '/', `xdgDataHome` and `home` are the variables (null
// when unset).
Places FindPlaces(const std::string& programDir, const char* xdgDataHome, const char* home,
                  const DiskLooks& disk);

// A path with "//", "." and ".." taken out by their spelling alone; a folder
// keeps its trailing '/'. Right only where no symbolic link comes before a "..".
std::string TidyPath(const std::string& path);
// The same with each ".." kept where it stands, for a path the player gave:
// the system goes up from wherever a link before it leads.
std::string TidyPathKeepingParents(const std::string& path);
