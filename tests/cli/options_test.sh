#!/usr/bin/env bash
# The real binary's command line: --help and --version answer on standard
# output with status 0; a bad option gives the usage on standard error and
# status 2 without starting anything (no display is offered, so a game that
# started would end with status 1 instead).
set -u
bin=$1
version=$2
fail() { echo "FAIL: $*"; exit 1; }
out=$(mktemp)
err=$(mktemp)
run() { env -u DISPLAY -u WAYLAND_DISPLAY PORON_NO_DIALOG=1 SDL_AUDIODRIVER=dummy timeout 10 "$bin" "$@" >"$out" 2>"$err"; }

run --help
[ $? -eq 0 ] || fail "--help: status not 0"
grep -q -- "--window" "$out" || fail "--help does not name --window"
grep -q "record.dat" "$out" || fail "--help does not say where the record is"
[ -s "$err" ] && fail "--help wrote to standard error"

run --version
[ $? -eq 0 ] || fail "--version: status not 0"
[ "$(cat "$out")" = "poron $version" ] || fail "--version says '$(cat "$out")', not 'poron $version'"

for bad in --bogus -x --window=1 ""; do
  run --window "$bad"
  status=$?
  [ $status -eq 2 ] || fail "bad option '$bad': status $status"
  [ -s "$out" ] && fail "bad option '$bad': wrote to standard output"
  grep -q "^Usage: poron" "$err" || fail "bad option '$bad': no usage on standard error"
  grep -q "no display" "$err" && fail "bad option '$bad': the game started"
done
echo "command line: --help, --version ($version), bad options -> usage and status 2"
