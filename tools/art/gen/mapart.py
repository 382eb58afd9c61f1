"""Map art: level buttons in their three states, two vertically tileable backgrounds and the walker."""

import math
import random

from common import Doc, bezier_loop, ellipse_pts, f, mix, poly_d, star_pts
from pieces import PALETTES, VEGETABLES, highlight


def level_button_svg(state):
    doc = Doc()
    if state == "current":
        g = doc.rad(64, 64, 64, [(0, "#fff6a0", 0), (0.7, "#fff6a0", 0), (0.8, "#ffe066", 0.9),
                                 (1, "#ffe066", 0)])
        doc.circle(64, 64, 63, fill=g)
    doc.ellipse(64, 104, 42, 10, fill="#000000", opacity=0.3)
    colours = {"open": ("#8fd8ff", "#2a7fd4", "#123e73"), "current": ("#ffe27a", "#f09a10", "#7a4205"),
               "locked": ("#c4c9d2", "#7d8594", "#3a3f48")}
    top, bottom, edge = colours[state]
    doc.circle(64, 70, 46, fill=mix(edge, "#000000", 0.15))
    g = doc.lin(0, 14, 0, 108, [(0, top), (1, bottom)])
    doc.circle(64, 62, 46, fill=g, stroke=edge, sw=5)
    doc.circle(64, 62, 38, fill="none", stroke="#ffffff", sw=3, opacity=0.45)
    doc.ellipse(64, 38, 28, 11, fill="#ffffff", opacity=0.45)
    if state == "locked":
        doc.path("M52 60 L52 52 Q52 40 64 40 Q76 40 76 52 L76 60", stroke="#3a3f48", sw=10)
        doc.path("M52 60 L52 52 Q52 40 64 40 Q76 40 76 52 L76 60", stroke="#e2e6ec", sw=5)
        g2 = doc.lin(0, 58, 0, 88, [(0, "#ffd866"), (1, "#d68a0c")])
        doc.rect(44, 58, 40, 30, rx=7, fill=g2, stroke="#6a4005", sw=3.5)
        doc.circle(64, 71, 4.5, fill="#5a3603")
        doc.path("M64 72 L64 80", stroke="#5a3603", sw=4)
    return doc.text()


BG_W, BG_H = 720, 1280


def _wrap_positions(y, margin):
    """Copies of a feature near the top or bottom edge, so the background tiles without a seam."""
    ys = [y]
    if y < margin:
        ys.append(y + BG_H)
    if y > BG_H - margin:
        ys.append(y - BG_H)
    return ys


def _tree(doc, x, y, s, autumn):
    doc.ellipse(x, y + 30 * s, 34 * s, 9 * s, fill="#000000", opacity=0.18)
    doc.rect(x - 6 * s, y, 12 * s, 32 * s, rx=4 * s, fill="#7a4a22", stroke="#3f2410", sw=2)
    cols = ("#ffb347", "#e0662a", "#8a3a12") if autumn else ("#9fe37a", "#3f9a34", "#1d5a1c")
    g = doc.rad(x - 12 * s, y - 40 * s, 60 * s, [(0, cols[0]), (0.55, cols[1]), (1, cols[2])])
    for dx, dy, r in ((0, -36, 30), (-22, -18, 22), (22, -18, 22), (0, -10, 24)):
        doc.circle(x + dx * s, y + dy * s, r * s, fill=g, stroke=mix(cols[2], "#000000", 0.3), sw=2.5)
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


def map_background_svg(variant):
    doc = Doc(BG_W, BG_H)
    autumn = variant == 2
    grass = ("#9fd66a", "#7cc04e") if not autumn else ("#d9c36a", "#b8a048")
    doc.rect(0, 0, BG_W, BG_H, fill=grass[0])
    rnd = random.Random(20 + variant)
    # Soft meadow patches, wrapped at the edges.
    for _ in range(26):
        x, y = rnd.uniform(0, BG_W), rnd.uniform(0, BG_H)
        rx, ry = rnd.uniform(60, 150), rnd.uniform(30, 70)
        for yy in _wrap_positions(y, 80):
            doc.ellipse(x, yy, rx, ry, fill=grass[1], opacity=0.45)
    # A stream whose course repeats every tile height: x(y) is periodic in BG_H.
    def river_x(y):
        return 560 + 70 * math.sin(2 * math.pi * y / BG_H) + 25 * math.sin(4 * math.pi * y / BG_H + 1)
    if True:
        left = [(river_x(y) - 38, y) for y in range(-20, BG_H + 21, 20)]
        right = [(river_x(y) + 38, y) for y in range(BG_H + 20, -21, -20)]
        bank = [(x - 10, y) for x, y in left] + [(x + 10, y) for x, y in right]
        doc.path(poly_d(bank), fill="#d8c08a" if not autumn else "#c8a070")
        water = doc.lin(480, 0, 640, 0, [(0, "#5ab8e8"), (0.5, "#8ad8ff"), (1, "#3a98d0")])
        doc.path(poly_d(left + right), fill=water)
        for y in range(30, BG_H, 90):
            x = river_x(y)
            doc.path("M%s %s q12 -6 24 0" % (f(x - 16), f(y)), stroke="#ffffff", sw=3, opacity=0.6)
    # Flowers and garden beds on the left, trees along both sides; all away from the tile seam.
    for _ in range(60):
        x, y = rnd.uniform(20, 460), rnd.uniform(20, BG_H - 20)
        _flower(doc, x, y, rnd.choice(["#ffffff", "#ff8ab0", "#ffd24a", "#b78cff"]))
    beds = [(130, 230, 0), (300, 520, 3), (140, 820, 1), (300, 1090, 4)] if not autumn else \
        [(300, 200, 2), (130, 480, 5), (300, 780, 0), (140, 1060, 1)]
    for x, y, c in beds:
        _bed(doc, x, y, c)
    trees = [(50, 120), (660, 360), (420, 300), (40, 620), (680, 900), (430, 960), (60, 1180), (690, 90)]
    for x, y in trees:
        _tree(doc, x + (0 if not autumn else 20), y + (0 if not autumn else 60), 1.1, autumn)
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
