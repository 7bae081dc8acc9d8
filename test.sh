#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; builds the
# Windows version with MinGW-w64 and proves it under Wine (build-win/); runs
# the whole-game tests (autoplayer, replays, soak) again under AddressSanitizer
# and UndefinedBehaviorSanitizer; and builds and proves the browser version.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
tools/make-windows.sh build-win >/dev/null
ctest --test-dir build-win --output-on-failure -j"$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPORON_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs" --target poron_tests
build-asan/tests/poron_tests --gtest_filter='Soak*:*AutoplayerWins*:*Replays*' --gtest_brief=1

# The browser build: its own files made again to the same bytes, the headless
# suites in wasm under Node (the replays give the same hashes as here), then
# the site served on 127.0.0.1 and played in the system's Chromium, online and
# offline.
tools/make-web.sh --tests
tests/web/same_bytes.sh build-web
tests/web/run_node.sh build-web --gtest_brief=1
tests/web/browser_test.sh build-web/site
