#!/usr/bin/env bash
# Runs the headless suites compiled to wasm under Node, then the page's own
# record code. Usage:
#   tests/web/run_node.sh <build-web folder> [gtest arguments]
# The tests listed in node_excluded.txt are left out, each group with its reason.
set -euo pipefail
build="$1"
shift
left_out=$(grep -v '^#' "$(dirname "$0")/node_excluded.txt" | grep . | paste -sd:)
node --no-experimental-fetch "$build/tests/web/poron_tests_node.js" --gtest_filter="*-$left_out" "$@"
# The page's record code in local storage, through platform/web/page/glue.js.
node --no-experimental-fetch "$build/tests/web/poron_web_tests.js" "$@"
