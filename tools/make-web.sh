#!/usr/bin/env bash
# Builds the browser version into build-web/site/: index.html, poron.js and
# poron.wasm, and data/ with the sounds, the tune rendered to Ogg Vorbis, and
# the font with its licence. Serve that folder with any static server, e.g.
#   (cd build-web/site && python3 -m http.server)
# With --tests it also builds the headless suites to wasm for Node, and the
# page's own record code with a stand-in for the browser.
set -euo pipefail
cd "$(dirname "$0")/.."
groups=(web)
targets=(poron_web)
tests=OFF
if [ "${1:-}" = --tests ]; then
  groups+=(web-test) targets+=(poron_tests_node poron_web_tests) tests=ON
fi
tools/install-deps.sh "${groups[@]}"
# Emscripten's JS optimiser finds Debian's acorn only here.
export NODE_PATH=/usr/share/nodejs
command -v ccache >/dev/null && export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DPORON_TESTS=$tests \
  -DCMAKE_CXX_FLAGS="-fexceptions" -DCMAKE_EXE_LINKER_FLAGS="-fexceptions" >/dev/null
cmake --build build-web -j"$(nproc)" --target "${targets[@]}"

site=build-web/site
mkdir -p "$site/data"
page=platform/web/page
cp "$page/index.html" "$page/poron.css" "$page/glue.js" build-web/poron.js build-web/poron.wasm "$site/"
cp build-web/data/*.wav "$site/data/"
# The tune as the desktop plays it: the same MIDI through FluidSynth and the
# same General MIDI sound font, rendered once here and compressed.
if [ ! -f "$site/data/d01.ogg" ] || [ build-web/data/d01.mid -nt "$site/data/d01.ogg" ]; then
  fluidsynth -ni -q -F build-web/d01.wav -r 44100 /usr/share/sounds/sf2/TimGM6mb.sf2 build-web/data/d01.mid >/dev/null
  oggenc -Q -q 3 -o "$site/data/d01.ogg" build-web/d01.wav
fi
cp /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf "$site/data/"
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$site/data/ipagp-LICENSE.txt"
echo "site: $site ($(du -sh "$site" | cut -f1))"
