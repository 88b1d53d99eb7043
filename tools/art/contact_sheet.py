#!/usr/bin/env python3
"""Writes one PNG showing every picture under assets/sprites, plus cats dressed in several
combinations of items, so the art can be judged at a glance.

Usage: tools/art/contact_sheet.py [OUT.png] [--sections]   (default build/contact_sheet.png;
--sections also writes one sheet per folder next to it). Needs rsvg-convert.
"""
import base64
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folders free of caches
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, HERE)
from cats import DRAW_ORDER  # noqa: E402

CELL, LABEL, COLS = 150, 18, 12
BG = "#FFF6E8"
# Tiles sit on a grey checkerboard so that white, tintable pictures show too.
CHECKER = ('<defs><pattern id="chk" width="20" height="20" patternUnits="userSpaceOnUse">'
           '<rect width="20" height="20" fill="#F4F1EC"/><rect width="10" height="10" fill="#DCD6CE"/>'
           '<rect x="10" y="10" width="10" height="10" fill="#DCD6CE"/></pattern></defs>')


def data_uri(rel):
    with open(os.path.join(ASSETS, rel), "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode()


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;")


def dressed(cat, hat, glasses, collar, box):
    layers = {l: f"sprites/cats/{cat}/{l}.png" for l in DRAW_ORDER}
    layers.update({"hat": f"sprites/hats/{hat}.png", "glasses": f"sprites/glasses/{glasses}.png",
                   "collar": f"sprites/collars/{collar}.png", "box": f"sprites/boxes/{box}.png"})
    return [layers[l] for l in DRAW_ORDER]


def sections():
    out = []
    items = json.load(open(os.path.join(ASSETS, "data", "items.json")))
    by = {}
    for it in items:
        by.setdefault(it["Type"], []).append(it["Name"])
    combos = []
    n = len(by["Cats"])
    for i in range(24):
        combos.append((f"dressed {i}", dressed(by["Cats"][1 + i % (n - 1)] if i else "mewlor_classic",
                                               by["Hats"][(i * 5 + 1) % len(by["Hats"])],
                                               by["Glasses"][(i * 3) % len(by["Glasses"])],
                                               by["Collars"][(i * 7 + 1) % len(by["Collars"])],
                                               by["Boxes"][(i * 2) % len(by["Boxes"])])))
    combos.insert(1, ("dummy_cat preview", dressed("dummy_cat", "empty", "empty", "collar_black", "paper_craft")))
    out.append(("dressed cats", combos, 2))
    root = os.path.join(ASSETS, "sprites")
    for folder in sorted(os.listdir(root)):
        entries = []
        for dirpath, _, files in sorted(os.walk(os.path.join(root, folder))):
            for f in sorted(files):
                if f.endswith(".png"):
                    rel = os.path.relpath(os.path.join(dirpath, f), ASSETS)
                    entries.append((os.path.relpath(os.path.join(dirpath, f), os.path.join(root, folder))[:-4], [rel]))
        out.append((folder, entries, 1))
    return out


def sheet(secs, path):
    parts, y = [], 10
    for title, entries, big in secs:
        parts.append(f'<text x="10" y="{y + 26}" font-family="DejaVu Sans" font-size="26" font-weight="bold" fill="#4B3A3A">{esc(title)}</text>')
        y += 40
        cell = CELL * big
        cols = max(1, COLS // big)
        for i, (label, layers) in enumerate(entries):
            x0, y0 = 10 + (i % cols) * CELL * (COLS // cols), y + (i // cols) * (cell + LABEL)
            parts.append(f'<rect x="{x0 + 2}" y="{y0 + 2}" width="{cell - 4}" height="{cell - 4}" rx="10" fill="url(#chk)" stroke="#E8DCCB"/>')
            for rel in layers:
                parts.append(f'<image x="{x0 + 6}" y="{y0 + 6}" width="{cell - 12}" height="{cell - 12}" '
                             f'preserveAspectRatio="xMidYMid meet" href="{data_uri(rel)}"/>')
            parts.append(f'<text x="{x0 + cell / 2}" y="{y0 + cell + 12}" font-family="DejaVu Sans" font-size="11" '
                         f'text-anchor="middle" fill="#4B3A3A">{esc(label[-24:])}</text>')
        rows = (len(entries) + cols - 1) // cols
        y += rows * (cell + LABEL) + 16
    width = 20 + COLS * CELL
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{y}" viewBox="0 0 {width} {y}">'
           f'<rect width="100%" height="100%" fill="{BG}"/>' + CHECKER + "".join(parts) + "</svg>")
    tmp = path[:-4] + ".svg"
    with open(tmp, "w") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", tmp, "-o", path], check=True)
    os.remove(tmp)
    print(path)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    out = args[0] if args else os.path.join(ROOT, "build", "contact_sheet.png")
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    secs = sections()
    sheet(secs, out)
    if "--sections" in sys.argv:
        for s in secs:
            sheet([s], out[:-4] + "_" + s[0].replace(" ", "_") + ".png")


if __name__ == "__main__":
    main()
