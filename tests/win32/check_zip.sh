#!/usr/bin/env bash
# Packs the Windows zip in the build folder and checks that it holds what a
# player needs: poron.exe, the five sounds and the tune, the face with its
# licence, the game's LICENSE and the README.txt in Japanese and English, and
# that the README.txt says what a player needs and lists what the zip holds.
#   check_zip.sh <build folder> <version>
set -u
build=$1
name=poron-breaker-$2-windows-x64
zip="$build/$name.zip"
fail() { echo "FAIL: $*"; exit 1; }
rm -f "$zip"
(cd "$build" && cpack -G ZIP >/dev/null) || fail "cpack failed"
[ -f "$zip" ] || fail "no $zip"
listing=$(unzip -Z1 "$zip")
for f in poron.exe data/Birdcrw2.wav data/Explod03.wav data/Explod01.wav data/Doorchm2.wav \
  data/Buzz03.wav data/d01.mid fonts/ipagp.ttf fonts/IPA_Font_License.txt LICENSE README.txt; do
  grep -qx "$name/$f" <<<"$listing" || fail "the zip lacks $f"
done
# Packed for two builds to give the same bytes: names in order, one time, fixed modes.
[ "$listing" = "$(LC_ALL=C sort <<<"$listing")" ] || fail "the entries are not in name order: $(tr '\n' ' ' <<<"$listing")"
times=$(unzip -Z -T "$zip" | awk '$1 ~ /^[-d]/ {print $(NF-1)}' | sort -u)
[ "$(wc -l <<<"$times")" -eq 1 ] || fail "the entries have more than one time: $(tr '\n' ' ' <<<"$times")"
modes=$(unzip -Z "$zip" | awk '$1 ~ /^-/ {print $1, $NF}' | grep -v "^-rw-r--r-- " | grep -v "^-rwxr-xr-x $name/poron.exe$")
[ -z "$modes" ] || fail "entries with other modes: $modes"

# README.txt as Notepad reads it best: UTF-8 with its mark, Windows line ends.
unzip -p "$zip" "$name/README.txt" >"$build/README.zip.txt"
readme=$(tr -d '\r' <"$build/README.zip.txt")
[ "$(head -c 3 "$build/README.zip.txt" | xxd -p)" = efbbbf ] || fail "README.txt does not start with the UTF-8 mark"
iconv -f UTF-8 -t UTF-8 "$build/README.zip.txt" >/dev/null 2>&1 || fail "README.txt is not UTF-8"
[ "$(grep -c $'\r$' "$build/README.zip.txt")" -eq "$(wc -l <"$build/README.zip.txt")" ] || fail "README.txt has lines without CR LF"
grep -qF "@PROJECT_VERSION@" <<<"$readme" && fail "README.txt's version was not filled in"
grep -qF "$2 for Windows" <<<"$readme" || fail "README.txt does not name version $2"
grep -q "遊び方" <<<"$readme" && grep -q "How to play" <<<"$readme" || fail "README.txt is not in Japanese and English"
# What a player must know in both languages: the first questions and their
# keys, the quiz keys, the window, and the warning for a downloaded program.
for words in "ＢＧＭを使いますか？" "前回の続きからゲームを始めますか？" "Ｙキー" "Ｎキー" "１・２・３キー" \
  "F11キー" "Alt+Enter" "--window" "詳細情報" "実行" "許可する" \
  "press Y for yes or N for no" "continue it" "keys 1, 2 and 3" "F11 or Alt+Enter" \
  "Windows protected your PC" "More info" "Run anyway" "Unblock"; do
  grep -qF -- "$words" <<<"$readme" || fail "README.txt lacks '$words'"
done
# Both lists of the folder: every entry of the zip (the top level by name,
# the face's files each) in each, nothing listed that the zip lacks, and the
# words of every line starting in one column.
top=$(sed "s|^$name/||" <<<"$listing" | sed 's|/.*|\\|' | sort -u)
for heading in "同梱物" "In this folder"; do
  list=$(sed -n "/^$heading\$/,/^\$/p" <<<"$readme" | tail -n +2)
  [ -n "$list" ] || fail "README.txt has no list '$heading'"
  for entry in $top; do
    grep -qF -- "  $entry " <<<"$list" || fail "'$heading' does not list $entry"
  done
  for f in $(sed -n "s|^$name/fonts/||p" <<<"$listing"); do
    grep -qF "$f" <<<"$list" || fail "'$heading' does not list fonts\\$f"
  done
  for listed in $(awk '$1 != "" && /^  [^ ]/ {print $1}' <<<"$list"); do
    grep -qxF -- "$listed" <<<"$top" || fail "'$heading' lists $listed, which the zip does not hold"
  done
  columns=$(awk '{ match($0, /^  [^ ]+ +|^ +/); print RLENGTH }' <<<"$list" | sort -u)
  [ "$(wc -l <<<"$columns")" -eq 1 ] || fail "the words of '$heading' do not start in one column:"$'\n'"$list"
done
rm -f "$build/README.zip.txt"
grep -q "IPA Font License Agreement" <(unzip -p "$zip" "$name/fonts/IPA_Font_License.txt") ||
  fail "the font's licence text is missing"
echo "zip: $(wc -l <<<"$listing") entries, $(du -k "$zip" | cut -f1) KiB"
