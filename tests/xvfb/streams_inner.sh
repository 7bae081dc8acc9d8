#!/usr/bin/env bash
# Standard error that nobody reads never stops the game. With it into a pipe
# whose reader has gone, a warning at the start (a record one byte too long)
# neither ends nor stops it: the saved stage-3 game is continued and saved
# with Esc and Y, status 0. With it, or all three standard descriptors, closed,
# a warning after the window is open (no audio device) goes nowhere, and Esc
# still ends the game with status 0.
set -u
. "$(dirname "$0")/lib.sh"
copy_game "$1"
game=$GAME

# focus_game: waits for the game's window (PID set), drawn, and gives it the keys.
focus_game() {
  window_drawn() { [ -n "$(find_window)" ] && shows_picture; }
  eventually window_drawn || { game_runs && fail "no window"; fail "ended before its window showed"; }
  xdotool windowfocus "$(find_window)" 2>/dev/null || true
}

# --- standard error into a pipe with no reader -------------------------------------------
exec {dead}> >(:)
reader=$!
while kill -0 "$reader" 2>/dev/null; do sleep 0.05; done
{
  printf '%s' $Stage3Record | xxd -r -p
  printf 'x'
} >"$game/record.dat"
# SIGPIPE as any shell leaves it for the programs it starts: its default ends them.
SDL_AUDIODRIVER=dummy env --default-signal=PIPE "$game/poron" 2>&"$dead" &
PID=$!
exec {dead}>&-
focus_game
continue_and_save_stage3 "$game"
echo "standard error a pipe with no reader: warned, continued stage 3, saved, status 0"

# --- standard descriptors closed -----------------------------------------------------------
rm "$game/record.dat"
for closed in "2" "0 1 2"; do
  if [ "$closed" = 2 ]; then
    SDL_AUDIODRIVER=no-such-driver "$game/poron" 2>&- &
  else
    SDL_AUDIODRIVER=no-such-driver "$game/poron" <&- >&- 2>&- &
  fi
  PID=$!
  focus_game
  for fd in $closed; do
    where=$(readlink "/proc/$PID/fd/$fd")
    [ "$where" = /dev/null ] || fail "descriptors $closed closed: $fd is $where, not /dev/null"
  done
  wait_for_music_question || fail "descriptors $closed closed: no music question after the warning"
  key Escape
  wait_exit
  [ "$STATUS" -eq 0 ] || fail "descriptors $closed closed: Esc gave status $STATUS"
  echo "descriptors $closed closed: /dev/null in their place, a warning with the window open, Esc -> 0"
done
