"""More workshop decorations for the shop: tables 4-10, flower pots 5-15 and toys 7-16,
drawn like the first ones in home.py (same sizes, standing points, outline and palette)."""

import math

from home import NOTES, fs
from svg import (DETAIL_W, OUTLINE, OUTLINE_W, P, Doc, arc_pt, circle, ellipse, f, group, line, path,
                 rect, rounded_poly, star_pts, stroke, write)


def hi(x1, y1, x2, y2, w=5, op=0.45):
    return line(x1, y1, x2, y2, stroke="#ffffff", stroke_opacity=op, stroke_width=w, stroke_linecap="round")


# --------------------------------------------------------------------------- tables

TABLES = [
    (4, "mint_green", ("#8fd6b4", "#bdeed6", "#4fa886"), "scallops"),
    (5, "midnight", ("#4a3f6b", "#6d5f96", "#2e2645"), "web"),
    (6, "marble", ("#eeeae4", "#ffffff", "#bdb5ac"), "marble"),
    (7, "bamboo", ("#c9d67a", "#e4ec9c", "#8f9c40"), "bamboo"),
    (8, "picnic_check", ("#ee5a4c", "#ff8a7a", "#c63a2e"), "cloth"),
    (9, "ebony_gold", ("#3b2a24", "#5e463c", "#1f1512"), "inlay"),
    (10, "jade_dragon", ("#3fa86a", "#6fd094", "#237a48"), "clouds"),
]


def table(root, idx, name, colors, style):
    m, ml, md = colors
    w, h = 1080, 640
    d = Doc(w, h)
    body = d.lin("tx_b%d" % idx, [(0, ml), (1, m)])
    top = d.lin("tx_t%d" % idx, [(0, ml), (1, m)])
    b = []
    legs = (70, w - 150)
    for x in legs:
        if style == "bamboo":
            b.append(rect(x, 150, 80, h - 150, 30, **fs(md)))
            for y in range(230, h, 120):
                b.append(rect(x - 6, y, 92, 16, 8, **fs(m)))
        elif style == "inlay":
            b.append(path(rounded_poly([(x, 150), (x + 80, 150), (x + 64, h), (x + 16, h)], 10), **fs(md)))
            b.append(rect(x + 4, h - 60, 72, 20, 6, **fs(P["gold"])))
        else:
            b.append(rect(x, 150, 80, h - 150, 12, **fs(md)))
        b.append(rect(x + 12, 160, 14, h - 180, 7, fill="#ffffff", fill_opacity=0.2))
    if style == "cloth":
        # a checked cloth hanging over the front with a wavy hem
        hem = "M0 90 H%d V250 " % w + " ".join("Q%s 290 %s 250" % (f(x + 45), f(x)) for x in range(w - 90, -1, -90)) + " Z"
        b.append(path(hem, fill="#ffffff", **stroke(OUTLINE, OUTLINE_W)))
        d.define("clothclip", '<clipPath id="clothclip"><path d="%s"/></clipPath>' % hem)
        sq = [rect(x, y, 45, 45, 0, fill=m, fill_opacity=0.85) for x in range(0, w, 90) for y in range(90, 300, 90)]
        sq += [rect(x + 45, y + 45, 45, 45, 0, fill=m, fill_opacity=0.85) for x in range(0, w, 90) for y in range(90, 300, 90)]
        sq += [rect(x, 90, 45, 220, 0, fill=m, fill_opacity=0.35) for x in range(45, w, 90)]
        b.append(group(sq, clip_path="url(#clothclip)"))
        b.append(path(hem, fill="none", **stroke(OUTLINE, OUTLINE_W)))
    else:
        b.append(rect(30, 90, w - 60, 130, 10, **fs(body)))
    if style == "scallops":
        for x in range(60, w - 60, 120):
            b.append(path("M%s 210 Q%s 262 %s 210" % (f(x), f(x + 60), f(x + 120)), **fs(md)))
        for x in range(120, w - 60, 240):
            b.append(circle(x, 150, 18, **fs(P["cream"])))
            b.append(circle(x, 150, 7, fill=P["pink"]))
    elif style == "web":
        cx, cy = w / 2, 90
        for a in range(0, 181, 30):
            ex, ey = arc_pt(cx, cy, 420, a)
            b.append(line(cx, cy, ex, max(ey, cy), stroke="#d8d2e8", stroke_opacity=0.7, stroke_width=3))
        for r in (80, 160, 240, 320):
            pts = [arc_pt(cx, cy, r, a) for a in range(0, 181, 30)]
            b.append(path("M" + " L".join("%s %s" % (f(x), f(max(y, cy))) for x, y in pts), fill="none",
                          stroke="#d8d2e8", stroke_opacity=0.7, stroke_width=3))
        for x in (200, 880):
            b.append(path(rounded_poly(star_pts(x, 155, 26, 11, 5, -90), 3), **fs(P["gold"])))
    elif style == "marble":
        for k, (x0, y0, x1, y1) in enumerate(((80, 110, 300, 200), (380, 100, 520, 210), (650, 120, 900, 190))):
            b.append(path("M%d %d Q%d %d %d %d T%d %d" % (x0, y0, (x0 + x1) // 2, y0 + 50, (x0 + x1) // 2 + 30,
                                                        (y0 + y1) // 2, x1, y1), fill="none", stroke="#9e958b",
                          stroke_opacity=0.6, stroke_width=3))
        b.append(rect(30, 196, w - 60, 14, 0, fill=P["gold_l"], stroke=OUTLINE, stroke_width=DETAIL_W))
    elif style == "bamboo":
        for x in range(30, w - 60, 170):
            b.append(line(x + 170, 96, x + 170, 214, **stroke(md, 5)))
            b.append(path("M%d 150 q20 -24 50 -30" % (x + 60), fill="none", **stroke(P["green_d"], 6)))
            b.append(ellipse(x + 118, 118, 22, 9, fill=P["green"], stroke=OUTLINE, stroke_width=3,
                             transform="rotate(-20 %d 118)" % (x + 118)))
    elif style == "inlay":
        b.append(rect(50, 108, w - 100, 94, 10, fill="none", stroke=P["gold"], stroke_width=6))
        for x in range(140, w - 100, 200):
            b.append(path(rounded_poly([(x, 130), (x + 22, 155), (x, 180), (x - 22, 155)], 4), **fs(P["gold"])))
    elif style == "clouds":
        for x in range(110, w - 60, 220):
            b.append(path("M%d 170 q-40 0 -30 -30 q10 -30 44 -18 q14 -30 48 -14 q34 -10 36 24 q30 6 16 38 Z"
                          % (x, ), fill=P["gold"], stroke=OUTLINE, stroke_width=DETAIL_W))
        for x in range(40, w - 40, 60):
            b.append(path("M%d 214 a30 30 0 0 1 60 0" % x, fill="none", stroke=md, stroke_width=4))
    # the top
    b.append(rect(0, 40, w, 60, 14, **fs(top)))
    b.append(hi(24, 52, w - 24, 52))
    if style == "inlay":
        b.append(rect(0, 86, w, 10, 0, fill=P["gold_d"]))
    if style == "marble":
        b.append(path("M120 60 Q300 90 420 56 T760 70", fill="none", stroke="#9e958b", stroke_opacity=0.5,
                      stroke_width=3))
    if style == "cloth":
        b.append(rect(0, 40, w, 60, 14, fill="#ffffff", stroke=OUTLINE, stroke_width=OUTLINE_W))
        for x in range(0, w, 90):
            b.append(rect(x, 46, 45, 48, 0, fill=m, fill_opacity=0.8))
        b.append(rect(0, 40, w, 60, 14, fill="none", **stroke(OUTLINE, OUTLINE_W)))
    b.append(rect(0, 0, w, 40, 0, fill="none"))
    d.add("".join(b))
    NOTES.setdefault("home/decor.json", {}).setdefault("tables", {})[str(idx)] = dict(
        image="art/home/decor/table_%d_%s.png" % (idx, name), size=[w, h], surface_y=40,
        note="stretch to the screen width; items stand on y 40 (the top edge)")
    return write(root, "home/decor/table_%d_%s.svg" % (idx, name), d)


# --------------------------------------------------------------------------- flower pots

FW, FH, POT_TOP = 280, 400, 250


def pot(d, idx, colors, shape="taper", band=None):
    m, ml, md = colors
    g = d.lin("fpot%d" % idx, [(0, ml), (0.5, m), (1, md)], 0, 0, 1, 0)
    b = []
    if shape == "tray":  # a shallow bonsai tray
        b.append(path(rounded_poly([(40, 330), (240, 330), (224, FH - 16), (56, FH - 16)], 10), **fs(g)))
        b.append(rect(30, 316, 220, 26, 10, **fs(m)))
        b.append(hi(44, 324, 236, 324))
        return b
    if shape == "bowl":
        b.append(path("M50 %d H230 Q230 %d 140 %d Q50 %d 50 %d Z" % (POT_TOP + 40, FH - 10, FH - 16, FH - 10, POT_TOP + 40),
                      **fs(g)))
        b.append(rect(44, POT_TOP + 26, 192, 30, 14, **fs(m)))
        b.append(hi(58, POT_TOP + 36, 222, POT_TOP + 36))
        return b
    if shape == "round":
        b.append(path("M86 %d Q40 %d 70 %d Q90 %d 140 %d Q190 %d 210 %d Q240 %d 194 %d Z" % (
            POT_TOP + 30, POT_TOP + 80, FH - 40, FH - 16, FH - 16, FH - 16, FH - 40, POT_TOP + 80, POT_TOP + 30), **fs(g)))
    elif shape == "box":
        b.append(path(rounded_poly([(72, POT_TOP + 30), (208, POT_TOP + 30), (208, FH - 16), (72, FH - 16)], 10), **fs(g)))
    else:
        b.append(path(rounded_poly([(70, POT_TOP + 30), (210, POT_TOP + 30), (194, FH - 16), (86, FH - 16)], 14), **fs(g)))
    if band:
        b.append(rect(78, POT_TOP + 66, 124, 14, 0, fill=band, fill_opacity=0.9))
        b.append(rect(82, POT_TOP + 92, 116, 6, 0, fill=band, fill_opacity=0.6))
    b.append(rect(56, POT_TOP, 168, 40, 12, **fs(m)))
    b.append(hi(70, POT_TOP + 10, 200, POT_TOP + 10))
    return b


def stem(x0, y0, x1, y1, bend=20, w=8, color=None):
    return path("M%s %s Q%s %s %s %s" % (f(x0), f(y0), f((x0 + x1) / 2 + bend), f((y0 + y1) / 2), f(x1), f(y1)),
                fill="none", **stroke(color or P["green_d"], w))


def leaf(cx, cy, rx, ry, rot, color=None):
    return ellipse(cx, cy, rx, ry, fill=color or P["green"], stroke=OUTLINE, stroke_width=3,
                   transform="rotate(%s %s %s)" % (f(rot), f(cx), f(cy)))


def rose(cx, cy, r, c, cd):
    return (circle(cx, cy, r, **fs(c)) + path("M%s %s q%s %s %s %s" % (f(cx - r * 0.6), f(cy), f(r * 0.6), f(-r * 0.9),
                                                                      f(r * 1.2), f(-r * 0.1)), fill="none",
                                               **stroke(cd, 4))
            + path("M%s %s a%s %s 0 1 0 %s 0" % (f(cx - r * 0.35), f(cy + r * 0.1), f(r * 0.35), f(r * 0.3),
                                                f(r * 0.7)), fill="none", **stroke(cd, 3)))


def plant(d, idx):
    b = []
    top = POT_TOP
    if idx == 5:  # roses
        for x0, y1, a in ((140, 120, 0), (100, 150, -20), (182, 140, 20), (140, 176, 0)):
            b.append(stem(140, top, x0, y1, 8 if x0 > 140 else -8))
        for x, y in ((112, 200), (170, 190), (130, 160)):
            b.append(leaf(x, y, 22, 11, -30 if x < 140 else 30))
        for x, y, r in ((140, 112, 30), (98, 146, 26), (184, 136, 27), (140, 170, 24)):
            b.append(rose(x, y, r, P["red"], P["red_dd"]))
        return b, (P["pink"], "#ffc0d4", P["pink_d"]), "taper", P["red_d"]
    if idx == 6:  # lavender
        for k, (x, hh) in enumerate(((80, 150), (104, 185), (128, 205), (152, 200), (176, 178), (200, 148))):
            b.append(stem(140, top, x, top - hh, (x - 140) * 0.15, 5))
            for j in range(7):
                y = top - hh + j * 12
                b.append(ellipse(x + (4 if j % 2 else -4), y, 9, 7, fill=P["purple"] if j % 2 else P["purple_l"],
                                 stroke=OUTLINE, stroke_width=2.5))
        for x in (96, 184):
            b.append(leaf(x, top - 16, 30, 8, 25 if x < 140 else -25, "#8fb07a"))
        return b, ("#c9c2e6", "#e4defa", "#9f96c6"), "box", None
    if idx == 7:  # venus flytrap
        for x, y, rot in ((96, 150, -25), (184, 140, 25), (140, 104, 0)):
            b.append(stem(140, top, x, y + 30, 0, 7))
            b.append(path("M%s %s q-40 -30 0 -70 q40 40 0 70 Z" % (f(x), f(y + 30)), fill=P["green"], stroke=OUTLINE,
                          stroke_width=4, transform="rotate(%d %s %s)" % (rot - 40, f(x), f(y + 30))))
            b.append(path("M%s %s q40 -30 0 -70 q-40 40 0 70 Z" % (f(x), f(y + 30)), fill=P["red_l"], stroke=OUTLINE,
                          stroke_width=4, transform="rotate(%d %s %s)" % (rot + 40, f(x), f(y + 30))))
            for k in range(4):
                tx, ty = arc_pt(x, y + 30, 52 + k * 4, rot - 100 + k * 12)
                b.append(line(tx, ty, tx - 6, ty - 10, stroke="#ffffff", stroke_width=3, stroke_linecap="round"))
        return b, ("#5b6b7a", "#8a9aa8", "#3b4854"), "round", None
    if idx == 8:  # fern
        for a in (-150, -125, -100, -80, -55, -30):
            ex, ey = arc_pt(140, top, 170, a)
            b.append(stem(140, top, ex, ey, 15 if a < -90 else -15, 5))
            for k in range(1, 8):
                t = k / 8.0
                px, py = 140 + (ex - 140) * t, top + (ey - top) * t
                for s in (-1, 1):
                    b.append(leaf(px + s * 8, py - 4, 16 * (1.1 - t), 6, a + 90 + s * 60, "#5fb85a"))
        return b, ("#d9784a", "#f0a070", "#a8502a"), "taper", None
    if idx == 9:  # bonsai on a tray
        b.append(path("M132 320 Q118 260 150 230 Q176 204 150 176 L162 170 Q196 210 166 240 Q146 262 152 320 Z",
                      **fs(P["wood_d"])))
        b.append(path("M150 236 Q110 220 84 196 L92 188 Q120 208 154 222 Z", **fs(P["wood_d"])))
        for x, y, r in ((90, 170, 40), (150, 150, 52), (206, 178, 38), (120, 124, 34), (184, 118, 30)):
            b.append(ellipse(x, y, r * 1.2, r * 0.75, fill="#4c9a2c", stroke=OUTLINE, stroke_width=OUTLINE_W))
            b.append(ellipse(x - r * 0.3, y - r * 0.25, r * 0.6, r * 0.3, fill="#72c84a"))
        for x, y in ((110, 150), (170, 132), (210, 170)):
            b.append(circle(x, y, 6, fill=P["pink"], stroke=OUTLINE, stroke_width=2))
        return b, (P["blue_d"], P["blue"], P["blue_dd"]), "tray", None
    if idx == 10:  # orchid on an arching stem
        b.append(path("M150 %d Q150 120 206 92" % top, fill="none", **stroke(P["green_dd"], 6)))
        b.append(line(150, top, 150, top - 40, **stroke(P["wood_d"], 6)))
        for x, y in ((100, 228), (190, 224)):
            b.append(leaf(x, y, 50, 18, -15 if x < 140 else 15, "#4c9a2c"))
        for k, (x, y) in enumerate(((148, 170), (158, 134), (178, 108), (206, 92))):
            r = 20 - k * 2
            for a in range(0, 360, 72):
                px, py = arc_pt(x, y, r * 0.8, a)
                b.append(ellipse(px, py, r * 0.7, r * 0.45, fill="#fbe2f0", stroke=OUTLINE, stroke_width=2.5,
                                 transform="rotate(%d %s %s)" % (a, f(px), f(py))))
            b.append(circle(x, y, r * 0.35, fill=P["pink_d"], stroke=OUTLINE, stroke_width=2))
        return b, ("#fbf7ef", "#ffffff", "#cfe0ee"), "round", P["purple_l"]
    if idx == 11:  # succulents in a bowl
        for x, y, r, c in ((92, 268, 34, "#8fd6b4"), (150, 256, 42, "#6fb89a"), (200, 270, 30, "#a8d67a")):
            for ring, k in ((1.0, 8), (0.65, 6), (0.35, 5)):
                for j in range(k):
                    px, py = arc_pt(x, y, r * ring * 0.6, j * 360 / k + ring * 40)
                    b.append(ellipse(px, py, r * ring * 0.45, r * ring * 0.22, fill=c, stroke=OUTLINE, stroke_width=2.5,
                                     transform="rotate(%s %s %s)" % (f(j * 360 / k + ring * 40), f(px), f(py))))
        b.append(circle(150, 214, 8, fill=P["orange"], stroke=OUTLINE, stroke_width=2))
        return b, ("#e8c99a", "#f6e3c3", "#c9a470"), "bowl", None
    if idx == 12:  # fire lilies
        for x, y in ((96, 130), (150, 100), (196, 140)):
            b.append(stem(140, top, x, y + 20, 0, 6))
            for a in range(-90, 270, 60):
                px, py = arc_pt(x, y, 22, a)
                b.append(path("M%s %s L%s %s L%s %s Z" % (f(x), f(y), f(px - 10), f(py), f(px + 10), f(py)),
                              fill=P["orange"], stroke=OUTLINE, stroke_width=3,
                              transform="rotate(%d %s %s)" % (a + 90, f(px), f(py))))
                tx, ty = arc_pt(x, y, 34, a)
                b.append(path("M%s %s Q%s %s %s %s" % (f(x), f(y), f((x + tx) / 2), f((y + ty) / 2 - 6), f(tx), f(ty)),
                              fill=P["red"], stroke=OUTLINE, stroke_width=3))
            b.append(circle(x, y, 8, fill=P["gold"], stroke=OUTLINE, stroke_width=2))
        for x in (110, 176):
            b.append(leaf(x, 214, 34, 9, -50 if x < 140 else 50, "#4c9a2c"))
        return b, (P["red_d"], P["red"], P["red_dd"]), "taper", P["gold"]
    if idx == 13:  # palm
        b.append(path("M132 %d Q128 170 146 100 L156 104 Q142 170 150 %d Z" % (top, top), **fs(P["wood"])))
        for y in range(120, top, 22):
            b.append(line(134, y, 152, y + 6, stroke=P["wood_dd"], stroke_width=3))
        for a in (-170, -140, -110, -70, -40, -10):
            ex, ey = arc_pt(150, 100, 110, a)
            b.append(path("M150 100 Q%s %s %s %s Q%s %s 150 100 Z" % (
                f((150 + ex) / 2), f(min(100, ey) - 30), f(ex), f(ey + 30), f((150 + ex) / 2), f(min(100, ey) + 6)),
                fill="#4c9a2c", stroke=OUTLINE, stroke_width=4))
        b.append(circle(150, 100, 10, fill=P["wood_d"], stroke=OUTLINE, stroke_width=3))
        return b, ("#d9b07a", "#e8c99a", "#a8673a"), "box", P["wood_dd"]
    if idx == 14:  # hydrangea
        for x, y in ((96, 190), (184, 186), (140, 214)):
            b.append(leaf(x, y, 34, 16, -25 if x < 140 else 25, "#4c9a2c"))
        for cx, cy, r, c in ((104, 150, 46, P["blue_l"]), (176, 146, 44, P["purple_l"]), (140, 114, 48, P["blue"])):
            b.append(circle(cx, cy, r, fill=c, stroke=OUTLINE, stroke_width=OUTLINE_W))
            for j in range(7):
                px, py = arc_pt(cx, cy, r * 0.55, j * 51)
                for a in (0, 90, 180, 270):
                    qx, qy = arc_pt(px, py, 6, a)
                    b.append(circle(qx, qy, 5, fill="#ffffff", fill_opacity=0.55))
        return b, ("#fbf7ef", "#ffffff", "#d8d2cb"), "round", P["blue"]
    # 15: the money tree, coins for leaves
    b.append(path("M134 %d Q126 200 140 150 Q150 120 132 90 L144 86 Q166 124 152 160 Q142 200 148 %d Z" % (top, top),
                  **fs(P["wood_d"])))
    for x0, y0, x1, y1 in ((142, 170, 88, 140), (146, 150, 204, 128), (138, 120, 100, 90), (140, 100, 190, 76)):
        b.append(line(x0, y0, x1, y1, **stroke(P["wood_d"], 7)))
    for x, y in ((80, 130), (100, 150), (206, 118), (190, 140), (96, 80), (116, 96), (196, 64), (176, 84), (140, 66),
                 (160, 50), (120, 60), (216, 96), (66, 108)):
        b.append(circle(x, y, 15, fill=P["gold"], stroke=OUTLINE, stroke_width=4))
        b.append(circle(x, y, 8, fill="none", stroke=P["gold_d"], stroke_width=3))
    return b, (P["red"], P["red_l"], P["red_d"]), "round", P["gold"]


def flower(root, idx):
    d = Doc(FW, FH)
    b = [ellipse(FW / 2, FH - 12, 100, 12, fill="#000000", fill_opacity=0.2)]
    parts, colors, shape, band = plant(d, idx)
    if shape == "tray":
        b += pot(d, idx, colors, shape, band) + parts
    else:
        b += parts + pot(d, idx, colors, shape, band)
    d.add("".join(b))
    NOTES.setdefault("home/decor.json", {}).setdefault("flowers", {})[str(idx)] = dict(
        image="art/home/decor/flower_%d.png" % idx, size=[FW, FH], base=[FW / 2, FH - 16])
    return write(root, "home/decor/flower_%d.svg" % idx, d)


# --------------------------------------------------------------------------- toys

S = 280


def eyes(x1, x2, y, r=8):
    return "".join(circle(x, y, r, fill=OUTLINE) + circle(x - r * 0.3, y - r * 0.35, r * 0.32, fill="#ffffff")
                   for x in (x1, x2))


def toy_parts(d, idx):
    b = []
    if idx == 7:  # steam train
        b.append(rect(40, 150, 150, 80, 12, **fs(P["blue"])))
        b.append(rect(140, 90, 90, 140, 12, **fs(P["red"])))
        b.append(rect(154, 104, 62, 50, 8, fill=P["blue_l"], stroke=OUTLINE, stroke_width=DETAIL_W))
        b.append(rect(124, 78, 122, 22, 8, **fs(P["red_d"])))
        b.append(rect(66, 100, 34, 52, 6, **fs(P["steel_dd"])))
        b.append(rect(58, 92, 50, 14, 6, **fs(P["steel_d"])))
        for x, y, r in ((84, 64, 18), (112, 44, 14), (138, 30, 10)):
            b.append(circle(x, y, r, fill="#ffffff", stroke=OUTLINE, stroke_width=3))
        b.append(path("M40 222 L20 246 H48 Z", **fs(P["gold"])))
        for x, r in ((80, 30), (160, 22), (210, 22)):
            b.append(circle(x, 234, r, **fs(P["wood_dd"])))
            b.append(circle(x, 234, r * 0.4, **fs(P["gold"])))
        b.append(hi(52, 166, 176, 166))
    elif idx == 8:  # dinosaur
        g = P["green"]
        b.append(path("M60 200 Q30 200 14 170 Q40 190 70 180 Z", **fs(g)))
        b.append(ellipse(130, 190, 80, 52, **fs(g)))
        for x in (96, 164):
            b.append(rect(x - 18, 220, 36, 44, 14, **fs(P["green_d"])))
        b.append(path("M170 170 Q186 110 196 80 Q200 50 230 50 Q262 52 262 80 Q262 104 232 108 Q214 112 206 140 "
                      "Q198 176 190 190 Z", **fs(g)))
        for k, x in enumerate(range(70, 200, 26)):
            y = 150 - int(20 * math.sin((x - 60) / 140.0 * math.pi))
            b.append(path("M%d %d L%d %d L%d %d Z" % (x - 12, y + 12, x, y - 14, x + 12, y + 12), **fs(P["orange"])))
        b.append(ellipse(130, 204, 50, 24, fill=P["green_l"], fill_opacity=0.8))
        b.append(eyes(228, 228, 74, 7)[:0] + circle(234, 72, 8, fill=OUTLINE) + circle(232, 69, 2.6, fill="#ffffff"))
        b.append(path("M236 94 Q248 98 256 92", fill="none", **stroke(OUTLINE, 4)))
    elif idx == 9:  # dragon plush
        r = P["red"]
        for s in (-1, 1):
            b.append(path("M140 150 L%d 70 L%d 110 L%d 96 L%d 140 Z" % (140 + s * 110, 140 + s * 100, 140 + s * 76,
                                                                        140 + s * 60), **fs(P["orange"])))
        b.append(path("M70 230 Q20 240 30 200 Q44 220 80 210 Z", **fs(r)))
        b.append(ellipse(140, 196, 70, 60, **fs(r)))
        b.append(ellipse(140, 210, 40, 38, fill=P["gold_l"], stroke=OUTLINE, stroke_width=DETAIL_W))
        for y in (192, 210, 228):
            b.append(line(112, y, 168, y, stroke=P["gold_d"], stroke_width=3))
        for x in (104, 176):
            b.append(ellipse(x, 250, 24, 16, **fs(P["red_d"])))
        b.append(circle(140, 108, 54, **fs(r)))
        for x in (110, 170):
            b.append(path("M%d 64 L%d 34 L%d 62 Z" % (x - 10, x, x + 10), **fs(P["gold"])))
        b.append(ellipse(140, 128, 32, 20, fill=P["red_l"], stroke=OUTLINE, stroke_width=DETAIL_W))
        for x in (130, 150):
            b.append(circle(x, 124, 4, fill=OUTLINE))
        b.append(eyes(118, 162, 98, 9))
    elif idx == 10:  # puzzle cube
        faces = [("M140 40 L240 90 L140 140 L40 90 Z", [P["red"], P["gold"], P["blue"]]),
                 ("M40 90 L140 140 L140 260 L40 210 Z", [P["green"], "#ffffff", P["orange"]]),
                 ("M140 140 L240 90 L240 210 L140 260 Z", [P["blue"], P["red"], P["gold"]])]
        b.append(path(faces[0][0], **fs(OUTLINE)))
        b.append(path(faces[1][0], **fs(OUTLINE)))
        b.append(path(faces[2][0], **fs(OUTLINE)))
        # 3 x 3 stickers per face, from each face's corner and edge vectors
        corners = [((40, 90), (100 / 3, -50 / 3), (100 / 3, 50 / 3)), ((40, 90), (100 / 3, 50 / 3), (0, 40)),
                   ((140, 140), (100 / 3, -50 / 3), (0, 40))]
        for (ox, oy), (ux, uy), (vx, vy) in corners:
            cols = faces[corners.index(((ox, oy), (ux, uy), (vx, vy)))][1]
            for i in range(3):
                for j in range(3):
                    c = cols[(i + 2 * j) % 3]
                    x0, y0 = ox + ux * i + vx * j, oy + uy * i + vy * j
                    pts = [(x0, y0), (x0 + ux, y0 + uy), (x0 + ux + vx, y0 + uy + vy), (x0 + vx, y0 + vy)]
                    cx = sum(p[0] for p in pts) / 4
                    cy = sum(p[1] for p in pts) / 4
                    sh = [(cx + (px - cx) * 0.8, cy + (py - cy) * 0.8) for px, py in pts]
                    b.append(path(rounded_poly(sh, 3), fill=c))
        b.append(path("M140 40 L240 90 L240 210 L140 260 L40 210 L40 90 Z", fill="none", **stroke(OUTLINE, OUTLINE_W)))
    elif idx == 11:  # sailboat
        b.append(line(140, 40, 140, 200, **stroke(P["wood_dd"], 8)))
        b.append(path("M148 44 L236 184 H148 Z", **fs("#ffffff")))
        b.append(path("M132 70 L60 184 H132 Z", **fs(P["red_l"])))
        for y in (110, 150):
            b.append(line(150, y, 150 + (y - 44) * 0.6, y, stroke=P["blue_l"], stroke_width=5))
        b.append(path("M140 34 L172 44 L140 54 Z", **fs(P["gold"])))
        b.append(path("M30 196 H250 Q236 250 190 254 H90 Q44 250 30 196 Z", **fs(P["blue_d"])))
        b.append(rect(30, 196, 220, 14, 6, fill=P["gold"], stroke=OUTLINE, stroke_width=DETAIL_W))
        for x in (100, 140, 180):
            b.append(circle(x, 228, 8, fill=P["silver_l"], stroke=OUTLINE, stroke_width=3))
    elif idx == 12:  # spider plush
        for s in (-1, 1):
            for k, a in enumerate((-40, -10, 20, 50)):
                x0, y0 = 140 + s * 40, 170
                mx, my = arc_pt(x0, y0, 60, 90 - s * (90 + a) if s > 0 else 90 - s * (90 + a))
                kx, ky = x0 + s * (50 + k * 8), 120 + k * 30
                ex, ey = kx + s * 30, min(262, ky + 60)
                b.append(path("M%s %s Q%s %s %s %s L%s %s" % (f(x0), f(y0), f((x0 + kx) / 2), f(ky - 20), f(kx),
                                                             f(ky), f(ex), f(ey)), fill="none", **stroke(OUTLINE, 14)))
                b.append(path("M%s %s Q%s %s %s %s L%s %s" % (f(x0), f(y0), f((x0 + kx) / 2), f(ky - 20), f(kx),
                                                             f(ky), f(ex), f(ey)), fill="none",
                              **stroke("#6a5a8a", 7)))
        b.append(ellipse(140, 190, 66, 56, **fs("#4a3f5c")))
        b.append(path("M140 150 l10 22 l-10 22 l-10 -22 Z", fill=P["red"]))
        b.append(circle(140, 118, 44, **fs("#5a4d70")))
        b.append(eyes(122, 158, 112, 12))
        for x in (126, 154):
            b.append(circle(x, 96, 5, fill=OUTLINE))
        b.append(path("M126 138 Q140 148 154 138", fill="none", **stroke(OUTLINE, 4)))
    elif idx == 13:  # rocket
        for s in (-1, 1):
            b.append(path("M%d 170 L%d 236 L%d 226 L%d 150 Z" % (140 + s * 40, 140 + s * 86, 140 + s * 40, 140 + s * 40),
                          **fs(P["red"])))
        b.append(path("M140 24 Q196 80 190 200 L90 200 Q84 80 140 24 Z", **fs("#ffffff")))
        b.append(path("M140 24 Q170 50 182 84 L98 84 Q110 50 140 24 Z", **fs(P["red"])))
        b.append(circle(140, 126, 26, fill=P["blue_l"], stroke=OUTLINE, stroke_width=OUTLINE_W))
        b.append(circle(132, 118, 7, fill="#ffffff", fill_opacity=0.7))
        b.append(rect(96, 196, 88, 20, 6, **fs(P["steel_d"])))
        b.append(path("M108 216 Q140 290 172 216 Z", **fs(P["orange"])))
        b.append(path("M122 216 Q140 262 158 216 Z", fill=P["gold_l"]))
        b.append(line(140, 200, 140, 236, **stroke(P["red"], 8)))
    elif idx == 14:  # toy castle
        base = P["grey_l"]
        for x in (40, 190):
            b.append(rect(x, 90, 50, 170, 4, **fs(base)))
            b.append(path("M%d 90 L%d 40 L%d 90 Z" % (x - 6, x + 25, x + 56), **fs(P["blue"])))
            b.append(line(x + 25, 40, x + 25, 16, **stroke(OUTLINE, 4)))
            b.append(path("M%d 16 L%d 24 L%d 32 Z" % (x + 27, x + 48, x + 27), **fs(P["red"])))
        b.append(rect(80, 130, 120, 130, 4, **fs(base)))
        for x in range(80, 200, 30):
            b.append(rect(x, 112, 20, 22, 2, **fs(base)))
        b.append(path("M116 260 V206 Q140 180 164 206 V260 Z", **fs(P["wood_d"])))
        for y in (214, 234):
            b.append(line(118, y, 162, y, stroke=P["wood_dd"], stroke_width=3))
        for x in (58, 208):
            b.append(rect(x, 130, 14, 26, 6, fill=OUTLINE))
        b.append(rect(132, 150, 16, 26, 8, fill=OUTLINE))
    elif idx == 15:  # panda
        b.append(ellipse(140, 206, 76, 60, **fs("#ffffff")))
        for x in (84, 196):
            b.append(ellipse(x, 246, 30, 20, **fs(OUTLINE)))
            b.append(ellipse(x, 180, 20, 32, **fs(OUTLINE), transform="rotate(%d %d 180)" % (-30 if x < 140 else 30, x)))
        b.append(path("M92 196 Q140 176 188 196", fill="none", **stroke(P["green_d"], 10)))
        b.append(leaf(192, 168, 24, 8, -40, P["green"]))
        for x in (92, 188):
            b.append(circle(x, 56, 24, **fs(OUTLINE)))
        b.append(circle(140, 104, 62, **fs("#ffffff")))
        for x, rot in ((114, 30), (166, -30)):
            b.append(ellipse(x, 100, 18, 24, fill=OUTLINE, transform="rotate(%d %d 100)" % (rot, x)))
            b.append(circle(x + (2 if x < 140 else -2), 98, 6, fill="#ffffff"))
        b.append(ellipse(140, 128, 10, 7, fill=OUTLINE))
        b.append(path("M130 140 Q140 148 150 140", fill="none", **stroke(OUTLINE, 4)))
        for x in (100, 180):
            b.append(circle(x, 130, 9, fill=P["pink"], fill_opacity=0.6))
    else:  # 16: lucky cat, one paw waving
        gold = P["gold"]
        b.append(rect(70, 150, 140, 110, 40, **fs("#ffffff")))
        b.append(circle(140, 210, 26, fill=gold, stroke=OUTLINE, stroke_width=4))
        b.append(circle(140, 210, 14, fill="none", stroke=P["gold_d"], stroke_width=4))
        b.append(path("M190 170 Q224 150 222 96 Q220 70 196 74 Q176 80 186 110 Q190 140 172 160 Z", **fs("#ffffff")))
        for k in range(3):
            b.append(line(198 + k * 8, 78, 198 + k * 8, 90, stroke=OUTLINE, stroke_width=3))
        for x in (86, 194):
            b.append(path("M%d 70 L%d 20 L%d 64 Z" % (x - 26, x - 4 if x < 140 else x + 4, x + 24), **fs("#ffffff")))
            b.append(path("M%d 62 L%d 34 L%d 60 Z" % (x - 14, x - 4 if x < 140 else x + 4, x + 12), fill=P["pink"]))
        b.append(ellipse(140, 100, 74, 58, **fs("#ffffff")))
        b.append(path("M90 62 Q100 50 116 56 Q110 72 96 74 Z", fill=P["orange"], stroke=OUTLINE, stroke_width=3))
        for x in (112, 168):
            b.append(path("M%d 98 Q%d 88 %d 98" % (x - 12, x, x + 12), fill="none", **stroke(OUTLINE, 5)))
        b.append(path("M128 116 Q140 128 152 116", fill="none", **stroke(OUTLINE, 4)))
        b.append(ellipse(140, 112, 6, 4, fill=P["pink_d"]))
        for s in (-1, 1):
            for k in (-1, 1):
                b.append(line(140 + s * 30, 116 + k * 6, 140 + s * 64, 110 + k * 12, stroke=OUTLINE, stroke_width=2.5))
        b.append(rect(82, 150, 116, 16, 8, fill=P["red"], stroke=OUTLINE, stroke_width=3))
        b.append(circle(140, 168, 12, **fs(gold)))
    return b


def toy(root, idx):
    d = Doc(S, S)
    b = [ellipse(S / 2, S - 14, 100, 12, fill="#000000", fill_opacity=0.2)] + toy_parts(d, idx)
    d.add("".join(b))
    NOTES.setdefault("home/decor.json", {}).setdefault("toys", {})[str(idx)] = dict(
        image="art/home/decor/toy_%d.png" % idx, size=[S, S], base=[S / 2, S - 14])
    return write(root, "home/decor/toy_%d.svg" % idx, d)


def build(root):
    out = [table(root, *spec) for spec in TABLES]
    out += [flower(root, i) for i in range(5, 16)]
    out += [toy(root, i) for i in range(7, 17)]
    return out
