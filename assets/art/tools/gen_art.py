#!/usr/bin/env python3
"""Writes every SVG of assets/art (and the small JSON notes beside them).

The SVGs are the sources the build rasterises; this script is how they are authored, so
palette, outline weight and shadows stay the same everywhere. Run it after editing a
module here:  python3 assets/art/tools/gen_art.py
"""

import json
import re
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(HERE)  # assets/art

import ui  # noqa: E402

MODULES = [ui]
for name in ("play", "customers", "home", "decor"):
    if os.path.exists(os.path.join(HERE, name + ".py")):
        MODULES.append(__import__(name))


def dump(rel, obj):
    p = os.path.join(ROOT, rel)
    txt = json.dumps(obj, indent=1, sort_keys=True) + "\n"
    # keep short number lists on one line
    txt = re.sub(r"\[\s*([-0-9.,\s]+?)\s*\]", lambda m: "[" + ", ".join(m.group(1).split()).replace(",,", ",") + "]", txt)
    if not os.path.exists(p) or open(p).read() != txt:
        with open(p, "w") as fh:
            fh.write(txt)


def main():
    inventory = []
    for m in MODULES:
        inventory += m.build(ROOT)
    dump("ui/slices.json", {"art/%s.png" % k: v for k, v in ui.SLICES.items()})
    for m in MODULES:
        if hasattr(m, "notes"):
            for rel, obj in m.notes().items():
                dump(rel, obj)
    # drop SVGs no module writes any more
    made = {rel for rel, _, _ in inventory}
    for dirpath, _, files in os.walk(ROOT):
        if dirpath.startswith(HERE):
            continue
        for fn in files:
            if fn.endswith(".svg"):
                rel = os.path.relpath(os.path.join(dirpath, fn), ROOT)
                if rel not in made:
                    os.remove(os.path.join(dirpath, fn))
    if "--list" in sys.argv:
        for rel, w, h in sorted(inventory):
            print("art/%s %dx%d" % (rel[:-4] + ".png", w, h))
    else:
        print("gen_art: %d SVGs" % len(inventory))


if __name__ == "__main__":
    main()
