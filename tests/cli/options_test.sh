#!/usr/bin/env bash
# The real binary's command line: --help and --version answer on standard
# output with status 0, and with status 1 and a reason when that answer cannot
# be written; a bad option gives the usage on standard error and status 2
# without starting anything (no display is offered, so a game that started
# would end with status 1 instead); "--" ends the options; a bad argument, and
# a path from HOME or XDG_DATA_HOME, is shown with its control bytes and its
# bidirectional controls escaped.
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

# A full device, and standard output closed: the answer is lost, and the status says so.
for option in --help --version; do
  env -u DISPLAY PORON_NO_DIALOG=1 timeout 10 "$bin" $option >/dev/full 2>"$err"
  status=$?
  [ $status -eq 1 ] || fail "$option into /dev/full: status $status"
  grep -q "^poron: cannot write to standard output: " "$err" || fail "$option into /dev/full: no reason given"
  env -u DISPLAY PORON_NO_DIALOG=1 timeout 10 "$bin" $option >&- 2>"$err"
  status=$?
  [ $status -eq 1 ] || fail "$option with standard output closed: status $status"
done

# expect_bad LABEL ARGS...: status 2, the usage on standard error, nothing started.
expect_bad() {
  run "${@:2}"
  local status=$?
  [ $status -eq 2 ] || fail "bad option $1: status $status"
  [ -s "$out" ] && fail "bad option $1: wrote to standard output"
  grep -q "^Usage: poron" "$err" || fail "bad option $1: no usage on standard error"
  grep -q "no display" "$err" && fail "bad option $1: the game started"
}
for bad in --bogus -x --window=1 ""; do expect_bad "'$bad'" --window "$bad"; done
# After "--" nothing is an option, and the game takes no argument.
for after in x --help --; do expect_bad "'-- $after'" --window -- "$after"; done

# "--" alone ends the options, and the game starts (and finds no display).
for args in "--" "--window --no-dialog --"; do
  # shellcheck disable=SC2086
  run $args
  status=$?
  [ $status -eq 1 ] && grep -q "no display" "$err" || fail "'$args': status $status, not a started game"
done

# What the terminal would get: escapes for the control bytes, Japanese as it is.
run $'--\e]0;owned\a\e[2J\xff' 'x'
[ $? -eq 2 ] || fail "a bad option with control bytes: status not 2"
[ "$(head -n 1 "$err")" = "poron: unknown option '--\\x1b]0;owned\\x07\\x1b[2J\\xff'" ] ||
  fail "a bad option with control bytes is shown as: $(head -n 1 "$err" | od -c | head -n 3)"
LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$err" && fail "a control byte reached standard error"
run -- ポロン
[ "$(head -n 1 "$err")" = "poron: unexpected argument 'ポロン'" ] || fail "Japanese is shown as: $(head -n 1 "$err")"

# Paths from the player's variables are shown as the arguments are: a copy
# with no data beside it keeps its record in the player's folder, which
# --help names, and a folder it refuses is named in the warning at the start.
player=$(mktemp -d)
trap 'rm -rf "$player"' EXIT
cp "$bin" "$player/poron"
rlo=$'\xe2\x80\xae'
env -u XDG_DATA_HOME HOME="/tmp/a"$'\n'"b${rlo}c" "$player/poron" --help >"$out" 2>"$err"
grep -qF 'kept in /tmp/a\x0ab\xe2\x80\xaec/.local/share/poron/record.dat' "$out" ||
  fail "HOME with a line end and U+202E is shown in --help as: $(tail -n 1 "$out" | od -c | head -n 3)"
env -u DISPLAY -u WAYLAND_DISPLAY PORON_NO_DIALOG=1 SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$'/usr/\e[31m'"$rlo" \
  timeout 10 "$player/poron" >"$out" 2>"$err"
grep -qF 'no folder for record.dat: /usr/\x1b[31m\xe2\x80\xae/poron/ lies under /usr' "$err" ||
  fail "XDG_DATA_HOME under /usr with controls is warned about as: $(head -n 1 "$err" | od -c | head -n 3)"
for file in "$out" "$err"; do
  LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$file" && fail "a control byte reached the terminal"
  grep -qF "$rlo" "$file" && fail "U+202E reached the terminal"
done
echo "command line: --help, --version ($version), unwritable answers -> 1, bad options -> usage and 2," \
  "-- accepted, control bytes and bidirectional controls escaped in arguments and paths"
