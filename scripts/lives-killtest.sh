#!/bin/sh
# Killed-process test of the lives in the real game binary, run under a display (ctest runs it inside
# xvfb-run):  scripts/lives-killtest.sh path/to/quillfen path/to/prefstore_get
# A fresh player gives a level up through the real buttons (one life spent, the countdown running)
# and is killed with SIGKILL; later runs start with the calendar moved (QUILLFEN_NOW) and read the
# map's lives and countdown off the drawn frame (the script's `regions` step). What they show must be
# what the refill rules give from what the store held after the last run: no time credited for a run
# that was killed, the time away credited after a clean quit, every life back once the whole deficit
# has passed (never more than the cap), and no life for a calendar moved back a day.
set -eu
game=${1:?usage: lives-killtest.sh path/to/quillfen path/to/prefstore_get}
get=${2:?usage: lives-killtest.sh path/to/quillfen path/to/prefstore_get}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy
export QUILLFEN_DATA_DIR="$work/data"
store="$work/data/prefs.sqlite"
check="python3 $here/check_lives_regions.py"

# Runs the game with the calendar at $1 and the script $2 until the regions file $3 is written, then
# kills it with SIGKILL (or, with $4 = quit, lets the script quit it). Prints the seconds it ran.
run() {
    QUILLFEN_NOW="$1" "$game" --script "$2" > "$work/game.log" 2>&1 &
    pid=$!
    started=$(date +%s)
    waited=0
    while [ ! -s "$3" ]; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "the game ended before writing $3:" >&2
            cat "$work/game.log" >&2
            exit 1
        fi
        waited=$((waited + 1))
        if [ "$waited" -gt 1200 ]; then
            kill -9 "$pid"
            echo "no regions after 120 s" >&2
            exit 1
        fi
        sleep 0.1
    done
    sleep 0.2
    if [ "${4:-kill}" = quit ]; then
        wait "$pid"
    else
        kill -9 "$pid"
        wait "$pid" 2>/dev/null || true
    fi
    echo $(( $(date +%s) - started + 1 ))
}
saved() { "$get" "$store" "$@"; }

t0="2026-06-01 08:00:00"

# Every run starts on the title screen, whose play button loads the map; each script waits for the
# map's first button before it goes on, however long a busy machine takes to load it.
# 1. A fresh player: level 1, the pause card's give-up, the failed card's map button; then SIGKILL.
cat > "$work/a.txt" <<STEPS
500 tap PlayButton
3500 await LevelsMap/Levels/Level1
4000 tap LevelsMap/Levels/Level1
5200 tap CommonCanvas/PlayCard/Image/PlayButton
13000 tap Level/Hud/PauseButton
14500 tap CommonCanvas/discontinuationCard/Image/MapButton
17500 tap CommonCanvas/CrashCard/Image/MapButton
19500 regions $work/a.regions
STEPS
ran=$(run "$t0" "$work/a.txt" "$work/a.regions")
$check "$work/a.regions" --lives 4 --countdown-between $((960 - ran - 2)) 960
[ "$(saved int Quillfen_Lifes)" = 4 ]
# Killed: the countdown and the moment of leaving were never written.
[ "$(saved float Quillfen_ResetLifeTimer)" = absent ]
[ "$(saved string GameExitDateAndTime)" = absent ]

# 2. An hour later: nothing says when the countdown stopped, so no time is credited and a full
#    period starts. This run quits cleanly, which saves the countdown and the moment of leaving.
printf '500 tap PlayButton\n3500 await LevelsMap/Levels/Level1\n4000 regions %s\n4500 quit\n' "$work/b.regions" > "$work/b.txt"
ran=$(run "2026-06-01 09:00:00" "$work/b.txt" "$work/b.regions" quit)
$check "$work/b.regions" --lives 4 --countdown-between $((960 - ran - 2)) 960
left=$(saved float Quillfen_ResetLifeTimer)
exit_at=$(saved string GameExitDateAndTime)
[ "$(saved int Quillfen_Lifes)" = 4 ]
echo "saved: 4 lives, $left s to the next, left at $exit_at"
later() {
    python3 -c 'import datetime, sys
at = datetime.datetime.strptime(sys.argv[1], "%Y-%m-%d %H:%M:%S") + datetime.timedelta(seconds=int(sys.argv[2]))
print(at.strftime("%Y-%m-%d %H:%M:%S"))' "$exit_at" "$1"
}

# 3. Ten minutes after leaving: the countdown went on while the game was closed; then SIGKILL.
printf '500 tap PlayButton\n3500 await LevelsMap/Levels/Level1\n4000 regions %s\n' "$work/c.regions" > "$work/c.txt"
ran=$(run "$(later 600)" "$work/c.txt" "$work/c.regions")
due=$(python3 -c "print(int($left) - 600)")
$check "$work/c.regions" --lives 4 --countdown-between $((due - ran - 2)) $((due + 1))
[ "$(saved int Quillfen_Lifes)" = 4 ]
cp -r "$work/data" "$work/kept"

# 4. Twenty-five minutes after leaving (more than the one missing life's period): every life is
#    back, and no more than the cap.
printf '500 tap PlayButton\n3500 await LevelsMap/Levels/Level1\n4000 regions %s\n' "$work/d.regions" > "$work/d.txt"
run "$(later 1500)" "$work/d.txt" "$work/d.regions" > /dev/null
$check "$work/d.regions" --lives 5 --full
[ "$(saved int Quillfen_Lifes)" = 5 ]

# 5. The same saved state with the calendar moved back a day: no life, a countdown a day longer.
rm -rf "$work/data"
cp -r "$work/kept" "$work/data"
printf '500 tap PlayButton\n3500 await LevelsMap/Levels/Level1\n4000 regions %s\n' "$work/e.regions" > "$work/e.txt"
ran=$(run "$(later -86400)" "$work/e.txt" "$work/e.regions")
due=$(python3 -c "print(int($left) + 86400)")
$check "$work/e.regions" --lives 4 --countdown-between $((due - ran - 2)) $((due + 1))
[ "$(saved int Quillfen_Lifes)" = 4 ]
echo "lives kill test passed"
