"""Small SVG authoring helpers shared by every art module.

Everything is drawn on the 1080 x 1920 reference canvas, in pixels. The house style:
one dark outline colour at one weight (OUTLINE_W) around every silhouette, thinner
inner detail lines (DETAIL_W), flat fills with a soft top light and a soft drop shadow.
"""

import math
import os

OUTLINE = "#3b2415"
OUTLINE_W = 6
DETAIL_W = 4

# Warm workshop palette.
P = {
    "cream": "#fff6e6",
    "cream2": "#f6e3c3",
    "paper": "#fbead0",
    "tan": "#e8c99a",
    "tan2": "#d9b07a",
    "wood_l": "#e9bb7f",
    "wood": "#cf8e4f",
    "wood_d": "#a8673a",
    "wood_dd": "#7a4626",
    "wood_ddd": "#5a321b",
    "choc": "#5b3a24",
    "choc_d": "#432a19",
    "green": "#72c84a",
    "green_l": "#9be36b",
    "green_d": "#4c9a2c",
    "green_dd": "#357320",
    "orange": "#ffa43a",
    "orange_l": "#ffc46e",
    "orange_d": "#e07a12",
    "orange_dd": "#b45c0a",
    "blue": "#4fb0ea",
    "blue_l": "#86cdf6",
    "blue_d": "#2f82c6",
    "blue_dd": "#215f96",
    "grey": "#bdb5ac",
    "grey_l": "#d8d2cb",
    "grey_d": "#958c83",
    "grey_dd": "#6f675f",
    "red": "#ee5a4c",
    "red_l": "#ff8a7a",
    "red_d": "#c63a2e",
    "red_dd": "#962a21",
    "gold": "#ffd23f",
    "gold_l": "#fff08a",
    "gold_d": "#eba41c",
    "gold_dd": "#b87510",
    "silver": "#dfe6ec",
    "silver_l": "#ffffff",
    "silver_d": "#a9b5bf",
    "silver_dd": "#7b8893",
    "purple": "#a66ad9",
    "purple_l": "#c99bef",
    "purple_d": "#7c43b0",
    "teal": "#3fc1b0",
    "teal_d": "#23917f",
    "pink": "#ff8fb1",
    "pink_d": "#e0628a",
    "white": "#ffffff",
    "steel": "#c9d3da",
    "steel_l": "#eef3f6",
    "steel_d": "#8e9ba5",
    "steel_dd": "#5f6b74",
}


def f(v):
    """Compact number formatting for path data."""
    if abs(v - round(v)) < 1e-6:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


class Doc:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = set()

    def add(self, s):
        self.body.append(s)
        return self

    def define(self, ident, s):
        if ident not in self._ids:
            self._ids.add(ident)
            self.defs.append(s)
        return "url(#%s)" % ident

    def text(self):
        out = [
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            % (self.w, self.h, self.w, self.h)
        ]
        if self.defs:
            out.append("<defs>")
            out.extend(self.defs)
            out.append("</defs>")
        out.extend(self.body)
        out.append("</svg>\n")
        return "\n".join(out)

    # --- shared definitions -------------------------------------------------
    def lin(self, ident, stops, x1=0, y1=0, x2=0, y2=1):
        st = "".join(
            '<stop offset="%s" stop-color="%s"%s/>'
            % (f(o), c, (' stop-opacity="%s"' % f(a)) if a < 1 else "")
            for o, c, a in [(s + (1,))[:3] for s in stops]
        )
        return self.define(
            ident,
            '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (ident, f(x1), f(y1), f(x2), f(y2), st),
        )

    def rad(self, ident, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        st = "".join(
            '<stop offset="%s" stop-color="%s"%s/>'
            % (f(o), c, (' stop-opacity="%s"' % f(a)) if a < 1 else "")
            for o, c, a in [(s + (1,))[:3] for s in stops]
        )
        fxy = ""
        if fx is not None:
            fxy = ' fx="%s" fy="%s"' % (f(fx), f(fy))
        return self.define(
            ident,
            '<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
            % (ident, f(cx), f(cy), f(r), fxy, st),
        )

    def shadow(self, blur=6, dy=6, opacity=0.32, ident=None):
        """Soft drop shadow filter in the outline's brown, not black."""
        ident = ident or "sh_%s_%s_%s" % (f(blur), f(dy), f(opacity * 100))
        ident = ident.replace(".", "_")
        self.define(
            ident,
            '<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%s"/>'
            '<feOffset dy="%s" result="b"/>'
            '<feFlood flood-color="#2a160a" flood-opacity="%s"/>'
            '<feComposite in2="b" operator="in"/>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
            % (ident, f(blur), f(dy), f(opacity)),
        )
        return "url(#%s)" % ident

    def outline(self, radius=3, ident=None):
        """Outer outline around a whole composite (for art drawn at a reduced scale)."""
        ident = ident or ("ol_%s" % f(radius)).replace(".", "_")
        self.define(
            ident,
            '<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%">'
            '<feMorphology in="SourceAlpha" operator="dilate" radius="%s" result="d"/>'
            '<feFlood flood-color="%s"/><feComposite in2="d" operator="in" result="o"/>'
            '<feMerge><feMergeNode in="o"/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
            % (ident, f(radius), OUTLINE),
        )
        return "url(#%s)" % ident

    def blur(self, std, ident=None):
        ident = ident or ("bl_%s" % f(std)).replace(".", "_")
        self.define(
            ident,
            '<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (ident, f(std)),
        )
        return "url(#%s)" % ident


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = f(v)
        out.append('%s="%s"' % (k, v))
    return " ".join(out)


def rect(x, y, w, h, r=0, **kw):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (
        f(x), f(y), f(w), f(h), f(r), attrs(**kw))


def circle(cx, cy, r, **kw):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), attrs(**kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (f(cx), f(cy), f(rx), f(ry), attrs(**kw))


def path(d, **kw):
    return '<path d="%s" %s/>' % (d, attrs(**kw))


def line(x1, y1, x2, y2, **kw):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" %s/>' % (f(x1), f(y1), f(x2), f(y2), attrs(**kw))


def group(items, **kw):
    return "<g %s>%s</g>" % (attrs(**kw), "".join(items))


def poly(pts, closed=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
    return d + (" Z" if closed else "")


def smooth_closed(pts, tension=0.5):
    """Closed Catmull-Rom spline through points as cubic Bezier path data."""
    n = len(pts)
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[(i - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + " Z"


def smooth_open(pts, tension=0.5):
    n = len(pts)
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly(pts, r):
    """Polygon with rounded corners (quadratic fillets), path data."""
    n = len(pts)
    d = ""
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1) or 1
        l2 = math.hypot(*v2) or 1
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        d += ("M" if i == 0 else " L") + "%s %s Q%s %s %s %s" % (f(a[0]), f(a[1]), f(p1[0]), f(p1[1]), f(b[0]), f(b[1]))
    return d + " Z"


def arc_pt(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def outlined(shape_fn, fill, w=OUTLINE_W, outline=OUTLINE, **kw):
    """A silhouette with the house outline: a stroke-only copy twice the weight drawn
    underneath, so the visible outline stays OUTLINE_W wide and the fill stays crisp."""
    return shape_fn(fill="none", stroke=outline, stroke_width=w * 2, stroke_linejoin="round",
                    stroke_linecap="round", **kw) + shape_fn(fill=fill, **kw)


def stroke(color=OUTLINE, w=OUTLINE_W):
    return dict(stroke=color, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")


def write(root, rel, doc):
    p = os.path.join(root, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    txt = doc.text()
    old = None
    if os.path.exists(p):
        with open(p) as fh:
            old = fh.read()
    if old != txt:
        with open(p, "w") as fh:
            fh.write(txt)
    return rel, doc.w, doc.h
