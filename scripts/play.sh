#!/usr/bin/env bash
# Builds the game and plays it. Arguments go to the game (for example --level 3).
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
"$repo/scripts/setup.sh"
build="$repo/build"
cmake -G Ninja -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQF_TESTS=OFF -DQF_BENCH=OFF >/dev/null
ninja -C "$build" quillfen
exec "$build/src/app/quillfen" "$@"
