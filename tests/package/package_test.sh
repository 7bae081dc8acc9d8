#!/usr/bin/env bash
# Builds the Debian source and binary packages with tools/make-deb.sh twice, in
# two folders at different paths, and requires the same bytes from both; runs
# lintian --pedantic on them (no tag may be left but those debian/ overrides,
# each with its reason); checks the control fields, the file list, the
# program's hardening and its debug symbols, the one name shared by the menu
# entry, the metainfo and the icon, every icon size against the drawing, and
# the manual page against --help; then unpacks the package with dpkg -x and
# plays the program its menu entry starts, with a temporary HOME: the window
# carries the entry's class and icon, and the record lands in that HOME, never
# in the unpacked tree.
set -u
src=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
fail() { echo "FAIL: $*"; exit 1; }
log=$(mktemp)

# --- two builds, the same bytes ----------------------------------------------------
# No compiler cache, even when the developer uses one: the bytes come from the compiler.
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
first=$build/deb-build/first
second=$build/deb-build/second/at/another/depth
rm -rf "$build/deb-build"
started=$(date +%s)
"$src/tools/make-deb.sh" "$first" >"$log" 2>&1 || { tail -n 40 "$log"; fail "the package did not build"; }
deb=$(tail -n 1 "$log")
[ -f "$deb" ] || { tail -n 40 "$log"; fail "no package named in the build's output"; }
built=$(date +%s)
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "poron_${version}_$arch.deb" ] || fail "package named $(basename "$deb")"
[ "${version##*-}" = 1 ] || fail "version $version is not the first revision"
dbgsym=$first/poron-dbgsym_${version}_$arch.deb
[ -f "$dbgsym" ] || fail "no $(basename "$dbgsym")"
echo "built $(basename "$deb") ($(stat -c %s "$deb") bytes) and $(basename "$dbgsym")" \
  "($(stat -c %s "$dbgsym") bytes) in $((built - started)) s"

"$src/tools/make-deb.sh" "$second" >"$log" 2>&1 || { tail -n 40 "$log"; fail "the second build failed"; }
outputs=$(cd "$first" && ls ./*.deb ./*.dsc ./*.tar.xz)
[ "$(wc -l <<<"$outputs")" -eq 5 ] || fail "expected two packages, a .dsc and two tarballs: $outputs"
for f in $outputs; do
  cmp -s "$first/$f" "$second/$f" || fail "$f differs between the two builds"
done
echo "reproducible: $(echo $outputs | sed 's:\./::g') byte for byte the same from both folders"

# --- lintian on the source and the binaries -----------------------------------------
lintian --pedantic -I --show-overrides --tag-display-limit 0 "$first"/*.changes >"$log" 2>&1
grep -v '^running with root' "$log" | sed 's/^/  lintian: /'
grep -q '^[EWIPX]: ' "$log" && fail "lintian reports tags that debian/ neither mends nor overrides"
echo "lintian --pedantic: nothing but $(grep -c '^O: ' "$log") overridden tags, each with its reason in debian/"

# --- control fields -----------------------------------------------------------------
depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 libc6 \
         "fonts-ipafont-gothic | fonts-japanese-gothic"; do
  grep -qE "(^|, )$d( |,|$)" <<<"$depends" || fail "Depends lacks $d: $depends"
done
# The pictures are raw pixels in the program, and music is optional.
grep -qE 'libsdl2-image|soundfont' <<<"$depends" && fail "Depends is stricter than the game: $depends"
grep -qE '(^|, )timgm6mb-soundfont \| sf2-soundfont-gm(,|$)' <<<"$(dpkg-deb -f "$deb" Recommends)" ||
  fail "Recommends lacks the sound font: $(dpkg-deb -f "$deb" Recommends)"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
echo "control: Depends has the linked libraries and any Japanese gothic face; the sound font is recommended"

# --- the file list: exactly these files, every directory 0755 ---------------------------
id=io.github.poronbreaker.PoronBreaker
sizes="16 32 48 64 128 256"
expected="./usr/games/poron
./usr/share/applications/$id.desktop
./usr/share/doc/poron/changelog.Debian.gz
./usr/share/doc/poron/copyright
./usr/share/games/poron/data/Birdcrw2.wav
./usr/share/games/poron/data/Buzz03.wav
./usr/share/games/poron/data/Doorchm2.wav
./usr/share/games/poron/data/Explod01.wav
./usr/share/games/poron/data/Explod03.wav
./usr/share/games/poron/data/d01.mid
$(for s in $sizes; do echo "./usr/share/icons/hicolor/${s}x$s/apps/$id.png"; done)
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/lintian/overrides/poron
./usr/share/man/man6/poron.6.gz
./usr/share/metainfo/$id.metainfo.xml"
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | LC_ALL=C sort)
[ "$files" = "$(LC_ALL=C sort <<<"$expected")" ] ||
  fail "file list differs: $(diff <(LC_ALL=C sort <<<"$expected") <(echo "$files") | grep '^[<>]' | tr '\n' ' ')"
awk '$2 != "root/root" {exit 1}' <<<"$listing" || fail "a file not owned by root"
awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" {exit 1}' <<<"$listing" || fail "a folder that is not 0755"
awk '$6 == "./usr/games/poron" && $1 != "-rwxr-xr-x" {exit 1}' <<<"$listing" || fail "the program is not 0755"
echo "file list: the $(wc -l <<<"$files") files in place, owned by root"

# --- the program: hardened, stripped, its symbols in the -dbgsym package -----------
root=$(mktemp -d)
dpkg -x "$deb" "$root" || fail "dpkg -x"
program=$root/usr/games/poron
headers=$(readelf -lhdSW "$program")
for mark in 'Position-Independent Executable' 'GNU_RELRO' 'BIND_NOW' 'Flags: NOW PIE'; do
  grep -qF "$mark" <<<"$headers" || fail "the program lacks $mark"
done
grep -qE 'GNU_STACK .* RW ' <<<"$headers" || fail "the program's stack is executable"
grep -qE ' \.(comment|debug_info) ' <<<"$headers" && fail "the program keeps its .comment or debug sections"
symbols=$(nm -D "$program")
grep -q ' __stack_chk_fail' <<<"$symbols" || fail "no stack protector"
grep -qE ' __[a-z]+_chk@' <<<"$symbols" || fail "no fortified functions"
buildId=$(readelf -n "$program" | awk '/Build ID/ {print $3}')
grep -q "/usr/lib/debug/.build-id/${buildId:0:2}/${buildId:2}.debug$" <<<"$(dpkg-deb -c "$dbgsym")" ||
  fail "the -dbgsym package has no symbols for build id $buildId"
echo "program: PIE, full RELRO, stack protector, fortified; stripped, symbols in the -dbgsym package"

# --- one name: menu entry, metainfo, icon; every icon drawn for its size ------------
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
entry=$root/usr/share/applications/$id.desktop
appstreamcli validate --no-net "$metainfo" >"$log" 2>&1 || { cat "$log"; fail "metainfo"; }
desktop-file-validate "$entry" || fail "desktop entry"
[ "$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")" = "$id" ] || fail "the metainfo's id is not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
for key in Icon StartupWMClass; do
  grep -qx "$key=$id" "$entry" || fail "the menu entry's $key is not $id"
done
grep -qx 'Exec=/usr/games/poron' "$entry" || fail "the menu entry does not start /usr/games/poron"
icons=$root/usr/share/icons/hicolor
svg=$icons/scalable/apps/$id.svg
drawn=$(mktemp --suffix=.png)
for s in $sizes; do
  png=$icons/${s}x$s/apps/$id.png
  [ "$(identify -format %wx%h "$png")" = "${s}x$s" ] || fail "the ${s}x$s icon is $(identify -format %wx%h "$png")"
  rsvg-convert --width="$s" --height="$s" --output="$drawn" "$svg"
  [ "$(compare -metric AE "$png" "$drawn" null: 2>&1)" = 0 ] || fail "the ${s}x$s icon is not the drawing at that size"
  # The flier fills the square, not a band across it.
  read -r w h < <(convert "$png" -alpha extract -trim -format '%w %h' info:)
  [ $((w * 100)) -ge $((s * 85)) ] && [ $((h * 100)) -ge $((s * 85)) ] ||
    fail "the flier covers ${w}x$h of the ${s}x$s icon"
done
echo "one name: $id for the menu entry, its icon and window class, and the metainfo;" \
  "icons of $(echo $sizes) px drawn from the scalable one"

# --- the manual page, the copyright --------------------------------------------------
page=$(mktemp)
gzip -dc "$root/usr/share/man/man6/poron.6.gz" >"$page"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$log" 2>&1 || { cat "$log"; fail "the manual page does not render"; }
for part in NAME SYNOPSIS DESCRIPTION KEYS OPTIONS FILES ENVIRONMENT "EXIT STATUS"; do
  grep -q "^$part" "$log" || fail "the manual page has no $part"
done
"$src/tests/cli/manual_test.sh" "$program" "$page" || fail "the manual page and --help differ"
grep -q '^License: MIT' "$root/usr/share/doc/poron/copyright" || fail "copyright names no MIT licence"
exec xvfb-run -a -s "-screen 0 640x480x24" bash "$(dirname "$0")/package_inner.sh" "$root" "$entry"
