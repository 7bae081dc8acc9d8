#!/usr/bin/env bash
# tools/install-deps.sh against a made-up system: dpkg-query reports the
# packages of each case, apt-get only writes down what it is asked. Each case
# asks for groups and checks what would be installed, and how.
set -u
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/bin/sh
cat "$FAKE_INSTALLED"
FAKE
cat >"$work/bin/apt-get" <<'FAKE'
#!/bin/sh
echo "$*" >>"$FAKE_APT_LOG"
FAKE
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

# run INSTALLED GROUP...: INSTALLED is "name[:provided,...]" words; sets
# STATUS, CALLS (the apt-get install lines) and ASKED (every package asked for).
run() {
  export FAKE_INSTALLED=$work/installed FAKE_APT_LOG=$work/apt.log
  : >"$FAKE_APT_LOG"
  for p in $1; do
    printf 'ii  %s %s\n' "${p%%:*}" "$([[ $p == *:* ]] && echo "${p#*:}" | sed 's/,/ (= 1), /g')"
  done >"$FAKE_INSTALLED"
  PATH=$work/bin:$PATH "$src/tools/install-deps.sh" "${@:2}" >/dev/null 2>&1
  STATUS=$?
  CALLS=$(grep '^install' "$FAKE_APT_LOG")
  ASKED=" $(sed 's/^install -y -qq //; s/--no-install-recommends //' <<<"$CALLS" | tr '\n' ' ') "
}
asked() { for p; do [[ $ASKED == *" $p "* ]] || fail "$CASE: $p not asked for (asked:$ASKED)"; done; }
not_asked() { for p; do [[ $ASKED != *" $p "* ]] || fail "$CASE: $p asked for"; done; }

CASE="playing on a bare system"
run "" play
[ $STATUS -eq 0 ] || fail "$CASE: status $STATUS"
asked g++ cmake libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev fonts-ipafont-gothic \
  timgm6mb-soundfont librsvg2-bin libpng-dev
not_asked libgtest-dev libbenchmark-dev libsdl2-image-dev imagemagick wine emscripten lintian chromium
[ "$(wc -l <<<"$CALLS")" -eq 1 ] && [[ $CALLS == *--no-install-recommends* ]] ||
  fail "$CASE: not one call without the recommended packages: $CALLS"
[ "$(grep -c '^update' "$FAKE_APT_LOG")" -eq 1 ] || fail "$CASE: the lists are not updated once"

CASE="playing with some of it there"
run "cmake g++ libsdl2-dev" play
asked libsdl2-mixer-dev
not_asked cmake g++ libsdl2-dev

CASE="playing with all of it there"
run "cmake make g++ pkgconf libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev libx11-dev
     fonts-ipafont-gothic timgm6mb-soundfont librsvg2-bin libpng-dev" play
[ $STATUS -eq 0 ] && [ ! -s "$FAKE_APT_LOG" ] || fail "$CASE: status $STATUS, apt-get called: $(cat "$FAKE_APT_LOG")"

CASE="the browser's tests with a Node that carries npm"
run "nodejs:nodejs-dev,npm" web web-test
asked emscripten chromium googletest
not_asked npm nodejs wine g++-mingw-w64-x86-64

CASE="the Windows zip"
run "" windows
asked g++-mingw-w64-x86-64 imagemagick librsvg2-bin
not_asked wine wine64 emscripten libgtest-dev

CASE="the Debian package, with the game's own build"
run "" package
asked dpkg-dev debhelper lintian appstream desktop-file-utils man-db libsdl2-dev librsvg2-bin
not_asked wine emscripten libgtest-dev

CASE="the package's build dependencies, all in its group"
run "" package
for dep in $(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$src/debian/control" | sed '$d; s/^Build-Depends://' |
  sed -E 's/\([^)]*\)//g' | tr ', ' '\n\n' | sed 's/^debhelper-compat$/debhelper/'); do
  asked "$dep"
done

CASE="everything"
run "" all
asked libsdl2-dev libgtest-dev libbenchmark-dev xvfb ccache lintian g++-mingw-w64-x86-64 wine64 emscripten \
  chromium npm
[ "$(wc -l <<<"$CALLS")" -eq 2 ] || fail "$CASE: expected the playing call and one more: $CALLS"

CASE="a group that does not exist"
run "" play nonsense
[ $STATUS -eq 2 ] && [ ! -s "$FAKE_APT_LOG" ] || fail "$CASE: status $STATUS, apt-get called: $(cat "$FAKE_APT_LOG")"

CASE="no group"
run "" 
[ $STATUS -eq 2 ] || fail "$CASE: status $STATUS"
echo "install-deps.sh: every case installs what its groups need, and only what is missing"
