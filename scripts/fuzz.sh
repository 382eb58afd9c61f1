#!/usr/bin/env bash
# Builds the level reader fuzzer with clang, replays the seed corpus, then fuzzes.
# Usage: scripts/fuzz.sh [seconds]   (default 60). Exits non-zero when the fuzzer finds a fault.
set -euo pipefail

seconds="${1:-60}"
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$repo/build-fuzz"

CC=clang CXX=clang++ cmake -G Ninja -S "$repo" -B "$build" \
    -DQF_FUZZ=ON -DQF_SANITIZE=ON -DQF_TESTS=OFF -DQF_BENCH=OFF -DQF_SDL=OFF >/dev/null
ninja -C "$build" level_reader_fuzz

fuzzer="$build/fuzz/level_reader_fuzz"
seeds=("$repo/assets/Levels" "$repo/fuzz/corpus/level")
work="$build/corpus/level"
artifacts="$build/artifacts/"
mkdir -p "$work" "$artifacts"

echo "Replaying the seed corpus"
"$fuzzer" -runs=0 -artifact_prefix="$artifacts" "${seeds[@]}"

if [ "$seconds" -le 0 ]; then
    exit 0
fi
echo "Fuzzing for $seconds seconds"
log="$build/fuzz.log"
status=0
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -dict="$repo/fuzz/level.dict" \
    -artifact_prefix="$artifacts" "$work" "${seeds[@]}" 2>"$log" || status=$?

grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "The fuzzer found a fault (exit $status); see $artifacts" >&2
    exit "$status"
fi
execs="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
echo "Executions per second: ${execs:-unknown}"
