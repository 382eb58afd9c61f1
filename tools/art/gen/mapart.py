"""Map art: level buttons in their three states, the path stones, the ground of each group of levels
(pictures whose edges all match, so any two join), the map's finish and the walker."""

import math
import random

from common import Doc, bezier_loop, ellipse_pts, f, mix, poly_d, star_pts
from pieces import PALETTES, VEGETABLES, highlight


def level_button_svg(state):
    """A round level button; the number is set at run time, so the middle stays plain."""
    doc = Doc()
    if state == "current":
        g = doc.rad(64, 62, 64, [(0, "#fff6a0", 0), (0.66, "#fff6a0", 0), (0.76, "#ffe066", 0.95),
                                 (1, "#ffe066", 0)])
        doc.circle(64, 62, 63, fill=g)
    doc.ellipse(64, 104, 42, 10, fill="#000000", opacity=0.3)
    colours = {"open": ("#8fd8ff", "#2a7fd4", "#123e73"), "current": ("#ffe27a", "#f09a10", "#7a4205"),
               "locked": ("#c4c9d2", "#8d94a1", "#4a505a")}
    top, bottom, edge = colours[state]
    doc.circle(64, 70, 46, fill=mix(edge, "#000000", 0.15))
    g = doc.lin(0, 14, 0, 108, [(0, top), (1, bottom)])
    doc.circle(64, 62, 46, fill=g, stroke=edge, sw=5)
    doc.circle(64, 62, 38, fill="none", stroke="#ffffff", sw=3, opacity=0.45 if state != "locked" else 0.25)
    doc.ellipse(64, 38, 28, 11, fill="#ffffff", opacity=0.45 if state != "locked" else 0.25)
    return doc.text()


def aim_score_svg():
    """The score target on a level button: a small bullseye."""
    doc = Doc()
    doc.circle(64, 66, 54, fill="#5a1a10")
    for r, c in ((50, "#ffffff"), (40, "#e8352c"), (30, "#ffffff"), (20, "#e8352c"), (9, "#ffe23d")):
        doc.circle(64, 62, r, fill=c)
    doc.circle(64, 62, 50, fill="none", stroke="#5a1a10", sw=5)
    return doc.text()


def path_stone_svg():
    """A stepping stone of the map path between two level buttons."""
    doc = Doc()
    doc.ellipse(64, 76, 52, 34, fill="#000000", opacity=0.22)
    g = doc.lin(0, 30, 0, 100, [(0, "#fff4d2"), (1, "#d9b77a")])
    doc.ellipse(64, 64, 52, 34, fill=g, stroke="#8a6a3a", sw=6)
    doc.ellipse(52, 54, 18, 8, fill="#ffffff", opacity=0.5)
    return doc.text()


BG_W = 720
# One group of levels: ten buttons 1.25 map units apart on a picture 5.625 units wide.
BG_H = 1600
# The finish above the last group, 3 map units tall.
CAP_H = 384
# One ground for each world, as its level screen's garden: summer garden, orchard, dusk meadow,
# greenhouse, autumn field.
GROUND = {1: ("#9fd66a", "#7cc04e"), 2: ("#b9d65e", "#94b844"), 3: ("#8fb87e", "#6f9a70"),
          4: ("#a6dcb6", "#84c49c"), 5: ("#d9c36a", "#b8a048")}
BANK = "#d8c08a"
HEDGE = ("#2f7a2c", "#4f9f3c", "#1d4f1c")


def river_x(y):
    """The stream's course: the same at the top and the bottom of every picture, so pictures join."""
    return 618 + 36 * math.sin(2 * math.pi * y / BG_H) + 12 * math.sin(4 * math.pi * y / BG_H + 1)


def _wrap_positions(y, margin, height):
    """Copies of a feature near the top or bottom edge, so the picture tiles with itself."""
    ys = [y]
    if y < margin:
        ys.append(y + height)
    if y > height - margin:
        ys.append(y - height)
    return ys


def _tree(doc, x, y, s, leaves):
    """A round tree; `leaves` is three greens (light to dark), or True for autumn and False for summer."""
    if isinstance(leaves, bool):
        leaves = ("#ffb347", "#e0662a", "#8a3a12") if leaves else ("#9fe37a", "#3f9a34", "#1d5a1c")
    doc.ellipse(x, y + 30 * s, 34 * s, 9 * s, fill="#000000", opacity=0.18)
    doc.rect(x - 6 * s, y, 12 * s, 32 * s, rx=4 * s, fill="#7a4a22", stroke="#3f2410", sw=2)
    g = doc.rad(x - 12 * s, y - 40 * s, 60 * s, [(0, leaves[0]), (0.55, leaves[1]), (1, leaves[2])])
    for dx, dy, r in ((0, -36, 30), (-22, -18, 22), (22, -18, 22), (0, -10, 24)):
        doc.circle(x + dx * s, y + dy * s, r * s, fill=g, stroke=mix(leaves[2], "#000000", 0.3), sw=2.5)
    for dx, dy, r in ((0, -36, 30), (-22, -18, 22), (22, -18, 22), (0, -10, 24)):
        doc.circle(x + dx * s, y + dy * s, r * s - 1.3, fill=g)
    doc.ellipse(x - 10 * s, y - 50 * s, 10 * s, 6 * s, fill="#ffffff", opacity=0.3)


def _flower(doc, x, y, c):
    for i in range(5):
        a = 2 * math.pi * i / 5
        doc.circle(x + 5 * math.cos(a), y + 5 * math.sin(a), 4, fill=c)
    doc.circle(x, y, 3, fill="#ffe066")


def _bed(doc, x, y, colour):
    """A small garden bed with a row of its vegetable."""
    doc.rect(x - 70, y - 24, 140, 48, rx=20, fill="#8a5a32", stroke="#4a2e16", sw=3)
    doc.rect(x - 62, y - 18, 124, 36, rx=16, fill="#6b4224")
    for i in range(3):
        doc.group("translate(%s %s) scale(0.34) translate(-64 -64)" % (f(x - 40 + 40 * i), f(y - 6)))
        VEGETABLES[colour](doc, PALETTES[colour], None)
        doc.end()


def _stream(doc, y0, y1, offset):
    """The stream between picture heights y0 and y1; `offset` is where this picture's top lies on its course."""
    left = [(river_x(y + offset) - 32, y) for y in range(y0 - 20, y1 + 21, 20)]
    right = [(river_x(y + offset) + 32, y) for y in range(y1 + 20, y0 - 21, -20)]
    bank = [(x - 10, y) for x, y in left] + [(x + 10, y) for x, y in right]
    doc.path(poly_d(bank), fill=BANK)
    water = doc.lin(560, 0, 680, 0, [(0, "#5ab8e8"), (0.5, "#8ad8ff"), (1, "#3a98d0")])
    doc.path(poly_d(left + right), fill=water)
    for y in range(y0 + 30, y1, 90):
        x = river_x(y + offset)
        doc.path("M%s %s q12 -6 24 0" % (f(x - 16), f(y)), stroke="#ffffff", sw=3, opacity=0.6)


def _hedge(doc, y):
    """The hedge where two pictures meet, centred on the picture edge at y; the same in every picture,
    so its two halves make one hedge and hide the change of ground."""
    gap = river_x(0)
    for part, (colour, r, dy) in enumerate(((HEDGE[2], 25, 3), (HEDGE[0], 23, 0), (HEDGE[1], 14, -6))):
        x = -12.0
        while x < BG_W + 20:
            if abs(x - gap) > 50:
                wobble = 4 * math.sin(x * 0.37)
                doc.circle(x, y + dy + wobble, r + (2 if part == 1 and int(x) % 3 == 0 else 0), fill=colour)
            x += 24


def map_background_svg(variant):
    """The ground of one group of levels; its top and bottom edges match every other group's."""
    doc = Doc(BG_W, BG_H)
    grass = GROUND[variant]
    doc.rect(0, 0, BG_W, BG_H, fill=grass[0])
    rnd = random.Random(20 + variant)
    for _ in range(30):
        x, y = rnd.uniform(0, BG_W), rnd.uniform(90, BG_H - 90)
        rx, ry = rnd.uniform(60, 150), rnd.uniform(30, 60)
        doc.ellipse(x, y, rx, ry, fill=grass[1], opacity=0.45)
    _stream(doc, 0, BG_H, 0)
    for _ in range(70):
        x, y = rnd.uniform(14, 540), rnd.uniform(60, BG_H - 60)
        _flower(doc, x, y, rnd.choice(["#ffffff", "#ff8ab0", "#ffd24a", "#b78cff"]))
    # The path of level buttons winds between x 160 and 500: beds and trees keep to its sides.
    beds = {1: [(92, 330, 0), (92, 1010, 1)], 2: [(92, 300, 2), (92, 980, 3)],
            3: [(92, 310, 4), (92, 990, 1)], 4: [(92, 290, 3), (92, 970, 2)],
            5: [(92, 280, 5), (92, 960, 0)]}[variant]
    for x, y, c in beds:
        _bed(doc, x, y, c)
    leaves = {1: ("#9fe37a", "#3f9a34", "#1d5a1c"), 2: ("#c8e86a", "#6aa030", "#2f5a14"),
              3: ("#b8d98a", "#5a8a4a", "#2a4a2a"), 4: ("#a8f0c8", "#3aa070", "#1a5a3a"),
              5: ("#ffb347", "#e0662a", "#8a3a12")}[variant]
    # Trees stand clear of the picture's edges, where the hedge runs.
    for x, y in ((48, 170), (44, 640), (52, 1280), (40, 1500)):
        _tree(doc, x, y, 1.0, leaves)
    for x, y in ((690, 420), (695, 1120)):
        _tree(doc, x, y, 0.7, leaves)
    _hedge(doc, 0)
    _hedge(doc, BG_H)
    return doc.text()


def map_finish_svg():
    """The end of the map above the last group: the stream ends in a pond under a rainbow."""
    doc = Doc(BG_W, CAP_H)
    doc.rect(0, 0, BG_W, CAP_H, fill="#a8dc78")
    sky = doc.lin(0, 0, 0, 180, [(0, "#8ad0ff"), (1, "#d8f2ff")])
    doc.rect(0, 0, BG_W, 170, fill=sky)
    for i, c in enumerate(("#ff5a4a", "#ff9a2e", "#ffe23d", "#6fdc4f", "#5ab8e8", "#9a7ae8")):
        r = 300 - i * 14
        doc.path("M%s 190 A%s %s 0 0 1 %s 190" % (f(360 - r), f(r), f(r), f(360 + r)), stroke=c, sw=14,
                 opacity=0.8)
    doc.path("M0 170 Q180 130 360 168 Q540 205 720 160 L720 %s L0 %s Z" % (f(CAP_H), f(CAP_H)), fill="#a8dc78")
    # The stream comes up from the group below and ends in a pond.
    _stream(doc, 250, CAP_H, BG_H - CAP_H)
    doc.ellipse(river_x(250 + BG_H - CAP_H) - 20, 240, 100, 44, fill=BANK)
    doc.ellipse(river_x(250 + BG_H - CAP_H) - 20, 240, 86, 34, fill="#6ac4ee")
    for x, y in ((60, 250), (200, 215), (470, 320)):
        _tree(doc, x, y, 0.9, ("#9fe37a", "#3f9a34", "#1d5a1c"))
    _hedge(doc, CAP_H)
    return doc.text()


def walker_svg(frame):
    """A little gardener in a straw hat; frames 1 and 2 swap the stride."""
    doc = Doc()
    doc.ellipse(64, 120, 28, 6, fill="#000000", opacity=0.3)
    stride = 8 if frame == 1 else -8
    for sgn in (-1, 1):
        x = 64 + sgn * 10
        fx = x + sgn * stride * 0.6
        doc.path("M%s 92 L%s 114" % (f(x), f(fx)), stroke="#2a3b6a", sw=10)
        doc.ellipse(fx + 3, 116, 9, 5, fill="#5a3418", stroke="#2b170a", sw=2)
    # Body with dungarees.
    g = doc.lin(0, 62, 0, 100, [(0, "#5a8ae0"), (1, "#2f5ab0")])
    doc.rect(44, 62, 40, 38, rx=14, fill=g, stroke="#1c3366", sw=3)
    doc.rect(52, 66, 24, 16, rx=4, fill="#ffffff", opacity=0.25)
    for sgn in (-1, 1):
        hx = 64 + sgn * 24 - sgn * stride * 0.4
        doc.path("M%s 70 L%s 88" % (f(64 + sgn * 18), f(hx)), stroke="#f2c49a", sw=8)
        doc.circle(hx, 90, 5, fill="#f2c49a", stroke="#8a5a3a", sw=1.5)
    # Head, cheeks, eyes and the hat.
    g = doc.rad(58, 38, 30, [(0, "#ffe2c6"), (1, "#e8a878")])
    doc.circle(64, 44, 20, fill=g, stroke="#8a5a3a", sw=3)
    doc.circle(56, 46, 3, fill="#2a1a10")
    doc.circle(72, 46, 3, fill="#2a1a10")
    doc.circle(55, 45, 1, fill="#ffffff")
    doc.circle(71, 45, 1, fill="#ffffff")
    doc.ellipse(52, 53, 4, 2.5, fill="#ff8a8a", opacity=0.7)
    doc.ellipse(76, 53, 4, 2.5, fill="#ff8a8a", opacity=0.7)
    doc.path("M59 55 Q64 60 69 55", stroke="#6a2a1a", sw=2.2)
    hat = doc.lin(0, 14, 0, 36, [(0, "#ffe48a"), (1, "#d8a030")])
    doc.ellipse(64, 32, 34, 8, fill=hat, stroke="#7a5210", sw=3)
    doc.path("M46 32 Q46 12 64 12 Q82 12 82 32 Z", fill=hat, stroke="#7a5210", sw=3)
    doc.path("M47 28 L81 28", stroke="#e8352c", sw=5)
    # A carrot in the satchel, to keep the garden theme.
    doc.group("translate(88 78) scale(0.3) translate(-64 -64)")
    VEGETABLES[1](doc, PALETTES[1], None)
    doc.end()
    return doc.text()
