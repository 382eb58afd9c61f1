#!/usr/bin/env bash
# Installs the game into a fresh prefix and runs the installed program where neither the source
# tree nor the build folder can be seen (a private mount namespace lays an empty folder over them,
# for this test's processes only), with no QUILLFEN_ASSETS: the game must find the installed
# assets on its own. Checks --help, that a level on the command line is known (the level texts were
# found), and with a display server that level 1 runs for 30 frames and draws a screenshot.
# Usage: install-test.sh BUILD_DIR SOURCE_DIR BINDIR [XVFB_RUN]   (exit 77: no mount namespace here)
set -euo pipefail

build="$1"
source="$2"
bindir="$3"
xvfb="${4:-}"

# The desktop libraries (D-Bus, the display drivers) keep allocations to the end of the process.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work="$(mktemp -d /tmp/quillfen-install.XXXXXX)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() {
    echo "install-test: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
    cat "$work/install.log" >&2
    fail "cmake --install failed"
}
for file in "$bindir/quillfen" share/quillfen/assets/scenes/Quillfen_PlayScene.json \
    share/quillfen/assets/Levels share/applications/quillfen.desktop \
    share/icons/hicolor/scalable/apps/quillfen.svg; do
    [[ -e "$prefix/$file" ]] || fail "the install has no $file"
done
grep -qx 'Exec=quillfen' "$prefix/share/applications/quillfen.desktop" || fail "the desktop entry does not run quillfen"
grep -qx 'Icon=quillfen' "$prefix/share/applications/quillfen.desktop" || fail "the desktop entry names no quillfen icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/quillfen.desktop" || fail "the desktop entry is not valid"
fi

if ! unshare -rm true 2>/dev/null; then
    echo "install-test: no private mount namespace here (unshare -rm); the installed game was not run"
    exit 77
fi

# Runs a command as the installed game sees the machine: the source and build folders empty, a clean
# environment, a data folder of its own.
hidden() {
    mkdir -p "$work/home" "$work/data"
    unshare -rm bash -c '
        set -e
        # The build folder first: it may lie inside the source tree, which then hides it too.
        mount -t tmpfs none "$2"
        mount -t tmpfs none "$1"
        shift 2
        [[ ! -e "$0/assets" ]] || { echo "the source tree is still visible" >&2; exit 99; }
        exec env -i PATH=/usr/bin:/bin HOME="$WORK/home" QUILLFEN_DATA_DIR="$WORK/data" \
            SDL_AUDIODRIVER=dummy ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} \
            ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} "$@"' \
        "$source" "$source" "$build" "$@"
}
export WORK="$work"
game="$prefix/$bindir/quillfen"

hidden "$game" --help >"$work/help.txt" || fail "the installed quillfen --help failed"
grep -q '^usage: quillfen' "$work/help.txt" || fail "--help printed no usage line"

# --level is checked against the level texts before anything opens: without the assets it is refused.
status=0
hidden "$game" --level 1 --frames 1 --offline --size 64x64 >"$work/level.txt" 2>&1 </dev/null || status=$?
if grep -q 'is not a level' "$work/level.txt"; then
    cat "$work/level.txt" >&2
    fail "the installed game did not find its level texts"
fi
[[ "$status" -ne 99 ]] || fail "the source tree was visible to the installed game"

if [[ -n "$xvfb" ]]; then
    hidden "$xvfb" -a -s "-screen 0 1280x1400x24" "$game" --level 1 --frames 30 --offline --mute \
        --screenshot "$work/level1.png" >"$work/run.txt" 2>&1 || {
        cat "$work/run.txt" >&2
        fail "the installed game did not run level 1 for 30 frames"
    }
    [[ -s "$work/level1.png" ]] || fail "the installed game drew no screenshot"
    # A level drawn from missing pictures logs each one it could not load.
    if grep -qi 'cannot\|missing\|not found\|failed' "$work/run.txt"; then
        cat "$work/run.txt" >&2
        fail "the installed game could not load some of its assets"
    fi
    echo "install-test: the installed game ran level 1 for 30 frames from $prefix"
else
    echo "install-test: the installed game found its assets (no display server to run a level)"
fi
