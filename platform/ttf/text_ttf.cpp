// The text masks on Linux: the face found by fontconfig, drawn by SDL_ttf
// (FreeType), used by the SDL and the headless backends alike.
#include "platform/ttf/text_ttf.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <initializer_list>
#include <map>
#include <utility>

#include "drawn_chars.h"
#include "platform/failure.h"
#include "platform/text_raster.h"

namespace {

// A face of a font file (a collection holds several, counted from 0).
struct Face {
  std::string file;
  int index = 0;
  bool operator==(const Face&) const = default;
};
Face face;
// The open fonts, closed when the program ends, so that a leak check at the
// end (the sanitizer builds of the tests) sees only real leaks.
struct Fonts : std::map<std::pair<int, bool>, TTF_Font*> {
  void CloseAll() {
    for (auto& entry : *this) TTF_CloseFont(entry.second);
    clear();
  }
  ~Fonts() {
    CloseAll();
    if (TTF_WasInit()) TTF_Quit();
  }
} fonts;

// A face with a Latin font's boxes in place of Japanese would draw every
// screen as boxes: a face counts only with every character the game draws.
bool HasDrawnChars(FcPattern* font, const FcCharSet* drawn) {
  FcCharSet* has = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetIsSubset(drawn, has);
}

Face FaceOf(FcPattern* font) {
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return {};
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return {reinterpret_cast<char*>(file), index};
}

FcPattern* Pattern(const char* name) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  return pat;
}

// A proportional Japanese gothic face, as close as we have to the one the
// screens were laid out for: a named face when fontconfig really has it,
// else the first face it ranks for Japanese sans-serif text.
Face FindFace(const FcCharSet* drawn) {
  for (const char* name : {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"}) {
    FcPattern* pat = Pattern(name);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcChar8* family = nullptr;
    Face found;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(family)).find(std::string(name).substr(0, 3)) !=
            std::string::npos &&
        HasDrawnChars(match, drawn))
      found = FaceOf(match);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    if (!found.file.empty()) return found;
  }
  FcPattern* pat = Pattern("sans-serif:lang=ja");
  FcResult res;
  FcFontSet* ranked = FcFontSort(nullptr, pat, FcFalse, nullptr, &res);
  Face found;
  for (int i = 0; ranked && i < ranked->nfont && found.file.empty(); ++i)
    if (HasDrawnChars(ranked->fonts[i], drawn)) found = FaceOf(ranked->fonts[i]);
  if (ranked) FcFontSetDestroy(ranked);
  FcPatternDestroy(pat);
  return found;
}

TTF_Font* Font(int size, bool bold) {
  auto key = std::make_pair(size, bold);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) throw GameFailure(std::string("text: ") + TTF_GetError());
  if (face.file.empty()) FindTextFace();
  TTF_Font* f = TTF_OpenFontIndexDPI(face.file.c_str(), size, face.index, 96, 96);
  if (!f) throw GameFailure("cannot open font " + face.file + ": " + TTF_GetError());
  TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  fonts[key] = f;
  return f;
}

}  // namespace

void FindTextFace() {
  FcInit();
  FcCharSet* drawn = FcCharSetCreate();
  for (char32_t c : DrawnChars) FcCharSetAddChar(drawn, c);
  Face found = FindFace(drawn);
  FcCharSetDestroy(drawn);
  FcFini();  // needed for this one look only
  if (found != face) fonts.CloseAll();
  face = found;
  if (face.file.empty()) throw GameFailure("no Japanese font found (install fonts-ipafont-gothic)");
}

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
