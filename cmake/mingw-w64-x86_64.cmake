# Cross-compiling the Windows x64 build on Debian with MinGW-w64
# (g++-mingw-w64-x86-64). Programs built for the build machine itself (the
# sound generator) are made with its own compiler; see tools/audio.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
# The POSIX threads flavour: GoogleTest needs std::mutex, which the win32
# flavour of GCC 12 lacks. Linked statically like the rest of the runtime.
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and tools run under Wine here; a quiet Wine with its own prefix in the
# build tree, so its first (slow) start is paid once per build folder, and
# without the offers to install .NET or a browser engine into it.
find_program(PORON_WINE NAMES wine wine64)
if(PORON_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix
      WINEDLLOVERRIDES=mscoree,mshtml= ${PORON_WINE})
endif()
