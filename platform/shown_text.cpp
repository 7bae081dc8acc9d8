// The one way every path and argument is shown to the player.
#include <algorithm>
#include <cstdint>

#include "platform/system.h"

namespace {

// The length of the well-formed UTF-8 character at text[i] (overlong forms,
// surrogates and code points past U+10FFFF are not), with its code point in
// *cp; 0 when the byte starts none.
std::size_t Utf8Char(const std::string& text, std::size_t i, uint32_t* cp) {
  static constexpr uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
  uint8_t lead = uint8_t(text[i]);
  std::size_t n = lead < 0x80           ? 1
                  : (lead >> 5) == 0x6  ? 2
                  : (lead >> 4) == 0xE  ? 3
                  : (lead >> 3) == 0x1E ? 4
                                        : 0;
  if (n == 0 || i + n > text.size()) return 0;
  uint32_t c = n == 1 ? lead : lead & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    uint8_t next = uint8_t(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    c = c << 6 | (next & 0x3F);
  }
  if (c < Least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  *cp = c;
  return n;
}

std::string ByteEscape(uint8_t b) {
  static constexpr char Hex[] = "0123456789abcdef";
  return {'\\', 'x', Hex[b >> 4], Hex[b & 15]};
}

// C0 and C1 controls and DEL, which the terminal would act on rather than
// show; and the bidirectional controls, which would reorder the rest of the
// line (a name could then read as another, or hide its end).
bool Hidden(uint32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

std::string ShownText(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    uint32_t cp = 0;  // stays 0, a control, for a byte that starts no character
    std::size_t n = std::max<std::size_t>(Utf8Char(text, i, &cp), 1);
    if (!Hidden(cp))
      shown += cp == '\\' ? "\\\\" : text.substr(i, n);
    else
      for (std::size_t k = 0; k < n; ++k) shown += ByteEscape(uint8_t(text[i + k]));
    i += n;
  }
  return shown;
}
