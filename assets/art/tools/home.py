"""Home: the home workshop background, collection shelf, tips jar, calendar cards and the
workshop decorations (tables, curtains, flower pots, toys)."""

import math
import random

from play import planks, vase, window
from svg import (DETAIL_W, OUTLINE, OUTLINE_W, P, Doc, arc_pt, circle, ellipse, f, group, line, path, poly,
                 rect, rounded_poly, smooth_closed, smooth_open, star_pts, stroke, write)
from ui import coin_shape

NOTES = {}


def notes():
    return NOTES


def fs(fill):
    return dict(fill=fill, **stroke(OUTLINE, OUTLINE_W))


W, H = 1080, 1920
WINDOW = (300, 360, 480, 470)  # x, y, w, h of the glass
ROD_Y = 300
TABLE_Y = 1290  # where the table sprite's top edge sits


# --------------------------------------------------------------------------- background

def home_bg(root):
    d = Doc(W, H)
    b = []
    # wallpaper: warm cream with soft vertical stripes and a small flower motif
    b.append(rect(0, 0, W, H, 0, fill="#f6e2c0"))
    for x in range(0, W, 90):
        b.append(rect(x, 0, 45, 1200, 0, fill="#f1d7ae"))
    rnd = random.Random(9)
    for y in range(60, 1180, 120):
        for x in range(45 + (y // 120 % 2) * 45, W, 180):
            for a in range(0, 360, 72):
                px, py = arc_pt(x, y, 9, a)
                b.append(circle(px, py, 6, fill="#e9bb7f", fill_opacity=0.5))
            b.append(circle(x, y, 5, fill="#ee8c7a", fill_opacity=0.6))
    # wainscot planks and a rail
    b += planks(d, 0, 1000, W, 1320, 120, ["#c98b56", "#c28450", "#cd8f5a"], 21, grain=0.14, knots=False)
    b.append(rect(-10, 984, W + 20, 30, 8, **fs(P["wood"])))
    b.append(line(0, 994, W, 994, stroke="#ffe0b0", stroke_opacity=0.5, stroke_width=4))
    # floor
    fl = d.lin("floor", [(0, "#b8773f"), (1, "#8a5530")])
    b.append(rect(-10, 1320, W + 20, H - 1320 + 10, 0, fill=fl, stroke=OUTLINE, stroke_width=OUTLINE_W))
    for i, y in enumerate(range(1370, H, 70)):
        b.append(line(0, y, W, y, stroke=P["wood_ddd"], stroke_opacity=0.35, stroke_width=3))
        for x in range(((i * 170) % 340) - 100, W, 340):
            b.append(line(x, max(y - 70, 1360), x, y, stroke=P["wood_ddd"], stroke_opacity=0.3, stroke_width=3))
    b.append(rect(0, 1320, W, 40, 0, fill="#000000", fill_opacity=0.15))
    # the window in the middle (curtains hang over it)
    x, y, w, h = WINDOW
    b += window(d, x, y, w, h, "home_win")
    # a framed picture of a turned vase on the left, a clock on the right
    b.append(rect(60, 420, 170, 210, 12, **fs(P["wood_d"])))
    b.append(rect(78, 438, 134, 174, 6, fill="#cfe3c4", stroke=OUTLINE, stroke_width=DETAIL_W))
    b += vase(d, 145, 590, 130, 70, ("#ee8c7a", "#ffc0b0", "#c4584a"), "home_pic", 0)
    cx, cy = 930, 520
    b.append(circle(cx, cy, 80, **fs(P["wood"])))
    b.append(circle(cx, cy, 62, fill=P["cream"], stroke=OUTLINE, stroke_width=DETAIL_W))
    for i in range(12):
        p1, p2 = arc_pt(cx, cy, 52, i * 30), arc_pt(cx, cy, 44 if i % 3 else 38, i * 30)
        b.append(line(p1[0], p1[1], p2[0], p2[1], stroke=OUTLINE, stroke_width=4, stroke_linecap="round"))
    b.append(line(cx, cy, cx - 24, cy - 22, stroke=OUTLINE, stroke_width=7, stroke_linecap="round"))
    b.append(line(cx, cy, cx + 6, cy - 44, stroke=OUTLINE, stroke_width=5, stroke_linecap="round"))
    b.append(circle(cx, cy, 6, fill=P["red"], stroke=OUTLINE, stroke_width=3))
    # a small wall shelf with turned pieces, right
    sx, sy = 800, 800
    b.append(rect(sx, sy, 250, 24, 6, **fs(P["wood"])))
    for bx in (sx + 30, sx + 200):
        b.append(path("M%s %s V%s H%s Z" % (f(bx), f(sy + 24), f(sy + 70), f(bx + 22)), fill=P["wood_d"],
                      **stroke(OUTLINE, DETAIL_W)))
    b += vase(d, sx + 70, sy, 110, 60, ("#8fb6e6", "#c4dcf7", "#5b85c0"), "home_v1", 3)
    b += vase(d, sx + 170, sy, 80, 70, ("#e9bb7f", "#fbe0b8", "#cf8e4f"), "home_v2", 1)
    # hanging plant, top left, trailing leaves
    px, py = 150, 250
    b.append(line(px, 0, px, py - 20, stroke=OUTLINE, stroke_width=4))
    for sx in (-1, 1):
        vine = [(px + sx * 40, py), (px + sx * 70, py + 60), (px + sx * 60, py + 130), (px + sx * 76, py + 190)]
        b.append(path(smooth_open(vine), fill="none", **stroke(P["green_d"], 6)))
        for (vx, vy) in vine[1:]:
            b.append(ellipse(vx + sx * 12, vy, 18, 10, transform="rotate(%d %s %s)" % (sx * 30, f(vx + sx * 12), f(vy)),
                             **fs(P["green"])))
    for a_, l in ((-150, 70), (-115, 90), (-90, 80), (-65, 90), (-30, 70)):
        ex, ey = arc_pt(px, py - 10, l, a_)
        nx, ny = arc_pt(0, 0, 14, a_ + 90)
        mx, my = (px + ex) / 2, (py - 10 + ey) / 2
        b.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(px), f(py - 10), f(mx + nx), f(my + ny), f(ex), f(ey),
                                                             f(mx - nx), f(my - ny), f(px), f(py - 10)),
                      **fs(P["green"])))
    b.append(path("M%s %s H%s L%s %s Q%s %s %s %s Z" % (f(px - 50), f(py - 10), f(px + 50), f(px + 38), f(py + 50),
                                                        f(px), f(py + 66), f(px - 38), f(py + 50)), **fs(P["orange_d"])))
    b.append(rect(px - 56, py - 22, 112, 22, 8, **fs(P["orange"])))
    d.add("".join(b))
    NOTES["home/layout.json"] = dict(
        background="art/home/home_bg.png", size=[W, H], window=list(WINDOW), curtain_rod_y=ROD_Y,
        table_top_y=TABLE_Y, floor_y=1320,
        spots=dict(tips_jar=[860, TABLE_Y], flower=[150, TABLE_Y], toy=[640, TABLE_Y], customer=[540, TABLE_Y]),
        note="spots are bottom-centre points where an item stands on the table top; the table sprite "
             "(1080 wide) is drawn with its top edge at table_top_y - 40 so items stand on its surface")
    return write(root, "home/home_bg.svg", d)


def collection_bg(root):
    d = Doc(W, H)
    b = planks(d, 0, 0, W, H, 135, ["#8a5530", "#83502c", "#8f5a34"], 31, grain=0.2, knots=True)
    b.append(rect(0, 0, W, H, 0, fill=d.rad("cvig", [(0, "#000000", 0), (1, "#000000", 0.35)], r=0.75)))
    d.add("".join(b))
    return write(root, "home/collection_bg.svg", d)


def shelf(root):
    w, h = 1000, 150
    d = Doc(w, h)
    top = d.lin("shelf_t", [(0, "#e0a567"), (1, P["wood"])])
    b = [rect(20, 100, w - 40, 30, 0, fill="#000000", fill_opacity=0.18),
         rect(10, 20, w - 20, 30, 8, **fs(top)),
         rect(10, 46, w - 20, 40, 8, **fs(P["wood_d"])),
         line(30, 28, w - 30, 28, stroke="#ffe0b0", stroke_opacity=0.6, stroke_width=4, stroke_linecap="round")]
    for bx in (80, w - 120):
        b.append(path(rounded_poly([(bx, 86), (bx + 40, 86), (bx + 40, 140), (bx, 100)], 4), **fs(P["wood_dd"])))
    d.add(group(b, filter=d.shadow(blur=5, dy=6, opacity=0.3)))
    NOTES.setdefault("home/items.json", {})["shelf"] = dict(
        image="art/home/shelf.png", size=[w, h], surface_y=22, note="pieces stand on y 22")
    return write(root, "home/shelf.svg", d)


# --------------------------------------------------------------------------- tips jar

def tips_jar(root, level):
    w, h = 300, 380
    d = Doc(w, h)
    b = []
    jar = "M70 90 Q60 110 62 130 Q30 170 30 240 Q30 350 70 360 L230 360 Q270 350 270 240 Q270 170 238 130 Q240 110 230 90 Z"
    clip = "jarclip_" + level
    d.define(clip, '<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, jar))
    b.append(ellipse(150, 362, 130, 14, fill="#000000", fill_opacity=0.2))
    b.append(path(jar, fill="#d8f0fb", fill_opacity=0.55))
    fill_top = {"empty": 352, "half": 240, "full": 128}[level]
    coins = []
    rnd = random.Random({"empty": 1, "half": 2, "full": 3}[level])
    if level != "empty":
        coins.append(rect(0, fill_top + 16, w, h, 0, fill=P["gold_d"]))
    rows = []
    y = 350
    while y > fill_top:
        rows.append(y)
        y -= 22
    for y in rows:
        for x in range(40 + (int(y) // 22 % 2) * 18, 270, 38):
            coins.append(ellipse(x + rnd.uniform(-4, 4), y + rnd.uniform(-3, 3), 24, 9, fill=P["gold"],
                                 stroke=P["gold_dd"], stroke_width=3))
    if level == "empty":
        for x, yy in ((110, 346), (170, 350)):
            coins.append(ellipse(x, yy, 24, 9, fill=P["gold"], stroke=P["gold_dd"], stroke_width=3))
    b.append(group(coins, clip_path="url(#%s)" % clip))
    if level == "full":
        # coins peeking over the neck
        b += coin_shape(d, 120, 86, 22, "jarc1")
        b += coin_shape(d, 170, 80, 22, "jarc2")
    # glass highlights and outline
    b.append(path("M64 200 Q60 270 80 330", fill="none", stroke="#ffffff", stroke_opacity=0.8, stroke_width=10,
                  stroke_linecap="round"))
    b.append(path("M236 180 Q246 210 244 240", fill="none", stroke="#ffffff", stroke_opacity=0.6, stroke_width=7,
                  stroke_linecap="round"))
    b.append(path(jar, fill="none", **stroke(OUTLINE, OUTLINE_W)))
    # lid with a coin slot
    b.append(rect(58, 62, 184, 40, 12, **fs(P["wood"])))
    b.append(rect(66, 68, 168, 8, 4, fill="#ffe0b0", fill_opacity=0.6))
    b.append(rect(110, 78, 80, 10, 5, fill=OUTLINE))
    # label with a heart
    b.append(rect(90, 200, 120, 90, 16, fill=P["cream"], stroke=OUTLINE, stroke_width=DETAIL_W))
    b.append(path("M150 272 C120 252 108 238 110 224 C112 210 136 206 150 222 C164 206 188 210 190 224 "
                  "C192 238 180 252 150 272 Z", fill=P["red"], stroke=OUTLINE, stroke_width=DETAIL_W))
    d.add("".join(b))
    NOTES.setdefault("home/items.json", {})["tips_jar"] = dict(
        images={k: "art/home/tips_jar_%s.png" % k for k in ("empty", "half", "full")}, size=[w, h],
        base=[150, 362], slot=[150, 83], note="coins fly to the slot; the jar stands on its base point")
    return write(root, "home/tips_jar_%s.svg" % level, d)


# --------------------------------------------------------------------------- calendar

def day_card(root, state, wide=False):
    w, h = (460, 300) if wide else (220, 300)
    d = Doc(w, h)
    face, band = {"normal": (P["cream"], P["orange"]), "today": ("#fffaf0", P["green"]),
                  "claimed": (P["grey_l"], P["grey_d"])}[state]
    b = []
    if state == "today":
        b.append(rect(2, 2, w - 4, h - 12, 34, fill="none", stroke=P["gold"], stroke_width=10))
    b.append(rect(12, 10, w - 24, h - 34, 28, **fs(face)))
    clip = "dcclip_%s_%d" % (state, w)
    d.define(clip, '<clipPath id="%s">%s</clipPath>' % (clip, rect(12, 10, w - 24, h - 34, 28)))
    b.append(group([rect(0, 0, w, 70, 0, fill=band), rect(0, 66, w, 6, 0, fill="#000000", fill_opacity=0.15)],
                   clip_path="url(#%s)" % clip))
    b.append(line(40, 22, w - 40, 22, stroke="#ffffff", stroke_opacity=0.4, stroke_width=5, stroke_linecap="round"))
    b.append(rect(12, 10, w - 24, h - 34, 28, fill="none", **stroke(OUTLINE, OUTLINE_W)))
    # binder rings
    for x in (w * 0.3, w * 0.7):
        b.append(rect(x - 7, 0, 14, 30, 7, **fs(P["steel"])))
    if state == "claimed":
        b.append(rect(12, 10, w - 24, h - 34, 28, fill="#6f675f", fill_opacity=0.25))
    d.add(group(b, filter=d.shadow(blur=4, dy=5, opacity=0.3)))
    name = "day_card%s_%s" % ("_big" if wide else "", state)
    NOTES.setdefault("home/items.json", {})[name] = dict(
        image="art/home/%s.png" % name, size=[w, h], title_band=[12, 10, w - 24, 60],
        reward_area=[30, 84, w - 60, h - 130],
        note="day title text in the band; reward icon and amount below; tick icon over a claimed card")
    return write(root, "home/%s.svg" % name, d)


# --------------------------------------------------------------------------- tables

TABLES = [
    ("pine", ("#e9bb7f", "#f6d4a0", "#c98b4f"), None),
    ("walnut", ("#8a5530", "#b07a4f", "#5e3519"), "drawers"),
    ("farmhouse_blue", ("#6fa8dc", "#a5cdf0", "#3f78b0"), "panels"),
    ("royal_red", ("#c94a3c", "#ee7a6a", "#962a21"), "gold"),
]


def table(root, idx, spec):
    name, (m, ml, md), style = spec
    w, h = 1080, 640
    d = Doc(w, h)
    top = d.lin("tb_t%d" % idx, [(0, ml), (1, m)])
    top_wood = ("#e0a567", "#f3c48a", "#b8773f") if style in ("panels",) else (m, ml, md)
    tg = d.lin("tb_tt%d" % idx, [(0, top_wood[1]), (1, top_wood[0])])
    b = []
    # legs behind the apron
    for x in (70, w - 150):
        b.append(rect(x, 150, 80, h - 150, 12, **fs(md)))
        b.append(rect(x + 12, 160, 14, h - 180, 7, fill="#ffffff", fill_opacity=0.2))
    # apron
    b.append(rect(30, 90, w - 60, 130, 10, **fs(top)))
    if style == "drawers":
        for i in range(3):
            x = 80 + i * 320
            b.append(rect(x, 110, 280, 90, 12, fill=md, fill_opacity=0.5, stroke=OUTLINE, stroke_width=DETAIL_W))
            b.append(circle(x + 140, 155, 12, **fs(P["gold"])))
    elif style == "panels":
        for i in range(4):
            x = 70 + i * 240
            b.append(rect(x, 108, 210, 94, 10, fill="none", stroke="#ffffff", stroke_opacity=0.5, stroke_width=5))
    elif style == "gold":
        b.append(rect(30, 196, w - 60, 14, 0, fill=P["gold"], stroke=OUTLINE, stroke_width=DETAIL_W))
        for x in range(80, w - 40, 92):
            b.append(path(rounded_poly(star_pts(x, 150, 22, 10, 4, -90), 3), fill=P["gold"], stroke=OUTLINE,
                          stroke_width=DETAIL_W))
    # table top
    b.append(rect(0, 40, w, 60, 14, **fs(tg)))
    b.append(line(24, 52, w - 24, 52, stroke="#ffffff", stroke_opacity=0.5, stroke_width=5, stroke_linecap="round"))
    if style == "gold":
        b.append(rect(0, 86, w, 10, 0, fill=P["gold_d"]))
    if style is None:
        # a carpenter's bench: a vice and a few dowel holes
        b.append(rect(860, 92, 140, 70, 10, **fs(P["steel_d"])))
        b.append(rect(900, 150, 14, 70, 6, **fs(P["steel"])))
        for x in (120, 200, 280):
            b.append(circle(x, 70, 8, fill=P["wood_dd"], fill_opacity=0.5))
    b.append(rect(0, 0, w, 40, 0, fill="none"))
    d.add("".join(b))
    NOTES.setdefault("home/decor.json", {}).setdefault("tables", {})[str(idx)] = dict(
        image="art/home/decor/table_%d_%s.png" % (idx, name), size=[w, h], surface_y=40,
        note="stretch to the screen width; items stand on y 40 (the top edge)")
    return write(root, "home/decor/table_%d_%s.svg" % (idx, name), d)


# --------------------------------------------------------------------------- curtains

CURTAINS = [
    # index, skin name, base colour, accent colour, pattern
    (1, "WhiteGreen", "#fbf7ef", "#72c84a", "stripes"),
    (2, "WhiteRed", "#fbf7ef", "#ee5a4c", "dots"),
    (3, "WhiteBlue", "#fbf7ef", "#4fb0ea", "checks"),
    (4, "WhiteGrey", "#fbf7ef", "#958c83", "hem"),
    (5, "Avenger", "#2f4f8f", "#ffd23f", "bolts"),
    (6, "Bamboo", "#c9e3a0", "#6a9c38", "bamboo"),
    (7, "China", "#e0463a", "#ffd23f", "clouds"),
    (8, "Cowboy", "#c98b4f", "#fff6e6", "sheriff"),
    (9, "Detective", "#8f877e", "#4a3f36", "checks"),
    (10, "Dragon", "#3fa86a", "#ffd23f", "scales"),
    (11, "Green", "#72c84a", "#357320", "hem"),
    (12, "Wizard", "#4b3a8f", "#ffd23f", "stars"),
    (13, "Royal", "#8f5ac7", "#ffd23f", "hem"),
    (14, "Spider", "#4a3f5c", "#f4f1ec", "web"),
]
CURTAIN_W, CURTAIN_H = 320, 700


def curtain_panel(d, skin, base, accent, pattern, gid):
    """One panel hanging from rings at its top, gathered in soft folds."""
    w, h = CURTAIN_W, CURTAIN_H
    outline = "M10 30 H%s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s 10 %s Z" % (
        f(w - 10), f(w - 2), f(h * 0.5), f(w - 16), f(h - 20), f(w * 0.75), f(h - 4), f(w * 0.5), f(h - 20),
        f(w * 0.25), f(h - 4), f(10), f(h - 20), f(2), f(h * 0.5), f(30))
    clip = "cclip_" + gid
    d.define(clip, '<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, outline))
    inner = [rect(0, 0, w, h, 0, fill=base)]
    if pattern == "stripes":
        for x in range(30, w, 80):
            inner.append(rect(x, 0, 30, h, 0, fill=accent, fill_opacity=0.85))
    elif pattern == "dots":
        for y in range(60, h, 70):
            for x in range(30 + (y // 70 % 2) * 35, w, 70):
                inner.append(circle(x, y, 12, fill=accent))
    elif pattern == "checks":
        for x in range(0, w, 64):
            inner.append(rect(x, 0, 32, h, 0, fill=accent, fill_opacity=0.4))
        for y in range(0, h, 64):
            inner.append(rect(0, y, w, 32, 0, fill=accent, fill_opacity=0.4))
    elif pattern == "bamboo":
        for x in range(40, w, 90):
            inner.append(rect(x, 0, 24, h, 0, fill=accent, fill_opacity=0.6))
            for y in range(80, h, 140):
                inner.append(rect(x - 4, y, 32, 8, 4, fill=accent))
    elif pattern == "clouds":
        for y in range(100, h, 200):
            for x in (80, 230):
                xx = x + (y // 200 % 2) * 30
                inner.append(path("M%s %s q20 -30 40 0 q20 -30 40 0 q-40 30 -80 0 Z" % (f(xx - 40), f(y)),
                                  fill="none", stroke=accent, stroke_width=8, stroke_linecap="round"))
    elif pattern == "stars":
        rnd = random.Random(len(skin))
        for _ in range(22):
            x, y = rnd.uniform(20, w - 20), rnd.uniform(60, h - 40)
            inner.append(path(rounded_poly(star_pts(x, y, rnd.uniform(9, 18), 5), 2), fill=accent))
    elif pattern == "bolts":
        for y in range(90, h - 100, 200):
            for x in (90, 230):
                xx, yy = x, y + (x // 140) * 90
                inner.append(path(poly([(xx + 10, yy - 50), (xx - 22, yy + 6), (xx - 2, yy + 6), (xx - 12, yy + 50),
                                        (xx + 22, yy - 8), (xx + 2, yy - 8)]), fill=accent, stroke=OUTLINE,
                                  stroke_width=3, stroke_linejoin="round"))
    elif pattern == "sheriff":
        for y in range(110, h - 100, 180):
            for x in (90, 230):
                xx = x + (y // 180 % 2) * 20
                inner.append(path(rounded_poly(star_pts(xx, y, 30, 15, 6, -90), 3), fill=P["gold"], stroke=OUTLINE,
                                  stroke_width=3))
        inner.append(rect(0, 40, w, 12, 0, fill=accent, fill_opacity=0.6))
    elif pattern == "scales":
        for y in range(40, h, 36):
            for x in range(-20 + (y // 36 % 2) * 24, w + 20, 48):
                inner.append(path("M%s %s A24 24 0 0 0 %s %s" % (f(x - 24), f(y), f(x + 24), f(y)), fill="none",
                                  stroke="#23723f", stroke_width=5))
        inner.append(rect(0, 40, w, 10, 0, fill=accent))
    elif pattern == "web":
        cx, cy = w * 0.2, 40
        for a in range(0, 100, 15):
            ex, ey = arc_pt(cx, cy, 900, a)
            inner.append(line(cx, cy, ex, ey, stroke=accent, stroke_width=5))
        for r in range(90, 900, 110):
            pts = [arc_pt(cx, cy, r, a) for a in range(0, 100, 15)]
            inner.append(path(smooth_open(pts, 0.2), fill="none", stroke=accent, stroke_width=5))
        for x, y in ((220, 260), (120, 480)):
            inner.append(line(x, 0, x, y, stroke=accent, stroke_width=3))
            inner.append(circle(x, y + 14, 16, fill="#1c1426"))
            for k in (-1, 1):
                for dy in (4, 14, 24):
                    inner.append(line(x + k * 12, y + dy, x + k * 30, y + dy - 8, stroke="#1c1426", stroke_width=4,
                                      stroke_linecap="round"))
            inner.append(circle(x - 5, y + 10, 4, fill="#ffffff"))
            inner.append(circle(x + 5, y + 10, 4, fill="#ffffff"))
    # a hem band on every skin
    inner.append(rect(0, h - 90, w, 40, 0, fill=accent))
    if pattern == "hem":
        inner.append(rect(0, h - 140, w, 14, 0, fill=accent))
    # folds: soft vertical shading
    for i, x in enumerate(range(40, w, 70)):
        inner.append(rect(x, 0, 26, h, 13, fill="#3b2415", fill_opacity=0.1))
        inner.append(rect(x + 30, 0, 10, h, 5, fill="#ffffff", fill_opacity=0.18))
    out = [group(inner, clip_path="url(#%s)" % clip), path(outline, fill="none", **stroke(OUTLINE, OUTLINE_W))]
    for x in range(24, w - 10, 56):
        out.append(circle(x, 22, 14, fill="none", **stroke(P["gold_d"], 6)))
    return out


def curtain(root, idx, skin, base, accent, pattern):
    out = []
    for side in ("left", "right"):
        d = Doc(CURTAIN_W, CURTAIN_H)
        body = "".join(curtain_panel(d, skin, base, accent, pattern, "%s_%s" % (skin, side)))
        if side == "right":
            body = group([body], transform="translate(%d 0) scale(-1 1)" % CURTAIN_W)
        d.add(body)
        out.append(write(root, "home/decor/curtain_%d_%s_%s.svg" % (idx, skin, side), d))
    # valance with the rod
    vw, vh = 760, 150
    d = Doc(vw, vh)
    b = [rect(0, 16, vw, 24, 12, **fs(P["wood_d"])),
         circle(14, 28, 20, **fs(P["gold"])), circle(vw - 14, 28, 20, **fs(P["gold"]))]
    val = "M30 30 H%s V100 " % f(vw - 30)
    n = 6
    for i in range(n):
        x0 = vw - 30 - i * (vw - 60) / n
        x1 = x0 - (vw - 60) / n
        val += "Q%s %s %s 100 " % (f((x0 + x1) / 2), f(146), f(x1))
    val += "Z"
    clip = "vclip_" + skin
    d.define(clip, '<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, val))
    b.append(group([rect(0, 0, vw, vh, 0, fill=base), rect(0, 94, vw, 60, 0, fill=accent)] +
                   [rect(x, 0, 40, vh, 0, fill=accent, fill_opacity=0.35) for x in range(50, vw, 120)
                    if pattern in ("stripes", "bamboo")],
                   clip_path="url(#%s)" % clip))
    b.append(path(val, fill="none", **stroke(OUTLINE, OUTLINE_W)))
    d.add(group(b, filter=d.shadow(blur=4, dy=5, opacity=0.25)))
    out.append(write(root, "home/decor/curtain_%d_%s_valance.svg" % (idx, skin), d))
    NOTES.setdefault("home/decor.json", {}).setdefault("curtains", {})[str(idx)] = dict(
        skin=skin, left="art/home/decor/curtain_%d_%s_left.png" % (idx, skin),
        right="art/home/decor/curtain_%d_%s_right.png" % (idx, skin),
        valance="art/home/decor/curtain_%d_%s_valance.png" % (idx, skin),
        panel_size=[CURTAIN_W, CURTAIN_H], valance_size=[vw, vh],
        note="panels hang from their top edge (pivot top-left for the left panel, top-right for the right "
             "one) on the rod at y %d; open by scaling x toward the outer edge; valance centred over the rod"
             % ROD_Y)
    return out


# --------------------------------------------------------------------------- flower pots

def flower(root, idx):
    w, h = 280, 400
    d = Doc(w, h)
    b = [ellipse(w / 2, h - 12, 100, 12, fill="#000000", fill_opacity=0.2)]
    pot_top = 250
    if idx == 1:  # daisies in terracotta
        for a, l in ((-100, 150), (-70, 170), (-120, 140), (-85, 200), (-55, 130)):
            ex, ey = arc_pt(w / 2, pot_top, l, a)
            b.append(path("M%s %s Q%s %s %s %s" % (f(w / 2), f(pot_top), f((w / 2 + ex) / 2 + 10), f((pot_top + ey) / 2),
                                                  f(ex), f(ey)), fill="none", **stroke(P["green_d"], 8)))
            for k in range(8):
                px, py = arc_pt(ex, ey, 20, k * 45)
                b.append(ellipse(px, py, 14, 8, fill="#ffffff", stroke=OUTLINE, stroke_width=3,
                                 transform="rotate(%d %s %s)" % (k * 45, f(px), f(py))))
            b.append(circle(ex, ey, 12, **fs(P["gold"])))
        pot = ("#d9784a", "#f0a070", "#a8502a")
    elif idx == 2:  # tulips in a blue pot
        for x, c, hh in ((90, P["red"], 150), (140, P["pink"], 190), (190, P["orange"], 160)):
            b.append(path("M%s %s Q%s %s %s %s" % (f(w / 2), f(pot_top), f(x), f(pot_top - 60), f(x), f(pot_top - hh)),
                          fill="none", **stroke(P["green_d"], 8)))
            y = pot_top - hh
            b.append(path("M%s %s Q%s %s %s %s L%s %s L%s %s L%s %s L%s %s Q%s %s %s %s Z" % (
                f(x - 24), f(y - 10), f(x - 26), f(y + 30), f(x), f(y + 30), f(x + 26), f(y + 30), f(x + 24), f(y - 10),
                f(x + 12), f(y - 26), f(x), f(y - 12), f(x - 12), f(y - 26), f(x - 24), f(y - 10)),
                **fs(c)))
        b.append(path("M110 250 Q80 190 70 150 Q110 190 130 250 Z", **fs(P["green"])))
        b.append(path("M170 250 Q200 190 214 160 Q180 190 150 250 Z", **fs(P["green"])))
        pot = (P["blue"], P["blue_l"], P["blue_d"])
    elif idx == 3:  # cactus
        b.append(path("M110 252 V120 Q110 80 140 80 Q170 80 170 120 V252 Z", **fs("#5fb85a")))
        b.append(path("M110 190 H84 Q70 190 70 170 V130 Q70 116 82 116 Q94 116 94 130 V166 H110",
                      **fs("#5fb85a")))
        b.append(path("M170 170 H194 Q208 170 208 150 V120 Q208 106 196 106 Q184 106 184 120 V146 H170",
                      **fs("#5fb85a")))
        for x in (126, 140, 154):
            b.append(line(x, 100, x, 240, stroke="#3f8a3a", stroke_width=3, stroke_linecap="round"))
        b.append(circle(140, 76, 16, **fs(P["pink"])))
        pot = (P["gold"], P["gold_l"], P["gold_d"])
    else:  # sunflower
        b.append(path("M140 250 Q130 180 140 90", fill="none", **stroke(P["green_d"], 10)))
        b.append(path("M136 200 Q90 170 80 140 Q120 150 138 190 Z", **fs(P["green"])))
        b.append(path("M142 170 Q190 150 204 120 Q160 126 140 160 Z", **fs(P["green"])))
        for k in range(14):
            px, py = arc_pt(140, 90, 40, k * 360 / 14)
            b.append(ellipse(px, py, 24, 11, fill=P["gold"], stroke=OUTLINE, stroke_width=3,
                             transform="rotate(%s %s %s)" % (f(k * 360 / 14), f(px), f(py))))
        b.append(circle(140, 90, 30, **fs("#7a4626")))
        for k in range(8):
            px, py = arc_pt(140, 90, 16, k * 45)
            b.append(circle(px, py, 3, fill="#3b2415"))
        pot = ("#fbf7ef", "#ffffff", "#d8d2cb")
    m, ml, md = pot
    g = d.lin("pot%d" % idx, [(0, ml), (0.5, m), (1, md)], 0, 0, 1, 0)
    b.append(path(rounded_poly([(70, pot_top + 30), (210, pot_top + 30), (194, h - 16), (86, h - 16)], 14), **fs(g)))
    if idx == 4:
        for y in (310, 340):
            b.append(rect(80, y, 120, 10, 0, fill=P["red"], fill_opacity=0.8))
    b.append(rect(56, pot_top, 168, 40, 12, **fs(m)))
    b.append(line(70, pot_top + 10, 200, pot_top + 10, stroke="#ffffff", stroke_opacity=0.45, stroke_width=5,
                  stroke_linecap="round"))
    d.add("".join(b))
    NOTES.setdefault("home/decor.json", {}).setdefault("flowers", {})[str(idx)] = dict(
        image="art/home/decor/flower_%d.png" % idx, size=[w, h], base=[w / 2, h - 16])
    return write(root, "home/decor/flower_%d.svg" % idx, d)


# --------------------------------------------------------------------------- toys

def toy(root, idx):
    s = 280
    d = Doc(s, s)
    b = [ellipse(s / 2, s - 14, 100, 12, fill="#000000", fill_opacity=0.2)]
    if idx == 1:  # teddy bear
        fur, fur_d, muzzle = "#c98b4f", "#a8673a", "#f3d2a2"
        for x in (96, 184):
            b.append(circle(x, 236, 30, **fs(fur)))
            b.append(circle(x, 240, 14, fill=muzzle))
        b.append(ellipse(140, 190, 70, 66, **fs(fur)))
        b.append(ellipse(140, 200, 40, 38, fill=muzzle))
        for x in (72, 208):
            b.append(circle(x, 170, 24, **fs(fur)))
        for x in (84, 196):
            b.append(circle(x, 48, 24, **fs(fur)))
            b.append(circle(x, 48, 12, fill=muzzle))
        b.append(circle(140, 100, 64, **fs(fur)))
        b.append(ellipse(140, 122, 30, 22, fill=muzzle, stroke=OUTLINE, stroke_width=DETAIL_W))
        b.append(ellipse(140, 112, 10, 7, fill=OUTLINE))
        b.append(path("M130 128 Q140 136 150 128", fill="none", **stroke(OUTLINE, 4)))
        for x in (116, 164):
            b.append(circle(x, 88, 8, fill=OUTLINE))
            b.append(circle(x - 2, 86, 2.5, fill="#ffffff"))
        b.append(path("M110 156 L140 170 L170 156 L170 180 L140 168 L110 180 Z", **fs(P["red"])))
    elif idx == 2:  # wooden toy car
        b.append(path(rounded_poly([(30, 200), (250, 200), (250, 150), (200, 140), (170, 96), (90, 96), (66, 140),
                                    (30, 150)], 14), **fs(P["red"])))
        b.append(path(rounded_poly([(96, 106), (132, 106), (132, 140), (80, 140)], 6), fill=P["blue_l"],
                      stroke=OUTLINE, stroke_width=DETAIL_W))
        b.append(path(rounded_poly([(146, 106), (166, 106), (188, 140), (146, 140)], 6), fill=P["blue_l"],
                      stroke=OUTLINE, stroke_width=DETAIL_W))
        b.append(line(40, 160, 240, 160, stroke="#ffffff", stroke_opacity=0.4, stroke_width=6, stroke_linecap="round"))
        for x in (80, 200):
            b.append(circle(x, 206, 34, **fs(P["wood"])))
            b.append(circle(x, 206, 12, **fs(P["wood_d"])))
        b.append(circle(244, 170, 8, fill=P["gold_l"], stroke=OUTLINE, stroke_width=3))
    elif idx == 3:  # robot
        b.append(rect(90, 130, 100, 100, 16, **fs(P["steel"])))
        b.append(rect(112, 152, 56, 36, 8, fill=P["blue_l"], stroke=OUTLINE, stroke_width=DETAIL_W))
        for x in (126, 154):
            b.append(circle(x, 206, 8, **fs(P["red"] if x < 140 else P["gold"])))
        for x in (62, 218):
            b.append(rect(x - 14, 140, 28, 70, 14, **fs(P["steel_d"])))
        for x in (110, 170):
            b.append(rect(x - 16, 226, 32, 36, 8, **fs(P["steel_d"])))
        b.append(rect(96, 50, 88, 76, 18, **fs(P["steel"])))
        b.append(line(140, 50, 140, 24, **stroke(OUTLINE, 6)))
        b.append(circle(140, 22, 11, **fs(P["red"])))
        for x in (120, 160):
            b.append(circle(x, 84, 13, **fs("#ffffff")))
            b.append(circle(x, 84, 6, fill=OUTLINE))
        b.append(rect(118, 104, 44, 10, 5, fill=OUTLINE))
    elif idx == 4:  # rubber duck
        b.append(path("M40 170 Q40 250 140 250 Q240 250 244 180 Q246 140 210 150 Q190 156 170 150 Q120 136 70 150 "
                      "Q40 150 40 170 Z", **fs(P["gold"])))
        b.append(path("M80 180 Q120 220 170 190", fill="none", **stroke(P["gold_d"], 5)))
        b.append(circle(170, 100, 56, **fs(P["gold"])))
        b.append(path("M214 106 Q256 100 260 118 Q250 136 212 128 Z", **fs(P["orange"])))
        b.append(circle(184, 88, 9, fill=OUTLINE))
        b.append(circle(182, 85, 3, fill="#ffffff"))
        b.append(path("M130 70 Q150 52 172 56", fill="none", stroke="#ffffff", stroke_opacity=0.6, stroke_width=7,
                      stroke_linecap="round"))
    elif idx == 5:  # rocking horse
        b.append(path("M24 234 Q140 280 256 234", fill="none", **stroke(OUTLINE, 24)))
        b.append(path("M24 234 Q140 280 256 234", fill="none", **stroke(P["wood_d"], 12)))
        for x0, x1 in ((90, 78), (190, 202)):
            b.append(line(x0, 170, x1, 244, **stroke(OUTLINE, 20)))
            b.append(line(x0, 170, x1, 244, **stroke(P["wood"], 9)))
        b.append(path("M70 180 Q60 130 110 126 L180 126 Q214 126 214 160 Q214 186 180 186 L100 186 Q74 186 70 180 Z",
                      **fs(P["cream"])))
        b.append(path("M180 140 L200 60 Q210 40 232 50 L250 70 Q256 82 244 88 L220 90 L214 150 Z", **fs(P["cream"])))
        b.append(path("M200 60 Q186 80 188 110 L200 106 Q198 84 212 64 Z", **fs(P["red"])))
        b.append(circle(228, 64, 5, fill=OUTLINE))
        b.append(path("M70 150 Q40 150 36 190 Q54 170 70 170 Z", **fs(P["red"])))
        b.append(rect(116, 120, 50, 24, 8, **fs(P["blue"])))
    else:  # spinning top
        b.append(path("M140 250 L120 210 H160 Z", **fs(P["steel_d"])))
        b.append(path("M40 150 Q40 110 140 104 Q240 110 240 150 Q230 200 140 214 Q50 200 40 150 Z", **fs(P["purple"])))
        clip = "topclip"
        d.define(clip, '<clipPath id="%s"><path d="M40 150 Q40 110 140 104 Q240 110 240 150 Q230 200 140 214 '
                       'Q50 200 40 150 Z"/></clipPath>' % clip)
        b.append(group([path("M%s 90 L%s 230 L%s 230 L%s 90 Z" % (f(x), f(x + 30), f(x + 60), f(x + 30)),
                             fill=c) for x, c in ((30, P["gold"]), (110, P["teal"]), (190, P["pink"]))],
                       clip_path="url(#%s)" % clip))
        b.append(path("M40 150 Q40 110 140 104 Q240 110 240 150 Q230 200 140 214 Q50 200 40 150 Z", fill="none",
                      **stroke(OUTLINE, OUTLINE_W)))
        b.append(rect(126, 50, 28, 60, 10, **fs(P["wood"])))
        b.append(ellipse(140, 150, 100, 14, fill="none", stroke="#ffffff", stroke_opacity=0.5, stroke_width=5))
    d.add("".join(b))
    NOTES.setdefault("home/decor.json", {}).setdefault("toys", {})[str(idx)] = dict(
        image="art/home/decor/toy_%d.png" % idx, size=[s, s], base=[s / 2, s - 14])
    return write(root, "home/decor/toy_%d.svg" % idx, d)


def build(root):
    out = [home_bg(root), collection_bg(root), shelf(root)]
    for level in ("empty", "half", "full"):
        out.append(tips_jar(root, level))
    for state in ("normal", "today", "claimed"):
        out.append(day_card(root, state))
        out.append(day_card(root, state, wide=True))
    for i, spec in enumerate(TABLES):
        out.append(table(root, i, spec))
    for idx, skin, base, accent, pattern in CURTAINS:
        out += curtain(root, idx, skin, base, accent, pattern)
    for i in range(1, 5):
        out.append(flower(root, i))
    for i in range(1, 7):
        out.append(toy(root, i))
    return out
