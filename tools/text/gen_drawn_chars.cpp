// Every character the game can draw, gathered at build time from the string
// literals of its own sources, so the set cannot fall behind the texts: the
// face the game accepts must have each of them, and a font cut to this set
// draws every screen. Printable ASCII is always in it, since numbers and
// times are made at run time.
//
//   gen_drawn_chars OUT_DIR SOURCE...
//
// writes OUT_DIR/drawn_chars.txt (the characters in UTF-8, in code point
// order, on one line) and OUT_DIR/drawn_chars.h (the same as an array), each
// only when what it holds changes.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "gen_drawn_chars: %s: %s\n", file.c_str(), why.c_str());
  std::exit(1);
}

// Adds the characters of one literal's bytes; escapes stand for ASCII here.
void TakeLiteral(const std::string& file, const std::string& bytes, std::set<char32_t>& chars) {
  for (size_t i = 0; i < bytes.size();) {
    unsigned char lead = bytes[i];
    int more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || i + more >= bytes.size()) Fail(file, "a string that is not UTF-8");
    char32_t c = more ? lead & (0x3F >> more) : lead;
    for (int k = 1; k <= more; ++k) {
      unsigned char next = bytes[i + k];
      if ((next & 0xC0) != 0x80) Fail(file, "a string that is not UTF-8");
      c = c << 6 | (next & 0x3F);
    }
    if (c >= 0x80) chars.insert(c);
    i += more + 1;
  }
}

// The string literals of one C++ file, past its comments and character
// literals (a quote after a digit is a digit separator).
void ScanFile(const std::string& file, std::set<char32_t>& chars) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, "cannot read it");
  std::string s{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (size_t i = 0; i < s.size(); ++i) {
    if (s.compare(i, 2, "//") == 0) {
      i = s.find('\n', i);
      if (i == std::string::npos) return;
    } else if (s.compare(i, 2, "/*") == 0) {
      i = s.find("*/", i + 2);
      if (i == std::string::npos) Fail(file, "a comment that never ends");
      ++i;
    } else if (s[i] == '"' ||
               (s[i] == '\'' && !(i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))))) {
      char quote = s[i];
      std::string bytes;
      for (++i; i < s.size() && s[i] != quote; ++i) {
        if (s[i] == '\n') Fail(file, "a literal that never ends");
        if (s[i] == '\\')
          ++i;  // the escaped character is ASCII
        else
          bytes += s[i];
      }
      if (i >= s.size()) Fail(file, "a literal that never ends");
      TakeLiteral(file, bytes, chars);
    }
  }
}

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | c >> 6);
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | c >> 12);
    out += char(0x80 | (c >> 6 & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | c >> 18);
    out += char(0x80 | (c >> 12 & 0x3F));
    out += char(0x80 | (c >> 6 & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

// Only a change is written: every edit of a rule file runs this again, and a
// header rewritten with the same characters would rebuild all that includes it.
void Write(const std::string& path, const std::string& text) {
  std::ifstream old(path, std::ios::binary);
  if (old && std::string(std::istreambuf_iterator<char>(old), {}) == text) return;
  std::ofstream out(path, std::ios::binary);
  if (!(out << text)) Fail(path, "cannot write it");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: gen_drawn_chars OUT_DIR SOURCE...\n");
    return 2;
  }
  std::set<char32_t> chars;
  for (char32_t c = 0x20; c < 0x7F; ++c) chars.insert(c);
  for (int a = 2; a < argc; ++a) ScanFile(argv[a], chars);
  std::string txt, list;
  int n = 0;
  for (char32_t c : chars) {
    txt += Utf8(c);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X,", unsigned(c));
    list += (n++ % 10 ? " " : "\n    ") + std::string(hex);
  }
  std::string dir = argv[1];
  Write(dir + "/drawn_chars.txt", txt + "\n");
  Write(dir + "/drawn_chars.h",
        "// Made at build time by tools/text/gen_drawn_chars from the game's string literals:\n"
        "// every character the game can draw, printable ASCII included, in code point order.\n"
        "#pragma once\n\ninline constexpr char32_t DrawnChars[] = {" +
            list + "\n};\n");
  return 0;
}
