# Helpers for driving the real binary on an X screen with xdotool. Sourced by
# the scripts beside it, which run inside xvfb-run with a 640x480 screen.
#
# A drive never sleeps for a fixed time and hopes: it waits for what it checks
# to show, looking again every fifth of a second up to PATIENCE seconds, far
# more than an idle machine needs (a second or two), so a machine busy with
# other work passes too. A key whose effect shows on the screen and that does
# no harm when pressed again is pressed until that effect shows.

PATIENCE=${PATIENCE:-60}
SHOT=$(mktemp --suffix=.png)

fail() {
  echo "FAIL: $*"
  [ -n "${ERR:-}" ] && [ -f "$ERR" ] && sed 's/^/  stderr: /' "$ERR"
  [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null
  exit 1
}

# game_runs: the program started last (PID) is still running.
game_runs() { [ -n "${PID:-}" ] && kill -0 "$PID" 2>/dev/null; }

# eventually CMD...: true once CMD is, looking again every fifth of a second
# for up to PATIENCE seconds; false when it never is, or when it is not once
# the program started last has ended.
eventually() {
  local until=$((SECONDS + PATIENCE))
  until "$@"; do
    [ -z "${PID:-}" ] || game_runs || {
      "$@"
      return
    }
    [ $SECONDS -lt $until ] || return 1
    sleep 0.2
  done
}

# press_until KEY CMD...: presses KEY, and again every two seconds, until CMD
# is true (eventually's patience); for keys that do no harm when they come
# twice, where the game may still ignore the first (an answer's guard time).
press_until() {
  local k=$1 until=$((SECONDS + PATIENCE)) again
  shift
  while :; do
    key "$k"
    again=$((SECONDS + 2))
    while [ $SECONDS -lt $again ]; do
      "$@" && return 0
      game_runs || {
        "$@"
        return
      }
      sleep 0.2
    done
    [ $SECONDS -lt $until ] || return 1
  done
}

# start_window_manager: openbox on the virtual screen, as on a desktop; ready
# once it names its check window on the root. It ends with the script.
start_window_manager() {
  command -v openbox >/dev/null || fail "openbox missing"
  openbox >/dev/null 2>&1 &
  WM=$!
  trap 'kill $WM 2>/dev/null' EXIT
  wm_named() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
  eventually wm_named || fail "openbox did not start"
}

# only_faces_in FOLDER PACKAGE: fontconfig sees the faces of FOLDER and
# nothing else, for the programs started after it.
only_faces_in() {
  [ -d "$1" ] || fail "no $1: install $2"
  local dir; dir=$(mktemp -d)
  cat >"$dir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$1</dir>
  <cachedir>$dir/cache</cachedir>
</fontconfig>
CONF
  export FONTCONFIG_FILE=$dir/fonts.conf
}

# The game's window, also when a window manager has framed it.
find_window() { xwininfo -root -tree 2>/dev/null | awk '/"Poron Breaker"/ {print $1; exit}'; }
geometry() { xwininfo -id "$(find_window)" 2>/dev/null | awk '/-geometry/ {print $2}' | cut -d+ -f1; }

# shows_picture: a fresh look at the screen finds the game's picture (more
# than 20 colours), so its window is up and drawn.
shows_picture() { shot "$SHOT" && [ "$(convert "$SHOT" -format %k info:)" -gt 20 ]; }

# start_game BIN: starts the program (sound through the silent driver) and
# waits for its full-screen window with the picture in it. Sets PID, WIN and
# ERR; returns at once, WIN empty, if the program ends first.
start_game() {
  ERR=$(mktemp)
  SDL_AUDIODRIVER=dummy "$1" 2>"$ERR" &
  PID=$!
  WIN=""
  full_screen_up() { [ -n "$(find_window)" ] && [ "$(geometry)" = 640x480 ] && shows_picture; }
  if ! eventually full_screen_up; then
    game_runs || return 0
    [ -n "$(find_window)" ] || fail "no window"
    fail "window is '$(geometry)', not the full 640x480 screen"
  fi
  WIN=$(find_window)
  xdotool windowfocus "$WIN" 2>/dev/null || true
}

# launch BIN ARGS...: the game on the silent sound driver, once its window is
# up and drawn, whatever its size. Sets PID and ERR.
launch() {
  ERR=$(mktemp)
  SDL_AUDIODRIVER=dummy "$@" 2>"$ERR" &
  PID=$!
  window_drawn() { [ -n "$(find_window)" ] && shows_picture; }
  eventually window_drawn || fail "no window"
}

# expect_geometry SIZE WHAT: waits for the window to take SIZE.
expect_geometry() {
  has_geometry() { [ "$(geometry)" = "$1" ]; }
  eventually has_geometry "$1" || fail "$2: the window is $(geometry), not $1"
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
# colours FILE X Y W H: the number of colours in the box.
colours() { convert "$1" -crop "$4x$5+$2+$3" +repage -format %k info:; }

# at_least X Y W H COLOUR FUZZ MIN, at_most ... MAX: a fresh look at the
# screen (left in SHOT) finds at least MIN, at most MAX, pixels near COLOUR in the box.
at_least() { shot "$SHOT" && [ "$(count_colour "$SHOT" "$1" "$2" "$3" "$4" "$5" "$6")" -ge "$7" ]; }
at_most() { shot "$SHOT" && [ "$(count_colour "$SHOT" "$1" "$2" "$3" "$4" "$5" "$6")" -le "$7" ]; }

# wait_exit: waits for the program to end; sets STATUS.
wait_exit() {
  local until=$((SECONDS + PATIENCE))
  while game_runs && [ $SECONDS -lt $until ]; do sleep 0.1; done
  game_runs && fail "still running"
  wait "$PID"
  STATUS=$?
  PID=""
}

# The cursor is back and nothing of the game is left on the screen.
expect_desktop_back() {
  [ -z "$(find_window)" ] || fail "the game's window is still up"
  return 0
}

# wait_for_colour X Y W H COLOUR FUZZ MIN: waits until at least MIN pixels
# near COLOUR show in the box (the title's growth takes its time).
wait_for_colour() { eventually at_least "$@"; }

# What the 640x480 screen shows, each from a fresh look:
# the music question's banner under the title (its dark red strip at 200, 400),
banner_shown() { at_least 200 400 385 43 "rgb(65,4,8)" 3% 500; }
# the question's second line, はい・・・Ｙキー いいえ・・・Ｎキー, on the title's dark hills,
question_shown() { at_least 150 295 490 30 white 10% 500; }
# the continue question: a question with the title and its banner gone,
continue_question_shown() { at_least 100 250 340 25 white 10% 150 && [ "$(count_colour "$SHOT" 200 400 385 43 "rgb(65,4,8)" 3%)" -lt 100 ]; }
# the green SHIFT prompt of a stage waiting to start, or its absence,
prompt_shown() { at_least 70 250 380 30 "rgb(0,255,0)" 20% 150; }
prompt_gone() { at_most 70 250 380 30 "rgb(0,255,0)" 20% 19; }
# the save question after Esc,
save_question_shown() { at_least 50 250 420 20 white 10% 150; }
# the wall of stages 3 and 4.
wall_shown() { shot "$SHOT" && [ "$(colours "$SHOT" 10 135 620 55)" -gt 20 ]; }

# The music question of the title, once its text shows (a second after the
# banner, whose keys already work).
wait_for_music_question() { eventually banner_shown && eventually question_shown; }

# continue_and_save: on a started game with a saved one, answers no music and
# yes to continuing, starts the stage with SHIFT, and saves with Esc and Y.
# Sets STATUS when the program has ended.
continue_and_save() {
  wait_for_music_question || fail "no music question"
  key n
  eventually continue_question_shown || fail "no continue question"
  # The continue question ignores answers for half a second.
  press_until y prompt_shown || fail "no SHIFT prompt in the continued stage"
  press_until shift prompt_gone || fail "SHIFT did not start the stage"
  press_until Escape save_question_shown || fail "no save question"
  key y
  wait_exit
}

# back_in_play: while the drive looks, a dropping may strike the paddle and
# end the stage; SHIFT starts it again then, and does nothing in play.
back_in_play() { key shift; }

# paddle_at X: the paddle, after the mouse is moved on to X (from beside it,
# so the game sees a move), stands under it.
paddle_at() {
  back_in_play
  mouse $(($1 + 7)) 300
  mouse "$1" 300
  shot "$SHOT" && [ "$(colours "$SHOT" "$1" 440 64 19)" -gt 5 ]
}

# shift_paddle_and_quit: in stage 1 with its SHIFT prompt up, SHIFT starts
# play (the prompt goes), the paddle follows the mouse to x 300, and Esc ends
# the game with status 0, the desktop back.
shift_paddle_and_quit() {
  press_until shift prompt_gone || fail "the SHIFT prompt stayed after SHIFT"
  eventually paddle_at 300 || fail "no paddle under the mouse at x 300"
  key Escape
  wait_exit
  [ "$STATUS" -eq 0 ] || fail "Esc in stage 1: status $STATUS"
  expect_desktop_back
}

# A saved game in stage 3 with three stage times, as record.dat holds it.
Stage3Record=03000000102700002040000000000000000000002ca10700
put_stage3_record() { printf '%s' $Stage3Record | xxd -r -p >"$1/record.dat"; }

# continue_and_save_stage3 DIR: the game just started from DIR over that
# record; N to the music, Y to continue shows stage 3 with its wall; Esc and
# Y save and end with status 0, and record.dat holds the same bytes.
continue_and_save_stage3() {
  wait_for_music_question || fail "no music question"
  key n
  eventually continue_question_shown || fail "no continue question"
  # The continue question ignores answers for half a second. The title shows
  # as many colours as the wall where the wall stands: the stage's prompt
  # first, then its wall.
  press_until y prompt_shown || fail "no SHIFT prompt in the continued stage 3"
  wall_shown || fail "no wall in stage 3"
  press_until Escape save_question_shown || fail "no save question"
  key y
  wait_exit
  [ "$STATUS" -eq 0 ] || fail "save and quit: status $STATUS"
  local saved; saved=$(xxd -p "$1/record.dat" | tr -d '\n')
  [ "$saved" = $Stage3Record ] || fail "record.dat holds $saved"
}
