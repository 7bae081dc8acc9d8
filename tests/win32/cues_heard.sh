#!/usr/bin/env bash
# The cues heard, not only opened: a PulseAudio daemon of our own (user mode,
# in a temporary folder, one null sink, ended with the test), Wine's
# PulseAudio driver taking what DirectSound mixes into it, parec recording
# the sink's monitor while the backend plays the cues; then the same program
# measures the recording (tests/win32/cues_heard.cpp). A few seconds.
#   cues_heard.sh <poron_win32_cues.exe> <wine prefix>
set -u
exe=$1
prefix=$2
fail() {
  echo "FAIL: $*"
  exit 1
}
for tool in pulseaudio parec pactl; do
  command -v $tool >/dev/null || fail "$tool missing (Debian: pulseaudio, pulseaudio-utils)"
done
work=$(mktemp -d)
daemon="" recorder=""
cleanup() {
  [ -n "$recorder" ] && kill "$recorder" 2>/dev/null
  [ -n "$daemon" ] && kill "$daemon" 2>/dev/null
  wait
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/run"
cat >"$work/default.pa" <<PA
load-module module-null-sink sink_name=poron rate=44100 channels=2
load-module module-native-protocol-unix socket=$work/run/native auth-anonymous=1
set-default-sink poron
PA
HOME=$work/home XDG_RUNTIME_DIR=$work/run pulseaudio -n -F "$work/default.pa" --daemonize=no \
  --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes --log-target=file:"$work/pulse.log" &
daemon=$!
export PULSE_SERVER=unix:$work/run/native
# Each wait looks again every tenth of a second, for up to a minute: far more
# than an idle machine needs, so a busy one passes too.
until=$((SECONDS + 60))
until pactl info >/dev/null 2>&1 || [ $SECONDS -ge $until ]; do sleep 0.1; done
pactl info >/dev/null 2>&1 || fail "PulseAudio did not start: $(cat "$work/pulse.log")"
export WINEDEBUG=-all WINEPREFIX="$prefix" WINEDLLOVERRIDES="mscoree,mshtml="
# One recording of the cues played, measured. Sound mixed in real time under
# Wine breaks up now and then (a gap splits a cue in two, a late buffer smears
# it): about one recording in seven here on a quiet machine, more when the
# cores are all taken, and several in a row at times. So a recording that does
# not match is made again, up to five times; a fault in the cues themselves
# fails every one of them.
recorded() { stat -c %s "$work/heard.raw"; }
hear() {
  parec -d poron.monitor --raw --format=s16le --rate=44100 --channels=2 >"$work/heard.raw" &
  recorder=$!
  timeout 60 wine "$exe" play || fail "the cues did not play"
  # Half a second more of the sink's sound, so the last cue's tail is in too.
  local after=$(($(recorded) + 44100 * 4 / 2)) until=$((SECONDS + 60))
  until [ "$(recorded)" -ge $after ] || [ $SECONDS -ge $until ]; do sleep 0.1; done
  [ "$(recorded)" -ge $after ] || fail "the recording stopped growing"
  kill "$recorder"
  wait "$recorder" 2>/dev/null
  recorder=""
  timeout 60 wine "$exe" measure "$(winepath -w "$work/heard.raw")" >"$work/measured.txt"
  status=$?
  tr -d '\r' <"$work/measured.txt"
  return $status
}
for attempt in 1 2 3 4 5; do
  hear && exit 0
  echo "(recording $attempt of 5 did not match)"
done
fail "the recording is not what was played"
