"""The picture tutorial's pages: small scenes built from the game's own piece, board and booster art.

Each page is one document; the pictures it shows are other documents of the catalogue set inside it,
their gradient names kept apart so that nanosvg never mixes two pictures' gradients.
"""

import re

import board
import pieces
import ui
from common import Doc, f, poly_d

W, H = 384, 256
CELL = 60
ARROW = "#ffd84a"
ARROW_EDGE = "#7a4a10"


def embed(doc, svg_text, x, y, size, angle=0.0):
    """Sets another picture (drawn on a 128 square) inside `doc`, its centre at (x, y), `size` wide."""
    m = re.search(r"<defs>\n(.*?)\n</defs>\n", svg_text, re.S)
    defs = m.group(1) if m else ""
    body = svg_text[m.end():] if m else svg_text.split("\n", 1)[1]
    body = body.rsplit("</svg>", 1)[0]
    doc.count += 1
    prefix = "p%d_" % doc.count

    def rename(text):
        return re.sub(r'(id="|url\(#)g(\d+)', lambda k: k.group(1) + prefix + k.group(2), text)

    if defs:
        doc.defs.append(rename(defs))
    s = size / 128.0
    turn = " rotate(%s 64 64)" % f(angle) if angle else ""
    doc.add('<g transform="translate(%s %s) scale(%s)%s">' % (f(x - size / 2), f(y - size / 2), f(s), turn))
    doc.add(rename(body).strip())
    doc.add("</g>")


def cells(doc, x0, y0, cols, rows, size=CELL):
    """A small checkerboard with its top-left corner at (x0, y0); gives each cell's centre."""
    centres = {}
    for r in range(rows):
        for c in range(cols):
            cx, cy = x0 + c * size + size / 2, y0 + r * size + size / 2
            embed(doc, board.cell_svg((c + r) % 2 == 0), cx, cy, size)
            centres[(c, r)] = (cx, cy)
    return centres


def arrow(doc, x0, y0, x1, y1, width=14):
    """A fat arrow from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length = (dx * dx + dy * dy) ** 0.5
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux
    head = width * 1.6
    bx, by = x1 - ux * head, y1 - uy * head
    w = width / 2
    pts = [(x0 + nx * w, y0 + ny * w), (bx + nx * w, by + ny * w), (bx + nx * head * 0.7, by + ny * head * 0.7),
           (x1, y1), (bx - nx * head * 0.7, by - ny * head * 0.7), (bx - nx * w, by - ny * w),
           (x0 - nx * w, y0 - ny * w)]
    doc.path(poly_d(pts), fill=ARROW, stroke=ARROW_EDGE, sw=3)


def page(draw):
    doc = Doc(W, H)
    doc.rect(4, 4, W - 8, H - 8, rx=22, fill="#fff6df", stroke="#c99a5b", sw=4)
    draw(doc)
    return doc.text()


def swapping(doc):
    at = cells(doc, 102, 38, 3, 3)
    layout = {(0, 0): 3, (1, 0): 4, (2, 0): 1, (0, 1): 0, (1, 1): 0, (2, 1): 2, (0, 2): 4, (1, 2): 1,
              (2, 2): 0}
    for cell, colour in layout.items():
        embed(doc, pieces.piece_svg(colour), at[cell][0], at[cell][1], CELL - 6)
    (x0, y0), (x1, y1) = at[(2, 2)], at[(2, 1)]
    arrow(doc, x0 + 42, y0 + 10, x1 + 42, y1 - 8, width=12)
    embed(doc, ui.hand_svg(), x0 + 34, y0 + 28, 70)


def stripes(doc):
    at = cells(doc, 20, 98, 4, 1)
    for c in range(4):
        embed(doc, pieces.piece_svg(1), at[(c, 0)][0], at[(c, 0)][1], CELL - 6)
    arrow(doc, 270, 128, 306, 128)
    embed(doc, pieces.piece_svg(1, "h"), 340, 128, 66)


def packages(doc):
    at = cells(doc, 30, 38, 3, 3)
    for cell in [(0, 0), (0, 1), (0, 2), (1, 2), (2, 2)]:
        embed(doc, pieces.piece_svg(2), at[cell][0], at[cell][1], CELL - 6)
    arrow(doc, 230, 128, 280, 128)
    embed(doc, pieces.package_svg(2), 326, 128, 74)


def colour_bombs(doc):
    at = cells(doc, 14, 104, 5, 1, size=50)
    for c in range(5):
        embed(doc, pieces.piece_svg(4), at[(c, 0)][0], at[(c, 0)][1], 46)
    arrow(doc, 274, 129, 308, 129)
    embed(doc, pieces.bomb_svg(), 342, 129, 64)


def blockers(doc):
    at = cells(doc, 42, 98, 3, 1, size=100)
    x, y = at[(0, 0)]
    embed(doc, board.chunk_svg(False), x, y, 92)
    embed(doc, pieces.piece_svg(0), x, y, 80)
    x, y = at[(1, 0)]
    embed(doc, pieces.piece_svg(3), x, y, 80)
    embed(doc, board.wire_svg(), x, y, 96)
    x, y = at[(2, 0)]
    embed(doc, board.stiff_svg(), x, y, 92)


def boosters(doc):
    for k, kind in enumerate(["MoreMoves", "Bomb", "Hand", "Random_Color"]):
        embed(doc, ui.booster_svg(kind), 62 + k * 87, 128, 78)


PAGES = [
    ("swapping", swapping, "swapping two pieces to line up three"),
    ("stripes", stripes, "four in a row make a striped piece"),
    ("packages", packages, "an L or T shape makes a package"),
    ("colour_bombs", colour_bombs, "five in a row make a colour bomb"),
    ("blockers", blockers, "soil, wire and a crate"),
    ("boosters", boosters, "the boosters of play"),
]


def build():
    return [("lesson_%d_%s.svg" % (n + 1, name), page(draw), "picture tutorial page %d: %s" % (n + 1, what),
             "384 x 256, 4.2 x 2.8 units")
            for n, (name, draw, what) in enumerate(PAGES)]
