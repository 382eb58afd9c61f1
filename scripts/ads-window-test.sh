#!/usr/bin/env bash
# The game's own ads in the real window, with the ad-id document served on 127.0.0.1 by a small
# server this script starts (nothing leaves the machine): the map's gem opens the gem store, whose
# video button shows the rewarded card counting down, then its reward and its close button; after a
# level given up, the second return to the map shows the next world's card, which closes.
# Usage: scripts/ads-window-test.sh path/to/quillfen   (under a display; CTest runs it in xvfb-run)
set -euo pipefail
[ -n "${ADS_TEST_TRACE:-}" ] && set -x

game="$1"
# Under the sanitizers, memory errors still stop the game; the leak report is left out because the
# system's display libraries keep memory to the end of the process.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
repo="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
mkdir -p "$work/www" "$work/data"
printf '%s' '{"Rewarded":"house-rewarded","Interstitial":"house-interstitial","Banner":"house-banner","Privacy_Policy":"https://quillfen.example/privacy"}' \
    > "$work/www/ads-id.json"
printf 'ok\n' > "$work/www/probe"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/www" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
    if python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/probe', timeout=1)" 2>/dev/null; then
        break
    fi
    sleep 0.1
done

cp -r "$repo/assets" "$work/assets"
sed -i "s|\"AdsLink\": \"[^\"]*\"|\"AdsLink\": \"http://127.0.0.1:$port/ads-id.json\"|; s|\"probeAddress\": \"[^\"]*\"|\"probeAddress\": \"http://127.0.0.1:$port/probe\"|" \
    "$work/assets/templates/AdsManager.json"

run() {
    rm -rf "$work/data"/*
    SDL_AUDIODRIVER=dummy QUILLFEN_ASSETS="$work/assets" QUILLFEN_DATA_DIR="$work/data" \
        "$game" --size 720x1280 --mute --script "$1" >"$work/game.log" 2>&1 || fail "the game exited with $?"
}
fail() {
    echo "ads window test: $1" >&2
    tail -n 20 "$work/game.log" >&2
    exit 1
}

# The rewarded ad loads in the background from the local server once the game starts; on a busy
# machine (a sanitizer build beside other builds) that has taken over six seconds, so the video is
# tapped at nine.
cat > "$work/rewarded.txt" <<SCRIPT
500 tap PlayButton
5500 await LevelsMap/WalletBar/Gem
6000 tap LevelsMap/WalletBar/Gem
9000 tap CommonCanvas/DimondStore/Image/Video
10200 regions $work/countdown.regions
16000 regions $work/reward.regions
16500 tap HouseAds/HouseRewarded/Image/CloseButton
17500 regions $work/closed.regions
17600 quit
SCRIPT
run "$work/rewarded.txt"
grep -q $'\tReward in [1-5]$' "$work/countdown.regions" || fail "no rewarded card counting down"
grep -q 'HouseRewarded/Image/CloseButton' "$work/countdown.regions" && fail "the close button came before the reward"
grep -q $'\tReward earned!$' "$work/reward.regions" || fail "the rewarded card gave no reward"
grep -q 'HouseRewarded/Image/CloseButton' "$work/reward.regions" || fail "no close button after the reward"
grep -q $'LevelsMap/WalletBar/Dimonds\t.*\t30$' "$work/reward.regions" || fail "the gems are not 20 + 5 + 5"
grep -q 'HouseAds/' "$work/closed.regions" && fail "the rewarded card did not close"
grep -q 'CommonCanvas/RewardPrize' "$work/closed.regions" || fail "no prize card after the rewarded ad"

cat > "$work/interstitial.txt" <<SCRIPT
500 tap PlayButton
5500 await LevelsMap/Levels/Level1
6000 tap LevelsMap/Levels/Level1
7500 tap CommonCanvas/PlayCard/Image/PlayButton
13000 tap Level/Hud/PauseButton
14000 tap CommonCanvas/discontinuationCard/Image/MapButton
15500 tap CommonCanvas/CrashCard/Image/MapButton
16500 regions $work/interstitial.regions
21000 tap HouseAds/HouseInterstitial/Image/CloseButton
22000 regions $work/after.regions
22100 quit
SCRIPT
run "$work/interstitial.txt"
grep -q $'HouseAds/HouseInterstitial/Image/Title\t.*\tThe Orchard awaits$' "$work/interstitial.regions" ||
    fail "no interstitial card on the second return to the map"
grep -q 'HouseAds/' "$work/after.regions" && fail "the interstitial card did not close"
echo "ads window test: the rewarded card, its reward and the interstitial card in the window"
