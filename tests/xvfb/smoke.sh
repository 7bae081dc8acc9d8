#!/usr/bin/env bash
# The real binary on a 640x480 X screen: it starts full screen, shows the
# background, and Esc ends it with status 0 and the display given back.
set -u
bin=$1
command -v xvfb-run >/dev/null || { echo "xvfb-run missing"; exit 1; }
exec xvfb-run -a -s "-screen 0 640x480x24" bash "$(dirname "$0")/smoke_inner.sh" "$bin"
