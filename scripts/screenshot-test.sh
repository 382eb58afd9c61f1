#!/bin/sh
# Screenshot test of the desktop front end, run under a display (ctest runs it inside xvfb-run):
#   scripts/screenshot-test.sh path/to/quillfen
# Builds nothing. Starts level 1 in the real window, checks the picture once the board has slid in
# (not blank, the cells' checkerboard, the target panel), then drags pieces onto their neighbours
# through real SDL mouse events and checks that the board, the moves label and the score label
# changed; then starts a level against the clock and checks that the clock's picture changes; then
# opens the map from the title screen, drags it (the level numbers move by the dragged distance) and
# drags on up to the last level. Where each label is drawn comes from the game itself (the script's
# `regions` step).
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
# The map from the title screen's play button: one drag of 500 pixels down the window, which the
# level numbers follow, then drags up the map until its last level shows.
export QUILLFEN_DATA_DIR="$work/mapdata"
printf '800 regions %s\n900 quit\n' "$work/title.regions" > "$work/title.txt"
"$game" --script "$work/title.txt"
play=$(python3 "$here/check_map_screenshot.py" button "$work/title.regions" PlayButton)
{
    echo "1000 down $play"
    echo "1100 up $play"
    # However long a busy machine takes to load the map, the script goes on once it shows.
    echo "3500 await LevelsMap/Levels/Level1"
    echo "4000 shot $work/map1.png"
    echo "4000 regions $work/map1.regions"
    # The finger rests a moment before it lifts, so the map does not glide on.
    echo "4200 down 360 300"
    for i in 1 2 3 4 5 6 7 8 9 10; do echo "$((4200 + 30 * i)) move 360 $((300 + 50 * i))"; done
    echo "4900 up 360 800"
    echo "5400 shot $work/map2.png"
    echo "5400 regions $work/map2.regions"
    t=5600
    # Enough drags of a screen's height to climb the whole map.
    for drag in $(seq 1 20); do
        echo "$t down 360 150"
        for i in 1 2 3 4 5 6 7 8 9 10; do echo "$((t + 30 * i)) move 360 $((150 + 100 * i))"; done
        echo "$((t + 700)) up 360 1150"
        t=$((t + 1000))
    done
    echo "$((t + 1000)) shot $work/map3.png"
    echo "$((t + 1000)) regions $work/map3.regions"
    echo "$((t + 1100)) quit"
} > "$work/map.txt"
"$game" --script "$work/map.txt"
python3 "$here/check_map_screenshot.py" scrolled "$work/map1.png" "$work/map1.regions" \
    "$work/map2.png" "$work/map2.regions" 500
levels=$(find "$here/../assets/Levels" -maxdepth 1 -name '[0-9]*.txt' | wc -l)
python3 "$here/check_map_screenshot.py" shows "$work/map3.png" "$work/map3.regions" "$levels"
echo "screenshot test passed"
