#!/usr/bin/env python3
"""Draws every Gridora picture as SVG, renders it to PNG with rsvg-convert and writes the
item, chest and theme tables, all from tools/art/catalogue.py.

Usage: tools/art/build_art.py [--only PREFIX]   (run from anywhere; needs rsvg-convert and
ImageMagick's convert for the cropped item icons). Output: assets/sprites/, assets/data/.
"""
import argparse
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folders free of caches
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
SVG_OUT = os.path.join(ROOT, "build", "art-svg")

import catalogue as C          # noqa: E402
import cats                    # noqa: E402
import consumables as K        # noqa: E402
import ui                      # noqa: E402
import wearables               # noqa: E402
from svgkit import doc         # noqa: E402

AVATAR_PX = 512   # every avatar layer and worn item: the 256-unit canvas at 2x

jobs = []          # (svg text, png path relative to assets, width px, height px, icon?)


def add(rel, body, vb_w, vb_h, scale=2.0, icon=False):
    jobs.append((doc(body, (0, 0, vb_w, vb_h)), rel, round(vb_w * scale), round(vb_h * scale), icon))


def plan():
    for name, coat in cats.COATS.items():
        for layer, fn in cats.LAYERS.items():
            add(f"sprites/cats/{name}/{layer}.png", fn(coat), 256, 256)
        portrait = "".join(cats.LAYERS[l](coat) for l in cats.DRAW_ORDER if l in cats.LAYERS)
        add(f"sprites/cats/{name}/portrait.png", portrait, 256, 256, icon=True)
    for kind, table, folder in [("hat", C.HATS, "hats"), ("glasses", C.GLASSES, "glasses"),
                                ("collar", C.COLLARS, "collars"), ("box", C.BOXES, "boxes")]:
        for row in table:
            add(f"sprites/{folder}/{row[0]}.png", wearables.draw(kind, row[0]), 256, 256, icon=True)
    for i, row in enumerate(C.FOODS):
        add(f"sprites/food/{row[0]}.png", K.FOODS[i](), 256, 256, scale=1)
    add("sprites/food/fish_bone.png", ui.icon_fish_bone(), 128, 128)
    for n in range(1, 5):
        add(f"sprites/shop/coins_pack_{n}.png", K.coins_pack(n), 256, 256, scale=1)
        add(f"sprites/shop/brushes_pack_{n}.png", K.brushes_pack(n), 256, 256, scale=1)
    for kind, look in enumerate(K.CHESTS):
        add(f"sprites/chests/chest_{kind}_closed.png", K.chest(look, False), 256, 256, scale=1.5)
        add(f"sprites/chests/chest_{kind}_open.png", K.chest(look, True), 256, 256, scale=1.5)
    for name in ui.ICONS:
        add(f"sprites/ui/icons/{name}.png", getattr(ui, "icon_" + name)(), 128, 128)
    for name, (fn, w, h) in ui.WIDGETS.items():
        add(f"sprites/ui/widgets/{name}.png", fn(), w, h)
    add("sprites/ui/stars/star_full.png", ui.star_icon(True), 128, 128)
    add("sprites/ui/stars/star_empty.png", ui.star_icon(False), 128, 128)
    for n in range(0, 4):
        add(f"sprites/ui/stars/stars_{n}.png", ui.stars_row(n), 384, 128)
    for name, fn in ui.PARTICLES.items():
        add(f"sprites/particles/{name}.png", fn(), 64, 64)
    for name, (fn, w, h) in ui.BOARD.items():
        add(f"sprites/board/{name}.png", fn(), w, h, scale=1)
    for i in range(9):
        add(f"sprites/board/colorblind_{i}.png", ui.colorblind_pattern(i), 64, 64, scale=1)
    for name in C.ACHIEVEMENTS:
        ring, sym = ui.ACHIEVEMENT_ART[name]
        add(f"sprites/achievements/{name}.png", ui.medal(ring, sym()), 128, 128)
    for t in C.THEMES:
        add(f"sprites/themes/{t['name']}/header.png", ui.theme_header(t), 720, 180, scale=1.5)
        add(f"sprites/themes/{t['name']}/frame.png", ui.theme_frame(t), 256, 256, scale=1.5)
        add(f"sprites/themes/{t['name']}/label.png", ui.theme_label(t), 320, 96)
        add(f"sprites/themes/{t['name']}/icon.png", ui.theme_icon(t), 128, 128)


def render(job):
    svg, rel, w, h, icon = job
    svg_path = os.path.join(SVG_OUT, rel[:-4] + ".svg")
    png_path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(svg_path), exist_ok=True)
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    with open(svg_path, "w") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), svg_path, "-o", png_path], check=True)
    if icon:
        # A cropped, centred 256 px version for shop tiles and chest rewards.
        icon_path = png_path[:-4] + "_icon.png"
        if svg.count("<") > 2:
            subprocess.run(["convert", png_path, "-trim", "+repage", "-resize", "216x216",
                            "-background", "none", "-gravity", "center", "-extent", "256x256",
                            "-strip", icon_path], check=True)
        else:  # an empty item ("empty", "collar_none"): a transparent icon
            subprocess.run(["convert", "-size", "256x256", "xc:none", "-strip", icon_path], check=True)
    return rel




# ------------------------------------------------------------------ data tables
def record(type_name, row, ident, sprite):
    name, rarity, price, level, qty, shop, loot, hidden = row
    return {"Type": type_name, "Name": name, "Rarity": rarity, "Price": str(price), "LevelUnlock": str(level),
            "Quantity": str(qty), "ID": str(ident), "AvailableInShop": "True" if shop else "False",
            "Lootable": "True" if loot else "False", "Hidden": "True" if hidden else "False", "Sprite": sprite}


def tables():
    items = []
    for i, row in enumerate(C.CATS):
        r = record("Cats", row, i, f"sprites/cats/{row[0]}/portrait_icon.png")
        r["Layers"] = {layer: f"sprites/cats/{row[0]}/{layer}.png" for layer in cats.LAYERS}
        items.append(r)
    for type_name, table, folder in [("Hats", C.HATS, "hats"), ("Glasses", C.GLASSES, "glasses"),
                                     ("Collars", C.COLLARS, "collars"), ("Boxes", C.BOXES, "boxes")]:
        for i, row in enumerate(table):
            r = record(type_name, row, i, f"sprites/{folder}/{row[0]}.png")
            r["Icon"] = f"sprites/{folder}/{row[0]}_icon.png"
            items.append(r)
    for i, row in enumerate(C.FOODS):
        items.append(record("Food", row, i, f"sprites/food/{row[0]}.png"))
    for i, row in enumerate(C.COINS):
        items.append(record("Coins", row, i, f"sprites/shop/coins_pack_{i + 1}.png"))
    for i, row in enumerate(C.BRUSHES):
        items.append(record("MagicBrushes", row, i, f"sprites/shop/brushes_pack_{i + 1}.png"))
    for i, t in enumerate(C.THEMES):
        row = (t["name"], t["rarity"], t["price"], t["level"], 1, t["rarity"] != "OWNED", t["rarity"] != "OWNED", False)
        items.append(record("Themes", row, i, f"sprites/themes/{t['name']}/icon.png"))

    themes = [{
        "name": t["name"], "id": i, "lightColor": t["light"], "darkColor": t["dark"], "buttonColor": t["button"],
        "headerSprite": f"sprites/themes/{t['name']}/header.png", "frameSprite": f"sprites/themes/{t['name']}/frame.png",
        "price": t["price"], "catavatarBackgroundColor": t["cat_bg"], "completionColor": t["completion"],
        "labelSprite": f"sprites/themes/{t['name']}/label.png"} for i, t in enumerate(C.THEMES)]

    chests = {
        "listOfChests": [{"name": name, "dropElement": drops,
                          "openSprite": f"sprites/chests/chest_{k}_open.png",
                          "closeSprite": f"sprites/chests/chest_{k}_closed.png"}
                         for k, (name, drops) in enumerate(C.CHEST_KINDS)],
        "listOfDrops": [{"name": name, "rarityPercent": [{"rarity": r, "percent": p} for r, p in weights]}
                        for name, weights in C.DROP_CLASSES],
    }
    achievements = [{"name": n, "id": i, "sprite": f"sprites/achievements/{n}.png"} for i, n in enumerate(C.ACHIEVEMENTS)]
    out = {"items.json": items, "themes.json": themes, "chests.json": chests, "achievements.json": achievements}
    os.makedirs(os.path.join(ASSETS, "data"), exist_ok=True)
    for fname, data in out.items():
        with open(os.path.join(ASSETS, "data", fname), "w") as f:
            json.dump(data, f, indent=1, ensure_ascii=False)
            f.write("\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", default="", help="render only pictures whose path starts with this")
    ap.add_argument("--no-render", action="store_true", help="write the data tables only")
    args = ap.parse_args()
    tables()
    if args.no_render:
        return
    plan()
    todo = [j for j in jobs if j[1].startswith(args.only)]
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for rel in pool.map(render, todo):
            pass
    print(f"rendered {len(todo)} pictures into assets/")


if __name__ == "__main__":
    main()
