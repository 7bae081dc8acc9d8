#!/usr/bin/env bash
# The game on a system with another Japanese face than IPAPGothic (VL Gothic,
# one of the faces the package accepts): it starts and draws its Japanese text
# with it. With only a face that has no Japanese characters (DejaVu) it ends
# with status 1 and says why, rather than drawing a box for every character.
# fontconfig is given a setup that sees one folder of faces and nothing else.
set -u
. "$(dirname "$0")/lib.sh"
bin=$1

only_faces_in /usr/share/fonts/truetype/vlgothic fonts-vlgothic
start_game "$bin"
# The question's second line, はい・・・Ｙキー いいえ・・・Ｎキー, on the title's dark hills.
wait_for_music_question || fail "no music question drawn with VL Gothic"
text=$(count_colour "$SHOT" 150 295 490 30 white 10%)
key Escape
wait_exit
[ "$STATUS" -eq 0 ] || fail "with VL Gothic: status $STATUS"
echo "VL Gothic only: the title asks its question ($text text pixels), Esc -> status 0"

only_faces_in /usr/share/fonts/truetype/dejavu fonts-dejavu-core
ERR=$(mktemp)
SDL_AUDIODRIVER=dummy "$bin" 2>"$ERR" &
PID=$!
wait_exit
[ "$STATUS" -eq 1 ] || fail "with DejaVu only: status $STATUS, not 1"
grep -q "no Japanese font" "$ERR" || fail "with DejaVu only: standard error does not say why"
echo "DejaVu only: status 1, saying: $(head -n 1 "$ERR")"
