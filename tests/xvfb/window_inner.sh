#!/usr/bin/env bash
# The real binary in a window on a 1920x1080 screen: --window opens it at
# 1280x960 (twice 640x480, the largest whole multiple that fits), F11 and
# Alt+Enter switch it to full screen and back, the mouse still speaks in
# 640x480, a minimise in stage 1 pauses it, and Esc in stage 1 ends it with
# status 0. Started full screen, F11 takes it to the same 1280x960 window.
set -u
. "$(dirname "$0")/lib.sh"
bin=$1
# Full screen and back is asked of the window manager, as on a desktop.
start_window_manager

launch "$bin"
expect_geometry 1920x1080 "full screen"
xdotool windowfocus "$(find_window)" 2>/dev/null || true
key F11
expect_geometry 1280x960 "F11 from a full-screen start"
inside=$(xwininfo -id "$(find_window)" |
  awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
       END {print (x >= 0 && y >= 0 && x + 1280 <= 1920 && y + 960 <= 1080)}')
[ "$inside" = 1 ] || fail "the window runs off the screen"
key F11
expect_geometry 1920x1080 "F11 back"
key Escape
wait_exit
[ "$STATUS" -eq 0 ] || fail "Esc on the title: status $STATUS"
echo "full screen: 1920x1080, F11 to a 1280x960 window and back, Esc -> status 0"

launch "$bin" --window
expect_geometry 1280x960 "--window"
WIN=$(find_window)
xdotool windowfocus "$WIN" 2>/dev/null || true
window_drawn() { shot "$SHOT" && [ "$(colours "$SHOT" 320 60 1280 600)" -gt 20 ]; }
eventually window_drawn || fail "the window shows only $(colours "$SHOT" 320 60 1280 600) colours"
colours=$(colours "$SHOT" 320 60 1280 600)
echo "--window: 1280x960 on 1920x1080, $colours colours"

# The picture fills the height: 1440x1080 in the middle, black bars at the sides.
bars_black() { at_least 0 0 240 1080 black 1% $((240 * 1080)); }
for keys in F11 alt+Return; do
  key "$keys"
  expect_geometry 1920x1080 "$keys from the window"
  eventually bars_black || fail "$keys: the left bar is not black ($(count_colour "$SHOT" 0 0 240 1080 black 1%) black pixels)"
  key "$keys"
  expect_geometry 1280x960 "$keys from full screen"
  echo "$keys: full screen 1920x1080 with black bars, and back to 1280x960"
done

# The mouse over the window still speaks in 640x480: stage 1, the paddle under
# the pointer at picture x 300 (window x 600).
WIN=$(find_window)
xdotool windowfocus "$WIN" 2>/dev/null || true
ax=$(xwininfo -id "$WIN" | awk '/Absolute upper-left X/ {print $4}')
ay=$(xwininfo -id "$WIN" | awk '/Absolute upper-left Y/ {print $4}')
# The title's music question, its text, the stage's SHIFT prompt, each at
# twice its size in the window.
wait_for_colour $((ax + 400)) $((ay + 800)) 770 86 "rgb(65,4,8)" 3% 2000 || fail "no music question"
eventually at_least $((ax + 300)) $((ay + 590)) 980 60 white 10% 2000 || fail "no music question's text"
press_until n at_least $((ax + 140)) $((ay + 500)) 760 60 "rgb(0,255,0)" 20% 600 || fail "no SHIFT prompt in stage 1"
press_until shift at_most $((ax + 140)) $((ay + 500)) 760 60 "rgb(0,255,0)" 20% 76 || fail "SHIFT did not start play"

# Minimised in play (the paddle still where SHIFT put it, under the first
# ball), the game takes its pause (the light-blue notice under the picture's
# middle) and is still in it when shown again; Ctrl resumes.
paused() { at_least $((ax + 400)) $((ay + 430)) 500 90 "rgb(128,128,255)" 3% 300; }
paused && fail "paused before the minimise"
xdotool windowminimize "$WIN"
iconic() { xprop -id "$WIN" WM_STATE 2>/dev/null | grep -q Iconic; }
eventually iconic || fail "the window manager did not minimise the window"
xdotool windowactivate "$WIN" 2>/dev/null || xdotool windowmap "$WIN"
eventually paused || fail "not paused once minimised"
echo "window: minimised in stage 1, paused when shown again"
xdotool windowfocus "$WIN" 2>/dev/null || true

# The paddle follows the mouse, paused or not.
paddle_there() {
  back_in_play
  mouse $((ax + 607)) $((ay + 600))
  mouse $((ax + 600)) $((ay + 600))
  shot "$SHOT"
  paddle=$(colours "$SHOT" $((ax + 600)) $((ay + 880)) 128 38)
  elsewhere=$(colours "$SHOT" $((ax + 100)) $((ay + 880)) 128 38)
  [ "$paddle" -gt $((elsewhere + 5)) ]
}
eventually paddle_there || fail "no paddle under the mouse at picture x 300 ($paddle colours, $elsewhere at x 50)"
echo "window: the paddle follows the mouse at picture x 300 ($paddle colours there, $elsewhere at x 50)"

key ctrl
not_paused() { ! paused; }
eventually not_paused || fail "Ctrl did not resume after the minimise"
echo "window: Ctrl resumes"

key Escape
wait_exit
[ "$STATUS" -eq 0 ] || fail "Esc in stage 1 after the switches: status $STATUS"
expect_desktop_back
echo "window: Esc in stage 1 -> status 0"
