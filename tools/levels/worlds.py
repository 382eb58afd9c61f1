#!/usr/bin/env python3
"""Writes the level texts and target lists of levels 31 to 100 from the table below.

Boards are built from a shape (where the holes are) and layers of blockers laid on named regions.
LIMIT and STARS are written as placeholders the first time; tune.py sets them from simulator runs
and this script keeps what is already in a file's LIMIT and STARS lines when it writes it again.
"""

import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"

TOKENS = {
    "hole": "00", "plain": "10", "chunk": "20", "pair": "50", "wire": "13", "stiff": "14",
    "fixed": "16", "spread": "17", "chunkwire": "23", "chunkstiff": "24", "pairwire": "53",
}


def cells(name):
    """Named regions of a 9 x 9 board as (col, row) pairs."""
    all_cells = [(c, r) for r in range(9) for c in range(9)]
    regions = {
        "corners": [(0, 0), (8, 0), (0, 8), (8, 8)],
        "cut": [(0, 0), (1, 0), (0, 1), (8, 0), (7, 0), (8, 1), (0, 8), (1, 8), (0, 7), (8, 8), (7, 8), (8, 7)],
        "pockets": [(1, 2), (7, 2), (1, 6), (7, 6)],
        "midholes": [(4, 3), (4, 4)],
        "bars": [(2, 4), (3, 4), (5, 4), (6, 4)],
        "ring": [(2, 2), (6, 2), (2, 6), (6, 6), (4, 4)],
        "sides": [(0, 3), (0, 4), (0, 5), (8, 3), (8, 4), (8, 5)],
        "twin": [(2, 3), (2, 4), (6, 3), (6, 4)],
        "steps": [(1, 3), (3, 5), (5, 3), (7, 5)],
        "center3": [(c, r) for r in range(3, 6) for c in range(3, 6)],
        "center5": [(c, r) for r in range(2, 7) for c in range(2, 7)],
        "center": [(4, 4)],
        "diamond": [(c, r) for r in range(9) for c in range(9) if abs(c - 4) + abs(r - 4) <= 2],
        "cross": [(4, r) for r in range(9)] + [(c, 4) for c in range(9) if c != 4],
        "top": [(c, r) for r in range(0, 3) for c in range(9)],
        "top2": [(c, r) for r in range(0, 2) for c in range(9)],
        "bottom": [(c, r) for r in range(6, 9) for c in range(9)],
        "bottom2": [(c, r) for r in range(7, 9) for c in range(9)],
        "middle": [(c, r) for r in range(3, 6) for c in range(9)],
        "frame": [(c, r) for (c, r) in all_cells if c in (0, 8) or r in (0, 8)],
        "inner_frame": [(c, r) for (c, r) in all_cells if (c in (1, 7) and 1 <= r <= 7) or (r in (1, 7) and 1 <= c <= 7)],
        "four": [(2, 2), (6, 2), (2, 6), (6, 6)],
        "eight": [(2, 2), (6, 2), (2, 6), (6, 6), (4, 2), (2, 4), (6, 4), (4, 6)],
        "xcorners": [(1, 1), (7, 1), (1, 7), (7, 7)],
        "lanes": [(c, r) for r in range(2, 7) for c in (1, 4, 7)],
        "checker": [(c, r) for r in range(2, 7) for c in range(2, 7) if (c + r) % 2 == 0],
        "pillars": [(c, r) for r in range(3, 6) for c in (2, 6)],
        "left": [(c, r) for r in range(9) for c in range(0, 3)],
        "right": [(c, r) for r in range(9) for c in range(6, 9)],
        "all": all_cells,
    }
    return regions[name]


def board(shape, layers):
    grid = [["10"] * 9 for _ in range(9)]
    for name in shape:
        for c, r in cells(name):
            grid[r][c] = "00"
    for token, region in layers:
        for c, r in cells(region):
            if grid[r][c] != "00":
                grid[r][c] = TOKENS[token]
    return grid


def layers_of(grid):
    return sum(1 if t[0] == "2" else 2 if t[0] == "5" else 0 for row in grid for t in row)


# (level, mode, limit kind, colours, targets, holes, layers)
# mode: 0 score (targets = score), 1 colours (targets = [(colour, count)]), 2 ingredients
# (targets = [(1|2, count)]), 3 chunks (targets counted from the board). Limit kind "m" moves, "t" seconds.
LEVELS = [
    # World two: fixed and spreading blocks, met alone in the first world's last levels, now combined.
    (31, 1, "m", 5, [(0, 20), (2, 20)], ["corners"], [("fixed", "four")]),
    (32, 3, "m", 5, None, ["corners"], [("chunk", "center5"), ("spread", "center")]),
    (33, 2, "m", 5, [(1, 2)], [], [("fixed", "eight"), ("spread", "center")]),
    (34, 3, "m", 6, None, ["cut"], [("pair", "diamond"), ("chunk", "inner_frame"), ("fixed", "xcorners")]),
    (35, 0, "t", 5, 2500, ["corners"], [("spread", "four")]),
    (36, 1, "m", 5, [(1, 25), (3, 25)], ["corners"], [("wire", "pillars"), ("spread", "center")]),
    (37, 3, "m", 5, None, ["corners"], [("chunk", "middle"), ("stiff", "twin"), ("fixed", "four")]),
    (38, 2, "m", 5, [(1, 2), (2, 2)], [], [("spread", "four"), ("fixed", "xcorners")]),
    (39, 1, "m", 6, [(0, 25), (5, 25)], ["corners"], [("spread", "eight"), ("fixed", "center")]),
    (40, 3, "m", 6, None, ["cut"], [("chunk", "center5"), ("pair", "diamond"), ("chunkwire", "four"),
                                    ("fixed", "xcorners"), ("spread", "center")]),
    # World three: ingredients on boards with holes inside, which they fall across.
    (41, 2, "m", 5, [(1, 1)], ["corners", "midholes"], []),
    (42, 1, "m", 5, [(0, 20), (3, 20)], ["ring"], []),
    (43, 2, "m", 5, [(1, 2)], ["twin"], []),
    (44, 3, "m", 5, None, ["pockets"], [("chunk", "center5")]),
    (45, 0, "t", 5, 2200, ["ring"], []),
    (46, 2, "m", 5, [(1, 1), (2, 1)], ["bars"], [("wire", "top2")]),
    (47, 1, "m", 5, [(2, 25), (4, 25)], ["steps"], [("stiff", "four")]),
    (48, 2, "m", 5, [(2, 3)], ["midholes", "sides"], [("fixed", "xcorners")]),
    (49, 3, "m", 5, None, ["pockets"], [("pair", "center5")]),
    (50, 2, "m", 6, [(1, 2), (2, 2)], ["twin", "corners"], [("spread", "center"), ("stiff", "pillars")]),
    (51, 0, "m", 5, 2500, ["ring"], []),
    (52, 2, "m", 5, [(1, 2)], ["bars"], [("chunk", "bottom2")]),
    (53, 1, "t", 5, [(1, 25)], ["twin"], []),
    (54, 2, "m", 5, [(2, 2)], ["steps"], [("stiff", "lanes")]),
    (55, 0, "t", 5, 2600, ["pockets"], [("wire", "center3")]),
    (56, 3, "m", 5, None, ["ring"], [("chunk", "checker"), ("chunkwire", "four")]),
    (57, 2, "m", 5, [(1, 2), (2, 1)], ["midholes", "corners"], [("fixed", "four"), ("wire", "middle")]),
    (58, 1, "m", 6, [(0, 25), (4, 25)], ["sides"], [("stiff", "center3")]),
    (59, 2, "m", 5, [(1, 2), (2, 2)], ["steps"], [("spread", "four"), ("stiff", "top2")]),
    (60, 2, "m", 6, [(1, 3), (2, 2)], ["twin", "corners"], [("stiff", "top2"), ("wire", "middle"),
                                                            ("fixed", "xcorners")]),
    # World four: chunks against the clock.
    (61, 3, "t", 5, None, ["corners"], [("chunk", "center3")]),
    (62, 1, "m", 5, [(1, 25), (3, 25)], ["corners"], [("stiff", "four")]),
    (63, 3, "t", 5, None, ["corners"], [("pair", "center3"), ("chunk", "diamond")]),
    (64, 2, "m", 5, [(1, 2), (2, 1)], [], [("wire", "checker")]),
    (65, 0, "t", 5, 3000, ["cut"], []),
    (66, 3, "t", 5, None, ["corners"], [("chunk", "center5"), ("chunkwire", "eight")]),
    (67, 1, "t", 5, [(0, 25), (4, 25)], ["corners"], [("wire", "four")]),
    (68, 3, "t", 5, None, ["pockets"], [("chunk", "middle"), ("chunkstiff", "twin")]),
    (69, 2, "m", 5, [(1, 2), (2, 2)], ["twin"], [("fixed", "xcorners")]),
    (70, 3, "t", 6, None, ["cut"], [("chunk", "center5"), ("pair", "diamond"), ("chunkwire", "four"),
                                    ("chunkstiff", "pillars")]),
    (71, 0, "m", 5, 3000, ["corners"], [("wire", "four")]),
    (72, 3, "t", 5, None, ["corners"], [("chunk", "bottom"), ("fixed", "four")]),
    (73, 1, "m", 6, [(1, 25), (5, 25)], ["cut"], [("stiff", "pillars")]),
    (74, 3, "t", 5, None, ["corners"], [("chunk", "top"), ("spread", "center")]),
    (75, 0, "t", 6, 2500, ["corners"], [("stiff", "four")]),
    (76, 2, "m", 5, [(1, 2), (2, 2)], ["bars"], [("chunk", "top2"), ("wire", "four")]),
    (77, 3, "t", 5, None, ["ring", "corners"], [("pair", "center5")]),
    (78, 1, "t", 5, [(2, 30), (3, 30)], ["corners"], [("stiff", "eight")]),
    (79, 3, "t", 5, None, ["corners"], [("chunk", "frame"), ("chunkwire", "inner_frame"), ("spread", "center")]),
    (80, 3, "t", 6, None, ["cut"], [("pair", "center5"), ("chunk", "frame"), ("chunkwire", "eight"),
                                    ("chunkstiff", "pillars"), ("fixed", "xcorners"), ("spread", "center")]),
    # World five: colours to collect with wire over them.
    (81, 1, "m", 5, [(0, 20)], ["corners"], [("wire", "center3")]),
    (82, 3, "m", 5, None, ["corners"], [("chunkwire", "center3"), ("chunk", "diamond")]),
    (83, 1, "m", 5, [(1, 25), (4, 25)], ["corners"], [("wire", "center5")]),
    (84, 2, "m", 5, [(1, 2)], [], [("wire", "middle")]),
    (85, 0, "t", 5, 2800, ["corners"], [("wire", "checker")]),
    (86, 1, "m", 5, [(0, 25), (3, 25)], ["corners"], [("wire", "center5"), ("stiff", "four")]),
    (87, 3, "m", 5, None, ["cut"], [("pairwire", "center3"), ("chunkwire", "diamond"), ("chunk", "inner_frame")]),
    (88, 1, "t", 5, [(2, 30)], ["corners"], [("wire", "lanes")]),
    (89, 2, "m", 5, [(1, 2), (2, 2)], [], [("wire", "middle"), ("fixed", "xcorners")]),
    (90, 1, "m", 6, [(0, 30), (4, 30)], ["corners"], [("wire", "center5"), ("spread", "four")]),
    (91, 0, "m", 5, 3500, ["corners"], [("wire", "cross")]),
    (92, 1, "m", 5, [(1, 30), (3, 30)], ["ring"], [("wire", "middle")]),
    (93, 3, "m", 5, None, ["corners"], [("chunkwire", "center5"), ("chunkstiff", "four")]),
    (94, 1, "t", 6, [(0, 25), (5, 25)], ["corners"], [("wire", "checker")]),
    (95, 0, "t", 5, 3000, ["cut"], [("wire", "diamond")]),
    (96, 2, "m", 5, [(1, 2), (2, 2)], ["twin"], [("wire", "top")]),
    (97, 1, "m", 5, [(2, 30), (4, 30)], ["corners"], [("wire", "center5"), ("fixed", "four")]),
    (98, 3, "t", 5, None, ["corners"], [("chunkwire", "center5"), ("chunk", "frame")]),
    (99, 1, "m", 6, [(1, 25), (3, 25)], ["corners"], [("wire", "middle"), ("stiff", "pillars"), ("spread", "center")]),
    (100, 1, "m", 6, [(0, 30), (5, 30)], ["cut"], [("wire", "center5"), ("wire", "lanes"),
                                                           ("spread", "four"), ("fixed", "center")]),
]


def kept_lines(path):
    """The LIMIT and STARS lines of a level text written before, if any."""
    if not path.exists():
        return {}
    kept = {}
    for line in path.read_text().splitlines():
        for key in ("LIMIT", "STARS"):
            if line.startswith(key + " "):
                kept[key] = line
    return kept


def write_level(n, mode, kind, colours, targets, holes, layers):
    grid = board(holes, layers)
    text_path = ASSETS / "Levels" / f"{n}.txt"
    kept = kept_lines(text_path)
    limit = kept.get("LIMIT", "LIMIT 0/150" if kind == "m" else "LIMIT 1/400")
    if mode == 0:
        stars = kept.get("STARS", f"STARS {targets}/{targets * 2}/{targets * 3}")
        first = int(re.match(r"STARS (\d+)", stars).group(1))
        assert first == targets, (n, "a score level's target is its first star")
    else:
        stars = kept.get("STARS", "STARS 500/100000/200000")
    lines = [f"MODE {mode}", "SIZE 9/9", limit, f"COLOR LIMIT {colours}", stars]
    records = []
    if mode == 0:
        icon = "ui_clock" if kind == "t" else "ui_star_filled"
        records.append({"type_GTLC": 0, "icon_GTLC": icon, "targetCount_GTLC": targets})
    elif mode == 1:
        lines.append("COLLECT ITEMS " + "/".join(str(c) for c, _ in targets))
        lines.append("COLLECT COUNT " + "/".join(str(k) for _, k in targets))
        for c, k in targets:
            assert c < colours, (n, "a colour in play")
            records.append({"type_GTLC": 1, "icon_GTLC": f"piece_{c}", "color_GTLC": c, "targetCount_GTLC": k})
    elif mode == 2:
        lines.append("COLLECT ITEMS " + "/".join(str(i) for i, _ in targets))
        lines.append("COLLECT COUNT " + "/".join(str(k) for _, k in targets))
        for i, k in targets:
            records.append({"type_GTLC": 2, "icon_GTLC": f"ingredient_{i}", "targetCount_GTLC": k})
    else:
        records.append({"type_GTLC": 3, "icon_GTLC": "blocker_chunk", "targetCount_GTLC": layers_of(grid)})
    for record in records:
        record.setdefault("color_GTLC", 0)
        record["countCollected_GTLC"] = 0
    lines += [" ".join(row) for row in grid]
    text_path.write_text("\n".join(lines) + "\n")
    ordered = [{k: r[k] for k in ("type_GTLC", "icon_GTLC", "targetCount_GTLC", "color_GTLC", "countCollected_GTLC")}
               for r in records]
    (ASSETS / "Quillfen_Targets" / f"Level{n}.json").write_text(json.dumps({"targets_GTLC": ordered}, indent=2) + "\n")


def main():
    wanted = set(int(a) for a in sys.argv[1:])
    for entry in LEVELS:
        if not wanted or entry[0] in wanted:
            write_level(*entry)


if __name__ == "__main__":
    main()
