#!/usr/bin/env bash
# Builds the Debian package, runs lintian on it (no errors allowed), checks its
# control fields and its file list, then unpacks it with dpkg -x into a
# temporary folder and plays the installed program from there with a
# temporary HOME: the record must land in that HOME, never in the unpacked tree.
set -u
src=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
fail() { echo "FAIL: $*"; exit 1; }

log=$(mktemp)
"$src/tools/make-deb.sh" "$build/deb-build" >"$log" 2>&1 || { cat "$log"; fail "the package did not build"; }
deb=$(tail -n 1 "$log")
[ -f "$deb" ] || { cat "$log"; fail "no package named in the build's output"; }
version=$(dpkg-deb -f "$deb" Version)
[ "$(basename "$deb")" = "poron_${version}_amd64.deb" ] || fail "package named $(basename "$deb")"
echo "built $(basename "$deb") ($(stat -c %s "$deb") bytes)"

# --- lintian: errors fail, warnings are shown -----------------------------------------
lintian --tag-display-limit 0 "$deb" >"$log" 2>&1
grep -v '^running with root' "$log" | sed 's/^/  lintian: /'
grep -q '^E:' "$log" && fail "lintian reports errors"
echo "lintian: no errors, $(grep -c '^W:' "$log") warnings"

# --- control fields -----------------------------------------------------------------
depends=$(dpkg-deb -f "$deb" Depends)
for d in fonts-ipafont-gothic timgm6mb-soundfont libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 \
         libfontconfig1 libc6; do
  grep -qE "(^|, )$d( |,|$)" <<<"$depends" || fail "Depends lacks $d: $depends"
done
# The pictures are raw pixels in the program: no image decoder at run time.
grep -q libsdl2-image <<<"$depends" && fail "Depends still names the image library: $depends"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
echo "control: Depends has the linked libraries, the font and the sound font"

# --- the file list: exactly these files, every directory 0755 ---------------------------
expected="./usr/games/poron
./usr/share/applications/poron-breaker.desktop
./usr/share/doc/poron/changelog.Debian.gz
./usr/share/doc/poron/copyright
./usr/share/games/poron/data/Birdcrw2.wav
./usr/share/games/poron/data/Buzz03.wav
./usr/share/games/poron/data/Doorchm2.wav
./usr/share/games/poron/data/Explod01.wav
./usr/share/games/poron/data/Explod03.wav
./usr/share/games/poron/data/d01.mid
./usr/share/icons/hicolor/128x128/apps/poron-breaker.png
./usr/share/icons/hicolor/16x16/apps/poron-breaker.png
./usr/share/icons/hicolor/256x256/apps/poron-breaker.png
./usr/share/icons/hicolor/32x32/apps/poron-breaker.png
./usr/share/icons/hicolor/48x48/apps/poron-breaker.png
./usr/share/icons/hicolor/64x64/apps/poron-breaker.png
./usr/share/man/man6/poron.6.gz
./usr/share/metainfo/io.github.poronbreaker.PoronBreaker.metainfo.xml"
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | LC_ALL=C sort)
[ "$files" = "$(LC_ALL=C sort <<<"$expected")" ] ||
  fail "file list differs: $(diff <(LC_ALL=C sort <<<"$expected") <(echo "$files") | grep '^[<>]' | tr '\n' ' ')"
awk '$2 != "root/root" {exit 1}' <<<"$listing" || fail "a file not owned by root"
awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" {exit 1}' <<<"$listing" || fail "a folder that is not 0755"
awk '$6 == "./usr/games/poron" && $1 != "-rwxr-xr-x" {exit 1}' <<<"$listing" || fail "the program is not 0755"
echo "file list: the $(wc -l <<<"$files") files in place, owned by root"

# --- unpacked: the metadata validates, the program plays from there -----------------
root=$(mktemp -d)
dpkg -x "$deb" "$root" || fail "dpkg -x"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$log" 2>&1 || { cat "$log"; fail "metainfo"; }
desktop-file-validate "$root/usr/share/applications/poron-breaker.desktop" || fail "desktop entry"
grep -qx 'Exec=/usr/games/poron' "$root/usr/share/applications/poron-breaker.desktop" ||
  fail "the menu entry does not start /usr/games/poron"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/poron.6.gz" >"$log" 2>&1 ||
  fail "the manual page does not render"
for part in NAME SYNOPSIS DESCRIPTION KEYS OPTIONS FILES ENVIRONMENT "EXIT STATUS"; do
  grep -q "^$part" "$log" || fail "the manual page has no $part"
done
grep -q 'License: MIT' "$root/usr/share/doc/poron/copyright" || fail "copyright names no MIT licence"
echo "unpacked: metainfo, desktop entry, manual page and copyright check out"
exec xvfb-run -a -s "-screen 0 640x480x24" bash "$(dirname "$0")/package_inner.sh" "$root"
