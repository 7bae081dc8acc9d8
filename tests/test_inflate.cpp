// The browser build's unpacking of its pictures, against zlib's packing in
// each of its ways of making blocks, and against streams that are not whole.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "assets/inflate.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Raw deflate, as the build packs the pictures.
Bytes Deflate(const Bytes& raw, int level, int strategy) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, -15, 9, strategy), Z_OK);
  Bytes out(deflateBound(&z, uLong(raw.size())));
  z.next_in = const_cast<unsigned char*>(raw.data());
  z.avail_in = uInt(raw.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Something like a picture: flat runs, repeated rows, and some noise.
Bytes PictureLike(std::size_t size) {
  Bytes b(size);
  uint32_t noise = 7;
  for (std::size_t i = 0; i < size; ++i) {
    noise = noise * 1103515245u + 12345u;
    b[i] = (i / 300) % 3 == 0 ? uint8_t(noise >> 24) : uint8_t((i % 900) / 40);
  }
  return b;
}

TEST(Inflate, GivesBackWhatZlibPackedInEveryKindOfBlock) {
  struct Case {
    const char* what;
    int level, strategy;
    std::size_t size;
  };
  const Case cases[] = {
      {"stored blocks, several of them", 0, Z_DEFAULT_STRATEGY, 200000},
      {"fixed codes", 9, Z_FIXED, 50000},
      {"codes in the block, literals only", 9, Z_HUFFMAN_ONLY, 50000},
      {"codes in the block, runs", 9, Z_RLE, 50000},
      {"codes in the block, far matches", 9, Z_DEFAULT_STRATEGY, 300000},
      {"the fastest level", 1, Z_DEFAULT_STRATEGY, 100000},
      {"nothing at all", 9, Z_DEFAULT_STRATEGY, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes raw = PictureLike(c.size);
    Bytes packed = Deflate(raw, c.level, c.strategy);
    Bytes out;
    ASSERT_TRUE(Inflate(packed.data(), packed.size(), &out));
    EXPECT_TRUE(out == raw);
  }
}

TEST(Inflate, RefusesStreamsThatAreNotWhole) {
  Bytes packed = Deflate(PictureLike(50000), 9, Z_DEFAULT_STRATEGY);
  Bytes stored = Deflate(PictureLike(100), 0, Z_DEFAULT_STRATEGY);
  Bytes badLength = stored;
  badLength[3] ^= 1;  // the stored length no longer matches its complement
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"cut in the middle", Bytes(packed.begin(), packed.begin() + packed.size() / 2)},
      {"cut before its last byte", Bytes(packed.begin(), packed.end() - 1)},
      {"a stored block cut short", Bytes(stored.begin(), stored.end() - 10)},
      {"a stored length with the wrong complement", badLength},
      {"the block type that does not exist", Bytes{0x07, 0, 0, 0}},
      {"empty", Bytes{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes out;
    EXPECT_FALSE(Inflate(c.bytes.data(), c.bytes.size(), &out));
  }
}

}  // namespace
