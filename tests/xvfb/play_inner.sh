#!/usr/bin/env bash
# The real binary driven like a player: the title asks about music, N starts
# stage 1, SHIFT starts play, the mouse moves the paddle, Esc quits; a saved
# stage-3 game is continued, saved again with Esc and Y; Y to the music plays
# the tune through the sound output; a missing sound file stops the start with
# status 1 and the file's name; so does a missing display.
set -u
. "$(dirname "$0")/lib.sh"
copy_game "$1"
game=$GAME

# --- a new game -------------------------------------------------------------------
start_game "$game/poron"
wait_for_music_question || fail "no music question"
key n
eventually prompt_shown || fail "no SHIFT prompt in stage 1"
shift_paddle_and_quit
echo "new game: music question, stage 1, SHIFT, paddle, Esc -> 0"

# --- continuing a saved stage-3 game, and saving it again ----------------------------
put_stage3_record "$game"
start_game "$game/poron"
continue_and_save_stage3 "$game"
echo "continue: stage 3 with its wall, Esc, save, Y -> record.dat kept stage 3 and the times"

# --- music: Y on the title, and the game's sound output carries the tune ---------------------
raw=$(mktemp)
ERR=$(mktemp)
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$raw "$game/poron" 2>"$ERR" &
PID=$!
wait_for_music_question || fail "no music question"
# The level of the last two seconds the game sent to its sound output.
last_rms() {
  python3 -c '
import array, math, sys
b = open(sys.argv[1], "rb").read()
s = array.array("h", b[:len(b) // 2 * 2])[-2 * 44100 * 2:]
print(int(math.sqrt(sum(x * x for x in s) / max(1, len(s)))) if len(s) == 2 * 44100 * 2 else 0)' "$raw"
}
# The tune sits well under the cues: its first bars are about 460 of 32767.
tune_heard() { [ "$(last_rms)" -gt 150 ]; }
key y
eventually tune_heard || fail "music: the last two seconds of sound are silent (rms $(last_rms))"
rms=$(last_rms)
key Escape
wait_exit
[ "$STATUS" -eq 0 ] || fail "music: status $STATUS"
echo "music: Y plays the tune (rms $rms of 32767 in the last two seconds)"

# --- a sound file missing ------------------------------------------------------------------
rm "$game/data/Explod01.wav"
ERR=$(mktemp)
SDL_AUDIODRIVER=dummy "$game/poron" 2>"$ERR"
status=$?
[ "$status" -eq 1 ] || fail "missing sound: status $status"
grep -q "Explod01.wav" "$ERR" || fail "missing sound: stderr does not name the file"
echo "missing sound file: status 1, named on stderr"

# --- no display at all ----------------------------------------------------------------------
ERR=$(mktemp)
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 10 "$game/poron" 2>"$ERR"
status=$?
[ "$status" -eq 1 ] || fail "no display: status $status"
grep -q "no display" "$ERR" || fail "no display: stderr does not say so"
echo "no display: status 1, said on stderr"
