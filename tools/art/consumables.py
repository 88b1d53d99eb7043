"""Food, coin and magic-brush packs and chests: standalone pictures on a 256-unit canvas."""
import math
from svgkit import (INK, WHITE, shape, path, ellipse_d, circle_d, rrect_d, poly_d, rounded_poly_d,
                    star_d, lighter, darker, shade, highlight)
from wearables import hl, sparkle, flower


def fish(cx, cy, s, col, belly=None, flip=False):
    """A round friendly fish facing left, s = half length."""
    body = (f"M{cx - s},{cy} C{cx - s * 0.6},{cy - s * 0.75} {cx + s * 0.45},{cy - s * 0.75} {cx + s * 0.7},{cy} "
            f"C{cx + s * 0.45},{cy + s * 0.75} {cx - s * 0.6},{cy + s * 0.75} {cx - s},{cy} Z")
    tail = poly_d([(cx + s * 0.6, cy), (cx + s * 1.05, cy - s * 0.45), (cx + s * 1.0, cy + s * 0.45)])
    inner = ""
    if belly:
        inner += f'<path d="{ellipse_d(cx - s * 0.1, cy + s * 0.45, s * 0.75, s * 0.3)}" fill="{belly}"/>'
    inner += hl(cx - s * 0.25, cy - s * 0.35, s * 0.35, s * 0.1, -10)
    g = shape(rounded_poly_d([(cx + s * 0.6, cy), (cx + s * 1.05, cy - s * 0.45), (cx + s * 1.0, cy + s * 0.45)], s * 0.08), darker(col, 0.1), "")
    g += shape(body, col, inner)
    g += f'<circle cx="{cx - s * 0.55}" cy="{cy - s * 0.12}" r="{s * 0.11}" fill="{INK}"/>'
    g += f'<circle cx="{cx - s * 0.58}" cy="{cy - s * 0.16}" r="{s * 0.04}" fill="{WHITE}"/>'
    g += path(f"M{cx - s * 0.2},{cy - s * 0.3} Q{cx - s * 0.05},{cy} {cx - s * 0.2},{cy + s * 0.3}", stroke=INK, width=3)
    if flip:
        return f'<g transform="translate({2 * cx},0) scale(-1,1)">{g}</g>'
    return g


def food_fish_blue():
    return fish(128, 132, 88, "#6EC6FF", "#D6F1FF")


def food_sardine():
    out = fish(122, 112, 70, "#B8C4D6", "#EEF2F8")
    out += fish(136, 156, 70, "#9FB0C8", "#E6ECF4")
    return out


def food_shrimp():
    d = "M176,84 C210,120 190,190 130,196 C90,200 66,176 70,150 C92,164 118,170 140,160 C168,146 170,110 150,92 Z"
    inner = "".join(path(f"M{x},{y} q18,-6 26,8", stroke=darker("#FF9B6B", 0.2), width=3) for x, y in [(150, 104), (158, 130), (144, 156), (118, 172)])
    out = shape(d, "#FF9B6B", inner + hl(170, 110, 6, 18, -20))
    out += shape("M72,150 C52,138 44,160 50,176 C60,172 66,164 72,150 Z", "#FF7A6B", "")
    out += f'<circle cx="170" cy="92" r="5" fill="{INK}"/>'
    out += path("M176,84 C190,60 206,58 216,62 M172,86 C176,58 190,46 202,44", stroke=INK, width=3)
    return out


def food_milk_bowl():
    out = shape("M40,132 H216 C212,184 176,212 128,212 C80,212 44,184 40,132 Z", "#6EC6FF",
                path("M48,160 H208", stroke="#FFFFFF", width=6, extra='opacity="0.6"') + shade("M150,120 H220 V220 H150 Z", 0.12))
    out += shape(ellipse_d(128, 132, 88, 20), "#FFFFFF", f'<ellipse cx="108" cy="128" rx="30" ry="6" fill="#EEF6FF"/>')
    out += shape("M86,60 C86,40 120,40 120,60 L118,110 H88 Z", "#FFFFFF", path("M88,72 H118", stroke="#6EC6FF", width=6), width=4)
    out += sparkle(176, 84, 9, "#FFFFFF") + sparkle(176, 84, 5, "#6EC6FF")
    return out


def food_salmon_sushi():
    out = shape(rrect_d(52, 130, 152, 66, 30), "#FFFFFF", "".join(f'<ellipse cx="{x}" cy="{y}" rx="5" ry="3" fill="#EFEAE4"/>' for x in range(70, 200, 18) for y in (160, 180)))
    d = "M46,124 C60,92 196,92 210,124 C214,140 196,150 128,150 C60,150 42,140 46,124 Z"
    inner = "".join(path(f"M{x},96 Q{x + 10},124 {x},150", stroke="#FFD6C0", width=6) for x in range(78, 200, 26))
    out += shape(d, "#FF8A5C", inner + hl(92, 108, 22, 6, -6))
    out += shape(rrect_d(114, 96, 28, 100, 6), "#3E5A4A", "", width=4)
    return out


def food_cheese():
    d = "M40,170 L200,96 C214,110 220,130 218,150 L218,196 H40 Z"
    inner = "".join(f'<path d="{ellipse_d(x, y, r, r * 0.85)}" fill="#F0B43A"/>' for x, y, r in [(90, 176, 12), (150, 160, 9), (186, 184, 8), (120, 190, 5), (196, 140, 7)])
    out = shape(d, "#FFD166", inner + shade("M40,196 H220 V200 H40 Z", 0.2))
    out += shape("M40,170 L200,96 C214,110 220,130 218,150 Z", "#FFE08A", "", width=4)
    return out


def food_chicken_leg():
    out = shape("M60,196 C48,200 40,188 50,178 C44,168 56,156 66,166 L86,150 L104,168 L82,186 C92,196 78,208 70,198 Z", "#FFF6E8", "")
    d = "M90,160 C70,130 96,62 160,60 C206,60 220,108 198,140 C176,172 126,182 90,160 Z"
    out += shape(d, "#E0914A", hl(150, 84, 28, 10, -20) + shade(ellipse_d(190, 160, 60, 40), 0.12))
    return out


def food_fish_cookie():
    body = "M40,128 C64,72 160,72 188,128 C160,184 64,184 40,128 Z"
    out = shape(rounded_poly_d([(176, 128), (224, 92), (222, 164)], 10), "#E8B878", "")
    out += shape(body, "#E8B878", hl(100, 100, 26, 8, -6))
    out += "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="#B97A43"/>' for x, y in [(100, 120), (124, 140), (148, 116), (120, 104), (150, 146)])
    out += f'<circle cx="70" cy="120" r="7" fill="{INK}"/>'
    out += path("M44,128 C70,96 158,96 184,128 C158,160 70,160 44,128", stroke="#FFF6E8", width=3, extra='stroke-dasharray="6 8" opacity="0.9"')
    return out


def food_tuna_can():
    out = shape("M44,120 V180 C44,200 212,200 212,180 V120 Z", "#C9CCD6", path("M44,150 C44,166 212,166 212,150", stroke="#8F94A3", width=3))
    out += shape("M44,132 V172 C44,186 212,186 212,172 V132 C212,146 44,146 44,132 Z", "#4D8DF7", fish(128, 160, 30, "#FFD166"), width=0)
    out += shape(ellipse_d(128, 120, 84, 22), "#FFB59A", "".join(path(f"M{x},108 q10,10 0,24", stroke="#FF8A6B", width=4) for x in range(80, 190, 22)))
    out += path("M190,102 C214,70 232,80 220,96", stroke=INK, width=9) + path("M190,102 C214,70 232,80 220,96", stroke="#C9CCD6", width=4)
    return out


FOODS = [food_fish_blue, food_sardine, food_shrimp, food_milk_bowl, food_salmon_sushi, food_cheese,
         food_chicken_leg, food_fish_cookie, food_tuna_can]

# ---------------------------------------------------------------- coins and brushes


def coin(cx, cy, r, sardine=True):
    out = shape(circle_d(cx, cy, r), "#FFC94A", shade(circle_d(cx + r * 0.35, cy + r * 0.35, r), 0.14) + hl(cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.16, -35, 0.6), width=max(3, r * 0.09))
    out += path(circle_d(cx, cy, r * 0.72), stroke="#E8A221", width=max(2, r * 0.07))
    if sardine:
        s = r * 0.45
        out += (f'<path d="M{cx - s},{cy} C{cx - s * 0.5},{cy - s * 0.6} {cx + s * 0.4},{cy - s * 0.6} {cx + s * 0.6},{cy} '
                f'C{cx + s * 0.4},{cy + s * 0.6} {cx - s * 0.5},{cy + s * 0.6} {cx - s},{cy} Z M{cx + s * 0.5},{cy} L{cx + s},{cy - s * 0.45} L{cx + s},{cy + s * 0.45} Z" fill="#E8A221"/>')
    return out


def magic_brush(cx, cy, s, rot=-35):
    """A chunky paintbrush with a coral tip dipped in gold; s = half length."""
    w = max(3, s * 0.06)
    g = shape(rrect_d(cx - s * 0.13, cy - s, s * 0.26, s * 1.12, s * 0.13), "#8A5CC2",
              hl(cx - s * 0.04, cy - s * 0.45, s * 0.04, s * 0.38, 0, 0.45), width=w)
    g += shape(rrect_d(cx - s * 0.17, cy + s * 0.08, s * 0.34, s * 0.24, s * 0.05), "#C9CCD6", "", width=w)
    tip = (f"M{cx - s * 0.17},{cy + s * 0.3} C{cx - s * 0.24},{cy + s * 0.6} {cx - s * 0.07},{cy + s * 0.85} {cx},{cy + s}"
           f" C{cx + s * 0.07},{cy + s * 0.85} {cx + s * 0.24},{cy + s * 0.6} {cx + s * 0.17},{cy + s * 0.3} Z")
    g += shape(tip, "#FF7A6B", f'<path d="M{cx - s * 0.3},{cy + s * 0.72} H{cx + s * 0.3} V{cy + s * 1.05} H{cx - s * 0.3} Z" fill="#FFD166"/>', width=w)
    return f'<g transform="rotate({rot} {cx} {cy})">{g}</g>'


def stack_coins(n_rows, cx=128, base=200):
    out = ""
    cols = [(cx,)] if n_rows <= 1 else None
    layout = {1: [(128, 128, 62)], 2: [(100, 146, 50), (156, 120, 50)],
              3: [(86, 160, 44), (170, 160, 44), (128, 104, 50)],
              4: [(74, 170, 40), (128, 176, 40), (182, 170, 40), (100, 118, 42), (156, 110, 44)]}[n_rows]
    for x, y, r in layout:
        out += coin(x, y, r)
    return out


def coins_pack(n):
    out = stack_coins(n)
    if n >= 3:
        out += sparkle(206, 60, 12) + sparkle(206, 60, 7, "#FFD166")
    return out


def brushes_pack(n):
    layout = {1: [(128, 128, 96, -35)], 2: [(104, 128, 88, -45), (150, 128, 88, -20)],
              3: [(88, 132, 82, -50), (128, 124, 88, -30), (166, 132, 82, -10)],
              4: [(80, 136, 76, -55), (112, 124, 84, -38), (146, 124, 84, -22), (178, 136, 76, -5)]}[n]
    out = ""
    for x, y, s, r in layout:
        out += magic_brush(x, y, s, r)
    for i in range(n):
        out += sparkle(40 + i * 52, 40 + (i % 2) * 20, 10, "#FFD166")
    return out

# ---------------------------------------------------------------- chests

CHESTS = [
    dict(name="chest_wood", wood="#C68A52", trim="#8F94A3", gem="#6EC6FF"),
    dict(name="chest_gold", wood="#8A5CC2", trim="#FFC94A", gem="#F0524F"),
    dict(name="chest_crystal", wood="#3FB8AF", trim="#FFF1DA", gem="#FF9EC4"),
]


def chest(look, open_):
    wood, trim, gem = look["wood"], look["trim"], look["gem"]
    out = f'<path d="{ellipse_d(128, 226, 100, 10)}" fill="{INK}" opacity="0.16"/>'
    if open_:
        out += shape("M50,112 C50,56 206,56 206,112 L196,124 H60 Z", darker(wood, 0.35), "")
        lid = shape("M50,112 C50,40 206,40 206,112 Z", wood, f'<path d="M118,40 H138 V112 H118 Z" fill="{trim}"/>', width=4)
        out += f'<g transform="translate(0,-52) rotate(-8 128 112)">{lid}</g>'
        # treasure glow and coins spilling over the rim
        out += f'<path d="M64,122 L40,20 L96,60 L128,0 L160,60 L216,20 L192,122 Z" fill="#FFE9A0" opacity="0.55"/>'
        out += coin(96, 118, 20) + coin(132, 110, 22) + coin(164, 120, 18)
        out += sparkle(60, 70, 12) + sparkle(200, 56, 10) + sparkle(128, 40, 14)
    else:
        lid = "M44,124 C44,60 212,60 212,124 Z"
        out += shape(lid, wood, f'<path d="M118,40 H138 V130 H118 Z" fill="{trim}"/><path d="M72,40 H84 V130 H72 Z M172,40 H184 V130 H172 Z" fill="{darker(wood, 0.15)}"/>' + hl(90, 84, 24, 8, -15))
    body = rrect_d(44, 122, 168, 98, 12)
    inner = f'<path d="M40,122 H216 V136 H40 Z" fill="{trim}"/><path d="M40,206 H216 V222 H40 Z" fill="{trim}"/>'
    inner += f'<path d="M72,122 H84 V222 H72 Z M172,122 H184 V222 H172 Z" fill="{darker(wood, 0.15)}"/>'
    inner += shade("M160,120 H216 V222 H160 Z", 0.1)
    out += shape(body, wood, inner)
    out += shape(rrect_d(110, 128, 36, 42, 8), trim, f'<path d="{circle_d(128, 146, 8)}" fill="{gem}"/>' + hl(124, 142, 3, 2), width=4)
    return out
