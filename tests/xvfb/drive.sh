#!/usr/bin/env bash
# Runs a driver script beside this one (smoke_inner.sh, play_inner.sh) on a
# 640x480 X screen: the game then fills it as it would fill a monitor.
set -u
command -v xvfb-run >/dev/null || { echo "xvfb-run missing"; exit 1; }
exec xvfb-run -a -s "-screen 0 640x480x24" bash "$(dirname "$0")/$1" "${@:2}"
