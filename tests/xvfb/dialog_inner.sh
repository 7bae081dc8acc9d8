#!/usr/bin/env bash
# A failure a player can see: with a sound file missing and standard error not
# a terminal, the game shows the reason in a message box titled with its name
# once its own window is gone; Enter dismisses it and the program exits 1,
# with the line on standard error as well. --no-dialog, PORON_NO_DIALOG=1 or a
# terminal on standard error end at once instead. The box needs a window
# manager to reach the player (bare_inner.sh: without one there is no box).
set -u
. "$(dirname "$0")/lib.sh"
start_window_manager
copy_game "$1"
game=$GAME
rm "$game/data/Buzz03.wav"

ERR=$(mktemp)
env -u PORON_NO_DIALOG SDL_AUDIODRIVER=dummy "$game/poron" 2>"$ERR" &
PID=$!
# The line goes to standard error once the game's window is gone: a window
# with the game's name after that is the box.
file_named() { grep -q "Buzz03.wav" "$ERR"; }
eventually file_named || fail "standard error does not name the file (or the game ended without a box)"
box_up() { box=$(find_window) && [ -n "$box" ]; }
eventually box_up || fail "no message box"
size=$(xwininfo -id "$box" | awk '/-geometry/ {print $2}' | cut -d+ -f1)
[ "$size" != 640x480 ] || fail "the window with the game's name is the game's own"
game_runs || fail "the program did not wait for the box"
# Enter, once the box has the keys, ends it.
xdotool windowfocus "$box" 2>/dev/null
box_answered() {
  game_runs || return 0
  xdotool windowfocus "$box" 2>/dev/null
  return 1
}
press_until Return box_answered || fail "Enter did not close the box"
wait_exit
[ "$STATUS" -eq 1 ] || fail "after the box: status $STATUS"
echo "missing sound file: message box, Enter, status 1"

for off in "--no-dialog" "PORON_NO_DIALOG=1"; do
  ERR=$(mktemp)
  if [ "$off" = "--no-dialog" ]; then
    env -u PORON_NO_DIALOG SDL_AUDIODRIVER=dummy timeout 20 "$game/poron" --no-dialog 2>"$ERR"
  else
    env PORON_NO_DIALOG=1 SDL_AUDIODRIVER=dummy timeout 20 "$game/poron" 2>"$ERR"
  fi
  status=$?
  [ "$status" -eq 1 ] || fail "$off: status $status (124 is a box left waiting)"
  grep -q "Buzz03.wav" "$ERR" || fail "$off: standard error does not name the file"
  echo "$off: no box, status 1 at once"
done

# At a terminal the player reads the line already. script gives the program one.
log=$(mktemp)
env -u PORON_NO_DIALOG SDL_AUDIODRIVER=dummy timeout 20 script -qec "$game/poron" "$log" >/dev/null
status=$?
[ "$status" -eq 1 ] || fail "stderr a terminal: status $status (124 is a box left waiting)"
grep -q "Buzz03.wav" "$log" || fail "stderr a terminal: the line is not on it"
echo "standard error a terminal: no box, status 1 at once"
