#!/usr/bin/env python3
"""Prints the level table of docs/levels.md from the shipped levels and two `quillfen-sim play
--summary` files (greedy, lookahead).

  table.py GREEDY_SUMMARY.json LOOKAHEAD_SUMMARY.json
"""

import json
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import bands  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
OVERLAYS = {"3": "wire", "4": "stiff", "6": "unbreakable", "7": "spreading"}


def describe(n):
    text = (ROOT / "assets" / "Levels" / f"{n}.txt").read_text()
    field = lambda key: re.search(rf"^{key} (.*)$", text, re.M).group(1).strip()
    cols, rows = field("SIZE").split("/")
    kind, amount = field("LIMIT").split("/")
    grid = [line.split() for line in text.splitlines() if line[:1].isdigit()]
    blockers = []
    tokens = [t for row in grid for t in row]
    if any(t[0] == "2" for t in tokens):
        blockers.append("chunk")
    if any(t[0] == "5" for t in tokens):
        blockers.append("chunk pair")
    for digit, name in OVERLAYS.items():
        if any(t[0] in "125" and t[1] == digit for t in tokens):
            blockers.append(name)
    holes = "yes" if any(t[0] == "0" for t in tokens) else ""
    targets = json.loads((ROOT / "assets" / "Quillfen_Targets" / f"Level{n}.json").read_text())["targets_GTLC"]
    described = []
    for t in targets:
        if t["type_GTLC"] == 0:
            described.append(f"score {t['targetCount_GTLC']}")
        elif t["type_GTLC"] == 1:
            described.append(f"{t['targetCount_GTLC']} of colour {t['color_GTLC']}")
        elif t["type_GTLC"] == 2:
            described.append(f"{t['targetCount_GTLC']} × {t['icon_GTLC']}")
        else:
            described.append(f"{t['targetCount_GTLC']} chunk layers")
    limit = f"{amount} {'s' if kind == '1' else 'moves'}"
    return f"{cols}×{rows}", field("COLOR LIMIT"), limit, field("STARS"), "; ".join(described), \
        ", ".join(blockers) or "–", holes


def main():
    greedy = {s["level"]: s for s in json.load(open(sys.argv[1]))["levels"]}
    look = {s["level"]: s for s in json.load(open(sys.argv[2]))["levels"]}
    print("| Level | Board | Colours | Limit | Stars | Targets | Blockers | Holes | Band | Greedy | Lookahead |")
    print("|------:|-------|--------:|-------|-------|---------|----------|-------|-----:|-------:|----------:|")
    for n in sorted(greedy):
        size, colours, limit, stars, targets, blockers, holes = describe(n)
        low, high = bands.band(n)
        g = greedy[n]["winRate"]
        lk = f"{100 * look[n]['winRate']:.0f}%" if n in look else ""
        print(f"| {n} | {size} | {colours} | {limit} | {stars} | {targets} | {blockers} | {holes} | "
              f"{100 * low:.0f}–{100 * high:.0f}% | {100 * g:.1f}% | {lk} |")


if __name__ == "__main__":
    main()
