#!/usr/bin/env bash
# What one edit costs the short loop: in a build folder of its own, without the
# compiler cache, the test program is built once, then for each file named an
# edit is made (its time moved on) and the test program built again with -j2:
# the files compiled again, the wall time and the CPU time (user + system of
# the build and everything it ran), the median of `runs` edits.
#   bench/edit_loop.sh [source folder] [runs] [file...]
# The files default to a rule file, the state header and the display contract.
set -euo pipefail
src=$(realpath "${1:-.}")
runs=${2:-3}
shift $(($# > 2 ? 2 : $#))
files=("$@")
[ ${#files[@]} -gt 0 ] || files=(game/ball.cpp game/state.h platform/display.h)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
export CCACHE_DISABLE=1
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPORON_TESTS=ON >/dev/null
cmake --build "$build" -j2 --target poron_tests >/dev/null

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
TIMEFORMAT='%R %U %S'
printf '%-20s %9s %9s %8s\n' "an edit of" compiled "wall (s)" "CPU (s)"
for f in "${files[@]}"; do
  counts=() walls=() cpus=()
  for ((r = 0; r < runs; r++)); do
    touch "$src/$f"
    { time cmake --build "$build" -j2 --target poron_tests >"$build/out.txt"; } 2>"$build/time.txt"
    read -r wall user sys <"$build/time.txt"
    counts+=("$(grep -c 'Building CXX object' "$build/out.txt" || true)")
    walls+=("$wall")
    cpus+=("$(echo "$user + $sys" | bc)")
  done
  printf '%-20s %9s %9s %8s\n' "$f" "$(printf '%s\n' "${counts[@]}" | median)" \
    "$(printf '%s\n' "${walls[@]}" | median)" "$(printf '%s\n' "${cpus[@]}" | median)"
done
