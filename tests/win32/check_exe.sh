#!/usr/bin/env bash
# The poron.exe of the zip, read by the tools that read a Windows program:
# its version as Explorer's Details tab shows it (the project's version, the
# product's names, the copyright line of LICENSE), its manifest (per-monitor
# DPI awareness v2, UTF-8 as its code page, long paths, Windows 7 to 11), and
# no time of its build anywhere in it (header, resources, debug directory).
#   check_exe.sh <zip> <version> <LICENSE>
set -u
zip=$1
version=$2
license=$3
fail() {
  echo "FAIL: $*"
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
exe=$work/poron.exe
unzip -p "$zip" "$(unzip -Z1 "$zip" | grep '/poron.exe$')" >"$exe" || fail "no poron.exe in $zip"
# A string as windres writes it back: plain when ASCII, else L"\x30dd...".
rcString() {
  if LC_ALL=C grep -q '^[ -~]*$' <<<"$1"; then
    echo "\"$1\""
  else
    printf 'L"%s"' "$(printf %s "$1" | iconv -t UTF-16BE | xxd -p -c 2 | sed 's/^0*\([0-9a-f]\)/\\x\1/' | tr -d '\n')"
  fi
}

# --- the version ------------------------------------------------------------------
rc=$(x86_64-w64-mingw32-windres -i "$exe" -O rc) || fail "windres cannot read the resources"
info=$(sed -n '/^[0-9]* VERSIONINFO/,/^END/p' <<<"$rc")
[ -n "$info" ] || fail "no version resource"
IFS=. read -r major minor patch <<<"$version"
grep -qx " FILEVERSION $major, $minor, $patch, 0" <<<"$info" || fail "file version: $(grep FILEVERSION <<<"$info")"
grep -qx " PRODUCTVERSION $major, $minor, $patch, 0" <<<"$info" || fail "product version: $(grep PRODUCTVERSION <<<"$info")"
copyright=$(grep -m1 '^Copyright' "$license")
# Japanese first, then English: the names, the version and the copyright in each.
for block in "041104B0 ポロンブレイカー" "040904B0 Poron Breaker"; do
  read -r id product <<<"$block"
  strings=$(sed -n "/BLOCK \"$id\"/,/END/p" <<<"$info")
  for pair in "ProductName=$product" "FileDescription=$product" "FileVersion=$version" \
    "ProductVersion=$version" "LegalCopyright=$copyright" "OriginalFilename=poron.exe"; do
    line="      VALUE \"${pair%%=*}\", $(rcString "${pair#*=}")"
    grep -qxF "$line" <<<"$strings" || fail "block $id lacks: $line"
  done
done
grep -qx '    VALUE "Translation", 0x411, 1200, 0x409, 1200' <<<"$info" || fail "the translations are not Japanese and English"

# --- the manifest -------------------------------------------------------------------
manifest=$(wrestool -x --raw -t 24 -n 1 "$exe" | tr -d '\r')
[ -n "$manifest" ] || fail "no manifest (resource 1 of type 24)"
for want in "version=\"$version.0\"" \
  '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>' \
  '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' \
  '<activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8</activeCodePage>' \
  '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>' \
  '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'; do
  grep -qF "$want" <<<"$manifest" || fail "the manifest lacks $want"
done
# Windows 7, 8, 8.1 and 10 (which 11 shares).
for os in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
  1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
  grep -qF "<supportedOS Id=\"{$os}\"/>" <<<"$manifest" || fail "the manifest does not name the Windows of $os"
done

# --- no time of the build ---------------------------------------------------------------
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q "^Time/Date.*Jan  1 00:00:00 1970$" <<<"$headers" || fail "the header holds a time: $(grep Time/Date <<<"$headers")"
grep -q "^Entry 6 0\+ 0\+ Debug Directory" <<<"$headers" || fail "a debug directory: $(grep 'Debug Directory' <<<"$headers")"
stamps=$(grep -o "Time: [0-9a-f]*" <<<"$headers" | sort -u)
[ "$stamps" = "Time: 00000000" ] || fail "the resource tables hold times: $stamps"
echo "poron.exe: version $version in Japanese and English, the manifest, no build time"
