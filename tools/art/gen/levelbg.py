"""Backgrounds of the level screen, one per world of levels, seen from above like the map.

Each is a square drawn 24 x 24 world units behind the board, centred on the camera, so that it covers
the window at any shape. The board (about 7.5 units square, 415-785 here) sits in the middle and is kept
calm (an open lawn, a soft clearing). A phone held upright sees only x 380-820 and y 140-1060, so the
things that make each world (beds, pots, haystacks) sit in the bands above and below the board and in
the narrow strips beside it; wider windows see more of the trees and water further out.
"""

import math
import random

from common import Doc, f, mix, poly_d
from mapart import _bed, _flower, _tree

SIZE = 1200          # viewBox units; 50 a world unit
MID = SIZE / 2
BOARD_HALF = 200     # the board's half width with its frame, plus a little room


def _calm(x, y, margin=0):
    """True where the board sits: nothing busy goes there."""
    return abs(x - MID) < BOARD_HALF + margin and abs(y - MID) < BOARD_HALF + margin


def _scatter(rnd, count, margin, pick, tries=4000, span=(20, SIZE - 20)):
    """Up to `count` points in `span` (both axes), off the board by `margin` and `pick` apart."""
    placed = []
    for _ in range(tries):
        if len(placed) >= count:
            break
        x, y = rnd.uniform(*span), rnd.uniform(*span)
        if _calm(x, y, margin) or any(math.hypot(x - px, y - py) < pick for px, py in placed):
            continue
        placed.append((x, y))
    return placed


def _ground(doc, rnd, base, patch, patches=40):
    doc.rect(0, 0, SIZE, SIZE, fill=base)
    for _ in range(patches):
        x, y = rnd.uniform(0, SIZE), rnd.uniform(0, SIZE)
        doc.ellipse(x, y, rnd.uniform(70, 170), rnd.uniform(35, 80), fill=patch, opacity=0.4)


def _clearing(doc, colour, opacity=0.55, radius=330):
    """A soft, even lawn behind the board that quiets whatever lies under it."""
    g = doc.rad(MID, MID, radius, [(0, colour, opacity), (0.62, colour, opacity), (1, colour, 0)])
    doc.rect(MID - radius, MID - radius, 2 * radius, 2 * radius, fill=g)


def _shrub(doc, x, y, r, leaf="#4fae35", dark="#23691b", berry=None):
    doc.ellipse(x + 4, y + r * 0.7, r * 1.1, r * 0.35, fill="#000000", opacity=0.16)
    g = doc.rad(x - r * 0.3, y - r * 0.4, r * 1.3, [(0, mix(leaf, "#ffffff", 0.35)), (0.6, leaf), (1, dark)])
    doc.circle(x, y, r, fill=g, stroke=mix(dark, "#000000", 0.3), sw=2)
    if berry:
        for a in (0.6, 2.2, 3.9, 5.1):
            doc.circle(x + r * 0.55 * math.cos(a), y + r * 0.5 * math.sin(a), r * 0.14, fill=berry)


def _path_band(doc, points, width, fill, edge):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    doc.path(d, stroke=edge, sw=width + 10)
    doc.path(d, stroke=fill, sw=width)


def garden_svg():
    """Summer garden: lawn, gravel paths above and below the board, flower beds, shrubs and trees, and
    a stream further out."""
    doc = Doc(SIZE, SIZE)
    rnd = random.Random(101)
    _ground(doc, rnd, "#93cf62", "#7cbf4e")
    # A stream down the right-hand side, seen by wide windows.
    left = [(930 + 30 * math.sin(y / 170.0), y) for y in range(-20, SIZE + 21, 20)]
    right = [(x + 60, y) for x, y in left][::-1]
    doc.path(poly_d([(x - 12, y) for x, y in left] + [(x + 12, y) for x, y in right]), fill="#d8c08a")
    water = doc.lin(930, 0, 1000, 0, [(0, "#5ab8e8"), (0.5, "#8ad8ff"), (1, "#3a98d0")])
    doc.path(poly_d(left + right), fill=water)
    for y in range(40, SIZE, 110):
        x = 960 + 30 * math.sin(y / 170.0)
        doc.path("M%s %s q10 -5 20 0" % (f(x - 10), f(y)), stroke="#ffffff", sw=3, opacity=0.6)
    _path_band(doc, [(-20, 300), (300, 290), (600, 306), (930, 292)], 26, "#e9d9ae", "#c9b27e")
    _path_band(doc, [(-20, 905), (320, 918), (620, 900), (930, 912)], 26, "#e9d9ae", "#c9b27e")
    _clearing(doc, "#a3d873")
    for x, y in _scatter(rnd, 70, 20, 24, span=(300, 900)) + _scatter(rnd, 40, 30, 40):
        _flower(doc, x, y, rnd.choice(["#ffffff", "#ff8ab0", "#ffd24a", "#b78cff"]))
    for x, y, c in ((460, 205, 0), (745, 235, 3), (480, 1000, 1), (720, 1010, 4), (150, 600, 5), (150, 420, 2)):
        _bed(doc, x, y, c)
    for y in range(440, 780, 70):
        _shrub(doc, 395, y + (y // 70 % 2) * 20, 18, berry="#ff6a8a" if y % 140 else None)
        _shrub(doc, 805, y + 30 - (y // 70 % 2) * 20, 18, berry=None if y % 140 else "#ffd24a")
    for x, y in ((370, 150), (840, 170), (360, 1080), (850, 1070), (70, 330), (60, 820), (1130, 300),
                 (1140, 760), (100, 90), (1080, 1140)):
        _tree(doc, x, y, 1.1, False)
    return doc.text()


def _fruit_tree(doc, x, y, s, fruit):
    doc.ellipse(x + 6 * s, y + 34 * s, 40 * s, 11 * s, fill="#000000", opacity=0.18)
    doc.rect(x - 6 * s, y + 4 * s, 12 * s, 30 * s, rx=4 * s, fill="#7a4a22", stroke="#3f2410", sw=2)
    g = doc.rad(x - 12 * s, y - 20 * s, 50 * s, [(0, "#b7ec86"), (0.55, "#58aa3c"), (1, "#2b6d22")])
    doc.circle(x, y - 8 * s, 38 * s, fill=g, stroke="#1d4a16", sw=2.5)
    rnd = random.Random(int(x * 7 + y))
    for _ in range(7):
        a, r = rnd.uniform(0, 2 * math.pi), rnd.uniform(6, 28) * s
        fx, fy = x + r * math.cos(a), y - 8 * s + r * math.sin(a)
        doc.circle(fx, fy, 5.5 * s, fill=fruit, stroke=mix(fruit, "#000000", 0.45), sw=1.5)
        doc.circle(fx - 1.6 * s, fy - 1.8 * s, 1.6 * s, fill="#ffffff", opacity=0.6)


def orchard_svg():
    """Orchard: rows of fruit trees on mown stripes, a wooden fence and crates."""
    doc = Doc(SIZE, SIZE)
    rnd = random.Random(202)
    doc.rect(0, 0, SIZE, SIZE, fill="#a6d46a")
    # Mown stripes give the orchard its rows.
    for i in range(0, SIZE, 80):
        doc.rect(i, 0, 40, SIZE, fill="#98c95e", opacity=0.7)
    _clearing(doc, "#b2dc7a", 0.7)
    # Fence rails above and below the board.
    for y in (285, 915):
        doc.rect(0, y, SIZE, 8, fill="#8a5a32", stroke="#4a2e16", sw=2)
        doc.rect(0, y + 20, SIZE, 8, fill="#8a5a32", stroke="#4a2e16", sw=2)
        for x in range(10, SIZE, 60):
            doc.rect(x, y - 10, 12, 46, rx=3, fill="#a56e3e", stroke="#4a2e16", sw=2)
    fruits = ["#e8352c", "#f7cf2c", "#f7841e", "#e8352c"]
    k = 0
    for y in (90, 200, 1010, 1120):
        for x in range(70 if y in (90, 1120) else 20, SIZE, 150):
            _fruit_tree(doc, x + (y // 110 % 2) * 40, y, 1.0, fruits[k % len(fruits)])
            k += 1
    for y in range(380, 860, 140):
        for x in (70, 190, 1010, 1130):
            _fruit_tree(doc, x, y, 0.95, fruits[k % len(fruits)])
            k += 1
    # Berry bushes along the board's sides.
    for y in range(450, 780, 66):
        _shrub(doc, 393, y, 17, "#5aa83c", "#2b6d22", "#e8352c")
        _shrub(doc, 807, y + 33, 17, "#5aa83c", "#2b6d22", "#f7841e")
    # Crates of picked fruit between the fences and the board.
    for x, y, c in ((470, 355, "#e8352c"), (735, 350, "#f7cf2c"), (500, 860, "#f7841e"), (720, 855, "#e8352c")):
        doc.rect(x - 30, y - 20, 60, 40, rx=4, fill="#c08a52", stroke="#5a3418", sw=3)
        for i in range(5):
            doc.circle(x - 20 + i * 10, y - 20, 7, fill=c, stroke=mix(c, "#000000", 0.4), sw=1.5)
    for x, y in _scatter(rnd, 40, 30, 40):
        doc.ellipse(x, y, 9, 4, fill="#6aa83e", opacity=0.6)
    return doc.text()


def dusk_meadow_svg():
    """Meadow at dusk: cool blue-green grass, lavender, a pond and a few fireflies."""
    doc = Doc(SIZE, SIZE)
    rnd = random.Random(303)
    _ground(doc, rnd, "#4f7f6a", "#436f5e", 46)
    # A warm evening light across the middle, so the light board reads as lit.
    g = doc.rad(MID, MID - 40, 520, [(0, "#f2c48a", 0.32), (0.6, "#c9a0a8", 0.12), (1, "#6a5a8a", 0)])
    doc.rect(0, 0, SIZE, SIZE, fill=g)
    # A pond below the board, on the right.
    doc.ellipse(735, 985, 110, 62, fill="#2f5a66", stroke="#7a8f7a", sw=9)
    doc.ellipse(722, 972, 80, 38, fill="#4a7f90", opacity=0.7)
    doc.ellipse(700, 962, 30, 8, fill="#f2d2a0", opacity=0.45)
    for x, y in ((800, 1020), (668, 1010)):
        doc.ellipse(x, y, 14, 10, fill="#5f9a4a", stroke="#2f5a2a", sw=2)
    # Lavender rows above the board and below it on the left, and tufts beside it.
    for y in (120, 200, 280, 1130):
        for x in range(260, 1180, 46):
            if y > 1100 and x < 380:
                continue
            doc.ellipse(x, y, 14, 22, fill="#8a6ac8", opacity=0.85)
            doc.ellipse(x - 3, y - 6, 6, 9, fill="#b89ae8", opacity=0.7)
    for x, y in ((330, 860), (380, 930), (430, 1000), (330, 1010), (480, 930)):
        doc.ellipse(x, y, 14, 22, fill="#8a6ac8", opacity=0.85)
        doc.ellipse(x - 3, y - 6, 6, 9, fill="#b89ae8", opacity=0.7)
    for y in range(440, 800, 52):
        for x in (392, 808):
            for dx in (-7, 0, 7):
                doc.path("M%s %s q%s -14 %s -26" % (f(x + dx), f(y + 12), f(dx * 0.6), f(dx * 1.4)),
                         stroke="#6f9f6a", sw=3)
    _clearing(doc, "#5f8f78", 0.6)
    for x, y in _scatter(rnd, 40, 30, 34) + _scatter(rnd, 30, 20, 30, span=(330, 870)):
        _flower(doc, x, y, rnd.choice(["#d8d0f0", "#b78cff", "#ffe6a8"]))
    for x, y in ((70, 330), (1120, 330), (80, 700), (1130, 760), (1040, 1080), (980, 70)):
        _tree(doc, x, y, 1.2, False)
    # Darken the trees and lawn into the evening, then the fireflies on top.
    doc.rect(0, 0, SIZE, SIZE, fill="#1c2450", opacity=0.22)
    for x, y in _scatter(rnd, 18, 0, 90) + _scatter(rnd, 16, 0, 70, span=(340, 860)):
        glow = doc.rad(x, y, 16, [(0, "#fff6a0", 0.9), (0.4, "#ffe066", 0.4), (1, "#ffe066", 0)])
        doc.circle(x, y, 16, fill=glow)
    return doc.text()


def greenhouse_svg():
    """Greenhouse: a tiled floor between planting tables, glass roof bars and potted seedlings."""
    doc = Doc(SIZE, SIZE)
    rnd = random.Random(404)
    doc.rect(0, 0, SIZE, SIZE, fill="#c9d7cf")
    # Terracotta floor tiles.
    for y in range(0, SIZE, 60):
        for x in range(0, SIZE, 60):
            shade = rnd.uniform(-0.05, 0.05)
            doc.rect(x + 2, y + 2, 56, 56, rx=4, fill=mix("#d9a27a", "#ffffff" if shade > 0 else "#000000",
                                                         abs(shade)))
    _clearing(doc, "#e4bd98", 0.6)
    # Planting tables along the sides, with trays of seedlings.
    for x in (150, 900):
        doc.rect(x, 40, 150, SIZE - 80, rx=10, fill="#7a5a3a", stroke="#3e2a18", sw=4)
        doc.rect(x + 10, 50, 130, SIZE - 100, rx=8, fill="#5a3e26")
        for y in range(70, SIZE - 80, 70):
            doc.rect(x + 18, y, 114, 56, rx=6, fill="#3a2a1a")
            for i in range(4):
                cx = x + 32 + i * 29
                doc.path("M%s %s q-8 -10 -14 -4 q6 8 14 4 q8 -10 14 -4 q-6 8 -14 4" % (f(cx), f(y + 30)),
                         fill="#6cc247", stroke="#2f7a22", sw=1.5)
    # Pots in a row above and below the board.
    pots = [(x, y) for y in (240, 975) for x in range(440, 800, 80)]
    pots += [(393, y) for y in range(470, 780, 95)] + [(807, y) for y in range(470, 780, 95)]
    for x, y in pots:
        if True:
            doc.ellipse(x, y + 34, 32, 8, fill="#000000", opacity=0.15)
            doc.path("M%s %s L%s %s L%s %s L%s %s Z" % (f(x - 26), f(y), f(x + 26), f(y), f(x + 20), f(y + 34),
                                                        f(x - 20), f(y + 34)),
                     fill="#c8643a", stroke="#6a2e16", sw=3)
            doc.rect(x - 30, y - 8, 60, 12, rx=4, fill="#d8744a", stroke="#6a2e16", sw=3)
            for a in (-40, 0, 40):
                doc.ellipse(x + a * 0.4, y - 22, 9, 20, fill="#4fae35", stroke="#23691b", sw=2,
                            extra='transform="rotate(%s %s %s)"' % (f(a), f(x), f(y - 8)))
            if (x + y) % 3 == 0:
                doc.circle(x, y - 36, 6, fill="#ff8ab0", stroke="#a03a60", sw=1.5)
    # The roof's glazing bars cast soft shadows across everything.
    for x in range(-300, SIZE + 300, 200):
        doc.path("M%s 0 L%s %s" % (f(x), f(x + 300), f(SIZE)), stroke="#ffffff", sw=16, opacity=0.16)
        doc.path("M%s 0 L%s %s" % (f(x + 20), f(x + 320), f(SIZE)), stroke="#2a3a30", sw=6, opacity=0.1)
    return doc.text()


def _haystack(doc, x, y, s):
    doc.ellipse(x + 8 * s, y + 26 * s, 50 * s, 14 * s, fill="#000000", opacity=0.18)
    g = doc.rad(x - 10 * s, y - 14 * s, 56 * s, [(0, "#ffe08a"), (0.6, "#e0ac3a"), (1, "#9a6a14")])
    doc.ellipse(x, y, 46 * s, 34 * s, fill=g, stroke="#6a4608", sw=3)
    for i in range(-2, 3):
        doc.path("M%s %s q%s %s %s %s" % (f(x + i * 14 * s), f(y - 26 * s), f(4 * s), f(20 * s), f(0), f(48 * s)),
                 stroke="#9a6a14", sw=2, opacity=0.6)


def autumn_field_svg():
    """Autumn field: golden stubble rows, haystacks, russet trees and fallen leaves."""
    doc = Doc(SIZE, SIZE)
    rnd = random.Random(505)
    doc.rect(0, 0, SIZE, SIZE, fill="#d4b05a")
    for y in range(0, SIZE, 36):
        doc.path("M0 %s Q300 %s 600 %s T1200 %s" % (f(y), f(y + 10), f(y), f(y)), stroke="#c09a44", sw=10,
                 opacity=0.55)
    _clearing(doc, "#dfc06e", 0.75)
    for x, y, s in ((300, 140, 1.2), (470, 250, 1.0), (740, 230, 1.1), (560, 100, 1.0), (860, 160, 1.1),
                    (470, 975, 1.1), (730, 990, 1.0), (330, 1080, 1.1), (620, 1120, 1.2), (900, 1060, 1.0)):
        _haystack(doc, x, y, s)
    # Pumpkins along the board's sides.
    for y in range(460, 780, 80):
        for x in (393, 807):
            yy = y + (40 if x > 600 else 0)
            doc.ellipse(x + 3, yy + 12, 18, 5, fill="#000000", opacity=0.15)
            doc.ellipse(x, yy, 18, 14, fill="#f08a24", stroke="#8a3a0a", sw=2.5)
            doc.path("M%s %s Q%s %s %s %s" % (f(x), f(yy - 13), f(x - 5), f(yy), f(x), f(yy + 13)), stroke="#c0601a",
                     sw=2)
            doc.path("M%s %s q2 -6 6 -8" % (f(x), f(yy - 13)), stroke="#4a6a1a", sw=3)
    for x, y in ((70, 320), (80, 760), (1130, 320), (1120, 800), (100, 1120), (1120, 1130), (80, 80),
                 (1140, 60)):
        _tree(doc, x, y, 1.2, True)
    for x, y in _scatter(rnd, 50, 20, 28) + _scatter(rnd, 40, 20, 26, span=(330, 870)):
        c = rnd.choice(["#e0662a", "#c8401a", "#f0a030", "#a0521a"])
        rot = rnd.uniform(0, 180)
        doc.ellipse(x, y, 9, 4.5, fill=c, opacity=0.9, extra='transform="rotate(%s %s %s)"' % (f(rot), f(x), f(y)))
    return doc.text()


WORLDS = [
    ("summer garden", garden_svg),
    ("orchard", orchard_svg),
    ("meadow at dusk", dusk_meadow_svg),
    ("greenhouse", greenhouse_svg),
    ("autumn field", autumn_field_svg),
]
