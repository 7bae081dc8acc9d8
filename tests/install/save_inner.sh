#!/usr/bin/env bash
set -u
. "$(dirname "$0")/../xvfb/lib.sh"
prefix=$1
record="$prefix/lib/poron/record.dat"
before=$(xxd -p "$record" | tr -d '\n')
start_game "$prefix/bin/poron"
continue_and_save
[ "$STATUS" -eq 0 ] || fail "status $STATUS"
after=$(xxd -p "$record" | tr -d '\n')
[ "$after" != "$before" ] || fail "record.dat in the program's folder did not change"
[ "${after:0:8}" = 02000000 ] || fail "record.dat holds $after"
echo "installed game: saved stage 2 into $record"
