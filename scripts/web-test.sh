#!/usr/bin/env bash
# The web part of the tests, run by scripts/test.sh after the native ones:
#   1. the test program and the simulator built for WebAssembly and run under node (every test but
#      the few that start worker processes or a thread, which this WebAssembly build cannot);
#   2. a fixed recorded play of the simulator under node, byte for byte the native simulator's;
#   3. the page built and played in headless Chromium through touch events (tests/web/).
# Usage: scripts/web-test.sh [NATIVE_SIMULATOR]   (default: build-test/src/app/sim/quillfen-sim)
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
web="${QF_WEB_BUILD:-$repo/build-web}"
native_sim="${1:-$repo/build-test/src/app/sim/quillfen-sim}"
jobs="$(nproc)"
export NODE_PATH=/usr/share/nodejs

fail() {
    echo "web-test: $*" >&2
    exit 1
}
step() {
    echo "web-test: $* ($(date +%T))"
}

[ -x "$native_sim" ] || fail "no native simulator at $native_sim to compare with (build build-test first)"

step "building the tests and the simulator for WebAssembly"
"$repo/scripts/web.sh" --node-tests

# The tests that start worker processes or a thread: a WebAssembly program under node has neither.
no_workers='^(PlayHarness\.(OutputIsTheSameBytesForAnyNumberOfWorkers|StopsAtTheFirstViolationInRunOrderForAnyNumberOfWorkers'
no_workers+='|ALevelThatCannotStartIsReportedOncePerLevelAndFailsTheCommand|AWorkerWithoutARunnerFails)'
no_workers+='|SimBench\.ScalingRunsEveryWorkerCountWithAShareOfRunsEach|AdsTest\.CallbacksFromAnotherThreadAreActedOnInTheMainLoop)$'
# The soak of every level is the recorded play below, which fails on a broken board too: played once.
skipped="$no_workers|^sim_soak_shipped_levels\$"
step "running the tests under node"
log="$web/node/ctest.log"
if ! ASAN_OPTIONS= ctest --test-dir "$web/node" -j "$jobs" -E "$skipped" --timeout 600 >"$log" 2>&1; then
    grep -E "Failed|\*\*\*|Not Run|tests passed" "$log" | tail -n 40 >&2
    fail "tests failed under node (WebAssembly build); the whole output is in $log"
fi
grep -E "tests passed" "$log"

# The same recorded play from the native simulator and from the WebAssembly one under node.
step "comparing a recorded play, native and WebAssembly"
plays="$web/node/recorded-play"
rm -rf "$plays" && mkdir -p "$plays"
play=(play --assets "$repo/assets" --levels all --runs 20 --bot random --seed 1 --jobs 1)
# The two play side by side, one core each.
ASAN_OPTIONS=detect_leaks=0 "$native_sim" "${play[@]}" --out "$plays/native.jsonl" >"$plays/native.txt" \
    2>"$plays/native.log" &
native=$!
node --no-experimental-fetch "$web/node/src/app/sim/quillfen-sim.js" "${play[@]}" --out "$plays/web.jsonl" \
    >"$plays/web.txt" 2>"$plays/web.log" || fail "the WebAssembly simulator's play failed under node (see $plays/web.log)"
wait "$native" || fail "the native simulator's play failed (see $plays/native.log)"
if ! cmp -s "$plays/native.jsonl" "$plays/web.jsonl"; then
    diff "$plays/native.jsonl" "$plays/web.jsonl" | head -n 10 >&2
    fail "the WebAssembly simulator recorded another play than the native one ($plays/native.jsonl, $plays/web.jsonl)"
fi
if ! cmp -s "$plays/native.txt" "$plays/web.txt"; then
    diff "$plays/native.txt" "$plays/web.txt" | head -n 10 >&2
    fail "the WebAssembly simulator's summary differs from the native one ($plays/native.txt, $plays/web.txt)"
fi
echo "web-test: the recorded play is the same bytes ($(wc -l <"$plays/web.jsonl") runs, md5 $(md5sum <"$plays/web.jsonl" | cut -c1-32))"

step "building the page"
"$repo/scripts/web.sh"

step "playing the page in headless Chromium"
wanted=()
command -v chromium >/dev/null || wanted+=(chromium)
command -v npm >/dev/null || wanted+=(npm)
if [ "${#wanted[@]}" -gt 0 ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${wanted[@]}" \
        >/dev/null || fail "apt-get could not install ${wanted[*]}"
fi
(cd "$repo/tests/web" && npm ci --no-audit --no-fund --silent) || fail "npm ci in tests/web failed"
node "$repo/tests/web/play-in-chromium.mjs" "$web/page/src/app/web" || fail "the page's play test in Chromium failed"
step "done"
