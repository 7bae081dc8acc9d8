// The text masks on Linux: the face found by fontconfig, drawn by SDL_ttf
// (FreeType), used by the SDL and the headless backends alike.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <initializer_list>
#include <map>
#include <utility>

#include "platform/failure.h"
#include "platform/text_raster.h"

namespace {

std::string fontFile;
// The open fonts, closed when the program ends, so that a leak check at the
// end (the sanitizer builds of the tests) sees only real leaks.
struct Fonts : std::map<std::pair<int, bool>, TTF_Font*> {
  ~Fonts() {
    for (auto& entry : *this) TTF_CloseFont(entry.second);
    if (TTF_WasInit()) TTF_Quit();
  }
} fonts;

// Whether the face can draw the screens at all: kana and kanji both. Asked
// for a family it lacks, fontconfig offers some other face, often one without
// a single Japanese character, whose boxes would stand in for every word.
bool HasJapanese(FcPattern* face) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(face, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
  for (FcChar32 c : {0x30DDu /* ポ */, 0x5B57u /* 字 */})
    if (!FcCharSetHasChar(chars, c)) return false;
  return true;
}

// A proportional Japanese gothic face, as close as we have to the one the
// screens were laid out for.
std::string FindFontFile() {
  FcInit();
  std::string found;
  for (const char* name : {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "sans-serif:lang=ja"}) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
      std::string fam = reinterpret_cast<char*>(family);
      // Take the named face only when fontconfig really has it; the last entry
      // accepts whatever Japanese face it offers.
      bool named = fam.find(std::string(name).substr(0, 3)) != std::string::npos || name[0] == 's';
      if (named && HasJapanese(match)) found = reinterpret_cast<char*>(file);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    if (!found.empty()) break;
  }
  FcFini();  // needed for this one look only
  return found;
}

TTF_Font* Font(int size, bool bold) {
  auto key = std::make_pair(size, bold);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) throw GameFailure(std::string("text: ") + TTF_GetError());
  if (fontFile.empty()) fontFile = FindFontFile();
  if (fontFile.empty()) throw GameFailure("no Japanese font found (install fonts-ipafont-gothic)");
  TTF_Font* f = TTF_OpenFontDPI(fontFile.c_str(), size, 96, 96);
  if (!f) throw GameFailure("cannot open font " + fontFile + ": " + TTF_GetError());
  TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  fonts[key] = f;
  return f;
}

}  // namespace

TextMask RasteriseText(const std::string& utf8, int points, bool bold) {
  SDL_Surface* s = TTF_RenderUTF8_Blended(Font(points, bold), utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) throw GameFailure(std::string("text: ") + TTF_GetError());
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) throw GameFailure(std::string("text: ") + SDL_GetError());
  TextMask m;
  m.w = argb->w;
  m.h = argb->h;
  m.alpha.resize(size_t(m.w) * m.h);
  for (int y = 0; y < m.h; ++y) {
    auto row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < m.w; ++x) m.alpha[y * m.w + x] = uint8_t(row[x] >> 24);
  }
  SDL_FreeSurface(argb);
  return m;
}
