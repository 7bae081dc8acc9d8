// Small readers of what a test run left behind: the draw log and record files.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/draw_log.h"

// The draw calls that copied from one picture.
inline std::vector<DrawCall> CallsOf(const std::vector<DrawCall>& log, int pic) {
  std::vector<DrawCall> out;
  std::copy_if(log.begin(), log.end(), std::back_inserter(out),
               [pic](const DrawCall& c) { return c.pic == pic; });
  return out;
}

// The texts drawn, in order.
inline std::vector<std::string> Texts(const std::vector<DrawCall>& log) {
  std::vector<std::string> out;
  for (const DrawCall& c : log)
    if (c.kind == DrawCall::Text) out.push_back(c.text);
  return out;
}

// A rectangle as four numbers, so a mismatch prints them.
inline std::array<int32_t, 4> R(const RECT& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// The bytes of a record file holding these values, little-endian.
inline std::string RecordOf(std::initializer_list<int32_t> values) {
  std::string out;
  for (int32_t v : values)
    for (int k = 0; k < 4; ++k) out.push_back(char(uint32_t(v) >> (8 * k) & 0xFF));
  return out;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
