#!/usr/bin/env python3
"""Tunes the shipped levels to the curve of bands.py with the simulator's greedy bot.

  tune.py limits [LEVELS]   plays each level with a limit far above any it could need, reads how many
                            moves (or seconds) each run took to win, and sets LIMIT so that the share
                            of runs won within it is the level's target win rate. The bot's choices and
                            the game's draws do not depend on the limit, so the share is exact.
  tune.py stars [LEVELS]    plays the levels as shipped and sets the second and third star thresholds
                            from the final scores of the won runs (and the first star, on levels that are
                            not score levels, below every won run's score).
  tune.py check [LEVELS]    plays the levels as shipped and prints each win rate beside its band.

LEVELS is a simulator level list (1-20, 5,7); all levels by default. Needs a Release build of
quillfen-sim in build-rel/ (or QUILLFEN_SIM).
"""

import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import bands  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
SIM = os.environ.get("QUILLFEN_SIM", str(ROOT / "build-rel/src/app/sim/quillfen-sim"))
RUNS = 400
FAR_MOVES = 200
FAR_SECONDS = 500
# The share of won runs that should earn the second and the third star (above the 25% and 5% floors).
SECOND_STAR_SHARE = 0.40
THIRD_STAR_SHARE = 0.12


def play(assets, levels, runs=RUNS, bot="greedy"):
    with tempfile.NamedTemporaryFile(suffix=".jsonl") as out:
        subprocess.run([SIM, "play", "--assets", str(assets), "--levels", levels, "--runs", str(runs), "--bot", bot,
                        "--jobs", "5", "--out", out.name], check=True, stdout=subprocess.DEVNULL)
        return [json.loads(line) for line in open(out.name)]


def level_list(spec):
    result = set()
    for piece in spec.split(","):
        first, _, last = piece.partition("-")
        result.update(range(int(first), int(last or first) + 1))
    return sorted(result)


def read_text(n):
    return (ASSETS / "Levels" / f"{n}.txt").read_text()


def limit_of(text):
    kind, amount = re.search(r"^LIMIT (\d+)/(\d+)", text, re.M).groups()
    return int(kind), int(amount)


def set_line(text, key, value):
    return re.sub(rf"^{key} .*$", f"{key} {value}", text, count=1, flags=re.M)


def tune_limits(levels):
    with tempfile.TemporaryDirectory() as tmp:
        far = pathlib.Path(tmp) / "assets"
        shutil.copytree(ASSETS, far, ignore=shutil.ignore_patterns("art", "scenes", "templates"))
        for name in ("art", "scenes", "templates"):
            (far / name).symlink_to(ASSETS / name)
        kinds = {}
        for n in levels:
            kind, _ = limit_of(read_text(n))
            kinds[n] = kind
            far_limit = FAR_SECONDS if kind == 1 else FAR_MOVES
            (far / "Levels" / f"{n}.txt").write_text(set_line(read_text(n), "LIMIT", f"{kind}/{far_limit}"))
        records = play(far, ",".join(map(str, levels)))
    for n in levels:
        runs = [r for r in records if r["level"] == n]
        if kinds[n] == 1:
            # A timed level is won while a second is left on the clock.
            needs = sorted(FAR_SECONDS - r["secondsLeft"] + 1 for r in runs if r["won"])
        else:
            needs = sorted(r["turns"] for r in runs if r["won"])
        goal = bands.target(n) if n != 1 else 0.975
        best = None
        for limit in range(1, (FAR_SECONDS if kinds[n] == 1 else FAR_MOVES) + 1):
            share = sum(1 for need in needs if need <= limit) / len(runs)
            if best is None or abs(share - goal) < abs(best[1] - goal):
                best = (limit, share)
        limit, share = best
        text = set_line(read_text(n), "LIMIT", f"{kinds[n]}/{limit}")
        (ASSETS / "Levels" / f"{n}.txt").write_text(text)
        print(f"level {n}: limit {kinds[n]}/{limit}, expected win rate {share:.3f} (target {goal:.3f},"
              f" {len(needs)} of {len(runs)} won with the far limit)")


def quantile_from_top(values, share):
    """The value that `share` of `values` reach or pass."""
    ordered = sorted(values, reverse=True)
    index = max(0, min(len(ordered) - 1, int(round(share * len(ordered))) - 1))
    return ordered[index]


def tune_stars(levels):
    records = play(ASSETS, ",".join(map(str, levels)))
    for n in levels:
        scores = [r["score"] for r in records if r["level"] == n and r["won"]]
        text = read_text(n)
        first, second, third = map(int, re.search(r"^STARS (\d+)/(\d+)/(\d+)", text, re.M).groups())
        if not scores:
            print(f"level {n}: no run won, stars kept")
            continue
        mode = int(re.search(r"^MODE (\d+)", text, re.M).group(1))
        if mode != 0:
            first = min(first, min(scores) // 100 * 100) if first != 500 else max(100, min(scores) * 9 // 10 // 100 * 100)
        second = max(first + 10, quantile_from_top(scores, SECOND_STAR_SHARE) // 10 * 10)
        third = max(second + 10, quantile_from_top(scores, THIRD_STAR_SHARE) // 10 * 10)
        (ASSETS / "Levels" / f"{n}.txt").write_text(set_line(text, "STARS", f"{first}/{second}/{third}"))
        print(f"level {n}: stars {first}/{second}/{third}")


def check(levels, runs=RUNS):
    records = play(ASSETS, ",".join(map(str, levels)), runs)
    bad = 0
    for n in levels:
        runs_n = [r for r in records if r["level"] == n]
        wins = [r for r in runs_n if r["won"]]
        rate = len(wins) / len(runs_n)
        low, high = bands.band(n)
        two = sum(1 for r in wins if r["stars"] >= 2) / max(1, len(wins))
        three = sum(1 for r in wins if r["stars"] >= 3) / max(1, len(wins))
        ok = low <= rate <= high and two >= 0.25 and three >= 0.05
        bad += not ok
        print(f"level {n}: {rate:.3f} in [{low:.3f}, {high:.3f}], two stars {two:.2f}, three {three:.2f}"
              f"{'' if ok else '  <-- outside'}")
    print(f"{bad} levels outside")
    return bad


def refine(levels, tolerance=0.03, rounds=8):
    """Moves each level's LIMIT by bisection until a full run of the level is within `tolerance` of its
    target: for ingredient levels (whose ingredients appear more often as fewer moves are left) and
    timed ones (whose clock gains seconds from tokens) the far-limit reading is only a first guess."""
    brackets = {}
    pending = list(levels)
    for _ in range(rounds):
        if not pending:
            break
        records = play(ASSETS, ",".join(map(str, pending)))
        still = []
        for n in pending:
            runs = [r for r in records if r["level"] == n]
            rate = sum(r["won"] for r in runs) / len(runs)
            goal = bands.target(n) if n != 1 else 0.975
            kind, limit = limit_of(read_text(n))
            if abs(rate - goal) <= tolerance:
                print(f"level {n}: limit {kind}/{limit} wins {rate:.3f} (target {goal:.3f})")
                continue
            low, high = brackets.get(n, (max(1, limit // 3), limit * 3))
            if rate > goal:
                high = limit
            else:
                low = limit
            brackets[n] = (low, high)
            if high - low <= 1:
                print(f"level {n}: limit {kind}/{limit} wins {rate:.3f}, nearest it gets (target {goal:.3f})")
                continue
            step = (low + high) // 2
            if step == limit:
                step = limit + (1 if rate < goal else -1)
            (ASSETS / "Levels" / f"{n}.txt").write_text(set_line(read_text(n), "LIMIT", f"{kind}/{step}"))
            still.append(n)
        pending = still
    for n in pending:
        print(f"level {n}: not settled")


def main():
    command = sys.argv[1]
    levels = level_list(sys.argv[2]) if len(sys.argv) > 2 else list(range(1, 101))
    if command == "limits":
        tune_limits(levels)
    elif command == "stars":
        tune_stars(levels)
    elif command == "refine":
        refine(levels)
    elif command == "check":
        sys.exit(1 if check(levels) else 0)


if __name__ == "__main__":
    main()
