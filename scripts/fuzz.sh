#!/usr/bin/env bash
# Builds the fuzzers with clang (the level reader and the ad-id document reader), replays each seed
# corpus, then fuzzes each in turn.
# Usage: scripts/fuzz.sh [seconds]   (default 60, for each fuzzer). Exits non-zero when a fuzzer
# finds a fault.
set -euo pipefail

seconds="${1:-60}"
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$repo/build-fuzz"

CC=clang CXX=clang++ cmake -G Ninja -S "$repo" -B "$build" \
    -DQF_FUZZ=ON -DQF_SANITIZE=ON -DQF_TESTS=OFF -DQF_BENCH=OFF -DQF_SDL=OFF >/dev/null
ninja -C "$build" level_reader_fuzz ads_id_fuzz

# fuzz NAME DICTIONARY SEED_DIR...
fuzz() {
    local name="$1" dict="$2"
    shift 2
    local fuzzer="$build/fuzz/$name"
    local work="$build/corpus/$name"
    local artifacts="$build/artifacts/$name/"
    mkdir -p "$work" "$artifacts"

    echo "Replaying the seed corpus of $name"
    "$fuzzer" -runs=0 -artifact_prefix="$artifacts" "$@"

    if [ "$seconds" -le 0 ]; then
        return 0
    fi
    echo "Fuzzing $name for $seconds seconds"
    local log="$build/$name.log"
    local status=0
    "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -dict="$dict" \
        -artifact_prefix="$artifacts" "$work" "$@" 2>"$log" || status=$?

    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log"
        echo "The fuzzer $name found a fault (exit $status); see $artifacts" >&2
        exit "$status"
    fi
    local execs
    execs="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
    echo "Executions per second ($name): ${execs:-unknown}"
}

fuzz level_reader_fuzz "$repo/fuzz/level.dict" "$repo/assets/Levels" "$repo/fuzz/corpus/level"
fuzz ads_id_fuzz "$repo/fuzz/ads_id.dict" "$repo/fuzz/corpus/adsid"
