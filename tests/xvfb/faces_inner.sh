#!/usr/bin/env bash
# The game on a system with another Japanese face than IPAPGothic (VL Gothic,
# one of the faces the package accepts): it starts and draws its Japanese text
# with it. With only a face that has no Japanese characters (DejaVu) it ends
# with status 1 and says why, rather than drawing a box for every character.
# fontconfig is given a setup that sees one folder of faces and nothing else.
set -u
. "$(dirname "$0")/lib.sh"
bin=$1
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

only_faces_in /usr/share/fonts/truetype/vlgothic fonts-vlgothic
start_game "$bin"
wait_for_music_question || fail "no music question with VL Gothic"
png=$(mktemp --suffix=.png)
shot "$png"
# The question's second line, はい・・・Ｙキー いいえ・・・Ｎキー, on the title's dark hills.
text=$(count_colour "$png" 150 295 490 30 white 10%)
[ "$text" -gt 500 ] || fail "the question is not drawn with VL Gothic ($text text pixels)"
key Escape
wait_exit
[ "$STATUS" -eq 0 ] || fail "with VL Gothic: status $STATUS"
echo "VL Gothic only: the title asks its question ($text text pixels), Esc -> status 0"

only_faces_in /usr/share/fonts/truetype/dejavu fonts-dejavu-core
ERR=$(mktemp)
SDL_AUDIODRIVER=dummy "$bin" 2>"$ERR" &
PID=$!
# The face is looked for at the first text, once the title has grown.
for _ in $(seq 1 300); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
wait_exit
[ "$STATUS" -eq 1 ] || fail "with DejaVu only: status $STATUS, not 1"
grep -q "no Japanese font" "$ERR" || fail "with DejaVu only: standard error does not say why"
echo "DejaVu only: status 1, saying: $(head -n 1 "$ERR")"
