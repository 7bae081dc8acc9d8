#!/usr/bin/env bash
# Two builds give the same zip: the zip of the first build folder against one
# built again from scratch in a second folder at another path and depth,
# without the compiler cache, with only the game and its data (no tests).
# The second build takes the first one's time for the files.
#   reproducible_zip.sh <source folder> <first build folder> <version>
set -u
src=$1
first=$2
name=poron-breaker-$3-windows-x64.zip
second=$first/reproduced/a/second
fail() {
  echo "FAIL: $*"
  exit 1
}
[ -f "$first/$name" ] || fail "no $first/$name"
epoch=$(sed -n 's/^set(CPACK_PORON_SOURCE_DATE_EPOCH "\([0-9]*\)")$/\1/p' "$first/CPackConfig.cmake")
[ -n "$epoch" ] || fail "the first build names no time for its files"
rm -rf "$first/reproduced"
export SOURCE_DATE_EPOCH=$epoch CCACHE_DISABLE=1
cmake -S "$src" -B "$second" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null || fail "the second configure failed"
cmake --build "$second" -j2 >"$first/reproduced/build.log" 2>&1 || fail "the second build failed"
(cd "$second" && cpack -G ZIP >/dev/null) || fail "the second cpack failed"
if ! cmp -s "$first/$name" "$second/$name"; then
  diff <(unzip -v "$first/$name") <(unzip -v "$second/$name")
  fail "the two zips differ"
fi
echo "the same zip twice: $(stat -c %s "$second/$name") bytes, sha256 $(sha256sum <"$second/$name" | cut -c1-16)…"
rm -rf "$first/reproduced"
