"""Board art: the two cell pictures, the three outline pieces, blocker layers, score colours and effects."""

import math
import random

from common import Doc, ellipse_pts, f, mix, poly_d, rounded_poly_d, star_pts
from pieces import PALETTES, draw_leaf, highlight

CELL_LIGHT = "#e4edf6"
CELL_DARK = "#c3d4e7"


def cell_svg(light):
    doc = Doc()
    base = CELL_LIGHT if light else CELL_DARK
    g = doc.lin(0, 0, 128, 128, [(0, mix(base, "#ffffff", 0.35)), (1, mix(base, "#5a7896", 0.12))])
    doc.rect(0, 0, 128, 128, fill=g)
    doc.rect(6, 6, 116, 116, rx=14, fill="none", stroke="#ffffff", sw=3, opacity=0.35)
    return doc.text()


# Outline pieces are drawn on a 160 canvas whose central 128 square (16..144) is one cell, so lines that sit
# just outside a cell edge still fit. Rotation 0 of each piece is the orientation the board rules name.
OUTLINE_DARK = "#35506e"
OUTLINE_LIGHT = "#fdf6e3"


def _outline_doc(d):
    doc = Doc(160, 160)
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="18" stroke-linejoin="round" '
            'stroke-linecap="butt"/>' % (d, OUTLINE_DARK))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="8" stroke-linejoin="round" '
            'stroke-linecap="butt"/>' % (d, OUTLINE_LIGHT))
    doc.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="2" stroke-linejoin="round" '
            'stroke-linecap="butt" opacity="0.8"/>' % d)
    return doc.text()


def outline_edge_svg():
    # A vertical line through the centre, one cell long; symmetric, because holes use it on both sides.
    return _outline_doc("M80 14 L80 146")


def outline_outer_corner_svg():
    # Rotation 0: the bottom-right corner of a playable cell (right and bottom edges, rounded).
    r = 16
    return _outline_doc("M144 14 L144 %s A%s %s 0 0 1 %s 144 L14 144" % (f(144 - r), r, r, f(144 - r)))


def outline_inner_corner_svg():
    # Rotation 0: drawn in a hole whose left and upper neighbours are playable (left and top edges).
    p, r = 18.3, 10
    return _outline_doc("M%s 146 L%s %s A%s %s 0 0 1 %s %s L146 %s" % (f(p), f(p), f(p + r), r, r, f(p + r), f(p),
                                                                      f(p)))


def chunk_svg(second):
    """Soil layers under pieces; the second layer is darker and stonier so two layers read at a glance."""
    doc = Doc()
    if second:
        top, bottom, rim = "#9a6a45", "#5d3a22", "#3a2213"
    else:
        top, bottom, rim = "#e2b98a", "#b98a5b", "#7a5534"
    g = doc.lin(0, 0, 0, 128, [(0, top), (1, bottom)])
    doc.rect(3, 3, 122, 122, rx=16, fill=g, stroke=rim, sw=4)
    doc.rect(9, 9, 110, 110, rx=12, fill="none", stroke="#ffffff", sw=2.5, opacity=0.35)
    rnd = random.Random(5 if second else 4)
    for _ in range(26 if second else 18):
        x, y = rnd.uniform(14, 114), rnd.uniform(14, 114)
        r = rnd.uniform(2, 4.5)
        doc.ellipse(x, y, r, r * 0.75, fill=mix(bottom, "#000000", 0.25), opacity=0.55)
        doc.ellipse(x - 0.8, y - 0.8, r * 0.5, r * 0.35, fill="#ffffff", opacity=0.35)
    if second:
        for x, y, r in ((22, 24, 7), (104, 100, 8), (102, 26, 6), (24, 102, 6)):
            g2 = doc.rad(x - 2, y - 2, r * 1.4, [(0, "#d8d2c8"), (1, "#7d7468")])
            doc.ellipse(x, y, r, r * 0.8, fill=g2, stroke="#3f3a33", sw=1.5)
        doc.rect(3, 3, 122, 122, rx=16, fill="none", stroke="#f3c27a", sw=2, opacity=0.6)
    return doc.text()


def wire_svg():
    """A cage drawn over its piece: diagonal wires with a frame and bolts, open in between."""
    doc = Doc()
    doc.rect(6, 6, 116, 116, rx=12, fill="none", stroke="#3b4350", sw=9)
    lines = []
    for k in range(-4, 5):
        for sign in (1, -1):
            pts = []
            for t in (0.0, 1.0):
                x = 64 + k * 24 + sign * (-56 + 112 * t)
                y = 8 + 112 * t
                pts.append((x, y))
            (x0, y0), (x1, y1) = pts
            # Trim each wire to the inner square 10..118.
            seg = _trim(x0, y0, x1, y1, 10, 118)
            if seg:
                lines.append("M%s %s L%s %s" % tuple(f(v) for v in seg))
    d = " ".join(lines)
    doc.path(d, stroke="#2c323c", sw=6)
    doc.path(d, stroke="#a9b4c2", sw=3.2)
    doc.path(d, stroke="#ffffff", sw=1, opacity=0.6)
    g = doc.lin(0, 0, 128, 128, [(0, "#dfe6ee"), (0.5, "#8c98a8"), (1, "#59636f")])
    doc.rect(6, 6, 116, 116, rx=12, fill="none", stroke=g, sw=5.5)
    for x, y in ((12, 12), (116, 12), (12, 116), (116, 116)):
        g2 = doc.rad(x - 1.5, y - 1.5, 6, [(0, "#ffffff"), (0.4, "#b8c2ce"), (1, "#4b5461")])
        doc.circle(x, y, 5.5, fill=g2, stroke="#2c323c", sw=1.5)
    return doc.text()


def _trim(x0, y0, x1, y1, lo, hi):
    t0, t1 = 0.0, 1.0
    dx, dy = x1 - x0, y1 - y0
    for p, q in ((-dx, x0 - lo), (dx, hi - x0), (-dy, y0 - lo), (dy, hi - y0)):
        if p == 0:
            if q < 0:
                return None
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
    if t0 >= t1:
        return None
    return (x0 + dx * t0, y0 + dy * t0, x0 + dx * t1, y0 + dy * t1)


def stiff_svg():
    """A wooden crate that fills its cell."""
    doc = Doc()
    g = doc.lin(0, 0, 0, 128, [(0, "#e0a562"), (1, "#a8662c")])
    doc.rect(4, 4, 120, 120, rx=10, fill=g, stroke="#4a2a10", sw=4)
    for y in (40, 64, 88):
        doc.path("M12 %s L116 %s" % (y, y), stroke="#7a4518", sw=2.5, opacity=0.7)
    rnd = random.Random(8)
    for _ in range(10):
        x, y = rnd.uniform(20, 100), rnd.uniform(20, 108)
        doc.path("M%s %s q8 -2 16 0" % (f(x), f(y)), stroke="#8c5220", sw=1.5, opacity=0.6)
    g2 = doc.lin(0, 0, 128, 128, [(0, "#f4c27f"), (1, "#b87634")])
    frame = "M10 10 L118 10 L118 118 L10 118 Z"
    doc.path(frame, stroke="#4a2a10", sw=17)
    doc.path(frame, stroke=g2, sw=12)
    doc.path("M16 16 L112 112 M112 16 L16 112", stroke="#4a2a10", sw=15)
    doc.path("M16 16 L112 112 M112 16 L16 112", stroke=g2, sw=10)
    for x, y in ((10, 10), (118, 10), (10, 118), (118, 118), (64, 64)):
        doc.circle(x, y, 3.5, fill="#3a3f46", stroke="#1c1f23", sw=1)
        doc.circle(x - 1, y - 1, 1.2, fill="#ffffff", opacity=0.7)
    doc.rect(4, 4, 120, 120, rx=10, fill="none", stroke="#ffffff", sw=2, opacity=0.25)
    return doc.text()


def unbreakable_svg():
    """A riveted steel block: cool, dark and plainly permanent."""
    doc = Doc()
    g = doc.lin(0, 0, 128, 128, [(0, "#bcc6d2"), (0.45, "#7b8796"), (1, "#3e4753")])
    doc.rect(4, 4, 120, 120, rx=12, fill=g, stroke="#1d2228", sw=4)
    g2 = doc.lin(0, 0, 128, 128, [(0, "#8d99a8"), (1, "#505a67")])
    doc.rect(20, 20, 88, 88, rx=8, fill=g2, stroke="#2a3038", sw=3)
    for k in range(-3, 4):
        doc.path("M%s 24 L%s 104" % (f(64 + k * 16 - 12), f(64 + k * 16 + 12)), stroke="#3b434e", sw=3,
                 opacity=0.35)
    doc.rect(20, 20, 88, 88, rx=8, fill="none", stroke="#dfe6ee", sw=1.5, opacity=0.5)
    for x in (12, 64, 116):
        for y in (12, 64, 116):
            if (x, y) == (64, 64):
                continue
            g3 = doc.rad(x - 1.5, y - 1.5, 6, [(0, "#ffffff"), (0.45, "#a3adba"), (1, "#3a424c")])
            doc.circle(x, y, 5, fill=g3, stroke="#1d2228", sw=1.2)
    doc.path("M10 14 Q12 8 20 8 L60 8", stroke="#ffffff", sw=2.5, opacity=0.55)
    return doc.text()


def spreading_svg():
    """A thorny weed clump on a soil mound, the blocker that grows into its neighbours."""
    doc = Doc()
    g = doc.lin(0, 60, 0, 128, [(0, "#7a5230"), (1, "#3f2714")])
    mound = [(4, 124), (6, 92), (30, 74), (64, 68), (98, 74), (122, 92), (124, 124)]
    doc.path(rounded_poly_d(mound, 14), fill=g, stroke="#25160a", sw=3.5)
    rnd = random.Random(9)
    blobs = [(38, 62, 24), (88, 60, 24), (64, 42, 26), (62, 80, 24), (30, 90, 16), (98, 92, 16)]
    parts = [ellipse_pts(x, y, r, r * 0.9, 36) for x, y, r in blobs]
    for p in parts:
        doc.path(poly_d(p), stroke="#0f2a12", sw=6)
    g2 = doc.rad(50, 40, 80, [(0, "#8fc45a"), (0.5, "#3f7a2e"), (1, "#1b3f1a")])
    for p in parts:
        doc.path(poly_d(p), fill=g2)
    # Curling vines with thorns.
    for x0, y0, x1, y1, cx, cy in ((20, 70, 60, 30, 20, 30), (108, 70, 66, 28, 110, 30), (30, 110, 96, 108, 64, 80)):
        d = "M%s %s Q%s %s %s %s" % (f(x0), f(y0), f(cx), f(cy), f(x1), f(y1))
        doc.path(d, stroke="#4d2a52", sw=6)
        doc.path(d, stroke="#8a4f8f", sw=3)
    for _ in range(16):
        x, y = rnd.uniform(20, 108), rnd.uniform(24, 104)
        a = rnd.uniform(0, 360)
        tri = [(x, y - 5), (x + 3, y + 2), (x - 3, y + 2)]
        doc.path(poly_d(tri), fill="#f1e6c8", stroke="#3a2a1a", sw=1, extra='transform="rotate(%s %s %s)"'
                 % (f(a), f(x), f(y)))
    for x, y, r in ((50, 36, 8), (84, 48, 6), (40, 66, 6)):
        highlight(doc, x, y, r + 4, r * 0.6, -30, 0.45)
    return doc.text()


# Floating score text: fill and outline per colour index (colour 0 also serves blocker scores).
SCORE_COLOURS = [
    ("#ff5a4a", "#7a0d12"),
    ("#ff9a2e", "#7f3505"),
    ("#ffe23d", "#7a5504"),
    ("#6fdc4f", "#0f4211"),
    ("#c98cff", "#2f0f52"),
    ("#ffffff", "#5b3a8a"),
]


def score_swatch_svg(c):
    fill, outline = SCORE_COLOURS[c]
    doc = Doc(64, 32)
    doc.rect(3, 3, 58, 26, rx=13, fill=fill, stroke=outline, sw=5)
    doc.rect(10, 7, 30, 5, rx=2.5, fill="#ffffff", opacity=0.55)
    return doc.text()


# ---- effects: drawn white or near white so the renderer can tint them with a colour modulation -----

def fx_explosion_svg():
    doc = Doc()
    g = doc.rad(64, 64, 62, [(0, "#ffffff", 1), (0.35, "#fffbe6", 0.9), (0.7, "#ffffff", 0.3),
                             (1, "#ffffff", 0)])
    doc.circle(64, 64, 62, fill=g)
    pts = star_pts(64, 64, 56, 24, 8, -90)
    doc.path(rounded_poly_d(pts, 4), fill="#ffffff", opacity=0.85)
    pts2 = star_pts(64, 64, 40, 18, 8, -67.5)
    doc.path(rounded_poly_d(pts2, 3), fill="#fff6cc", opacity=0.95)
    doc.circle(64, 64, 14, fill="#ffffff")
    rnd = random.Random(2)
    for i in range(12):
        a = 2 * math.pi * i / 12 + rnd.uniform(-0.15, 0.15)
        r = rnd.uniform(44, 58)
        doc.circle(64 + r * math.cos(a), 64 + r * math.sin(a), rnd.uniform(2.5, 4.5), fill="#ffffff",
                   opacity=0.9)
    return doc.text()


def fx_stripe_beam_svg():
    """A horizontal beam along a row, turned 90 degrees for a column; stretch it to the board width."""
    doc = Doc(1024, 128)
    glow = doc.lin(0, 0, 0, 128, [(0, "#ffffff", 0), (0.35, "#bfe8ff", 0.55), (0.5, "#ffffff", 0.9),
                                  (0.65, "#bfe8ff", 0.55), (1, "#ffffff", 0)])
    doc.add('<path d="M0 64 Q40 24 120 22 L904 22 Q984 24 1024 64 Q984 104 904 106 L120 106 Q40 104 0 64 Z" '
            'fill="%s"/>' % glow)
    core = doc.lin(0, 0, 1024, 0, [(0, "#ffffff", 0), (0.08, "#ffffff", 1), (0.92, "#ffffff", 1),
                                   (1, "#ffffff", 0)])
    doc.add('<path d="M0 64 Q60 48 140 48 L884 48 Q964 48 1024 64 Q964 80 884 80 L140 80 Q60 80 0 64 Z" '
            'fill="%s"/>' % core)
    rnd = random.Random(6)
    for _ in range(22):
        x = rnd.uniform(60, 964)
        y = 64 + rnd.uniform(-30, 30)
        s = rnd.uniform(5, 11)
        doc.path(poly_d(star_pts(x, y, s, s * 0.3, 4, -90)), fill="#ffffff", opacity=0.9)
    return doc.text()


def fx_firework_svg():
    doc = Doc()
    doc.circle(64, 64, 10, fill="#ffffff")
    for i in range(16):
        a = 2 * math.pi * i / 16
        for j, r in enumerate((22, 34, 45, 55)):
            size = (4.2, 3.6, 2.8, 2.0)[j]
            x, y = 64 + r * math.cos(a + j * 0.06), 64 + r * math.sin(a + j * 0.06)
            doc.circle(x, y, size, fill="#ffffff", opacity=1 - j * 0.18)
        x1, y1 = 64 + 14 * math.cos(a), 64 + 14 * math.sin(a)
        x2, y2 = 64 + 40 * math.cos(a), 64 + 40 * math.sin(a)
        doc.path("M%s %s L%s %s" % (f(x1), f(y1), f(x2), f(y2)), stroke="#ffffff", sw=2, opacity=0.5)
    return doc.text()


def fx_replace_sparkle_svg():
    doc = Doc()
    g = doc.rad(64, 64, 40, [(0, "#ffffff", 0.8), (1, "#ffffff", 0)])
    doc.circle(64, 64, 40, fill=g)
    for x, y, s in ((64, 64, 40), (30, 34, 16), (98, 40, 13), (94, 96, 18), (34, 94, 11)):
        doc.path(poly_d(star_pts(x, y, s, s * 0.22, 4, -90)), fill="#fff7c2")
        doc.path(poly_d(star_pts(x, y, s * 0.6, s * 0.14, 4, -90)), fill="#ffffff")
    return doc.text()


def fx_ring_svg():
    """A bright expanding ring, for the colour changer's burst and the bomb booster's blast."""
    doc = Doc()
    g = doc.rad(64, 64, 60, [(0, "#ffffff", 0), (0.62, "#ffffff", 0.15), (0.82, "#ffffff", 1),
                             (0.9, "#ffffff", 0.7), (1, "#ffffff", 0)])
    doc.circle(64, 64, 60, fill=g)
    return doc.text()


def fx_aim_edge_svg():
    """One side of the frame round the board while a booster waits for a tap or a swap: a golden band
    with a bright core and soft edges, stretched along the side and turned 90 degrees for the upright
    sides."""
    doc = Doc(1024, 64)
    glow = doc.lin(0, 0, 0, 64, [(0, "#ffb020", 0), (0.18, "#ffb020", 0.75), (0.5, "#ffe680", 1),
                                 (0.82, "#ffb020", 0.75), (1, "#ffb020", 0)])
    doc.add('<path d="M0 32 Q12 2 40 2 L984 2 Q1012 2 1024 32 Q1012 62 984 62 L40 62 Q12 62 0 32 Z" '
            'fill="%s"/>' % glow)
    core = doc.lin(0, 0, 1024, 0, [(0, "#fffbe6", 0), (0.03, "#fffbe6", 1), (0.97, "#fffbe6", 1),
                                   (1, "#fffbe6", 0)])
    doc.add('<path d="M6 32 Q30 22 64 22 L960 22 Q994 22 1018 32 Q994 42 960 42 L64 42 Q30 42 6 32 Z" '
            'fill="%s"/>' % core)
    return doc.text()


def palette_names():
    return [p["name"] for p in PALETTES]


def exit_arrow_svg():
    """The ingredient exit marker under the bottom row: a downward arrow."""
    doc = Doc()
    arrow = [(40, 14), (88, 14), (88, 62), (112, 62), (64, 114), (16, 62), (40, 62)]
    g = doc.lin(0, 14, 0, 114, [(0, "#b6f27a"), (1, "#2f9a2a")])
    doc.path(rounded_poly_d(arrow, 6), fill=g, stroke="#145214", sw=5)
    doc.path("M48 22 L48 64", stroke="#ffffff", sw=5, opacity=0.5)

    return doc.text()


# One shape per colour for the colour-blind option: tells the colours apart by form alone. Dark with a
# white rim, so it reads on every piece colour and on the light and dark cells alike.
SHAPE_NAMES = ["circle", "triangle", "square", "diamond", "star", "cross"]


def _shape_points(kind, cx, cy, r):
    if kind == "triangle":
        return [(cx, cy - r), (cx + r * 0.95, cy + r * 0.72), (cx - r * 0.95, cy + r * 0.72)]
    if kind == "square":
        s = r * 0.8
        return [(cx - s, cy - s), (cx + s, cy - s), (cx + s, cy + s), (cx - s, cy + s)]
    if kind == "diamond":
        return [(cx, cy - r), (cx + r * 0.8, cy), (cx, cy + r), (cx - r * 0.8, cy)]
    if kind == "star":
        return star_pts(cx, cy, r * 1.05, r * 0.45, 5, -90)
    if kind == "cross":
        a, b = r * 0.34, r * 0.95
        return [(cx - a, cy - b), (cx + a, cy - b), (cx + a, cy - a), (cx + b, cy - a), (cx + b, cy + a),
                (cx + a, cy + a), (cx + a, cy + b), (cx - a, cy + b), (cx - a, cy + a), (cx - b, cy + a),
                (cx - b, cy - a), (cx - a, cy - a)]
    return None


def shape_svg(c):
    doc = Doc()
    kind = SHAPE_NAMES[c]
    cx, cy, r = 64, 66, 44
    for stroke, sw in (("#000000", 30), ("#ffffff", 18)):
        if kind == "circle":
            doc.circle(cx, cy, r * 0.85, fill=stroke, stroke=stroke, sw=sw, opacity=0.35 if sw == 30 else None)
        else:
            doc.path(rounded_poly_d(_shape_points(kind, cx, cy, r), 5), fill=stroke, stroke=stroke, sw=sw,
                     opacity=0.35 if sw == 30 else None)
    if kind == "circle":
        doc.circle(cx, cy, r * 0.85, fill="#2a1d14")
    else:
        doc.path(rounded_poly_d(_shape_points(kind, cx, cy, r), 5), fill="#2a1d14")
    return doc.text()


def fx_soft_sweep_svg():
    """The reduced-motion stand-in for the stripe beam: a pale band with soft ends, no core and no sparks."""
    doc = Doc(1024, 128)
    band = doc.lin(0, 0, 0, 128, [(0, "#ffe9a8", 0), (0.3, "#ffeebb", 0.55), (0.5, "#fff8e0", 0.75),
                                  (0.7, "#ffeebb", 0.55), (1, "#ffe9a8", 0)])
    doc.rect(0, 8, 1024, 112, rx=56, fill=band)
    return doc.text()
