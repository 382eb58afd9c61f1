"""Small helpers for writing SVG files that SDL2_image's nanosvg-based loader draws faithfully.

Only paths, basic shapes, groups, transforms, solid fills and userSpaceOnUse gradients are emitted:
no filters, masks, clip paths, patterns, text, CSS blocks or <use>.
"""

import math


def f(v):
    """Formats a coordinate compactly."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def mix(a, b, t):
    """Mixes two #rrggbb colours, t = 0 gives a."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def poly_d(pts, closed=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
    return d + (" Z" if closed else "")


def transform_pts(pts, angle_deg=0.0, scale=(1.0, 1.0), offset=(0.0, 0.0)):
    a = math.radians(angle_deg)
    ca, sa = math.cos(a), math.sin(a)
    out = []
    for x, y in pts:
        x, y = x * scale[0], y * scale[1]
        out.append((x * ca - y * sa + offset[0], x * sa + y * ca + offset[1]))
    return out


def cubic(p0, p1, p2, p3, n=16, include_start=True):
    pts = []
    for i in range(0 if include_start else 1, n + 1):
        t = i / n
        u = 1 - t
        pts.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return pts


def bezier_loop(start, segments, n=16):
    """Samples a closed chain of cubic segments [(c1, c2, end), ...] starting at start."""
    pts = [start]
    cur = start
    for c1, c2, end in segments:
        pts += cubic(cur, c1, c2, end, n, include_start=False)
        cur = end
    if math.dist(pts[0], pts[-1]) < 0.01:
        pts.pop()
    return pts


def ellipse_pts(cx, cy, rx, ry, n=48, rot=0.0):
    pts = [(rx * math.cos(2 * math.pi * i / n), ry * math.sin(2 * math.pi * i / n)) for i in range(n)]
    return transform_pts(pts, rot, offset=(cx, cy))


def star_pts(cx, cy, r_out, r_in, points=5, rot=-90.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly_d(pts, radius):
    """A closed polygon with every corner rounded by a quadratic curve."""
    n = len(pts)
    d = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        l1 = math.dist(p0, p1)
        l2 = math.dist(p1, p2)
        r = min(radius, l1 / 2, l2 / 2)
        a = (p1[0] + (p0[0] - p1[0]) * r / l1, p1[1] + (p0[1] - p1[1]) * r / l1)
        b = (p1[0] + (p2[0] - p1[0]) * r / l2, p1[1] + (p2[1] - p1[1]) * r / l2)
        d.append(("M" if i == 0 else "L") + "%s %s Q%s %s %s %s" % (f(a[0]), f(a[1]), f(p1[0]), f(p1[1]),
                                                                     f(b[0]), f(b[1])))
    return " ".join(d) + " Z"


def bbox(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def clip_half(pts, axis, value, keep_greater):
    """One Sutherland-Hodgman step against an axis-aligned half plane (works for concave subjects)."""
    out = []
    n = len(pts)
    for i in range(n):
        cur, prev = pts[i], pts[i - 1]
        cin = (cur[axis] >= value) if keep_greater else (cur[axis] <= value)
        pin = (prev[axis] >= value) if keep_greater else (prev[axis] <= value)
        if cin != pin:
            t = (value - prev[axis]) / (cur[axis] - prev[axis])
            out.append((prev[0] + (cur[0] - prev[0]) * t, prev[1] + (cur[1] - prev[1]) * t))
        if cin:
            out.append(cur)
    return out


def clip_slab(pts, axis, lo, hi):
    return clip_half(clip_half(pts, axis, lo, True), axis, hi, False)


def point_in_poly(x, y, pts):
    inside = False
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i - 1]
        x2, y2 = pts[i]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


class Doc:
    """One SVG document: gradients go to <defs> ahead of the shapes that use them."""

    def __init__(self, w=128, h=128, vb=None):
        self.w, self.h = w, h
        self.vb = vb or (0, 0, w, h)
        self.defs = []
        self.body = []
        self.count = 0

    def _id(self):
        self.count += 1
        return "g%d" % self.count

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            extra = "" if op == 1 else ' stop-opacity="%s"' % f(op)
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (f(off), col, extra))
        return "".join(out)

    def lin(self, x1, y1, x2, y2, stops):
        gid = self._id()
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" '
                         'y2="%s">%s</linearGradient>' % (gid, f(x1), f(y1), f(x2), f(y2), self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, cx, cy, r, stops, transform=None):
        gid = self._id()
        tr = ' gradientTransform="%s"' % transform if transform else ""
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>'
                         '%s</radialGradient>' % (gid, f(cx), f(cy), f(r), tr, self._stops(stops)))
        return "url(#%s)" % gid

    def add(self, s):
        self.body.append(s)

    def path(self, d, fill="none", stroke=None, sw=None, opacity=None, extra=""):
        a = ['d="%s"' % d, 'fill="%s"' % fill]
        if stroke:
            a.append('stroke="%s"' % stroke)
            a.append('stroke-width="%s"' % f(sw or 1))
            a.append('stroke-linejoin="round" stroke-linecap="round"')
        if opacity is not None:
            a.append('opacity="%s"' % f(opacity))
        if extra:
            a.append(extra)
        self.add("<path %s/>" % " ".join(a))

    def poly(self, pts, **kw):
        self.path(poly_d(pts), **kw)

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=None, sw=None, opacity=None, extra=""):
        a = 'cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"' % (f(cx), f(cy), f(rx), f(ry), fill)
        if stroke:
            a += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw or 1))
        if opacity is not None:
            a += ' opacity="%s"' % f(opacity)
        self.add("<ellipse %s %s/>" % (a, extra))

    def circle(self, cx, cy, r, **kw):
        self.ellipse(cx, cy, r, r, **kw)

    def rect(self, x, y, w, h, rx=0, fill="none", stroke=None, sw=None, opacity=None, extra=""):
        a = 'x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s" fill="%s"' % (f(x), f(y), f(w), f(h), f(rx),
                                                                             f(rx), fill)
        if stroke:
            a += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw or 1))
        if opacity is not None:
            a += ' opacity="%s"' % f(opacity)
        self.add("<rect %s %s/>" % (a, extra))

    def group(self, transform=None, opacity=None):
        a = ""
        if transform:
            a += ' transform="%s"' % transform
        if opacity is not None:
            a += ' opacity="%s"' % f(opacity)
        self.add("<g%s>" % a)

    def end(self):
        self.add("</g>")

    def text(self):
        vb = " ".join(f(v) for v in self.vb)
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s">\n'
                % (f(self.w), f(self.h), vb))
        defs = "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n" if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"


def shadow(doc, cx, cy, rx, ry, strength=0.28):
    """A soft contact shadow: nanosvg has no blur, so a radial fade stands in for it."""
    g = doc.rad(cx, cy, rx, [(0, "#000000", strength), (0.6, "#000000", strength * 0.5), (1, "#000000", 0)],
                transform="translate(%s %s) scale(1 %s) translate(%s %s)" % (f(cx), f(cy), f(ry / rx), f(-cx),
                                                                          f(-cy)))
    doc.ellipse(cx, cy, rx, ry, fill=g)
