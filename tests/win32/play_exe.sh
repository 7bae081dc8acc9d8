#!/usr/bin/env bash
# poron.exe under Wine on a 640x480 X screen, driven like a player, from a
# folder whose name has spaces and Japanese: the title appears and grows, N
# starts stage 1 with its Japanese prompt drawn in real glyphs, SHIFT starts
# play, the paddle follows the mouse, Esc quits with status 0; a saved stage-3
# game continues with its wall, Esc and Y save the same 24 bytes; a missing
# data/Buzz03.wav ends the start with status 1 and its name. The game is the
# one in the zip, unpacked as a player would.
# Run inside xvfb-run (tests/xvfb/drive.sh) as: play_exe.sh <zip> <wine prefix>
# shift_prompt_linux.png, the reference for the prompt, is the same crop of
# `build/tools/poron_screenshot stage1` reduced to the prompt's green.
set -u
here=$(dirname "$0")
. "$here/../xvfb/lib.sh"
zip=$1
prefix=$2
work=$(mktemp -d)
unzip -q "$zip" -d "$work/ポロン ブレイカー" || fail "cannot unpack $zip"
game=$(echo "$work/ポロン ブレイカー"/poron-breaker-*)
[ -f "$game/poron.exe" ] || fail "no poron.exe in the zip"
# Started through a script so lib.sh's start and end helpers see the program's
# own status (wine hands it on); no failure box, which nobody would answer.
cat >"$work/run" <<RUN
#!/bin/sh
exec env PORON_NO_DIALOG=1 WINEDEBUG=-all WINEPREFIX="$prefix" WINEDLLOVERRIDES="mscoree,mshtml=" wine "$game/poron.exe" "\$@"
RUN
chmod +x "$work/run"
# Wine's start on a busy machine takes longer than a native program's.
PATIENCE=120
png=$SHOT
green="rgb(0,255,0)"
titleBlue="srgb(170,210,250)"

# start_exe: lib.sh's start_game, through the script.
start_exe() {
  start_game "$work/run"
  [ -n "$WIN" ] || fail "ended before its window showed"
}

title_pixels() { shot "$png"; count_colour "$png" 0 0 640 200 "$titleBlue" 15%; }

# The stage-1 prompt against the same words drawn by FreeType on Linux, both
# blurred so a pixel's drift between the two rasterisers does not count: the
# same glyphs correlate at about 0.75, empty boxes in their place at about 0.15.
prompt_likeness() {
  local mask ref; mask=$(mktemp --suffix=.pgm) ref=$(mktemp --suffix=.pgm)
  convert "$png" -crop 480x40+60+245 +repage -fuzz 20% -fill black +opaque "$green" \
    -fill white -opaque "$green" -colorspace gray -blur 0x5 "$mask"
  convert "$here/shift_prompt_linux.png" -blur 0x5 "$ref"
  compare -metric NCC "$mask" "$ref" null: 2>&1
}

# --- a new game -------------------------------------------------------------------
start_exe
title_begun() { first=$(title_pixels) && [ "$first" -gt 0 ]; }
eventually title_begun || fail "no title"
wait_for_music_question || fail "no music question"
grown=$(title_pixels)
[ "$grown" -gt $((first + 5000)) ] || fail "the title did not grow ($first then $grown pixels)"
key n
eventually prompt_shown || fail "no SHIFT prompt in stage 1"
likeness=$(prompt_likeness)
awk -v l="$likeness" 'BEGIN { exit !(l ~ /^[0-9.]+$/ && l + 0 > 0.5) }' || fail "the stage-1 prompt is not the Japanese text (likeness $likeness)"
shift_paddle_and_quit
echo "new game: title grew ($first -> $grown pixels), music question, stage 1 prompt (likeness $likeness), SHIFT, paddle, Esc -> 0"

# --- continuing a saved stage-3 game, and saving it again ----------------------------
put_stage3_record "$game"
start_exe
continue_and_save_stage3 "$game"
echo "continue: stage 3 with its wall, Esc, save, Y -> record.dat holds the same 24 bytes"

# --- a sound file missing ------------------------------------------------------------------
rm "$game/data/Buzz03.wav"
ERR=$(mktemp)
timeout 60 "$work/run" 2>"$ERR"
status=$?
[ "$status" -eq 1 ] || fail "missing sound: status $status"
grep -q "Buzz03.wav" "$ERR" || fail "missing sound: stderr does not name the file"
echo "missing data/Buzz03.wav: status 1, named on stderr"
rm -rf "$work"
