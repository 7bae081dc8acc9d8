#!/usr/bin/env bash
# tools/install-deps.sh against a made-up system: dpkg-query reports the
# packages of each case, apt-get only writes down what it is asked (or fails
# as the real one does while its lock is held). Each case asks for groups and
# checks what would be installed, and how.
set -u
[ -n "${DEBUG_SETUP:-}" ] && set -x
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/bin" "$work/dpkg" "$work/lists" "$work/archives"
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/bin/sh
cat "$FAKE_INSTALLED"
FAKE
# apt's and dpkg's locks lie in the made-up system's own folders. apt-get
# fails at once, as the real one does, while another program holds one; a
# case may have it take a lock for itself and fail once (FAKE_TAKEN_ONCE).
cat >"$work/bin/apt-config" <<FAKE
#!/bin/sh
echo "lists='$work/lists/'"
echo "archives='$work/archives/'"
echo "dpkgStatus='$work/dpkg/status'"
FAKE
cat >"$work/bin/apt-get" <<'FAKE'
#!/bin/bash
for lock in "$FAKE_LOCKS"/dpkg/lock-frontend "$FAKE_LOCKS"/lists/lock; do
  if ! flock -n "$lock" true; then
    echo "E: Could not get lock $lock. It is held by another process" >&2
    exit 100
  fi
done
if [ -n "${FAKE_TAKEN_ONCE:-}" ] && [ ! -e "$FAKE_LOCKS/holding" ]; then
  "$FAKE_LOCKS/bin/hold" "$FAKE_LOCKS/dpkg/lock-frontend"
  echo "E: Could not get lock $FAKE_LOCKS/dpkg/lock-frontend. It is held by another process" >&2
  exit 100
fi
echo "$*" >>"$FAKE_APT_LOG"
[ -z "${FAKE_FAILS:-}" ] || { echo "E: $FAKE_FAILS" >&2; exit 100; }
FAKE
# hold FILE: another program takes FILE's lock and keeps it until the test
# releases it (touches $work/release) or ends; ready once it has it.
cat >"$work/bin/hold" <<FAKE
#!/bin/bash
rm -f "$work/holding" "$work/release"
flock -x "\$1" -c "touch '$work/holding'; until [ -e '$work/release' ] || [ ! -d '$work' ]; do sleep 0.05; done" &
until [ -e "$work/holding" ]; do sleep 0.05; done
FAKE
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*
touch "$work/dpkg/lock-frontend" "$work/dpkg/lock" "$work/lists/lock" "$work/archives/lock"
export FAKE_LOCKS=$work

# run INSTALLED GROUP...: INSTALLED is "name[:provided,...]" words; sets
# STATUS, CALLS (the apt-get install lines) and ASKED (every package asked for).
# start_run and finish_run are its two halves, for a case that acts between.
start_run() {
  export FAKE_INSTALLED=$work/installed FAKE_APT_LOG=$work/apt.log
  : >"$FAKE_APT_LOG"
  for p in $1; do
    printf 'ii  %s %s\n' "${p%%:*}" "$([[ $p == *:* ]] && echo "${p#*:}" | sed 's/,/ (= 1), /g')"
  done >"$FAKE_INSTALLED"
  PATH=$work/bin:$PATH "$src/tools/install-deps.sh" "${@:2}" >"$work/said" 2>&1 &
  RUN=$!
}
run() {
  start_run "$@"
  finish_run
}
finish_run() {
  wait $RUN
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

# The system's automatic updates hold dpkg's lock as the player starts: the
# set-up waits for it, saying so, instead of failing with apt-get's 100; the
# holder lets go only once the set-up has said it waits.
# release_once_waiting: lets the lock go once the set-up says it waits for it.
release_once_waiting() {
  local until=$((SECONDS + 300))
  until grep -q "waiting for it" "$work/said" || [ $SECONDS -ge $until ]; do sleep 0.1; done
  touch "$work/release"
}
for lock in dpkg/lock-frontend lists/lock; do
  CASE="another package manager holds $lock"
  "$work/bin/hold" "$work/$lock"
  start_run "" play
  release_once_waiting
  finish_run
  [ $STATUS -eq 0 ] || fail "$CASE: status $STATUS ($(cat "$work/said"))"
  grep -q "^install-deps.sh: $work/$lock is held by flock (process [0-9]*); waiting for it" "$work/said" ||
    fail "$CASE: it does not say what it waits for: $(cat "$work/said")"
  asked g++ libsdl2-dev
done

CASE="the lock taken between the look and apt-get's start"
rm -f "$work/holding"
FAKE_TAKEN_ONCE=1 start_run "" play
release_once_waiting
finish_run
[ $STATUS -eq 0 ] || fail "$CASE: status $STATUS ($(cat "$work/said"))"
grep -q "waiting for it" "$work/said" || fail "$CASE: it does not say it waits: $(cat "$work/said")"
asked g++ libsdl2-dev

CASE="apt-get failing with no lock held"
FAKE_FAILS="Unable to locate package" run "" play
[ $STATUS -eq 100 ] || fail "$CASE: status $STATUS, not apt-get's own"
grep -q "waiting" "$work/said" && fail "$CASE: it waited for nothing"
[ "$(grep -c '^update' "$FAKE_APT_LOG")" -eq 1 ] || fail "$CASE: apt-get was run again"
echo "install-deps.sh: every case installs what its groups need, and only what is missing;" \
  "a held package lock is waited for"
