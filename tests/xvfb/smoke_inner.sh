#!/usr/bin/env bash
# The real binary starts full screen, shows the background, and Esc on the
# title ends it with status 0.
set -u
. "$(dirname "$0")/lib.sh"
start_game "$1"
[ -n "$WIN" ] || fail "ended before its window showed"
top_drawn() { shot "$SHOT" && [ "$(colours "$SHOT" 0 0 640 300)" -gt 20 ]; }
eventually top_drawn || fail "the screen shows only $(colours "$SHOT" 0 0 640 300) colours"
colours=$(colours "$SHOT" 0 0 640 300)
key Escape
wait_exit
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS"
expect_desktop_back
echo "smoke: full screen 640x480, $colours colours, Esc -> status 0"
