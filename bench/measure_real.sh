#!/usr/bin/env bash
# Measures the real binary on a 640x480 X screen: start-up time (exec to the
# first frame shown, median of 5 starts), and CPU and peak memory while stage 1
# is played for 20 s with the mouse moving, beside the same figures of
# bare_sdl, which only presents frames. Usage: bench/measure_real.sh [build]
set -euo pipefail
build=$(realpath "${1:-build}")
here=$(dirname "$(realpath "$0")")
exec xvfb-run -a -s "-screen 0 640x480x24" bash "$here/measure_inner.sh" "$build"
