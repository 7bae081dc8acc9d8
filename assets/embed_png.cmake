# Turns one rasterised picture into a C++ source holding its PNG bytes.
# Run as: cmake -DNAME=PicBall -DPNG=<file.png> -DOUT=<file.cpp> -P embed_png.cmake
#
# The PNG's own width and height (from its IHDR chunk) are checked against the
# catalogue at compile time, so a picture drawn at the wrong size never builds.
# Nothing here depends on the time or the machine: the same PNG always gives
# the same source, byte for byte.

foreach(arg NAME PNG OUT)
  if(NOT DEFINED ${arg})
    message(FATAL_ERROR "embed_png.cmake: ${arg} is not set")
  endif()
endforeach()

file(READ "${PNG}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR byteCount "${hexLength} / 2")
if(byteCount LESS 33 OR NOT hex MATCHES "^89504e470d0a1a0a0000000d49484452")
  message(FATAL_ERROR "embed_png.cmake: ${PNG} is not a PNG file")
endif()

# IHDR follows the 8-byte signature and the chunk's length and type: the
# width at byte 16 and the height at byte 20, both big-endian.
string(SUBSTRING "${hex}" 32 8 widthHex)
string(SUBSTRING "${hex}" 40 8 heightHex)
math(EXPR width "0x${widthHex}")
math(EXPR height "0x${heightHex}")

# 24 bytes to a line keeps the generated file readable in a diff tool.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x[0-9a-f][0-9a-f]," 24 lineOfBytes)
string(REGEX REPLACE "(${lineOfBytes})" "    \\1\n" bytes "${bytes}")
string(REGEX REPLACE "\n(0x)" "\n    \\1" bytes "${bytes}")

file(WRITE "${OUT}.tmp"
"// Generated from assets/${NAME}.svg by assets/embed_png.cmake; do not edit.
#include <cstddef>

#include \"assets/picture_id.h\"

static_assert(PictureSizes[${NAME}].w == ${width} && PictureSizes[${NAME}].h == ${height},
              \"assets/${NAME}.svg is not drawn at its catalogue size\");

extern const unsigned char kPng${NAME}[] = {
${bytes}
};
extern const std::size_t kPng${NAME}Size = sizeof(kPng${NAME});
")
# Only touch the output when it changed, so an unchanged picture recompiles nothing.
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
