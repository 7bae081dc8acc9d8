#!/bin/sh
# Builds the Windows backend's tests with MinGW-w64 (GoogleTest from Debian's
# sources, built once into the work folder) and runs them under Wine, in a
# folder whose name has spaces and Japanese in it, with the face beside them;
# then, when xvfb-run is there, the smoke run of the real window with the
# game's data (built/data of a Linux build, or PORON_DATA) beside it.
# Usage: tests/win32/run-under-wine.sh [work folder] [gtest args...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
work=${1:-/tmp/poron-win32-tests}
[ $# -gt 0 ] && shift
cxx=x86_64-w64-mingw32-g++-posix  # GoogleTest wants the threads model's mutex
gtest=/usr/src/googletest/googletest
font=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
data=${PORON_DATA:-$repo/build/data}
mkdir -p "$work/obj"
if [ ! -f "$work/libgtest.a" ]; then
  $cxx -std=c++20 -O1 -I$gtest/include -I$gtest -c $gtest/src/gtest-all.cc -o "$work/obj/gtest-all.o"
  $cxx -std=c++20 -O1 -I$gtest/include -I$gtest -c $gtest/src/gtest_main.cc -o "$work/obj/gtest_main.o"
  x86_64-w64-mingw32-ar rcs "$work/libgtest.a" "$work/obj/gtest-all.o" "$work/obj/gtest_main.o"
fi

# The object files of one list of sources.cmake, compiled when needed.
objects() {
  sed -n "/^set($1/,/)\$/p" "$here/sources.cmake" | tr ' ' '\n' | sed -n \
    -e "s|^\${win32TestDir}/\([^ )]*\).*|$here/\1|p" \
    -e "s|^\${win32Dir}/\([^ )]*\).*|$repo/platform/win32/\1|p" \
    -e "s|^\${CMAKE_SOURCE_DIR}/\([^ )]*\).*|$repo/\1|p" |
    while read -r f; do
      o="$work/obj/$(basename "$f").o"
      ${CMAKE_CXX_COMPILER_LAUNCHER:-} $cxx -std=c++20 -O1 -Wall -Wextra -I"$repo" -I$gtest/include -c "$f" -o "$o"
      echo "$o"
    done
}
libs=$(sed -n 's/^set(PORON_WIN32_TEST_LIBS \(.*\))/\1/p' "$here/sources.cmake" | sed 's/[^ ]*/-l&/g')
bin="$work/bin poron テスト"
mkdir -p "$bin/fonts"
cp "$font" "$bin/fonts/ipagp.ttf"
# shellcheck disable=SC2046,SC2086
$cxx -static -o "$bin/poron_win32_tests.exe" $(objects PORON_WIN32_TEST_SOURCES) "$work/libgtest.a" $libs
# shellcheck disable=SC2046,SC2086
$cxx -static -mwindows -o "$bin/poron_win32_smoke.exe" $(objects PORON_WIN32_SMOKE_SOURCES) $libs
export WINEDEBUG=-all WINEPREFIX="$work/wineprefix"
wine "$bin/poron_win32_tests.exe" "$@"
# A Wine session started without a display keeps a desktop that cannot show
# windows; the smoke run must start a fresh one.
wineserver -w
if command -v xvfb-run >/dev/null && [ -d "$data" ]; then
  rm -rf "$bin/data"
  cp -r "$data" "$bin/data"
  for mode in "" --windowed; do
    # shellcheck disable=SC2086
    xvfb-run -a -s "-screen 0 1920x1080x24" wine "$bin/poron_win32_smoke.exe" $mode
  done
fi
