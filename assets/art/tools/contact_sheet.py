#!/usr/bin/env python3
"""Lays the rasterised PNGs of one art folder out on a sheet to look at them together.

  python3 assets/art/tools/contact_sheet.py build/assets art/ui out.png [cell] [bg]
"""

import os
import struct
import subprocess
import sys


def png_size(p):
    with open(p, "rb") as fh:
        head = fh.read(24)
    return struct.unpack(">II", head[16:24])


def main():
    base, folder, out = sys.argv[1], sys.argv[2], sys.argv[3]
    cell = int(sys.argv[4]) if len(sys.argv) > 4 else 220
    bg = sys.argv[5] if len(sys.argv) > 5 else "#8fb3a0"
    files = []
    for dp, _, fs in os.walk(os.path.join(base, folder)):
        for fn in sorted(fs):
            if fn.endswith(".png"):
                files.append(os.path.relpath(os.path.join(dp, fn), base))
    files.sort()
    cols = 6
    rows = (len(files) + cols - 1) // cols
    W, H = cols * cell, rows * (cell + 24)
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             'width="%d" height="%d">' % (W, H), '<rect width="100%%" height="100%%" fill="%s"/>' % bg]
    for i, rel in enumerate(files):
        w, h = png_size(os.path.join(base, rel))
        k = min(1.0, (cell - 16) / max(w, h))
        dw, dh = w * k, h * k
        x = (i % cols) * cell + (cell - dw) / 2
        y = (i // cols) * (cell + 24) + (cell - dh) / 2
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#000" fill-opacity="0.06"/>'
                     % ((i % cols) * cell + 4, (i // cols) * (cell + 24) + 4, cell - 8, cell + 16))
        parts.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="%s"/>' % (x, y, dw, dh, rel))
        parts.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="12" text-anchor="middle" '
                     'fill="#222">%s %dx%d</text>' % ((i % cols) * cell + cell / 2, (i // cols) * (cell + 24) + cell + 12,
                                                     os.path.basename(rel)[:-4], w, h))
    parts.append("</svg>")
    sheet = os.path.join(base, "_sheet.svg")
    with open(sheet, "w") as fh:
        fh.write("\n".join(parts))
    subprocess.check_call(["rsvg-convert", "-o", out, sheet])
    os.remove(sheet)


if __name__ == "__main__":
    main()
