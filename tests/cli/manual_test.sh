#!/usr/bin/env bash
# Holds the manual page to the program, so the two cannot drift: the options
# --help lists are the page's OPTIONS, its usage lines the page's SYNOPSIS;
# every key combination and environment variable --help names is in the page;
# every exit status the program gives is under EXIT STATUS; and the page points
# to no README, which no install ships.
# Usage: manual_test.sh PROGRAM PAGE
set -u
bin=$1
page=$2
fail() { echo "FAIL: $*"; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY PORON_NO_DIALOG=1 SDL_AUDIODRIVER=dummy timeout 10 "$bin" "$@" >/dev/null 2>&1; }

help=$(PORON_NO_DIALOG=1 "$bin" --help) || fail "--help failed"
# The page's source with groff's escaped hyphens as plain ones.
source=$(sed 's/\\-/-/g' "$page")
section() { awk -v want="$1" '/^\.SH / {on = ($0 == ".SH " want); next} on' <<<"$source"; }
words() { grep -oE -- '--[a-z0-9-]*' | LC_ALL=C sort -u; }

listed=$(grep -E '^ +--' <<<"$help" | awk '{print $1}' | words)
documented=$(section OPTIONS | grep -E '^\.(B|BR|I|IR) ' | awk '{print $2}' | words)
[ -n "$listed" ] || fail "--help lists no options"
[ "$listed" = "$documented" ] ||
  fail "options differ (--help < > page): $(diff <(echo "$listed") <(echo "$documented") | grep '^[<>]' | tr '\n' ' ')"

usage=$(awk '/^Usage:/ {on = 1} on && /^$/ {exit} on' <<<"$help" | words)
synopsis=$(section SYNOPSIS | words)
[ "$usage" = "$synopsis" ] ||
  fail "usage differs (--help < > SYNOPSIS): $(diff <(echo "$usage") <(echo "$synopsis") | grep '^[<>]' | tr '\n' ' ')"

keys=$(grep -oE '\b(F[0-9]{1,2}|(Alt|Ctrl|Shift)\+[A-Za-z]+)\b' <<<"$help" | sort -u)
[ -n "$keys" ] || fail "--help names no key combination"
for k in $keys; do
  grep -qF -- "$k" <<<"$source" || fail "the page does not name $k"
done

variables=$(grep -oE '\b[A-Z][A-Z0-9_]+=' <<<"$help" | tr -d = | sort -u)
for v in $variables; do
  section ENVIRONMENT | grep -qE "^\.B $v\$" || fail "ENVIRONMENT does not name $v"
done

# Answered (--help), a bad option, and a failure (no display to show the game on).
statuses=()
run --help; statuses+=($?)
run --no-such-option; statuses+=($?)
run; statuses+=($?)
for s in "${statuses[@]}"; do
  section "EXIT STATUS" | grep -qE "^\.B $s\$" || fail "EXIT STATUS does not give status $s"
done

grep -qi readme "$page" && fail "the page points to a README"
echo "manual page: options $(echo $listed), keys $(echo $keys), variables $(echo $variables), statuses ${statuses[*]}"
