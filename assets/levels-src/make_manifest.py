#!/usr/bin/env python3
"""Writes the level manifest (which pictures may become which paintings) and composes the fresco
scenes from emoji pictures.

Input: the pictures folder written by extract_emoji.py, pictures.tsv and flags.tsv beside this
script (names in English and Chinese). Output: manifest.json for `gridora-levels build`, and
fresco_<n>.png scenes inside the pictures folder. Candidate order is fixed, so the manifest is the
same on every run; the level tool takes the first candidates of each pool that make good levels.
"""
import argparse
import json
import os
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "art"))
import art  # noqa: E402  (the pixel-art reader and checker beside the theme files)

GALLERIES = 5
PAINTINGS_PER_GALLERY = 20


def read_tsv(name):
    rows = []
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            key, en, zh = line.split("\t")
            rows.append((key, en, zh))
    return rows


def flag_file(code):
    return "_".join("%x" % (0x1F1E6 + ord(c) - ord("A")) for c in code)


def aspect(path):
    im = Image.open(path).convert("RGBA")
    box = im.getchannel("A").point(lambda a: 255 if a >= 128 else 0).getbbox()
    return (box[3] - box[1]) / max(1, box[2] - box[0])


# The seven basic difficulties: shape, colours (fewest, most) and which pictures suit them.
DIFFICULTIES = [
    # name, lines, columns, min colours, max colours, pool kind
    ("easy", 5, 5, 2, 3, "flags"),
    ("medium", 10, 5, 3, 4, "tall"),
    ("hard", 10, 10, 3, 4, "square"),
    ("expert", 10, 10, 4, 6, "square"),
    ("bonus1", 15, 10, 4, 5, "tallish"),
    ("bonus2", 15, 10, 5, 7, "tallish"),
    ("bonus3", 15, 10, 5, 9, "tallish"),
]
PAINTINGS_PER_DIFFICULTY = 100
POOL_MARGIN = 1.6  # candidates per place, for the ones the repair cannot save

# Fresco scenes: sky, ground, and emoji placed as (file, x, y, size) on a 1000 x 400 canvas.
FRESCOS = [
    ("The farm", "农场", (150, 205, 240), (120, 180, 70),
     [("2600", 20, 10, 130), ("2601", 560, 10, 150), ("1f3e1", 90, 90, 260), ("1f333", 350, 40, 290),
      ("1f404", 560, 190, 200), ("1f416", 750, 240, 150), ("1f414", 880, 260, 120),
      ("1f426", 220, 15, 80), ("2601", 760, 15, 110), ("1f333", 860, 80, 140), ("1f98b", 720, 120, 70),
      ("1f33c", 15, 305, 80)]),
    ("By the sea", "海边", (120, 190, 235), (40, 110, 200),
     [("1f31e", 860, 10, 130), ("2601", 430, 10, 150), ("26f5", 30, 30, 260), ("1f40b", 290, 170, 240),
      ("1f420", 560, 250, 130), ("1f42c", 690, 170, 200), ("1f41a", 890, 290, 100),
      ("1f426", 5, 5, 70), ("1f426", 310, 60, 80), ("2601", 620, 20, 130), ("1f426", 700, 110, 80),
      ("1f41f", 20, 300, 90), ("1f980", 150, 300, 90), ("1f420", 230, 310, 70)]),
    ("The city", "城市", (170, 210, 240), (110, 110, 120),
     [("1f3e2", 10, 20, 300), ("1f3eb", 300, 90, 250), ("1f3e5", 550, 80, 250), ("2601", 830, 10, 150),
      ("1f68c", 790, 200, 200),
      ("1f6e9", 330, 10, 100), ("1f388", 480, 10, 90), ("1f697", 20, 300, 100), ("1f6b2", 170, 300, 100)]),
    ("Into space", "太空", (25, 30, 70), (60, 60, 90),
     [("1f680", 20, 100, 280), ("1fa90", 260, 10, 220), ("1f315", 800, 10, 180), ("2b50", 520, 30, 90),
      ("1f47d", 500, 170, 200), ("1f6f8", 740, 190, 220), ("2604", 630, 10, 140),
      ("2b50", 30, 10, 70), ("1f6f0", 130, 5, 100), ("1f31f", 5, 110, 70), ("2b50", 710, 120, 70),
      ("1f30d", 320, 230, 130), ("1f31f", 230, 320, 70), ("2b50", 440, 330, 60)]),
    ("In the forest", "森林", (180, 220, 200), (70, 130, 60),
     [("1f332", 0, 20, 300), ("1f98c", 270, 130, 260), ("1f344", 520, 280, 120), ("1f98a", 620, 210, 180),
      ("1f333", 760, 10, 300), ("1f426", 500, 40, 110),
      ("2601", 320, 10, 120), ("1f426", 615, 15, 75), ("1f98b", 615, 110, 75), ("1f344", 30, 310, 80),
      ("1f407", 110, 300, 100), ("1f33c", 225, 320, 70), ("1f43f", 820, 300, 100), ("1f344", 920, 320, 70)]),
    ("Winter", "冬天", (120, 165, 220), (190, 212, 238),
     [("1f3d4", 0, 20, 320), ("26c4", 340, 140, 210), ("1f384", 570, 40, 300), ("1f427", 830, 200, 170),
      ("2744", 860, 20, 100),
      ("2744", 10, 5, 70), ("1f328", 320, 5, 130), ("2744", 480, 10, 70), ("2744", 510, 120, 60),
      ("2744", 800, 10, 55), ("2744", 910, 120, 70), ("1f332", 520, 300, 90), ("1f332", 630, 310, 80)]),
]
FRESCO_WIDTH, FRESCO_HEIGHT, FRESCO_HORIZON = 1000, 400, 250
FRESCO_TILE = 100  # pixels of the scene per 10 x 10 level
# Small pictures for a level's part of the scene that would otherwise be one plain colour: the
# sky's and the ground's, per scene.
FRESCO_FILLERS = {
    "The farm": (["2601", "1f426"], ["1f33c", "1f337", "1f33b"]),
    "By the sea": (["1f426", "2601"], ["1f41f", "1fab8", "1f420"]),
    "The city": (["2601", "1f426"], ["1f33c", "1f331"]),
    "Into space": (["2b50", "1f31f"], ["2b50", "1f31f"]),
    "In the forest": (["1f426", "2601"], ["1f344", "1f33f", "1f342"]),
    "Winter": (["2744", "2601"], ["2744", "1f332"]),
}


# A scene is composed a few times with its pictures moved sideways by these many pixels: the build
# takes the first whose every level is in the mosaic band.
FRESCO_SHIFTS = (0, 10, -10, 20, -20, 30, -30, 40, -40, 50, -50, 60, -60, 70, -70)


def compose_fresco(pictures, n, title, sky, ground, items, shift=0):
    canvas = Image.new("RGBA", (FRESCO_WIDTH, FRESCO_HEIGHT), sky + (255,))
    band = Image.new("RGBA", (FRESCO_WIDTH, FRESCO_HEIGHT - FRESCO_HORIZON), ground + (255,))
    canvas.paste(band, (0, FRESCO_HORIZON))
    for file, x, y, size in items:
        im = Image.open(os.path.join(pictures, file + ".png")).convert("RGBA")
        im = im.resize((size, int(size * im.height / im.width)), Image.NEAREST)
        x = max(0, min(x + shift, FRESCO_WIDTH - im.width))
        y = max(0, min(y, FRESCO_HEIGHT - im.height))
        canvas.alpha_composite(im, (x, y))
    fill_plain_tiles(pictures, canvas, FRESCO_FILLERS.get(title, (["2601"], ["1f33c"])), (sky, ground))
    name = "fresco_%d_%+d.png" % (n, shift)
    canvas.save(os.path.join(pictures, name))
    return name


def plain(canvas, x, y, backdrop=()):
    """True when the scene's square at (x, y) is nearly one colour, plain bands of colour (the
    horizon), or sky or ground with a single other colour on it: a level of it would be solved at
    a glance."""
    region = canvas.crop((x, y, x + FRESCO_TILE, y + FRESCO_TILE)).convert("RGB")
    colours = region.getcolors(FRESCO_TILE * FRESCO_TILE)
    main = max(colours)[1]
    other = sum(n for n, c in colours if sum(abs(a - b) for a, b in zip(c, main)) > 60)
    if other < FRESCO_TILE * FRESCO_TILE // 6:
        return True
    # Each cell as the level will show it: the colour most of its pixels have.
    side = FRESCO_TILE // 10
    cells = [[max(region.crop((c * side, r * side, (c + 1) * side, (r + 1) * side)).getcolors(side * side))[1]
              for c in range(10)] for r in range(10)]
    near = lambda a, b: sum(abs(p - q) for p, q in zip(a, b)) <= 60
    if all(near(cells[0][0], cell) for row in cells for cell in row):
        return True
    if all(near(row[0], cell) for row in cells for cell in row):
        return True
    kinds = []
    for row in cells:
        for cell in row:
            if not any(near(k, cell) for k in kinds):
                kinds.append(cell)
    counts = [sum(near(k, cell) for row in cells for cell in row) for k in kinds]
    main = kinds[counts.index(max(counts))]
    return len(kinds) <= 2 and any(near(main, b) for b in backdrop)


def fill_plain_tiles(pictures, canvas, fillers, backdrop):
    sky, ground = fillers
    k = 0
    for y in range(0, FRESCO_HEIGHT, FRESCO_TILE):
        for x in range(0, FRESCO_WIDTH, FRESCO_TILE):
            if not plain(canvas, x, y, backdrop):
                continue
            choice = (sky if y + FRESCO_TILE <= FRESCO_HORIZON else ground)[k % 2 if y < FRESCO_HORIZON else k % len(ground)]
            k += 1
            im = Image.open(os.path.join(pictures, choice + ".png")).convert("RGBA")
            size = 78
            im = im.resize((size, int(size * im.height / im.width)), Image.NEAREST)
            canvas.alpha_composite(im, (x + (FRESCO_TILE - im.width) // 2, y + (FRESCO_TILE - im.height) // 2))


def art_pools():
    """Theme sets of every difficulty whose drawn pictures are complete: five theme files of at
    least 20 pictures each, without a problem the checker finds. Other difficulties keep their
    emoji pools until then."""
    errors = []
    themes = art.read_all(errors)
    art.check(themes, errors)
    out = {}
    for name in art.BOARDS:
        mine = [t for t in themes if t.difficulty == name]
        complete = (sorted(t.gallery for t in mine) == list(range(1, GALLERIES + 1))
                    and all(len(t.pictures) >= PAINTINGS_PER_GALLERY for t in mine)
                    and not any(e.startswith(name + "/") for e in errors))
        if not complete:
            if mine:
                why = [e for e in errors if e.startswith(name + "/")][:3] or ["%d theme files" % len(mine)]
                print("manifest: %s keeps its emoji until its art is complete: %s" % (name, "; ".join(why)),
                      file=sys.stderr)
            continue
        sets = []
        for t in sorted(mine, key=lambda t: t.gallery):
            pool = []
            for p in t.pictures:
                used = [ch for ch in p.colors if any(ch in row for row in p.rows)]
                index = {ch: str(k) for k, ch in enumerate(used)}
                pool.append({"picture": "art/%s/%s#%s" % (name, os.path.basename(t.path), p.slug),
                             "en": p.en, "zh": p.zh,
                             "grid": ["".join(index[ch] for ch in row) for row in p.rows],
                             "palette": [p.colors[ch] for ch in used]})
            sets.append((t, pool))
        out[name] = sets
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--pictures", required=True)
    ap.add_argument("--out", default=os.path.join(HERE, "manifest.json"))
    args = ap.parse_args()

    emoji = []
    for key, en, zh in read_tsv("pictures.tsv"):
        path = os.path.join(args.pictures, key + ".png")
        if os.path.exists(path):
            emoji.append({"picture": key + ".png", "en": en, "zh": zh, "aspect": aspect(path)})
    flags = []
    for code, en, zh in read_tsv("flags.tsv"):
        path = os.path.join(args.pictures, flag_file(code) + ".png")
        if os.path.exists(path):
            flags.append({"picture": flag_file(code) + ".png", "en": "Flag of " + en, "zh": zh + "国旗",
                          "zoom": 1.0})

    def entry(e, zoom=None):
        out = {"picture": e["picture"], "en": e["en"], "zh": e["zh"]}
        if zoom is not None:
            out["zoom"] = zoom
        elif "zoom" in e:
            out["zoom"] = e["zoom"]
        return out

    # Pictures are handed out once: tall ones first to the tall shapes, the rest to square ones.
    by_aspect = sorted(emoji, key=lambda e: -e["aspect"])
    used = set()
    want = int(PAINTINGS_PER_DIFFICULTY * POOL_MARGIN)

    def take(candidates, n):
        out = []
        for e in candidates:
            if len(out) >= n:
                break
            if e["picture"] in used:
                continue
            used.add(e["picture"])
            out.append(e)
        return out

    drawn = art_pools()
    emoji_bonus = [n for n in ("bonus1", "bonus2", "bonus3") if n not in drawn]
    pools = {}
    if "easy" not in drawn:
        pools["easy"] = [entry(e) for e in take(flags, want)]
    if "medium" not in drawn:
        pools["medium"] = [entry(e, 0.6) for e in take(by_aspect, want)]
    tallish = take(by_aspect, len(emoji_bonus) * want)
    for i, name in enumerate(emoji_bonus):
        pools[name] = [entry(e, 0.5) for e in tallish[i::len(emoji_bonus)]]
    square = [e for e in emoji if e["picture"] not in used]
    for name in ("hard", "expert"):
        if name not in drawn:
            pools[name] = [entry(e, 0.15) for e in take(square, want)]
    # The bonus shapes want many colours, which few pictures have: square pictures no basic pool
    # holds follow as a reserve.
    reserve = [e for e in emoji if e["picture"] not in used]
    for i, name in enumerate(emoji_bonus):
        pools[name] += [entry(e, 0.5) for e in reserve[i::len(emoji_bonus)]]
    # Year and weekly paintings: pictures no basic pool holds first, then the others; the build
    # skips any picture (or name) a painting before it already shows, so none is shown twice.
    rest = [e for e in emoji if e["picture"] not in used] + [e for e in emoji if e["picture"] in used]

    sets = []
    for d, (name, lines, columns, lo, hi, _) in enumerate(DIFFICULTIES):
        first = d * PAINTINGS_PER_DIFFICULTY + 1
        if name in drawn:
            # One theme file, one gallery: the build picks 20 of its pictures and orders the galleries.
            for theme, pool in drawn[name]:
                sets.append({"name": "basic-%s-%d" % (name, theme.gallery), "group": "basic", "difficulty": d,
                             "gallery": theme.gallery, "theme": theme.en, "themeZh": theme.zh,
                             "firstPainting": first, "firstLevel": first, "count": PAINTINGS_PER_GALLERY,
                             "lines": lines, "columns": columns, "minColors": lo, "maxColors": hi,
                             "path": "level_{level}.xml", "textKey": "painting_basic", "pool": pool})
            continue
        sets.append({"name": "basic-" + name, "group": "basic", "difficulty": d, "firstPainting": first,
                     "firstLevel": first, "count": PAINTINGS_PER_DIFFICULTY, "lines": lines, "columns": columns,
                     "minColors": lo, "maxColors": hi, "sortByDifficulty": True, "path": "level_{level}.xml",
                     "textKey": "painting_basic", "pool": pools[name]})
    weeks = 52
    per_set = len(rest) // 6
    offset = 0
    for year in range(1, 6):
        # Each set starts on its own slice and may go on through the others' (the build skips what
        # an earlier painting took), so a set whose slice runs short still fills.
        pool = [entry(e, 0.1) for e in rest[offset:] + rest[:offset]]
        offset += per_set
        web = year > 3
        sets.append({"name": "year-%d" % year, "group": "years", "firstPainting": 52 * (year - 1) + 1,
                     "firstLevel": 468 * (year - 1) + 1, "count": weeks, "lines": 10, "columns": 10,
                     "tilesAcross": 3, "tilesDown": 3, "minColors": 4, "maxColors": 8,
                     "path": ("web/" if web else "") + "Years/painting_{painting}_{k}.xml",
                     "web": web, "textKey": "painting_years", "tileRule": True, "sortByDifficulty": True, "pool": pool})
    pool = [entry(e, 0.1) for e in rest[offset:] + rest[:offset]]
    sets.append({"name": "weekly", "group": "weekly", "firstPainting": 1, "firstLevel": 1, "count": weeks,
                 "lines": 10, "columns": 10, "tilesAcross": 3, "tilesDown": 3, "minColors": 4, "maxColors": 8,
                 "path": "web/Week/week_{painting}_{k}.xml", "web": True, "textKey": "painting_weekly",
                 "tileRule": True, "sortByDifficulty": True, "pool": pool})
    for n, (en, zh, sky, ground, items) in enumerate(FRESCOS, start=1):
        variants = [compose_fresco(args.pictures, n, en, sky, ground, items, shift) for shift in FRESCO_SHIFTS]
        web = n > 1
        sets.append({"name": "fresco-%d" % n, "group": "fresco", "firstPainting": n, "firstLevel": 40 * (n - 1) + 1,
                     "count": 1, "lines": 10, "columns": 10, "tilesAcross": 10, "tilesDown": 4, "minColors": 4,
                     "maxColors": 7, "zoom": 1.0, "path": ("web/" if web else "") + "Fresco/level_{level}.xml",
                     "web": web, "textKey": "painting_fresco", "tilePalettes": True, "tileRule": True,
                     "pool": [{"picture": v, "en": en, "zh": zh} for v in variants]})
    with open(args.out, "w", encoding="utf-8") as f:
        json.dump({"sets": sets}, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("manifest: %d sets, %d emoji, %d flags, drawn difficulties: %s" % (
        len(sets), len(emoji), len(flags), " ".join(drawn) or "none"))


if __name__ == "__main__":
    main()
