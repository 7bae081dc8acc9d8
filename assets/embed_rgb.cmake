# Turns one picture's raw pixels (8-bit RGB triplets, or RGBA for the icon, row
# after row) into a C++ source holding them in the array SYMBOL.
# Run as: cmake -DNAME=PicBall -DRGB=<file.rgb> -DOUT=<file.cpp> -DSYMBOL=kRgbPicBall
#               -DHEADER=assets/picture_id.h -DBYTES=<C++ expression> -P embed_rgb.cmake
#
# The byte count is checked against BYTES (the catalogue size) at compile time,
# so a picture drawn at the wrong size never builds. Nothing here depends on the
# time or the machine: the same pixels always give the same source, byte for
# byte.

foreach(arg NAME RGB OUT SYMBOL HEADER BYTES)
  if(NOT DEFINED ${arg})
    message(FATAL_ERROR "embed_rgb.cmake: ${arg} is not set")
  endif()
endforeach()

file(READ "${RGB}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR byteCount "${hexLength} / 2")
if(byteCount EQUAL 0)
  message(FATAL_ERROR "embed_rgb.cmake: ${RGB} is empty")
endif()

# 24 bytes to a line keeps the generated file readable in a diff tool.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x[0-9a-f][0-9a-f]," 24 lineOfBytes)
string(REGEX REPLACE "(${lineOfBytes})" "    \\1\n" bytes "${bytes}")
string(REGEX REPLACE "\n(0x)" "\n    \\1" bytes "${bytes}")

file(WRITE "${OUT}.tmp"
"// Generated from assets/${NAME}.svg by assets/embed_rgb.cmake; do not edit.
#include <cstddef>

#include \"${HEADER}\"

static_assert(${BYTES} == ${byteCount}, \"assets/${NAME}.svg is not drawn at its size\");

extern const unsigned char ${SYMBOL}[] = {
${bytes}
};
")
# Only touch the output when it changed, so an unchanged picture recompiles nothing.
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
