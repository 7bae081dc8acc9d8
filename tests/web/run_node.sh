#!/usr/bin/env bash
# Runs the headless suites compiled to wasm under Node, then the page's own
# record code and which keys the page keeps from the browser, then checks the
# site's font (the site built by tools/make-web.sh). Usage:
#   tests/web/run_node.sh <build-web folder> [gtest arguments]
# The tests listed in node_excluded.txt are left out, each group with its reason.
set -euo pipefail
build="$1"
shift
left_out=$(grep -v '^#' "$(dirname "$0")/node_excluded.txt" | grep . | paste -sd:)
node --no-experimental-fetch "$build/tests/web/poron_tests_node.js" --gtest_filter="*-$left_out" "$@"
# The page's record code in local storage, through platform/web/page/glue.js.
node --no-experimental-fetch "$build/tests/web/poron_web_tests.js" "$@"
# Which keys the page keeps for the game, platform/web/page/input.js's table
# (as the build wrote the game's key codes into it), and the finger's steering.
PORON_PAGE_INPUT="$build/page/input.js" node --test "$(dirname "$0")/input_test.mjs"
# The site's font against every character the game and the page draw.
repo="$(dirname "$0")/../.."
node "$(dirname "$0")/font_test.mjs" "$build/site" "$build/tools/text/generated/drawn_chars.txt" "$repo"/platform/web/page/*.html \
  "$repo"/platform/web/page/*.js
