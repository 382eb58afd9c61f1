#!/bin/sh
# Screenshot test of the desktop front end, run under a display (ctest runs it inside xvfb-run):
#   scripts/screenshot-test.sh path/to/quillfen
# Builds nothing. Opens the showcase scene, checks the first picture shows the board's checkerboard,
# then drags one piece onto its neighbour through real SDL mouse events and checks they swapped.
set -eu
game=${1:?usage: screenshot-test.sh path/to/quillfen}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Under the sanitizers, memory errors still stop the game; the leak report is left out because the
# display driver's one-off allocations cannot be told apart once SDL has unloaded it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy

"$game" --scene Showcase --frames 30 --screenshot "$work/first.png" --report
python3 "$here/check_screenshot.py" board "$work/first.png"

python3 "$here/check_screenshot.py" layout "$work/first.png" > "$work/drag.txt"
# The drag starts after a still picture; the second picture is taken once the slide has ended.
awk '{ $1 = $1 + 400; print }' "$work/drag.txt" > "$work/script.txt"
cat >> "$work/script.txt" <<SCRIPT
100 shot $work/before.png
1200 shot $work/after.png
1400 quit
SCRIPT
"$game" --scene Showcase --script "$work/script.txt" --frames 1200
python3 "$here/check_screenshot.py" board "$work/after.png"
python3 "$here/check_screenshot.py" swapped "$work/before.png" "$work/after.png"
echo "screenshot test passed"
