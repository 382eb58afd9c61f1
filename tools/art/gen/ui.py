"""Interface art: panel, buttons, stars, icons, booster icons, banners and the title plate.

Labels and numbers are drawn at run time with the system font, so plates and buttons carry no text.
"""

import math

from common import Doc, bezier_loop, f, mix, poly_d, rounded_poly_d, shadow, star_pts
from pieces import PALETTES, VEGETABLES, highlight


def panel_svg():
    doc = Doc(512, 640)
    doc.rect(10, 22, 492, 610, rx=48, fill="#000000", opacity=0.25)
    g = doc.lin(0, 0, 0, 640, [(0, "#fff9ec"), (1, "#f2dfc0")])
    doc.rect(8, 8, 496, 608, rx=48, fill=g, stroke="#7a4a1e", sw=8)
    doc.rect(22, 22, 468, 580, rx=38, fill="none", stroke="#ffffff", sw=4, opacity=0.7)
    hg = doc.lin(0, 30, 0, 120, [(0, "#7cc8ff"), (1, "#2f7fd0")])
    doc.rect(40, 30, 432, 92, rx=30, fill=hg, stroke="#1c4f8a", sw=6)
    doc.rect(56, 40, 400, 30, rx=15, fill="#ffffff", opacity=0.3)
    ig = doc.lin(0, 150, 0, 580, [(0, "#efd9b4"), (1, "#e6cca0")])
    doc.rect(40, 146, 432, 436, rx=28, fill=ig, stroke="#c9a574", sw=3)
    return doc.text()


def _pill(doc, x, y, w, h, top, bottom, edge, pressed):
    r = h / 2
    lip = 4 if pressed else 12
    dy = 8 if pressed else 0
    doc.rect(x, y + lip + dy, w, h - lip, rx=r - 2, fill=mix(edge, "#000000", 0.2))
    g = doc.lin(0, y + dy, 0, y + dy + h - lip, [(0, top), (1, bottom)])
    doc.rect(x, y + dy, w, h - lip, rx=r - 4, fill=g, stroke=edge, sw=5)
    doc.rect(x + r * 0.5, y + dy + 8, w - r, (h - lip) * 0.32, rx=(h - lip) * 0.16, fill="#ffffff",
             opacity=0.35 if pressed else 0.5)


def button_wide_svg(pressed):
    doc = Doc(384, 128)
    top, bottom = ("#8fe05a", "#3d9e24") if not pressed else ("#6fc044", "#2f7f1b")
    _pill(doc, 8, 10, 368, 108, top, bottom, "#1f5a12", pressed)
    return doc.text()


def button_round_svg(pressed, top="#ffc44d", bottom="#f07a10", edge="#7f3a05"):
    doc = Doc()
    dy = 6 if pressed else 0
    doc.circle(64, 70, 54, fill=mix(edge, "#000000", 0.2))
    if pressed:
        top, bottom = mix(top, bottom, 0.35), mix(bottom, "#000000", 0.1)
    g = doc.lin(0, 10 + dy, 0, 110 + dy, [(0, top), (1, bottom)])
    doc.circle(64, 60 + dy, 52, fill=g, stroke=edge, sw=5)
    doc.ellipse(64, 36 + dy, 34, 16, fill="#ffffff", opacity=0.35 if pressed else 0.5)
    return doc.text()


def button_close_svg():
    doc = Doc()
    doc.circle(64, 70, 52, fill="#5c0a0a")
    g = doc.lin(0, 12, 0, 112, [(0, "#ff7a6a"), (1, "#c81e1e")])
    doc.circle(64, 62, 50, fill=g, stroke="#5c0a0a", sw=5)
    doc.ellipse(64, 38, 32, 14, fill="#ffffff", opacity=0.4)
    x = "M44 42 L84 82 M84 42 L44 82"
    doc.path(x, stroke="#6e0f0f", sw=18)
    doc.path(x, stroke="#ffffff", sw=11)
    return doc.text()


def draw_star(doc, filled):
    """One star in a 128 x 128 square of the doc's user space."""
    pts = star_pts(64, 66, 58, 26, 5, -90)
    d = rounded_poly_d(pts, 6)
    if filled:
        g = doc.rad(50, 40, 80, [(0, "#fff7b0"), (0.45, "#ffd21f"), (1, "#e08a00")])
        doc.path(d, fill=g, stroke="#8a4b00", sw=6)
        doc.path(rounded_poly_d(star_pts(64, 66, 36, 16, 5, -90), 4), fill="#ffffff", opacity=0.25)
        highlight(doc, 48, 44, 14, 7, -30, 0.8)
    else:
        g = doc.lin(0, 0, 0, 128, [(0, "#8d8a9c"), (1, "#5a5768")])
        doc.path(d, fill=g, stroke="#35333f", sw=6)
        doc.path(rounded_poly_d(star_pts(64, 68, 38, 17, 5, -90), 4), fill="#3f3d4b", opacity=0.6)


def star_svg(filled):
    doc = Doc()
    draw_star(doc, filled)
    return doc.text()


# The middle star of a row stands a third of a star higher than the outer two.
STARS_ROW_RAISE = 43


def stars_row_svg(earned):
    """Three stars in a row, the first `earned` of them filled: a level button's star count."""
    doc = Doc(384, 128 + STARS_ROW_RAISE)
    for i in range(3):
        doc.group(transform="translate(%d %d)" % (128 * i, 0 if i == 1 else STARS_ROW_RAISE))
        draw_star(doc, i < earned)
        doc.end()
    return doc.text()


def lock_svg():
    doc = Doc()
    shadow(doc, 64, 118, 36, 6)
    doc.path("M40 58 L40 42 Q40 16 64 16 Q88 16 88 42 L88 58", stroke="#4a4f59", sw=18)
    doc.path("M40 58 L40 42 Q40 16 64 16 Q88 16 88 42 L88 58", stroke="#c5ccd6", sw=10)
    g = doc.lin(0, 54, 0, 116, [(0, "#ffd866"), (1, "#d68a0c")])
    doc.rect(22, 54, 84, 62, rx=14, fill=g, stroke="#7a4a05", sw=5)
    doc.rect(30, 60, 68, 14, rx=7, fill="#ffffff", opacity=0.35)
    doc.circle(64, 82, 9, fill="#5a3603")
    doc.path("M64 84 L64 100", stroke="#5a3603", sw=8)
    return doc.text()


def heart_svg():
    doc = Doc()
    shadow(doc, 64, 118, 38, 6)
    pts = bezier_loop((64, 38), [((72, 14), (116, 14), (116, 48)), ((116, 78), (80, 96), (64, 114)),
                                 ((48, 96), (12, 78), (12, 48)), ((12, 14), (56, 14), (64, 38))], n=20)
    g = doc.rad(44, 36, 90, [(0, "#ff9aa8"), (0.4, "#f0324f"), (1, "#a40c2a")])
    doc.path(poly_d(pts), fill=g, stroke="#5e0616", sw=5)
    highlight(doc, 38, 40, 14, 8, -40, 0.85)
    return doc.text()


def gem_svg():
    doc = Doc()
    shadow(doc, 64, 118, 36, 6)
    outline = [(34, 20), (94, 20), (118, 48), (64, 114), (10, 48)]
    doc.path(poly_d(outline), fill="#0c5f7e", stroke="#063447", sw=6)
    facets = [
        ([(34, 20), (64, 20), (48, 48), (10, 48)], "#7ee8ff"),
        ([(64, 20), (94, 20), (118, 48), (80, 48)], "#34b8e4"),
        ([(64, 20), (80, 48), (48, 48)], "#b8f4ff"),
        ([(10, 48), (48, 48), (64, 114)], "#2aa6d6"),
        ([(48, 48), (80, 48), (64, 114)], "#5fd6f6"),
        ([(80, 48), (118, 48), (64, 114)], "#167fae"),
    ]
    for pts, c in facets:
        doc.path(poly_d(pts), fill=c, stroke="#0b4f69", sw=1.5)
    doc.path(poly_d(outline), stroke="#063447", sw=5)
    doc.path(poly_d(star_pts(40, 32, 9, 2.5, 4, -90)), fill="#ffffff")
    return doc.text()


def clock_svg(plus=False):
    doc = Doc()
    shadow(doc, 64, 118, 36, 6)
    doc.rect(54, 6, 20, 12, rx=4, fill="#c9d2dd", stroke="#3a4350", sw=3)
    g = doc.rad(50, 46, 70, [(0, "#ffffff"), (0.7, "#e8eef5"), (1, "#b7c4d4")])
    rim = doc.lin(0, 14, 0, 114, [(0, "#7cc8ff"), (1, "#1f64b8")])
    doc.circle(64, 66, 48, fill=rim, stroke="#133e73", sw=4)
    doc.circle(64, 66, 38, fill=g, stroke="#133e73", sw=2)
    for i in range(12):
        a = 2 * math.pi * i / 12
        r0 = 30 if i % 3 else 26
        doc.path("M%s %s L%s %s" % (f(64 + r0 * math.cos(a)), f(66 + r0 * math.sin(a)), f(64 + 34 * math.cos(a)),
                                   f(66 + 34 * math.sin(a))), stroke="#35506e", sw=3 if i % 3 == 0 else 2)
    doc.path("M64 66 L64 40 M64 66 L82 76", stroke="#23303f", sw=5)
    doc.circle(64, 66, 5, fill="#e8352c", stroke="#23303f", sw=2)
    doc.ellipse(48, 30, 12, 5, fill="#ffffff", opacity=0.6, extra='transform="rotate(-30 48 30)"')
    if plus:
        plus_badge(doc, 98, 98, 22)
    return doc.text()


def plus_badge(doc, cx, cy, r):
    g = doc.lin(0, cy - r, 0, cy + r, [(0, "#8fe05a"), (1, "#2f8f1b")])
    doc.circle(cx, cy, r, fill=g, stroke="#1a4f0e", sw=4)
    d = "M%s %s L%s %s M%s %s L%s %s" % (f(cx - r * 0.5), f(cy), f(cx + r * 0.5), f(cy), f(cx), f(cy - r * 0.5),
                                         f(cx), f(cy + r * 0.5))
    doc.path(d, stroke="#ffffff", sw=r * 0.32)


def check_svg():
    doc = Doc()
    g = doc.lin(0, 10, 0, 118, [(0, "#9af06a"), (1, "#2f9a2a")])
    doc.circle(64, 64, 54, fill=g, stroke="#145214", sw=5)
    doc.path("M36 66 L56 86 L94 44", stroke="#145214", sw=20)
    doc.path("M36 66 L56 86 L94 44", stroke="#ffffff", sw=12)
    return doc.text()


def cross_svg():
    doc = Doc()
    g = doc.lin(0, 10, 0, 118, [(0, "#ff7a6a"), (1, "#c81e1e")])
    doc.circle(64, 64, 54, fill=g, stroke="#5c0a0a", sw=5)
    doc.path("M42 42 L86 86 M86 42 L42 86", stroke="#5c0a0a", sw=20)
    doc.path("M42 42 L86 86 M86 42 L42 86", stroke="#ffffff", sw=12)
    return doc.text()


def dim_svg():
    # Plain white: the card's dim tints it dark and stretches it over the whole window.
    doc = Doc(64, 64)
    doc.rect(0, 0, 64, 64, fill="#ffffff")
    return doc.text()


def count_badge_svg():
    doc = Doc()
    g = doc.lin(0, 8, 0, 120, [(0, "#ff6a5a"), (1, "#d41c2c")])
    doc.circle(64, 64, 56, fill=g, stroke="#ffffff", sw=8)
    doc.circle(64, 64, 60, fill="none", stroke="#6e0a12", sw=3)
    doc.ellipse(64, 34, 30, 12, fill="#ffffff", opacity=0.35)
    return doc.text()


def plus_svg():
    doc = Doc()
    plus_badge(doc, 64, 64, 54)
    return doc.text()


# ---- booster icons: one symbol on a shared round base ---------------------------------------------------

def _booster_base(doc, hue_top, hue_bottom):
    doc.circle(64, 68, 58, fill="#000000", opacity=0.25)
    g = doc.lin(0, 6, 0, 122, [(0, hue_top), (1, hue_bottom)])
    doc.circle(64, 64, 56, fill=g, stroke="#ffffff", sw=6)
    doc.circle(64, 64, 59, fill="none", stroke=mix(hue_bottom, "#000000", 0.45), sw=2.5)
    doc.ellipse(64, 30, 36, 14, fill="#ffffff", opacity=0.25)


def _veg(doc, colour, scale, cx, cy, stripes=None):
    doc.group("translate(%s %s) scale(%s) translate(-64 -64)" % (f(cx), f(cy), f(scale)))
    VEGETABLES[colour](doc, PALETTES[colour], stripes)
    doc.end()


def booster_svg(kind):
    import pieces
    doc = Doc()
    if kind == "MoreMoves":
        _booster_base(doc, "#8fd8ff", "#2a7fd4")
        # Two swapping arrows: the moves you get back.
        for d, c in (("M30 54 Q64 18 98 54", "#ffffff"), ("M98 74 Q64 110 30 74", "#ffe066")):
            doc.path(d, stroke="#173f6e", sw=14)
            doc.path(d, stroke=c, sw=8)
        doc.path(poly_d([(104, 40), (106, 64), (84, 58)]), fill="#ffffff", stroke="#173f6e", sw=3)
        doc.path(poly_d([(24, 88), (22, 64), (44, 70)]), fill="#ffe066", stroke="#173f6e", sw=3)
        plus_badge(doc, 98, 98, 18)
    elif kind == "Packages":
        _booster_base(doc, "#ffb0d0", "#d0407e")
        doc.group("translate(64 66) scale(0.78) translate(-64 -64)")
        doc.add(_inner(pieces.package_svg(0)))
        doc.end()
    elif kind == "VegetablesStripes":
        _booster_base(doc, "#ffe08a", "#e08a10")
        _veg(doc, 1, 0.72, 56, 66, "h")
        _veg(doc, 4, 0.5, 90, 80, "v")
    elif kind == "MoreTime":
        _booster_base(doc, "#a8f0c0", "#2f9a5a")
        doc.group("translate(64 64) scale(0.78) translate(-64 -64)")
        doc.add(_inner(clock_svg(True)))
        doc.end()
    elif kind == "Bomb":
        _booster_base(doc, "#ffb38a", "#d8461c")
        g = doc.rad(54, 58, 44, [(0, "#6a7380"), (0.5, "#2a3038"), (1, "#0c0e12")])
        doc.circle(60, 72, 32, fill=g, stroke="#050608", sw=3)
        doc.rect(70, 34, 18, 14, rx=3, fill="#59626e", stroke="#050608", sw=2.5,
                 extra='transform="rotate(40 79 41)"')
        doc.path("M84 36 Q92 24 100 26", stroke="#8a5a2a", sw=4)
        doc.path(poly_d(star_pts(102, 24, 12, 4, 6, -90)), fill="#ffd21f", stroke="#e05a10", sw=2)
        doc.circle(102, 24, 3.5, fill="#ffffff")
        highlight(doc, 48, 60, 11, 6, -35, 0.6)
    elif kind == "Colorful_Choco_Bomb":
        _booster_base(doc, "#d8b0ff", "#7a3fc8")
        doc.group("translate(64 64) scale(0.8) translate(-64 -64)")
        doc.add(_inner(pieces.bomb_svg()))
        doc.end()
    elif kind == "Hand":
        _booster_base(doc, "#fff0a0", "#e0a010")
        doc.group("translate(64 66) scale(0.8) translate(-64 -64)")
        doc.add(_inner(hand_svg()))
        doc.end()
    elif kind == "Random_Color":
        _booster_base(doc, "#ffffff", "#9aa8c0")
        # A wheel of all six piece colours around a white centre: a piece takes a new colour.
        for i, pal in enumerate(PALETTES):
            a0 = math.radians(-90 + 60 * i)
            a1 = math.radians(-90 + 60 * (i + 1))
            d = "M64 64 L%s %s A40 40 0 0 1 %s %s Z" % (f(64 + 40 * math.cos(a0)), f(64 + 40 * math.sin(a0)),
                                                         f(64 + 40 * math.cos(a1)), f(64 + 40 * math.sin(a1)))
            doc.path(d, fill=pal["base"] if pal["name"] != "garlic" else "#3fc6f0", stroke="#ffffff", sw=3)
        doc.circle(64, 64, 40, fill="none", stroke="#2b3548", sw=3)
        doc.circle(64, 64, 14, fill="#ffffff", stroke="#2b3548", sw=3)
        doc.path("M58 64 L70 64 M64 58 L64 70", stroke="#2b3548", sw=3)
    else:
        raise ValueError(kind)
    return doc.text()


def _inner(svg_text):
    """The shapes of another document, to nest it in a group (gradient ids are renamed to stay unique)."""
    import re
    global _nest
    _nest = globals().get("_nest", 0) + 1
    body = svg_text.split("\n", 1)[1].rsplit("</svg>", 1)[0]
    return re.sub(r'(id="|url\(#)g(\d+)', lambda m: "%sn%d_%s" % (m.group(1), _nest, m.group(2)), body)


def hand_svg():
    """The tutorial hand: a white glove pointing up-left with its index finger."""
    doc = Doc()
    doc.group("rotate(-25 64 64)")
    finger = "M56 16 Q56 8 64 8 Q72 8 72 16 L72 60"
    palm = bezier_loop((44, 56), [((44, 50), (56, 50), (56, 56)), ((56, 50), (72, 50), (72, 56)),
                                  ((74, 50), (88, 50), (88, 58)), ((90, 54), (102, 54), (102, 62)),
                                  ((104, 80), (98, 100), (84, 112)), ((72, 120), (52, 120), (44, 108)),
                                  ((34, 94), (26, 82), (24, 74)), ((22, 66), (34, 62), (40, 72)),
                                  ((44, 76), (44, 64), (44, 56))], n=10)
    doc.path(finger, stroke="#2f3542", sw=22)
    doc.path(poly_d(palm), fill="#ffffff", stroke="#2f3542", sw=5)
    doc.path(finger, stroke="#ffffff", sw=13)
    g = doc.lin(40, 0, 100, 0, [(0, "#ffffff", 0), (1, "#b8c4d6", 0.8)])
    doc.path(poly_d(palm), fill=g)
    for x in (72, 88):
        doc.path("M%s 58 L%s 74" % (x, x), stroke="#8a96aa", sw=2.5)
    doc.rect(46, 104, 44, 16, rx=6, fill="#4aa3f0", stroke="#2f3542", sw=4, extra='transform="rotate(4 68 112)"')
    doc.end()
    return doc.text()


def arrow_svg():
    """A white arrow pointing right for page buttons (flipped for the way back)."""
    doc = Doc()
    pts = [(26, 50), (70, 50), (70, 24), (108, 64), (70, 104), (70, 78), (26, 78)]
    doc.path(poly_d(pts), fill="#ffffff", stroke="#7f3a05", sw=8)
    return doc.text()


def ribbon_svg(w=512, h=160, top="#ff8a5a", bottom="#d8361c", edge="#6e1206"):
    """A ribbon banner plate for praise words and titles; the words are drawn on it at run time."""
    doc = Doc(w, h)
    tail = mix(bottom, "#000000", 0.25)
    for side in (-1, 1):
        x0 = w / 2 + side * (w / 2 - 8)
        x1 = w / 2 + side * (w / 2 - 90)
        pts = [(x1, h * 0.3), (x0, h * 0.3), (x0 - side * 34, h * 0.58), (x0, h * 0.86), (x1, h * 0.86)]
        doc.path(poly_d(pts), fill=tail, stroke=edge, sw=5)
        doc.path(poly_d([(x1, h * 0.86), (x1 + side * 34, h * 0.72), (x1 + side * 34, h * 0.86)]),
                 fill=mix(edge, "#000000", 0.2))
    g = doc.lin(0, h * 0.12, 0, h * 0.72, [(0, top), (1, bottom)])
    body = "M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(58), f(h * 0.16), f(w / 2), f(h * 0.02), f(w - 58), f(h * 0.16), f(w - 58), f(h * 0.72),
        f(w / 2), f(h * 0.58), f(58), f(h * 0.72))
    doc.path(body, fill=g, stroke=edge, sw=6)
    doc.path("M%s %s Q%s %s %s %s" % (f(74), f(h * 0.24), f(w / 2), f(h * 0.1), f(w - 74), f(h * 0.24)),
             stroke="#ffffff", sw=5, opacity=0.45)
    return doc.text()


def logo_plate_svg():
    """The title plate: a wooden sign in a vegetable garland; the game's name is set on it at run time."""
    doc = Doc(640, 360)
    doc.rect(60, 92, 520, 210, rx=60, fill="#000000", opacity=0.25)
    g = doc.lin(0, 80, 0, 290, [(0, "#ffd08a"), (1, "#c9782e")])
    doc.rect(50, 78, 540, 210, rx=60, fill=g, stroke="#5a2e0c", sw=10)
    for y in (140, 200, 250):
        doc.path("M90 %s Q320 %s 550 %s" % (y, y - 6, y), stroke="#a5602a", sw=3, opacity=0.5)
    doc.rect(72, 98, 496, 170, rx=46, fill="none", stroke="#fff2d6", sw=5, opacity=0.7)
    spots = [(70, 82, 0, 0.7), (570, 84, 3, 0.7), (60, 282, 1, 0.6), (580, 280, 4, 0.65), (190, 62, 2, 0.55),
             (450, 60, 5, 0.55), (320, 44, 0, 0.5), (320, 312, 3, 0.55), (190, 306, 5, 0.5), (450, 308, 1, 0.55)]
    for x, y, c, s in spots:
        _veg(doc, c, s * 1.35, x, y)
    return doc.text()


def loading_bar_svg(fill):
    doc = Doc(512, 64)
    if fill:
        g = doc.lin(0, 8, 0, 56, [(0, "#9af06a"), (1, "#2f9a2a")])
        doc.rect(4, 8, 504, 48, rx=24, fill=g)
        doc.rect(20, 14, 472, 14, rx=7, fill="#ffffff", opacity=0.45)
    else:
        doc.rect(2, 2, 508, 60, rx=30, fill="#3b2412", stroke="#fff2d6", sw=4)
        doc.rect(8, 8, 496, 48, rx=24, fill="#1f120a", opacity=0.7)
    return doc.text()
