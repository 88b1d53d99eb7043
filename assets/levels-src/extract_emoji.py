#!/usr/bin/env python3
"""Extracts the colour glyphs of the Noto Color Emoji font (Apache-2.0) as PNG files.

Each glyph reachable from a single code point or from a ligature of code points (flags, keycaps,
joined sequences) is written as <hex>_<hex>...png into the output folder, with index.json mapping
file name to code points and English name. Uses fontTools' reading of the CBDT table.
"""
import argparse
import json
import os
import sys
import unicodedata

from fontTools.ttLib import TTFont

DEFAULT_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"


def sequence_name(cps):
    if len(cps) == 2 and all(0x1F1E6 <= c <= 0x1F1FF for c in cps):
        return "flag " + "".join(chr(ord("A") + c - 0x1F1E6) for c in cps)
    parts = []
    for c in cps:
        if c in (0x200D, 0xFE0F):
            continue
        try:
            parts.append(unicodedata.name(chr(c)).lower())
        except ValueError:
            parts.append("u%04x" % c)
    return " ".join(parts)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--font", default=DEFAULT_FONT)
    ap.add_argument("out")
    args = ap.parse_args()
    font = TTFont(args.font)
    strike = font["CBDT"].strikeData[0]
    glyph_to_cps = {}
    for cp, glyph in font.getBestCmap().items():
        glyph_to_cps.setdefault(glyph, [cp])
    # Ligatures: components are glyphs of code points (regional indicators, ZWJ, ...).
    for lookup in font["GSUB"].table.LookupList.Lookup:
        for sub in lookup.SubTable:
            if sub.LookupType == 7:
                sub = sub.ExtSubTable
            ligatures = getattr(sub, "ligatures", None)
            if not ligatures:
                continue
            for first, ligs in ligatures.items():
                for lig in ligs:
                    comps = [first] + list(lig.Component)
                    cps = []
                    for g in comps:
                        if g not in glyph_to_cps:
                            cps = None
                            break
                        cps.extend(glyph_to_cps[g])
                    if cps and lig.LigGlyph not in glyph_to_cps:
                        glyph_to_cps[lig.LigGlyph] = cps
    os.makedirs(args.out, exist_ok=True)
    index = {}
    for glyph, cps in sorted(glyph_to_cps.items(), key=lambda kv: kv[1]):
        bitmap = strike.get(glyph)
        if bitmap is None or not getattr(bitmap, "imageData", None):
            continue
        # Skin-tone variants are left out: they repeat their base pictures.
        if any(0x1F3FB <= c <= 0x1F3FF for c in cps):
            continue
        name = "_".join("%x" % c for c in cps if c != 0xFE0F)
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(bitmap.imageData)
        index[name] = {"codepoints": ["%04X" % c for c in cps], "name": sequence_name(cps)}
    with open(os.path.join(args.out, "index.json"), "w") as f:
        json.dump(index, f, indent=1, sort_keys=True)
    print("%d pictures written to %s" % (len(index), args.out), file=sys.stderr)


if __name__ == "__main__":
    main()
