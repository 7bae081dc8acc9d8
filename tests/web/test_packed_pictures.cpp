// The browser build's pictures, packed at build time, unpack to the very
// pixels the desktop embeds raw.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/pictures.h"

TEST(PackedPictures, UnpackToTheRawPixelsOfEveryPicture) {
  for (int id = 0; id < PictureCount; ++id) {
    SCOPED_TRACE(PictureNames[id]);
    std::ifstream in(std::string(PORON_PICTURE_DIR) + "/" + PictureNames[id] + ".rgb", std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<unsigned char> raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(raw.size(), std::size_t(PictureSizes[id].w) * PictureSizes[id].h * 3);
    const unsigned char* pixels = PicturePixels(PictureId(id));
    ASSERT_NE(pixels, nullptr);
    EXPECT_TRUE(std::equal(raw.begin(), raw.end(), pixels));
  }
}
