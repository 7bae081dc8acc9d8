#!/usr/bin/env bash
# The real binary starts full screen, shows the background, and Esc on the
# title ends it with status 0.
set -u
. "$(dirname "$0")/lib.sh"
start_game "$1"
png=$(mktemp --suffix=.png)
sleep 0.5
shot "$png"
colours=$(convert "$png" -crop 640x300+0+0 -format %k info:)
[ "$colours" -gt 20 ] || fail "the screen shows only $colours colours"
key Escape
wait_exit
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS"
expect_desktop_back
echo "smoke: full screen 640x480, $colours colours, Esc -> status 0"
