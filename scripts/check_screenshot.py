#!/usr/bin/env python3
"""Checks the desktop screenshots of the showcase scene, with nothing beyond the standard library.

    check_screenshot.py layout SHOT.png               prints the script the drag test feeds the game
    check_screenshot.py board SHOT.png                 the picture is not blank and shows the checkerboard
    check_screenshot.py swapped BEFORE.png AFTER.png   the dragged pair of pieces changed places

The layout mirrors tools/make_showcase.py and the camera fitting of the showcase board."""
import struct
import sys
import zlib

COLUMNS = ROWS = 9
PITCH = 0.82
BOARD_Y = -0.6
COVERED = {(0, 0), (7, 7), (8, 4), (3, 1), (4, 1), (5, 1), (1, 4)}  # blockers and chunks hide the cell
DRAG_FROM, DRAG_TO = (3, 6), (4, 6)


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise SystemExit(f"{path}: unsupported PNG form (depth {depth}, colour {colour})")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


class Shot:
    def __init__(self, path):
        self.width, self.height, self.channels, self.rows = read_png(path)
        aspect = self.width / self.height
        ortho = max(7.0, (COLUMNS * PITCH * 0.5 + 0.2) / aspect)
        self.unit = 2.0 * ortho / self.height

    def screen(self, x, y):
        return self.width / 2 + x / self.unit, self.height / 2 - y / self.unit

    def cell(self, c, r, dx=0.0, dy=0.0):
        return self.screen((c - (COLUMNS - 1) / 2 + dx) * PITCH, BOARD_Y + (r - (ROWS - 1) / 2 + dy) * PITCH)

    def patch(self, sx, sy, half=3):
        total = [0, 0, 0]
        count = 0
        for y in range(int(sy) - half, int(sy) + half + 1):
            for x in range(int(sx) - half, int(sx) + half + 1):
                px = self.rows[y][x * self.channels:x * self.channels + 3]
                for k in range(3):
                    total[k] += px[k]
                count += 1
        return [v / count for v in total]


def luminance(rgb):
    return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]


def check_board(path):
    shot = Shot(path)
    colours = set()
    for y in range(0, shot.height, 7):
        row = shot.rows[y]
        for x in range(0, shot.width, 7):
            colours.add(bytes(row[x * shot.channels:x * shot.channels + 3]))
    if len(colours) < 200:
        raise SystemExit(f"{path}: looks blank ({len(colours)} colours)")
    # The corners of each cell peek out from behind its piece. The cells are shaded corner to corner,
    # so each corner is judged against the same corner of the other cells; a leaf may hide one.
    cells = [(c, r) for c in range(COLUMNS) for r in range(ROWS) if (c, r) not in COVERED]
    corners = [(-0.42, -0.42), (-0.42, 0.42), (0.42, -0.42), (0.42, 0.42)]
    votes = {cell: 0 for cell in cells}
    gaps = []
    for dx, dy in corners:
        values = {cell: luminance(shot.patch(*shot.cell(*cell, dx, dy), half=1)) for cell in cells}
        ordered = sorted(values.values())
        middle = (ordered[len(ordered) // 2 - 1] + ordered[len(ordered) // 2]) / 2
        light = sorted(v for cell, v in values.items() if (cell[0] + cell[1]) % 2 == 0)
        dark = sorted(v for cell, v in values.items() if (cell[0] + cell[1]) % 2 == 1)
        gaps.append(light[len(light) // 2] - dark[len(dark) // 2])
        for cell, value in values.items():
            votes[cell] += (value > middle) == ((cell[0] + cell[1]) % 2 == 0)
    wrong = sorted(cell for cell, count in votes.items() if count < 3)
    print(f"{path}: {shot.width}x{shot.height}, {len(colours)} colours; light minus dark cell corners: "
          + ", ".join(f"{g:.0f}" for g in gaps))
    if wrong or min(gaps) < 4:
        raise SystemExit(f"{path}: checkerboard broken at {wrong}")


def check_swapped(before_path, after_path):
    before, after = Shot(before_path), Shot(after_path)
    a0, b0 = before.patch(*before.cell(*DRAG_FROM)), before.patch(*before.cell(*DRAG_TO))
    a1, b1 = after.patch(*after.cell(*DRAG_FROM)), after.patch(*after.cell(*DRAG_TO))
    distance = lambda p, q: sum(abs(x - y) for x, y in zip(p, q))
    print(f"swap: before {a0} {b0}; after {a1} {b1}")
    if distance(a0, b0) < 30:
        raise SystemExit("the dragged pieces look alike; the test cannot tell a swap")
    if distance(a1, b0) > 20 or distance(b1, a0) > 20:
        raise SystemExit("the dragged pieces did not change places")


def layout(path):
    shot = Shot(path)
    (x0, y0), (x1, y1) = shot.cell(*DRAG_FROM), shot.cell(*DRAG_TO)
    # Window coordinates equal pixels under the virtual display.
    print(f"0 down {x0:.0f} {y0:.0f}")
    for i, t in enumerate((0.15, 0.4, 0.7, 1.0)):
        print(f"{50 * (i + 1)} move {x0 + (x1 - x0) * t:.0f} {y0:.0f}")
    print(f"260 up {x1:.0f} {y1:.0f}")


if __name__ == "__main__":
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    if command == "board" and len(sys.argv) == 3:
        check_board(sys.argv[2])
    elif command == "swapped" and len(sys.argv) == 4:
        check_swapped(sys.argv[2], sys.argv[3])
    elif command == "layout" and len(sys.argv) == 3:
        layout(sys.argv[2])
    else:
        raise SystemExit(__doc__)
