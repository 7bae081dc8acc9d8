// The game's text on Windows: GDI draws a string in IPAPGothic, white on
// black, into a 32-bit picture; any one channel of it is the coverage the
// shared text code blends into the back buffer in the pen's colour. The
// face ships beside the program and is loaded for this process alone, so
// nothing is installed on the player's machine.
#include <map>
#include <utility>

#include "platform/failure.h"
#include "platform/system.h"
#include "platform/win32/win32.h"

#if __has_include("platform/text_raster.h")
#include "platform/text_raster.h"
#else
#include <vector>
struct TextMask {
  int w = 0, h = 0;
  std::vector<uint8_t> alpha;  // coverage 0-255, row after row
};
TextMask RasteriseText(const std::string& utf8, int points, bool bold);
#endif

namespace {

constexpr const char* FontFile = "fonts/ipagp.ttf";
constexpr const wchar_t* FaceName = L"IPAPGothic";
// The face's Japanese name, which a Japanese system may report instead.
constexpr const wchar_t* LocalFaceName = L"IPA P\u30B4\u30B7\u30C3\u30AF";

struct Gdi {
  bool faceLoaded = false;
  HDC dc = nullptr;
  std::map<std::pair<int, bool>, HFONT> fonts;
};
Gdi gdi;

void LoadFace() {
  if (gdi.faceLoaded) return;
  std::string path = ExeDir() + FontFile;
  if (AddFontResourceExW(WinPath(path).c_str(), FR_PRIVATE, nullptr) == 0)
    throw GameFailure("cannot load the font " + PlaceName(path));
  gdi.faceLoaded = true;
}

HDC TextDc() {
  if (!gdi.dc) gdi.dc = CreateCompatibleDC(nullptr);
  if (!gdi.dc) throw GameFailure("text: " + SystemReason(GetLastError()));
  return gdi.dc;
}

// GDI quietly offers another face when the one asked for is missing; the
// screens were laid out for this one, so anything else is a failure.
void CheckFace(HDC dc) {
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  if (std::wstring(face) != FaceName && std::wstring(face) != LocalFaceName)
    throw GameFailure("the font IPAPGothic is not usable (got " + Narrow(face) + ")");
}

// Points at 96 dots an inch, as the game was laid out; a negative height
// asks for the characters' own height, without the line's leading.
HFONT Font(int points, bool bold) {
  auto key = std::make_pair(points, bold);
  if (auto it = gdi.fonts.find(key); it != gdi.fonts.end()) return it->second;
  LoadFace();
  HFONT f = CreateFontW(-MulDiv(points, 96, 72), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                        SHIFTJIS_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                        VARIABLE_PITCH | FF_MODERN, FaceName);
  if (!f) throw GameFailure("cannot open the font IPAPGothic at " + std::to_string(points) + " points");
  HGDIOBJ old = SelectObject(TextDc(), f);
  try {
    CheckFace(gdi.dc);
  } catch (...) {
    SelectObject(gdi.dc, old);
    DeleteObject(f);
    throw;
  }
  SelectObject(gdi.dc, old);
  return gdi.fonts[key] = f;
}

}  // namespace

TextMask RasteriseText(const std::string& utf8, int points, bool bold) {
  TextMask mask;
  std::wstring text = Widen(utf8);
  if (text.empty()) return mask;
  HFONT font = Font(points, bold);
  HDC dc = TextDc();
  HGDIOBJ oldFont = SelectObject(dc, font);
  SIZE extent{};
  TEXTMETRICW metrics{};
  GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
  GetTextMetricsW(dc, &metrics);
  // Room for what a bold or slanted last glyph draws past its advance.
  mask.w = int(extent.cx + metrics.tmOverhang + metrics.tmHeight / 4);
  mask.h = int(metrics.tmHeight);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), mask.w, -mask.h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!picture) {
    SelectObject(dc, oldFont);
    throw GameFailure("text: " + SystemReason(GetLastError()));
  }
  HGDIOBJ oldPicture = SelectObject(dc, picture);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  TextOutW(dc, 0, 0, text.c_str(), int(text.size()));
  GdiFlush();
  mask.alpha.resize(size_t(mask.w) * mask.h);
  const uint8_t* px = static_cast<const uint8_t*>(bits);
  for (size_t i = 0; i < mask.alpha.size(); ++i) mask.alpha[i] = px[i * 4 + 1];  // green
  SelectObject(dc, oldPicture);
  SelectObject(dc, oldFont);
  DeleteObject(picture);
  return mask;
}
