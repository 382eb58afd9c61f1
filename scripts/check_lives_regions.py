#!/usr/bin/env python3
"""Reads the map's lives counter and its countdown from a regions file the game wrote (one drawn
item a line: kind, object path, box, text) and checks them:

    check_lives_regions.py REGIONS --lives N (--countdown-between LOW HIGH | --full)

LOW and HIGH bound the seconds the countdown shows ("15:59" is 959); --full wants the full-lives text."""
import argparse
import re
import sys

LIVES = "LevelsMap/WalletBar/Lives"
TIMER = "LevelsMap/WalletBar/Lives/LifeTimerBadge/LifeTimer"
FULL = "   Full"


def texts(path):
    found = {}
    with open(path, encoding="utf-8") as regions:
        for line in regions:
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 4 and parts[0] == "text":
                found[parts[1]] = parts[3]
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("regions")
    parser.add_argument("--lives", type=int, required=True)
    parser.add_argument("--countdown-between", type=int, nargs=2)
    parser.add_argument("--full", action="store_true")
    args = parser.parse_args()
    shown = texts(args.regions)
    lives = shown.get(LIVES)
    timer = shown.get(TIMER)
    print(f"{args.regions}: lives {lives!r}, countdown {timer!r}")
    if lives is None or timer is None:
        sys.exit(f"the map's lives counter or its countdown was not drawn ({sorted(shown)})")
    if int(lives) != args.lives:
        sys.exit(f"lives read {lives}, the rules give {args.lives}")
    if int(lives) > 5:
        sys.exit(f"lives read {lives}, above the cap of 5")
    if args.full:
        if timer != FULL:
            sys.exit(f"full lives should read {FULL!r}, not {timer!r}")
        return
    match = re.fullmatch(r"(\d+):(\d\d)", timer)
    if not match:
        sys.exit(f"the countdown reads {timer!r}, not minutes and seconds")
    seconds = int(match.group(1)) * 60 + int(match.group(2))
    low, high = args.countdown_between
    if not low <= seconds <= high:
        sys.exit(f"the countdown shows {seconds} s, the rules give {low} to {high} s")


if __name__ == "__main__":
    main()
