#!/usr/bin/env bash
# Builds the browser version into build-web/site/: the page (index.html with
# its style, glue.js, input.js), the program (poron.js, poron.wasm), the web app's
# manifest, icons and service worker, and data/ with the sounds, the tune and
# the font cut to the characters the game draws. Serve that folder with any
# static server, e.g.
#   (cd build-web/site && python3 -m http.server)
# Beside each text file and the program lie .gz and .br copies, for servers
# that send those. With --tests it also builds the headless suites to wasm for
# Node, and the page's own record code with a stand-in for the browser.
set -euo pipefail
cd "$(dirname "$0")/.."
groups=(web)
targets=(poron_web poron_site_files)
tests=OFF
if [ "${1:-}" = --tests ]; then
  groups+=(web-test) targets+=(poron_tests_node poron_web_tests) tests=ON
fi
tools/install-deps.sh "${groups[@]}"
# Emscripten's JS optimiser finds Debian's acorn only here.
export NODE_PATH=/usr/share/nodejs
command -v ccache >/dev/null && export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
# Compiled and linked for speed: for size (-Os, -Oz) the program would be 3 to
# 8 % smaller and its frames a quarter slower. C++ exceptions are wasm's own,
# not JavaScript's, which also makes it smaller and faster.
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DPORON_TESTS=$tests \
  -DCMAKE_CXX_FLAGS="-fwasm-exceptions" -DCMAKE_EXE_LINKER_FLAGS="-fwasm-exceptions" >/dev/null
cmake --build build-web -j"$(nproc)" --target "${targets[@]}"

# Laid out under the files' own names in site-plain/, then named by their
# bytes into site/ (tools/web/name_site.py).
plain=build-web/site-plain
site=build-web/site
page=platform/web/page
rm -rf "$plain"
mkdir -p "$plain/data" "$plain/icons"
cp "$page"/{manifest.json,sw.js} build-web/poron.js build-web/poron.wasm "$plain/"
# The page's scripts without their comments and spaces, by the toolchain's own
# minifier (the one poron.js went through): half their size, the same code.
# input.js as the build wrote it, with the game's key codes.
for js in "$page/glue.js" build-web/page/input.js; do
  node "$(em-config EMSCRIPTEN_ROOT)/tools/acorn-optimizer.js" "$js" minifyWhitespace >"$plain/$(basename "$js")"
done
cp -r build-web/site-files/. "$plain/"
cp assets/icon.svg "$plain/icons/"
# The cues as the game names them (platform/sound.h), in its order.
mapfile -t cues <build-web/cue-names.txt
for cue in "${cues[@]}"; do cp "build-web/data/$cue.wav" "$plain/data/"; done
# The font is a derived program under the IPA Font License: its licence, the
# way it was made (the script and the characters, the list already beside it)
# and how to put the original back travel with it.
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$plain/data/poron-gothic-LICENSE.txt"
cp tools/web/subset_font.py "$page/data/README.txt" "$plain/data/"

# The page holds its style and its loading picture (the title's two words,
# drawn from their own sources) before anything else has arrived, and the
# cues' names, so that it fetches them beside the program.
python3 tools/web/fill_page.py "$page/index.html" "$plain/index.html" build-web/cue-names.txt \
  assets/PicTitle1.svg assets/PicTitle2.svg

# Each file the page loads named by its bytes, index.html and the service
# worker (which keeps the site for playing offline) told those names.
python3 tools/web/name_site.py "$plain" "$site"

# Compressed copies for servers that send them (nginx's gzip_static and the like).
find "$site" -type f \( -name '*.html' -o -name '*.css' -o -name '*.js' -o -name '*.json' -o -name '*.txt' \
  -o -name '*.svg' -o -name '*.py' -o -name '*.wasm' \) | while read -r f; do
  gzip -9 -n -k -f "$f"
  brotli -q 11 -f -o "$f.br" "$f"
done
echo "site: $site ($(du -sh --apparent-size --exclude='*.gz' --exclude='*.br' "$site" | cut -f1) without the compressed copies)"
