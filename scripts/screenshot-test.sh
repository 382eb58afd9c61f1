#!/bin/sh
# Screenshot test of the desktop front end, run under a display (ctest runs it inside xvfb-run):
#   scripts/screenshot-test.sh path/to/quillfen
# Builds nothing. Starts level 1 in the real window, checks the picture once the board has slid in
# (not blank, the cells' checkerboard, the target panel), then drags pieces onto their neighbours
# through real SDL mouse events and checks that the board, the moves label and the score label
# changed; then starts a level against the clock and checks that the clock's picture changes.
# Where each label is drawn comes from the game itself (the script's `regions` step).
set -eu
game=${1:?usage: screenshot-test.sh path/to/quillfen}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Under the sanitizers, memory errors still stop the game; the leak report is left out because the
# display driver's one-off allocations cannot be told apart once SDL has unloaded it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy
# A fresh player state for every run.
export QUILLFEN_DATA_DIR="$work/data"

# The board slides in during its first second.
printf '1800 shot %s\n1800 regions %s\n1900 quit\n' "$work/first.png" "$work/first.regions" > "$work/first.txt"
"$game" --level 1 --script "$work/first.txt" --report
python3 "$here/check_level_screenshot.py" board "$work/first.png"
python3 "$here/check_hud_screenshot.py" panel "$work/first.png" "$work/first.regions"

# The same start again (the game is seeded), then the drags, then the picture once all has settled.
python3 "$here/check_level_screenshot.py" drags "$work/first.png" | awk '{ $1 = $1 + 2000; print }' > "$work/drags.txt"
last=$(tail -n 1 "$work/drags.txt" | cut -d' ' -f1)
{
    echo "1800 shot $work/before.png"
    echo "1800 regions $work/before.regions"
    cat "$work/drags.txt"
    echo "$((last + 4000)) shot $work/after.png"
    echo "$((last + 4000)) regions $work/after.regions"
    echo "$((last + 4100)) quit"
} > "$work/script.txt"
"$game" --level 1 --script "$work/script.txt"
python3 "$here/check_level_screenshot.py" board "$work/after.png"
python3 "$here/check_level_screenshot.py" changed "$work/before.png" "$work/after.png"
python3 "$here/check_hud_screenshot.py" labels "$work/before.png" "$work/before.regions" \
    "$work/after.png" "$work/after.regions"

# Level 10 is played against the clock: two pictures a second apart show two times.
printf '2500 shot %s\n2500 regions %s\n3500 shot %s\n3500 regions %s\n3600 quit\n' \
    "$work/clock1.png" "$work/clock1.regions" "$work/clock2.png" "$work/clock2.regions" > "$work/clock.txt"
"$game" --level 10 --script "$work/clock.txt"
python3 "$here/check_hud_screenshot.py" clock "$work/clock1.png" "$work/clock1.regions" \
    "$work/clock2.png" "$work/clock2.regions"
echo "screenshot test passed"
