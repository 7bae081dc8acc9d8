#!/usr/bin/env bash
# poron.exe started the ways a Windows player starts it, under Wine, from the
# zip unpacked into a folder named in Japanese:
#  - typed in a console (cmd in wineconsole; `start /wait` starts a windowed
#    program as Windows does, with no console and no standard handles):
#    --version, --help and a bad Japanese option print into that console with
#    statuses 0, 0 and 2, the record's path with backslashes; sent to a file,
#    the text goes there and not into the console;
#  - double-clicked (started with no console at all): it plays, opens no
#    console, and its window's close ends it with status 0;
#  - failing at the start (a sound file missing) with its message box: the
#    game's words in Japanese, the reason in English below with a Windows
#    path, status 1.
# Run inside xvfb-run (tests/xvfb/drive.sh) as:
#   starts_exe.sh <zip> <wine prefix> <probe.exe>
# probe.exe (tests/win32/probe.cpp) reads the console and the box from inside Wine.
set -u
. "$(dirname "$0")/../xvfb/lib.sh"
zip=$1
prefix=$2
probe=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work/ポロン ブレイカー" || fail "cannot unpack $zip"
game=$(echo "$work/ポロン ブレイカー"/poron-breaker-*)
cp "$probe" "$game/probe.exe"
export WINEDEBUG=-all WINEPREFIX="$prefix" WINEDLLOVERRIDES="mscoree,mshtml="
winGame=$(winepath -w "$game")
version=$(basename "$game" | sed 's/^poron-breaker-\(.*\)-windows-x64$/\1/')

# --- typed in a console ----------------------------------------------------------
# cmd reads a batch file in the console's code page: the Japanese argument
# comes in through the environment instead.
export PORON_BAD_OPTION="--ポロン"
printf '%s\r\n' '@echo off' 'setlocal enabledelayedexpansion' 'cd /d "%~dp0"' \
  'start /wait poron.exe --version' 'echo status=!errorlevel!' \
  'start /wait poron.exe --help' 'echo status=!errorlevel!' \
  'start /wait poron.exe !PORON_BAD_OPTION!' 'echo status=!errorlevel!' \
  'poron.exe --version > version.txt' 'echo to a file=!errorlevel!' \
  'poron.exe !PORON_BAD_OPTION! 2> bad.txt' 'echo to a file=!errorlevel!' \
  'probe.exe console > console.txt' >"$game/run.cmd"
timeout 120 wineconsole cmd /c "$winGame\\run.cmd" >/dev/null 2>&1
[ -s "$game/console.txt" ] || fail "the console could not be read"
# A line longer than the console wraps onto the next row: read it as one text.
console=$(tr -d '\r\n' <"$game/console.txt")
expect() { grep -qF -- "$1" <<<"$console" || fail "the console lacks '$1'; it shows:$(sed 's/^/\n  | /' "$game/console.txt")"; }
expect "poron $version""status=0"
expect "Usage: poron [--window] [--no-dialog]"
expect "kept in $winGame\\record.dat""status=0"
expect "poron: unknown option '--ポロン'Usage: poron"
expect "status=2"
expect "to a file=0to a file=2"
[ "$(grep -c "^poron $version" "$game/console.txt")" -eq 1 ] || fail "the text sent to a file reached the console too"
grep -qx "poron $version" <(tr -d '\r' <"$game/version.txt") || fail "--version > file: '$(cat "$game/version.txt")'"
grep -qF "poron: unknown option '--ポロン'" "$game/bad.txt" || fail "a bad option 2> file: '$(head -1 "$game/bad.txt")'"
echo "console: --version, --help, a bad Japanese option (0, 0, 2), and the same into files"

# --- double-clicked ---------------------------------------------------------------------
# Each part in a Wine session of its own: a program started while the last
# session's server is ending may fail to start at all.
wineserver -w
started=$(cd "$game" && timeout 120 wine probe.exe start 60 "$winGame\\poron.exe" 2>"$work/probe.err" | tr -d "\r")
[ "$started" = $'console: none\nstatus: 0' ] || fail "started with no console: '$started' $(cat "$work/probe.err")"
echo "double-click: no console, closed with status 0"

# --- the failure box ----------------------------------------------------------------------
rm "$game/data/Buzz03.wav"
wineserver -w
box=$(cd "$game" && timeout 120 env -u PORON_NO_DIALOG wine probe.exe start 60 "$winGame\\poron.exe" 2>"$work/probe.err" | tr -d "\r")
expected="console: none
title: Poron Breaker
text: 次の理由で、ポロンブレイカーを続けられなくなりました。終了します。

cannot load sound file $winGame\\data\\Buzz03.wav: no such file
status: 1"
[ "$box" = "$expected" ] || fail "the failure box: '$box' $(cat "$work/probe.err")"
echo "failure box: Japanese, then the reason in English with a Windows path; status 1"
