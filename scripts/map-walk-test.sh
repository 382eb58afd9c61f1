#!/bin/sh
# The farmer's walk in the real window, run under a display (ctest runs it inside xvfb-run):
#   scripts/map-walk-test.sh path/to/quillfen
# Builds nothing. A new player presses the title's play button, picks level 1 on the map and plays it
# through real SDL mouse drags, each the move making the longest lines on the board as it stands
# (the script's `drag best-swap` step; a drag asked for while the board is busy is left out), until
# the level is won; the complete card's next button then leads back to the map, where the farmer
# must stand beside level 2's button. Where the farmer and the buttons are drawn comes from the game
# itself (the script's `regions` step).
set -eu
game=${1:?usage: map-walk-test.sh path/to/quillfen}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy
export QUILLFEN_DATA_DIR="$work/data"

# The script runs for at most 170 seconds; the game is asked to quit as soon as the farmer has
# stood still beside level 2 for a second, which the regions written every second show.
{
    echo "1000 tap PlayButton"
    # However long a busy machine takes to load the map, the script goes on once it shows.
    echo "4500 await LevelsMap/Levels/Level1"
    echo "5000 tap LevelsMap/Levels/Level1"
    echo "6500 tap CommonCanvas/PlayCard/Image/PlayButton"
    # Level 1 is won well inside its 32 moves; the bonus phase and the complete card follow, whose
    # next button is pressed as soon as it shows (a tap on a button not shown does nothing).
    t=10000
    while [ "$t" -lt 170000 ]; do
        echo "$t drag best-swap"
        if [ $((t % 1200)) -eq 400 ]; then
            echo "$t tap CommonCanvas/FinishCard/Image/NextButton"
            echo "$t regions $work/walk-$t.regions"
        fi
        t=$((t + 600))
    done
    echo "$t shot $work/walked.png"
    echo "$t regions $work/walked.regions"
    echo "$((t + 200)) quit"
} > "$work/walk.txt"
"$game" --offline --script "$work/walk.txt" > "$work/log.txt" 2>&1 &
pid=$!
# The regions files the game has finished writing, in order; the farmer has arrived once two in a
# row find him beside level 2 at the same place.
previous=""
while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    for regions in $(sed -n "s|^Regions saved to \($work/walk-[0-9]*\.regions\)$|\1|p" "$work/log.txt"); do
        [ -e "$regions.seen" ] && continue
        touch "$regions.seen"
        if now=$(python3 "$here/check_map_screenshot.py" farmer "$regions" 2 2>/dev/null); then
            if [ "$now" = "$previous" ]; then
                cp "$regions" "$work/walked.regions"
                # The window's own quit, as the script's quit step sends it.
                kill -TERM "$pid" 2>/dev/null || true
                break 2
            fi
            previous=$now
        else
            previous=""
        fi
    done
done
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
    cat "$work/log.txt"
    exit 1
fi
python3 "$here/check_map_screenshot.py" farmer "$work/walked.regions" 2
echo "map walk test passed"
