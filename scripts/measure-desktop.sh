#!/bin/sh
# Measures the desktop front end under a virtual display:
#   scripts/measure-desktop.sh path/to/quillfen      (use an optimised build without sanitizers)
# Prints the time to the first drawn frame and peak memory of a level start, and the CPU share of one
# core on a still screen (the art showcase) and while level 1 plays (its pieces breathe, so every
# frame is drawn), each over 10 s after a 3 s warm-up, and the renderer the front end chose.
set -eu
game=${1:?usage: measure-desktop.sh path/to/quillfen}
if [ -z "${QF_MEASURE_INNER:-}" ]; then
    export QF_MEASURE_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1400x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
ticks=$(getconf CLK_TCK)

first=""
for run in 1 2 3 4 5; do
    ms=$("$game" --level 1 --frames 10 --report 2>/dev/null | sed -n 's/^first frame: \([0-9.]*\) ms/\1/p')
    first="$first $ms"
done
median=$(echo $first | tr ' ' '\n' | sort -n | sed -n 3p)
echo "first drawn frame: $median ms (median of:$first; goal <= 400 ms)"

peak=$(/usr/bin/time -v "$game" --level 1 --frames 240 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p')
echo "peak memory: $((peak / 1024)) MB ($peak kB; goal <= 200 MB)"

# CPU ticks of the game between 3 s and 13 s after its start.
cpu_share() {
    "$game" $2 --script "$1" --report > "$work/report.txt" 2>/dev/null &
    pid=$!
    sleep 3
    a=$(awk '{ print $14 + $15 }' /proc/$pid/stat)
    sleep 10
    b=$(awk '{ print $14 + $15 }' /proc/$pid/stat)
    wait $pid
    echo "$a $b $ticks" | awk '{ printf "%.1f", 100 * ($2 - $1) / $3 / 10 }'
}

printf '14000 quit\n' > "$work/idle.txt"
idle=$(cpu_share "$work/idle.txt" "--scene Showcase")
echo "idle, still screen: $idle% of one core (goal <= 3%); $(sed -n 's/^frames: //p' "$work/report.txt")"

busy=$(cpu_share "$work/idle.txt" "--level 1")
drawn=$(sed -n 's/^frames: [0-9]* run, \([0-9]*\) drawn.*/\1/p' "$work/report.txt")
echo "a level playing: $busy% of one core (goal <= 50%); $drawn frames drawn in about 14 s ($(sed -n 's/^frames: //p' "$work/report.txt"))"
echo "renderer: $(sed -n 's/^renderer: //p' "$work/report.txt")"
