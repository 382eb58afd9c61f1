#!/usr/bin/env bash
# Builds the fuzzers with clang, replays their seed corpora, then fuzzes each for its share of the
# time: the level reader, the target list reader, the validator's JSON locator, the persistent
# store opened on an arbitrary file and the ad-id document reader.
# Usage: scripts/fuzz.sh [seconds]   (default 60, shared between the fuzzers; 0 only replays).
# Exits non-zero when any fuzzer finds a fault.
set -euo pipefail

seconds="${1:-60}"
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$repo/build-fuzz"
fuzzers=(level_reader_fuzz target_list_fuzz json_locator_fuzz prefstore_fuzz ads_id_fuzz)

CC=clang CXX=clang++ cmake -G Ninja -S "$repo" -B "$build" \
    -DQF_FUZZ=ON -DQF_SANITIZE=ON -DQF_TESTS=OFF -DQF_BENCH=OFF -DQF_SDL=OFF >/dev/null
ninja -C "$build" "${fuzzers[@]}"

artifacts="$build/artifacts/"
mkdir -p "$artifacts"

# A sound store file, made the way the game makes one, seeds the store's fuzzer.
store_seeds="$build/seeds/prefstore"
mkdir -p "$store_seeds"
if [ ! -s "$store_seeds/store.sqlite" ]; then
    python3 - "$store_seeds/store.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("PRAGMA journal_mode=WAL")
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID")
db.executemany("INSERT OR REPLACE INTO prefs VALUES (?, ?, ?)",
               [("Lauched", 0, 1), ("Quillfen_Lifes", 0, 4), ("Quillfen_ResetLifeTimer", 1, 300.5),
                ("GameExitDateAndTime", 2, "2026-12-23 14:05:09")])
db.commit()
db.close()
PY
fi

# The seeds of each fuzzer, its options, and the dictionary it uses.
seeds_of() {
    case "$1" in
    level_reader_fuzz) echo "$repo/assets/Levels $repo/fuzz/corpus/level" ;;
    target_list_fuzz | json_locator_fuzz) echo "$repo/assets/Quillfen_Targets $repo/fuzz/corpus/targets" ;;
    prefstore_fuzz) echo "$store_seeds" ;;
    ads_id_fuzz) echo "$repo/fuzz/corpus/adsid" ;;
    esac
}
options_of() {
    case "$1" in
    level_reader_fuzz) echo "-max_len=65536 -dict=$repo/fuzz/level.dict" ;;
    target_list_fuzz | json_locator_fuzz) echo "-max_len=65536 -dict=$repo/fuzz/json.dict" ;;
    prefstore_fuzz) echo "-max_len=16384" ;;
    ads_id_fuzz) echo "-dict=$repo/fuzz/ads_id.dict" ;;
    esac
}

echo "Replaying the seed corpora"
for fuzzer in "${fuzzers[@]}"; do
    # shellcheck disable=SC2046
    "$build/fuzz/$fuzzer" -runs=0 -artifact_prefix="$artifacts$fuzzer-" $(seeds_of "$fuzzer") 2>"$build/$fuzzer.replay.log" || {
        tail -n 40 "$build/$fuzzer.replay.log"
        echo "$fuzzer fails on its seed corpus; see $artifacts" >&2
        exit 1
    }
done

if [ "$seconds" -le 0 ]; then
    exit 0
fi
share=$((seconds / ${#fuzzers[@]}))
share=$((share > 0 ? share : 1))
# Each fuzzer is one process on one core: as many run at once as there are cores, each for its
# share of the time.
parallel="$(nproc)"

# Fuzzes one fuzzer for its share; its report goes to its own file, printed once it is done.
fuzz_one() {
    local fuzzer="$1" work="$build/corpus/$1" log="$build/$1.log" report="$build/$1.report" run=0
    mkdir -p "$work"
    {
        echo "Fuzzing $fuzzer for $share seconds"
        # The timed runs keep no stack for each allocation (most of the cost of the parser's many small
        # ones), and the store's none of SQLite's freed memory either; a finding is replayed from its
        # artifact with the full reports.
        local asan="malloc_context_size=0"
        if [ "$fuzzer" = prefstore_fuzz ]; then
            asan="$asan:quarantine_size_mb=0"
        fi
        # shellcheck disable=SC2046
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}$asan" \
            "$build/fuzz/$fuzzer" -max_total_time="$share" -print_final_stats=1 $(options_of "$fuzzer") \
            -artifact_prefix="$artifacts$fuzzer-" "$work" $(seeds_of "$fuzzer") 2>"$log" || run=$?
        grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
        if [ "$run" -ne 0 ]; then
            tail -n 60 "$log"
            echo "$fuzzer found a fault (exit $run); see $artifacts" >&2
        else
            local execs
            execs="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
            echo "$fuzzer: ${execs:-unknown} executions per second"
        fi
    } >"$report" 2>&1
    return "$run"
}

status=0
running=()
finish() {
    local fuzzer="$1" run=0
    wait "${pids[$fuzzer]}" || run=$?
    cat "$build/$fuzzer.report"
    if [ "$run" -ne 0 ]; then
        status=$run
    fi
}
declare -A pids
for fuzzer in "${fuzzers[@]}"; do
    if [ "${#running[@]}" -ge "$parallel" ]; then
        finish "${running[0]}"
        running=("${running[@]:1}")
    fi
    fuzz_one "$fuzzer" &
    pids[$fuzzer]=$!
    running+=("$fuzzer")
done
for fuzzer in "${running[@]}"; do
    finish "$fuzzer"
done
exit "$status"
