#!/usr/bin/env bash
# Runs a driver script beside this one inside a 640x480 X screen.
set -u
command -v xvfb-run >/dev/null || { echo "xvfb-run missing"; exit 1; }
exec xvfb-run -a -s "-screen 0 640x480x24" bash "$(dirname "$0")/$1" "${@:2}"
