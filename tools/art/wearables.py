"""Hats, glasses, collars and boxes, drawn on the avatar's 256-unit canvas at its anchors."""
import math
from svgkit import (INK, WHITE, shape, path, ellipse_d, circle_d, rrect_d, poly_d, rounded_poly_d,
                    star_d, lighter, darker, highlight, shade)


def hl(cx, cy, rx, ry, rot=-20, op=0.35):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" transform="rotate({rot} {cx} {cy})" fill="#FFFFFF" opacity="{op}"/>'


def sparkle(cx, cy, r, col=WHITE):
    d = f"M{cx},{cy - r} Q{cx},{cy} {cx + r},{cy} Q{cx},{cy} {cx},{cy + r} Q{cx},{cy} {cx - r},{cy} Q{cx},{cy} {cx},{cy - r} Z"
    return f'<path d="{d}" fill="{col}"/>'

# ---------------------------------------------------------------- hats


def hat_empty():
    return ""


def hat_painter_classic():
    col = "#F0524F"
    d = "M72,60 C64,40 96,22 132,22 C170,22 192,38 186,54 C182,64 160,68 128,68 C100,68 78,68 72,60 Z"
    inner = hl(104, 34, 22, 7) + shade(ellipse_d(140, 72, 70, 12), 0.18)
    for (x, y, r, c) in [(150, 38, 6, "#FFD166"), (166, 46, 4.5, "#6EC6FF"), (138, 50, 4, "#7FD6B0")]:
        inner += f'<path d="{circle_d(x, y, r)}" fill="{c}"/>'
    out = path("M128,24 Q126,12 136,10", stroke=INK, width=9) + path("M128,24 Q126,12 136,10", stroke=col, width=4)
    out += shape(d, col, inner)
    return out


def hat_party_hat():
    pts = [(100, 66), (156, 64), (136, 8)]
    d = rounded_poly_d(pts, 5)
    inner = ""
    for i, c in enumerate(["#6EC6FF", "#FFD166", "#7FD6B0"]):
        y = 54 - i * 16
        inner += f'<path d="M60,{y} L200,{y - 10} L200,{y - 3} L60,{y + 7} Z" fill="{c}"/>'
    inner += shade("M136,0 L170,70 L150,70 Z", 0.12)
    out = shape(d, "#FF7A6B", inner)
    out += shape(circle_d(136, 9, 9), "#FFD166", hl(133, 5, 4, 2))
    return out


def hat_beanie_knit():
    col = "#4D8DF7"
    dome = "M82,66 C80,24 176,24 174,66 Z"
    inner = "".join(path(f"M{x},30 V70", stroke=darker(col, 0.15), width=3) for x in range(96, 170, 12))
    inner += hl(108, 38, 16, 7)
    out = shape(circle_d(128, 20, 12), WHITE, "".join(path(f"M{128 + 7 * math.cos(a)},{20 + 7 * math.sin(a)} L{128 + 12 * math.cos(a)},{20 + 12 * math.sin(a)}", stroke="#E4E4EE", width=2) for a in [i * 0.9 for i in range(7)]))
    out += shape(dome, col, inner)
    band = rrect_d(76, 56, 104, 18, 8)
    out += shape(band, darker(col, 0.1), "".join(path(f"M{x},56 V74", stroke=darker(col, 0.3), width=2.5) for x in range(84, 178, 8)))
    return out


def hat_baseball_cap():
    col = "#F0524F"
    out = shape("M150,58 C176,54 206,56 212,64 C206,72 176,72 150,68 Z", darker(col, 0.12), "")
    out += shape("M84,66 C84,26 172,26 172,66 Z", col, path("M128,32 V66", stroke=darker(col, 0.2), width=3) + hl(108, 40, 14, 7))
    out += shape(circle_d(128, 30, 5), darker(col, 0.15), "", width=3)
    out += shape(circle_d(108, 52, 8), WHITE, f'<path d="{star_d(108, 52, 6)}" fill="#FFD166"/>', width=3)
    return out


def flower(cx, cy, r, col, center="#FFD166"):
    out = ""
    for i in range(5):
        a = math.radians(i * 72 - 90)
        out += shape(circle_d(cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a), r * 0.5), col, "", width=2.5)
    out += shape(circle_d(cx, cy, r * 0.38), center, "", width=2.5)
    return out


def hat_flower_crown():
    out = path("M78,66 Q128,42 178,66", stroke=INK, width=10) + path("M78,66 Q128,42 178,66", stroke="#6CC24A", width=5)
    for (x, y) in [(92, 56), (164, 56)]:
        out += shape(f"M{x},{y} q-14,-8 -20,4 q12,6 20,-4 Z", "#6CC24A", "", width=2.5)
    for (x, y, r, c) in [(84, 64, 14, "#FF9EC4"), (108, 54, 15, "#FFFFFF"), (128, 50, 17, "#FF7A6B"),
                         (148, 54, 15, "#B59CF5"), (172, 64, 14, "#FF9EC4")]:
        out += flower(x, y, r, c)
    return out


def hat_chef_hat():
    out = ""
    for (x, y, r) in [(100, 34, 20), (156, 34, 20), (128, 24, 24)]:
        out += shape(circle_d(x, y, r), WHITE, shade(circle_d(x + 10, y + 12, r), 0.08))
    out += shape("M92,36 H164 V58 H92 Z", WHITE, shade("M140,30 H170 V60 H140 Z", 0.06), width=0)
    out += shape(rrect_d(88, 52, 80, 18, 5), "#F2EEEA", "")
    out += path("M92,40 V52 M164,40 V52", stroke=INK, width=4)
    return out


def hat_top_hat():
    out = shape(ellipse_d(128, 62, 58, 9), "#3B3642", hl(104, 58, 18, 3, 0))
    body = "M96,60 L98,10 Q128,4 158,10 L160,60 Q128,66 96,60 Z"
    inner = f'<path d="M90,40 H170 V54 H90 Z" fill="#F0524F"/>' + hl(110, 22, 6, 14, 0, 0.25) + shade("M146,0 H170 V70 H146 Z", 0.15)
    out += shape(body, "#3B3642", inner)
    out += flower(156, 46, 10, "#FFD166", "#FF7A6B")
    return out


def hat_cowboy_hat():
    col = "#C68A52"
    out = shape("M56,56 C64,70 192,70 200,56 C206,48 194,44 186,52 C170,62 86,62 70,52 C62,44 50,48 56,56 Z", darker(col, 0.05), "")
    crown = "M92,58 C90,30 98,14 112,16 C120,18 124,24 128,24 C132,24 136,18 144,16 C158,14 166,30 164,58 Z"
    out += shape(crown, col, f'<path d="M80,44 H180 V54 H80 Z" fill="#8A5A3A"/>' + hl(108, 30, 7, 12, 10))
    out += shape(star_d(128, 50, 7), "#FFD166", "", width=2)
    return out


def hat_pirate_hat():
    col = "#3B3642"
    d = "M64,62 C78,36 96,30 128,26 C160,30 178,36 192,62 C170,52 150,56 128,66 C106,56 86,52 64,62 Z"
    inner = path("M70,58 C90,48 110,54 128,62 C146,54 166,48 186,58", stroke="#FFD166", width=5) + hl(100, 38, 18, 6)
    out = shape(d, col, inner)
    out += shape(circle_d(128, 42, 9), WHITE, f'<circle cx="124.5" cy="41" r="2.4" fill="{INK}"/><circle cx="131.5" cy="41" r="2.4" fill="{INK}"/>', width=2.5)
    out += path("M118,52 L138,58 M138,52 L118,58", stroke=WHITE, width=3)
    return out


def hat_santa_hat():
    d = "M84,62 C86,30 112,14 140,16 C166,20 186,38 196,66 C186,60 176,44 164,40 C170,50 172,56 172,62 Z"
    out = shape(d, "#F0524F", hl(112, 30, 16, 6) + shade("M150,20 L200,70 L172,70 Z", 0.12))
    out += shape(circle_d(198, 70, 11), WHITE, "")
    out += shape(rrect_d(78, 54, 100, 18, 9), WHITE, shade(rrect_d(78, 64, 100, 10, 5), 0.08))
    return out


def hat_wizard_hat():
    col = "#4D5BD6"
    out = shape(ellipse_d(128, 62, 60, 10), darker(col, 0.1), "")
    cone = "M92,62 C104,46 112,24 122,6 C128,-2 138,2 140,8 C146,28 156,46 164,62 Z"
    inner = "".join(f'<path d="{star_d(x, y, r)}" fill="#FFD166"/>' for x, y, r in [(116, 46, 6), (140, 32, 5), (130, 16, 3.5), (150, 52, 4)])
    inner += hl(118, 30, 5, 14, 20, 0.25)
    out += shape(cone, col, inner)
    out += path("M94,58 Q128,66 162,58", stroke="#FFD166", width=5)
    return out


def hat_witch_hat():
    col = "#7D52B8"
    out = shape(ellipse_d(128, 63, 64, 10), darker(col, 0.15), "")
    cone = "M90,62 C100,40 110,20 126,10 C140,2 160,4 170,16 C154,14 146,26 150,40 C154,48 160,56 166,62 Z"
    out += shape(cone, col, f'<path d="M80,48 H180 V58 H80 Z" fill="#7FD6B0"/>' + hl(116, 34, 5, 12, 20, 0.25))
    out += shape(rrect_d(120, 47, 16, 12, 2), "#FFD166", "", width=2.5)
    return out


def hat_viking_helmet():
    out = ""
    for s in (-1, 1):
        x0 = 128 + s * 40
        d = f"M{x0},52 C{x0 + s * 22},46 {x0 + s * 36},30 {x0 + s * 34},8 C{x0 + s * 24},24 {x0 + s * 14},30 {x0 - s * 2},34 Z"
        out += shape(d, "#FFF1DA", shade(f"M{x0},40 L{x0 + s * 40},30 L{x0 + s * 40},60 Z", 0.1))
    out += shape("M84,64 C82,28 174,28 172,64 Z", "#B8BCC8", hl(108, 38, 14, 7) + path("M128,28 V64", stroke="#8F94A3", width=5))
    out += shape(rrect_d(80, 56, 96, 14, 6), "#FFC94A", "".join(f'<circle cx="{x}" cy="63" r="2.5" fill="{INK}" opacity="0.5"/>' for x in range(90, 170, 16)))
    return out


def hat_crown_premium():
    pts = [(88, 66), (84, 24), (106, 44), (128, 14), (150, 44), (172, 24), (168, 66)]
    out = shape(rounded_poly_d(pts, 4), "#FFC94A", hl(104, 44, 8, 14, 10) + shade("M150,0 L180,70 L150,70 Z", 0.12))
    for x, y in [(84, 22), (128, 12), (172, 22)]:
        out += shape(circle_d(x, y, 6), "#FFF1DA", "", width=3)
    out += shape(rrect_d(86, 54, 84, 14, 4), "#F0A630", "")
    for x, c in [(106, "#F0524F"), (128, "#4D8DF7"), (150, "#6CC24A")]:
        out += shape(rounded_poly_d([(x, 54), (x + 6, 61), (x, 68), (x - 6, 61)], 2), c, "", width=2.5)
    return out


def hat_halo_angel():
    out = path(ellipse_d(128, 26, 46, 12), stroke=INK, width=14) + path(ellipse_d(128, 26, 46, 12), stroke="#FFD166", width=7)
    out += path("M96,20 Q110,16 120,16", stroke=WHITE, width=3)
    out += sparkle(186, 14, 8, "#FFD166") + sparkle(70, 42, 6, "#FFD166")
    return out

# ---------------------------------------------------------------- glasses


def gl_empty():
    return ""


def arms(col=INK, w=4):
    return path("M60,98 L80,100 M196,98 L176,100", stroke=col, width=w)


def lens(cx, shape_d, frame, tint="#FFFFFF", op=0.3, width=5):
    return (f'<path d="{shape_d}" fill="{tint}" opacity="{op}"/>' + path(shape_d, stroke=INK, width=width + 3)
            + path(shape_d, stroke=frame, width=width))


def gl_round_glasses():
    out = arms()
    for cx in (102, 154):
        out += lens(cx, circle_d(cx, 104, 20), "#B7794A", width=4)
        out += path(f"M{cx - 11},{95} Q{cx - 6},{90} {cx},{89}", stroke=WHITE, width=3)
    out += path("M122,102 Q128,96 134,102", stroke=INK, width=7) + path("M122,102 Q128,96 134,102", stroke="#B7794A", width=3.5)
    return out


def gl_sunglasses():
    out = arms()
    for cx in (102, 154):
        d = rrect_d(cx - 23, 92, 46, 26, 11)
        out += shape(d, "#3B3642", f'<path d="M{cx - 16},{98} L{cx - 4},{98} L{cx - 14},{112} Z" fill="#FFFFFF" opacity="0.45"/>')
    out += path("M125,100 Q128,97 131,100", stroke=INK, width=5)
    return out


def gl_nerd_glasses():
    out = arms(w=5)
    for cx in (102, 154):
        out += lens(cx, rrect_d(cx - 21, 90, 42, 30, 6), "#3B3642", width=6)
    out += path("M123,100 H133", stroke="#3B3642", width=7)
    out += f'<rect x="124" y="96" width="8" height="8" fill="{WHITE}" stroke="{INK}" stroke-width="2"/>'
    return out


def heart_d(cx, cy, s):
    return (f"M{cx},{cy + s * 0.9} C{cx - s * 1.4},{cy} {cx - s * 1.1},{cy - s * 1.1} {cx},{cy - s * 0.45} "
            f"C{cx + s * 1.1},{cy - s * 1.1} {cx + s * 1.4},{cy} {cx},{cy + s * 0.9} Z")


def gl_heart_glasses():
    out = arms()
    for cx in (102, 154):
        out += lens(cx, heart_d(cx, 104, 22), "#FF5C8A", tint="#FF9EC4", op=0.45)
    out += path("M122,100 Q128,95 134,100", stroke="#FF5C8A", width=4)
    return out


def gl_star_glasses():
    out = arms()
    for cx in (102, 154):
        out += lens(cx, star_d(cx, 105, 27, 14), "#FFC94A", tint="#FFF1B8", op=0.4)
    out += path("M124,102 H132", stroke="#FFC94A", width=5)
    return out


def gl_monocle():
    out = path("M170,120 Q182,160 160,176", stroke="#C9962E", width=2.5)
    out += lens(154, circle_d(154, 104, 21), "#FFC94A", width=5)
    out += path("M142,96 Q146,90 152,89", stroke=WHITE, width=3)
    return out


def gl_venitian_mask():
    d = ("M60,100 C66,84 90,82 104,88 C116,92 124,96 128,96 C132,96 140,92 152,88 C166,82 190,84 196,100 "
         "C192,118 174,128 154,124 C142,122 134,114 128,114 C122,114 114,122 102,124 C82,128 64,118 60,100 Z "
         + ellipse_d(102, 105, 12, 10) + " " + ellipse_d(154, 105, 12, 10))
    inner = f'<path d="M60,100 C70,92 92,88 128,98 V84 H56 Z" fill="#FFD166"/>' + hl(80, 96, 10, 4)
    cid = "mask"
    out = (f'<clipPath id="{cid}"><path d="{d}" fill-rule="evenodd" clip-rule="evenodd"/></clipPath>'
           f'<path d="{d}" fill="#8A5CC2" fill-rule="evenodd"/><g clip-path="url(#{cid})">{inner}</g>'
           + path(d, stroke=INK, width=4))
    out += shape("M190,92 C200,70 206,50 222,36 C218,58 210,78 194,98 Z", "#FF7A6B", path("M192,94 L218,40", stroke=INK, width=2))
    for x, y in [(128, 106), (84, 116), (172, 116)]:
        out += shape(rounded_poly_d([(x, y - 5), (x + 4, y), (x, y + 5), (x - 4, y)], 1), "#FFD166", "", width=2)
    return out


def gl_ski_goggles():
    out = path("M56,102 H200", stroke=INK, width=12) + path("M56,102 H200", stroke="#4D8DF7", width=7)
    d = "M76,92 C76,84 180,84 180,92 L180,112 C180,122 140,122 128,112 C116,122 76,122 76,112 Z"
    out += shape(d, "#3B3642", "", width=4)
    d2 = "M82,94 C82,89 174,89 174,94 L174,110 C174,117 142,117 128,108 C114,117 82,117 82,110 Z"
    out += f'<path d="{d2}" fill="#FFA94D" opacity="0.82"/>'
    out += f'<path d="M88,96 L120,96 L96,112 Z" fill="#FFFFFF" opacity="0.5"/>'
    return out


def gl_diamond_glasses_premium():
    out = arms("#6EC6FF")
    for cx in (102, 154):
        d = poly_d([(cx, 82), (cx + 24, 104), (cx, 126), (cx - 24, 104)])
        out += lens(cx, d, "#6EC6FF", tint="#BFF0FF", op=0.45)
    out += path("M124,104 H132", stroke="#6EC6FF", width=5)
    out += sparkle(182, 82, 8) + sparkle(76, 124, 6)
    out += sparkle(182, 82, 5, "#6EC6FF")
    return out

# ---------------------------------------------------------------- collars

BAND = "M88,150 Q128,178 168,150 L167,162 Q128,192 89,162 Z"


def band(col, inner=""):
    return shape(BAND, col, inner + path("M92,154 Q128,180 164,154", stroke="#FFFFFF", width=2.5, extra='opacity="0.35"'))


def col_collar_none():
    return ""


def col_collar_black():
    out = band("#3B3642")
    out += path(circle_d(128, 182, 6), stroke=INK, width=7) + path(circle_d(128, 182, 6), stroke="#C9CCD6", width=3.5)
    out += shape(circle_d(128, 196, 9), "#C9CCD6", hl(125, 192, 3, 2))
    return out


def col_collar_red_bell():
    out = band("#F0524F")
    out += shape(circle_d(128, 188, 11), "#FFC94A", hl(124, 183, 4, 3) + f'<path d="M120,190 H136" stroke="{INK}" stroke-width="2.5"/>')
    out += f'<circle cx="128" cy="194" r="2.5" fill="{INK}"/>'
    return out


def paw_print(cx, cy, s, col):
    out = f'<path d="{ellipse_d(cx, cy + s * 0.35, s * 0.5, s * 0.4)}" fill="{col}"/>'
    for dx, dy in [(-0.5, -0.3), (-0.18, -0.62), (0.18, -0.62), (0.5, -0.3)]:
        out += f'<path d="{circle_d(cx + dx * s, cy + dy * s, s * 0.17)}" fill="{col}"/>'
    return out


def col_collar_blue_tag():
    out = band("#4D8DF7", "".join(f'<circle cx="{x}" cy="{158 + (x - 128) ** 2 / 140 * -0.1 + 12 - abs(x - 128) * 0.28}" r="2" fill="#FFFFFF" opacity="0.6"/>' for x in range(98, 160, 12)))
    out += shape(circle_d(128, 192, 11), "#FFD166", paw_print(128, 192, 12, "#C9962E"))
    return out


def col_collar_green_leaf():
    out = band("#6CC24A")
    out += shape("M128,176 C140,182 144,196 128,206 C112,196 116,182 128,176 Z", "#3E9A4A", path("M128,180 V204", stroke=INK, width=2))
    return out


def bow(cx, cy, w, col, knot=None, inner=""):
    d_l = f"M{cx},{cy} C{cx - w * 0.4},{cy - w * 0.5} {cx - w},{cy - w * 0.5} {cx - w},{cy} C{cx - w},{cy + w * 0.5} {cx - w * 0.4},{cy + w * 0.5} {cx},{cy} Z"
    d_r = f"M{cx},{cy} C{cx + w * 0.4},{cy - w * 0.5} {cx + w},{cy - w * 0.5} {cx + w},{cy} C{cx + w},{cy + w * 0.5} {cx + w * 0.4},{cy + w * 0.5} {cx},{cy} Z"
    out = shape(d_l, col, inner) + shape(d_r, col, inner)
    out += shape(rrect_d(cx - w * 0.2, cy - w * 0.25, w * 0.4, w * 0.5, 4), knot or darker(col, 0.12), "")
    return out


def col_young_star_collar():
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="#FFFFFF" opacity="0.8"/>' for x in range(92, 170, 10) for y in range(160, 196, 10))
    return band("#3B3642") + bow(128, 176, 30, "#8A5CC2", inner=dots)


def col_star_collar():
    out = band("#F0524F") + bow(128, 178, 36, "#F0524F", "#FFC94A")
    out += shape(star_d(128, 178, 11), "#FFD166", "", width=2.5)
    return out


def col_collar_pearls():
    out = ""
    for i in range(11):
        t = i / 10
        x = 90 + 76 * t
        y = 156 + 24 * (1 - (2 * t - 1) ** 2)
        out += shape(circle_d(x, y, 6.5), "#FFF8F0", f'<circle cx="{x - 2}" cy="{y - 2}" r="2" fill="#FFFFFF"/>', width=2.5)
    out += shape(rounded_poly_d([(128, 182), (136, 192), (128, 204), (120, 192)], 3), "#FF9EC4", "", width=3)
    return out


def col_scarf_winter():
    col = "#FF7A6B"
    stripes = "".join(f'<path d="M{x},140 L{x - 14},210" stroke="#FFFFFF" stroke-width="6" opacity="0.85"/>' for x in range(94, 180, 22))
    out = shape("M84,146 Q128,182 172,146 L172,164 Q128,200 84,164 Z", col, stripes)
    out += shape("M146,170 C152,186 152,204 146,222 L168,222 C172,204 170,184 162,164 Z", darker(col, 0.05), path("M150,196 H168", stroke=WHITE, width=5))
    out += path("M148,224 V232 M156,224 V232 M164,224 V232", stroke=INK, width=3)
    return out


def col_collar_gold_premium():
    out = band("#FFC94A", "".join(f'<path d="{star_d(x, 158 + 14 - abs(x - 128) * 0.3, 3)}" fill="#FFFFFF" opacity="0.8"/>' for x in range(98, 160, 14)))
    out += shape(circle_d(128, 192, 13), "#FFC94A", "", width=4)
    out += shape(rounded_poly_d([(128, 183), (137, 192), (128, 202), (119, 192)], 2), "#F0524F", hl(125, 189, 3, 2))
    return out


def col_collar_flower():
    out = band("#7FD6B0")
    for x, c in [(104, "#FF9EC4"), (128, "#FFD166"), (152, "#FF9EC4")]:
        y = 166 + 10 - abs(x - 128) * 0.35
        out += flower(x, y, 11, c, "#FF7A6B" if c == "#FFD166" else "#FFD166")
    return out

# ---------------------------------------------------------------- boxes

FRONT = rrect_d(52, 196, 152, 52, 8)


def box_paper_craft():
    col = "#D9A066"
    out = shape("M52,198 L26,176 L62,172 L86,196 Z", lighter(col, 0.1), "")
    out += shape("M204,198 L230,176 L194,172 L170,196 Z", lighter(col, 0.1), "")
    inner = shade("M52,196 H204 V204 H52 Z", 0.18) + f'<path d="M118,196 H138 V248 H118 Z" fill="#C48A52"/>'
    inner += f'<rect x="66" y="214" width="34" height="22" rx="3" fill="#FFF6E8"/>' + paw_print(83, 226, 12, "#D9A066")
    inner += f'<circle cx="176" cy="230" r="6" fill="#6EC6FF"/><circle cx="186" cy="222" r="3" fill="#FF7A6B"/>'
    out += shape(FRONT, col, inner)
    return out


def box_gift_box():
    col = "#FF9EC4"
    inner = "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="#FFFFFF" opacity="0.8"/>' for x in range(64, 204, 22) for y in (210, 234))
    inner += f'<path d="M118,190 H138 V250 H118 Z" fill="#8A5CC2"/>' + shade("M52,196 H204 V204 H52 Z", 0.15)
    out = shape(FRONT, col, inner)
    out += bow(196, 198, 22, "#8A5CC2")
    return out


def box_wooden_crate():
    col = "#D29A5C"
    inner = "".join(path(f"M52,{y} H204", stroke=darker(col, 0.3), width=3) for y in (213, 230))
    inner += path("M60,200 L196,244", stroke=darker(col, 0.15), width=10)
    inner += "".join(f'<circle cx="{x}" cy="{y}" r="2.2" fill="{INK}"/>' for x in (60, 196) for y in (204, 221, 239))
    inner += shade("M52,196 H204 V202 H52 Z", 0.2)
    return shape(FRONT, col, inner)


def box_wicker_basket():
    col = "#E2B36E"
    d = "M48,196 H208 L196,240 Q192,250 180,250 H76 Q64,250 60,240 Z"
    inner = ""
    for row, y in enumerate(range(202, 252, 10)):
        for x in range(40 + (row % 2) * 10, 220, 20):
            inner += f'<path d="{ellipse_d(x, y, 9, 4)}" fill="{darker(col, 0.15)}"/>'
    out = shape(d, col, inner)
    out += shape("M44,192 H212 Q214,204 204,204 H52 Q42,204 44,192 Z", "#FFFFFF",
                 "".join(f'<rect x="{x}" y="190" width="8" height="16" fill="#F0524F" opacity="0.7"/>' for x in range(44, 214, 16)))
    return out


def box_teacup_box():
    col = "#FFFFFF"
    out = shape(ellipse_d(128, 246, 96, 8), "#B59CF5", "")
    out += path("M196,206 C228,204 228,236 190,234", stroke=INK, width=16) + path("M196,206 C228,204 228,236 190,234", stroke=col, width=8)
    d = "M50,196 H206 C206,224 186,246 158,246 H98 C70,246 50,224 50,196 Z"
    inner = path("M50,206 H206", stroke="#B59CF5", width=6) + "".join(flower(x, 226, 10, "#FF9EC4") for x in (92, 128, 164))
    inner += shade("M170,190 C200,220 190,250 150,250 H210 V190 Z", 0.08)
    out += shape(d, col, inner)
    return out


def box_flower_pot():
    col = "#E07A4F"
    out = shape("M60,206 H196 L184,248 H72 Z", col, shade("M150,200 L200,200 L184,250 L160,250 Z", 0.12) + flower(128, 228, 12, "#FFD166", "#FF7A6B"))
    out += shape(rrect_d(50, 192, 156, 18, 6), lighter(col, 0.12), "")
    out += shape("M68,192 C60,176 72,168 80,180 C84,186 82,190 80,192 Z", "#6CC24A", "", width=3)
    return out


def box_paint_bucket():
    col = "#C9CCD6"
    out = path("M58,200 Q128,150 198,200", stroke=INK, width=8) + path("M58,200 Q128,150 198,200", stroke="#8F94A3", width=4)
    d = "M54,196 H202 L194,246 H62 Z"
    inner = f'<path d="M50,196 H206 V208 C196,208 196,222 188,222 C180,222 182,208 168,208 C156,208 160,230 150,230 C140,230 142,208 126,208 C112,208 116,218 106,218 C96,218 98,208 84,208 C72,208 74,226 64,226 C56,226 56,208 50,208 Z" fill="#FF7A6B"/>'
    inner += path("M54,236 H202", stroke="#8F94A3", width=3) + hl(80, 224, 5, 12, 0, 0.4)
    out += shape(d, col, inner)
    return out


def box_suitcase_box():
    col = "#4FA3A5"
    inner = "".join(f'<path d="M{x},196 V248" stroke="#8A5A3A" stroke-width="12"/>' for x in (84, 172))
    inner += shape(circle_d(126, 224, 12), "#FFD166", f'<path d="{star_d(126, 224, 7)}" fill="#FF7A6B"/>', width=2.5)
    inner += shape(rrect_d(142, 210, 18, 12, 3), "#FFF6E8", "", width=2)
    inner += shade("M52,196 H204 V203 H52 Z", 0.18)
    out = shape(FRONT, col, inner)
    out += "".join(shape(rrect_d(x - 5, 196, 10, 10, 2), "#FFC94A", "", width=2.5) for x in (84, 172))
    return out


def box_treasure_box_premium():
    col = "#A0623A"
    inner = f'<path d="M52,196 H204 V206 H52 Z" fill="#FFC94A"/><path d="M52,238 H204 V248 H52 Z" fill="#FFC94A"/>'
    inner += f'<path d="M70,196 V248 M186,196 V248" stroke="#FFC94A" stroke-width="8"/>'
    inner += path("M52,222 H204", stroke=darker(col, 0.3), width=3)
    out = shape(FRONT, col, inner)
    out += shape(rrect_d(116, 208, 24, 28, 5), "#FFC94A", f'<circle cx="128" cy="219" r="4" fill="{INK}"/><path d="M126,220 H130 L131,230 H125 Z" fill="{INK}"/>', width=3)
    for x, c in [(92, "#F0524F"), (164, "#4D8DF7")]:
        out += shape(rounded_poly_d([(x, 214), (x + 8, 222), (x, 230), (x - 8, 222)], 2), c, hl(x - 2, 220, 3, 2), width=2.5)
    out += shape(circle_d(58, 194, 8), "#FFC94A", "", width=3) + shape(circle_d(198, 192, 8), "#FFC94A", "", width=3)
    return out


# Collars are drawn around y 150-200 and worn 6 units lower, so the band shows below the chin.
COLLAR_DROP = 6


def draw(kind, name):
    """The SVG body of a wearable: kind is hat, glasses, collar or box."""
    fn = globals()[{"hat": "hat_", "glasses": "gl_", "collar": "col_", "box": "box_"}[kind] + name]
    body = fn()
    if kind == "collar" and body:
        body = f'<g transform="translate(0,{COLLAR_DROP})">{body}</g>'
    return body
