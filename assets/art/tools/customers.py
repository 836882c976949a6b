"""Customers: characters cut into parts for a 2D skeleton, with a rig note per character.

Pivot convention (every part): limbs hang from their top joint, the head and body stand
on their bottom joint, face parts turn about their centre. rig.json gives, per part, its
image, size, pivot (image pixels, y down), parent bone and the point in the parent's
image where the pivot goes, and the draw order.
"""

import math

from svg import (DETAIL_W, OUTLINE, OUTLINE_W, Doc, circle, ellipse, f, group, line, path, poly, rect,
                 rounded_poly, smooth_closed, star_pts, stroke, write)

NOTES = {}


def notes():
    return NOTES


HEAD_W, HEAD_H = 400, 420
FACE_C = (200, 230)
FACE_R = (132, 140)
HEAD_PIVOT = (200, 362)
BODY_W, BODY_H = 440, 460
BODY_PIVOT = (220, 460)
NECK = (220, 36)
SHOULDER_L = (86, 112)
SHOULDER_R = (354, 112)
UARM_W, UARM_H = 120, 220
UARM_PIVOT = (60, 48)
ELBOW = (60, 186)
FARM_W, FARM_H = 120, 250
FARM_PIVOT = (60, 26)
EYES_W, EYES_H = 240, 100
BROWS_W, BROWS_H = 260, 90
MOUTH_W, MOUTH_H = 170, 120
EYES_AT = (200, 222)
BROWS_AT = (200, 158)
MOUTH_AT = (200, 306)

MOUTHS = ["neutral", "talk", "smile", "big_smile", "frown", "angry", "surprised", "tongue"]
BROWS = ["neutral", "up", "angry", "sad"]

CHARACTERS = [
    dict(name="grandpa_oak", skin=("#f6cfae", "#e2a883"), hair="#f1f1ee", hair_d="#c9c8c2", style="bald",
         top=("#c9793f", "#e6995c", "#9c5527"), shirt="#f4efe2", trim="#7a4626", eyes="#5a3a24",
         accessory="glasses_mustache"),
    dict(name="lily", skin=("#ffdcc2", "#f2b895"), hair="#c8553d", hair_d="#963a28", style="ponytail",
         top=("#3fb7a5", "#74d6c6", "#26877a"), shirt="#ffffff", trim="#ffd23f", eyes="#3b6ea8",
         accessory=None),
    dict(name="farmer_bo", skin=("#c98b62", "#aa6e48"), hair="#3a2618", hair_d="#22150c", style="straw_hat",
         top=("#4f86c6", "#7eaee0", "#325f96"), shirt="#e2574c", trim="#ffd23f", eyes="#3a2618",
         accessory=None),
    dict(name="auntie_rose", skin=("#8d5a3c", "#6f432a"), hair="#2b1a12", hair_d="#160c07", style="bun",
         top=("#a66ad9", "#c99bef", "#7c43b0"), shirt="#fff6e6", trim="#fff6e6", eyes="#2b1a12",
         accessory="earrings"),
    dict(name="kid_max", skin=("#ffe2c9", "#f2be9a"), hair="#e8a33a", hair_d="#b87510", style="cap",
         top=("#72c84a", "#9be36b", "#4c9a2c"), shirt="#ffffff", trim="#ee5a4c", eyes="#4a8a3a",
         accessory=None),
]


def fill_stroke(fill):
    return dict(fill=fill, **stroke(OUTLINE, OUTLINE_W))


# --------------------------------------------------------------------------- head

def hair_back(c, d):
    s = c["style"]
    h, hd = c["hair"], c["hair_d"]
    cx, cy = FACE_C
    b = []
    if s == "ponytail":
        tail = "M300 150 Q380 150 372 250 Q366 330 330 360 Q350 290 318 220 Z"
        b.append(path(tail, **fill_stroke(h)))
        b.append(path("M340 200 Q356 260 340 320", fill="none", stroke=hd, stroke_width=DETAIL_W,
                      stroke_linecap="round"))
        b.append(ellipse(cx, cy - 20, FACE_R[0] + 14, FACE_R[1] - 4, **fill_stroke(h)))
    elif s == "bun":
        b.append(circle(cx, 70, 62, **fill_stroke(h)))
        for a in range(0, 360, 45):
            x, y = cx + 44 * math.cos(math.radians(a)), 70 + 40 * math.sin(math.radians(a))
            b.append(circle(x, y, 16, fill=hd, fill_opacity=0.35))
        b.append(ellipse(cx, cy - 12, FACE_R[0] + 20, FACE_R[1] + 2, **fill_stroke(h)))
    elif s == "bald":
        # white tufts over the ears
        for sx in (-1, 1):
            x = cx + sx * (FACE_R[0] - 6)
            b.append(path(smooth_closed([(x - sx * 10, 150), (x + sx * 34, 168), (x + sx * 30, 230),
                                         (x + sx * 10, 262), (x - sx * 14, 230)], 0.5), **fill_stroke(h)))
    elif s == "straw_hat":
        b.append(ellipse(cx, cy - 8, FACE_R[0] + 6, FACE_R[1] - 6, **fill_stroke(h)))
    elif s == "cap":
        b.append(ellipse(cx, cy - 10, FACE_R[0] + 10, FACE_R[1] - 4, **fill_stroke(h)))
    return b


def hair_front(c, d):
    s = c["style"]
    h, hd = c["hair"], c["hair_d"]
    cx, cy = FACE_C
    b = []
    if s == "ponytail":
        bang = ("M70 215 Q62 120 140 92 Q200 72 262 92 Q336 118 330 215 Q316 160 280 142 Q262 178 214 160 "
                "Q232 140 226 124 Q190 170 120 160 Q88 176 70 215 Z")
        b.append(path(bang, **fill_stroke(h)))
        b.append(path("M130 112 Q170 96 208 100", fill="none", stroke="#ffffff", stroke_opacity=0.35,
                      stroke_width=7, stroke_linecap="round"))
        # hair tie
        b.append(circle(316, 150, 16, **fill_stroke(c["trim"])))
    elif s == "bun":
        bang = "M66 230 Q52 110 150 92 Q200 84 250 92 Q348 110 334 230 Q322 150 262 128 Q200 160 138 128 Q78 150 66 230 Z"
        b.append(path(bang, **fill_stroke(h)))
        b.append(path("M140 110 Q180 98 220 102", fill="none", stroke="#ffffff", stroke_opacity=0.25,
                      stroke_width=7, stroke_linecap="round"))
        b.append(rect(cx - 40, 100, 80, 14, 7, fill=c["top"][0], stroke=OUTLINE, stroke_width=DETAIL_W))
    elif s == "bald":
        b.append(path("M130 120 Q200 96 270 120", fill="none", stroke=c["skin"][1], stroke_width=5,
                      stroke_linecap="round", stroke_opacity=0.6))
        b.append(ellipse(160, 130, 26, 12, fill="#ffffff", fill_opacity=0.45, transform="rotate(-18 160 130)"))
    elif s == "straw_hat":
        straw, straw_d = "#f2cf6b", "#c99a32"
        b.append(path("M74 236 Q66 150 200 140 Q334 150 326 236 Q300 180 200 176 Q100 180 74 236 Z", **fill_stroke(h)))
        hat = []
        hat.append(ellipse(cx, 150, 196, 40, **fill_stroke(straw)))
        hat.append(path("M104 150 Q100 40 200 36 Q300 40 296 150 Z", **fill_stroke(straw)))
        hat.append(path("M104 126 Q200 108 296 126 L298 150 Q200 132 102 150 Z", fill=c["shirt"], stroke=OUTLINE,
                        stroke_width=DETAIL_W))
        for x in range(40, 370, 34):
            hat.append(line(x, 150 - 18, x + 10, 150 + 18, stroke=straw_d, stroke_width=3, stroke_opacity=0.6))
        hat.append(path("M140 60 Q200 46 250 56", fill="none", stroke="#ffffff", stroke_opacity=0.5, stroke_width=7,
                        stroke_linecap="round"))
        b.append(group(hat, transform="translate(0 -34)"))
    elif s == "cap":
        b.append(path("M78 230 Q70 150 200 146 Q330 150 322 230 Q290 176 200 172 Q110 176 78 230 Z", **fill_stroke(h)))
        cap = []
        cap.append(path("M70 190 Q62 80 200 72 Q338 80 330 190 Q200 160 70 190 Z", **fill_stroke(c["trim"])))
        cap.append(path("M70 190 Q200 160 330 190 Q360 200 380 214 Q300 196 200 194 Q110 194 70 190 Z",
                      **fill_stroke("#c63a2e")))
        cap.append(circle(200, 76, 12, **fill_stroke("#c63a2e")))
        cap.append(path("M200 80 V170", fill="none", stroke="#c63a2e", stroke_width=DETAIL_W))
        cap.append(path("M120 110 Q150 90 186 88", fill="none", stroke="#ffffff", stroke_opacity=0.45, stroke_width=7,
                        stroke_linecap="round"))
        b.append(group(cap, transform="translate(0 -30)"))
    return b


def head(root, c):
    d = Doc(HEAD_W, HEAD_H)
    cx, cy = FACE_C
    skin, skin_d = c["skin"]
    b = hair_back(c, d)
    # ears
    for sx in (-1, 1):
        ex = cx + sx * (FACE_R[0] - 2)
        b.append(circle(ex, cy + 6, 28, **fill_stroke(skin)))
        b.append(path("M%s %s Q%s %s %s %s" % (f(ex - sx * 4), f(cy - 6), f(ex + sx * 10), f(cy + 6),
                                              f(ex - sx * 2), f(cy + 18)),
                      fill="none", stroke=skin_d, stroke_width=DETAIL_W, stroke_linecap="round"))
    # neck stub under the chin so the joint never shows a gap
    b.append(rect(cx - 40, cy + 100, 80, HEAD_PIVOT[1] - cy - 70, 10, fill=skin_d))
    face = d.lin("face_" + c["name"], [(0, skin), (1, skin)])
    b.append(ellipse(cx, cy, FACE_R[0], FACE_R[1], **fill_stroke(face)))
    b.append(path("M%s %s Q%s %s %s %s" % (f(cx - 90), f(cy + 100), f(cx), f(cy + 160), f(cx + 90), f(cy + 100)),
                  fill="none", stroke=skin_d, stroke_opacity=0.35, stroke_width=10, stroke_linecap="round"))
    # cheeks and nose
    for sx in (-1, 1):
        b.append(ellipse(cx + sx * 78, cy + 52, 26, 16, fill="#ff7d7d", fill_opacity=0.32))
    b.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s" % (
        f(cx - 10), f(cy + 14), f(cx - 22), f(cy + 44), f(cx), f(cy + 46), f(cx + 20), f(cy + 44), f(cx + 12),
        f(cy + 18)), fill=skin_d, fill_opacity=0.55, stroke=OUTLINE, stroke_width=DETAIL_W, stroke_linecap="round",
        stroke_linejoin="round"))
    b += hair_front(c, d)
    if c["accessory"] == "earrings":
        for sx in (-1, 1):
            b.append(circle(cx + sx * (FACE_R[0] + 2), cy + 44, 10, **fill_stroke("#ffd23f")))
    d.add("".join(b))
    return write(root, "customers/%s/head.svg" % c["name"], d)


# --------------------------------------------------------------------------- face parts

def eyes(root, c, closed):
    d = Doc(EYES_W, EYES_H)
    b = []
    for ex in (70, 170):
        ey = 50
        if closed:
            b.append(path("M%s %s Q%s %s %s %s" % (f(ex - 26), f(ey), f(ex), f(ey + 22), f(ex + 26), f(ey)),
                          fill="none", **stroke(OUTLINE, 7)))
            for k in (-1, 1):
                b.append(line(ex + k * 24, ey + 2, ex + k * 32, ey - 6, stroke=OUTLINE, stroke_width=4,
                              stroke_linecap="round"))
        else:
            b.append(ellipse(ex, ey, 28, 32, **fill_stroke("#ffffff")))
            b.append(circle(ex + 3, ey + 4, 18, fill=c["eyes"]))
            b.append(circle(ex + 3, ey + 4, 10, fill="#1c100a"))
            b.append(circle(ex - 4, ey - 5, 6.5, fill="#ffffff"))
            b.append(circle(ex + 10, ey + 12, 3, fill="#ffffff", fill_opacity=0.8))
    d.add("".join(b))
    return write(root, "customers/%s/eyes_%s.svg" % (c["name"], "closed" if closed else "open"), d)


def brows(root, c, kind):
    d = Doc(BROWS_W, BROWS_H)
    col = c["hair_d"] if c["style"] not in ("bald",) else "#d9d6cf"
    b = []
    for sx in (-1, 1):
        cx = 130 + sx * 52
        inner, outer = cx - sx * 24, cx + sx * 24
        if kind == "neutral":
            pts = [(inner, 50), (cx, 42), (outer, 48)]
        elif kind == "up":
            pts = [(inner, 36), (cx, 22), (outer, 32)]
        elif kind == "angry":
            pts = [(inner, 62), (cx, 50), (outer, 36)]
        else:  # sad
            pts = [(inner, 34), (cx, 44), (outer, 56)]
        dd = "M%s %s Q%s %s %s %s" % (f(pts[0][0]), f(pts[0][1]), f(pts[1][0]), f(pts[1][1] - 6), f(pts[2][0]),
                                     f(pts[2][1]))
        b.append(path(dd, fill="none", **stroke(OUTLINE, 22)))
        b.append(path(dd, fill="none", **stroke(col, 10)))
    d.add("".join(b))
    return write(root, "customers/%s/brows_%s.svg" % (c["name"], kind), d)


def mouth(root, c, kind):
    d = Doc(MOUTH_W, MOUTH_H)
    cx, cy = MOUTH_W / 2, MOUTH_H / 2
    inside = "#7a2a22"
    tongue = "#ff7d7d"
    b = []
    if kind == "neutral":
        b.append(path("M%s %s Q%s %s %s %s" % (f(cx - 26), f(cy), f(cx), f(cy + 6), f(cx + 26), f(cy)), fill="none",
                      **stroke(OUTLINE, 8)))
    elif kind == "smile":
        b.append(path("M%s %s Q%s %s %s %s" % (f(cx - 40), f(cy - 10), f(cx), f(cy + 30), f(cx + 40), f(cy - 10)),
                      fill="none", **stroke(OUTLINE, 8)))
    elif kind == "frown":
        b.append(path("M%s %s Q%s %s %s %s" % (f(cx - 34), f(cy + 16), f(cx), f(cy - 18), f(cx + 34), f(cy + 16)),
                      fill="none", **stroke(OUTLINE, 8)))
    elif kind == "talk":
        b.append(ellipse(cx, cy + 2, 24, 20, **fill_stroke(inside)))
        b.append(path("M%s %s Q%s %s %s %s Z" % (f(cx - 14), f(cy + 16), f(cx), f(cy + 2), f(cx + 14), f(cy + 16)),
                      fill=tongue))
    elif kind == "big_smile":
        dd = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx - 54), f(cy - 22), f(cx), f(cy - 12), f(cx + 54),
                                                     f(cy - 22), f(cx + 46), f(cy + 44), f(cx), f(cy + 44))
        dd = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(cx - 54), f(cy - 22), f(cx), f(cy - 14), f(cx + 54), f(cy - 22), f(cx + 50), f(cy + 44), f(cx),
            f(cy + 44), f(cx - 50), f(cy + 44), f(cx - 54), f(cy - 22))
        clip = "mclip_" + c["name"]
        d.define(clip, '<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, dd))
        b.append(path(dd, fill=inside))
        b.append(group([rect(cx - 60, cy - 30, 120, 22, 0, fill="#ffffff"),
                        ellipse(cx, cy + 44, 34, 22, fill=tongue)], clip_path="url(#%s)" % clip))
        b.append(path(dd, fill="none", **stroke(OUTLINE, OUTLINE_W)))
    elif kind == "surprised":
        b.append(ellipse(cx, cy + 4, 20, 26, **fill_stroke(inside)))
        b.append(ellipse(cx, cy + 20, 11, 7, fill=tongue))
    elif kind == "tongue":
        b.append(path("M%s %s Q%s %s %s %s" % (f(cx - 40), f(cy - 12), f(cx), f(cy + 20), f(cx + 40), f(cy - 12)),
                      fill="none", **stroke(OUTLINE, 8)))
        b.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx - 4), f(cy + 6), f(cx + 2), f(cy + 44),
                                                             f(cx + 18), f(cy + 42), f(cx + 32), f(cy + 38),
                                                             f(cx + 26), f(cy + 2)), **fill_stroke(tongue)))
        b.append(line(cx + 15, cy + 14, cx + 17, cy + 30, stroke="#e0505a", stroke_width=3, stroke_linecap="round"))
    elif kind == "angry":
        dd = rounded_poly([(cx - 46, cy - 14), (cx + 46, cy - 14), (cx + 38, cy + 22), (cx - 38, cy + 22)], 10)
        b.append(path(dd, **fill_stroke("#ffffff")))
        b.append(line(cx - 42, cy + 4, cx + 42, cy + 4, stroke=OUTLINE, stroke_width=DETAIL_W))
        for x in (-20, 0, 20):
            b.append(line(cx + x, cy - 12, cx + x, cy + 20, stroke=OUTLINE, stroke_width=3))
        b.append(path(dd, fill="none", **stroke(OUTLINE, OUTLINE_W)))
    d.add("".join(b))
    return write(root, "customers/%s/mouth_%s.svg" % (c["name"], kind), d)


def accessory(root, c):
    out = []
    if c["accessory"] == "glasses_mustache":
        d = Doc(EYES_W + 40, EYES_H + 20)
        ox, oy = 20, 10
        b = []
        for ex in (70, 170):
            b.append(circle(ex + ox, 50 + oy, 40, fill="#bfe6ff", fill_opacity=0.25, **stroke(OUTLINE, OUTLINE_W)))
            b.append(path("M%s %s A30 30 0 0 1 %s %s" % (f(ex + ox - 26), f(50 + oy - 8), f(ex + ox - 6),
                                                        f(50 + oy - 30)),
                          fill="none", stroke="#ffffff", stroke_opacity=0.7, stroke_width=5, stroke_linecap="round"))
        b.append(path("M%s %s Q%s %s %s %s" % (f(110 + ox), f(46 + oy), f(120 + ox), f(36 + oy), f(130 + ox),
                                              f(46 + oy)), fill="none", **stroke(OUTLINE, OUTLINE_W)))
        d.add("".join(b))
        out.append(write(root, "customers/%s/glasses.svg" % c["name"], d))
        d = Doc(200, 90)
        must = ("M100 30 Q120 16 146 26 Q178 38 190 64 Q164 56 140 58 Q116 58 100 44 Q84 58 60 58 Q36 56 10 64 "
                "Q22 38 54 26 Q80 16 100 30 Z")
        d.add(path(must, **fill_stroke(c["hair"])))
        d.add(path("M70 34 Q86 32 96 40", fill="none", stroke=c["hair_d"], stroke_width=DETAIL_W,
                   stroke_linecap="round"))
        d.add(path("M130 34 Q114 32 104 40", fill="none", stroke=c["hair_d"], stroke_width=DETAIL_W,
                   stroke_linecap="round"))
        out.append(write(root, "customers/%s/mustache.svg" % c["name"], d))
    return out


# --------------------------------------------------------------------------- body and arms

def body(root, c):
    d = Doc(BODY_W, BODY_H)
    top, top_l, top_d = c["top"]
    skin, skin_d = c["skin"]
    b = []
    cx = BODY_W / 2
    b.append(rect(cx - 38, 0, 76, 90, 14, **fill_stroke(skin)))
    b.append(rect(cx - 36, 50, 72, 20, 0, fill=skin_d, fill_opacity=0.5))
    torso = "M54 150 Q54 84 130 76 L310 76 Q386 84 386 150 L410 %d L30 %d Z" % (BODY_H + 20, BODY_H + 20)
    g = d.lin("torso_" + c["name"], [(0, top_l), (0.35, top), (1, top_d)])
    name = c["name"]
    if name == "farmer_bo":
        # plaid shirt under blue overalls
        b.append(path(torso, **fill_stroke(c["shirt"])))
        clip = "plaid_" + name
        d.define(clip, '<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, torso))
        stripes = []
        for x in range(0, BODY_W, 44):
            stripes.append(rect(x, 0, 14, BODY_H, 0, fill="#962a21", fill_opacity=0.45))
        for y in range(70, BODY_H, 44):
            stripes.append(rect(0, y, BODY_W, 14, 0, fill="#962a21", fill_opacity=0.45))
        b.append(group(stripes, clip_path="url(#%s)" % clip))
        b.append(path("M110 %d L118 210 Q120 190 140 190 L300 190 Q320 190 322 210 L330 %d Z" % (BODY_H + 20,
                                                                                                 BODY_H + 20),
                      **fill_stroke(g)))
        for x in (150, 290):
            b.append(path("M%s 80 L%s 200" % (f(x - 16), f(x)), fill="none", **stroke(OUTLINE, 34)))
            b.append(path("M%s 80 L%s 200" % (f(x - 16), f(x)), fill="none", **stroke(top, 22)))
            b.append(circle(x, 206, 11, **fill_stroke(c["trim"])))
        b.append(rect(170, 250, 100, 70, 14, fill=top_d, stroke=OUTLINE, stroke_width=DETAIL_W))
        b.append(path("M196 60 L220 96 L244 60", fill="none", **stroke(OUTLINE, OUTLINE_W)))
    else:
        b.append(path(torso, **fill_stroke(g)))
        # collar and front details
        if name == "grandpa_oak":
            b.append(path("M150 76 L220 210 L290 76 Z", fill=c["shirt"], stroke=OUTLINE, stroke_width=DETAIL_W,
                          stroke_linejoin="round"))
            b.append(path("M190 76 L220 120 L250 76 Z", fill=skin, stroke=OUTLINE, stroke_width=DETAIL_W))
            b.append(path("M196 96 L220 116 L244 96 L232 150 L220 160 L208 150 Z", fill="#3f8fd6", stroke=OUTLINE,
                          stroke_width=DETAIL_W, stroke_linejoin="round"))
            b.append(path("M150 76 L220 210 L220 %d" % (BODY_H + 20), fill="none", **stroke(OUTLINE, DETAIL_W)))
            b.append(path("M290 76 L220 210", fill="none", **stroke(OUTLINE, DETAIL_W)))
            for y in (250, 310, 370, 430):
                b.append(circle(236, y, 9, **fill_stroke(c["trim"])))
            b.append(rect(90, 320, 90, 60, 12, fill=top_d, stroke=OUTLINE, stroke_width=DETAIL_W))
        elif name == "lily":
            b.append(path("M150 78 Q160 140 220 146 Q280 140 290 78 Z", fill=c["shirt"], stroke=OUTLINE,
                          stroke_width=DETAIL_W))
            b.append(path("M176 78 Q190 112 220 114 Q250 112 264 78 Z", fill=skin, stroke=OUTLINE,
                          stroke_width=DETAIL_W))
            b.append(rect(40, 300, 360, 30, 0, fill=c["trim"], stroke=OUTLINE, stroke_width=DETAIL_W))
            clip = "dots_" + name
            d.define(clip, '<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, torso))
            dots = []
            for x in range(80, 400, 60):
                dots.append(circle(x, 390, 9, fill="#ffffff", fill_opacity=0.8))
                dots.append(circle(x + 30, 440, 9, fill="#ffffff", fill_opacity=0.8))
            b.append(group(dots, clip_path="url(#%s)" % clip))
        elif name == "auntie_rose":
            b.append(path("M160 78 Q220 130 280 78 Z", fill=skin, stroke=OUTLINE, stroke_width=DETAIL_W))
            pts = [(164 + i * 14, 84 + 30 * math.sin(math.pi * i / 8)) for i in range(9)]
            for x, y in pts:
                b.append(circle(x, y + 8, 8, fill="#fff6e6", stroke=OUTLINE, stroke_width=3))
            b.append(path("M220 150 V%d" % (BODY_H + 20), fill="none", stroke=top_d, stroke_width=DETAIL_W))
            for y in (200, 270, 340):
                b.append(circle(232, y, 7, fill="#fff6e6", stroke=OUTLINE, stroke_width=3))
            b.append(path("M330 220 Q350 200 360 220 Q350 236 330 220 Z", fill="#ff8fb1", stroke=OUTLINE,
                          stroke_width=3))
        elif name == "kid_max":
            b.append(path("M172 76 Q220 120 268 76", fill="none", **stroke(c["trim"], 14)))
            b.append(path("M172 76 Q220 120 268 76", fill="none", stroke=OUTLINE, stroke_width=3))
            st = [(180, 230), (260, 230), (220, 190)]
            b.append(path(rounded_poly(star_pts(220, 250, 50, 22), 4), fill=c["trim"], stroke=OUTLINE,
                          stroke_width=DETAIL_W))
    # light along the shoulders
    b.append(path("M90 110 Q110 90 150 86", fill="none", stroke="#ffffff", stroke_opacity=0.35, stroke_width=8,
                  stroke_linecap="round"))
    d.add("".join(b))
    return write(root, "customers/%s/body.svg" % c["name"], d)


def upper_arm(root, c, side):
    d = Doc(UARM_W, UARM_H)
    top, top_l, top_d = c["top"]
    col = top
    if c["name"] == "farmer_bo":
        col = c["shirt"]
    g = d.lin("ua_%s_%s" % (c["name"], side), [(0, top_l if c["name"] != "farmer_bo" else "#ff8a7a"), (1, col)],
              0, 0, 1, 0)
    b = [rect(16, 12, 88, 196, 44, **fill_stroke(g))]
    if c["name"] == "farmer_bo":
        b.append(group([rect(16, y, 88, 12, 0, fill="#962a21", fill_opacity=0.45) for y in (60, 104, 148)],
                       clip_path="url(#uac_%s)" % side))
        d.define("uac_" + side, '<clipPath id="uac_%s">%s</clipPath>' % (side, rect(16, 12, 88, 196, 44)))
    b.append(path("M40 40 Q34 100 40 160", fill="none", stroke="#ffffff", stroke_opacity=0.35, stroke_width=8,
                  stroke_linecap="round"))
    body_ = "".join(b)
    if side == "right":
        body_ = group([body_], transform="translate(%d 0) scale(-1 1)" % UARM_W)
    d.add(body_)
    return write(root, "customers/%s/arm_upper_%s.svg" % (c["name"], side), d)


def forearm(root, c, side):
    d = Doc(FARM_W, FARM_H)
    skin, skin_d = c["skin"]
    top, top_l, top_d = c["top"]
    cuff = c["shirt"] if c["name"] in ("farmer_bo",) else top_d
    b = [rect(30, 10, 60, 170, 30, **fill_stroke(skin)),
         # hand: palm, fingers curled, thumb toward the body
         path(smooth_closed([(28, 170), (92, 170), (100, 212), (84, 240), (40, 242), (20, 214)], 0.5),
              **fill_stroke(skin)),
         path("M86 190 Q112 196 104 220 Q96 226 88 214", **fill_stroke(skin)),
         path("M40 222 Q60 230 80 222", fill="none", stroke=skin_d, stroke_width=DETAIL_W, stroke_linecap="round"),
         rect(22, 6, 76, 44, 18, **fill_stroke(cuff)),
         path("M40 60 V150", fill="none", stroke="#ffffff", stroke_opacity=0.3, stroke_width=7,
              stroke_linecap="round")]
    body_ = "".join(b)
    if side == "right":
        body_ = group([body_], transform="translate(%d 0) scale(-1 1)" % FARM_W)
    d.add(body_)
    return write(root, "customers/%s/arm_lower_%s.svg" % (c["name"], side), d)


# --------------------------------------------------------------------------- rig

def rig(c):
    n = c["name"]
    base = "art/customers/%s/" % n

    def part(img, size, pivot, parent, at, z):
        return dict(image=base + img + ".png", size=list(size), pivot=list(pivot), parent=parent, at=list(at), z=z)

    parts = {
        "body": part("body", (BODY_W, BODY_H), BODY_PIVOT, None, (0, 0), 0),
        "arm_upper_left": part("arm_upper_left", (UARM_W, UARM_H), UARM_PIVOT, "body", SHOULDER_L, 1),
        "arm_lower_left": part("arm_lower_left", (FARM_W, FARM_H), FARM_PIVOT, "arm_upper_left", ELBOW, 2),
        "arm_upper_right": part("arm_upper_right", (UARM_W, UARM_H), UARM_PIVOT, "body", SHOULDER_R, 1),
        "arm_lower_right": part("arm_lower_right", (FARM_W, FARM_H), FARM_PIVOT, "arm_upper_right", ELBOW, 2),
        "head": part("head", (HEAD_W, HEAD_H), HEAD_PIVOT, "body", NECK, 3),
        "eyes": part("eyes_open", (EYES_W, EYES_H), (EYES_W / 2, EYES_H / 2), "head", EYES_AT, 4),
        "brows": part("brows_neutral", (BROWS_W, BROWS_H), (BROWS_W / 2, BROWS_H / 2), "head",
                      (BROWS_AT[0], BROWS_AT[1] + (10 if c["style"] in ("straw_hat", "cap") else 0)), 5),
        "mouth": part("mouth_neutral", (MOUTH_W, MOUTH_H), (MOUTH_W / 2, MOUTH_H / 2), "head", MOUTH_AT, 5),
    }
    if c["accessory"] == "glasses_mustache":
        parts["glasses"] = part("glasses", (EYES_W + 40, EYES_H + 20), ((EYES_W + 40) / 2, (EYES_H + 20) / 2), "head",
                                EYES_AT, 6)
        parts["mustache"] = part("mustache", (200, 90), (100, 45), "head", (200, 286), 7)
        parts["mouth"]["at"] = [200, 318]
    return dict(
        name=n,
        parts=parts,
        attachments=dict(
            eyes={"open": base + "eyes_open.png", "closed": base + "eyes_closed.png"},
            brows={k: base + "brows_%s.png" % k for k in BROWS},
            mouth={k: base + "mouth_%s.png" % k for k in MOUTHS},
        ),
        height=BODY_H + HEAD_PIVOT[1] - NECK[1],
    )


def build(root):
    out = []
    for c in CHARACTERS:
        out.append(head(root, c))
        out.append(body(root, c))
        for side in ("left", "right"):
            out.append(upper_arm(root, c, side))
            out.append(forearm(root, c, side))
        out.append(eyes(root, c, False))
        out.append(eyes(root, c, True))
        for k in BROWS:
            out.append(brows(root, c, k))
        for k in MOUTHS:
            out.append(mouth(root, c, k))
        out += accessory(root, c)
        NOTES["customers/%s/rig.json" % c["name"]] = rig(c)
    NOTES["customers/characters.json"] = [c["name"] for c in CHARACTERS]
    return out
