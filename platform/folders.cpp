// Making the record's folder on the first save, shared by both backends.
#include <filesystem>
#include <system_error>

#include "platform/system.h"

bool MakeFolders(const std::string& path, std::string* why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder;
  // One step at a time, so each folder we make (and only those) is the
  // player's alone, as a folder under their data home should be.
  for (const fs::path& part : fs::path(path)) {
    if (part.empty()) continue;
    folder /= part;
    if (fs::is_directory(folder, ec)) continue;
    if (!fs::create_directory(folder, ec) && ec) {
      *why = folder.string() + ": " + ec.message();
      return false;
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  if (!fs::is_directory(folder, ec)) {
    *why = folder.string() + ": not a folder";
    return false;
  }
  return true;
}
