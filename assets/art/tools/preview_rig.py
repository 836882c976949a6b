#!/usr/bin/env python3
"""Assembles customers in their rest pose from rig.json, to check the parts fit.

  python3 assets/art/tools/preview_rig.py build/assets out.png [mouth] [eyes] [brows]
"""

import json
import os
import subprocess
import sys


def place(parts, name, cache):
    if name in cache:
        return cache[name]
    p = parts[name]
    if p["parent"] is None:
        ox, oy = 0.0, 0.0
    else:
        px, py = place(parts, p["parent"], cache)
        ox, oy = px + p["at"][0], py + p["at"][1]
    # top-left of this image so that its pivot lands on (ox, oy)
    cache[name] = (ox - p["pivot"][0], oy - p["pivot"][1])
    return cache[name]


def main():
    base, out = sys.argv[1], sys.argv[2]
    mouth = sys.argv[3] if len(sys.argv) > 3 else "neutral"
    eyes = sys.argv[4] if len(sys.argv) > 4 else "open"
    brows = sys.argv[5] if len(sys.argv) > 5 else "neutral"
    names = json.load(open(os.path.join(base, "art/customers/characters.json")))
    cell_w, cell_h = 520, 900
    svg = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" '
           'height="%d"><rect width="100%%" height="100%%" fill="#cfe3c4"/>' % (cell_w * len(names), cell_h)]
    for i, n in enumerate(names):
        rig = json.load(open(os.path.join(base, "art/customers/%s/rig.json" % n)))
        parts = rig["parts"]
        att = rig["attachments"]
        cache = {}
        for k in parts:
            place(parts, k, cache)
        ox = i * cell_w + cell_w / 2
        oy = cell_h - 40
        for k, p in sorted(parts.items(), key=lambda kv: kv[1]["z"]):
            img = p["image"]
            if k == "mouth":
                img = att["mouth"][mouth]
            elif k == "eyes":
                img = att["eyes"][eyes]
            elif k == "brows":
                img = att["brows"][brows]
            x, y = cache[k]
            svg.append('<image x="%.1f" y="%.1f" width="%d" height="%d" xlink:href="%s"/>'
                       % (ox + x, oy + y, p["size"][0], p["size"][1], img))
    svg.append("</svg>")
    tmp = os.path.join(base, "_rig.svg")
    open(tmp, "w").write("\n".join(svg))
    subprocess.check_call(["rsvg-convert", "-o", out, tmp])
    os.remove(tmp)


if __name__ == "__main__":
    main()
