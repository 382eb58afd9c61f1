#!/bin/sh
# The game's command line as a new user meets it:
#   scripts/command-line-test.sh path/to/quillfen [path/to/xvfb-run]
# Builds nothing. Every bad option is refused before any window opens (so no display is needed),
# with one line that says what is valid, and exit 2; --help lists every option; without a display
# the game says so in one line; with a display but no sound device it plays silent after one line,
# and nothing the display or sound libraries print of their own reaches standard error.
set -u
game=${1:?usage: command-line-test.sh path/to/quillfen [xvfb-run]}
xvfb=${2:-}
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Under the sanitizers the leak report is left out, as in the screenshot test (the display and
# message-bus libraries keep one-off allocations).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export QUILLFEN_DATA_DIR="$work/data"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run EXPECTED_EXIT ARGS...: runs the game without a display; its output is in $work/out, $work/err.
run() {
    expected=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY "$game" "$@" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq "$expected" ] || fail "quillfen $*: exit $status, expected $expected"
}

# err_is TEXT: standard error is exactly one line, holding TEXT.
err_is() {
    lines=$(wc -l <"$work/err")
    if [ "$lines" -ne 1 ] || ! grep -qF -- "$1" "$work/err"; then
        fail "stderr should be one line with \"$1\", was:"
        sed 's/^/    /' "$work/err" >&2
    fi
}

run 0 --help
for option in --level --scene --size --mute --offline --frames --screenshot --script --events --report --help; do
    grep -q -- "^  $option" "$work/out" || fail "--help has no line for $option"
done
[ -s "$work/err" ] && fail "--help wrote to stderr"

# The shipped levels are counted, not assumed: a new world adds levels.
levels=$(find "$repo/assets/Levels" -maxdepth 1 -name '[0-9]*.txt' | wc -l)
for level in 0 abc -3 99999999999; do
    run 2 --level "$level"
    err_is "quillfen: --level $level is not a level number; the levels are 1 to $levels"
done
run 2 --level $((levels + 1))
err_is "quillfen: --level $((levels + 1)) is not a level; the levels are 1 to $levels"
run 2 --scene Nope
err_is "quillfen: --scene Nope is not a scene; the scenes are Quillfen_PlayScene, Quillfen_TitleScene, Showcase"
run 2 --size huge
err_is "quillfen: --size huge is not a window size like 720x1280"
run 2 --frames
err_is "quillfen: --frames needs a value"
run 2 --bogus
err_is "quillfen: unknown option --bogus"

run 1 --level 2 --frames 1
err_is "quillfen: No display available"

if [ -n "$xvfb" ]; then
    # A sound device that does not exist, whatever this machine has.
    SDL_AUDIODRIVER=alsa AUDIODEV=quillfen_no_such_device "$xvfb" -a -s "-screen 0 720x1280x24" \
        "$game" --frames 2 --size 360x640 >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 0 ] || fail "with no sound device: exit $status, expected 0"
    # The game's own lines only (the renderer line is one of them).
    grep -v -e '^Drawing with the software renderer' "$work/err" >"$work/err.own"
    mv "$work/err.own" "$work/err"
    err_is "No audio device, playing silent"

    # Level events go to the --events file, one JSON line each, and nowhere without the option.
    SDL_AUDIODRIVER=dummy "$xvfb" -a -s "-screen 0 720x1280x24" "$game" --level 1 --frames 150 \
        --size 360x640 --events "$work/events.jsonl" >"$work/out" 2>"$work/err"
    grep -q '^{"time": [0-9.]*, "event": "level_enter", "level": 1}$' "$work/events.jsonl" ||
        fail "--events: no level_enter line for level 1 in $(cat "$work/events.jsonl" 2>/dev/null)"
    grep -q '"event": "level_loaded", "level": 1}$' "$work/events.jsonl" ||
        fail "--events: no level_loaded line for level 1"
    rm -f "$work/events.jsonl"
    SDL_AUDIODRIVER=dummy "$xvfb" -a -s "-screen 0 720x1280x24" "$game" --level 1 --frames 150 \
        --size 360x640 >"$work/out" 2>"$work/err"
    grep -rlq '"event"' "$work" && fail "without --events an events line was written: $(grep -rl '"event"' "$work")"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures command-line check(s) failed" >&2
    exit 1
fi
echo "command line: every check passed"
