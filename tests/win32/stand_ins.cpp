// TEMPORARY, until platform/win32 is merged: text masks and file calls for the
// headless test build. Text masks are blank of the right height.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/system.h"
#include "platform/text_raster.h"

// Each byte of the text takes half the point size in width, and the height is four thirds of the
// points: "abc" at 12 points gives an 18x16 mask, every alpha zero.
TextMask RasteriseText(const std::string& utf8, int points, bool) {
  TextMask m;
  m.w = int(utf8.size()) * points / 2;
  m.h = points * 4 / 3;
  m.alpha.assign(size_t(m.w) * m.h, 0);
  return m;
}

long ReadFileBytes(const std::string& path, void* buf, std::size_t size, bool* missing) {
  // If the existence check itself fails, exists returns false, so the path counts as missing.
  std::error_code ec;
  *missing = !std::filesystem::exists(path, ec);
  std::ifstream f(path, std::ios::binary);
  // Folders and devices that exist are refused with -1 while missing stays false.
  if (!f || !std::filesystem::is_regular_file(path, ec)) return -1;
  f.read(static_cast<char*>(buf), std::streamsize(size));
  // The count actually read, which is less than size when the file is shorter.
  return long(f.gcount());
}

bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size, std::string* why) {
  std::string tmp = path + ".tmp";
  {
    // The inner scope closes the stream before the rename, so the file is complete and no longer
    // held open.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f.write(static_cast<const char*>(data), std::streamsize(size)) || !f.flush()) {
      *why = "cannot write " + tmp;
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) *why = "cannot rename " + tmp + ": " + ec.message();
  return !ec;
}
