#!/usr/bin/env bash
# Checks the size table of docs/performance.md against the built site, then
# serves the site on 127.0.0.1 and plays it in the system's browsers:
# Chromium with a mouse and a keyboard, then by touch at a phone's two
# viewports; Chromium on the desktop and on a phone over its DevTools protocol,
# Firefox ESR and WebKitGTK (on a virtual display) through WebDriver, each
# hidden in play and ended by the touch Esc; beside them, first visits and
# offline play from its service worker's copy, and an update under an open tab.
# Usage: tests/web/browser_test.sh <site folder>   (tools/make-web.sh's site, with
#        the same files laid out before naming in site-plain/ beside it)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site="$(cd "$1" && pwd)"
plain="$(dirname "$site")/site-plain"
python3 "$here/../../tools/web/size_table.py" "$site" "$here/../../docs/performance.md"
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
timed() {
  local start=$SECONDS
  "$@"
  echo "  ($((SECONDS - start)) s)"
}
timed node --no-experimental-fetch "$here/drive.mjs" "$site_url"
timed node --no-experimental-fetch "$here/touch.mjs" "$site_url"
# First visits, offline after them, and an update (servers of its own, stopped
# half-way), beside the other engines: it mostly waits for titles.
offline_log=$(mktemp)
offline_start=$SECONDS
node --no-experimental-fetch "$here/offline.mjs" "$site" "$plain" >"$offline_log" 2>&1 &
offline=$!
trap 'kill $server $offline 2>/dev/null; rm -f "$offline_log"' EXIT
for engine in chromium phone firefox; do
  timed node --experimental-websocket "$here/engines.mjs" $engine "$site_url"
done
mini_browser=$(ls /usr/lib/*/webkit2gtk-4.*/MiniBrowser | head -n1)
timed xvfb-run -a -s '-screen 0 2048x1280x24' node "$here/engines.mjs" webkit "$site_url" "$mini_browser"
status=0
wait $offline || status=$?
cat "$offline_log"
echo "  ($((SECONDS - offline_start)) s, beside the two engines)"
exit $status
