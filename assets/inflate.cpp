// Deflate's three kinds of block (stored, fixed codes, codes sent in the
// block), decoded one bit at a time: it runs once per picture at start-up,
// so the plain way is the one to keep.
#include "assets/inflate.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int MaxBits = 15;
constexpr int LiteralCodes = 288, DistanceCodes = 30;
constexpr uint16_t LengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t LengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t DistanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                     33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t DistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                     6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a block sends the lengths of its code-length code.
constexpr uint8_t CodeLengthOrder[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

struct Bits {
  const unsigned char* data;
  std::size_t size;
  std::size_t pos = 0;
  uint32_t held = 0;  // bits read from data and not used yet, the next one lowest
  int count = 0;
  bool overrun = false;

  uint32_t Take(int n) {
    while (count < n) {
      if (pos == size) {
        overrun = true;
        return 0;
      }
      held |= uint32_t(data[pos++]) << count;
      count += 8;
    }
    uint32_t v = held & ((1u << n) - 1);
    held >>= n;
    count -= n;
    return v;
  }
};

// A canonical code: how many codes of each length, and the symbols in code order.
struct Code {
  uint16_t count[MaxBits + 1];
  uint16_t symbol[LiteralCodes];
};

// False when the lengths ask for more codes than there are; a code with
// room to spare is fine until a missing code turns up.
bool Build(Code* code, const uint8_t* lengths, int n) {
  std::fill(std::begin(code->count), std::end(code->count), 0);
  for (int s = 0; s < n; ++s) code->count[lengths[s]]++;
  int left = 1;
  for (int len = 1; len <= MaxBits; ++len) {
    left = left * 2 - code->count[len];
    if (left < 0) return false;
  }
  uint16_t offset[MaxBits + 2] = {};
  for (int len = 1; len <= MaxBits; ++len) offset[len + 1] = uint16_t(offset[len] + code->count[len]);
  for (int s = 0; s < n; ++s)
    if (lengths[s]) code->symbol[offset[lengths[s]]++] = uint16_t(s);
  return true;
}

// The next symbol, or -1 for a code the table does not have.
int Decode(Bits* in, const Code& code) {
  int bits = 0, first = 0, index = 0;
  for (int len = 1; len <= MaxBits; ++len) {
    bits |= int(in->Take(1));
    int count = code.count[len];
    if (bits - first < count) return code.symbol[index + bits - first];
    index += count;
    first = (first + count) * 2;
    bits *= 2;
  }
  return -1;
}

bool Stored(Bits* in, std::vector<unsigned char>* out) {
  in->held = 0;  // to the byte's end
  in->count = 0;
  if (in->size - in->pos < 4) return false;
  const unsigned char* p = in->data + in->pos;
  unsigned len = p[0] | p[1] << 8, check = p[2] | p[3] << 8;
  if ((len ^ 0xFFFF) != check || in->size - in->pos - 4 < len) return false;
  out->insert(out->end(), p + 4, p + 4 + len);
  in->pos += 4 + len;
  return true;
}

bool Codes(Bits* in, const Code& literals, const Code& distances, std::vector<unsigned char>* out) {
  for (;;) {
    int s = Decode(in, literals);
    if (s < 0 || in->overrun) return false;
    if (s < 256) {
      out->push_back(uint8_t(s));
      continue;
    }
    if (s == 256) return true;
    s -= 257;
    if (s >= int(std::size(LengthBase))) return false;
    std::size_t length = LengthBase[s] + in->Take(LengthExtra[s]);
    int d = Decode(in, distances);
    if (d < 0 || d >= DistanceCodes) return false;
    std::size_t distance = DistanceBase[d] + in->Take(DistanceExtra[d]);
    if (in->overrun || distance > out->size()) return false;
    // Byte by byte: a copy may overlap what it writes.
    for (std::size_t from = out->size() - distance; length--; ++from) out->push_back((*out)[from]);
  }
}

bool Fixed(Bits* in, std::vector<unsigned char>* out) {
  uint8_t lengths[LiteralCodes];
  std::fill(lengths, lengths + 144, 8);
  std::fill(lengths + 144, lengths + 256, 9);
  std::fill(lengths + 256, lengths + 280, 7);
  std::fill(lengths + 280, lengths + LiteralCodes, 8);
  Code literals, distances;
  Build(&literals, lengths, LiteralCodes);
  std::fill(lengths, lengths + DistanceCodes, 5);
  Build(&distances, lengths, DistanceCodes);
  return Codes(in, literals, distances, out);
}

bool Dynamic(Bits* in, std::vector<unsigned char>* out) {
  int nLiterals = int(in->Take(5)) + 257, nDistances = int(in->Take(5)) + 1, nLengths = int(in->Take(4)) + 4;
  if (nLiterals > 286 || nDistances > DistanceCodes) return false;
  uint8_t lengths[LiteralCodes + DistanceCodes] = {};
  for (int i = 0; i < nLengths; ++i) lengths[CodeLengthOrder[i]] = uint8_t(in->Take(3));
  Code lengthCode;
  if (!Build(&lengthCode, lengths, 19)) return false;
  std::fill(std::begin(lengths), std::end(lengths), 0);
  for (int i = 0; i < nLiterals + nDistances;) {
    int s = Decode(in, lengthCode);
    if (s < 0 || in->overrun) return false;
    if (s < 16) {
      lengths[i++] = uint8_t(s);
      continue;
    }
    uint8_t repeated = 0;
    int times;
    if (s == 16) {
      if (i == 0) return false;
      repeated = lengths[i - 1];
      times = 3 + int(in->Take(2));
    } else {
      times = s == 17 ? 3 + int(in->Take(3)) : 11 + int(in->Take(7));
    }
    if (i + times > nLiterals + nDistances) return false;
    while (times--) lengths[i++] = repeated;
  }
  if (lengths[256] == 0) return false;  // a block must be able to end
  Code literals, distances;
  if (!Build(&literals, lengths, nLiterals) || !Build(&distances, lengths + nLiterals, nDistances))
    return false;
  return Codes(in, literals, distances, out);
}

}  // namespace

bool Inflate(const unsigned char* data, std::size_t size, std::vector<unsigned char>* out) {
  Bits in{data, size};
  for (bool last = false; !last;) {
    last = in.Take(1);
    uint32_t type = in.Take(2);
    if (in.overrun) return false;
    bool ok = type == 0   ? Stored(&in, out)
              : type == 1 ? Fixed(&in, out)
              : type == 2 ? Dynamic(&in, out)
                          : false;
    if (!ok) return false;
  }
  return true;
}
