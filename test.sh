#!/usr/bin/env bash
# Builds and runs the tests. With no argument, every part in turn (what CI
# runs); with one, that part alone. ./test.sh --help lists the parts.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
  cat <<'TEXT'
usage: ./test.sh [part]
  (none)   every part below, in this order: what CI runs
  linux    the game and its tests in build/: the headless suites, the SDL backend,
           the real binary under Xvfb, the command line, the per-user install
  windows  the Windows build in build-win/ (tools/make-windows.sh, then its tests):
           the headless suites and the backend's own under Wine, the zip, the
           real poron.exe played under Wine
  asan     the autoplayer, the replays and the soak under AddressSanitizer and
           UndefinedBehaviorSanitizer, in build-asan/
  web      the browser build in build-web/: the headless suites in wasm under
           Node, and the site played in Chromium, online and offline
  package  the Debian package: built, checked by lintian, unpacked and played
TEXT
}

jobs=$(nproc)
# A rebuild after a small change costs seconds instead of minutes.
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
fi
configure() { cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPORON_TESTS=ON "${@:2}" >/dev/null; }

part_linux() {
  tools/install-deps.sh play test
  configure build
  cmake --build build -j"$jobs"
  ctest --test-dir build --output-on-failure -j"$jobs" -LE package
}

part_windows() {
  tools/install-deps.sh windows windows-test
  tools/make-windows.sh build-win >/dev/null
  configure build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
  cmake --build build-win -j"$jobs"
  ctest --test-dir build-win --output-on-failure -j"$jobs"
}

part_asan() {
  tools/install-deps.sh play test
  configure build-asan -DPORON_SANITIZE=ON
  cmake --build build-asan -j"$jobs" --target poron_tests
  build-asan/tests/poron_tests --gtest_filter='Soak*:*AutoplayerWins*:*Replays*' --gtest_brief=1
}

# The site's own files made again to the same bytes, the headless suites in
# wasm under Node (the replays give the same hashes as on the desktop), then
# the site served on 127.0.0.1 and played in Chromium, online and offline.
part_web() {
  tools/install-deps.sh web web-test
  tools/make-web.sh --tests
  tests/web/same_bytes.sh build-web
  tests/web/run_node.sh build-web --gtest_brief=1
  tests/web/browser_test.sh build-web/site
}

part_package() {
  tools/install-deps.sh test package
  configure build
  ctest --test-dir build --output-on-failure -L package
}

parts=(linux windows asan web package)
case ${1:-} in
  "") for p in "${parts[@]}"; do "part_$p"; done ;;
  -h | --help) usage ;;
  linux | windows | asan | web | package) "part_$1" ;;
  *) usage >&2; exit 2 ;;
esac
