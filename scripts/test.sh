#!/usr/bin/env bash
# Checks the format and the include graph between folders, builds everything and runs every test:
# the unit and scenario tests under AddressSanitizer and UBSan (with the store's kill test and the
# install test), the two other build configurations compiled, the web build (scripts/web-test.sh),
# then the fuzzers (corpus replay and a timed run).
# Usage: scripts/test.sh            (FUZZ_SECONDS=60 by default; FUZZ_SECONDS=0 skips the timed run)
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
# One line per phase with its wall time and the processor time of what it ran, so a slow CI run says
# where the time went (and whether it waited for cores others were using).
phase_start=$SECONDS
phase_cpu=0
ticks="$(getconf CLK_TCK)"
phase() {
    local cpu
    # The user and system time of this script's finished children, from the kernel's own count.
    cpu="$(awk -v ticks="$ticks" '{ printf "%d", ($16 + $17) / ticks }' "/proc/$$/stat")"
    echo "phase $1: $((SECONDS - phase_start)) s, $((cpu - phase_cpu)) s of processor time"
    phase_start=$SECONDS
    phase_cpu=$cpu
}
"$repo/scripts/setup.sh"
phase setup
jobs="$(nproc)"
"$repo/scripts/check-format.sh"
phase format
# No new include loop between the folders of src/ (the ones left are listed with their reason).
python3 "$repo/tools/include_graph.py" --quiet
phase includes

build="$repo/build-test"
# Line tables are all the sanitizers' reports need of the debug information, and a fifth of the
# compile time is saved by leaving out the rest.
cmake -G Ninja -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQF_SANITIZE=ON -DQF_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
ninja -C "$build" -j "$jobs"
phase sanitizer-build

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The tests of the real window (label "window") mostly wait on the clock: they run all at once at
# the usual priority, while the other tests and the shuffled run below take the cores at a lower
# one, so that a window test is never kept waiting for a core.
windows="$build/window-tests.log"
ctest --test-dir "$build" -L window -j 8 --output-on-failure >"$windows" 2>&1 &
window_run=$!
# Every test also passes in one process with all the others, in any order and run again: nothing
# one test leaves in the process may change another.
shuffled="$build/shuffled-run.log"
nice -n 10 "$build/tests/quillfen_tests" --gtest_shuffle --gtest_repeat=3 >"$shuffled" 2>&1 &
shuffled_run=$!
ctest_status=0
nice -n 10 ctest --test-dir "$build" -LE window -j "$jobs" --output-on-failure || ctest_status=$?
phase ctest
window_status=0
wait "$window_run" || window_status=$?
cat "$windows"
phase window-tests
shuffled_status=0
wait "$shuffled_run" || shuffled_status=$?
phase shuffled
if [ "$shuffled_status" -ne 0 ]; then
    grep -E "Randomizing|Failure|FAILED" -A6 "$shuffled" | head -n 200
    echo "the shuffled one-process run failed; its whole output is in $shuffled" >&2
fi
if [ "$ctest_status" -ne 0 ] || [ "$window_status" -ne 0 ] || [ "$shuffled_status" -ne 0 ]; then
    exit 1
fi

"$repo/scripts/build-configs.sh"
phase build-configs

# The web build: the tests under node, a recorded play compared with the native one, and the page
# played in headless Chromium.
"$repo/scripts/web-test.sh" "$build/src/app/sim/quillfen-sim"
phase web

"$repo/scripts/fuzz.sh" "${FUZZ_SECONDS:-60}"
phase fuzz
