#!/usr/bin/env bash
# Serves the built site on 127.0.0.1 and plays it in the system's Chromium,
# with a mouse and a keyboard, then by touch at a phone's two viewports.
# Usage: tests/web/browser_test.sh <site folder>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site="$(cd "$1" && pwd)"
[ -d "$here/node_modules/playwright-core" ] ||
  (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --silent)
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
for _ in $(seq 50); do
  curl -sf "http://127.0.0.1:$port/" >/dev/null && break
  sleep 0.1
done
site_url="http://127.0.0.1:$port/index.html"
node --no-experimental-fetch "$here/drive.mjs" "$site_url"
node --no-experimental-fetch "$here/touch.mjs" "$site_url"
