#!/usr/bin/env bash
# The unpacked package's program, started as its menu entry starts it and
# played with a temporary HOME: its window has the entry's class and icon; a
# saved stage-2 game is continued, saved again at Esc/Y into HOME's data
# folder, and offered at the next start; without HOME it still plays, keeping
# nothing; nothing is ever written into the unpacked tree.
# Usage: package_inner.sh UNPACKED-ROOT MENU-ENTRY
set -u
. "$(dirname "$0")/../xvfb/lib.sh"
root=$1
entry=$2
export HOME
HOME=$(mktemp -d)
unset XDG_DATA_HOME
export PORON_NO_DIALOG=1
record="$HOME/.local/share/poron/record.dat"
# Every file and folder of the tree with its size and time, to see that none changes.
snapshot() { (cd "$root" && find . -printf '%p %s %T@ %m\n' | LC_ALL=C sort); }
before=$(snapshot)

# Stage 2 cannot be reached from the title by a script in reasonable time, so a
# saved stage-2 game (stage 1 took 10 s) stands in for the first stage played.
mkdir -p "$(dirname "$record")"
printf '%s' 020000001027000000000000000000000000000000000000 | xxd -r -p >"$record"
# The command of the menu entry, in the unpacked tree.
program=$root$(sed -n 's/^Exec=//p' "$entry")
start_game "$program"

# The window is the entry's: its class is the entry's StartupWMClass, and its
# icon the very pixels of the entry's icon at the window icon's size.
class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ "$(xprop -id "$WIN" WM_CLASS)" = "WM_CLASS(STRING) = \"$class\", \"$class\"" ] ||
  fail "the window's class is not $class: $(xprop -id "$WIN" WM_CLASS)"
icon=$(xprop -id "$WIN" -notype 32c _NET_WM_ICON | sed 's/^_NET_WM_ICON = //')
grep -q '^[0-9]' <<<"$icon" || fail "the window has no icon"
size=${icon%%,*}
iconPng=$root/usr/share/icons/hicolor/${size}x$size/apps/$(sed -n 's/^Icon=//p' "$entry").png
[ -f "$iconPng" ] || fail "the window's icon is ${size}x$size, a size the menu entry's icon does not come in"
argb=$(convert "$iconPng" -depth 8 rgba:- | od -An -v -tu1 -w4 |
  awk '{printf "%s%.0f", (NR > 1 ? ", " : ""), $4 * 16777216 + $1 * 65536 + $2 * 256 + $3}')
[ "$icon" = "$size, $size, $argb" ] || fail "the window's icon is not the menu entry's ${size}x$size icon"
echo "window: class $class and the menu entry's ${size}x$size icon"

continue_and_save
[ "$STATUS" -eq 0 ] || fail "save and quit: status $STATUS"
saved=$(xxd -p "$record" | tr -d '\n')
[ "$(stat -c %s "$record")" -eq 24 ] || fail "record.dat holds $(stat -c %s "$record") bytes"
[ "${saved:0:16}" = 0200000010270000 ] || fail "record.dat holds $saved"
[ "${saved:16:8}" != 00000000 ] || fail "no stage-2 time was saved: $saved"
echo "saved: stage 2 with its time into \$HOME/.local/share/poron/record.dat ($saved)"

# The next start from the same place offers the game saved.
start_game "$program"
wait_for_music_question || fail "no music question at the second start"
key n
eventually continue_question_shown || fail "no continue question at the second start"
# The continue question ignores answers for half a second.
press_until y prompt_shown || fail "Y to the continue question did not lead to the stage"
press_until Escape save_question_shown || fail "no save question"
key n
wait_exit
[ "$STATUS" -eq 0 ] || fail "quit without saving: status $STATUS"
echo "next start: the continue question is offered"

# Without HOME the game still plays, saying on standard error why nothing is kept.
home=$HOME
unset HOME
start_game "$program"
HOME=$home
wait_for_music_question || fail "no music question without HOME"
press_until n prompt_shown || fail "no SHIFT prompt in stage 1 without HOME"
press_until shift prompt_gone || fail "SHIFT did not start play without HOME"
key Escape
wait_exit
[ "$STATUS" -eq 0 ] || fail "without HOME: status $STATUS"
grep -q "HOME is not set" "$ERR" || fail "without HOME: standard error does not say why nothing is kept"
echo "without HOME: plays stage 1 and quits with 0, saying: $(head -n 1 "$ERR")"

[ "$(snapshot)" = "$before" ] || fail "the unpacked tree changed: $(diff <(echo "$before") <(snapshot) | head -5)"
extra=$(cd "$HOME" && find . -type f ! -path ./.local/share/poron/record.dat ! -path ./.local/share/poron/record.dat.bak ! -path "./.cache/*")
[ -z "$extra" ] || fail "files written into HOME besides the record: $extra"
echo "nothing written inside the unpacked tree, only the record in HOME"
