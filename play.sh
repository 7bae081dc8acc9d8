#!/usr/bin/env bash
# Installs what playing needs when some of it is missing, builds the game and
# its data (no tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh play
command -v ccache >/dev/null && export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target poron
exec build/poron "$@"
