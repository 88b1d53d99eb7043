#!/usr/bin/env python3
"""Draws the pictures of the sample item kits in the house style (tools/art's helpers, the
avatar's 256-unit canvas at 2x) and writes each kit's source folder under tools/kits/samples/:
the kit asset (katkit<N>.asset, JSON) and its PNG pictures. gridora-kit then packs a folder.

Usage: tools/kits/draw_sample_kits.py   (needs rsvg-convert and ImageMagick's convert)
"""
import json
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))

from svgkit import (INK, WHITE, doc, shape, path, ellipse_d, circle_d, rrect_d, star_d,  # noqa: E402
                    darker, lighter, shade)
from wearables import hl, arms, lens, flower, sparkle  # noqa: E402

SAMPLES = os.path.join(HERE, "samples")


# ---------------------------------------------------------------- kit 1: garden party

def hat_sunflower_hat():
    straw = "#F4C97A"
    brim = ellipse_d(128, 64, 74, 13)
    out = shape(brim, straw, shade(ellipse_d(140, 70, 70, 8), 0.16) + hl(96, 58, 22, 4))
    crown = "M88,62 C86,30 170,30 168,62 Z"
    inner = "".join(path(f"M{x},34 V64", stroke=darker(straw, 0.12), width=2) for x in range(96, 168, 10))
    inner += hl(108, 42, 14, 6)
    out += shape(crown, straw, inner)
    out += shape(rrect_d(86, 50, 84, 12, 6), "#6CC24A", hl(100, 53, 10, 2))
    # The sunflower on the band.
    cx, cy = 150, 46
    for i in range(10):
        a = math.radians(i * 36)
        px, py = cx + 13 * math.cos(a), cy + 13 * math.sin(a)
        out += f'<g transform="rotate({i * 36} {px} {py})">' + shape(ellipse_d(px, py, 8, 4.5), "#FFD166", "", width=2.5) + "</g>"
    out += shape(circle_d(cx, cy, 8), "#B7794A", "".join(
        f'<circle cx="{cx + 4 * math.cos(k)}" cy="{cy + 4 * math.sin(k)}" r="1.3" fill="{darker("#B7794A", 0.4)}"/>'
        for k in (0.3, 1.6, 2.9, 4.2, 5.5)), width=2.5)
    return out


def gl_daisy_glasses():
    out = arms(col="#6CC24A")
    for cx in (102, 154):
        for i in range(8):
            a = math.radians(i * 45 + 22)
            px, py = cx + 23 * math.cos(a), 104 + 23 * math.sin(a)
            out += f'<g transform="rotate({i * 45 + 22 + 90} {px} {py})">' + shape(ellipse_d(px, py, 5, 8), WHITE, "", width=2.5) + "</g>"
        out += lens(cx, circle_d(cx, 104, 18), "#FFD166", tint="#FFF6E8", op=0.35, width=4)
        out += path(f"M{cx - 10},{96} Q{cx - 5},{91} {cx + 1},{90}", stroke=WHITE, width=3)
    out += path("M122,102 Q128,96 134,102", stroke=INK, width=7) + path("M122,102 Q128,96 134,102", stroke="#6CC24A", width=3.5)
    return out


# ---------------------------------------------------------------- kit 2: night lantern

def hat_lantern_hood():
    col = "#4D8DF7"
    d = "M74,68 C70,40 96,14 128,12 C160,14 186,40 182,68 C160,74 96,74 74,68 Z"
    inner = hl(104, 30, 18, 8) + shade("M150,10 C186,30 190,60 182,72 H150 Z", 0.14)
    for (x, y, r) in [(102, 40, 5), (150, 30, 4), (160, 54, 3.5), (118, 22, 3)]:
        inner += f'<path d="{star_d(x, y, r)}" fill="#FFD166"/>'
    out = shape(d, col, inner)
    out += shape(rrect_d(72, 60, 112, 14, 7), darker(col, 0.2), hl(90, 64, 10, 2))
    # A small lantern hanging from the tip.
    out += path("M128,12 Q150,0 170,8", stroke=INK, width=3)
    out += shape(rrect_d(162, 8, 18, 24, 5), "#FFD166", '<rect x="166" y="12" width="10" height="16" fill="#FFFFFF" opacity="0.45"/>', width=3)
    out += shape(rrect_d(160, 4, 22, 6, 3), darker("#8A5CC2", 0.1), "", width=2.5)
    return out


def gl_moon_glasses():
    out = arms(col="#8A5CC2")
    for cx, flip in ((102, 1), (154, -1)):
        out += lens(cx, circle_d(cx, 104, 19), "#8A5CC2", tint="#B59CF5", op=0.35, width=4)
        # A crescent shine in each lens.
        out += path(f"M{cx - 11 * flip},{96} A13,13 0 0,{0 if flip > 0 else 1} {cx - 4 * flip},{118}", stroke="#FFD166", width=4)
        out += sparkle(cx + 9 * flip, 96, 5)
    out += shape(star_d(128, 99, 8), "#FFD166", "", width=2.5)
    return out


# ---------------------------------------------------------------- stand pictures

def frame(col):             # 256x256, nine-slice border 40 (like the theme frames)
    d = rrect_d(6, 6, 244, 244, 40) + " " + rrect_d(30, 30, 196, 196, 24)
    out = (f'<path d="{d}" fill="{col}" fill-rule="evenodd"/>' + path(d, stroke=INK, width=5))
    for x, y in [(18, 128), (238, 128), (128, 18), (128, 238)]:
        out += shape(circle_d(x, y, 5), lighter(col, 0.55), "", width=2.5)
    return out


def corner(col, motif):      # 128x128 ribbon across the top-left corner
    d = "M0,40 L40,0 H84 L0,84 Z"
    out = shape(d, col, f'<path d="M0,40 L40,0 H52 L0,52 Z" fill="#FFFFFF" opacity="0.3"/>', width=4)
    return out + motif


def corner_flower():
    return corner("#FF7A6B", flower(30, 30, 16, WHITE))


def corner_star():
    return corner("#8A5CC2", shape(star_d(30, 30, 15), "#FFD166", "", width=3))


KITS = [
    {
        "number": 1,
        "asset": {
            "name": "kit_garden_party",
            "price": "3000",
            "corner": "corner.png",
            "frame": "frame.png",
            "Hat": {"Type": "Hats", "Name": "sunflower_hat", "Rarity": "EPIC", "Price": "1800", "LevelUnlock": "0",
                    "Quantity": "1", "ID": "501", "AvailableInShop": "False", "Lootable": "False", "Hidden": "True",
                    "Sprite": "sunflower_hat.png"},
            "Glasses": {"Type": "Glasses", "Name": "daisy_glasses", "Rarity": "EPIC", "Price": "1500", "LevelUnlock": "0",
                        "Quantity": "1", "ID": "501", "AvailableInShop": "False", "Lootable": "False", "Hidden": "True",
                        "Sprite": "daisy_glasses.png"},
            "Cat": {}, "Collar": {}, "Box": {}, "Theme": {},
            "themeStruct": {"lightColor": "#FFF6E8", "darkColor": "#4B3A3A", "buttonColor": "#6CC24A",
                            "catavatarBackgroundColor": "#FFD166", "completionColor": "#7FD6B0"},
            "Texts": [
                {"Name": "kit_garden_party", "En": "Garden party", "Sp": "花园派对", "Fr": "Garden-party"},
                {"Name": "kit_garden_party_description", "En": "A sunflower hat and daisy glasses for sunny days.",
                 "Sp": "向日葵帽子和雏菊眼镜，适合晴天。", "Fr": "Un chapeau tournesol et des lunettes marguerite."},
                {"Name": "kit_garden_party_datelimit", "En": "This season only", "Sp": "仅限本季", "Fr": "Cette saison seulement"},
                {"Name": "sunflower_hat", "En": "Sunflower hat", "Sp": "向日葵帽", "Fr": "Chapeau tournesol"},
                {"Name": "daisy_glasses", "En": "Daisy glasses", "Sp": "雏菊眼镜", "Fr": "Lunettes marguerite"},
            ],
        },
        "pictures": {"sunflower_hat.png": (hat_sunflower_hat, 256, 256), "daisy_glasses.png": (gl_daisy_glasses, 256, 256),
                     "frame.png": (lambda: frame("#6CC24A"), 256, 256), "corner.png": (corner_flower, 128, 128)},
    },
    {
        "number": 2,
        "asset": {
            "name": "kit_night_lantern",
            "price": "4000",
            "corner": "corner.png",
            "frame": "frame.png",
            "Hat": {"Type": "Hats", "Name": "lantern_hood", "Rarity": "LEGENDARY", "Price": "2500", "LevelUnlock": "0",
                    "Quantity": "1", "ID": "502", "AvailableInShop": "False", "Lootable": "False", "Hidden": "True",
                    "Sprite": "lantern_hood.png"},
            "Glasses": {"Type": "Glasses", "Name": "moon_glasses", "Rarity": "EPIC", "Price": "1500", "LevelUnlock": "0",
                        "Quantity": "1", "ID": "502", "AvailableInShop": "False", "Lootable": "False", "Hidden": "True",
                        "Sprite": "moon_glasses.png"},
            "Cat": {}, "Collar": {}, "Box": {}, "Theme": {},
            "themeStruct": {"lightColor": "#EEF0FF", "darkColor": "#2E2A4A", "buttonColor": "#8A5CC2",
                            "catavatarBackgroundColor": "#B59CF5", "completionColor": "#6EC6FF"},
            "Texts": [
                {"Name": "kit_night_lantern", "En": "Night lantern", "Sp": "夜灯", "Fr": "Lanterne de nuit"},
                {"Name": "kit_night_lantern_description", "En": "A starry hood with its lantern and moonlit glasses.",
                 "Sp": "带小灯笼的星星兜帽和月光眼镜。", "Fr": "Une capuche étoilée et des lunettes de lune."},
                {"Name": "kit_night_lantern_datelimit", "En": "Until the next full moon", "Sp": "直到下一个满月",
                 "Fr": "Jusqu'à la prochaine pleine lune"},
                {"Name": "lantern_hood", "En": "Lantern hood", "Sp": "灯笼兜帽", "Fr": "Capuche lanterne"},
                {"Name": "moon_glasses", "En": "Moon glasses", "Sp": "月亮眼镜", "Fr": "Lunettes de lune"},
            ],
        },
        "pictures": {"lantern_hood.png": (hat_lantern_hood, 256, 256), "moon_glasses.png": (gl_moon_glasses, 256, 256),
                     "frame.png": (lambda: frame("#8A5CC2"), 256, 256), "corner.png": (corner_star, 128, 128)},
    },
]


# ---------------------------------------------------------------- news picture 1

CAT_ORDER = ["shadow", "ear_l", "ear_r", "body", "paw_l", "paw_r", "head", "eye_l", "eye_r", "nose", "mouth"]


def news_garden_party(kit_folder):
    """The news of kit 1: Mewlor in the kit on a sunny, confetti-filled card (no words, so the
    picture needs no translation). 450 x 430 units."""
    out = '<rect x="6" y="6" width="438" height="418" rx="40" fill="#FFF1D6"/>'
    out += '<clipPath id="card"><rect x="6" y="6" width="438" height="418" rx="40"/></clipPath><g clip-path="url(#card)">'
    for i in range(12):
        a = i * 30
        out += (f'<path d="M225,250 L{225 + 420 * math.cos(math.radians(a - 6))},{250 + 420 * math.sin(math.radians(a - 6))} '
                f'L{225 + 420 * math.cos(math.radians(a + 6))},{250 + 420 * math.sin(math.radians(a + 6))} Z" '
                f'fill="#FFD166" opacity="0.35"/>')
    out += '<path d="M6,360 C120,330 330,390 444,350 V430 H6 Z" fill="#7FD6B0"/>'
    out += path("M6,360 C120,330 330,390 444,350", stroke=INK, width=5)
    for (x, y, c) in [(70, 70, "#FF7A6B"), (380, 80, "#6EC6FF"), (60, 220, "#B59CF5"), (395, 230, "#FF9EC4"),
                      (120, 40, "#6CC24A"), (330, 40, "#FFC94A")]:
        out += f'<g transform="rotate(25 {x} {y})">' + shape(rrect_d(x - 9, y - 5, 18, 10, 3), c, "", width=2.5) + "</g>"
    for (x, y) in [(95, 330), (360, 335)]:
        out += flower(x, y, 20, WHITE)
    out += "</g>"
    out += f'<rect x="6" y="6" width="438" height="418" rx="40" fill="none" stroke="{INK}" stroke-width="6"/>'
    out += sparkle(330, 150, 14) + sparkle(110, 160, 10)
    return out


def news_layers(kit_folder):
    """The dressed cat of the news picture, back to front, as PNG files to lay over the card."""
    cat = os.path.join(ROOT, "assets", "sprites", "cats", "mewlor_classic")
    return ([os.path.join(cat, f"{l}.png") for l in CAT_ORDER] +
            [os.path.join(kit_folder, "daisy_glasses.png"), os.path.join(kit_folder, "sunflower_hat.png")])


def render(body, vb_w, vb_h, out_png):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(doc(body, (0, 0, vb_w, vb_h)))
        svg = f.name
    try:
        subprocess.run(["rsvg-convert", "-w", str(vb_w * 2), "-h", str(vb_h * 2), svg, "-o", out_png], check=True)
        subprocess.run(["convert", out_png, "-strip", out_png], check=True)
    finally:
        os.unlink(svg)


def main():
    for kit in KITS:
        folder = os.path.join(SAMPLES, f"katkit{kit['number']}")
        os.makedirs(folder, exist_ok=True)
        for name, (fn, w, h) in kit["pictures"].items():
            render(fn(), w, h, os.path.join(folder, name))
        with open(os.path.join(folder, f"katkit{kit['number']}.asset"), "w") as f:
            json.dump(kit["asset"], f, indent=1, ensure_ascii=False)
            f.write("\n")
        print(f"wrote {folder}")
    news = os.path.join(ROOT, "server-content", "news", "newsPicture1")
    os.makedirs(os.path.dirname(news), exist_ok=True)
    kit1 = os.path.join(SAMPLES, "katkit1")
    render(news_garden_party(kit1), 450, 430, news + ".png")
    cat = ["convert", "-size", "512x512", "xc:none"]
    for png in news_layers(kit1):
        cat += [png, "-composite"]
    cat += ["-resize", "600x600", news + ".cat.png"]
    subprocess.run(cat, check=True)
    subprocess.run(["convert", news + ".png", news + ".cat.png", "-geometry", "+150+110", "-composite", "-strip",
                    news + ".png"], check=True)
    os.unlink(news + ".cat.png")
    os.replace(news + ".png", news)
    print(f"wrote {news}")


if __name__ == "__main__":
    main()
