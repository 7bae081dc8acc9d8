#!/usr/bin/env bash
set -uo pipefail
build=$1
. "$(dirname "$0")/../tests/xvfb/lib.sh"
hz=$(getconf CLK_TCK)
# A desktop has a window manager; without one SDL waits 100 ms in vain for it
# to answer the full-screen request.
command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & sleep 1; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_kb() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }

# Start-up: exec to the first presented frame.
stamp=$(mktemp)
starts=()
for _ in 1 2 3 4 5; do
  rm -f "$stamp"
  t0=$(date +%s%N)
  PORON_STAMP_FILE=$stamp LD_PRELOAD=$build/bench/libfirst_frame_stamp.so SDL_AUDIODRIVER=dummy \
    "$build/poron" 2>/dev/null &
  pid=$!
  for _ in $(seq 1 100); do [ -s "$stamp" ] && break; sleep 0.02; done
  starts+=($(( ($(cat "$stamp") - t0) / 1000000 )))
  kill "$pid"; wait "$pid" 2>/dev/null
done
start_median=$(printf '%s\n' "${starts[@]}" | sort -n | sed -n 3p)
echo "start-up to first frame: ${starts[*]} ms; median ${start_median} ms (goal <= 250)"

# Stage 1 for 20 s with the mouse moving; music as asked ($1 = y or n).
play() {
  start_game "$build/poron"
  wait_for_music_question || fail "no music question"
  key "$1"
  sleep 0.3
  key shift
  local c0 t0 x
  c0=$(cpu_ticks "$PID"); t0=$(date +%s%N)
  for i in $(seq 1 200); do
    x=$(( (i * 37) % 560 ))
    mouse "$x" 300
    sleep 0.1
  done
  local c1 t1
  c1=$(cpu_ticks "$PID"); t1=$(date +%s%N)
  local peak; peak=$(peak_kb "$PID")
  echo "$(awk -v c=$((c1 - c0)) -v hz="$hz" -v ns=$((t1 - t0)) 'BEGIN {printf "%.2f", 100 * c / hz / (ns / 1e9)}') $peak"
  kill "$PID"; wait "$PID" 2>/dev/null
}
read -r cpu_off peak_off < <(play n)
read -r cpu_on peak_on < <(play y)

# The floor: only uploading and presenting.
"$build/bench/bare_sdl" 22 2>/dev/null &
bare=$!
sleep 1
c0=$(cpu_ticks $bare); t0=$(date +%s%N)
sleep 20
c1=$(cpu_ticks $bare); t1=$(date +%s%N)
bare_peak=$(peak_kb $bare)
bare_cpu=$(awk -v c=$((c1 - c0)) -v hz="$hz" -v ns=$((t1 - t0)) 'BEGIN {printf "%.2f", 100 * c / hz / (ns / 1e9)}')
wait $bare 2>/dev/null

echo "stage 1, music off: CPU ${cpu_off} % of a core, peak ${peak_off} kB"
echo "stage 1, music on:  CPU ${cpu_on} % of a core, peak ${peak_on} kB"
echo "bare SDL presenter: CPU ${bare_cpu} % of a core, peak ${bare_peak} kB"
awk -v g="$cpu_off" -v b="$bare_cpu" 'BEGIN {printf "CPU ratio to the floor: %.2f (goal <= 2, and < 4 %%)\n", g / b}'
echo "peak memory: $((peak_off / 1024)) MB music off (goal <= 30), $((peak_on / 1024)) MB music on (goal <= 45)"
