#!/usr/bin/env bash
# Runs the frame benchmarks (10 repetitions, medians) and prints each frame's
# cost as a multiple of one memcpy of the back buffer measured in the same run,
# and the rules alone in frames per second. Usage: bench/run_bench.sh [build]
set -euo pipefail
build=${1:-build}
json=$(mktemp)
"$build/bench/poron_bench" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_format=json --benchmark_out="$json" --benchmark_out_format=json >/dev/null
python3 - "$json" <<'PY'
import json, sys
runs = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b["aggregate_name"] == "median"}
memcpy = runs["BM_MemcpyBackBuffer"]["real_time"]
print(f"memcpy of the back buffer: {memcpy / 1000:.1f} us (median of 10)")
for name, goal in [("BM_BackgroundCopy", None), ("BM_TitleFrame", None), ("BM_QuizFrame", None), ("BM_BusiestFrame", 40)]:
    t = runs[name]["real_time"]
    note = f" (goal <= {goal})" if goal else ""
    print(f"{name[3:]}: {t / 1000:.1f} us = {t / memcpy:.1f} x memcpy{note}")
fps = runs["BM_LogicFrame"]["items_per_second"]
print(f"LogicFrame: {fps:,.0f} frames per second, drawing off (goal >= 200,000)")
PY
