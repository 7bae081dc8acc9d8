// The pixels of every built-in picture, rasterised from assets/*.svg at build
// time and compiled into the program.
#pragma once

#include "assets/picture_id.h"

// Called by LoadSurface (platform): the picture's 8-bit RGB triplets, row after
// row, at its catalogue size (PictureSizes). Null only for an id that is not a
// picture.
const unsigned char* PicturePixels(PictureId id);
