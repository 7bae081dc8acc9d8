// The pictures are embedded as raw pixels, unpacked from their PNGs at build
// time; a decoder must see exactly the same colours, or the colour keys and the
// pixel tests would move. SDL_image is the decoder the game used before.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/pictures.h"
#include "platform/display.h"
#include "platform/failure.h"

TEST(EmbeddedPictures, EmbeddedPixelsAreWhatADecoderReadsFromThePng) {
  for (int pic = 0; pic < PictureCount; ++pic) {
    std::string png = std::string(PORON_PICTURE_PNG_DIR) + "/" + PictureNames[pic] + ".png";
    SDL_Surface* decoded = IMG_Load(png.c_str());
    ASSERT_NE(decoded, nullptr) << png << ": " << IMG_GetError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(decoded);
    ASSERT_NE(rgb, nullptr) << SDL_GetError();
    ASSERT_EQ(rgb->w, PictureSizes[pic].w) << png;
    ASSERT_EQ(rgb->h, PictureSizes[pic].h) << png;
    const unsigned char* embedded = PicturePixels(PictureId(pic));
    int differingRows = 0;
    for (int y = 0; y < rgb->h; ++y)
      differingRows += std::memcmp(static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch,
                                   embedded + size_t(3) * rgb->w * y, size_t(3) * rgb->w) != 0;
    EXPECT_EQ(differingRows, 0) << PictureNames[pic];
    SDL_FreeSurface(rgb);
  }
}

TEST(EmbeddedPictures, ANumberThatIsNoPictureFailsClearly) {
  EXPECT_THROW(LoadSurface(PictureCount), GameFailure);
}
