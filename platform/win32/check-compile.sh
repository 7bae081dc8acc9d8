#!/bin/sh
# Compiles every file of the Windows backend (and its tests, in tests/win32/)
# on its own with the MinGW-w64 cross compiler, as the full build would,
# warnings on (the tests against Debian's GoogleTest sources).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
cxx=${CXX_MINGW:-x86_64-w64-mingw32-g++}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
for f in "$here"/*.cpp "$repo"/tests/win32/*.cpp; do
  [ -e "$f" ] || continue
  # GoogleTest wants the posix threads model's mutex.
  case "$f" in */tests/*) c="$cxx-posix" ;; *) c="$cxx" ;; esac
  if ! $c -std=c++20 -Wall -Wextra -I"$repo" -I/usr/src/googletest/googletest/include -c "$f" \
    -o "$out/$(basename "$f").o"; then
    echo "FAILED: $f" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "all Windows backend files compile"
exit $status
