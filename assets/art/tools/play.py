"""Play scene: workshop and shop-counter backgrounds, lathe parts, chisel blades and hilts,
sanding sponges, marker pens, particles, the brush stamp, a tileable wood grain."""

import math
import random

from svg import (DETAIL_W, OUTLINE, OUTLINE_W, P, Doc, arc_pt, circle, ellipse, f, group, line, path, poly,
                 rect, rounded_poly, smooth_closed, smooth_open, star_pts, stroke, write)

NOTES = {}
DOCS = {}


def notes():
    return NOTES


# --------------------------------------------------------------------------- shared bits

def planks(d, x0, y0, x1, y1, width, colors, seed, grain=0.16, knots=True, gap=OUTLINE):
    """Vertical wall planks with grain lines and a few knots."""
    rnd = random.Random(seed)
    out = []
    x = x0
    i = 0
    while x < x1:
        w = min(width, x1 - x)
        c = colors[i % len(colors)]
        out.append(rect(x, y0, w, y1 - y0, 0, fill=c))
        # grain
        for k in range(3):
            gx = x + w * (0.2 + 0.3 * k) + rnd.uniform(-8, 8)
            pts = []
            yy = y0
            while yy <= y1 + 60:
                pts.append((gx + math.sin(yy / 210.0 + k * 2 + seed) * 4, yy))
                yy += 80
            out.append(path(smooth_open(pts), fill="none", stroke=P["wood_dd"], stroke_opacity=grain,
                            stroke_width=3, stroke_linecap="round"))
        if knots and rnd.random() < 0.7:
            ky = rnd.uniform(y0 + 80, y1 - 80)
            kx = x + rnd.uniform(w * 0.3, w * 0.7)
            out.append(ellipse(kx, ky, 9, 15, fill="none", stroke=P["wood_dd"], stroke_opacity=grain * 1.6,
                               stroke_width=3))
            out.append(ellipse(kx, ky, 3.5, 6, fill=P["wood_dd"], fill_opacity=grain * 1.6))
        out.append(line(x, y0, x, y1, stroke=gap, stroke_opacity=0.45, stroke_width=4))
        out.append(line(x + 4, y0, x + 4, y1, stroke="#ffffff", stroke_opacity=0.12, stroke_width=3))
        x += width
        i += 1
    return out


def vase(d, cx, base, h, w, colors, gid, kind=0):
    """A turned piece standing on (cx, base): a vase, bowl or candle-stick silhouette."""
    profiles = [
        [(0.32, 0), (0.48, -0.1), (0.5, -0.35), (0.34, -0.62), (0.2, -0.78), (0.24, -0.92), (0.3, -1.0)],
        [(0.3, 0), (0.5, -0.2), (0.56, -0.55), (0.5, -0.62), (0.0, -0.62)],
        [(0.38, 0), (0.38, -0.08), (0.14, -0.14), (0.1, -0.4), (0.2, -0.5), (0.1, -0.6), (0.1, -0.9),
         (0.22, -0.94), (0.22, -1.0)],
        [(0.22, 0), (0.4, -0.14), (0.44, -0.4), (0.3, -0.66), (0.14, -0.74), (0.14, -0.84), (0.08, -0.9)],
    ]
    prof = profiles[kind % len(profiles)]
    left = [(cx - px * w, base + py * h) for px, py in prof]
    right = [(cx + px * w, base + py * h) for px, py in reversed(prof)]
    pts = left + right
    g = d.lin(gid, [(0, colors[1]), (0.45, colors[0]), (1, colors[2])], 0, 0, 1, 0)
    dd = smooth_closed(pts, 0.3) if kind != 1 else rounded_poly(pts, 6)
    out = [path(dd, fill=g, **stroke(OUTLINE, OUTLINE_W))]
    out.append(line(cx - w * 0.26, base - h * 0.1, cx - w * 0.26, base - h * 0.5, stroke="#ffffff",
                    stroke_opacity=0.45, stroke_width=5, stroke_linecap="round"))
    return out


def window(d, x, y, w, h, gid, sky=("#bfe6ff", "#eaf7ff")):
    out = []
    g = d.lin(gid + "_sky", [(0, sky[0]), (1, sky[1])])
    out.append(rect(x - 18, y - 18, w + 36, h + 36, 18, fill=P["wood"], **stroke(OUTLINE, OUTLINE_W)))
    out.append(rect(x, y, w, h, 6, fill=g, stroke=OUTLINE, stroke_width=DETAIL_W))
    # distant hills and a tree
    out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s V%s H%s Z" % (
        f(x), f(y + h * 0.72), f(x + w * 0.25), f(y + h * 0.55), f(x + w * 0.5), f(y + h * 0.7),
        f(x + w * 0.8), f(y + h * 0.5), f(x + w), f(y + h * 0.66), f(y + h), f(x)),
        fill="#9ed98a"))
    out.append(path("M%s %s Q%s %s %s %s V%s H%s Z" % (
        f(x), f(y + h * 0.85), f(x + w * 0.6), f(y + h * 0.7), f(x + w), f(y + h * 0.82), f(y + h), f(x)),
        fill="#7cc46a"))
    out.append(circle(x + w * 0.75, y + h * 0.22, w * 0.09, fill="#fff4c2"))
    for cx, cy, s in ((0.25, 0.22, 1.0), (0.55, 0.36, 0.7)):
        out.append(group([ellipse(x + w * cx, y + h * cy, 34 * s, 14 * s, fill="#ffffff"),
                          ellipse(x + w * cx + 18 * s, y + h * cy - 10 * s, 22 * s, 14 * s, fill="#ffffff")],
                         opacity=0.9))
    out.append(rect(x + w / 2 - 7, y, 14, h, 0, fill=P["wood"], stroke=OUTLINE, stroke_width=DETAIL_W))
    out.append(rect(x, y + h / 2 - 7, w, 14, 0, fill=P["wood"], stroke=OUTLINE, stroke_width=DETAIL_W))
    out.append(rect(x - 30, y + h + 10, w + 60, 26, 8, fill=P["wood_l"], **stroke(OUTLINE, OUTLINE_W)))
    return out


def light_beam(d, pts, gid, opacity=0.28):
    g = d.lin(gid, [(0, "#fff7d6", opacity), (1, "#fff7d6", 0)], 0, 0, 0.6, 1)
    return [path(poly(pts), fill=g)]


# --------------------------------------------------------------------------- backgrounds

def workshop_bg(root):
    W, H = 1080, 1920
    d = Doc(W, H)
    b = []
    wall = [P["wood_l"], "#e3b173", "#eab980", "#deab6c"]
    b += planks(d, 0, 0, W, 1340, 135, wall, 7)
    # soft vignette and a warm darkening toward the floor
    b.append(rect(0, 0, W, 1340, 0, fill=d.lin("wall_shade", [(0, "#5a321b", 0.18), (0.5, "#5a321b", 0),
                                                              (1, "#5a321b", 0.3)])))
    # window top-left with a beam of light over the lathe
    b += window(d, 90, 200, 300, 340, "ws_win")
    b += light_beam(d, [(90, 560), (390, 560), (900, 1300), (360, 1300)], "ws_beam", 0.3)
    # shelf top-right with jars and a plant
    sx, sy = 560, 330
    b.append(rect(sx, sy, 470, 26, 6, fill=P["wood"], **stroke(OUTLINE, OUTLINE_W)))
    for bx in (sx + 40, sx + 410):
        b.append(path("M%s %s V%s H%s Z" % (f(bx), f(sy + 26), f(sy + 80), f(bx + 24)), fill=P["wood_d"],
                      **stroke(OUTLINE, DETAIL_W)))
    for i, (jx, jc) in enumerate(((sx + 60, P["blue_l"]), (sx + 150, P["red_l"]), (sx + 240, P["gold"]))):
        b.append(rect(jx, sy - 90, 70, 90, 14, fill=jc, fill_opacity=0.9, **stroke(OUTLINE, OUTLINE_W)))
        b.append(rect(jx - 4, sy - 104, 78, 22, 6, fill=P["steel"], **stroke(OUTLINE, OUTLINE_W)))
        b.append(rect(jx + 12, sy - 62, 46, 30, 4, fill=P["cream"], stroke=OUTLINE, stroke_width=3))
        b.append(line(jx + 12, sy - 78, jx + 12, sy - 20, stroke="#ffffff", stroke_opacity=0.5, stroke_width=5,
                      stroke_linecap="round"))
    # plant
    px = sx + 380
    for a, l in ((-62, 96), (-35, 80), (-90, 110), (-118, 92), (-145, 76)):
        ex, ey = arc_pt(px, sy - 80, l, a)
        nx, ny = arc_pt(0, 0, 16, a + 90)
        mx, my = (px + ex) / 2, (sy - 80 + ey) / 2
        b.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(px), f(sy - 80), f(mx + nx), f(my + ny), f(ex), f(ey), f(mx - nx), f(my - ny), f(px), f(sy - 80)),
            fill=P["green"], **stroke(OUTLINE, DETAIL_W)))
        b.append(line(px, sy - 80, (px + ex * 2) / 3, (sy - 80 + ey * 2) / 3, stroke=P["green_d"], stroke_width=3,
                      stroke_linecap="round"))
    b.append(path("M%s %s H%s L%s %s H%s Z" % (f(px - 44), f(sy - 80), f(px + 44), f(px + 34), f(sy), f(px - 34)),
                  fill=P["red_d"], **stroke(OUTLINE, OUTLINE_W)))
    b.append(rect(px - 50, sy - 92, 100, 20, 6, fill=P["red"], **stroke(OUTLINE, OUTLINE_W)))
    # second shelf with turned pieces
    sy2 = 560
    b.append(rect(sx + 40, sy2, 430, 26, 6, fill=P["wood"], **stroke(OUTLINE, OUTLINE_W)))
    for i, (vx, k, cols) in enumerate(((sx + 110, 0, ("#d99a5a", "#f1c48a", "#a8673a")),
                                       (sx + 230, 2, ("#a8673a", "#cf8e4f", "#7a4626")),
                                       (sx + 340, 3, ("#6fb1d8", "#a5d8f2", "#3f84b0")),
                                       (sx + 430, 1, ("#e9bb7f", "#fbe0b8", "#cf8e4f")))):
        b += vase(d, vx, sy2, 130 if k != 1 else 90, 80 if k != 1 else 70, cols, "wsv%d" % i, k)
    # pegboard with hanging tools, left middle
    px0, py0, pw, ph = 40, 660, 420, 300
    b.append(rect(px0, py0, pw, ph, 18, fill="#c98b56", **stroke(OUTLINE, OUTLINE_W)))
    for yy in range(py0 + 30, py0 + ph - 10, 40):
        for xx in range(px0 + 30, px0 + pw - 10, 40):
            b.append(circle(xx, yy, 4, fill=P["wood_dd"], fill_opacity=0.55))
    # hammer
    b.append(group([rect(px0 + 64, py0 + 60, 18, 170, 8, fill=P["wood_l"], **stroke(OUTLINE, OUTLINE_W)),
                    rect(px0 + 34, py0 + 40, 80, 40, 10, fill=P["steel_d"], **stroke(OUTLINE, OUTLINE_W))]))
    # saw
    b.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (f(px0 + 150), f(py0 + 120), f(px0 + 280), f(py0 + 70),
                                                     f(px0 + 300), f(py0 + 120), f(px0 + 170), f(py0 + 200)),
                  fill=P["steel"], **stroke(OUTLINE, OUTLINE_W)))
    b.append(rect(px0 + 112, py0 + 150, 70, 54, 18, fill=P["red"], **stroke(OUTLINE, OUTLINE_W),
                  transform="rotate(-20 %s %s)" % (px0 + 147, py0 + 177)))
    # wrench and screwdriver
    b.append(group([rect(px0 + 330, py0 + 60, 16, 150, 6, fill=P["steel"], **stroke(OUTLINE, OUTLINE_W)),
                    circle(px0 + 338, py0 + 60, 22, fill=P["steel"], **stroke(OUTLINE, OUTLINE_W)),
                    circle(px0 + 338, py0 + 52, 10, fill="#c98b56")]))
    b.append(group([rect(px0 + 376, py0 + 60, 20, 70, 8, fill=P["orange"], **stroke(OUTLINE, OUTLINE_W)),
                    rect(px0 + 382, py0 + 128, 8, 90, 3, fill=P["steel"], **stroke(OUTLINE, DETAIL_W))]))
    # clock on the wall, right middle
    cx, cy = 880, 800
    b.append(circle(cx, cy, 90, fill=P["wood"], **stroke(OUTLINE, OUTLINE_W)))
    b.append(circle(cx, cy, 70, fill=P["cream"], stroke=OUTLINE, stroke_width=DETAIL_W))
    for i in range(12):
        p1 = arc_pt(cx, cy, 58, i * 30)
        p2 = arc_pt(cx, cy, 50 if i % 3 else 44, i * 30)
        b.append(line(p1[0], p1[1], p2[0], p2[1], stroke=OUTLINE, stroke_width=4, stroke_linecap="round"))
    b.append(line(cx, cy, cx + 28, cy - 26, stroke=OUTLINE, stroke_width=7, stroke_linecap="round"))
    b.append(line(cx, cy, cx - 4, cy - 50, stroke=OUTLINE, stroke_width=5, stroke_linecap="round"))
    b.append(circle(cx, cy, 7, fill=P["red"], stroke=OUTLINE, stroke_width=3))
    # workbench top the lathe stands on, then the bench front with drawers
    top = 1300
    bt = d.lin("bench_top", [(0, "#d79a5e"), (1, "#b8773f")])
    b.append(rect(-10, top, W + 20, 70, 0, fill=bt, **stroke(OUTLINE, OUTLINE_W)))
    b.append(line(0, top + 10, W, top + 10, stroke="#ffe0b0", stroke_opacity=0.5, stroke_width=4))
    front = d.lin("bench_front", [(0, P["wood_d"]), (1, P["wood_dd"])])
    b.append(rect(-10, top + 70, W + 20, H - top - 60, 0, fill=front, **stroke(OUTLINE, OUTLINE_W)))
    b.append(rect(-10, top + 70, W + 20, 26, 0, fill="#000000", fill_opacity=0.18))
    for i in range(3):
        x = 40 + i * 345
        b.append(rect(x, top + 120, 310, 180, 18, fill=P["wood"], fill_opacity=0.55,
                      stroke=OUTLINE, stroke_opacity=0.5, stroke_width=DETAIL_W))
        b.append(rect(x + 120, top + 190, 70, 20, 10, fill=P["steel_d"], fill_opacity=0.8,
                      stroke=OUTLINE, stroke_opacity=0.6, stroke_width=3))
    b.append(rect(0, top + 330, W, H - top - 330, 0, fill="#000000", fill_opacity=0.12))
    # sawdust on the bench
    rnd = random.Random(3)
    for _ in range(40):
        x = rnd.uniform(20, W - 20)
        y = top + rnd.uniform(8, 50)
        b.append(ellipse(x, y, rnd.uniform(3, 9), rnd.uniform(2, 4), fill="#fbe0b8", fill_opacity=0.8))
    d.add("".join(b))
    NOTES.setdefault("play/layout.json", {})["workshop_bg"] = dict(
        size=[W, H], bench_top_y=top, note="the lathe bed stands on the bench top (y 1300); the lower "
        "330 px and the drawers are calm for the tool buttons")
    return write(root, "play/workshop_bg.svg", d)


def evaluation_bg(root):
    W, H = 1080, 1920
    out = []
    d = Doc(W, H)
    b = []
    # upper wall painted sage green, lower wainscot of planks
    b.append(rect(0, 0, W, H, 0, fill="#cfe3c4"))
    for x in range(0, W, 60):
        b.append(rect(x, 0, 30, 1000, 0, fill="#c3dab8"))
    b.append(rect(0, 0, W, H, 0, fill=d.lin("ev_shade", [(0, "#5a321b", 0.12), (0.6, "#5a321b", 0)])))
    b += planks(d, 0, 1000, W, 1240, 120, ["#d9a46a", "#cf9a60", "#dcaa70"], 11, grain=0.12, knots=False)
    b.append(rect(-10, 986, W + 20, 28, 6, fill=P["wood"], **stroke(OUTLINE, OUTLINE_W)))
    # two windows with curtains
    b += window(d, 90, 170, 250, 300, "ev_w1")
    for x, s in ((54, 1), (376, -1)):
        b.append(path("M%s 130 L%s 130 Q%s 280 %s 330 Q%s 430 %s 530 L%s 530 Q%s 420 %s 330 Q%s 260 %s 130 Z" % (
            f(x), f(x + s * 90), f(x + s * 56), f(x + s * 40), f(x + s * 56), f(x + s * 66), f(x), f(x - s * 6),
            f(x + s * 6), f(x - s * 4), f(x)),
            fill=P["red"], **stroke(OUTLINE, OUTLINE_W)))
        b.append(rect(x + s * 24 - 18, 318, 36, 22, 8, fill=P["gold"], **stroke(OUTLINE, DETAIL_W)))
        b.append(path("M%s 150 Q%s 240 %s 310" % (f(x + s * 30), f(x + s * 26), f(x + s * 22)), fill="none",
                      stroke=P["red_d"], stroke_width=4, stroke_linecap="round"))
    b.append(rect(40, 118, 350, 20, 10, fill=P["wood_d"], **stroke(OUTLINE, OUTLINE_W)))
    # display shelves with finished pieces on the right
    for row, sy in enumerate((330, 590)):
        b.append(rect(520, sy, 520, 26, 6, fill=P["wood"], **stroke(OUTLINE, OUTLINE_W)))
        b.append(path("M560 %s V%s H584 Z" % (f(sy + 26), f(sy + 80)), fill=P["wood_d"], **stroke(OUTLINE, DETAIL_W)))
        b.append(path("M980 %s V%s H1004 Z" % (f(sy + 26), f(sy + 80)), fill=P["wood_d"], **stroke(OUTLINE, DETAIL_W)))
        sets = [(600, 0, ("#e9bb7f", "#fbe0b8", "#cf8e4f")), (720, 3, ("#ee8c7a", "#ffc0b0", "#c4584a")),
                (830, 2, ("#a8673a", "#cf8e4f", "#7a4626")), (950, 1, ("#7cc0a0", "#b2e6cc", "#4c9a78"))]
        if row == 1:
            sets = [(600, 1, ("#f3d28c", "#fff0c0", "#d0a050")), (720, 0, ("#8fb6e6", "#c4dcf7", "#5b85c0")),
                    (840, 3, ("#cf8e4f", "#e9bb7f", "#a8673a")), (960, 2, ("#b586d9", "#dcc0f0", "#8a5ab0"))]
        for i, (vx, k, cols) in enumerate(sets):
            hh = 170 if k != 1 else 100
            b += vase(d, vx, sy, hh, 90 if k != 1 else 84, cols, "evv%d%d" % (row, i), k)
    # hanging lamp
    lx, ly = 440, 300  # a short lamp between the window and the shelves, lighting the customer
    b += light_beam(d, [(lx - 38, ly + 4), (lx + 38, ly + 4), (lx + 330, 1210), (lx - 330, 1210)], "ev_beam", 0.4)
    b.append(line(lx, 0, lx, ly - 60, stroke=OUTLINE, stroke_width=5))
    b.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(lx - 70), f(ly), f(lx - 70), f(ly - 70), f(lx), f(ly - 70),
                                                         f(lx + 70), f(ly - 70), f(lx + 70), f(ly)),
                  fill=P["green_d"], **stroke(OUTLINE, OUTLINE_W)))
    b.append(path("M%s %s Q%s %s %s %s" % (f(lx - 50), f(ly - 50), f(lx - 40), f(ly - 60), f(lx - 20), f(ly - 60)),
                  fill="none", stroke="#ffffff", stroke_opacity=0.5, stroke_width=5, stroke_linecap="round"))
    b.append(ellipse(lx, ly + 4, 40, 12, fill="#fff4c2", **stroke(OUTLINE, DETAIL_W)))
    # bunting
    def sag(x):
        return 70 + 40 * math.sin(math.pi * ((x % 540) / 540.0))
    pts = [(x, sag(x)) for x in range(0, W + 1, 20)]
    b.append(path(poly(pts, closed=False), fill="none", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"))
    cols = [P["red"], P["gold"], P["blue"], P["green"], P["orange"], P["purple"]]
    for i in range(14):
        t = (i + 0.5) / 14
        x = t * W
        y = sag(x)
        b.append(path(poly([(x - 22, y - 2), (x + 22, y - 2), (x, y + 46)]), fill=cols[i % len(cols)],
                      **stroke(OUTLINE, DETAIL_W)))
    d.add("".join(b))
    d.add(counter(d, 0))
    out.append(write(root, "play/evaluation_bg.svg", d))
    # the counter front alone, drawn over the customer's lower body
    d2 = Doc(W, 720)
    d2.add(counter(d2, -1200))
    out.append(write(root, "play/counter_front.svg", d2))
    NOTES.setdefault("play/layout.json", {})["evaluation_bg"] = dict(
        size=[W, H], counter_top_y=1210, counter_front="play/counter_front.png is the same counter "
        "(1080 x 720) to draw at y 1200 over the customer, who stands behind it; the finished piece sits "
        "on the counter top around y 1230")
    return out


def counter(d, dy):
    W = 1080
    b = []
    top = 1210 + dy
    g = d.lin("ctop", [(0, "#e0a567"), (1, "#b8773f")])
    b.append(rect(-10, top, W + 20, 56, 12, fill=g, **stroke(OUTLINE, OUTLINE_W)))
    b.append(line(20, top + 10, W - 20, top + 10, stroke="#ffe0b0", stroke_opacity=0.55, stroke_width=5,
                  stroke_linecap="round"))
    fr = d.lin("cfront", [(0, "#b06f3c"), (1, "#7a4626")])
    b.append(rect(10, top + 56, W - 20, 720, 0, fill=fr, **stroke(OUTLINE, OUTLINE_W)))
    b.append(rect(10, top + 56, W - 20, 24, 0, fill="#000000", fill_opacity=0.2))
    for i in range(3):
        x = 50 + i * 335
        b.append(rect(x, top + 120, 310, 420, 22, fill="#c98b56", fill_opacity=0.55,
                      stroke=OUTLINE, stroke_opacity=0.55, stroke_width=DETAIL_W))
        b.append(rect(x + 24, top + 144, 262, 372, 14, fill="none", stroke="#ffe0b0", stroke_opacity=0.25,
                      stroke_width=4))
    # a little sign hung on the front: a heart-shaped coin badge
    cx, cy = W / 2, top + 330
    b.append(circle(cx, cy, 58, fill=P["gold"], **stroke(OUTLINE, OUTLINE_W)))
    b.append(circle(cx, cy, 44, fill="none", stroke=P["gold_d"], stroke_width=DETAIL_W))
    b.append(path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx), f(cy + 26), f(cx - 40), f(cy), f(cx - 24), f(cy - 34), f(cx), f(cy - 14), f(cx + 24), f(cy - 34),
        f(cx + 40), f(cy), f(cx), f(cy + 26)), fill=P["red"], stroke=OUTLINE, stroke_width=DETAIL_W))
    return "".join(b)


# --------------------------------------------------------------------------- lathe

LATHE_GREEN = ("#5f9e8f", "#86c2b2", "#3f7567")


def headstock(root):
    w, h = 320, 480
    d = Doc(w, h)
    m, ml, md = LATHE_GREEN
    body = d.lin("hs_body", [(0, ml), (0.5, m), (1, md)])
    b = []
    ax = 200  # spindle axis height
    # motor box below
    b.append(rect(30, 250, 220, 210, 24, fill=md, **stroke(OUTLINE, OUTLINE_W)))
    for i in range(5):
        b.append(rect(60, 290 + i * 28, 160, 10, 5, fill=OUTLINE, fill_opacity=0.35))
    # main housing
    b.append(path(rounded_poly([(20, 60), (250, 60), (270, 120), (270, 300), (20, 300)], 30), fill=body,
                  **stroke(OUTLINE, OUTLINE_W)))
    b.append(path("M50 76 H230", fill="none", stroke="#ffffff", stroke_opacity=0.4, stroke_width=6,
                  stroke_linecap="round"))
    # belt cover hinge and speed dial
    b.append(circle(110, 170, 44, fill=P["cream"], **stroke(OUTLINE, OUTLINE_W)))
    for i in range(9):
        p1 = arc_pt(110, 170, 36, 150 + i * 30)
        p2 = arc_pt(110, 170, 28, 150 + i * 30)
        b.append(line(p1[0], p1[1], p2[0], p2[1], stroke=OUTLINE, stroke_width=3, stroke_linecap="round"))
    b.append(line(110, 170, 132, 148, stroke=P["red"], stroke_width=6, stroke_linecap="round"))
    b.append(circle(110, 170, 8, fill=OUTLINE))
    # power switch
    b.append(rect(60, 232, 100, 40, 12, fill=P["choc"], **stroke(OUTLINE, DETAIL_W)))
    b.append(circle(88, 252, 12, fill=P["green"], stroke=OUTLINE, stroke_width=3))
    b.append(circle(132, 252, 12, fill=P["red"], stroke=OUTLINE, stroke_width=3))
    # spindle nose and spur drive centre pointing right
    st = d.lin("hs_steel", [(0, P["steel_l"]), (0.5, P["steel"]), (1, P["steel_d"])])
    b.append(rect(262, ax - 36, 26, 72, 6, fill=st, **stroke(OUTLINE, OUTLINE_W)))
    b.append(path(poly([(288, ax - 26), (306, ax - 26), (306, ax + 26), (288, ax + 26)]), fill=st,
                  **stroke(OUTLINE, OUTLINE_W)))
    b.append(path(poly([(306, ax - 20), (316, ax - 10), (316, ax + 10), (306, ax + 20)]), fill=P["steel_d"],
                  **stroke(OUTLINE, DETAIL_W)))
    b.append(path(poly([(306, ax - 5), (318, ax), (306, ax + 5)]), fill=P["steel_dd"]))
    # feet on the bed
    b.append(rect(10, 440, 260, 30, 8, fill=P["steel_dd"], **stroke(OUTLINE, OUTLINE_W)))
    d.add(group(b, filter=d.shadow(blur=6, dy=6, opacity=0.3)))
    NOTES.setdefault("play/lathe.json", {})["headstock"] = dict(
        size=[w, h], axis_y=ax, drive_tip=[318, ax], feet_y=470,
        note="the spur centre's tip (drive_tip) touches the blank's left end; axis_y is the turning axis")
    return write(root, "play/lathe_headstock.svg", d)


def tailstock(root):
    w, h = 260, 380
    d = Doc(w, h)
    m, ml, md = LATHE_GREEN
    body = d.lin("ts_body", [(0, ml), (0.5, m), (1, md)])
    st = d.lin("ts_steel", [(0, P["steel_l"]), (0.5, P["steel"]), (1, P["steel_d"])])
    ax = 120
    b = []
    # handwheel on the right
    b.append(rect(200, ax - 10, 40, 20, 4, fill=st, **stroke(OUTLINE, OUTLINE_W)))
    b.append(ellipse(236, ax, 16, 56, fill=P["steel"], **stroke(OUTLINE, OUTLINE_W)))
    b.append(ellipse(236, ax, 6, 40, fill="none", stroke=P["steel_d"], stroke_width=DETAIL_W))
    b.append(rect(228, ax - 78, 16, 30, 6, fill=P["red"], **stroke(OUTLINE, OUTLINE_W)))
    # body: a tapering casting down to the bed clamp
    b.append(path(rounded_poly([(60, 60), (200, 60), (210, 200), (230, 330), (30, 330), (50, 200)], 24),
                  fill=body, **stroke(OUTLINE, OUTLINE_W)))
    b.append(path("M80 76 H180", fill="none", stroke="#ffffff", stroke_opacity=0.4, stroke_width=6,
                  stroke_linecap="round"))
    # quill and live centre pointing left
    b.append(rect(14, ax - 26, 62, 52, 8, fill=st, **stroke(OUTLINE, OUTLINE_W)))
    b.append(path(poly([(14, ax - 18), (-4 + 10, ax - 18)]), fill="none"))
    b.append(path(poly([(14, ax - 20), (2, ax - 8), (2, ax + 8), (14, ax + 20)]), fill=P["steel_d"],
                  **stroke(OUTLINE, DETAIL_W)))
    b.append(path(poly([(4, ax - 6), (-2 + 4, ax), (4, ax + 6)]), fill=P["steel_dd"]))
    # locking lever
    b.append(line(140, 230, 180, 290, stroke=OUTLINE, stroke_width=18, stroke_linecap="round"))
    b.append(line(140, 230, 180, 290, stroke=P["steel"], stroke_width=8, stroke_linecap="round"))
    b.append(circle(182, 294, 14, fill=P["red"], **stroke(OUTLINE, OUTLINE_W)))
    b.append(circle(140, 230, 12, fill=P["steel_d"], **stroke(OUTLINE, DETAIL_W)))
    b.append(rect(20, 330, 220, 34, 8, fill=P["steel_dd"], **stroke(OUTLINE, OUTLINE_W)))
    d.add(group(b, filter=d.shadow(blur=6, dy=6, opacity=0.3)))
    NOTES.setdefault("play/lathe.json", {})["tailstock"] = dict(
        size=[w, h], axis_y=ax, centre_tip=[0, ax], feet_y=364,
        note="the live centre's tip (centre_tip) touches the blank's right end")
    return write(root, "play/lathe_tailstock.svg", d)


def bed(root):
    w, h = 1080, 200
    d = Doc(w, h)
    m, ml, md = LATHE_GREEN
    g = d.lin("bed", [(0, ml), (0.4, m), (1, md)])
    b = [rect(-10, 10, w + 20, 60, 10, fill=P["steel"], **stroke(OUTLINE, OUTLINE_W)),
         rect(-10, 16, w + 20, 14, 0, fill="#ffffff", fill_opacity=0.5),
         line(-10, 44, w + 10, 44, stroke=P["steel_d"], stroke_width=DETAIL_W),
         rect(-10, 70, w + 20, 90, 0, fill=g, **stroke(OUTLINE, OUTLINE_W))]
    for x in range(40, w, 120):
        b.append(circle(x, 115, 8, fill=md, stroke=OUTLINE, stroke_width=3))
    # legs to the bench
    for x in (120, w - 220):
        b.append(path(rounded_poly([(x, 160), (x + 100, 160), (x + 120, 196), (x - 20, 196)], 6), fill=md,
                      **stroke(OUTLINE, OUTLINE_W)))
    d.add("".join(b))
    NOTES.setdefault("play/lathe.json", {})["bed"] = dict(
        size=[w, h], rail_top_y=10, feet_y=196,
        note="stands on the workbench (feet at y 196); the headstock and tailstock feet stand on rail_top_y")
    return write(root, "play/lathe_bed.svg", d)


def tool_rest(root):
    w, h = 900, 160
    d = Doc(w, h)
    st = d.lin("tr", [(0, P["steel_l"]), (0.5, P["steel"]), (1, P["steel_d"])])
    m, ml, md = LATHE_GREEN
    b = [rect(430, 24, 40, 100, 8, fill=P["steel_d"], **stroke(OUTLINE, OUTLINE_W)),
         path(rounded_poly([(350, 110), (550, 110), (570, 150), (330, 150)], 10), fill=md,
              **stroke(OUTLINE, OUTLINE_W)),
         rect(10, 6, w - 20, 30, 12, fill=st, **stroke(OUTLINE, OUTLINE_W)),
         line(30, 14, w - 30, 14, stroke="#ffffff", stroke_opacity=0.7, stroke_width=4, stroke_linecap="round"),
         circle(500, 80, 14, fill=P["red"], **stroke(OUTLINE, OUTLINE_W)),
         line(470, 80, 500, 80, stroke=OUTLINE, stroke_width=6)]
    d.add(group(b, filter=d.shadow(blur=5, dy=5, opacity=0.3)))
    NOTES.setdefault("play/lathe.json", {})["tool_rest"] = dict(
        size=[w, h], bar_top=[10, 6], bar_bottom_y=36,
        note="the bar runs parallel to the axis just clear of the blank; the post and banjo hang below it")
    return write(root, "play/lathe_tool_rest.svg", d)


def wood_grain(root):
    """Tileable grain, lines along x (the lathe axis); multiply it over the wood colour."""
    w, h = 512, 256
    d = Doc(w, h)
    rnd = random.Random(5)
    b = [rect(0, 0, w, h, 0, fill="#f3d2a2")]
    for i in range(18):
        y0 = i * h / 18 + rnd.uniform(-3, 3)
        amp = rnd.uniform(2, 6)
        k = rnd.choice([1, 2, 3])
        ph = rnd.uniform(0, 6.28)
        pts = []
        for j in range(0, 33):
            x = j * w / 32
            pts.append((x, y0 + amp * math.sin(2 * math.pi * k * x / w + ph)))
        wgt = rnd.uniform(1.5, 4.5)
        op = rnd.uniform(0.15, 0.4)
        for dyy in (0, h, -h):
            b.append(path(smooth_open([(x, y + dyy) for x, y in pts]), fill="none", stroke="#a8673a",
                          stroke_opacity=op, stroke_width=wgt))
    d.add("".join(b))
    return write(root, "play/wood_grain.svg", d)


# --------------------------------------------------------------------------- chisels

BLADE_W, BLADE_H = 120, 320
BLADES = ["spindle_gouge", "skew", "parting_tool", "round_nose", "square_scraper", "diamond_point",
          "spear_point", "bowl_gouge", "beading_tool", "detail_gouge"]


def blade(root, idx, name):
    w, h = BLADE_W, BLADE_H
    d = Doc(w, h)
    cx = w / 2
    st = d.lin("bl_%d" % idx, [(0, P["steel_d"]), (0.3, P["steel_l"]), (0.55, P["steel"]), (1, P["steel_dd"])],
               0, 0, 1, 0)
    bev = d.lin("bv_%d" % idx, [(0, "#f7fbfd"), (1, "#b9c6cf")], 0, 0, 1, 0)
    b = []
    tip_y = h - 10
    top = 0
    # shape: (half width of the shank, outline of the cutting end as points, bevel outline)
    if name == "spindle_gouge":
        hw = 20
        end = [(cx + hw, tip_y - 70), (cx + hw, tip_y - 30)]
        shape = "M%s %s V%s Q%s %s %s %s Q%s %s %s %s V%s Z" % (
            f(cx - hw), f(top), f(tip_y - 36), f(cx - hw), f(tip_y), f(cx), f(tip_y), f(cx + hw), f(tip_y),
            f(cx + hw), f(tip_y - 36), f(top))
        bevel = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(cx - hw), f(tip_y - 52), f(cx - hw + 2), f(tip_y - 4), f(cx), f(tip_y), f(cx + hw - 2),
            f(tip_y - 4), f(cx + hw), f(tip_y - 52), f(cx), f(tip_y - 30), f(cx - hw), f(tip_y - 52))
        flute = "M%s %s V%s Q%s %s %s %s" % (f(cx - 6), f(top + 30), f(tip_y - 48), f(cx), f(tip_y - 38),
                                            f(cx + 6), f(tip_y - 48))
        cut = [(cx - hw, tip_y - 36), (cx - hw * 0.7, tip_y - 8), (cx, tip_y), (cx + hw * 0.7, tip_y - 8),
               (cx + hw, tip_y - 36)]
    elif name == "detail_gouge":
        hw = 16
        shape = "M%s %s V%s Q%s %s %s %s Q%s %s %s %s V%s Z" % (
            f(cx - hw), f(top), f(tip_y - 56), f(cx - hw + 2), f(tip_y - 12), f(cx), f(tip_y), f(cx + hw - 2),
            f(tip_y - 12), f(cx + hw), f(tip_y - 56), f(top))
        bevel = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(cx - hw), f(tip_y - 70), f(cx - hw + 4), f(tip_y - 14), f(cx), f(tip_y), f(cx + hw - 4),
            f(tip_y - 14), f(cx + hw), f(tip_y - 70), f(cx), f(tip_y - 44), f(cx - hw), f(tip_y - 70))
        flute = "M%s %s V%s Q%s %s %s %s" % (f(cx - 4), f(top + 30), f(tip_y - 64), f(cx), f(tip_y - 54),
                                            f(cx + 4), f(tip_y - 64))
        cut = [(cx - hw, tip_y - 56), (cx - hw * 0.5, tip_y - 14), (cx, tip_y), (cx + hw * 0.5, tip_y - 14),
               (cx + hw, tip_y - 56)]
    elif name == "bowl_gouge":
        hw = 26
        shape = "M%s %s V%s Q%s %s %s %s Q%s %s %s %s V%s Z" % (
            f(cx - hw), f(top), f(tip_y - 60), f(cx - hw - 4), f(tip_y - 4), f(cx), f(tip_y), f(cx + hw + 4),
            f(tip_y - 4), f(cx + hw), f(tip_y - 60), f(top))
        bevel = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(cx - hw), f(tip_y - 90), f(cx - hw - 4), f(tip_y - 4), f(cx), f(tip_y), f(cx + hw + 4),
            f(tip_y - 4), f(cx + hw), f(tip_y - 90), f(cx), f(tip_y - 40), f(cx - hw), f(tip_y - 90))
        flute = "M%s %s V%s Q%s %s %s %s" % (f(cx - 11), f(top + 30), f(tip_y - 70), f(cx), f(tip_y - 52),
                                            f(cx + 11), f(tip_y - 70))
        cut = [(cx - hw, tip_y - 60), (cx - hw * 0.8, tip_y - 14), (cx, tip_y), (cx + hw * 0.8, tip_y - 14),
               (cx + hw, tip_y - 60)]
    elif name == "skew":
        hw = 24
        pts = [(cx - hw, top), (cx + hw, top), (cx + hw, tip_y - 44), (cx - hw, tip_y)]
        shape = rounded_poly(pts, 3)
        bevel = poly([(cx + hw, tip_y - 44), (cx - hw, tip_y), (cx - hw, tip_y - 34), (cx + hw, tip_y - 78)])
        flute = None
        cut = [(cx - hw, tip_y - 34), (cx - hw, tip_y), (cx + hw, tip_y - 44), (cx + hw, tip_y - 78)]
    elif name == "parting_tool":
        hw = 11
        pts = [(cx - hw, top), (cx + hw, top), (cx + hw, tip_y - 28), (cx, tip_y), (cx - hw, tip_y - 28)]
        shape = rounded_poly(pts, 2)
        bevel = poly([(cx - hw, tip_y - 28), (cx, tip_y), (cx + hw, tip_y - 28), (cx, tip_y - 16)])
        flute = "M%s %s V%s" % (f(cx), f(top + 24), f(tip_y - 40))
        cut = [(cx - hw, tip_y - 28), (cx, tip_y), (cx + hw, tip_y - 28)]
    elif name == "round_nose":
        hw = 26
        shape = "M%s %s V%s A%s %s 0 0 0 %s %s V%s Z" % (f(cx - hw), f(top), f(tip_y - hw), f(hw), f(hw),
                                                         f(cx + hw), f(tip_y - hw), f(top))
        bevel = "M%s %s A%s %s 0 0 0 %s %s A%s %s 0 0 1 %s %s Z" % (
            f(cx - hw), f(tip_y - hw), f(hw), f(hw), f(cx + hw), f(tip_y - hw), f(hw), f(hw * 0.6),
            f(cx - hw), f(tip_y - hw))
        flute = None
        cut = [arc_pt(cx, tip_y - hw, hw, a) for a in range(180, -1, -30)]
    elif name == "square_scraper":
        hw = 28
        pts = [(cx - hw, top), (cx + hw, top), (cx + hw, tip_y), (cx - hw, tip_y)]
        shape = rounded_poly(pts, 4)
        bevel = poly([(cx - hw, tip_y - 16), (cx + hw, tip_y - 16), (cx + hw, tip_y), (cx - hw, tip_y)])
        flute = None
        cut = [(cx - hw, tip_y - 16), (cx - hw, tip_y), (cx + hw, tip_y), (cx + hw, tip_y - 16)]
    elif name == "diamond_point":
        hw = 26
        pts = [(cx - hw, top), (cx + hw, top), (cx + hw, tip_y - hw), (cx, tip_y), (cx - hw, tip_y - hw)]
        shape = rounded_poly(pts, 3)
        bevel = poly([(cx - hw, tip_y - hw), (cx, tip_y), (cx + hw, tip_y - hw), (cx, tip_y - hw - 12)])
        flute = None
        cut = [(cx - hw, tip_y - hw), (cx, tip_y), (cx + hw, tip_y - hw)]
    elif name == "spear_point":
        hw = 20
        pts = [(cx - hw, top), (cx + hw, top), (cx + hw, tip_y - 110), (cx + hw + 10, tip_y - 70), (cx, tip_y),
               (cx - hw - 10, tip_y - 70), (cx - hw, tip_y - 110)]
        shape = smooth_closed(pts, 0.0)
        shape = rounded_poly(pts, 4)
        bevel = poly([(cx - hw - 10, tip_y - 70), (cx, tip_y), (cx + hw + 10, tip_y - 70), (cx, tip_y - 52)])
        flute = "M%s %s V%s" % (f(cx), f(top + 24), f(tip_y - 80))
        cut = [(cx - hw - 10, tip_y - 70), (cx, tip_y), (cx + hw + 10, tip_y - 70)]
    elif name == "beading_tool":
        hw = 24
        r = 12
        shape = "M%s %s H%s V%s H%s A%s %s 0 0 0 %s %s H%s Z" % (
            f(cx - hw), f(top), f(cx + hw), f(tip_y), f(cx + r), f(r), f(r), f(cx - r), f(tip_y), f(cx - hw))
        bevel = "M%s %s H%s V%s H%s A%s %s 0 0 0 %s %s H%s Z" % (
            f(cx - hw), f(tip_y - 22), f(cx + hw), f(tip_y), f(cx + r), f(r), f(r), f(cx - r), f(tip_y), f(cx - hw))
        flute = None
        cut = [(cx - hw, tip_y - 22), (cx - hw, tip_y), (cx - r, tip_y), (cx + r, tip_y), (cx + hw, tip_y),
               (cx + hw, tip_y - 22)]
    lows = [x for x, y in cut if y >= tip_y - 0.5]
    tip_pt = [round(sum(lows) / len(lows), 1), tip_y]
    if name == "beading_tool":
        tip_pt = [cx, tip_y - r]  # the crown of the notch, which forms the top of the bead
    b.append(path(shape, fill=st, **stroke(OUTLINE, OUTLINE_W)))
    clip = "blclip_%d" % idx
    d.define(clip, '<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, shape))
    inner = [path(bevel, fill=bev, stroke=P["steel_d"], stroke_width=3)]
    if flute:
        inner.append(path(flute, fill="none", stroke=P["steel_dd"], stroke_width=7, stroke_linecap="round",
                          stroke_opacity=0.8))
    # specular streak down the shank
    inner.append(line(cx - 8, top + 10, cx - 8, tip_y - 90, stroke="#ffffff", stroke_opacity=0.6, stroke_width=4,
                      stroke_linecap="round"))
    b.append(group(inner, clip_path="url(#%s)" % clip))
    b.append(path(shape, fill="none", **stroke(OUTLINE, OUTLINE_W)))
    d.add("".join(b))
    DOCS["blade_%d" % idx] = d
    NOTES.setdefault("play/chisels.json", {})[name] = dict(
        image="art/play/chisels/blade_%02d_%s.png" % (idx, name), index=idx, size=[w, h],
        tip=tip_pt,
        socket=[cx, 0], cutting_edge=[[round(x, 1), round(y, 1)] for x, y in cut])
    return write(root, "play/chisels/blade_%02d_%s.svg" % (idx, name), d)


HILT_W, HILT_H = 120, 380
HILTS = [
    # name, wood colours (main, light, dark), ferrule, decoration
    ("beech", ("#e3b173", "#f6d4a0", "#b98346"), "brass", None),
    ("walnut", ("#8a5530", "#b07a4f", "#5e3519"), "brass", "rings"),
    ("cherry_red", ("#e0574a", "#ff8f80", "#a83226"), "steel", "rings"),
    ("ocean_blue", ("#3f94d6", "#8ccaf5", "#256aa3"), "steel", "stripes"),
    ("bamboo", ("#9ccf62", "#cdeb98", "#6a9c38"), "brass", "nodes"),
    ("royal_purple", ("#8f5ac7", "#c4a0ec", "#613896"), "gold", "gems"),
    ("golden", ("#ffcf3f", "#fff3a8", "#d99a10"), "gold", "stars"),
]


def hilt(root, idx, spec):
    name, (m, ml, md), fer, deco = spec
    w, h = HILT_W, HILT_H
    d = Doc(w, h)
    cx = w / 2
    g = d.lin("hl_%d" % idx, [(0, md), (0.28, ml), (0.55, m), (1, md)], 0, 0, 1, 0)
    fc = {"brass": ("#e8b43a", "#ffe08a", "#b8801a"), "steel": (P["steel"], P["steel_l"], P["steel_d"]),
          "gold": (P["gold"], P["gold_l"], P["gold_d"])}[fer]
    fg = d.lin("hf_%d" % idx, [(0, fc[2]), (0.3, fc[1]), (0.6, fc[0]), (1, fc[2])], 0, 0, 1, 0)
    # turned handle: a slim neck above the ferrule, a long bulging grip, a rounded butt
    prof = [(22, 300), (20, 280), (28, 250), (38, 200), (42, 150), (40, 90), (36, 50), (38, 24), (30, 8)]
    left = [(cx - x, y) for x, y in prof]
    right = [(cx + x, y) for x, y in reversed(prof)]
    dd = smooth_closed(left + right, 0.45)
    b = [path(dd, fill=g, **stroke(OUTLINE, OUTLINE_W))]
    clip = "hlclip_%d" % idx
    d.define(clip, '<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, dd))
    inner = []
    if deco == "rings":
        for y in (60, 70, 260):
            inner.append(rect(0, y, w, 5, 0, fill=md))
    elif deco == "stripes":
        for y in range(40, 290, 40):
            inner.append(path("M0 %s L%s %s V%s L0 %s Z" % (f(y), f(w), f(y - 24), f(y - 10), f(y + 14)),
                              fill="#ffffff", fill_opacity=0.85))
    elif deco == "nodes":
        for y in (70, 160, 250):
            inner.append(rect(0, y - 4, w, 8, 0, fill=md))
            inner.append(rect(0, y + 4, w, 4, 0, fill=ml))
    elif deco == "gems":
        for y in (70, 150, 230):
            inner.append(path(rounded_poly([(cx, y - 16), (cx + 12, y), (cx, y + 16), (cx - 12, y)], 3),
                              fill=P["gold"], stroke=OUTLINE, stroke_width=3))
            inner.append(circle(cx - 2, y - 3, 3, fill="#ffffff", fill_opacity=0.8))
    elif deco == "stars":
        for y in (80, 170):
            inner.append(path(rounded_poly(star_pts(cx, y, 17, 8), 2), fill="#ffffff", fill_opacity=0.9,
                              stroke=P["gold_dd"], stroke_width=3))
    inner.append(path("M%s 30 Q%s 160 %s 280" % (f(cx - 22), f(cx - 30), f(cx - 14)), fill="none",
                      stroke="#ffffff", stroke_opacity=0.45, stroke_width=7, stroke_linecap="round"))
    if inner:
        b.append(group(inner, clip_path="url(#%s)" % clip))
    b.append(path(dd, fill="none", **stroke(OUTLINE, OUTLINE_W)))
    # ferrule at the bottom: the blade's shank goes in here
    b.append(rect(cx - 26, 296, 52, 70, 8, fill=fg, **stroke(OUTLINE, OUTLINE_W)))
    for y in (314, 346):
        b.append(line(cx - 24, y, cx + 24, y, stroke=fc[2], stroke_width=3))
    b.append(line(cx - 14, 302, cx - 14, 360, stroke="#ffffff", stroke_opacity=0.6, stroke_width=4,
                  stroke_linecap="round"))
    b.append(rect(cx - 22, 362, 44, 12, 4, fill=fc[2], **stroke(OUTLINE, DETAIL_W)))
    d.add("".join(b))
    DOCS["hilt_%d" % idx] = d
    NOTES.setdefault("play/chisels.json", {})["hilt_%d" % idx] = dict(
        image="art/play/hilts/hilt_%d_%s.png" % (idx, name), index=idx, size=[w, h], socket=[cx, 350])
    return write(root, "play/hilts/hilt_%d_%s.svg" % (idx, name), d)


def chisel_icons(root):
    """Blade and default hilt together, laid diagonally, for the chisel picker buttons."""
    out = []
    for idx, name in enumerate(BLADES):
        s = 160
        d = Doc(s, s)
        k = 0.27
        cut = 130  # shank hidden inside the hilt on the icon, so the tip reads at button size
        # the blade (BLADE_W x BLADE_H) under the hilt (HILT_W x HILT_H), both scaled by k
        total = (HILT_H - 8 + BLADE_H - cut) * k
        tx = s / 2
        ty = (s - total) / 2
        bd, hd = DOCS["blade_%d" % idx], DOCS["hilt_0"]
        for dd in (bd, hd):
            for df in dd.defs:
                d.defs.append(df)
        inner = group(["".join(bd.body)], transform="translate(%s %s) scale(%s)" % (
            f(-BLADE_W * k / 2), f((HILT_H - 8 - cut) * k), f(k)))
        inner += group(["".join(hd.body)], transform="translate(%s 0) scale(%s)" % (f(-HILT_W * k / 2), f(k)))
        d.add(group([group([inner], transform="translate(%s %s) rotate(-45 0 0) translate(0 %s)" % (
            f(tx), f(s / 2), f(-total / 2)), filter=d.outline(3))], filter=d.shadow(blur=3, dy=4, opacity=0.3)))
        out.append(write(root, "play/chisels/icon_%02d_%s.svg" % (idx, name), d))
    return out


# --------------------------------------------------------------------------- sponge, markers

SPONGES = [("sanding_sponge", ("#ffc23f", "#ffe08a", "#e0941a"), "#6aa84f"),
           ("sponge_coarse", ("#ee7a55", "#ffab8a", "#c4502e"), "#7a5230"),
           ("sponge_fine", ("#7fc7e8", "#b8e4f7", "#4796c0"), "#c9c0b0")]


def sponge(root, name, colors, grit):
    w, h = 240, 170
    d = Doc(w, h)
    m, ml, md = colors
    g = d.lin("sp_" + name, [(0, ml), (0.5, m), (1, md)])
    rnd = random.Random(len(name))
    # sanding face at the bottom (the side that touches the wood)
    b = [rect(14, 110, w - 28, 44, 14, fill=grit, **stroke(OUTLINE, OUTLINE_W)),
         rect(14, 14, w - 28, 120, 26, fill=g, **stroke(OUTLINE, OUTLINE_W))]
    for _ in range(26):
        x, y = rnd.uniform(34, w - 34), rnd.uniform(34, 116)
        r = rnd.uniform(3, 8)
        b.append(ellipse(x, y, r, r * 0.8, fill=md, fill_opacity=0.55))
    for _ in range(60):
        x, y = rnd.uniform(24, w - 24), rnd.uniform(136, 150)
        b.append(circle(x, y, rnd.uniform(1, 2.4), fill="#ffffff", fill_opacity=0.35))
    b.append(path("M40 28 H%s" % f(w - 60), fill="none", stroke="#ffffff", stroke_opacity=0.55, stroke_width=7,
                  stroke_linecap="round"))
    d.add(group(b, filter=d.shadow(blur=4, dy=5, opacity=0.3)))
    NOTES.setdefault("play/tools.json", {})[name] = dict(
        image="art/play/%s.png" % name, size=[w, h], sanding_face=[20, 154, w - 20, 154],
        note="the grit face is the bottom edge (y 154); it rubs the wood from above")
    return write(root, "play/%s.svg" % name, d)


MARKERS = [("fine", 8), ("small", 14), ("medium", 22), ("large", 32), ("jumbo", 44)]


def marker(root, idx, name, nib, tint_only=False):
    w, h = 120, 400
    d = Doc(w, h)
    cx = w / 2
    tip_y = h - 8
    body_w = 40 + idx * 6
    bw = body_w / 2
    cone_top = tip_y - 40 - nib * 0.8
    collar_y = cone_top - 30
    b = []
    nib_shape = "M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx - nib / 2 - 2), f(cone_top + 12), f(cx + nib / 2 + 2), f(cone_top + 12), f(cx + nib / 2 + 2),
        f(tip_y), f(cx), f(tip_y), f(cx - nib / 2 - 2), f(tip_y), f(cx - nib / 2 - 2), f(cone_top + 12))
    if tip_y - (cone_top + 12) < nib / 2:
        pass
    nib_round = "M%s %s V%s A%s %s 0 0 0 %s %s V%s Z" % (
        f(cx - nib / 2), f(cone_top + 6), f(tip_y - nib / 2), f(nib / 2), f(nib / 2), f(cx + nib / 2),
        f(tip_y - nib / 2), f(cone_top + 6))
    band = rect(cx - bw, 40, body_w, 48, 8)
    if tint_only:
        # white where the current paint colour shows: the nib and the body band
        d.add(path(nib_round, fill="#ffffff"))
        d.add(rect(cx - bw + 3, 43, body_w - 6, 42, 6, fill="#ffffff"))
        d.add(rect(cx - bw + 2, 6, body_w - 4, 28, 12, fill="#ffffff"))
        return write(root, "play/markers/marker_%d_%s_tint.svg" % (idx, name), d)
    bodyg = d.lin("mk_%d" % idx, [(0, P["grey_l"]), (0.3, "#ffffff"), (0.6, "#f1ede8"), (1, P["grey"])], 0, 0, 1, 0)
    b.append(path(nib_round, fill="#f4f1ec", **stroke(OUTLINE, OUTLINE_W)))
    # cone down to the nib
    b.append(path(poly([(cx - bw + 4, collar_y + 20), (cx + bw - 4, collar_y + 20), (cx + nib / 2 + 6, cone_top + 10),
                        (cx - nib / 2 - 6, cone_top + 10)]), fill=P["grey_l"], **stroke(OUTLINE, OUTLINE_W)))
    # barrel
    b.append(rect(cx - bw, 18, body_w, collar_y - 18 + 22, 14, fill=bodyg, **stroke(OUTLINE, OUTLINE_W)))
    # end cap (takes the paint colour too)
    b.append(rect(cx - bw + 2, 6, body_w - 4, 28, 12, fill=P["grey"], **stroke(OUTLINE, OUTLINE_W)))
    b.append(path(band.replace("/>", 'fill="%s" stroke="%s" stroke-width="%d"/>' % (P["grey"], OUTLINE, DETAIL_W))))
    b.append(rect(cx - bw, collar_y, body_w, 18, 5, fill=P["grey_d"], **stroke(OUTLINE, DETAIL_W)))
    b.append(line(cx - bw + 9, 100, cx - bw + 9, collar_y - 14, stroke="#ffffff", stroke_opacity=0.9,
                  stroke_width=5, stroke_linecap="round"))
    # grip ridges
    for y in range(int(collar_y - 60), int(collar_y - 8), 12):
        b.append(line(cx - bw + 4, y, cx + bw - 4, y, stroke=P["grey_d"], stroke_width=2.5))
    d.add("".join(b).replace('<path d="<rect', "<rect"))
    NOTES.setdefault("play/tools.json", {})["marker_%d" % idx] = dict(
        image="art/play/markers/marker_%d_%s.png" % (idx, name),
        tint="art/play/markers/marker_%d_%s_tint.png" % (idx, name), size=[w, h], tip=[cx, tip_y],
        nib_width=nib, note="draw the tint image over the marker, multiplied by the paint colour")
    return write(root, "play/markers/marker_%d_%s.svg" % (idx, name), d)


# --------------------------------------------------------------------------- particles and brush

def particles(root):
    out = []
    chips = [
        ("chip_0", "M6 22 Q10 6 30 8 Q46 10 54 22 Q42 16 30 18 Q16 20 6 22 Z"),
        ("chip_1", "M8 10 Q30 2 50 14 Q54 24 44 30 Q40 20 28 16 Q16 14 8 10 Z"),
        ("chip_2", "M10 26 Q6 12 20 6 Q36 2 44 14 Q30 10 22 16 Q16 20 10 26 Z"),
        ("chip_3", "M6 16 Q24 4 44 10 Q56 14 54 26 Q40 18 24 20 Q12 22 6 16 Z"),
    ]
    for name, dd in chips:
        d = Doc(60, 36)
        g = d.lin("c_" + name, [(0, "#fbe0b8"), (1, P["wood"])])
        d.add(path(dd, fill=g, stroke=P["wood_dd"], stroke_width=3, stroke_linejoin="round"))
        d.add(path(dd, fill="none", stroke="#ffffff", stroke_opacity=0.35, stroke_width=1.5,
                   transform="translate(1 -1)"))
        out.append(write(root, "play/particles/%s.svg" % name, d))
    # curled shaving
    d = Doc(72, 72)
    d.add(path("M12 52 Q8 24 32 16 Q56 10 60 34 Q62 52 44 56 Q28 58 28 42 Q30 30 42 32", fill="none",
               stroke=P["wood_dd"], stroke_width=14, stroke_linecap="round"))
    d.add(path("M12 52 Q8 24 32 16 Q56 10 60 34 Q62 52 44 56 Q28 58 28 42 Q30 30 42 32", fill="none",
               stroke="#f3cd96", stroke_width=8, stroke_linecap="round"))
    out.append(write(root, "play/particles/shaving.svg", d))
    # dust: a soft round puff; sparkle for success
    d = Doc(64, 64)
    g = d.rad("dust", [(0, "#fff1d8", 0.95), (0.55, "#f3d2a2", 0.6), (1, "#f3d2a2", 0)])
    d.add(circle(32, 32, 32, fill=g))
    out.append(write(root, "play/particles/dust.svg", d))
    d = Doc(64, 64)
    d.add(path(rounded_poly(star_pts(32, 32, 30, 7, 4, -90), 2), fill="#ffffff"))
    d.add(circle(32, 32, 8, fill="#fff8c0"))
    out.append(write(root, "play/particles/sparkle.svg", d))
    # confetti: white so it can be tinted
    d = Doc(24, 32)
    d.add(rect(2, 2, 20, 28, 4, fill="#ffffff"))
    out.append(write(root, "play/particles/confetti.svg", d))
    return out


def brush_stamp(root):
    out = []
    for name, size, stops in (
            ("brush_soft", 128, [(0, "#ffffff", 1), (0.35, "#ffffff", 0.9), (0.7, "#ffffff", 0.35), (1, "#ffffff", 0)]),
            ("brush_hard", 128, [(0, "#ffffff", 1), (0.82, "#ffffff", 1), (0.92, "#ffffff", 0.6), (1, "#ffffff", 0)])):
        d = Doc(size, size)
        g = d.rad(name, stops)
        d.add(circle(size / 2, size / 2, size / 2, fill=g))
        out.append(write(root, "play/%s.svg" % name, d))
    return out


def swatch(root):
    out = []
    s = 120
    d = Doc(s, s)
    d.add(circle(s / 2, s / 2, 46, fill="#ffffff"))
    out.append(write(root, "play/swatch_fill.svg", d))
    d = Doc(s, s)
    d.add(circle(s / 2, s / 2, 46, fill="none", **stroke(OUTLINE, OUTLINE_W)))
    d.add(path("M%s %s A34 34 0 0 1 %s %s" % (f(s / 2 - 30), f(s / 2 - 12), f(s / 2 - 6), f(s / 2 - 32)),
               fill="none", stroke="#ffffff", stroke_opacity=0.75, stroke_width=7, stroke_linecap="round"))
    out.append(write(root, "play/swatch_frame.svg", d))
    d = Doc(s, s)
    d.add(circle(s / 2, s / 2, 54, fill="none", stroke="#ffffff", stroke_width=8))
    d.add(circle(s / 2, s / 2, 54, fill="none", stroke=OUTLINE, stroke_width=3, stroke_dasharray="0"))
    out.append(write(root, "play/swatch_selected.svg", d))
    return out


def pattern_badge(root):
    """Card behind the order's target outline in the HUD (top corner)."""
    w, h = 280, 200
    d = Doc(w, h)
    g = d.lin("pb", [(0, "#ffffff"), (1, P["cream"])])
    b = [rect(8, 6, w - 16, h - 20, 28, fill=P["cream2"], **stroke(OUTLINE, OUTLINE_W)),
         rect(18, 16, w - 36, h - 40, 20, fill=g),
         path("M30 %s H%s" % (f(h - 44), f(w - 30)), fill="none", stroke=P["tan2"], stroke_width=4,
              stroke_dasharray="10 10", stroke_linecap="round")]
    d.add(group(b, filter=d.shadow(blur=5, dy=6, opacity=0.3)))
    return write(root, "play/pattern_card.svg", d)


def build(root):
    out = [workshop_bg(root)]
    out += evaluation_bg(root)
    out += [headstock(root), tailstock(root), bed(root), tool_rest(root), wood_grain(root)]
    for i, n in enumerate(BLADES):
        out.append(blade(root, i, n))
    for i, s in enumerate(HILTS):
        out.append(hilt(root, i, s))
    out += chisel_icons(root)
    for n, c, g in SPONGES:
        out.append(sponge(root, n, c, g))
    for i, (n, nib) in enumerate(MARKERS):
        out.append(marker(root, i, n, nib))
        out.append(marker(root, i, n, nib, tint_only=True))
    out += particles(root)
    out += brush_stamp(root)
    out += swatch(root)
    out.append(pattern_badge(root))
    return out
