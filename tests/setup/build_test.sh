#!/usr/bin/env bash
# A player's build and the test command's parts.
#   build_test.sh <build folder of the tests>
# The player's build is configured where CMake finds neither GoogleTest nor
# Google Benchmark and pkg-config does not know SDL_image: it must configure,
# and hold the game, its data and its icons but no test program. Then the
# test command's parts: --help names each, an unknown part runs nothing, and
# the Debian package's test is the package part's alone.
set -u
src=$(cd "$(dirname "$0")/../.." && pwd)
tests=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# --- a player's build, without the test libraries ------------------------------------
mkdir "$work/pc"
for dir in $(pkg-config --variable pc_path pkg-config | tr : ' '); do
  for pc in "$dir"/*.pc; do [ -e "$pc" ] && ln -sf "$pc" "$work/pc/"; done
done
rm -f "$work/pc/SDL2_image.pc"
PKG_CONFIG_LIBDIR=$work/pc cmake -S "$src" -B "$work/build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/log" 2>&1 ||
  { cat "$work/log"; fail "a player's build does not configure without the test libraries"; }
targets=" $(cmake --build "$work/build" --target help | awk '/^\.\.\. / {print $2}' | tr '\n' ' ') "
for t in poron poron_data poron_icons; do
  [[ $targets == *" $t "* ]] || fail "the player's build has no $t"
done
for t in poron_tests poron_sdl_tests poron_bench poron_screenshot poron_platform_headless; do
  [[ $targets != *" $t "* ]] || fail "the player's build holds $t"
done
echo "player's build: configures without GoogleTest, Google Benchmark and SDL_image; the game, no tests"

# --- the test command's parts ------------------------------------------------------------
help=$("$src/test.sh" --help) || fail "./test.sh --help failed"
for part in linux windows asan web package; do
  grep -qE "^  $part " <<<"$help" || fail "./test.sh --help does not name $part"
done
"$src/test.sh" nonsense >"$work/log" 2>&1
status=$?
[ $status -eq 2 ] || fail "./test.sh nonsense: status $status"
grep -q '^usage' "$work/log" || fail "./test.sh nonsense prints no usage"
[ "$(grep -c . "$work/log")" -eq "$(grep -c . <<<"$help")" ] || fail "./test.sh nonsense did more than print the usage"
linux=$(ctest --test-dir "$tests" -N -LE package)
package=$(ctest --test-dir "$tests" -N -L package)
grep -q debian_package <<<"$linux" && fail "the linux part runs the Debian package's test"
grep -q debian_package <<<"$package" || fail "the package part does not run the Debian package's test"
[ "$(grep -c 'Test *#' <<<"$package")" -eq 1 ] || fail "the package part runs more than that test"
echo "test command: --help names the five parts; the package test is the package part's alone"
