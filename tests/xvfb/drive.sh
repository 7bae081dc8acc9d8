#!/usr/bin/env bash
# Runs a driver script beside this one (smoke_inner.sh, play_inner.sh) on an
# X screen of XVFB_SCREEN (640x480x24 unless set): at 640x480 the game fills it
# as it would fill a monitor. A failure never waits on its message box here,
# unless a script asks for the box itself.
set -u
command -v xvfb-run >/dev/null || { echo "xvfb-run missing"; exit 1; }
export PORON_NO_DIALOG=1
exec xvfb-run -a -s "-screen 0 ${XVFB_SCREEN:-640x480x24}" bash "$(dirname "$0")/$1" "${@:2}"
