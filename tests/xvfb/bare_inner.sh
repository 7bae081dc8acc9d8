#!/usr/bin/env bash
# The real binary on a 1920x1080 screen with no window manager at all (a bare X
# session, a kiosk): full screen fills the screen, and the mouse at the
# screen's right edge takes the paddle to the field's right end, also after F11
# twice. A failure that would show its box ends at once instead, with status 1
# and the reason on standard error.
set -u
. "$(dirname "$0")/lib.sh"
copy_game "$1"
game=$GAME
png=$(mktemp --suffix=.png)

# The picture is 1440x1080 from x 240: 2.25 screen pixels a picture pixel. The
# paddle's wood at the right end (picture x 576-636, y 440-458), and where it
# stood when the right fifth of the field was out of the mouse's reach.
wood="rgb(210,130,70)"
wood_at_end() { count_colour "$png" 1536 990 135 40 "$wood" 15%; }
wood_short_of_end() { count_colour "$png" 1390 990 140 40 "$wood" 15%; }
expect_paddle_at_end() {
  mouse 1919 600
  sleep 0.5
  shot "$png"
  [ "$(wood_at_end)" -gt 1500 ] && [ "$(wood_short_of_end)" -lt 100 ] ||
    fail "$1: the paddle is not at the right end ($(wood_at_end) wood pixels there, $(wood_short_of_end) short of it)"
}

launch "$game/poron"
expect_geometry 1920x1080 "full screen"
shot "$png"
colours=$(convert "$png" -crop 400x300+1280+0 -format %k info:)
[ "$colours" -gt 20 ] || fail "the picture's right part shows only $colours colours"
echo "full screen: the window is 1920x1080, $colours colours in the picture's right part"

wait_for_colour 690 900 866 97 "rgb(65,4,8)" 3% 2000 25 || fail "no music question"
sleep 1.2
key n
sleep 0.5
key shift
expect_paddle_at_end "full screen"
echo "full screen: the mouse at the right edge takes the paddle to the right end"

key F11
expect_geometry 1280x960 "F11"
key F11
expect_geometry 1920x1080 "F11 twice"
mouse 960 600
sleep 0.5
shot "$png"
[ "$(wood_at_end)" -lt 100 ] || fail "F11 twice: the paddle did not leave the right end"
expect_paddle_at_end "F11 twice"
echo "F11 twice: 1920x1080 again, and the paddle reaches the right end"
key Escape
wait_exit
[ "$STATUS" -eq 0 ] || fail "Esc in stage 1: status $STATUS"

# The box would wait for an answer no window manager lets through.
rm "$game/data/Buzz03.wav"
ERR=$(mktemp)
env -u PORON_NO_DIALOG SDL_AUDIODRIVER=dummy timeout -k 1 15 "$game/poron" 2>"$ERR"
status=$?
[ "$status" -eq 1 ] || fail "missing sound file: status $status (124 or 137: a box left waiting)"
grep -q "Buzz03.wav" "$ERR" || fail "missing sound file: standard error does not name the file"
echo "missing sound file with no window manager: no box, the reason on standard error, status 1"
