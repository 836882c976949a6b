"""UI kit: panels, buttons, icons, medals, bars, spinner, toast, ribbon."""

import math

from svg import (DETAIL_W, OUTLINE, OUTLINE_W, P, Doc, arc_pt, circle, ellipse, f, group, line, path,
                 poly, rect, rounded_poly, smooth_closed, star_pts, stroke, write)

# 9-slice borders (left, top, right, bottom) in pixels of each sliceable image.
SLICES = {}


def sline(d, color, w, **kw):
    """A stroked line with the house outline around it (dark wider stroke underneath)."""
    return (path(d, fill="none", **stroke(OUTLINE, w + 2 * OUTLINE_W), **kw) +
            path(d, fill="none", **stroke(color, w), **kw))


def oshape(shape, fill, extra=None, **kw):
    """shape: a function of attribute kwargs returning an element."""
    return shape(fill="none", **stroke(OUTLINE, OUTLINE_W * 2)) + shape(fill=fill, **(extra or {}))


# --------------------------------------------------------------------------- panels

def panel(root, name, rim, face, face2=None, inner_line=None, w=240, h=240, r=48):
    d = Doc(w, h)
    sh = d.shadow(blur=7, dy=8, opacity=0.35)
    m_side, m_top, m_bot = 12, 8, 22
    x0, y0, x1, y1 = m_side, m_top, w - m_side, h - m_bot
    body = []
    body.append(rect(x0, y0, x1 - x0, y1 - y0, r, fill=rim, **stroke(OUTLINE, OUTLINE_W)))
    g = d.lin("face_" + name, [(0, face), (1, face2 or face)])
    inset = 10
    body.append(rect(x0 + inset, y0 + inset, x1 - x0 - 2 * inset, y1 - y0 - 2 * inset - 4, r - inset, fill=g))
    if inner_line:
        body.append(rect(x0 + inset, y0 + inset, x1 - x0 - 2 * inset, y1 - y0 - 2 * inset - 4, r - inset,
                         fill="none", stroke=inner_line, stroke_width=3))
    # soft top light along the upper rim
    body.append(path("M%s %s H%s" % (f(x0 + r), f(y0 + 5), f(x1 - r)), fill="none",
                     stroke="#ffffff", stroke_opacity=0.45, stroke_width=4, stroke_linecap="round"))
    d.add(group(body, filter=sh))
    SLICES["ui/" + name] = dict(size=[w, h], border=[72, 68, 72, 80],
                                content=[x0 + inset + 8, y0 + inset + 8, w - x1 + inset + 8, h - y1 + inset + 12])
    return write(root, "ui/%s.svg" % name, d)


def panel_wood(root):
    w = h = 256
    d = Doc(w, h)
    sh = d.shadow(blur=8, dy=9, opacity=0.38)
    x0, y0, x1, y1 = 12, 8, w - 12, h - 24
    r = 44
    woodg = d.lin("woodframe", [(0, "#e0a567"), (0.5, P["wood"]), (1, P["wood_d"])])
    b = [rect(x0, y0, x1 - x0, y1 - y0, r, fill=woodg, **stroke(OUTLINE, OUTLINE_W))]
    # grain: horizontal on the top and bottom rails, vertical on the stiles (stretch-safe)
    for yy, op in ((y0 + 9, 0.35), (y0 + 15, 0.2), (y1 - 10, 0.35), (y1 - 16, 0.2)):
        b.append(line(x0 + r, yy, x1 - r, yy, stroke=P["wood_dd"], stroke_opacity=op, stroke_width=2.5,
                      stroke_linecap="round"))
    for xx, op in ((x0 + 9, 0.3), (x0 + 15, 0.18), (x1 - 9, 0.3), (x1 - 15, 0.18)):
        b.append(line(xx, y0 + r, xx, y1 - r, stroke=P["wood_dd"], stroke_opacity=op, stroke_width=2.5,
                      stroke_linecap="round"))
    b.append(path("M%s %s H%s" % (f(x0 + r), f(y0 + 4), f(x1 - r)), fill="none", stroke="#ffe2b8",
                  stroke_opacity=0.7, stroke_width=3, stroke_linecap="round"))
    ins = 24
    paper = d.lin("woodpaper", [(0, P["cream"]), (1, P["cream2"])])
    b.append(rect(x0 + ins, y0 + ins, x1 - x0 - 2 * ins, y1 - y0 - 2 * ins, r - ins + 6, fill=paper,
                  stroke=P["wood_ddd"], stroke_width=DETAIL_W))
    # inner shadow under the top rail
    b.append(rect(x0 + ins + 2, y0 + ins + 2, x1 - x0 - 2 * ins - 4, 10, 5, fill=P["wood_dd"], fill_opacity=0.18))
    for cx, cy in ((x0 + 12, y0 + 12), (x1 - 12, y0 + 12), (x0 + 12, y1 - 12), (x1 - 12, y1 - 12)):
        b.append(circle(cx, cy, 5.5, fill=P["steel"], stroke=P["wood_ddd"], stroke_width=2.5))
        b.append(circle(cx - 1.5, cy - 1.5, 1.8, fill="#ffffff", fill_opacity=0.9))
    d.add(group(b, filter=sh))
    SLICES["ui/panel_wood"] = dict(size=[w, h], border=[80, 76, 80, 92], content=[44, 40, 44, 56])
    return write(root, "ui/panel_wood.svg", d)


def panel_inset(root):
    """Recessed slot for list rows and item cells."""
    w = h = 160
    d = Doc(w, h)
    b = [rect(4, 4, w - 8, h - 8, 30, fill=P["tan"], stroke=P["tan2"], stroke_width=DETAIL_W),
         rect(8, 8, w - 16, 12, 6, fill=P["wood_d"], fill_opacity=0.16)]
    d.add("".join(b))
    SLICES["ui/panel_inset"] = dict(size=[w, h], border=[40, 40, 40, 40], content=[16, 18, 16, 16])
    return write(root, "ui/panel_inset.svg", d)


def panel_card(root):
    """A raised card for shop and hilt items."""
    w, h = 200, 240
    d = Doc(w, h)
    sh = d.shadow(blur=5, dy=6, opacity=0.3)
    g = d.lin("cardface", [(0, "#ffffff"), (1, P["cream"])])
    b = [rect(8, 6, w - 16, h - 22, 32, fill=P["cream2"], **stroke(OUTLINE, OUTLINE_W)),
         rect(16, 14, w - 32, h - 44, 24, fill=g)]
    d.add(group(b, filter=sh))
    SLICES["ui/panel_card"] = dict(size=[w, h], border=[48, 48, 48, 60], content=[20, 18, 20, 30])
    return write(root, "ui/panel_card.svg", d)


# --------------------------------------------------------------------------- buttons

BUTTONS = {
    "green": (P["green"], P["green_l"], P["green_d"]),
    "orange": (P["orange"], P["orange_l"], P["orange_d"]),
    "blue": (P["blue"], P["blue_l"], P["blue_d"]),
    "red": (P["red"], P["red_l"], P["red_d"]),
    "purple": (P["purple"], P["purple_l"], P["purple_d"]),
    "grey": (P["grey"], P["grey_l"], P["grey_d"]),
}


def button(root, name, colors, w=320, h=168):
    main, light, dark = colors
    d = Doc(w, h)
    sh = d.shadow(blur=5, dy=6, opacity=0.32)
    x0, y0, x1 = 10, 6, w - 10
    lip = 14
    y1 = h - 18
    r = 46
    face = d.lin("bf_" + name, [(0, light), (0.55, main), (1, main)])
    b = [rect(x0, y0, x1 - x0, y1 - y0, r, fill=dark, **stroke(OUTLINE, OUTLINE_W)),
         rect(x0, y0, x1 - x0, y1 - y0 - lip, r, fill=face),
         rect(x0 + 16, y0 + 10, x1 - x0 - 32, (y1 - y0 - lip) * 0.36, 20, fill="#ffffff", fill_opacity=0.32),
         circle(x0 + 30, y0 + 24, 7, fill="#ffffff", fill_opacity=0.7)]
    d.add(group(b, filter=sh))
    SLICES["ui/button_" + name] = dict(size=[w, h], border=[64, 56, 64, 72],
                                       content=[x0 + 24, y0 + 12, w - x1 + 24, h - y1 + lip + 10])
    return write(root, "ui/button_%s.svg" % name, d)


def button_round(root, name, colors, size=168):
    main, light, dark = colors
    d = Doc(size, size + 8)
    sh = d.shadow(blur=5, dy=6, opacity=0.32)
    c = size / 2
    r = size / 2 - 12
    lip = 12
    face = d.lin("rf_" + name, [(0, light), (0.6, main), (1, main)])
    b = [path("M%s %s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s Z" % (
        f(c - r), f(c - 4), f(r), f(r), f(c + r), f(c - 4), f(c - 4 + lip), f(r), f(r), f(c - r), f(c - 4 + lip)),
        fill=dark, **stroke(OUTLINE, OUTLINE_W)),
        circle(c, c - 4, r, fill=face),
        ellipse(c, c - 4 - r * 0.5, r * 0.62, r * 0.3, fill="#ffffff", fill_opacity=0.3)]
    d.add(group(b, filter=sh))
    return write(root, "ui/button_round_%s.svg" % name, d)


def button_close(root):
    s = 128
    d = Doc(s, s + 8)
    sh = d.shadow(blur=4, dy=5, opacity=0.35)
    c = s / 2
    r = s / 2 - 10
    face = d.lin("closef", [(0, P["red_l"]), (0.6, P["red"]), (1, P["red"])])
    b = [circle(c, c + 4, r, fill=P["red_d"], **stroke(OUTLINE, OUTLINE_W)),
         circle(c, c - 2, r - 1, fill=face),
         ellipse(c, c - 2 - r * 0.5, r * 0.6, r * 0.28, fill="#ffffff", fill_opacity=0.3)]
    k = r * 0.42
    b.append(sline("M%s %s L%s %s M%s %s L%s %s" % (f(c - k), f(c - 2 - k), f(c + k), f(c - 2 + k),
                                                   f(c + k), f(c - 2 - k), f(c - k), f(c - 2 + k)), "#ffffff", 14))
    d.add(group(b, filter=sh))
    return write(root, "ui/button_close.svg", d)


def toggle(root, on):
    w, h = 168, 96
    d = Doc(w, h)
    track = P["green"] if on else P["grey_d"]
    b = [rect(8, 10, w - 16, h - 24, (h - 24) / 2, fill=track, **stroke(OUTLINE, OUTLINE_W)),
         rect(16, 16, w - 32, 14, 7, fill="#000000", fill_opacity=0.12)]
    kx = w - 8 - (h - 24) / 2 if on else 8 + (h - 24) / 2
    b.append(circle(kx, h / 2 - 2, (h - 24) / 2 + 4, fill=P["cream"], **stroke(OUTLINE, OUTLINE_W)))
    b.append(ellipse(kx - 6, h / 2 - 14, 14, 8, fill="#ffffff", fill_opacity=0.9))
    d.add(group(b, filter=d.shadow(blur=3, dy=3, opacity=0.3)))
    return write(root, "ui/toggle_%s.svg" % ("on" if on else "off"), d)


def slider(root):
    out = []
    w, h = 480, 48
    d = Doc(w, h)
    d.add(rect(6, 8, w - 12, h - 16, (h - 16) / 2, fill=P["choc_d"], **stroke(OUTLINE, OUTLINE_W)))
    d.add(rect(14, 12, w - 28, 8, 4, fill="#000000", fill_opacity=0.25))
    SLICES["ui/slider_track"] = dict(size=[w, h], border=[24, 0, 24, 0])
    out.append(write(root, "ui/slider_track.svg", d))
    d = Doc(w, h)
    g = d.lin("slfill", [(0, P["orange_l"]), (1, P["orange"])])
    d.add(rect(6, 8, w - 12, h - 16, (h - 16) / 2, fill=g, **stroke(OUTLINE, OUTLINE_W)))
    d.add(rect(18, 12, w - 36, 7, 3.5, fill="#ffffff", fill_opacity=0.4))
    SLICES["ui/slider_fill"] = dict(size=[w, h], border=[24, 0, 24, 0])
    out.append(write(root, "ui/slider_fill.svg", d))
    s = 88
    d = Doc(s, s)
    g = d.lin("knob", [(0, "#ffffff"), (1, P["cream2"])])
    d.add(group([circle(s / 2, s / 2 - 2, 32, fill=g, **stroke(OUTLINE, OUTLINE_W)),
                 circle(s / 2, s / 2 - 2, 14, fill=P["orange"], stroke=P["orange_d"], stroke_width=3)],
                filter=d.shadow(blur=3, dy=4, opacity=0.35)))
    out.append(write(root, "ui/slider_knob.svg", d))
    return out


def tabs(root):
    out = []
    for name, face, face2, rim in (("tab_active", P["cream"], P["cream"], P["cream2"]),
                                   ("tab_inactive", P["tan"], P["tan2"], P["tan2"])):
        w, h = 240, 128
        d = Doc(w, h)
        g = d.lin("tf_" + name, [(0, face), (1, face2)])
        top = 8 if name == "tab_active" else 22
        dd = "M8 %d V%s Q8 %s %s %s H%s Q%s %s %s %s V%d" % (
            h, f(top + 36), f(top), f(44), f(top), f(w - 44), f(w - 8), f(top), f(w - 8), f(top + 36), h)
        d.add(path(dd, fill=g, **stroke(OUTLINE, OUTLINE_W)))
        d.add(path("M40 %s H%s" % (f(top + 8), f(w - 40)), fill="none", stroke="#ffffff", stroke_opacity=0.6,
                   stroke_width=4, stroke_linecap="round"))
        SLICES["ui/" + name] = dict(size=[w, h], border=[56, 60, 56, 8])
        out.append(write(root, "ui/%s.svg" % name, d))
    return out


# --------------------------------------------------------------------------- bars and chrome

def progress(root):
    out = []
    w, h = 480, 72
    d = Doc(w, h)
    b = [rect(6, 6, w - 12, h - 14, (h - 14) / 2, fill=P["choc"], **stroke(OUTLINE, OUTLINE_W)),
         rect(14, 13, w - 28, h - 28, (h - 28) / 2, fill=P["choc_d"]),
         rect(20, 14, w - 40, 8, 4, fill="#000000", fill_opacity=0.3)]
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    SLICES["ui/progress_frame"] = dict(size=[w, h], border=[36, 0, 36, 0], fill_rect=[14, 13, w - 28, h - 28])
    out.append(write(root, "ui/progress_frame.svg", d))
    for cname, (c, cl, cd) in (("green", (P["green"], P["green_l"], P["green_d"])),
                               ("orange", (P["orange"], P["orange_l"], P["orange_d"])),
                               ("blue", (P["blue"], P["blue_l"], P["blue_d"]))):
        fw, fh = w - 28, h - 28
        d = Doc(fw, fh)
        g = d.lin("pf_" + cname, [(0, cl), (0.5, c), (1, cd)])
        b = [rect(0, 0, fw, fh, fh / 2, fill=g),
             rect(12, 5, fw - 24, 8, 4, fill="#ffffff", fill_opacity=0.45)]
        # diagonal sheen stripes
        for i in range(0, fw + fh, 44):
            b.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (f(i), f(fh), f(i + 18), f(fh), f(i + 18 + fh * 0.6),
                                                             f(0), f(i + fh * 0.6), f(0)),
                          fill="#ffffff", fill_opacity=0.12))
        clip_id = "pfclip_" + cname
        d.define(clip_id, '<clipPath id="%s">%s</clipPath>' % (clip_id, rect(0, 0, fw, fh, fh / 2)))
        d.add(group(b, clip_path="url(#%s)" % clip_id))
        name = "progress_fill" if cname == "green" else "progress_fill_" + cname
        SLICES["ui/" + name] = dict(size=[fw, fh], border=[22, 0, 22, 0])
        out.append(write(root, "ui/%s.svg" % name, d))
    return out


def toast(root):
    w, h = 560, 136
    d = Doc(w, h)
    b = [rect(10, 10, w - 20, h - 28, (h - 28) / 2, fill="#2c1a0e", fill_opacity=0.88,
              stroke="#fff1d6", stroke_opacity=0.5, stroke_width=3)]
    d.add(group(b, filter=d.shadow(blur=6, dy=6, opacity=0.3)))
    SLICES["ui/toast_bg"] = dict(size=[w, h], border=[60, 40, 60, 48], content=[40, 22, 40, 30])
    return write(root, "ui/toast_bg.svg", d)


def ribbon(root, name="ribbon_banner", main=P["red"], light=P["red_l"], dark=P["red_d"], darker=P["red_dd"]):
    w, h = 800, 200
    d = Doc(w, h)
    face = d.lin("rb_" + name, [(0, light), (0.45, main), (1, main)])
    b = []
    # tails behind the band
    for s in (-1, 1):
        cx = w / 2
        xo = cx + s * (w / 2 - 12)  # outer edge
        xi = cx + s * (w / 2 - 150)
        ty, by = 62, 168
        tail = poly([(xi, ty), (xo, ty), (xo - s * 40, (ty + by) / 2), (xo, by), (xi, by)])
        b.append(path(tail, fill=dark, **stroke(OUTLINE, OUTLINE_W)))
        fold = poly([(cx + s * (w / 2 - 110), by - 26), (cx + s * (w / 2 - 150), by), (cx + s * (w / 2 - 150), by - 26)])
        b.append(path(fold, fill=darker, **stroke(OUTLINE, OUTLINE_W)))
    band = path("M120 30 Q400 14 680 30 V142 Q400 126 120 142 Z".replace("Q400 14", "Q400 22").replace("Q400 126", "Q400 134"),
                fill=face, **stroke(OUTLINE, OUTLINE_W))
    b.append(band)
    b.append(path("M140 44 Q400 30 660 44", fill="none", stroke="#ffffff", stroke_opacity=0.4, stroke_width=6,
                  stroke_linecap="round"))
    b.append(path("M132 128 Q400 114 668 128", fill="none", stroke=darker, stroke_opacity=0.5, stroke_width=4,
                  stroke_linecap="round", stroke_dasharray="14 12"))
    b.append(path("M132 44 Q400 30 668 44", fill="none", stroke=darker, stroke_opacity=0.0, stroke_width=1))
    d.add(group(b, filter=d.shadow(blur=6, dy=7, opacity=0.33)))
    SLICES["ui/" + name] = dict(size=[w, h], border=[190, 0, 190, 0], content=[150, 36, 150, 70],
                                note="stretch horizontally only; the band's curve flattens as it stretches")
    return write(root, "ui/%s.svg" % name, d)


def coin_bar(root):
    """Pill behind the coin counter; the coin icon sits over its left end."""
    w, h = 360, 104
    d = Doc(w, h)
    b = [rect(8, 10, w - 16, h - 28, (h - 28) / 2, fill=P["choc"], fill_opacity=0.92, **stroke(OUTLINE, OUTLINE_W)),
         rect(20, 16, w - 40, 10, 5, fill="#ffffff", fill_opacity=0.12)]
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    SLICES["ui/coin_bar"] = dict(size=[w, h], border=[50, 0, 50, 0], content=[84, 14, 36, 24])
    return write(root, "ui/coin_bar.svg", d)


def badge_dot(root):
    s = 56
    d = Doc(s, s)
    d.add(circle(s / 2, s / 2, 20, fill=P["red"], **stroke(OUTLINE, OUTLINE_W)))
    d.add(path("M%s 17 V30" % f(s / 2), fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round"))
    d.add(circle(s / 2, 38, 3.5, fill="#ffffff"))
    return write(root, "ui/badge_dot.svg", d)


def badge_new(root):
    w, h = 132, 72
    d = Doc(w, h)
    b = [rect(8, 8, w - 16, h - 20, 20, fill=P["red"], **stroke(OUTLINE, OUTLINE_W)),
         rect(16, 13, w - 32, 10, 5, fill="#ffffff", fill_opacity=0.3)]
    # N E W drawn as strokes so no font is needed
    y0, y1 = 22, 46
    sw = 6
    lw = 'fill="none" stroke="#ffffff" stroke-width="%d" stroke-linecap="round" stroke-linejoin="round"' % sw
    b.append('<path d="M28 %d V%d L50 %d V%d" %s/>' % (y1, y0, y1, y0, lw))
    b.append('<path d="M74 %d H60 V%d H74 M60 %d H71" %s/>' % (y0, y1, (y0 + y1) // 2, lw))
    b.append('<path d="M82 %d L88 %d L95 %d L102 %d L108 %d" %s/>' % (y0, y1, y0 + 8, y1, y0, lw))
    d.add(group(b, filter=d.shadow(blur=2, dy=3, opacity=0.3), transform="rotate(-8 %s %s)" % (w / 2, h / 2)))
    return write(root, "ui/badge_new.svg", d)


def divider(root):
    w, h = 480, 24
    d = Doc(w, h)
    d.add(rect(20, 8, w - 40, 6, 3, fill=P["tan2"]))
    d.add(circle(w / 2, 11, 7, fill=P["wood"], stroke=P["wood_dd"], stroke_width=3))
    SLICES["ui/divider"] = dict(size=[w, h], border=[40, 0, 40, 0])
    return write(root, "ui/divider.svg", d)


def spinner(root):
    s = 128
    d = Doc(s, s)
    n = 10
    for i in range(n):
        a = -90 + i * 360 / n
        x, y = arc_pt(s / 2, s / 2, 44, a)
        t = (i + 1) / n
        d.add(circle(x, y, 6 + 5 * t, fill=P["orange"], fill_opacity=0.25 + 0.75 * t, stroke=OUTLINE,
                     stroke_opacity=0.25 + 0.75 * t, stroke_width=4))
    return write(root, "ui/spinner.svg", d)


# --------------------------------------------------------------------------- icons

def icon_doc(s=128):
    return Doc(s, s)


def coin_shape(d, cx, cy, r, gid="coin"):
    face = d.lin(gid + "_f", [(0, P["gold_l"]), (0.5, P["gold"]), (1, P["gold_d"])])
    b = [circle(cx, cy, r, fill=P["gold_d"], **stroke(OUTLINE, OUTLINE_W)),
         circle(cx, cy - r * 0.04, r * 0.8, fill=face, stroke=P["gold_dd"], stroke_width=DETAIL_W * r / 54)]
    k = r / 54.0
    b.append(path(rounded_poly(star_pts(cx, cy - 1 * k, 24 * k, 11 * k), 3 * k), fill=P["gold_d"],
                  stroke=P["gold_dd"], stroke_width=2.5 * k, stroke_linejoin="round"))
    b.append(path("M%s %s A%s %s 0 0 1 %s %s" % (f(cx - r * 0.62), f(cy - r * 0.2), f(r * 0.66), f(r * 0.66),
                                                f(cx - r * 0.1), f(cy - r * 0.66)),
                  fill="none", stroke="#ffffff", stroke_opacity=0.8, stroke_width=6 * k, stroke_linecap="round"))
    return b


def icon_coin(root):
    d = icon_doc()
    d.add(group(coin_shape(d, 64, 62, 52), filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_coin.svg", d)


def icon_coin_stack(root):
    d = icon_doc(160)
    b = []
    side = P["gold_d"]

    def stack(cx, base, n, tag):
        out = []
        for i in range(n):
            y = base - i * 16
            out.append(path("M%s %s V%s A40 14 0 0 0 %s %s V%s A40 14 0 0 0 %s %s Z" % (
                f(cx - 40), f(y - 12), f(y), f(cx + 40), f(y), f(y - 12), f(cx - 40), f(y - 12)),
                fill=side, **stroke(OUTLINE, OUTLINE_W)))
            out.append(line(cx - 34, y - 2, cx - 34, y - 8, stroke=P["gold_dd"], stroke_width=3))
            out.append(line(cx + 34, y - 2, cx + 34, y - 8, stroke=P["gold_dd"], stroke_width=3))
        top = base - (n - 1) * 16 - 12
        g = d.lin("cs_" + tag, [(0, P["gold_l"]), (1, P["gold"])])
        out.append(ellipse(cx, top, 40, 14, fill=g, **stroke(OUTLINE, OUTLINE_W)))
        out.append(ellipse(cx, top, 26, 8, fill="none", stroke=P["gold_d"], stroke_width=3))
        return out

    b += stack(56, 138, 5, "a")
    b += stack(108, 142, 3, "b")
    b += coin_shape(d, 104, 70, 34, "csc")
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_coin_stack.svg", d)


def star_shape(d, cx, cy, ro, gid, colors=None, inner=0.5):
    c, cl, cd = colors or (P["gold"], P["gold_l"], P["gold_d"])
    pts = star_pts(cx, cy, ro, ro * inner)
    g = d.lin(gid, [(0, cl), (0.5, c), (1, cd)])
    dd = rounded_poly(pts, ro * 0.12)
    b = [path(dd, fill=g, **stroke(OUTLINE, OUTLINE_W))]
    hl = star_pts(cx - ro * 0.1, cy - ro * 0.12, ro * 0.45, ro * 0.22)
    b.append(path(rounded_poly(hl[8:] + hl[:3], 3), fill="#ffffff", fill_opacity=0.45))
    return b


def icon_star(root):
    d = icon_doc()
    d.add(group(star_shape(d, 64, 68, 58, "star"), filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    out = [write(root, "ui/icon_star.svg", d)]
    d = icon_doc()
    pts = star_pts(64, 68, 58, 29)
    d.add(path(rounded_poly(pts, 7), fill=P["tan2"], **stroke(OUTLINE, OUTLINE_W)))
    d.add(path(rounded_poly(star_pts(64, 70, 40, 20), 4), fill=P["wood_d"], fill_opacity=0.35))
    out.append(write(root, "ui/icon_star_empty.svg", d))
    return out


def icon_lock(root):
    d = icon_doc()
    b = [path("M38 62 V44 A26 26 0 0 1 90 44 V62", fill="none", **stroke(OUTLINE, 22)),
         path("M38 62 V44 A26 26 0 0 1 90 44 V62", fill="none", **stroke(P["steel"], 10)),
         path("M41 50 V44 A23 23 0 0 1 56 22", fill="none", stroke="#ffffff", stroke_opacity=0.7, stroke_width=3,
              stroke_linecap="round")]
    g = d.lin("lockb", [(0, P["gold_l"]), (0.5, P["gold"]), (1, P["gold_d"])])
    b.append(rect(22, 56, 84, 62, 16, fill=g, **stroke(OUTLINE, OUTLINE_W)))
    b.append(rect(30, 62, 68, 8, 4, fill="#ffffff", fill_opacity=0.4))
    b.append(circle(64, 82, 9, fill=OUTLINE))
    b.append(path("M60 84 L57 102 H71 L68 84 Z", fill=OUTLINE))
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_lock.svg", d)


def icon_tick(root):
    d = icon_doc()
    dd = "M22 66 L50 94 L106 34"
    b = [path(dd, fill="none", **stroke(OUTLINE, 34)),
         path(dd, fill="none", **stroke(P["green"], 20)),
         path("M26 62 L50 86", fill="none", stroke="#ffffff", stroke_opacity=0.45, stroke_width=5,
              stroke_linecap="round")]
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_tick.svg", d)


def icon_ad(root):
    d = icon_doc()
    g = d.lin("adb", [(0, P["purple_l"]), (0.5, P["purple"]), (1, P["purple_d"])])
    b = [rect(8, 26, 112, 80, 22, fill=g, **stroke(OUTLINE, OUTLINE_W)),
         rect(18, 32, 92, 12, 6, fill="#ffffff", fill_opacity=0.3)]
    lw = dict(fill="none", stroke="#ffffff", stroke_width=9, stroke_linecap="round", stroke_linejoin="round")
    b.append(path("M22 90 L37 50 L52 90 M28 76 H46", **lw))
    b.append(path("M62 50 V90 H70 Q88 90 88 70 Q88 50 70 50 Z", **lw))
    # play triangle in a circle, top right
    b.append(circle(100, 30, 20, fill=P["orange"], **stroke(OUTLINE, OUTLINE_W)))
    b.append(path(rounded_poly([(94, 20), (110, 30), (94, 40)], 3), fill="#ffffff"))
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_ad.svg", d)


def icon_gift(root):
    d = icon_doc()
    b = []
    # bow
    for s in (-1, 1):
        b.append(path("M64 38 C%s 6 %s 10 %s 34 Z" % (f(64 + s * 18), f(64 + s * 44), f(64 + s * 30)),
                      fill=P["gold"], **stroke(OUTLINE, OUTLINE_W)))
    g = d.lin("giftb", [(0, P["red_l"]), (0.5, P["red"]), (1, P["red_d"])])
    b.append(rect(22, 62, 84, 56, 10, fill=g, **stroke(OUTLINE, OUTLINE_W)))
    b.append(rect(14, 38, 100, 30, 10, fill=P["red"], **stroke(OUTLINE, OUTLINE_W)))
    b.append(rect(22, 42, 84, 8, 4, fill="#ffffff", fill_opacity=0.35))
    b.append(rect(54, 38, 20, 80, 0, fill=P["gold"], stroke=OUTLINE, stroke_width=DETAIL_W))
    b.append(rect(22, 68, 84, 6, 0, fill=P["red_dd"], fill_opacity=0.35))
    b.append(circle(64, 38, 10, fill=P["gold_d"], **stroke(OUTLINE, OUTLINE_W)))
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_gift.svg", d)


def gear_path(cx, cy, ro, ri, teeth):
    pts = []
    for i in range(teeth):
        a0 = 360.0 / teeth * i
        for da, r in ((-11, ri), (-6, ro), (6, ro), (11, ri)):
            pts.append(arc_pt(cx, cy, r, a0 + da * 12 / teeth * 1.0 * (8.0 / 12)))
    return rounded_poly(pts, 4)


def icon_settings(root):
    d = icon_doc()
    g = d.lin("gear", [(0, P["steel_l"]), (0.5, P["steel"]), (1, P["steel_d"])])
    b = [path(gear_path(64, 64, 58, 44, 8), fill=g, **stroke(OUTLINE, OUTLINE_W)),
         circle(64, 64, 30, fill="none", stroke=P["steel_d"], stroke_width=DETAIL_W),
         circle(64, 64, 16, fill=P["choc"], **stroke(OUTLINE, OUTLINE_W)),
         path("M34 52 A32 32 0 0 1 60 33", fill="none", stroke="#ffffff", stroke_opacity=0.8, stroke_width=5,
              stroke_linecap="round")]
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_settings.svg", d)


def speaker(d):
    g = d.lin("spk", [(0, P["cream"]), (1, P["cream2"])])
    return [path(rounded_poly([(16, 48), (36, 48), (62, 24), (62, 104), (36, 80), (16, 80)], 6), fill=g,
                 **stroke(OUTLINE, OUTLINE_W))]


def slash(x0, y0, x1, y1):
    dd = "M%s %s L%s %s" % (f(x0), f(y0), f(x1), f(y1))
    return [path(dd, fill="none", **stroke(OUTLINE, 26)), path(dd, fill="none", **stroke(P["red"], 12))]


def icon_sound(root):
    out = []
    for on in (True, False):
        d = icon_doc()
        b = speaker(d)
        if on:
            for r, w in ((20, 9), (38, 9)):
                dd = "M%s %s A%s %s 0 0 1 %s %s" % (f(66 + r * 0.5), f(64 - r * 0.86), f(r), f(r),
                                                   f(66 + r * 0.5), f(64 + r * 0.86))
                b.append(path(dd.replace("M", "M").replace("A", "A"), fill="none", **stroke(OUTLINE, w + 12)))
                b.append(path(dd, fill="none", **stroke(P["cream"], w)))
        else:
            k = "M76 46 L108 82 M108 46 L76 82"
            b.append(path(k, fill="none", **stroke(OUTLINE, 24)))
            b.append(path(k, fill="none", **stroke(P["red"], 11)))
        d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
        out.append(write(root, "ui/icon_sound_%s.svg" % ("on" if on else "off"), d))
    return out


def icon_music(root):
    out = []
    for on in (True, False):
        d = icon_doc()
        g = d.lin("note", [(0, P["cream"]), (1, P["cream2"])])
        b = [path("M42 92 V30 L104 18 V80", fill="none", **stroke(OUTLINE, 22)),
             path("M42 30 L104 18", fill="none", **stroke(OUTLINE, 30)),
             ellipse(32, 94, 18, 14, fill=g, **stroke(OUTLINE, OUTLINE_W), transform="rotate(-20 32 94)"),
             ellipse(94, 82, 18, 14, fill=g, **stroke(OUTLINE, OUTLINE_W), transform="rotate(-20 94 82)"),
             path("M42 92 V30 L104 18 V80", fill="none", **stroke(P["cream"], 10)),
             path("M42 30 L104 18", fill="none", **stroke(P["cream"], 16)),
             ellipse(32, 94, 12, 8, fill=P["cream"], transform="rotate(-20 32 94)"),
             ellipse(94, 82, 12, 8, fill=P["cream"], transform="rotate(-20 94 82)")]
        if not on:
            b += slash(18, 18, 110, 110)
        d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
        out.append(write(root, "ui/icon_music_%s.svg" % ("on" if on else "off"), d))
    return out


def icon_vibration(root):
    out = []
    for on in (True, False):
        d = icon_doc()
        g = d.lin("phone", [(0, P["blue_l"]), (1, P["blue_d"])])
        b = [rect(40, 14, 48, 100, 12, fill=P["choc"], **stroke(OUTLINE, OUTLINE_W)),
             rect(46, 24, 36, 72, 4, fill=g),
             circle(64, 105, 4, fill=P["cream2"]),
             path("M50 30 L60 30", fill="none", stroke="#ffffff", stroke_opacity=0.6, stroke_width=3,
                  stroke_linecap="round")]
        for s in (-1, 1):
            x = 64 + s * 36
            dd = "M%s 40 L%s 50 L%s 58 L%s 66 L%s 74 L%s 84" % (f(x), f(x + s * 6), f(x - s * 2), f(x + s * 6),
                                                                 f(x - s * 2), f(x + s * 4))
            b.append(path(dd, fill="none", **stroke(OUTLINE, 18)))
            b.append(path(dd, fill="none", **stroke(P["cream"], 7)))
        if not on:
            b += slash(18, 18, 110, 110)
        d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
        out.append(write(root, "ui/icon_vibration_%s.svg" % ("on" if on else "off"), d))
    return out


def icon_home(root):
    d = icon_doc()
    g = d.lin("homew", [(0, P["cream"]), (1, P["cream2"])])
    r = d.lin("homer", [(0, P["red_l"]), (1, P["red_d"])])
    b = [rect(84, 22, 14, 30, 3, fill=P["wood_d"], **stroke(OUTLINE, OUTLINE_W)),
         path(rounded_poly([(26, 60), (102, 60), (102, 114), (26, 114)], 8), fill=g, **stroke(OUTLINE, OUTLINE_W)),
         path(rounded_poly([(10, 64), (64, 16), (118, 64)], 8), fill=r, **stroke(OUTLINE, OUTLINE_W)),
         path("M54 114 V86 A10 10 0 0 1 74 86 V114 Z", fill=P["wood"], **stroke(OUTLINE, DETAIL_W)),
         path("M30 56 L64 26", fill="none", stroke="#ffffff", stroke_opacity=0.5, stroke_width=5,
              stroke_linecap="round")]
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_home.svg", d)


def icon_replay(root):
    d = icon_doc()
    cx, cy, r = 62, 66, 36
    a0, a1 = 20, 292
    p0 = arc_pt(cx, cy, r, a0)
    p1 = arc_pt(cx, cy, r, a1)
    dd = "M%s %s A%s %s 0 1 1 %s %s" % (f(p0[0]), f(p0[1]), f(r), f(r), f(p1[0]), f(p1[1]))
    a = math.radians(a1)
    t = (-math.sin(a), math.cos(a))
    n = (math.cos(a), math.sin(a))
    tip = (p1[0] + t[0] * 30, p1[1] + t[1] * 30)
    head = [tip, (p1[0] + n[0] * 24 - t[0] * 4, p1[1] + n[1] * 24 - t[1] * 4),
            (p1[0] - n[0] * 24 - t[0] * 4, p1[1] - n[1] * 24 - t[1] * 4)]
    b = [path(dd, fill="none", **stroke(OUTLINE, 30)),
         path(rounded_poly(head, 4), fill=OUTLINE, **stroke(OUTLINE, OUTLINE_W * 2)),
         path(dd, fill="none", **stroke(P["cream"], 17)),
         path(rounded_poly(head, 4), fill=P["cream"])]
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_replay.svg", d)


def arrow_shape(d, flip=False, gid="arrow", c=None):
    pts = [(14, 48), (62, 48), (62, 18), (116, 64), (62, 110), (62, 80), (14, 80)]
    if flip:
        pts = [(128 - x, y) for x, y in pts]
    g = d.lin(gid, [(0, "#ffffff"), (1, c or P["cream2"])])
    return [path(rounded_poly(pts, 8), fill=g, **stroke(OUTLINE, OUTLINE_W))]


def icon_arrows(root):
    out = []
    d = icon_doc()
    d.add(group(arrow_shape(d), filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    out.append(write(root, "ui/icon_next.svg", d))
    d = icon_doc()
    d.add(group(arrow_shape(d, True, "barrow"), filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    out.append(write(root, "ui/icon_back.svg", d))
    return out


def icon_palette(root):
    d = icon_doc()
    g = d.lin("pal", [(0, "#f4d29c"), (1, P["wood"])])
    outline = smooth_closed([(64, 12), (104, 22), (120, 56), (108, 94), (74, 116), (36, 110), (12, 80),
                             (14, 44), (30, 22)])
    b = [path(outline, fill=g, **stroke(OUTLINE, OUTLINE_W)),
         ellipse(78, 88, 13, 11, fill=P["cream"], **stroke(OUTLINE, DETAIL_W))]
    for (x, y), c in zip(((40, 44), (64, 32), (90, 42), (98, 66), (36, 76)),
                         (P["red"], P["gold"], P["green"], P["blue"], P["purple"])):
        b.append(circle(x, y, 11, fill=c, stroke=OUTLINE, stroke_width=DETAIL_W))
        b.append(circle(x - 3, y - 4, 3, fill="#ffffff", fill_opacity=0.7))
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_palette.svg", d)


def hand_pointer(root):
    """Tutorial hand: the index fingertip is the hot spot, at (62, 10) of 160 x 200."""
    d = Doc(160, 200)
    skin = d.lin("hand", [(0, "#ffe2c6"), (1, "#f7c39a")])
    sleeve = d.lin("sleeve", [(0, P["blue_l"]), (1, P["blue_d"])])
    b = []
    hand = ("M50 24 Q50 8 62 8 Q74 8 74 24 L74 76 Q80 66 90 68 Q100 70 100 82 Q108 74 118 78 Q128 84 126 96 "
            "Q136 92 142 102 Q146 112 142 126 L136 150 Q130 168 114 172 L72 172 Q56 170 48 156 L24 118 "
            "Q18 106 28 100 Q38 96 50 110 Z")
    b.append(path(hand, fill=skin, **stroke(OUTLINE, OUTLINE_W)))
    for dd in ("M74 78 L74 100", "M100 82 L100 104", "M126 96 L124 112"):
        b.append(path(dd, fill="none", stroke="#d99a73", stroke_width=DETAIL_W, stroke_linecap="round"))
    b.append(path("M56 20 Q56 14 62 13", fill="none", stroke="#ffffff", stroke_opacity=0.8, stroke_width=4,
                  stroke_linecap="round"))
    b.append(rect(58, 16, 10, 10, 4, fill="#ffffff", fill_opacity=0.55))
    b.append(path(rounded_poly([(62, 166), (140, 166), (140, 196), (62, 196)], 8), fill=sleeve,
                  **stroke(OUTLINE, OUTLINE_W)))
    d.add(group(b, filter=d.shadow(blur=4, dy=5, opacity=0.3)))
    return write(root, "ui/hand_pointer.svg", d)


def icon_shop(root):
    d = icon_doc()
    b = [rect(20, 54, 88, 62, 8, fill=P["cream"], **stroke(OUTLINE, OUTLINE_W)),
         rect(34, 72, 26, 44, 4, fill=P["wood"], stroke=OUTLINE, stroke_width=DETAIL_W),
         rect(68, 70, 28, 24, 4, fill=P["blue_l"], stroke=OUTLINE, stroke_width=DETAIL_W)]
    # striped awning
    aw = path("M10 56 L22 20 H106 L118 56 Q108 68 96 56 Q86 68 74 56 Q64 68 54 56 Q44 68 32 56 Q20 68 10 56 Z",
              fill=P["red"], **stroke(OUTLINE, OUTLINE_W))
    b.append(aw)
    for x0, x1 in ((38, 32), (64, 64), (90, 96)):
        pass
    b.append(path("M40 20 L32 56 Q42 66 54 56 L58 20 Z", fill="#ffffff", fill_opacity=0.9))
    b.append(path("M76 20 L74 56 Q84 66 96 56 L94 20 Z", fill="#ffffff", fill_opacity=0.9))
    b.append(path("M10 56 L22 20 H106 L118 56 Q108 68 96 56 Q86 68 74 56 Q64 68 54 56 Q44 68 32 56 Q20 68 10 56 Z",
                  fill="none", **stroke(OUTLINE, OUTLINE_W)))
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_shop.svg", d)


def icon_missions(root):
    d = icon_doc()
    b = [rect(20, 18, 88, 104, 12, fill=P["wood"], **stroke(OUTLINE, OUTLINE_W)),
         rect(30, 30, 68, 84, 6, fill=P["cream"], stroke=OUTLINE, stroke_width=DETAIL_W),
         rect(44, 10, 40, 22, 8, fill=P["steel"], **stroke(OUTLINE, OUTLINE_W))]
    for i, y in enumerate((50, 72, 94)):
        b.append(rect(38, y - 7, 14, 14, 3, fill="#ffffff", stroke=OUTLINE, stroke_width=3))
        b.append(line(58, y, 88, y, stroke=P["tan2"], stroke_width=6, stroke_linecap="round"))
        if i < 2:
            b.append(path("M38 %s L44 %s L54 %s" % (f(y - 2), f(y + 4), f(y - 10)), fill="none",
                          **stroke(P["green_d"], 5)))
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_missions.svg", d)


def vase_path(cx, base, scale=1.0):  # noqa: also used by the table icon
    k = scale
    prof = [(10, 0), (16, -6), (22, -20), (24, -34), (18, -46), (10, -52), (9, -60), (13, -66)]
    left = [(cx - x * k, base + y * k) for x, y in prof]
    right = [(cx + x * k, base + y * k) for x, y in reversed(prof)]
    return smooth_closed(left + right, 0.35)


def icon_collection(root):
    d = icon_doc()
    b = [rect(8, 96, 112, 16, 5, fill=P["wood"], **stroke(OUTLINE, OUTLINE_W)),
         rect(14, 110, 10, 12, 2, fill=P["wood_d"], **stroke(OUTLINE, DETAIL_W)),
         rect(104, 110, 10, 12, 2, fill=P["wood_d"], **stroke(OUTLINE, DETAIL_W))]
    g = d.lin("vase1", [(0, "#f4c98c"), (1, P["wood"])])
    b.append(path(vase_path(42, 96, 1.0), fill=g, **stroke(OUTLINE, OUTLINE_W)))
    b.append(path("M24 70 Q42 76 60 70", fill="none", stroke=P["blue"], stroke_width=5))
    g2 = d.lin("vase2", [(0, P["red_l"]), (1, P["red_d"])])
    b.append(path(vase_path(88, 96, 0.72), fill=g2, **stroke(OUTLINE, OUTLINE_W)))
    b.append(path("M34 48 Q32 60 36 74", fill="none", stroke="#ffffff", stroke_opacity=0.6, stroke_width=4,
                  stroke_linecap="round"))
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_collection.svg", d)


def icon_calendar(root):
    d = icon_doc()
    b = [rect(14, 24, 100, 92, 14, fill=P["cream"], **stroke(OUTLINE, OUTLINE_W)),
         path("M14 52 V38 Q14 24 28 24 H100 Q114 24 114 38 V52 Z", fill=P["red"], **stroke(OUTLINE, OUTLINE_W))]
    for x in (40, 88):
        b.append(rect(x - 6, 12, 12, 24, 6, fill=P["steel"], **stroke(OUTLINE, OUTLINE_W)))
    for r in range(3):
        for c in range(4):
            x, y = 30 + c * 22, 66 + r * 16
            col = P["green"] if (r, c) == (1, 2) else P["tan2"]
            b.append(rect(x - 7, y - 5, 14, 11, 3, fill=col))
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_calendar.svg", d)


def icon_trophy(root):
    d = icon_doc()
    g = d.lin("troph", [(0, P["gold_l"]), (0.5, P["gold"]), (1, P["gold_d"])])
    b = [path("M34 30 Q8 30 14 54 Q20 72 44 72", fill="none", **stroke(OUTLINE, 20)),
         path("M94 30 Q120 30 114 54 Q108 72 84 72", fill="none", **stroke(OUTLINE, 20)),
         path("M34 30 Q8 30 14 54 Q20 72 44 72", fill="none", **stroke(P["gold_d"], 8)),
         path("M94 30 Q120 30 114 54 Q108 72 84 72", fill="none", **stroke(P["gold_d"], 8)),
         rect(38, 100, 52, 20, 6, fill=P["wood"], **stroke(OUTLINE, OUTLINE_W)),
         rect(56, 80, 16, 24, 2, fill=P["gold_d"], **stroke(OUTLINE, OUTLINE_W)),
         path("M30 16 H98 V42 Q98 86 64 86 Q30 86 30 42 Z", fill=g, **stroke(OUTLINE, OUTLINE_W)),
         path(rounded_poly(star_pts(64, 46, 16, 8), 2), fill="#ffffff", fill_opacity=0.85),
         path("M40 24 V44 Q40 60 48 70", fill="none", stroke="#ffffff", stroke_opacity=0.5, stroke_width=5,
              stroke_linecap="round")]
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_trophy.svg", d)


def icon_chisel(root):
    d = icon_doc()
    b = []
    g = d.lin("chh", [(0, P["wood_l"]), (1, P["wood_d"])], 0, 0, 1, 0)
    st = d.lin("chs", [(0, P["steel_l"]), (1, P["steel_d"])], 0, 0, 1, 0)
    grp = [rect(54, 8, 20, 58, 10, fill=g, **stroke(OUTLINE, OUTLINE_W)),
           rect(52, 62, 24, 12, 3, fill=P["gold"], **stroke(OUTLINE, OUTLINE_W)),
           path("M58 74 H70 V104 L64 120 L58 104 Z", fill=st, **stroke(OUTLINE, OUTLINE_W)),
           line(60, 16, 60, 56, stroke="#ffffff", stroke_opacity=0.45, stroke_width=3, stroke_linecap="round")]
    b.append(group(grp, transform="rotate(35 64 64)"))
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_chisel.svg", d)


def icon_plus(root):
    d = Doc(96, 96)
    g = d.lin("plus", [(0, P["green_l"]), (1, P["green_d"])])
    b = [circle(48, 46, 38, fill=g, **stroke(OUTLINE, OUTLINE_W)),
         path("M48 28 V64 M30 46 H66", fill="none", **stroke("#ffffff", 12)),
         ellipse(48, 24, 22, 9, fill="#ffffff", fill_opacity=0.3)]
    d.add(group(b, filter=d.shadow(blur=2, dy=3, opacity=0.3)))
    return write(root, "ui/icon_plus.svg", d)


def icon_info(root):
    d = icon_doc()
    g = d.lin("info", [(0, P["blue_l"]), (1, P["blue_d"])])
    b = [circle(64, 64, 52, fill=g, **stroke(OUTLINE, OUTLINE_W)),
         circle(64, 38, 9, fill="#ffffff"),
         path("M54 58 H68 V92 M54 92 H76", fill="none", **stroke("#ffffff", 12))]
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_info.svg", d)


def icon_privacy(root):
    d = icon_doc()
    g = d.lin("shield", [(0, P["teal"]), (1, P["teal_d"])])
    b = [path("M64 10 L110 26 V58 Q110 98 64 120 Q18 98 18 58 V26 Z", fill=g, **stroke(OUTLINE, OUTLINE_W)),
         path("M64 22 L98 34 V58 Q98 88 64 106 Z", fill="#ffffff", fill_opacity=0.25),
         path("M44 64 L58 78 L86 48", fill="none", **stroke("#ffffff", 11))]
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_privacy.svg", d)


def icon_heart(root):
    d = icon_doc()
    g = d.lin("heart", [(0, P["red_l"]), (1, P["red_d"])])
    b = [path("M64 112 C30 86 10 66 14 42 C18 18 50 12 64 36 C78 12 110 18 114 42 C118 66 98 86 64 112 Z", fill=g,
              **stroke(OUTLINE, OUTLINE_W)),
         path("M28 44 Q30 28 46 28", fill="none", stroke="#ffffff", stroke_opacity=0.65, stroke_width=7,
              stroke_linecap="round")]
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_heart.svg", d)


def icon_tip_coin_plus(root):
    """Coin with a plus: the add-coins shortcut beside the balance."""
    d = icon_doc()
    b = coin_shape(d, 56, 64, 46, "cplus")
    b.append(circle(98, 94, 22, fill=P["green"], **stroke(OUTLINE, OUTLINE_W)))
    b.append(path("M98 84 V104 M88 94 H108", fill="none", **stroke("#ffffff", 7)))
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_coin_plus.svg", d)


# --------------------------------------------------------------------------- medals

RANKS = [
    # name, disc (main, light, dark), ribbon (a, b), shape, emblem
    ("newbies", ("#e6bb85", "#fbe0b8", "#b88650"), ("#6fbf4a", "#4c9a2c"), "disc", "leaf"),
    ("apprentice", ("#cd7a3e", "#f0a870", "#8f4c20"), ("#3f8fd6", "#2a6aa8"), "disc", "star1"),
    ("intermediate", (P["silver"], P["silver_l"], P["silver_d"]), ("#e2574c", "#b63b31"), "disc", "star2"),
    ("master", (P["gold"], P["gold_l"], P["gold_d"]), ("#3f8fd6", "#2a6aa8"), "disc", "star3"),
    ("grandmaster", (P["gold"], P["gold_l"], P["gold_d"]), ("#8e4fc7", "#6a339c"), "rosette", "crown"),
    ("handicraft", ("#4fcf8f", "#98f0c0", "#2b9a62"), ("#f2a33a", "#c97a15"), "rosette", "chisels"),
    ("woodmagician", ("#a66ad9", "#d2aef2", "#7442a8"), ("#3fc1b0", "#23917f"), "rosette", "wand"),
    ("virtuoso", ("#ef5a6f", "#ffa0ad", "#b8354a"), ("#ffd23f", "#e0a012"), "star", "dragon"),
    ("goldenhand", (P["gold"], P["gold_l"], P["gold_d"]), ("#e2574c", "#b63b31"), "star", "hand"),
    ("legendary", ("#7fe0ff", "#e4fbff", "#3aa6d6"), ("#ff6fa8", "#a66ad9"), "crest", "crown_gem"),
]


def emblem(kind, cx, cy, s, dark, light):
    """An emblem of size s centred at (cx, cy)."""
    b = []
    es = dict(stroke=OUTLINE, stroke_width=DETAIL_W, stroke_linejoin="round", stroke_linecap="round")
    if kind == "leaf":
        dd = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx), f(cy + s * 0.45), f(cx - s * 0.55), f(cy - s * 0.05),
                                                     f(cx), f(cy - s * 0.5), f(cx + s * 0.55), f(cy - s * 0.05),
                                                     f(cx), f(cy + s * 0.45))
        b.append(path(dd, fill=P["green"], **es))
        b.append(path("M%s %s V%s" % (f(cx), f(cy + s * 0.5), f(cy - s * 0.3)), fill="none",
                      stroke=P["green_dd"], stroke_width=3, stroke_linecap="round"))
    elif kind.startswith("star"):
        n = int(kind[-1])
        xs = {1: [0], 2: [-0.26, 0.26], 3: [-0.38, 0, 0.38]}[n]
        for i, x in enumerate(xs):
            ro = s * {1: 0.4, 2: 0.26, 3: 0.21}[n]
            yy = cy - (s * 0.08 if (n == 3 and i == 1) else 0)
            b.append(path(rounded_poly(star_pts(cx + x * s, yy, ro, ro * 0.5), 2), fill="#ffffff", **es))
    elif kind == "crown" or kind == "crown_gem":
        w = s * 0.9
        pts = [(cx - w / 2, cy + s * 0.28), (cx - w / 2, cy - s * 0.2), (cx - w / 4, cy),
               (cx, cy - s * 0.34), (cx + w / 4, cy), (cx + w / 2, cy - s * 0.2), (cx + w / 2, cy + s * 0.28)]
        b.append(path(rounded_poly(pts, 3), fill=P["gold"] if kind == "crown" else "#ffffff", **es))
        if kind == "crown_gem":
            b.append(path(rounded_poly([(cx, cy - s * 0.08), (cx + s * 0.12, cy + s * 0.08), (cx, cy + s * 0.22),
                                        (cx - s * 0.12, cy + s * 0.08)], 2), fill=P["pink"], **es))
        else:
            for x in (-w / 2, 0, w / 2):
                b.append(circle(cx + x, cy - (s * 0.34 if x == 0 else s * 0.2), 4, fill="#ffffff", **es))
    elif kind == "chisels":
        for a in (-35, 35):
            g = [rect(cx - 5, cy - s * 0.5, 10, s * 0.42, 5, fill=P["wood"], **es),
                 path("M%s %s H%s V%s L%s %s L%s %s Z" % (f(cx - 4), f(cy - s * 0.08), f(cx + 4), f(cy + s * 0.32),
                                                         f(cx), f(cy + s * 0.46), f(cx - 4), f(cy + s * 0.32)),
                      fill=P["steel_l"], **es)]
            b.append(group(g, transform="rotate(%d %s %s)" % (a, f(cx), f(cy))))
    elif kind == "wand":
        g = [rect(cx - 5, cy - s * 0.2, 10, s * 0.7, 5, fill=P["choc"], **es),
             rect(cx - 5, cy - s * 0.2, 10, s * 0.14, 3, fill="#ffffff", **es)]
        b.append(group(g, transform="rotate(30 %s %s)" % (f(cx), f(cy))))
        b.append(path(rounded_poly(star_pts(cx - s * 0.16, cy - s * 0.26, s * 0.22, s * 0.1), 2), fill=P["gold_l"],
                      **es))
        for dx, dy in ((0.25, -0.35), (0.3, 0.05)):
            b.append(circle(cx + s * dx, cy + s * dy, 3.5, fill="#ffffff"))
    elif kind == "dragon":
        # a stylised flame
        dd = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(cx), f(cy + s * 0.45), f(cx - s * 0.42), f(cy + s * 0.3), f(cx - s * 0.2), f(cy - s * 0.1),
            f(cx - s * 0.12), f(cy + s * 0.1), f(cx), f(cy - s * 0.5), f(cx + s * 0.2), f(cy - s * 0.1),
            f(cx + s * 0.22), f(cy - s * 0.02), f(cx + s * 0.42), f(cy + s * 0.3), f(cx), f(cy + s * 0.45))
        b.append(path(dd, fill=P["orange"], **es))
        b.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(cx), f(cy + s * 0.4), f(cx - s * 0.18), f(cy + s * 0.3), f(cx), f(cy), f(cx + s * 0.18),
            f(cy + s * 0.3), f(cx), f(cy + s * 0.4)), fill=P["gold_l"]))
    elif kind == "hand":
        dd = ("M%(a)s %(b)s V%(c)s Q%(a)s %(d)s %(e)s %(d)s Q%(f)s %(d)s %(f)s %(c)s V%(g)s "
              % dict(a=f(cx - s * 0.1), b=f(cy + s * 0.0), c=f(cy - s * 0.34), d=f(cy - s * 0.44),
                     e=f(cx - s * 0.02), f=f(cx + s * 0.06), g=f(cy - s * 0.06)))
        hand = ("M%s %s V%s Q%s %s %s %s Q%s %s %s %s V%s Q%s %s %s %s V%s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
            f(cx - s * 0.1), f(cy + s * 0.05), f(cy - s * 0.34), f(cx - s * 0.1), f(cy - s * 0.44), f(cx - s * 0.02),
            f(cy - s * 0.44), f(cx + s * 0.06), f(cy - s * 0.44), f(cx + s * 0.06), f(cy - s * 0.34),
            f(cy - s * 0.08), f(cx + s * 0.3), f(cy - s * 0.16), f(cx + s * 0.3), f(cy), f(cy + s * 0.2),
            f(cx + s * 0.3), f(cy + s * 0.46), f(cx + s * 0.02), f(cy + s * 0.46), f(cx - s * 0.16),
            f(cy + s * 0.44), f(cx - s * 0.34), f(cy + s * 0.1), f(cx - s * 0.1), f(cy + s * 0.05)))
        b.append(path(hand, fill="#ffffff", **es))
    return b


def medal(root, idx, spec):
    name, (c, cl, cd), (ra, rb), shape, emb = spec
    w, h = 200, 248
    d = Doc(w, h)
    b = []
    cx, cy, R = 100, 148, 72
    # ribbon tails (V) behind the medal
    for s, col in ((-1, ra), (1, rb)):
        pts = [(cx + s * 8, 8), (cx + s * 58, 8), (cx + s * 34, 110), (cx + s * 10, 110)]
        pts = [(cx - s * 10 + s * 2, 8), (cx + s * 50, 8), (cx + s * 18, 104), (cx - s * 14, 104)]
        b.append(path(rounded_poly(pts, 4), fill=col, **stroke(OUTLINE, OUTLINE_W)))
    b.append(path("M%s 8 L%s 60" % (f(cx - 22), f(cx - 4)), fill="none", stroke="#ffffff", stroke_opacity=0.35,
                  stroke_width=6, stroke_linecap="round"))
    face = d.lin("md_%d" % idx, [(0, cl), (0.55, c), (1, cd)])
    if shape == "disc":
        b.append(circle(cx, cy, R, fill=cd, **stroke(OUTLINE, OUTLINE_W)))
        b.append(circle(cx, cy - 3, R - 12, fill=face, stroke=cd, stroke_width=DETAIL_W))
    elif shape == "rosette":
        pts = []
        for i in range(32):
            a = i * 360 / 32
            pts.append(arc_pt(cx, cy, R + (6 if i % 2 == 0 else -2), a))
        b.append(path(smooth_closed(pts, 0.6), fill=cd, **stroke(OUTLINE, OUTLINE_W)))
        b.append(circle(cx, cy - 3, R - 16, fill=face, stroke=cd, stroke_width=DETAIL_W))
    elif shape == "star":
        pts = star_pts(cx, cy, R + 10, R * 0.72, 8, -90)
        b.append(path(rounded_poly(pts, 8), fill=cd, **stroke(OUTLINE, OUTLINE_W)))
        b.append(circle(cx, cy - 3, R - 16, fill=face, stroke=cd, stroke_width=DETAIL_W))
    elif shape == "crest":
        # a faceted gem with wings of light
        for s in (-1, 1):
            wing = [(cx + s * 30, cy - 30), (cx + s * 96, cy - 46), (cx + s * 84, cy - 18), (cx + s * 98, cy + 4),
                    (cx + s * 80, cy + 20), (cx + s * 40, cy + 24)]
            b.append(path(rounded_poly(wing, 8), fill=ra if s < 0 else rb, **stroke(OUTLINE, OUTLINE_W)))
        gem = [(cx, cy - R - 6), (cx + R * 0.9, cy - R * 0.32), (cx + R * 0.62, cy + R * 0.74),
               (cx - R * 0.62, cy + R * 0.74), (cx - R * 0.9, cy - R * 0.32)]
        b.append(path(rounded_poly(gem, 10), fill=face, **stroke(OUTLINE, OUTLINE_W)))
        inner = [(cx, cy - R * 0.55), (cx + R * 0.55, cy - R * 0.15), (cx + R * 0.36, cy + R * 0.48),
                 (cx - R * 0.36, cy + R * 0.48), (cx - R * 0.55, cy - R * 0.15)]
        b.append(path(rounded_poly(inner, 6), fill=cl, fill_opacity=0.6, stroke=cd, stroke_width=3))
        for p, q in zip(gem, inner):
            b.append(line(p[0], p[1], q[0], q[1], stroke=cd, stroke_width=3))
    # shine
    b.append(path("M%s %s A%s %s 0 0 1 %s %s" % (f(cx - R * 0.62), f(cy - R * 0.1), f(R * 0.64), f(R * 0.64),
                                                f(cx - R * 0.05), f(cy - R * 0.64)),
                  fill="none", stroke="#ffffff", stroke_opacity=0.7, stroke_width=6, stroke_linecap="round"))
    b += emblem(emb, cx, cy - 2, 70, cd, cl)
    # sparkles on the top ranks
    if idx >= 7:
        for (x, y, r) in ((30, 70, 10), (172, 96, 8), (160, 226, 7)):
            b.append(path(rounded_poly(star_pts(x, y, r, r * 0.3, 4, -90), 1), fill="#ffffff",
                          stroke=OUTLINE, stroke_width=2.5))
    d.add(group(b, filter=d.shadow(blur=4, dy=5, opacity=0.32)))
    return write(root, "ui/medals/medal_%02d_%s.svg" % (idx, name), d)


def build(root):
    out = []
    out.append(panel(root, "panel_light", P["cream2"], P["cream"], "#fffaf1"))
    out.append(panel(root, "panel_dark", P["choc"], "#6b4529", P["choc"], inner_line=None))
    out.append(panel_wood(root))
    out.append(panel_inset(root))
    out.append(panel_card(root))
    for n, c in BUTTONS.items():
        out.append(button(root, n, c))
    for n in ("green", "orange", "blue", "grey"):
        out.append(button_round(root, n, BUTTONS[n]))
    out.append(button_close(root))
    out.append(toggle(root, True))
    out.append(toggle(root, False))
    out += slider(root)
    out += tabs(root)
    out += progress(root)
    out.append(toast(root))
    out.append(ribbon(root))
    out.append(ribbon(root, "ribbon_banner_blue", P["blue"], P["blue_l"], P["blue_d"], P["blue_dd"]))
    out.append(coin_bar(root))
    out.append(badge_dot(root))
    out.append(badge_new(root))
    out.append(divider(root))
    out.append(spinner(root))
    out.append(icon_coin(root))
    out.append(icon_coin_stack(root))
    out += icon_star(root)
    out.append(icon_lock(root))
    out.append(icon_tick(root))
    out.append(icon_ad(root))
    out.append(icon_gift(root))
    out.append(icon_settings(root))
    out += icon_sound(root)
    out += icon_music(root)
    out += icon_vibration(root)
    out.append(icon_home(root))
    out.append(icon_replay(root))
    out += icon_arrows(root)
    out.append(icon_palette(root))
    out.append(hand_pointer(root))
    out.append(icon_shop(root))
    out.append(icon_missions(root))
    out.append(icon_collection(root))
    out.append(icon_calendar(root))
    out.append(icon_trophy(root))
    out.append(icon_chisel(root))
    out.append(icon_plus(root))
    out.append(icon_info(root))
    out.append(icon_privacy(root))
    out.append(icon_heart(root))
    out.append(icon_tip_coin_plus(root))
    for i, spec in enumerate(RANKS):
        out.append(medal(root, i, spec))
    out += build_extras(root)
    return out


# --------------------------------------------------------------------------- extras for panels and tabs

def icon_repair(root):
    """The repair-pattern offer: a wrench crossed with a magic wand."""
    d = icon_doc()
    b = []
    wr = [rect(56, 30, 16, 78, 8, fill=P["steel"], **stroke(OUTLINE, OUTLINE_W)),
          path("M44 14 A26 26 0 1 0 84 14 L76 30 H52 Z", fill=P["steel"], **stroke(OUTLINE, OUTLINE_W)),
          rect(52, 96, 24, 24, 10, fill=P["steel_d"], **stroke(OUTLINE, OUTLINE_W))]
    b.append(group(wr, transform="rotate(40 64 64)"))
    wand = [rect(58, 36, 12, 84, 6, fill=P["choc"], **stroke(OUTLINE, OUTLINE_W)),
            rect(58, 36, 12, 16, 4, fill="#ffffff")]
    b.append(group(wand, transform="rotate(-40 64 64)"))
    b.append(path(rounded_poly(star_pts(30, 28, 20, 9), 2), fill=P["gold"], **stroke(OUTLINE, DETAIL_W)))
    b.append(circle(104, 22, 5, fill="#ffffff", stroke=OUTLINE, stroke_width=2.5))
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_repair.svg", d)


def icon_speed(root):
    d = icon_doc()
    g = d.lin("bolt", [(0, P["gold_l"]), (1, P["gold_d"])])
    b = [path(rounded_poly([(74, 8), (26, 72), (58, 72), (48, 120), (102, 50), (68, 50), (82, 8)], 5), fill=g,
              **stroke(OUTLINE, OUTLINE_W)),
         path("M70 18 L40 62", fill="none", stroke="#ffffff", stroke_opacity=0.6, stroke_width=5,
              stroke_linecap="round")]
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_speed.svg", d)


def icon_sell(root):
    d = icon_doc()
    g = d.lin("tag", [(0, P["orange_l"]), (1, P["orange_d"])])
    tag = rounded_poly([(58, 12), (112, 12), (116, 66), (62, 120), (8, 66)], 10)
    b = [path(tag, fill=g, **stroke(OUTLINE, OUTLINE_W), transform="rotate(0 64 64)"),
         circle(94, 34, 10, fill=P["cream"], **stroke(OUTLINE, DETAIL_W))]
    b += coin_shape(d, 60, 70, 22, "sellc")
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_sell.svg", d)


def icon_crown(root):
    d = icon_doc()
    g = d.lin("crown", [(0, P["gold_l"]), (0.5, P["gold"]), (1, P["gold_d"])])
    pts = [(14, 104), (10, 40), (40, 68), (64, 22), (88, 68), (118, 40), (114, 104)]
    b = [path(rounded_poly(pts, 6), fill=g, **stroke(OUTLINE, OUTLINE_W)),
         rect(14, 96, 100, 18, 6, fill=P["gold_d"], **stroke(OUTLINE, OUTLINE_W))]
    for x, c in ((40, P["red"]), (64, P["blue"]), (88, P["green"])):
        b.append(circle(x, 84, 8, fill=c, stroke=OUTLINE, stroke_width=3))
    for x, y in ((10, 40), (64, 22), (118, 40)):
        b.append(circle(x, y, 7, fill=P["gold_l"], **stroke(OUTLINE, DETAIL_W)))
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/icon_crown.svg", d)


def icon_categories(root):
    out = []
    # table
    d = icon_doc()
    b = [rect(10, 40, 108, 18, 6, fill=P["wood_l"], **stroke(OUTLINE, OUTLINE_W)),
         rect(18, 56, 92, 16, 4, fill=P["wood"], **stroke(OUTLINE, OUTLINE_W))]
    for x in (24, 90):
        b.append(rect(x, 70, 14, 48, 5, fill=P["wood_d"], **stroke(OUTLINE, OUTLINE_W)))
    b.append(path(vase_path(64, 42, 0.45), fill=P["blue"], **stroke(OUTLINE, DETAIL_W)))
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    out.append(write(root, "ui/icon_table.svg", d))
    # curtain
    d = icon_doc()
    b = [rect(6, 12, 116, 14, 7, fill=P["wood_d"], **stroke(OUTLINE, OUTLINE_W)),
         rect(24, 26, 80, 84, 6, fill=P["blue_l"], stroke=OUTLINE, stroke_width=DETAIL_W)]
    for s in (-1, 1):
        x0 = 64 + s * 58
        b.append(path("M%s 24 L%s 24 Q%s 70 %s 116 L%s 116 Q%s 70 %s 24 Z" % (
            f(x0), f(x0 - s * 34), f(x0 - s * 20), f(x0 - s * 10), f(x0), f(x0 + s * 4), f(x0)),
            fill=P["red"], **stroke(OUTLINE, OUTLINE_W)))
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    out.append(write(root, "ui/icon_curtain.svg", d))
    # flower pot
    d = icon_doc()
    b = [path("M64 70 V40", fill="none", **stroke(P["green_d"], 7))]
    for k in range(6):
        px, py = arc_pt(64, 34, 16, k * 60)
        b.append(circle(px, py, 11, fill=P["pink"], stroke=OUTLINE, stroke_width=3))
    b.append(circle(64, 34, 9, fill=P["gold"], stroke=OUTLINE, stroke_width=3))
    b.append(path("M40 64 Q30 50 34 44 Q50 50 58 68 Z", fill=P["green"], stroke=OUTLINE, stroke_width=3))
    b.append(path(rounded_poly([(30, 72), (98, 72), (88, 120), (40, 120)], 8), fill=P["orange_d"],
                  **stroke(OUTLINE, OUTLINE_W)))
    b.append(rect(24, 66, 80, 16, 6, fill=P["orange"], **stroke(OUTLINE, OUTLINE_W)))
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    out.append(write(root, "ui/icon_flower.svg", d))
    # toy: a little teddy face
    d = icon_doc()
    fur = "#c98b4f"
    b = [circle(32, 34, 18, fill=fur, **stroke(OUTLINE, OUTLINE_W)), circle(96, 34, 18, fill=fur,
                                                                             **stroke(OUTLINE, OUTLINE_W)),
         circle(64, 70, 48, fill=fur, **stroke(OUTLINE, OUTLINE_W)),
         ellipse(64, 88, 22, 16, fill="#f3d2a2", stroke=OUTLINE, stroke_width=DETAIL_W),
         ellipse(64, 80, 8, 5, fill=OUTLINE), circle(46, 62, 6, fill=OUTLINE), circle(82, 62, 6, fill=OUTLINE),
         path("M56 92 Q64 98 72 92", fill="none", **stroke(OUTLINE, 3))]
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    out.append(write(root, "ui/icon_toy.svg", d))
    return out


def badge_vip(root):
    w, h = 200, 96
    d = Doc(w, h)
    g = d.lin("vip", [(0, P["gold_l"]), (0.5, P["gold"]), (1, P["gold_d"])])
    b = [path(rounded_poly([(10, 14), (190, 14), (174, 48), (190, 82), (10, 82), (26, 48)], 6), fill=g,
              **stroke(OUTLINE, OUTLINE_W))]
    lw = dict(fill="none", stroke=OUTLINE, stroke_width=9, stroke_linecap="round", stroke_linejoin="round")
    # V I P drawn as strokes
    b.append(path("M62 30 L76 66 L90 30", **lw))
    b.append(path("M104 30 V66", **lw))
    b.append(path("M120 66 V30 H132 Q146 30 146 42 Q146 54 132 54 H120", **lw))
    b.append(path(rounded_poly(star_pts(40, 48, 13, 6), 2), fill="#ffffff", stroke=OUTLINE, stroke_width=3))
    b.append(path(rounded_poly(star_pts(164, 48, 13, 6), 2), fill="#ffffff", stroke=OUTLINE, stroke_width=3))
    d.add(group(b, filter=d.shadow(blur=3, dy=4, opacity=0.3)))
    return write(root, "ui/badge_vip.svg", d)


def sunburst(root):
    """Soft rays behind rewards and rank-ups; rotate it slowly."""
    s = 800
    d = Doc(s, s)
    g = d.rad("sunfade", [(0, "#fff4c2", 0.95), (0.55, "#ffe08a", 0.5), (1, "#ffe08a", 0)])
    mask = "sunmask"
    d.define(mask, '<mask id="%s"><rect width="%d" height="%d" fill="url(#sunfade)"/></mask>' % (mask, s, s))
    rays = []
    n = 16
    for i in range(n):
        a0 = i * 360.0 / n
        p1 = arc_pt(s / 2, s / 2, s * 0.7, a0 - 360.0 / n / 4)
        p2 = arc_pt(s / 2, s / 2, s * 0.7, a0 + 360.0 / n / 4)
        rays.append(path(poly([(s / 2, s / 2), p1, p2]), fill="#ffffff"))
    d.add(group([rect(0, 0, s, s, 0, fill="#ffffff", fill_opacity=0.35)] + rays, mask="url(#%s)" % mask))
    return write(root, "ui/sunburst.svg", d)


def logo(root):
    """The game's title on a hanging wooden sign, for the start-up and loading screens."""
    w, h = 860, 420
    d = Doc(w, h)
    woodg = d.lin("logo_wood", [(0, "#e8ab6a"), (1, P["wood_d"])])
    b = []
    for x in (210, w - 210):
        b.append(line(x, 0, x, 90, stroke=OUTLINE, stroke_width=8))
        b.append(circle(x, 92, 10, fill=P["steel"], **stroke(OUTLINE, DETAIL_W)))
    b.append(rect(30, 80, w - 60, 250, 60, fill=woodg, **stroke(OUTLINE, OUTLINE_W)))
    for y, op in ((120, 0.25), (300, 0.25), (140, 0.12)):
        b.append(line(90, y, w - 90, y, stroke=P["wood_ddd"], stroke_opacity=op, stroke_width=4,
                      stroke_linecap="round"))
    b.append(rect(56, 106, w - 112, 198, 42, fill="none", stroke="#ffe0b0", stroke_opacity=0.5, stroke_width=5))
    # a turned spindle lying across the top of the sign
    prof = [(0, 16), (30, 22), (60, 12), (90, 26), (120, 30), (150, 18), (180, 24), (200, 14), (230, 20), (260, 16)]
    top = [(300 + x, 70 - y) for x, y in prof]
    bot = [(300 + x, 70 + y) for x, y in reversed(prof)]
    sg = d.lin("logo_spindle", [(0, "#fbe0b8"), (0.5, P["wood_l"]), (1, P["wood"])])
    b.append(path(smooth_closed(top + bot, 0.3), fill=sg, **stroke(OUTLINE, OUTLINE_W)))
    for x in (360, 450, 500):
        b.append(line(x, 52, x, 88, stroke=P["wood_d"], stroke_width=3))
    text = ('<text x="%d" y="%d" font-family="DejaVu Sans" font-weight="bold" font-size="150" text-anchor="middle"'
            ' %s>Spindle</text>')
    b.append(text % (w / 2, 268, 'fill="none" stroke="%s" stroke-width="26" stroke-linejoin="round"' % OUTLINE))
    b.append(text % (w / 2, 268, 'fill="url(#logo_txt)"'))
    d.lin("logo_txt", [(0, "#fff6e6"), (0.6, P["gold_l"]), (1, P["gold"])])
    b.append(text % (w / 2, 268, 'fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="3"'))
    # a few chips flying off
    for x, y, r in ((120, 60, 20), (760, 40, -30), (700, 360, 15)):
        b.append(path("M0 10 Q6 -4 24 -2 Q36 0 42 10 Q30 4 20 6 Q8 8 0 10 Z", fill=P["wood_l"],
                      stroke=OUTLINE, stroke_width=3, transform="translate(%d %d) rotate(%d)" % (x, y, r)))
    d.add(group(b, filter=d.shadow(blur=6, dy=8, opacity=0.35)))
    return write(root, "ui/logo.svg", d)


def build_extras(root):
    out = [icon_repair(root), icon_speed(root), icon_sell(root), icon_crown(root), badge_vip(root), sunburst(root),
           logo(root)]
    out += icon_categories(root)
    return out
