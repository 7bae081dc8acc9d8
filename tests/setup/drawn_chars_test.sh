#!/usr/bin/env bash
# The gathered characters are written only when they change: every edit of a
# rule file runs the gatherer, and a header written again with the same
# characters would rebuild everything that includes it.
#   drawn_chars_test.sh <gen_drawn_chars>
set -u
gen=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'const char* a = "ポロン";\n' >"$work/a.cpp"
"$gen" "$work" "$work/a.cpp" || fail "the first run failed"
grep -q 0x30DD "$work/drawn_chars.h" || fail "ポ is not among the characters"
# An edit that draws nothing new: neither file is touched.
touch -d '2 seconds ago' "$work/drawn_chars.h" "$work/drawn_chars.txt"
before=$(stat -c %y "$work/drawn_chars.h" "$work/drawn_chars.txt")
printf '// an edit\nconst char* a = "ポロン";\n' >"$work/a.cpp"
"$gen" "$work" "$work/a.cpp" || fail "the second run failed"
[ "$(stat -c %y "$work/drawn_chars.h" "$work/drawn_chars.txt")" = "$before" ] ||
  fail "an edit that draws no new character wrote the files again"
# A new character: both are written.
printf 'const char* a = "ポロン！";\n' >"$work/a.cpp"
"$gen" "$work" "$work/a.cpp" || fail "the third run failed"
grep -q 0xFF01 "$work/drawn_chars.h" || fail "a new character did not reach the header"
grep -q '！' "$work/drawn_chars.txt" || fail "a new character did not reach the list"
echo "ok: written only when the characters change"
