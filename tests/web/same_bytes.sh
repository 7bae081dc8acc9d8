#!/usr/bin/env bash
# The site's own derived files (the cut font, the encoded sounds and tune)
# made again from the same sources give the same bytes: an unchanged build
# keeps its service worker's cache, so players download nothing again.
# Usage: tests/web/same_bytes.sh <build-web folder>
set -euo pipefail
build="$1"
files=$(cd "$build/site-files" && find . -type f | sort)
before=$(cd "$build/site-files" && sha256sum $files)
(cd "$build/site-files" && rm -f $files)
rm -f "$build/d01.wav"
NODE_PATH=/usr/share/nodejs cmake --build "$build" --target poron_site_files >/dev/null
after=$(cd "$build/site-files" && sha256sum $files)
if [ "$before" != "$after" ]; then
  diff <(echo "$before") <(echo "$after") >&2
  echo "same_bytes: the site's files came out different" >&2
  exit 1
fi
echo "same bytes: $(echo "$files" | wc -l) files made again"
