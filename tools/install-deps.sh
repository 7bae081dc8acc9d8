#!/usr/bin/env bash
# Installs the Debian packages of the groups asked for, only those missing.
# Uses sudo when not run as root.
#   tools/install-deps.sh GROUP...     (tools/install-deps.sh --list shows them)
# Each command asks for what it needs and no more: ./play.sh for play,
# tools/make-deb.sh for package, tools/make-windows.sh for windows,
# tools/make-web.sh for web, ./test.sh for what its part runs (all of them by
# default). The play group installs on Debian 12 and Ubuntu 24.04 alike.
set -euo pipefail

declare -A groups
# Building the game and playing it: the compiler, SDL2 with its mixer and
# text, fontconfig and the Japanese face, the General MIDI sound font for the
# tune, rsvg-convert and libpng for the pictures (the sound generator needs
# only the compiler).
groups[play]="cmake make g++ pkgconf libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev libx11-dev
  fonts-ipafont-gothic timgm6mb-soundfont librsvg2-bin libpng-dev"
# What testing on Linux adds: the test and benchmark libraries, a PNG decoder
# to check the pictures against and write screenshots, the virtual screen and
# its drivers, a window manager for the windowed drive and the start-up
# measurement, the menu entry's checker, another Japanese face and a Latin one
# to prove the face the game accepts, zlib to check the browser build's
# unpacking of its pictures against, and ccache to keep rebuilds short.
groups[test]="libgtest-dev libbenchmark-dev libsdl2-image-dev xvfb xauth xdotool x11-utils imagemagick openbox
  desktop-file-utils xxd python3 fonts-vlgothic fonts-dejavu-core zlib1g-dev ccache"
# Building and checking the Debian package: the game's own build, and the
# packaging tools.
groups[package]="${groups[play]} dpkg-dev debhelper lintian appstream desktop-file-utils man-db"
# The Windows zip: the cross compiler, the host compiler for the build's own
# tools, the pictures, the program's icon and the face the zip carries.
groups[windows]="cmake make g++ g++-mingw-w64-x86-64 librsvg2-bin libpng-dev imagemagick fonts-ipafont-gothic"
# Proving the Windows build: Wine, GoogleTest's sources compiled for Windows,
# the zip opened, the program driven on a virtual screen, its resources read,
# and its cues recorded through a PulseAudio of the test's own.
groups[windows-test]="wine wine64 googletest unzip xvfb xauth xdotool x11-utils imagemagick xxd icoutils
  pulseaudio pulseaudio-utils"
# The browser site: Emscripten (with the parser its optimiser needs), the host
# compiler for the build's own tools, the pictures, the tune rendered with
# FluidSynth and the sound font, the sounds and the tune encoded in Ogg Opus
# and Ogg Vorbis, the face cut with fontTools into WOFF2 (Brotli), and the
# site's compressed copies.
groups[web]="cmake make g++ emscripten node-acorn librsvg2-bin libpng-dev fluidsynth timgm6mb-soundfont
  vorbis-tools opus-tools fonts-ipafont-gothic python3-fonttools python3-brotli brotli"
# Proving the browser build: GoogleTest's sources compiled to wasm and run
# under Node, the site served and played in Chromium through playwright-core
# (fetched with npm), in Firefox ESR and in WebKitGTK's MiniBrowser through
# their WebDriver (the latter on a virtual screen).
groups[web-test]="googletest nodejs npm chromium python3 curl firefox-esr webkit2gtk-driver xvfb xauth"
order=(play test package windows windows-test web web-test)

usage() {
  echo "usage: tools/install-deps.sh GROUP...   groups: ${order[*]} all"
  for g in "${order[@]}"; do echo "  $g: $(echo ${groups[$g]})"; done
}
[ $# -gt 0 ] || { usage >&2; exit 2; }
case $1 in --list | --help | -h) usage; exit 0 ;; esac

asked=()
for g in "$@"; do
  if [ "$g" = all ]; then
    asked+=("${order[@]}")
  elif [ -n "${groups[$g]+set}" ]; then
    asked+=("$g")
  else
    echo "install-deps.sh: no group '$g'" >&2
    usage >&2
    exit 2
  fi
done

# What is there: every installed package, and every name one of them provides
# (Node from another source carries npm, for one).
declare -A present
while read -r status name provides; do
  [ "$status" = ii ] || continue
  present[$name]=1
  for p in ${provides//,/ }; do
    [[ $p =~ ^[a-z0-9] ]] && present[$p]=1
  done
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Provides}\n' | sed -E 's/ \([^)]*\)//g')

# Playing takes no recommended packages: they are manuals, codecs of the C
# library's tools, a second face and desktop pieces a desktop already has.
missing=()
lean=()
for g in "${asked[@]}"; do
  for p in ${groups[$g]}; do
    [ -n "${present[$p]+set}" ] && continue
    present[$p]=1
    if [ "$g" = play ]; then lean+=("$p"); else missing+=("$p"); fi
  done
done
[ ${#lean[@]} -eq 0 ] && [ ${#missing[@]} -eq 0 ] && exit 0
apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
[ "$(id -u)" -eq 0 ] || apt=(sudo "${apt[@]}")

# Another package manager at work (the system's automatic updates, often just
# as a player starts ./play.sh) holds apt's and dpkg's locks, and apt-get
# would fail at once with status 100. The kernel's list of locks tells who
# holds one, without root: wait for it, saying so, for up to an hour.
eval "$(apt-config shell lists Dir::State::Lists/d archives Dir::Cache::Archives/d dpkgStatus Dir::State::status/f \
  2>/dev/null)"
: "${lists:=/var/lib/apt/lists/}" "${archives:=/var/cache/apt/archives/}" "${dpkgStatus:=/var/lib/dpkg/status}"
dpkgDir=$(dirname "$dpkgStatus")
locks=("$dpkgDir/lock-frontend" "$dpkgDir/lock" "${lists}lock" "${archives}lock")
# held: the first lock held now, and who holds it, as "FILE PID"; false when none is.
held() {
  local file id pid
  for file in "${locks[@]}"; do
    [ -e "$file" ] || continue
    id=$(stat -L -c '%Hd %Ld %i' "$file" | awk '{printf "%02x:%02x:%s", $1, $2, $3}') || continue
    pid=$(awk -v id="$id" '{for (i = 2; i <= NF; i++) if ($i == id) {print $(i - 1); exit}}' /proc/locks)
    [ -n "$pid" ] && echo "$file $pid" && return 0
  done
  return 1
}
wait_for_locks() {
  local holder file pid name until=$((SECONDS + 3600))
  holder=$(held) || return 0
  read -r file pid <<<"$holder"
  name=$(cat "/proc/$pid/comm" 2>/dev/null || echo "another program")
  echo "install-deps.sh: $file is held by $name (process $pid); waiting for it to finish (up to an hour)..."
  while held >/dev/null; do
    if [ $SECONDS -ge $until ]; then
      echo "install-deps.sh: $file is still held after an hour; run this again once $name is done" >&2
      exit 100
    fi
    sleep 1
  done
  echo "install-deps.sh: the package manager is free again"
}
# apt_get ARGS...: apt-get once no lock is held; again should one have been
# taken between the look and apt-get's start.
apt_get() {
  local status
  for _ in 1 2 3 4 5; do
    wait_for_locks
    "${apt[@]}" "$@" && return 0
    status=$?
    held >/dev/null || return $status
  done
  return $status
}

echo "Installing: ${lean[*]} ${missing[*]}"
apt_get update -qq
[ ${#lean[@]} -eq 0 ] || apt_get install -y -qq --no-install-recommends "${lean[@]}"
[ ${#missing[@]} -eq 0 ] || apt_get install -y -qq "${missing[@]}"
