#!/usr/bin/env bash
# Measures the browser build: writes the size table of docs/performance.md
# from the site's files (tools/web/size_table.py, which the web tests check);
# then, in the system's Chromium (headless, no GPU), first visits with an
# empty cache beside a trivial page (bench/measure_web.mjs) and what a first
# visit transfers answering N and Y; then the frames a second of Chromium,
# Firefox ESR and WebKitGTK at 660x560, 1280x960 and 1920x1080
# (bench/measure_engines.mjs). Medians over the visits.
# Usage: bench/measure_web.sh [site folder, default build-web/site] [visits, default 7]
set -euo pipefail
site=$(realpath "${1:-build-web/site}")
visits=${2:-7}
here=$(dirname "$(realpath "$0")")
web_tests=$(realpath "$here/../tests/web")

python3 "$here/../tools/web/size_table.py" "$site" "$here/../docs/performance.md" --write
echo "the size table of docs/performance.md written from $site"

[ -d "$web_tests/node_modules/playwright-core" ] ||
  (cd "$web_tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --silent)
node "$here/measure_web.mjs" "$site" "$visits"

# Each engine on the site served as the drives serve it.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
for _ in $(seq 50); do
  curl -sf "http://127.0.0.1:$port/" >/dev/null && break
  sleep 0.1
done
url="http://127.0.0.1:$port/"
echo
node "$here/measure_engines.mjs" chromium "$url"
node --experimental-websocket "$here/measure_engines.mjs" firefox "$url" | tail -n +3
# WebKitGTK on a virtual screen. Xvfb takes a new block of memory for the
# window's picture at every frame at some window sizes (1280x960 among them),
# as its C library hands blocks of that size back to the system and asks for
# them again: 33 to 43 ms of page faults a frame on this machine, which no
# page can help and a real display does not have. Told to keep such blocks,
# it takes 2 to 3 ms.
mini_browser=$(ls /usr/lib/*/webkit2gtk-4.*/MiniBrowser | head -n1)
MALLOC_MMAP_THRESHOLD_=134217728 MALLOC_TRIM_THRESHOLD_=268435456 \
  xvfb-run -a -s '-screen 0 2048x1280x24' node "$here/measure_engines.mjs" webkit "$url" "$mini_browser" | tail -n +3
