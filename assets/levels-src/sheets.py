#!/usr/bin/env python3
"""Contact sheets of the built catalogue, to look at: every painting's solution with its name and
its score beside it. One PNG per basic difficulty (its five galleries, one row each), one per
year, one for the weekly paintings and one for the frescos.

Usage: sheets.py OUT_FOLDER [--levels assets/levels] [--tool build/dev/app/gridora-levels]
The scores come from `gridora-levels rate` when the tool is there.
"""
import argparse
import json
import math
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FONT = os.path.join(ROOT, "assets", "fonts", "NotoSansSC-Regular.otf")
DIFFICULTIES = ["easy", "medium", "hard", "expert", "bonus1", "bonus2", "bonus3"]
COLOR = re.compile(r'<colors r="([^"]+)" g="([^"]+)" b="([^"]+)"><slots>([^<]*)</slots></colors>')
LINE = re.compile(r"<line>")
COLUMN = re.compile(r"<column>")


def read_level(path):
    text = open(path, encoding="utf-8").read()
    lines, columns = len(LINE.findall(text)), len(COLUMN.findall(text))
    cells = [(255, 0, 255)] * (lines * columns)
    for r, g, b, slots in COLOR.findall(text):
        rgb = tuple(int(round(float(v) * 255)) for v in (r, g, b))
        for s in slots.split(","):
            if s:
                cells[int(s)] = rgb
    return lines, columns, cells


def draw_painting(levels_dir, painting, cell):
    tiles = [read_level(os.path.join(levels_dir, f)) for f in painting["files"]]
    across = max(1, painting["numberOfColumn"])
    down = math.ceil(len(tiles) / across)
    lines, columns = tiles[0][0], tiles[0][1]
    img = Image.new("RGB", (across * columns * cell, down * lines * cell), "#444")
    d = ImageDraw.Draw(img)
    for i, (l, c, cells) in enumerate(tiles):
        tx, ty = i % across, i // across
        for k, rgb in enumerate(cells):
            x, y = tx * columns + k % c, ty * lines + k // c
            d.rectangle([x * cell, y * cell, (x + 1) * cell - 1, (y + 1) * cell - 1], fill=rgb)
    return img


def score_of(tool, path):
    if not tool:
        return None
    out = subprocess.run([tool, "rate", path], capture_output=True, text=True).stdout
    m = re.search(r"^score: ([0-9.]+)", out, re.M)
    return float(m.group(1)) if m else None


def sheet(title, rows, out, cell, per_row):
    """rows: list of (row title, [(image, label lines)])."""
    font = ImageFont.truetype(FONT, 13)
    head = ImageFont.truetype(FONT, 18)
    blocks = []
    for row_title, items in rows:
        if not items:
            continue
        w = max(max(im.width for im, _ in items) + 16, 130)
        h = max(im.height for im, _ in items) + 16 + 16 * max(len(lab) for _, lab in items)
        n = min(per_row, len(items))
        lines = math.ceil(len(items) / per_row)
        block = Image.new("RGB", (n * w + 20, 30 + lines * h), "#f4f1ea")
        d = ImageDraw.Draw(block)
        d.text((10, 5), row_title, fill="#222", font=head)
        for i, (im, label) in enumerate(items):
            x0, y0 = 10 + (i % per_row) * w, 30 + (i // per_row) * h
            block.paste(im, (x0 + (w - im.width) // 2, y0))
            for j, text in enumerate(label):
                d.text((x0 + 4, y0 + im.height + 3 + 16 * j), text, fill="#222" if j == 0 else "#555", font=font)
        blocks.append(block)
    width = max(b.width for b in blocks)
    total = Image.new("RGB", (width, 40 + sum(b.height for b in blocks)), "#f4f1ea")
    ImageDraw.Draw(total).text((10, 8), title, fill="#000", font=ImageFont.truetype(FONT, 22))
    y = 40
    for b in blocks:
        total.paste(b, (0, y))
        y += b.height
    total.save(out)
    print("%s: %d paintings" % (out, sum(len(items) for _, items in rows)))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("out")
    ap.add_argument("--levels", default=os.path.join(ROOT, "assets", "levels"))
    ap.add_argument("--names", default=os.path.join(HERE, "painting_names.json"))
    ap.add_argument("--tool", default=os.path.join(ROOT, "build", "dev", "app", "gridora-levels"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    index = json.load(open(os.path.join(args.levels, "catalogue.json"), encoding="utf-8"))
    names = {n["key"]: n for n in json.load(open(args.names, encoding="utf-8"))}
    tool = args.tool if os.access(args.tool, os.X_OK) else None

    def label(p, with_score):
        n = names.get(p["key"], {})
        text = [n.get("en", p["key"])[:20], n.get("zh", "")[:12]]
        if with_score:
            with ThreadPoolExecutor(8) as pool:
                scores = [s for s in pool.map(lambda f: score_of(tool, os.path.join(args.levels, f)), p["files"]) if s is not None]
            if scores:
                text.append("#%d  %.1f" % (p["id"], sum(scores) / len(scores)) if len(scores) == 1 else
                            "#%d  %.1f-%.1f" % (p["id"], min(scores), max(scores)))
        return text

    basic = sorted((p for p in index if p["group"] == "basic"), key=lambda p: p["id"])
    for d, name in enumerate(DIFFICULTIES):
        rows = []
        for g in range(5):
            ps = [p for p in basic if d * 100 + g * 20 < p["id"] <= d * 100 + (g + 1) * 20]
            rows.append(("%s gallery %d" % (name, g + 1), [(draw_painting(args.levels, p, 6), label(p, True)) for p in ps]))
        sheet("Basic: %s" % name, rows, os.path.join(args.out, "basic-%d-%s.png" % (d + 1, name)), 6, 20)
    years = sorted((p for p in index if p["group"] == "years"), key=lambda p: p["id"])
    for y in range(5):
        ps = [p for p in years if y * 52 < p["id"] <= (y + 1) * 52]
        sheet("Year %d" % (y + 1), [("year %d" % (y + 1), [(draw_painting(args.levels, p, 3), label(p, True)) for p in ps])],
              os.path.join(args.out, "year-%d.png" % (y + 1)), 3, 13)
    weekly = sorted((p for p in index if p["group"] == "weekly"), key=lambda p: p["id"])
    sheet("Weekly paintings", [("weeks 1-52", [(draw_painting(args.levels, p, 3), label(p, True)) for p in weekly])],
          os.path.join(args.out, "weekly.png"), 3, 13)
    frescos = sorted((p for p in index if p["group"] == "fresco"), key=lambda p: p["id"])
    sheet("Frescos", [("fresco %d" % p["id"], [(draw_painting(args.levels, p, 4), label(p, True))]) for p in frescos],
          os.path.join(args.out, "fresco.png"), 4, 1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
