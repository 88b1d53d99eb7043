#!/usr/bin/env python3
"""Reads, checks and draws the pixel-art sources of the basic paintings (format in README.md)."""
import argparse
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = os.path.join(HERE, "..", "..", "fonts", "NotoSansSC-Regular.otf")

# folder: (columns, lines, fewest colours, most colours)
BOARDS = {
    "easy": (5, 5, 2, 3),
    "medium": (5, 10, 3, 4),
    "hard": (10, 10, 3, 4),
    "expert": (10, 10, 4, 6),
    "bonus1": (10, 15, 4, 5),
    "bonus2": (10, 15, 5, 7),
    "bonus3": (10, 15, 5, 9),
}
MIN_DISTINCT_OKLAB = 0.05
FILE_NAME = re.compile(r"^([1-5])-[a-z0-9-]+\.txt$")
SLUG = re.compile(r"^\[([a-z0-9-]+)\]$")
COLOR = re.compile(r"^#[0-9a-fA-F]{6}$")


class Picture:
    def __init__(self, path, line, slug):
        self.path, self.line, self.slug = path, line, slug
        self.en = self.zh = None
        self.colors = {}
        self.rows = []


class Theme:
    def __init__(self, path, difficulty, gallery):
        self.path, self.difficulty, self.gallery = path, difficulty, gallery
        self.en = self.zh = None
        self.pictures = []


def oklab(hex_color):
    def lin(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(int(hex_color[i:i + 2], 16)) for i in (1, 3, 5))
    l = 0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b
    m = 0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b
    s = 0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b
    l, m, s = (math.copysign(abs(v) ** (1 / 3), v) for v in (l, m, s))
    return (0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s)


def read_theme(path, difficulty, gallery, errors):
    theme = Theme(path, difficulty, gallery)
    picture = None
    where = lambda n: "%s:%d" % (os.path.relpath(path, HERE), n)
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n").rstrip()
            if line.startswith("#") and not COLOR.match(line):
                continue
            if not line:
                continue
            m = SLUG.match(line)
            if m:
                picture = Picture(path, n, m.group(1))
                theme.pictures.append(picture)
                continue
            key, sep, value = line.partition(":")
            if sep and key in ("theme", "zh", "en", "colors") and (picture is None or not picture.rows):
                value = value.strip()
                if picture is None:
                    if key == "theme":
                        theme.en = value
                    elif key == "zh":
                        theme.zh = value
                    else:
                        errors.append("%s: '%s' before the first picture" % (where(n), key))
                elif key == "en":
                    picture.en = value
                elif key == "zh":
                    picture.zh = value
                elif key == "colors":
                    parts = value.split()
                    if len(parts) % 2:
                        errors.append("%s: colours come in pairs of a character and #rrggbb" % where(n))
                    for ch, color in zip(parts[0::2], parts[1::2]):
                        if len(ch) != 1 or not COLOR.match(color):
                            errors.append("%s: bad colour pair '%s %s'" % (where(n), ch, color))
                        elif ch in picture.colors:
                            errors.append("%s: character '%s' listed twice" % (where(n), ch))
                        else:
                            picture.colors[ch] = color.lower()
                else:
                    errors.append("%s: '%s' outside a picture" % (where(n), key))
                continue
            if picture is None:
                errors.append("%s: grid line before the first [slug]" % where(n))
                continue
            picture.rows.append(line)
    if not theme.en or not theme.zh:
        errors.append("%s: the theme needs 'theme:' and 'zh:' lines" % where(1))
    return theme


def check_picture(p, board, errors):
    columns, lines, fewest, most = board
    where = "%s:%d [%s]" % (os.path.relpath(p.path, HERE), p.line, p.slug)
    if not p.en or not p.zh:
        errors.append("%s: needs 'en:' and 'zh:'" % where)
    if len(p.rows) != lines or any(len(r) != columns for r in p.rows):
        errors.append("%s: grid is %s, the board is %d columns x %d lines" % (
            where, "x".join(str(len(r)) for r in p.rows) or "empty", columns, lines))
        return
    used = set("".join(p.rows))
    unknown = used - set(p.colors)
    if unknown:
        errors.append("%s: characters without a colour: %s" % (where, "".join(sorted(unknown))))
    unused = set(p.colors) - used
    if unused:
        errors.append("%s: colours never used: %s" % (where, "".join(sorted(unused))))
    if not fewest <= len(used) <= most:
        errors.append("%s: %d colours, this difficulty takes %d-%d" % (where, len(used), fewest, most))
    labs = {ch: oklab(c) for ch, c in p.colors.items() if ch in used}
    keys = sorted(labs)
    for i, a in enumerate(keys):
        for b in keys[i + 1:]:
            d = math.dist(labs[a], labs[b])
            if d < MIN_DISTINCT_OKLAB:
                errors.append("%s: colours '%s' and '%s' are only %.3f apart in OKLab (need %.2f)" % (
                    where, a, b, d, MIN_DISTINCT_OKLAB))


def read_all(errors, folders=None):
    themes = []
    for difficulty in BOARDS:
        if folders and difficulty not in folders:
            continue
        folder = os.path.join(HERE, difficulty)
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            m = FILE_NAME.match(name)
            if not m:
                errors.append("%s/%s: theme files are named <1-5>-<theme>.txt" % (difficulty, name))
                continue
            themes.append(read_theme(os.path.join(folder, name), difficulty, int(m.group(1)), errors))
    return themes


def check(themes, errors):
    slugs, names, grids = {}, {}, {}
    for t in themes:
        for p in t.pictures:
            check_picture(p, BOARDS[t.difficulty], errors)
            here = "%s/%d [%s]" % (t.difficulty, t.gallery, p.slug)
            for table, key, what in ((slugs, p.slug, "slug"), (names, (p.en or "").lower(), "English name"),
                                     (grids, "/".join(p.rows), "grid")):
                if key in table:
                    errors.append("%s: same %s as %s" % (here, what, table[key]))
                else:
                    table[key] = here


def sheet(themes, out):
    from PIL import Image, ImageDraw, ImageFont
    font = ImageFont.truetype(FONT, 13)
    head = ImageFont.truetype(FONT, 20)
    cell, label, per_row = 8, 34, 8
    blocks = []
    for t in themes:
        columns, lines, _, _ = BOARDS[t.difficulty]
        w, h = columns * cell + 24, lines * cell + label + 12
        w = max(w, 120)
        rows = max(1, math.ceil(len(t.pictures) / per_row))
        img = Image.new("RGB", (per_row * w + 20, 34 + rows * h), "#f4f1ea")
        d = ImageDraw.Draw(img)
        d.text((10, 6), "%s %d: %s / %s (%d)" % (t.difficulty, t.gallery, t.en, t.zh, len(t.pictures)),
               fill="#222", font=head)
        for i, p in enumerate(t.pictures):
            x0, y0 = 10 + (i % per_row) * w, 34 + (i // per_row) * h
            px = x0 + (w - columns * cell) // 2
            for y, row in enumerate(p.rows):
                for x, ch in enumerate(row[:columns]):
                    d.rectangle([px + x * cell, y0 + y * cell, px + (x + 1) * cell - 1, y0 + (y + 1) * cell - 1],
                                fill=p.colors.get(ch, "#ff00ff"))
            d.rectangle([px - 1, y0 - 1, px + columns * cell, y0 + lines * cell], outline="#888")
            d.text((x0 + 4, y0 + lines * cell + 2), (p.en or p.slug)[:18], fill="#222", font=font)
            d.text((x0 + 4, y0 + lines * cell + 17), (p.zh or "")[:10], fill="#444", font=font)
        blocks.append(img)
    if not blocks:
        print("no pictures", file=sys.stderr)
        return 1
    width = max(b.width for b in blocks)
    total = Image.new("RGB", (width, sum(b.height for b in blocks)), "#f4f1ea")
    y = 0
    for b in blocks:
        total.paste(b, (0, y))
        y += b.height
    total.save(out)
    print("%s: %d themes, %d pictures" % (out, len(themes), sum(len(t.pictures) for t in themes)))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    sub = parser.add_subparsers(dest="command", required=True)
    c = sub.add_parser("check")
    c.add_argument("folders", nargs="*", help="difficulty folders (default: all)")
    s = sub.add_parser("sheet")
    s.add_argument("out")
    s.add_argument("folders", nargs="*", help="difficulty folders (default: all)")
    args = parser.parse_args()
    errors = []
    themes = read_all(errors, args.folders)
    check(themes, errors)
    if args.command == "sheet":
        return sheet(themes, args.out)
    for e in errors:
        print(e)
    count = sum(len(t.pictures) for t in themes)
    print("%d themes, %d pictures, %d problems" % (len(themes), count, len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
