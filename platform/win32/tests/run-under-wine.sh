#!/bin/sh
# Builds the Windows backend's tests with MinGW-w64 (GoogleTest from Debian's
# sources, built once into the work folder) and runs them under Wine, in a
# folder whose name has spaces and Japanese in it, with the face beside them.
# Usage: platform/win32/tests/run-under-wine.sh [work folder] [gtest args...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../../.." && pwd)
work=${1:-/tmp/poron-win32-tests}
[ $# -gt 0 ] && shift
cxx=x86_64-w64-mingw32-g++-posix  # GoogleTest wants the threads model's mutex
gtest=/usr/src/googletest/googletest
font=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
mkdir -p "$work/obj"
if [ ! -f "$work/libgtest.a" ]; then
  $cxx -std=c++20 -O1 -I$gtest/include -I$gtest -c $gtest/src/gtest-all.cc -o "$work/obj/gtest-all.o"
  $cxx -std=c++20 -O1 -I$gtest/include -I$gtest -c $gtest/src/gtest_main.cc -o "$work/obj/gtest_main.o"
  x86_64-w64-mingw32-ar rcs "$work/libgtest.a" "$work/obj/gtest-all.o" "$work/obj/gtest_main.o"
fi
sources=$(sed -n 's|^ *\${win32TestDir}/\([^ )]*\).*|'"$here"'/\1|p; s|^ *\${win32Dir}/\([^ )]*\).*|'"$here"'/../\1|p; s|^ *\${CMAKE_SOURCE_DIR}/\([^ )]*\).*|'"$repo"'/\1|p' "$here/sources.cmake")
libs=$(sed -n 's/^set(PORON_WIN32_TEST_LIBS \(.*\))/\1/p' "$here/sources.cmake")
objs=""
for f in $sources; do
  o="$work/obj/$(basename "$f").o"
  ${CMAKE_CXX_COMPILER_LAUNCHER:-} $cxx -std=c++20 -O1 -Wall -Wextra -I"$repo" -I$gtest/include -c "$f" -o "$o"
  objs="$objs $o"
done
bin="$work/bin poron テスト"
mkdir -p "$bin/fonts"
cp "$font" "$bin/fonts/ipagp.ttf"
# shellcheck disable=SC2086
$cxx -static -static-libgcc -static-libstdc++ -o "$bin/poron_win32_tests.exe" $objs "$work/libgtest.a" \
  $(for l in $libs; do printf -- '-l%s ' "$l"; done)
export WINEDEBUG=-all WINEPREFIX="$work/wineprefix"
exec wine "$bin/poron_win32_tests.exe" "$@"
