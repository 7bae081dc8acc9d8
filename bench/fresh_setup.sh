#!/usr/bin/env bash
# Measures a command of this clone on a fresh Debian 12 system, as a new
# player or packager meets it: what it installs, what it downloads, how long it
# takes. Needs root, mmdebstrap and Xvfb on this machine; the fresh system is
# a chroot that sees this machine's virtual screen.
#   bench/fresh_setup.sh [--base system.tar] [--keep DIR] COMMAND...
# ./play.sh is measured from the command to the game's window on the screen
# (the title), then the game is closed; any other command until it ends.
# --base reuses a system made earlier with
#   mmdebstrap --variant=debootstrap bookworm system.tar
# Prints the packages installed, the megabytes downloaded (the packages apt
# fetched), the growth of /usr and the minutes taken.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
base="" keep=""
while [ $# -gt 0 ]; do
  case $1 in
    --base) base=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { sed -n '2,12p' "$0"; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "fresh_setup.sh: run as root (chroot, mounts)" >&2; exit 1; }

root=${keep:-$(mktemp -d /tmp/fresh-XXXXXX)}
mkdir -p "$root"
display=:$((90 + RANDOM % 100))
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  for m in tmp/.X11-unix dev/pts dev sys proc; do umount "$root/$m" 2>/dev/null || true; done
  [ -z "$keep" ] && rm -rf --one-file-system "$root"
}
trap cleanup EXIT

echo "making the fresh system in $root"
if [ -n "$base" ]; then
  tar -xf "$base" -C "$root"
else
  mmdebstrap --quiet --variant=debootstrap bookworm "$root"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root/tmp/.X11-unix"
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
# The clone as committed, as a player would have it.
mkdir -p "$root/root/poron"
git -C "$src" archive HEAD | tar -x -C "$root/root/poron"

Xvfb "$display" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

packages() { chroot "$root" dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii'; }
usr_mb() { du -sm "$root/usr" | cut -f1; }
packages0=$(packages) usr0=$(usr_mb) load=$(cut -d' ' -f1-3 /proc/loadavg)
log=$root/root/command.log
start=$(date +%s.%N)
chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin DISPLAY="$display" LANG=C.UTF-8 \
  bash -c 'cd /root/poron && exec "$@"' fresh "$@" >"$log" 2>&1 &
command=$!
status=0
if [ "$1" = ./play.sh ]; then
  # The title is up when its music question's banner shows, as the drives of
  # the real binary see it.
  source "$src/tests/xvfb/lib.sh"
  export DISPLAY=$display
  shotFile=$root/root/title.png
  until [ -n "$(find_window)" ] && shot "$shotFile" 2>/dev/null &&
    [ "$(count_colour "$shotFile" 200 400 385 43 "rgb(65,4,8)" 3%)" -ge 500 ]; do
    kill -0 "$command" 2>/dev/null || { wait "$command" || status=$?; break; }
    sleep 0.25
  done
  end=$(date +%s.%N)
  sleep 1.2
  shot "$shotFile" 2>/dev/null || true
  kill -0 "$command" 2>/dev/null && { pkill -P "$command" || true; kill "$command" 2>/dev/null || true; }
  wait "$command" 2>/dev/null || true
  [ $status -eq 0 ] || { tail -20 "$log"; echo "FAIL: $* ended with $status before the title"; exit 1; }
else
  wait "$command" || status=$?
  end=$(date +%s.%N)
  [ $status -eq 0 ] || { tail -20 "$log"; echo "FAIL: $* ended with $status"; exit 1; }
fi

downloaded=$(find "$root/var/cache/apt/archives" -name '*.deb' -printf '%s\n' | awk '{s += $1} END {printf "%.0f", s / 1e6}')
echo "command: $*"
echo "packages installed: $(($(packages) - packages0)) (the fresh system had $packages0)"
echo "downloaded: $downloaded MB; /usr grew by $(($(usr_mb) - usr0)) MB"
echo "minutes: $(awk -v s="$start" -v e="$end" 'BEGIN {printf "%.1f", (e - s) / 60}') on $(nproc) cores (load before: $load)"
[ "$1" = ./play.sh ] && [ -n "$keep" ] && echo "the title as shown: $root/root/title.png"
exit 0
