#!/usr/bin/env python3
"""Checks desktop screenshots of level 1 (a 9x9 board with its four corners cut), standard library only.

    check_level_screenshot.py board SHOT.png              not blank, and the cells show the checkerboard
    check_level_screenshot.py drags SHOT.png              prints a script of drags across the board
    check_level_screenshot.py changed BEFORE.png AFTER.png   pieces on the board changed

The layout follows the level view: the camera at the origin, sized to fit the pieces' span (the
screen fitting's rule), and the board slid in to x = -columns / 2.75, y = rows / 2.75 with cells
0.82 apart."""
import sys

from screenshot_png import luminance, read_png

COLUMNS = ROWS = 9
PITCH = 0.82
HOLES = {(0, 0), (8, 0), (0, 8), (8, 8)}
ORIGIN = (-COLUMNS / 2.75, ROWS / 2.75)


class Shot:
    def __init__(self, path):
        self.path = path
        self.width, self.height, self.channels, self.rows = read_png(path)
        span = (COLUMNS - 1) * PITCH
        view = max(span * self.height / self.width * 0.5 + 1.5, (span + 5) * 0.5 + 2, 4)
        self.unit = 2.0 * view / self.height

    def cell(self, c, r, dx=0.0, dy=0.0):
        x = ORIGIN[0] + (c + dx) * PITCH
        y = ORIGIN[1] - (r - dy) * PITCH
        return self.width / 2 + x / self.unit, self.height / 2 - y / self.unit

    def patch(self, sx, sy, half=3):
        total, count = [0, 0, 0], 0
        for y in range(int(sy) - half, int(sy) + half + 1):
            for x in range(int(sx) - half, int(sx) + half + 1):
                px = self.rows[y][x * self.channels:x * self.channels + 3]
                for k in range(3):
                    total[k] += px[k]
                count += 1
        return [v / count for v in total]


def cells():
    return [(c, r) for c in range(COLUMNS) for r in range(ROWS) if (c, r) not in HOLES]


def check_board(path):
    shot = Shot(path)
    colours = set()
    for y in range(0, shot.height, 7):
        for x in range(0, shot.width, 7):
            colours.add(bytes(shot.rows[y][x * shot.channels:x * shot.channels + 3]))
    if len(colours) < 200:
        raise SystemExit(f"{path}: looks blank ({len(colours)} colours)")
    # Cell corners peek out from behind the pieces; each corner is judged against the same corner of
    # the other cells, and a cell must agree with the checkerboard on most of its corners.
    corners = [(-0.36, -0.36), (-0.36, 0.36), (0.36, -0.36), (0.36, 0.36)]
    votes = {cell: 0 for cell in cells()}
    gaps = []
    for dx, dy in corners:
        values = {cell: luminance(shot.patch(*shot.cell(*cell, dx, dy), half=1)) for cell in cells()}
        ordered = sorted(values.values())
        middle = (ordered[len(ordered) // 2 - 1] + ordered[len(ordered) // 2]) / 2
        # An odd column count: cells with an even column + row have the plain (lighter) picture.
        light = sorted(v for cell, v in values.items() if (cell[0] + cell[1]) % 2 == 0)
        dark = sorted(v for cell, v in values.items() if (cell[0] + cell[1]) % 2 == 1)
        gaps.append(light[len(light) // 2] - dark[len(dark) // 2])
        for cell, value in values.items():
            votes[cell] += (value > middle) == ((cell[0] + cell[1]) % 2 == 0)
    wrong = sorted(cell for cell, count in votes.items() if count < 3)
    print(f"{path}: {shot.width}x{shot.height}, {len(colours)} colours; light minus dark cell corners: "
          + ", ".join(f"{g:.0f}" for g in gaps))
    if len(wrong) > 4 or min(gaps) < 2:
        raise SystemExit(f"{path}: checkerboard broken at {wrong}")


def drags(path):
    # One drag to the right neighbour in every other cell of the middle rows, 700 ms apart: on a board
    # of five colours some of them make a line, and the board changes.
    shot = Shot(path)
    t = 0
    for r in (2, 4, 6):
        for c in (1, 3, 5):
            (x0, y0), (x1, y1) = shot.cell(c, r), shot.cell(c + 1, r)
            print(f"{t} down {x0:.0f} {y0:.0f}")
            for i, f in enumerate((0.2, 0.5, 0.8, 1.0)):
                print(f"{t + 30 * (i + 1)} move {x0 + (x1 - x0) * f:.0f} {y0:.0f}")
            print(f"{t + 160} up {x1:.0f} {y1:.0f}")
            t += 1500


def check_changed(before_path, after_path):
    before, after = Shot(before_path), Shot(after_path)
    distance = lambda p, q: sum(abs(x - y) for x, y in zip(p, q))
    changed = [cell for cell in cells() if distance(before.patch(*before.cell(*cell)), after.patch(*after.cell(*cell))) > 60]
    print(f"{len(changed)} of {len(cells())} cells show another piece")
    if len(changed) < 3:
        raise SystemExit("the board did not change after the drags")


if __name__ == "__main__":
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    if command == "board" and len(sys.argv) == 3:
        check_board(sys.argv[2])
    elif command == "drags" and len(sys.argv) == 3:
        drags(sys.argv[2])
    elif command == "changed" and len(sys.argv) == 4:
        check_changed(sys.argv[2], sys.argv[3])
    else:
        raise SystemExit(__doc__)
