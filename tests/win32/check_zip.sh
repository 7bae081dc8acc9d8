#!/usr/bin/env bash
# Packs the Windows zip in the build folder and checks that it holds what a
# player needs: poron.exe, the five sounds and the tune, the face with its
# licence, the game's LICENSE and the README.txt in Japanese and English.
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
readme=$(unzip -p "$zip" "$name/README.txt")
grep -q "遊び方" <<<"$readme" && grep -q "How to play" <<<"$readme" || fail "README.txt is not in Japanese and English"
grep -q "IPA Font License Agreement" <(unzip -p "$zip" "$name/fonts/IPA_Font_License.txt") ||
  fail "the font's licence text is missing"
echo "zip: $(wc -l <<<"$listing") entries, $(du -k "$zip" | cut -f1) KiB"
