#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; builds the
# Windows version with MinGW-w64 and proves it under Wine (build-win/); then
# runs the whole-game tests (autoplayer, replays, soak) again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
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
