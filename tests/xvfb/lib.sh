# Helpers for driving the real binary on an X screen with xdotool. Sourced by
# the scripts beside it, which run inside xvfb-run with a 640x480 screen.

fail() {
  echo "FAIL: $*"
  [ -n "${ERR:-}" ] && [ -f "$ERR" ] && sed 's/^/  stderr: /' "$ERR"
  [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null
  exit 1
}

# start_window_manager: openbox on the virtual screen, as on a desktop; ready
# once it names its check window on the root. It ends with the script.
start_window_manager() {
  command -v openbox >/dev/null || fail "openbox missing"
  openbox >/dev/null 2>&1 &
  WM=$!
  trap 'kill $WM 2>/dev/null' EXIT
  for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  fail "openbox did not start"
}

# The game's window, also when a window manager has framed it.
find_window() { xwininfo -root -tree 2>/dev/null | awk '/"Poron Breaker"/ {print $1; exit}'; }

# start_game BIN: starts the program (sound through the silent driver) and
# waits for its full-screen window. Sets PID, WIN and ERR.
start_game() {
  ERR=$(mktemp)
  SDL_AUDIODRIVER=dummy "$1" 2>"$ERR" &
  PID=$!
  WIN=""
  for _ in $(seq 1 50); do
    sleep 0.2
    kill -0 "$PID" 2>/dev/null || return 0
    # SDL may make and drop a window before its full-screen one.
    WIN=$(find_window)
    [ -n "$WIN" ] && break
  done
  [ -n "$WIN" ] || fail "no window"
  sleep 0.5
  WIN=$(find_window)
  local geom
  geom=$(xwininfo -id "$WIN" | awk '/-geometry/ {print $2}' | cut -d+ -f1)
  [ "$geom" = "640x480" ] || fail "window is '$geom', not the full 640x480 screen"
  xdotool windowfocus "$WIN" 2>/dev/null || true
}

# launch BIN ARGS...: the game on the silent sound driver, once its window is
# up, whatever its size. Sets PID and ERR.
launch() {
  ERR=$(mktemp)
  SDL_AUDIODRIVER=dummy "$@" 2>"$ERR" &
  PID=$!
  for _ in $(seq 1 50); do
    sleep 0.2
    [ -n "$(find_window)" ] && break
  done
  [ -n "$(find_window)" ] || fail "no window"
  sleep 0.5  # SDL may make and drop a window before its own
}

geometry() { xwininfo -id "$(find_window)" | awk '/-geometry/ {print $2}' | cut -d+ -f1; }
# expect_geometry SIZE WHAT: waits up to 3 s for the window to take SIZE.
expect_geometry() {
  for _ in $(seq 1 30); do
    [ "$(geometry)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: the window is $(geometry), not $1"
}

# copy_game BIN: a copy of the program and its data folder in a fresh folder,
# which the script may spoil; sets GAME.
copy_game() {
  GAME=$(mktemp -d)
  cp "$1" "$GAME/poron"
  cp -r "$(dirname "$1")/data" "$GAME/data"
}

key() { xdotool key --delay 60 "$@"; }
mouse() { xdotool mousemove "$1" "$2"; }

# shot FILE: the whole screen as the player sees it.
shot() { import -window root "$1"; }

# count_colour FILE X Y W H COLOUR FUZZ: pixels near COLOUR in the box.
count_colour() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -fuzz "$7" -fill black +opaque "$6" -fill white -opaque "$6" \
    -format "%[fx:int(mean*w*h+0.5)]" info:
}

# wait_exit: waits up to 5 s for the program to end; sets STATUS.
wait_exit() {
  for _ in $(seq 1 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$PID" 2>/dev/null && fail "still running"
  wait "$PID"
  STATUS=$?
  PID=""
}

# The cursor is back and nothing of the game is left on the screen.
expect_desktop_back() {
  [ -z "$(find_window)" ] || fail "the game's window is still up"
  return 0
}

# wait_for_colour X Y W H COLOUR FUZZ MIN SECONDS: polls the screen until at
# least MIN pixels near COLOUR show in the box (the title's growth takes its time).
wait_for_colour() {
  local png; png=$(mktemp --suffix=.png)
  for _ in $(seq 1 $(( $8 * 4 ))); do
    shot "$png"
    [ "$(count_colour "$png" "$1" "$2" "$3" "$4" "$5" "$6")" -ge "$7" ] && return 0
    sleep 0.25
  done
  return 1
}

# The music question of the title: its keys work as soon as the banner under
# the title shows (its dark red strip at 200, 400); the text follows a second
# later. Waits up to SECONDS (default 25).
wait_for_music_question() {
  wait_for_colour 200 400 385 43 "rgb(65,4,8)" 3% 500 "${1:-25}" || return 1
  sleep 1.2
}

# continue_and_save: on a started game with a saved one, answers no music and
# yes to continuing, plays the stage for 1.5 s, and saves with Esc and Y.
# Sets STATUS when the program has ended.
continue_and_save() {
  wait_for_music_question || fail "no music question"
  key n
  sleep 0.8  # the continue question ignores answers for half a second
  key y
  sleep 0.3
  key shift
  sleep 1.5
  key Escape
  sleep 0.3
  key y
  wait_exit
}

# shift_paddle_and_quit: in stage 1 with its SHIFT prompt up, SHIFT starts
# play (the prompt goes), the paddle follows the mouse to x 300, and Esc ends
# the game with status 0, the desktop back.
shift_paddle_and_quit() {
  local png; png=$(mktemp --suffix=.png)
  key shift
  mouse 300 300
  sleep 1
  shot "$png"
  [ "$(count_colour "$png" 70 250 380 30 "rgb(0,255,0)" 20%)" -lt 20 ] || fail "the SHIFT prompt stayed after SHIFT"
  [ "$(convert "$png" -crop 64x19+300+440 +repage -format %k info:)" -gt 5 ] ||
    fail "no paddle under the mouse at x 300"
  key Escape
  wait_exit
  [ "$STATUS" -eq 0 ] || fail "Esc in stage 1: status $STATUS"
  expect_desktop_back
}

# A saved game in stage 3 with three stage times, as record.dat holds it.
Stage3Record=03000000102700002040000000000000000000002ca10700
put_stage3_record() { printf '%s' $Stage3Record | xxd -r -p >"$1/record.dat"; }

# continue_and_save_stage3 DIR [SECONDS]: the game just started from DIR over
# that record; N to the music, Y to continue shows stage 3 with its wall; Esc
# and Y save and end with status 0, and record.dat holds the same bytes.
continue_and_save_stage3() {
  local png; png=$(mktemp --suffix=.png)
  wait_for_music_question "${2:-25}" || fail "no music question"
  key n
  sleep 1  # the continue question ignores answers for half a second
  shot "$png"
  [ "$(count_colour "$png" 100 250 340 25 white 10%)" -gt 150 ] || fail "no continue question"
  key y
  sleep 1
  shot "$png"
  [ "$(convert "$png" -crop 620x55+10+135 +repage -format %k info:)" -gt 20 ] || fail "no wall in stage 3"
  key Escape
  sleep 0.5
  shot "$png"
  [ "$(count_colour "$png" 50 250 420 20 white 10%)" -gt 150 ] || fail "no save question"
  key y
  wait_exit
  [ "$STATUS" -eq 0 ] || fail "save and quit: status $STATUS"
  local saved; saved=$(xxd -p "$1/record.dat" | tr -d '\n')
  [ "$saved" = $Stage3Record ] || fail "record.dat holds $saved"
}
