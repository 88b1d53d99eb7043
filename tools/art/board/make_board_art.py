#!/usr/bin/env python3
"""Draws the board pieces that the puzzle core adds to the shared board art: clue digits 0-15,
colour-blind patterns that read on any cell colour, and the marker of a hypothesis' first cell.

Everything is an SVG rendered with rsvg-convert into assets/sprites/board/. Digits are white
with an ink outline so the clue colour tints the fill while the outline keeps light colours
readable; patterns are white shapes with an ink rim for the same reason.

Usage: make_board_art.py [ASSETS_DIR]   (default: the repository's assets folder)
"""
import os
import subprocess
import sys
import tempfile

INK = "#4B3A3A"
WHITE = "#FFFFFF"
FONT = "Noto Sans CJK SC"


def svg(body, size):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}">{body}</svg>\n')


def digit(value):
    text = str(value)
    # Two-digit values are narrower per glyph so that every clue fits the same square.
    size = 104 if len(text) == 1 else 84
    spacing = 0 if len(text) == 1 else -4
    # Digits stand about 0.72 em tall: put the baseline so that they sit centred.
    baseline = 64 + 0.36 * size
    # Half the stroke shows outside the glyph: a rim of 8-9 px here stays 3 px or more on a phone,
    # enough for a white or pale clue to read on the light board background.
    stroke = 18 if len(text) == 1 else 16
    return svg(
        f'<text x="64" y="{baseline:.1f}" text-anchor="middle" '
        f'font-family="{FONT}" font-weight="bold" font-size="{size}" letter-spacing="{spacing}" '
        f'fill="{WHITE}" stroke="{INK}" stroke-width="{stroke}" stroke-linejoin="round" '
        f'paint-order="stroke">{text}</text>', 128)


def rim(d, width=5):
    return (f'<path d="{d}" fill="{WHITE}" stroke="{INK}" stroke-width="{width}" '
            f'stroke-linejoin="round" stroke-linecap="round"/>')


def bar(x1, y1, x2, y2, width=10):
    # A white stroke over a wider ink stroke: a rimmed bar.
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{INK}" stroke-width="{width + 6}" '
            f'stroke-linecap="round"/>'
            f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{WHITE}" stroke-width="{width}" '
            f'stroke-linecap="round"/>')


def circle(cx, cy, r):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{WHITE}" stroke="{INK}" stroke-width="5"/>'


# Nine shapes that differ in outline, not only in size: a solid dot, ring, slash, bars, cross,
# square, triangle and diamond, so neighbouring cells stay apart at a few millimetres on a phone.
PATTERNS = [
    lambda: f'<circle cx="32" cy="32" r="11" fill="{INK}" stroke="{WHITE}" stroke-width="5"/>',
    lambda: (f'<circle cx="32" cy="32" r="16" fill="none" stroke="{INK}" stroke-width="14"/>'
             f'<circle cx="32" cy="32" r="16" fill="none" stroke="{WHITE}" stroke-width="7"/>'),
    lambda: bar(14, 50, 50, 14),
    lambda: bar(12, 32, 52, 32),
    lambda: bar(32, 12, 32, 52),
    lambda: bar(16, 16, 48, 48) + bar(48, 16, 16, 48),
    lambda: rim("M18 18 H46 V46 H18 Z"),
    lambda: rim("M32 13 L52 49 H12 Z"),
    lambda: rim("M32 10 L54 32 L32 54 L10 32 Z"),
]


def tag():
    # The plain cell square with a small flag: the first move of a hypothesis.
    return svg(
        f'<rect x="4" y="4" width="120" height="120" rx="28" fill="{WHITE}"/>'
        f'<path d="M46 94 V34" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
        f'<path d="M50 34 L88 46 L50 60 Z" fill="{WHITE}" stroke="{INK}" stroke-width="7" '
        f'stroke-linejoin="round"/>', 128)


def render(text, out, size):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(text)
        name = f.name
    try:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", out, name], check=True)
    finally:
        os.unlink(name)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "..", "assets")
    out = os.path.join(assets, "sprites", "board")
    os.makedirs(out, exist_ok=True)
    for value in range(16):
        render(digit(value), os.path.join(out, f"digit_{value}.png"), 128)
    for i, pattern in enumerate(PATTERNS):
        render(svg(pattern(), 64), os.path.join(out, f"blind_{i}.png"), 64)
    render(tag(), os.path.join(out, "hypothesis_tag.png"), 128)
    print(f"board art written to {out}")


if __name__ == "__main__":
    main()
