#!/usr/bin/env bash
# Compiles (without running) the two build configurations the test build does not cover and that
# have broken before: gcc's Release build of the whole tree, whose inlining raises warnings the
# sanitizer build never sees, and clang without the desktop front end, which leaves code unused,
# optimised, since clang's optimiser is where its coroutine splitting has crashed before.
# Warnings are errors in both. Usage: scripts/build-configs.sh
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

release="$repo/build-ci-release"
cmake -G Ninja -S "$repo" -B "$release" -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$release" -j "$jobs"

headless="$repo/build-ci-clang-nosdl"
CC=clang CXX=clang++ cmake -G Ninja -S "$repo" -B "$headless" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQF_SDL=OFF >/dev/null
ninja -C "$headless" -j "$jobs"
echo "Build configurations: gcc Release (whole tree) and clang RelWithDebInfo without SDL compile cleanly"
