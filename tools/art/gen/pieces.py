"""The six vegetables (colours 0-5), their striped and package forms, the colour bomb and ingredients.

Every vegetable has its own silhouette so that colour is never the only cue.
"""

import math
import random

from common import (Doc, bbox, bezier_loop, clip_slab, ellipse_pts, f, mix, point_in_poly, poly_d,
                    rounded_poly_d, shadow, transform_pts)

LEAF = "#4fae35"
LEAF_DARK = "#23691b"
LEAF_LIGHT = "#9ee06a"

# name, base, light, dark, outline, stripe colour, package wrapper tint
PALETTES = [
    dict(name="tomato", base="#e8352c", light="#ff8a6a", dark="#a3121a", outline="#6e0a12", stripe="#ffffff",
         wrap="#ffd3cc"),
    dict(name="carrot", base="#f7841e", light="#ffc266", dark="#c2530a", outline="#7f3505", stripe="#ffffff",
         wrap="#ffe0bf"),
    dict(name="corn", base="#f7cf2c", light="#fff39a", dark="#cf920c", outline="#7a5504", stripe="#ffffff",
         wrap="#fff4c4"),
    dict(name="broccoli", base="#3fa93a", light="#9fe37a", dark="#1f7320", outline="#0f4211", stripe="#ffffff",
         wrap="#d5f3c8"),
    dict(name="eggplant", base="#7d3fb8", light="#c18cf5", dark="#4a1b7d", outline="#260b45", stripe="#ffffff",
         wrap="#e6d3fa"),
    dict(name="garlic", base="#f3ede3", light="#ffffff", dark="#c9b8a4", outline="#6b5846", stripe="#8e5bbf",
         wrap="#a88fd4"),
]


def body_gradient(doc, pts, pal):
    x0, y0, x1, y1 = bbox(pts)
    w, h = x1 - x0, y1 - y0
    return doc.rad(x0 + w * 0.36, y0 + h * 0.3, max(w, h) * 0.85,
                   [(0, pal["light"]), (0.45, pal["base"]), (1, pal["dark"])])


def draw_body(doc, parts, pal, stripes=None, outline_w=5.0, grad_pts=None):
    """Draws a body made of one or more overlapping polygons, outlined as their union."""
    allpts = grad_pts or [p for part in parts for p in part]
    for part in parts:
        doc.path(poly_d(part), stroke=pal["outline"], sw=outline_w, opacity=0.9)
    g = body_gradient(doc, allpts, pal)
    for part in parts:
        doc.path(poly_d(part), fill=g)
    if stripes:
        draw_stripes(doc, parts, pal, stripes, allpts)


def draw_stripes(doc, parts, pal, axis_name, allpts):
    x0, y0, x1, y1 = bbox(allpts)
    axis = 1 if axis_name == "h" else 0
    lo, hi = (y0, y1) if axis == 1 else (x0, x1)
    centre = (lo + hi) / 2
    gap = max(18.0, (hi - lo) * 0.24)
    half = 5.5
    if pal["stripe"] == "#ffffff":
        g = doc.lin(x0, y0, x1, y1, [(0, "#ffffff"), (0.6, mix(pal["light"], "#ffffff", 0.55)),
                                     (1, mix(pal["base"], "#ffffff", 0.35))])
    else:
        g = doc.lin(x0, y0, x1, y1, [(0, mix(pal["stripe"], "#ffffff", 0.3)), (1, pal["stripe"])])
    for k in (-1, 0, 1):
        c = centre + k * gap
        # A darker rim under each band keeps pale stripes readable on pale bodies.
        for part in parts:
            rim = clip_slab(part, axis, c - half - 1.6, c + half + 1.6)
            if len(rim) >= 3:
                doc.path(poly_d(rim), fill=pal["dark"], opacity=0.75)
        for part in parts:
            band = clip_slab(part, axis, c - half, c + half)
            if len(band) >= 3:
                doc.path(poly_d(band), fill=g)


def highlight(doc, cx, cy, rx, ry, rot=-30.0, opacity=0.7):
    g = doc.rad(cx, cy, rx, [(0, "#ffffff", opacity), (0.55, "#ffffff", opacity * 0.55), (1, "#ffffff", 0)],
                transform="translate(%s %s) rotate(%s) scale(1 %s) translate(%s %s)"
                % (f(cx), f(cy), f(rot), f(ry / rx), f(-cx), f(-cy)))
    doc.ellipse(cx, cy, rx, ry, fill=g, extra='transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)))


def leaf_pts(base, tip, width, bend=0.0, n=12):
    """A pointed leaf from base to tip; bend curves its midline sideways."""
    bx, by = base
    tx, ty = tip
    dx, dy = tx - bx, ty - by
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    side1, side2 = [], []
    for i in range(n + 1):
        t = i / n
        w = width * math.sin(math.pi * t) ** 0.8 * (1 - 0.35 * t)
        mx = bx + dx * t + nx * bend * math.sin(math.pi * t)
        my = by + dy * t + ny * bend * math.sin(math.pi * t)
        side1.append((mx + nx * w, my + ny * w))
        side2.append((mx - nx * w, my - ny * w))
    return side1 + side2[::-1][1:-1]


def draw_leaf(doc, base, tip, width, bend=0.0, colour=LEAF, dark=LEAF_DARK, vein=True):
    pts = leaf_pts(base, tip, width, bend)
    g = doc.lin(base[0], base[1], tip[0], tip[1], [(0, dark), (0.5, colour), (1, mix(colour, "#ffffff", 0.3))])
    doc.path(poly_d(pts), fill=g, stroke=mix(dark, "#000000", 0.35), sw=2.2)
    if vein:
        mx = (base[0] + tip[0]) / 2
        my = (base[1] + tip[1]) / 2
        dx, dy = tip[0] - base[0], tip[1] - base[1]
        length = math.hypot(dx, dy)
        nx, ny = -dy / length, dx / length
        doc.path("M%s %s Q%s %s %s %s" % (f(base[0]), f(base[1]), f(mx + nx * bend), f(my + ny * bend),
                                         f(tip[0] - dx * 0.15), f(tip[1] - dy * 0.15)),
                 stroke=mix(colour, "#ffffff", 0.4), sw=1.4, opacity=0.7)


# ---- the six vegetables ------------------------------------------------------------------------------

def tomato(doc, pal, stripes=None):
    pts = []
    for i in range(96):
        a = 2 * math.pi * i / 96
        r = 1 + 0.03 * math.cos(5 * a)
        x = 64 + 50 * r * math.cos(a)
        y = 70 + 44 * r * math.sin(a)
        top = math.exp(-((a - 1.5 * math.pi) / 0.45) ** 2)
        y += 7 * top
        pts.append((x, y))
    shadow(doc, 64, 115, 40, 7)
    draw_body(doc, [pts], pal, stripes)
    # Soft ribs so the silhouette reads as a tomato, not a ball.
    for dx in (-22, 22):
        doc.path("M%s 36 Q%s 70 %s 108" % (f(64 + dx * 0.5), f(64 + dx * 1.15), f(64 + dx * 0.45)),
                 stroke=pal["dark"], sw=2.5, opacity=0.35)
    highlight(doc, 42, 52, 15, 9, -35)
    doc.ellipse(84, 92, 6, 3, fill="#ffffff", opacity=0.25, extra='transform="rotate(-40 84 92)"')
    # Calyx: five leaves flattened into perspective, and a short stem.
    calyx = []
    for i in range(80):
        a = 2 * math.pi * i / 80
        r = 5 + 17 * abs(math.cos(2.5 * a + 0.3)) ** 2.2
        calyx.append((64 + r * math.cos(a), 33 + 0.55 * r * math.sin(a)))
    g = doc.lin(64, 22, 64, 44, [(0, LEAF_LIGHT), (1, LEAF_DARK)])
    doc.path(poly_d(calyx), fill=g, stroke="#174d12", sw=2.2)
    doc.path("M63 32 Q62 22 68 15", stroke="#174d12", sw=7.5)
    doc.path("M63 32 Q62 22 68 15", stroke="#5fae3a", sw=4)


def carrot(doc, pal, stripes=None):
    local = bezier_loop((0, -42), [
        ((14, -42), (24, -38), (24, -26)),
        ((24, -6), (10, 30), (3, 46)),
        ((1, 51), (-1, 51), (-3, 46)),
        ((-10, 30), (-24, -6), (-24, -26)),
        ((-24, -38), (-14, -42), (0, -42)),
    ], n=18)
    angle, off = -38, (62, 72)
    pts = transform_pts(local, angle, offset=off)
    shadow(doc, 60, 114, 34, 6)
    # Leafy top first so the body overlaps its base; the tips stay clear of the cell's top edge, where
    # the board's frame runs.
    top = transform_pts([(0, -40)], angle, offset=off)[0]
    for tip, w, bend in (((-9, -70), 7, -5), ((5, -74), 7.5, 4), ((18, -64), 6.5, 6)):
        t = transform_pts([tip], angle, offset=off)[0]
        draw_leaf(doc, top, t, w, bend)
    draw_body(doc, [pts], pal, stripes)
    for y, w in ((-18, 17), (0, 13), (18, 9), (32, 5)):
        a = transform_pts([(-w, y - 2), (-w * 0.3, y + 2), (w * 0.25, y + 1)], angle, offset=off)
        doc.path("M%s %s Q%s %s %s %s" % (f(a[0][0]), f(a[0][1]), f(a[1][0]), f(a[1][1]), f(a[2][0]),
                                         f(a[2][1])), stroke=pal["dark"], sw=2.4, opacity=0.55)
    hl = transform_pts([(-10, -22)], angle, offset=off)[0]
    highlight(doc, hl[0], hl[1], 14, 6, angle - 80)


def corn(doc, pal, stripes=None):
    local = bezier_loop((0, -52), [
        ((16, -52), (26, -30), (26, -2)),
        ((26, 22), (20, 40), (0, 42)),
        ((-20, 40), (-26, 22), (-26, -2)),
        ((-26, -30), (-16, -52), (0, -52)),
    ], n=20)
    angle, off = 14, (64, 62)
    pts = transform_pts(local, angle, offset=off)
    shadow(doc, 64, 116, 32, 6)
    draw_body(doc, [pts], pal, stripes, outline_w=4.5)
    # Kernels: a grid of small rounded bumps inside the ear, darker towards its edges.
    kern_dark = mix(pal["dark"], pal["base"], 0.3)
    for row in range(-6, 5):
        for col in range(-3, 4):
            lx = col * 7.2 + (3.6 if row % 2 else 0)
            ly = row * 8.2 - 4
            if not point_in_poly(lx, ly, [(x * 0.86, y * 0.9 - 2) for x, y in local]):
                continue
            cx, cy = transform_pts([(lx, ly)], angle, offset=off)[0]
            edge = min(1.0, abs(lx) / 24)
            doc.ellipse(cx, cy, 3.1 - edge, 3.5, fill=kern_dark, opacity=0.35 + 0.3 * edge,
                        extra='transform="rotate(%s %s %s)"' % (f(angle), f(cx), f(cy)))
            doc.ellipse(cx - 0.8, cy - 1.2, 1.3, 1.3, fill="#ffffff", opacity=0.5)
    hl = transform_pts([(-11, -26)], angle, offset=off)[0]
    highlight(doc, hl[0], hl[1], 16, 6, angle - 80, 0.6)
    # Husk leaves wrap the lower half from both sides.
    b = transform_pts([(0, 50)], angle, offset=off)[0]
    for tip, w, bend in (((-30, -14), 13, 8), ((30, -10), 13, -8), ((-8, 6), 8, 4)):
        t = transform_pts([tip], angle, offset=off)[0]
        draw_leaf(doc, b, t, w, bend, colour="#6cc247", dark="#2f7a22")


def broccoli(doc, pal, stripes=None):
    stem = bezier_loop((52, 72), [
        ((60, 74), (68, 74), (76, 72)),
        ((76, 88), (80, 100), (84, 110)),
        ((74, 118), (54, 118), (44, 110)),
        ((48, 100), (52, 88), (52, 72)),
    ], n=12)
    stem_pal = dict(pal, base="#9ccf5c", light="#e2f7b0", dark="#5f9a2c")
    shadow(doc, 64, 116, 36, 6)
    draw_body(doc, [stem], stem_pal, stripes, outline_w=4.5)
    doc.path("M57 90 Q64 84 71 90", stroke="#5f9a2c", sw=2, opacity=0.6)
    florets = [(34, 62, 17), (94, 62, 17), (46, 42, 19), (82, 42, 19), (64, 30, 20), (64, 58, 20),
               (48, 64, 15), (80, 64, 15)]
    parts = [ellipse_pts(x, y, r, r, 40) for x, y, r in florets]
    draw_body(doc, parts, pal, stripes, outline_w=5.5)
    # Bud texture: small dark dimples over the crown.
    rnd = random.Random(3)
    for _ in range(34):
        x = rnd.uniform(22, 106)
        y = rnd.uniform(16, 76)
        if any(math.hypot(x - cx, y - cy) < r - 4 for cx, cy, r in florets):
            doc.circle(x, y, rnd.uniform(1.6, 2.8), fill=pal["dark"], opacity=0.45)
    for x, y, r in ((46, 36, 7), (64, 24, 7), (30, 56, 5)):
        highlight(doc, x, y, r + 3, r * 0.65, -30, 0.55)


def eggplant(doc, pal, stripes=None):
    local = bezier_loop((0, -40), [
        ((12, -40), (16, -24), (20, -6)),
        ((26, 14), (34, 24), (30, 38)),
        ((26, 52), (-26, 56), (-30, 36)),
        ((-33, 22), (-22, 10), (-18, -8)),
        ((-15, -26), (-12, -40), (0, -40)),
    ], n=18)
    angle, off = 28, (64, 66)
    pts = transform_pts(local, angle, offset=off)
    shadow(doc, 60, 116, 36, 6)
    draw_body(doc, [pts], pal, stripes)
    hl = transform_pts([(-12, 12)], angle, offset=off)[0]
    highlight(doc, hl[0], hl[1], 16, 7, angle - 70, 0.65)
    hl2 = transform_pts([(-6, -24)], angle, offset=off)[0]
    highlight(doc, hl2[0], hl2[1], 6, 4, angle - 80, 0.6)
    # Green cap of pointed sepals, then the stem.
    cap_local = []
    for i in range(60):
        a = math.pi * i / 59
        r = 14 + 9 * abs(math.sin(3.5 * a)) ** 1.5
        cap_local.append((r * math.cos(a) * 1.1, -40 + r * math.sin(a) * 0.9))
    cap_local.append((0, -46))
    cap = transform_pts(cap_local, angle, offset=off)
    c0 = transform_pts([(0, -44)], angle, offset=off)[0]
    g = doc.lin(c0[0], c0[1] - 10, c0[0], c0[1] + 20, [(0, LEAF_LIGHT), (1, LEAF_DARK)])
    doc.path(poly_d(cap), fill=g, stroke="#174d12", sw=2.2)
    s0 = transform_pts([(0, -44)], angle, offset=off)[0]
    s1 = transform_pts([(3, -56)], angle, offset=off)[0]
    s2 = transform_pts([(10, -60)], angle, offset=off)[0]
    d = "M%s %s Q%s %s %s %s" % (f(s0[0]), f(s0[1]), f(s1[0]), f(s1[1]), f(s2[0]), f(s2[1]))
    doc.path(d, stroke="#174d12", sw=8)
    doc.path(d, stroke="#7cbf4a", sw=4.5)


def garlic(doc, pal, stripes=None):
    pts = bezier_loop((64, 14), [
        ((66, 30), (100, 38), (106, 66)),
        ((112, 92), (90, 108), (64, 108)),
        ((38, 108), (16, 92), (22, 66)),
        ((28, 38), (62, 30), (64, 14)),
    ], n=22)
    shadow(doc, 64, 116, 38, 6)
    # Roots peeking out under the bulb.
    for dx in (-10, -4, 2, 8):
        doc.path("M%s 104 Q%s 112 %s 116" % (f(64 + dx), f(64 + dx * 1.4), f(64 + dx * 1.7)),
                 stroke="#a08b73", sw=2.4)
    draw_body(doc, [pts], pal, stripes, outline_w=4.5)
    # Clove seams and purple streaks.
    for x0, ctrl, x1 in ((64, 64, 64), (64, 40, 40), (64, 88, 88), (64, 26, 30), (64, 102, 98)):
        doc.path("M64 22 Q%s 60 %s 104" % (f(ctrl), f(x1)), stroke=pal["dark"], sw=2.4, opacity=0.8)
    for ctrl, x1 in ((52, 52), (76, 76)):
        doc.path("M64 40 Q%s 70 %s 100" % (f(ctrl), f(x1)), stroke="#a57fc9", sw=3.5, opacity=0.45)
    highlight(doc, 44, 58, 13, 8, -60, 0.9)
    doc.path("M64 18 Q63 12 66 9", stroke="#8c7761", sw=6)
    doc.path("M64 18 Q63 12 66 9", stroke="#e6dccd", sw=3)


VEGETABLES = [tomato, carrot, corn, broccoli, eggplant, garlic]


def piece_svg(colour, stripes=None):
    doc = Doc()
    VEGETABLES[colour](doc, PALETTES[colour], stripes)
    return doc.text()


def package_svg(colour):
    """The wrapped form: the vegetable sits in a glossy sweet wrapper of its own tint with twisted ends."""
    pal = PALETTES[colour]
    doc = Doc()
    shadow(doc, 64, 116, 46, 7)
    wrap, edge = pal["wrap"], mix(pal["base"], pal["outline"], 0.35)
    # Twisted ends, left and right, fanned and pleated.
    for side in (-1, 1):
        fan = [(64 + side * 40, 50), (64 + side * 60, 30), (64 + side * 54, 48), (64 + side * 63, 64),
               (64 + side * 54, 80), (64 + side * 60, 98), (64 + side * 40, 78)]
        g = doc.lin(64 + side * 40, 64, 64 + side * 62, 64, [(0, mix(wrap, pal["base"], 0.35)), (1, wrap)])
        doc.path(rounded_poly_d(fan, 3), fill=g, stroke=edge, sw=3)
        for dy in (-12, 0, 12):
            doc.path("M%s %s L%s %s" % (f(64 + side * 42), f(64 + dy * 0.5), f(64 + side * 57), f(64 + dy * 1.6)),
                     stroke=pal["base"], sw=2, opacity=0.55)
    g = doc.rad(48, 42, 70, [(0, "#ffffff"), (0.35, wrap), (1, mix(wrap, pal["base"], 0.55))])
    doc.rect(20, 18, 88, 92, rx=26, fill=g, stroke=edge, sw=4)
    doc.rect(26, 24, 76, 80, rx=21, fill="none", stroke="#ffffff", sw=2.5, opacity=0.6)
    doc.group("translate(64 66) scale(0.62) translate(-64 -64)")
    VEGETABLES[colour](doc, pal, None)
    doc.end()
    # Cellophane gloss over the front.
    doc.path("M30 46 Q34 28 54 25 L60 25 Q40 32 36 52 Z", fill="#ffffff", opacity=0.65)
    doc.ellipse(92, 96, 6, 3, fill="#ffffff", opacity=0.5, extra='transform="rotate(-35 92 96)"')
    return doc.text()


def bomb_svg():
    doc = Doc()
    shadow(doc, 64, 116, 40, 7)
    g = doc.rad(48, 46, 62, [(0, "#a4714e"), (0.35, "#6b3f24"), (0.8, "#3b1e0e"), (1, "#26110a")])
    doc.circle(64, 66, 47, fill=g, stroke="#1a0a04", sw=3.5)
    # Sprinkles in all six piece colours.
    rnd = random.Random(11)
    colours = [p["base"] for p in PALETTES[:5]] + ["#3fc6f0", "#ff7ec8"]
    placed = []
    for _ in range(400):
        if len(placed) >= 30:
            break
        a = rnd.uniform(0, 2 * math.pi)
        r = 40 * math.sqrt(rnd.uniform(0.0, 1.0))
        x, y = 64 + r * math.cos(a), 66 + r * math.sin(a)
        if any(math.hypot(x - px, y - py) < 11 for px, py in placed):
            continue
        placed.append((x, y))
        c = colours[len(placed) % len(colours)]
        rot = rnd.uniform(0, 180)
        tr = 'transform="rotate(%s %s %s)"' % (f(rot), f(x), f(y))
        doc.rect(x - 5.5, y - 2.2, 11, 4.4, rx=2.2, fill=mix(c, "#000000", 0.35), extra=tr)
        doc.rect(x - 5.5, y - 2.6, 11, 4.0, rx=2, fill=c, extra=tr)
        doc.rect(x - 4, y - 2.2, 6, 1.3, rx=0.6, fill="#ffffff", opacity=0.6, extra=tr)
    highlight(doc, 44, 40, 20, 11, -35, 0.55)
    doc.ellipse(44, 38, 7, 3.5, fill="#ffffff", opacity=0.5, extra='transform="rotate(-35 44 38)"')
    return doc.text()


def ingredient_svg(number):
    doc = Doc()
    shadow(doc, 64, 116, 36, 6)
    if number == 1:
        # A fat brown mushroom: round cap over a pale stalk.
        stalk = bezier_loop((50, 64), [((52, 78), (44, 100), (50, 108)), ((58, 114), (72, 114), (80, 108)),
                                       ((86, 100), (76, 78), (78, 64))], n=12)
        g = doc.lin(46, 80, 82, 80, [(0, "#fff8ea"), (1, "#d8c5a2")])
        doc.path(poly_d(stalk), fill=g, stroke="#6b5238", sw=4)
        cap = bezier_loop((10, 66), [((8, 30), (40, 14), (64, 14)), ((88, 14), (120, 30), (118, 66)),
                                     ((104, 74), (24, 74), (10, 66))], n=20)
        g = doc.rad(48, 28, 80, [(0, "#e7a86a"), (0.45, "#b0642c"), (1, "#6a3311")])
        doc.path(poly_d(cap), fill=g, stroke="#3e1c08", sw=4.5)
        doc.path("M18 66 Q64 78 110 66", stroke="#f1d7b0", sw=3, opacity=0.8)
        for x, y, r in ((46, 36, 5), (76, 30, 4), (90, 48, 4.5), (60, 52, 3.5), (30, 52, 3.5)):
            doc.circle(x, y, r, fill="#f7e4c4", opacity=0.85)
        highlight(doc, 42, 30, 18, 8, -20, 0.55)
    else:
        # A golden acorn with a textured cup and a twig.
        nut = bezier_loop((32, 56), [((30, 82), (48, 106), (64, 114)), ((80, 106), (98, 82), (96, 56))], n=18)
        g = doc.rad(52, 62, 60, [(0, "#ffd884"), (0.5, "#d9901f"), (1, "#8a4e0b")])
        doc.path(poly_d(nut), fill=g, stroke="#4e2a04", sw=4.5)
        highlight(doc, 50, 74, 9, 16, 0, 0.6)
        cup = bezier_loop((22, 58), [((18, 32), (40, 22), (64, 22)), ((88, 22), (110, 32), (106, 58)),
                                     ((90, 66), (38, 66), (22, 58))], n=18)
        g = doc.rad(54, 32, 60, [(0, "#c79a66"), (0.6, "#7a5431"), (1, "#4b301a")])
        doc.path(poly_d(cup), fill=g, stroke="#2e1a0b", sw=4.5)
        for row, y in enumerate((34, 44, 54)):
            for i in range(-3, 4):
                x = 64 + i * 11 + (5.5 if row % 2 else 0)
                if abs(x - 64) < 40 - (y - 40) * 0.2:
                    doc.path("M%s %s q5 5 10 0" % (f(x - 5), f(y)), stroke="#3a2211", sw=2, opacity=0.6)
        doc.path("M64 24 Q62 12 72 6", stroke="#2e1a0b", sw=8)
        doc.path("M64 24 Q62 12 72 6", stroke="#8a5c33", sw=4)
    return doc.text()
