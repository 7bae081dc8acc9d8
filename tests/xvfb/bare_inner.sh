#!/usr/bin/env bash
# The real binary on a 1920x1080 screen with no window manager at all (a bare X
# session, a kiosk): full screen fills the screen, and the mouse at the
# screen's right edge takes the paddle to the field's right end, also after F11
# twice. A failure that would show its box ends at once instead, with status 1
# and the reason on standard error, also one before the window opens.
set -u
. "$(dirname "$0")/lib.sh"
copy_game "$1"
game=$GAME

# The picture is 1440x1080 from x 240: 2.25 screen pixels a picture pixel. The
# paddle's wood at the right end (picture x 576-636, y 440-458), and where it
# stood when the right fifth of the field was out of the mouse's reach.
wood="rgb(210,130,70)"
wood_at_end() { count_colour "$SHOT" 1536 990 135 40 "$wood" 15%; }
wood_short_of_end() { count_colour "$SHOT" 1390 990 140 40 "$wood" 15%; }
# The mouse moved on to x (from beside it, so the game sees a move).
mouse_to() {
  mouse $(($1 - 9)) 600
  mouse "$1" 600
}
paddle_at_end() {
  back_in_play
  mouse_to 1919
  shot "$SHOT" && [ "$(wood_at_end)" -gt 1500 ] && [ "$(wood_short_of_end)" -lt 100 ]
}
expect_paddle_at_end() {
  eventually paddle_at_end ||
    fail "$1: the paddle is not at the right end ($(wood_at_end) wood pixels there, $(wood_short_of_end) short of it)"
}
paddle_left_end() {
  back_in_play
  mouse_to 960
  shot "$SHOT" && [ "$(wood_at_end)" -lt 100 ]
}

launch "$game/poron"
expect_geometry 1920x1080 "full screen"
right_drawn() { shot "$SHOT" && [ "$(colours "$SHOT" 1280 0 400 300)" -gt 20 ]; }
eventually right_drawn || fail "the picture's right part shows only $(colours "$SHOT" 1280 0 400 300) colours"
echo "full screen: the window is 1920x1080, $(colours "$SHOT" 1280 0 400 300) colours in the picture's right part"

# The title's music question, its text and the stage's SHIFT prompt, each at
# 2.25 times its size from x 240.
wait_for_colour 690 900 866 97 "rgb(65,4,8)" 3% 2000 || fail "no music question"
eventually at_least 577 663 1102 67 white 10% 2500 || fail "no music question's text"
press_until n at_least 397 562 855 67 "rgb(0,255,0)" 20% 750 || fail "no SHIFT prompt in stage 1"
press_until shift at_most 397 562 855 67 "rgb(0,255,0)" 20% 100 || fail "SHIFT did not start play"
expect_paddle_at_end "full screen"
echo "full screen: the mouse at the right edge takes the paddle to the right end"

key F11
expect_geometry 1280x960 "F11"
key F11
expect_geometry 1920x1080 "F11 twice"
eventually paddle_left_end || fail "F11 twice: the paddle did not leave the right end"
expect_paddle_at_end "F11 twice"
echo "F11 twice: 1920x1080 again, and the paddle reaches the right end"
key Escape
wait_exit
[ "$STATUS" -eq 0 ] || fail "Esc in stage 1: status $STATUS"

# The box would wait for an answer no window manager lets through.
# ends_without_box WHAT TEXT: the game, its box allowed, ends at once with
# status 1 and TEXT on standard error.
ends_without_box() {
  ERR=$(mktemp)
  env -u PORON_NO_DIALOG SDL_AUDIODRIVER=dummy timeout -k 1 30 "$game/poron" 2>"$ERR"
  local status=$?
  [ "$status" -eq 1 ] || fail "$1: status $status (124 or 137: a box left waiting)"
  grep -q "$2" "$ERR" || fail "$1: standard error does not say \"$2\""
}
rm "$game/data/Buzz03.wav"
ends_without_box "missing sound file" "Buzz03.wav"
echo "missing sound file with no window manager: no box, the reason on standard error, status 1"

# Nor before the window opens: with no face for the Japanese text the game
# ends before its window, where it had not yet asked whether a window manager runs.
only_faces_in /usr/share/fonts/truetype/dejavu fonts-dejavu-core
ends_without_box "no Japanese face" "no Japanese font"
echo "no Japanese face with no window manager: no box, the reason on standard error, status 1"
