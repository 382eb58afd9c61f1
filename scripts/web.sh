#!/usr/bin/env bash
# Builds Quillfen for the browser (WebAssembly) and prints where the page is.
#
#   scripts/web.sh              installs what is missing (emscripten and the tools it needs), builds
#                               SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, freetype and SQLite for the
#                               web from Debian's source packages into build-web/deps/, then the page
#   scripts/web.sh --serve      the same, then serves the page on http://127.0.0.1:8080/ (PORT=N)
#   scripts/web.sh --node-tests builds the test program and the simulator for WebAssembly instead
#                               (run under node by scripts/web-test.sh)
#
# Everything it builds stays in build-web/ (QF_WEB_BUILD=DIR to move it); a second run rebuilds only
# what changed.
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
web="${QF_WEB_BUILD:-$repo/build-web}"
deps="$web/deps"
prefix="$deps/prefix"
jobs="${QF_WEB_JOBS:-$(nproc)}"
mode=page
serve=0
for argument in "$@"; do
    case "$argument" in
    --serve) serve=1 ;;
    --node-tests) mode=node ;;
    --help | -h)
        sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "web.sh: unknown option $argument (--serve, --node-tests, --help)" >&2
        exit 2
        ;;
    esac
done

say() { echo "web.sh: $*"; }
fail() {
    echo "web.sh: $*" >&2
    exit 1
}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi

# The native tools the web build needs besides the toolchain itself (tclsh makes SQLite's one-file
# source; dpkg-dev unpacks source packages; node-acorn is what emscripten's optimiser loads).
packages=(emscripten nodejs node-acorn dpkg-dev tcl cmake ninja-build fonts-dejavu-core
    googletest nlohmann-json3-dev)
missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ "${#missing[@]}" -gt 0 ]; then
    say "installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null || fail "apt-get could not install ${missing[*]}"
fi
# Every optimised em++ link runs a script that needs Debian's acorn module.
export NODE_PATH=/usr/share/nodejs
export EM_CACHE="${EM_CACHE:-/usr/share/emscripten/cache}"

# ---- The libraries, built for the web from Debian's source packages ----

# Source packages need deb-src lines; Debian 12 lists its mirrors in a deb822 file.
have_sources() {
    apt-get source --download-only --print-uris libsdl2 2>/dev/null | grep -q "^'"
}
fetch_sources() {
    if ! have_sources; then
        local list=/etc/apt/sources.list.d/debian.sources
        if [ -f "$list" ]; then
            say "adding deb-src to $list"
            "${as_root[@]}" sed -i 's/^Types: deb$/Types: deb deb-src/' "$list"
        elif grep -q '^deb ' /etc/apt/sources.list 2>/dev/null; then
            say "adding deb-src lines for /etc/apt/sources.list"
            sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
                "${as_root[@]}" tee /etc/apt/sources.list.d/quillfen-sources.list >/dev/null
        else
            fail "apt has no deb-src lines and no Debian sources list to add them to"
        fi
        "${as_root[@]}" apt-get update -qq
        have_sources || fail "apt-get source still finds no libsdl2 source package (are deb-src lines enabled?)"
    fi
    mkdir -p "$deps/src"
    (
        cd "$deps/src"
        for package in libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer sqlite3 freetype; do
            if ! ls "$package"_*.dsc >/dev/null 2>&1; then
                apt-get source --download-only -qq "$package" >>"$deps/src/fetch.log" 2>&1 ||
                    fail "apt-get source $package failed (see $deps/src/fetch.log)"
            fi
        done
        for dsc in *.dsc; do
            name="${dsc%.dsc}"
            folder="${name/_/-}"
            folder="${folder%-*}"
            # Debian's keys are not needed: apt checked each file against the signed archive index.
            [ -d "$folder" ] || dpkg-source -x --skip-patches "$dsc" >>"$deps/src/fetch.log" 2>&1 ||
                fail "dpkg-source could not unpack $dsc (see $deps/src/fetch.log)"
        done
    )
}

source_dir() {
    local found
    found="$(find "$deps/src" -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1)"
    [ -n "$found" ] || fail "no unpacked source for $1 in $deps/src"
    echo "$found"
}

# One CMake library: configured for the web, built and installed into the prefix.
build_library() {
    local name="$1" source="$2"
    shift 2
    local build="$deps/build/$name"
    say "building $name for the web"
    emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 || fail "configuring $name failed (see $build.log)"
    ninja -C "$build" -j "$jobs" install >>"$build.log" 2>&1 || fail "building $name failed (see $build.log)"
}

build_dependencies() {
    fetch_sources
    mkdir -p "$prefix/include" "$prefix/lib" "$deps/build"
    # SQLite: the source package holds the whole tree; its one-file form is made with tclsh.
    if [ ! -f "$prefix/lib/libsqlite3.a" ]; then
        say "building sqlite3 for the web"
        mkdir -p "$deps/build/sqlite"
        (
            cd "$deps/build/sqlite"
            "$(source_dir sqlite3)/configure" >configure.log 2>&1 && make -j "$jobs" sqlite3.c >make.log 2>&1
        ) || fail "making sqlite3.c failed (see $deps/build/sqlite)"
        emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c "$deps/build/sqlite/sqlite3.c" \
            -o "$deps/build/sqlite/sqlite3.o"
        emar rcs "$prefix/lib/libsqlite3.a" "$deps/build/sqlite/sqlite3.o"
        cp "$deps/build/sqlite/sqlite3.h" "$prefix/include/"
    fi
    # Header-only JSON, copied so that /usr/include never reaches the web build's include path.
    if [ ! -d "$prefix/share/cmake/nlohmann_json" ]; then
        cp -r /usr/include/nlohmann "$prefix/include/"
        mkdir -p "$prefix/share/cmake"
        cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
    fi
    if [ "$mode" = node ]; then
        [ -f "$prefix/lib/libgtest.a" ] ||
            build_library gtest /usr/src/googletest -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=ON
    else
        [ -f "$prefix/lib/libSDL2.a" ] ||
            build_library sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
        [ -f "$prefix/lib/libfreetype.a" ] ||
            build_library freetype "$(source_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
                -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
        [ -f "$prefix/lib/libSDL2_ttf.a" ] ||
            build_library ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
                -DSDL2TTF_HARFBUZZ=OFF
        [ -f "$prefix/lib/libSDL2_image.a" ] ||
            build_library image "$(source_dir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF \
                -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
                -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_GIF=OFF \
                -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
                -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
                -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF \
                -DSDL2IMAGE_AVIF=OFF
        [ -f "$prefix/lib/libSDL2_mixer.a" ] ||
            build_library mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF \
                -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF \
                -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
                -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
    fi
}

build_dependencies

# ---- The game ----

# clang 14 crashes compiling some routines at -O2 and above, and miscompiles an aggregate push at -Os
# with tail calls on: -O1 it is.
configure_game() {
    local build="$1"
    shift
    emcmake cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" -DQF_BENCH=OFF \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" \
        "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
        "$@" >"$build.configure.log" 2>&1 || {
        tail -n 30 "$build.configure.log" >&2
        fail "configuring the web build in $build failed (whole log: $build.configure.log)"
    }
}

if [ "$mode" = node ]; then
    say "building the tests and the simulator for WebAssembly (node)"
    configure_game "$web/node" -DQF_SDL=OFF -DQF_TESTS=ON "-DCMAKE_EXE_LINKER_FLAGS=-sNODERAWFS=1"
    ninja -C "$web/node" -j "$jobs" quillfen_tests quillfen-sim || fail "building the node tests failed"
    say "built $web/node"
    exit 0
fi

say "building the page"
configure_game "$web/page" -DQF_SDL=ON -DQF_TESTS=OFF
ninja -C "$web/page" -j "$jobs" quillfen-web || fail "building the page failed"
page="$web/page/src/app/web"
say "the page is $page/index.html (serve the folder over http: scripts/web.sh --serve)"
if [ "$serve" -eq 1 ]; then
    port="${PORT:-8080}"
    say "serving http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port"
fi
