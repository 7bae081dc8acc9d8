#!/usr/bin/env bash
# Measures the browser build: the size of each file of the site, raw and as
# gzip and brotli would send it; then, in the system's Chromium (headless,
# no GPU), first visits with an empty cache: the loading picture's paint, the
# program's start and the first game frame after navigation, the bytes
# transferred, and over 10 s of the title the frames a second against the
# animation frames, and what a frame costs. Medians over the visits.
# Usage: bench/measure_web.sh [site folder, default build-web/site] [visits, default 7]
set -euo pipefail
site=$(realpath "${1:-build-web/site}")
visits=${2:-7}
here=$(dirname "$(realpath "$0")")
web_tests=$(realpath "$here/../tests/web")

echo "| file | raw | gzip -9 | brotli -11 |"
echo "|---|---|---|---|"
(cd "$site" && find . -type f ! -name '*.gz' ! -name '*.br' -printf '%P\n' | sort) | while read -r f; do
  printf '| %s | %d | %d | %d |\n' "$f" "$(stat -c %s "$site/$f")" "$(gzip -9 -n -c "$site/$f" | wc -c)" \
    "$(brotli -q 11 -c "$site/$f" | wc -c)"
done

[ -d "$web_tests/node_modules/playwright-core" ] ||
  (cd "$web_tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --silent)
node "$here/measure_web.mjs" "$site" "$visits"
