"""Interface art: icons, buttons, frames, stars, achievements, particles, board pieces, themes.

Icons use a 128-unit canvas with 6-unit ink outlines; buttons and frames are drawn white and
grey so that the themes can tint them by colour multiply.
"""
import math
from svgkit import (INK, WHITE, shape, path, ellipse_d, circle_d, rrect_d, poly_d, rounded_poly_d,
                    star_d, lighter, darker, shade, mix, text)
from wearables import hl, sparkle, heart_d, paw_print, flower
from consumables import coin, magic_brush, fish

W = 6  # icon outline

CORAL, SUN, MINT, SKY, BLUE, LAV, PLUM, ROSE, LEAF, RED, GOLD = (
    "#FF7A6B", "#FFD166", "#7FD6B0", "#6EC6FF", "#4D8DF7", "#B59CF5", "#8A5CC2", "#FF9EC4", "#6CC24A",
    "#F0524F", "#FFC94A")
GREY = "#C9CCD6"


def s(d, fill, inner="", w=W):
    return shape(d, fill, inner, width=w)


def line(d, col=INK, w=W):
    return path(d, stroke=col, width=w)


def fat_line(d, col, w=10):
    """A coloured stroke with an ink outline around it."""
    return path(d, stroke=INK, width=w + W) + path(d, stroke=col, width=w)


def arrow_left(col=WHITE):
    return s(rounded_poly_d([(20, 64), (62, 24), (62, 46), (108, 46), (108, 82), (62, 82), (62, 104)], 6), col)


# ------------------------------------------------------------------ icons (128 canvas)
def icon_back():
    return arrow_left(SUN)


def icon_arrow_left():
    return arrow_left(WHITE)


def icon_arrow_right():
    return f'<g transform="translate(128,0) scale(-1,1)">{arrow_left(WHITE)}</g>'


def icon_close():
    return fat_line("M36,36 L92,92 M92,36 L36,92", RED, 16)


def icon_check():
    return fat_line("M28,66 L54,92 L102,38", LEAF, 16)


def icon_plus():
    return fat_line("M64,28 V100 M28,64 H100", LEAF, 16)


def icon_minus():
    return fat_line("M28,64 H100", RED, 16)


def icon_options():
    pts = []
    for i in range(16):
        r = 52 if i % 2 == 0 else 40
        a = math.radians(i * 22.5 + 11.25)
        pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    d = rounded_poly_d(pts, 4) + " " + circle_d(64, 64, 16)
    return (f'<path d="{d}" fill="{GREY}" fill-rule="evenodd"/>' + path(d, stroke=INK, width=W)
            + hl(48, 44, 10, 5, -30))


def speaker(col=SKY):
    return s(rounded_poly_d([(18, 48), (40, 48), (66, 24), (66, 104), (40, 80), (18, 80)], 5), col)


def icon_sound_on():
    return speaker() + line("M80,48 Q90,64 80,80 M92,36 Q110,64 92,92", INK, W + 1)


def icon_sound_off():
    return speaker(GREY) + fat_line("M82,50 L110,78 M110,50 L82,78", RED, 8)


def note(col):
    d = (f"{ellipse_d(42, 96, 18, 14)} {ellipse_d(92, 84, 18, 14)}")
    out = path("M58,94 V30 L108,18 V82", stroke=INK, width=W + 8) + path("M58,94 V30 L108,18 V82", stroke=col, width=8)
    out += s(ellipse_d(44, 96, 17, 13), col) + s(ellipse_d(94, 84, 17, 13), col)
    return out


def icon_music_on():
    return note(LAV)


def icon_music_off():
    return note(GREY) + fat_line("M22,22 L106,106", RED, 8)


def icon_undo():
    return (fat_line("M44,44 H76 C96,44 108,58 108,76 C108,94 96,106 76,106 H50", SUN, 12)
            + s(rounded_poly_d([(14, 44), (48, 18), (48, 70)], 5), SUN))


def icon_restart():
    out = fat_line("M100,64 A36,36 0 1 1 86,36", MINT, 12)
    out += s(rounded_poly_d([(72, 18), (108, 22), (94, 54)], 5), MINT)
    return out


def icon_hypothesis():
    d = ("M64,14 C96,14 116,30 116,52 C116,74 96,88 64,88 C58,88 52,88 46,86 L26,104 L30,80 "
         "C18,72 12,62 12,52 C12,30 32,14 64,14 Z")
    out = s(d, WHITE, shade(ellipse_d(90, 90, 50, 24), 0.08))
    out += s(circle_d(22, 116, 7), WHITE, w=4)
    out += text(64, 72, "?", 58, PLUM, "bold", family="Noto Sans CJK SC")
    return out


def icon_hypothesis_accept():
    return s(circle_d(64, 64, 52), LEAF) + path("M36,66 L56,86 L94,44", stroke=WHITE, width=14)


def icon_hypothesis_cancel():
    return s(circle_d(64, 64, 52), RED) + path("M44,44 L84,84 M84,44 L44,84", stroke=WHITE, width=14)


def icon_magic_brush():
    out = magic_brush(62, 58, 56, -40)
    out += sparkle(104, 24, 12, SUN) + sparkle(26, 30, 8, SUN)
    return out


def pencil_shape(body_col, tip_col=None, dark_tip=True):
    body = rounded_poly_d([(28, 100), (84, 22), (106, 38), (50, 116)], 4)
    out = s(body, body_col, f'<path d="M20,100 L84,10 L96,18 L32,108 Z" fill="#FFFFFF" opacity="0.35"/>')
    out += s(rounded_poly_d([(84, 22), (92, 12), (112, 26), (106, 38)], 4), ROSE)
    out += s(rounded_poly_d([(28, 100), (50, 116), (18, 122)], 3), "#FFE3BF")
    if dark_tip:
        out += s(rounded_poly_d([(22, 114), (28, 118), (18, 122)], 1), tip_col or INK, w=3)
    return out


def icon_pencil():
    return pencil_shape(SUN)


def icon_eraser():
    out = s(rounded_poly_d([(16, 84), (64, 28), (112, 66), (64, 118)], 10), ROSE)
    out += s(rounded_poly_d([(16, 84), (40, 56), (88, 94), (64, 118)], 10), SKY)
    return out


def icon_lock():
    out = path("M40,56 V40 C40,12 88,12 88,40 V56", stroke=INK, width=W + 10) + path("M40,56 V40 C40,12 88,12 88,40 V56", stroke=GREY, width=10)
    out += s(rrect_d(22, 52, 84, 64, 14), GOLD, hl(44, 66, 12, 5, -10))
    out += s(rounded_poly_d([(58, 72), (70, 72), (72, 98), (56, 98)], 3), INK, w=3)
    return out


def icon_unlock():
    out = path("M40,56 V40 C40,12 88,12 88,30", stroke=INK, width=W + 10) + path("M40,56 V40 C40,12 88,12 88,30", stroke=GREY, width=10)
    out += s(rrect_d(22, 52, 84, 64, 14), MINT, hl(44, 66, 12, 5, -10))
    return out


def icon_play():
    return s(rounded_poly_d([(36, 18), (108, 64), (36, 110)], 12), LEAF, hl(52, 44, 8, 14, -30))


def icon_pause():
    return s(rrect_d(26, 20, 28, 88, 8), SKY) + s(rrect_d(74, 20, 28, 88, 8), SKY)


def icon_shop():
    out = s(rrect_d(18, 44, 92, 72, 12), CORAL, hl(40, 62, 12, 5, -10))
    out += path("M42,56 V40 C42,14 86,14 86,40 V56", stroke=INK, width=W + 6) + path("M42,56 V40 C42,14 86,14 86,40 V56", stroke=WHITE, width=6)
    out += coin(64, 84, 17)
    return out


def icon_wardrobe():
    out = fat_line("M64,40 C64,30 74,28 74,20 C74,12 66,8 60,12", GREY, 4)
    out += s("M64,40 L112,80 C118,86 114,94 106,94 H22 C14,94 10,86 16,80 Z", SKY, path("M30,86 H98", stroke=WHITE, width=4, extra='opacity="0.5"'))
    out += s(rrect_d(40, 88, 48, 26, 8), CORAL)
    return out


def icon_stats():
    out = ""
    for x, h, c in [(16, 40, MINT), (50, 70, SKY), (84, 96, CORAL)]:
        out += s(rrect_d(x, 112 - h, 28, h, 6), c)
    return out


def trophy(col=GOLD):
    out = fat_line("M32,34 C8,34 10,70 40,68 M96,34 C120,34 118,70 88,68", col, 6)
    out += s("M30,18 H98 V44 C98,70 84,84 64,84 C44,84 30,70 30,44 Z", col, hl(46, 36, 6, 14, 0, 0.45) + shade("M76,10 H104 V90 H76 Z", 0.12))
    out += s(rrect_d(56, 82, 16, 16, 3), darker(col, 0.1))
    out += s(rrect_d(36, 96, 56, 18, 6), darker(col, 0.25))
    out += f'<path d="{star_d(64, 46, 14)}" fill="#FFFFFF" opacity="0.85"/>'
    return out


def icon_trophy():
    return trophy()


def icon_share():
    out = fat_line("M36,64 L90,32 M36,64 L90,96", GREY, 6)
    out += s(circle_d(34, 64, 18), SKY) + s(circle_d(92, 30, 18), MINT) + s(circle_d(92, 98, 18), CORAL)
    return out


def icon_help():
    return s(circle_d(64, 64, 52), SKY, hl(44, 36, 14, 6, -30)) + text(64, 88, "?", 72, WHITE, "bold", family="Noto Sans CJK SC")


def icon_info():
    return (s(circle_d(64, 64, 52), BLUE, hl(44, 36, 14, 6, -30)) + f'<circle cx="64" cy="38" r="8" fill="{WHITE}"/>'
            + path("M64,58 V94", stroke=WHITE, width=14))


def icon_language():
    out = s(circle_d(64, 64, 50), SKY, f'<path d="M30,40 C44,30 56,40 52,54 C48,66 34,62 30,76 C26,86 16,80 14,64 Z" fill="{LEAF}"/>'
            + f'<path d="M78,22 C92,30 86,44 96,52 C108,60 116,70 110,90 C124,70 118,36 78,22 Z" fill="{LEAF}"/>'
            + f'<path d="M66,86 C78,82 90,90 84,104 C76,116 62,112 62,100 Z" fill="{LEAF}"/>')
    out += path(ellipse_d(64, 64, 22, 50), stroke=INK, width=3, extra='opacity="0.5"') + path("M14,64 H114", stroke=INK, width=3, extra='opacity="0.5"')
    return out


def icon_home():
    out = s(rounded_poly_d([(24, 60), (64, 22), (104, 60), (104, 112), (24, 112)], 8), CORAL, f'<path d="M10,50 L64,4 L118,50 V64 L64,18 L10,64 Z" fill="{darker(CORAL, 0.25)}"/>')
    out += s(rrect_d(52, 78, 24, 34, 6), SUN)
    return out


def icon_random():
    out = s(rrect_d(18, 18, 92, 92, 20), WHITE, shade(rrect_d(40, 40, 92, 92, 20), 0.08))
    for x, y in [(42, 42), (86, 42), (64, 64), (42, 86), (86, 86)]:
        out += f'<circle cx="{x}" cy="{y}" r="9" fill="{CORAL}"/>'
    return out


def stopwatch(col=SKY, hand=True):
    out = s(rrect_d(54, 4, 20, 16, 4), darker(col, 0.2)) + s(rrect_d(92, 18, 16, 12, 3), darker(col, 0.2), "", 4)
    out += s(circle_d(64, 70, 50), col) + s(circle_d(64, 70, 38), WHITE)
    for i in range(12):
        a = math.radians(i * 30)
        out += path(f"M{64 + 32 * math.cos(a):.1f},{70 + 32 * math.sin(a):.1f} L{64 + 36 * math.cos(a):.1f},{70 + 36 * math.sin(a):.1f}", stroke=INK, width=3)
    if hand:
        out += line("M64,70 L64,44 M64,70 L82,78", INK, 6) + f'<circle cx="64" cy="70" r="6" fill="{CORAL}"/>'
    return out


def icon_timer():
    return stopwatch()


def icon_camera():
    out = s(rrect_d(14, 34, 100, 74, 16), GREY, hl(34, 48, 10, 4, 0))
    out += s(rrect_d(44, 22, 40, 20, 6), darker(GREY, 0.2))
    out += s(circle_d(64, 72, 24), SKY, hl(56, 64, 7, 5))
    out += f'<circle cx="96" cy="50" r="5" fill="{CORAL}"/>'
    return out


def icon_feed():
    out = s("M14,70 H114 C112,100 92,116 64,116 C36,116 16,100 14,70 Z", CORAL, path("M22,86 H106", stroke=WHITE, width=5, extra='opacity="0.5"'))
    out += f'<g transform="translate(0,-8)">{fish(66, 54, 40, SKY, "#D6F1FF")}</g>'
    return out


def icon_fish():
    return fish(60, 64, 50, SKY, "#D6F1FF")


def icon_sardine():
    return fish(60, 64, 50, "#B8C4D6", "#EEF2F8")


def icon_chest():
    from consumables import chest, CHESTS
    return f'<g transform="scale(0.5)">{chest(CHESTS[0], False)}</g>'


def icon_palette():
    d = "M64,12 C100,12 120,36 118,62 C116,82 96,80 88,86 C80,92 92,112 72,116 C36,120 10,96 10,64 C10,34 32,12 64,12 Z"
    out = s(d, "#FFE3BF")
    for x, y, c in [(38, 48, RED), (62, 30, SUN), (90, 42, LEAF), (34, 78, BLUE), (58, 96, PLUM)]:
        out += s(circle_d(x, y, 9), c, w=3)
    return out


def icon_theme():
    return icon_palette()


def icon_news():
    out = s("M64,14 C88,14 96,34 96,56 C96,76 104,86 112,94 H16 C24,86 32,76 32,56 C32,34 40,14 64,14 Z", SUN, hl(48, 40, 7, 14, 10))
    out += s(ellipse_d(64, 104, 14, 10), GOLD)
    return out


def icon_mail():
    out = s(rrect_d(12, 28, 104, 74, 12), WHITE)
    out += line("M16,34 L64,72 L112,34", INK, W)
    out += s(heart_d(96, 88, 12), CORAL, w=3)
    return out


def icon_leaderboard():
    out = s(rrect_d(8, 70, 38, 44, 6), GREY) + s(rrect_d(45, 46, 38, 68, 6), GOLD) + s(rrect_d(82, 84, 38, 30, 6), "#E0914A")
    out += f'<path d="{star_d(64, 26, 16)}" fill="{SUN}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    for x, y, n in [(27, 98, "2"), (64, 88, "1"), (101, 106, "3")]:
        out += text(x, y, n, 24, WHITE, family="Noto Sans CJK SC")
    return out


def icon_coin():
    return coin(64, 64, 52)


def icon_star():
    return star_icon(True)


def icon_battery():
    out = s(rrect_d(10, 36, 96, 56, 12), WHITE) + s(rrect_d(106, 52, 12, 24, 4), WHITE, w=4)
    for i in range(3):
        out += f'<rect x="{22 + i * 26}" y="48" width="20" height="32" rx="4" fill="{LEAF}"/>'
    return out


def icon_notch():
    out = s(rrect_d(30, 6, 68, 116, 16), "#3B3642")
    out += f'<rect x="38" y="14" width="52" height="100" rx="10" fill="{SKY}"/>'
    out += f'<path d="M50,14 H78 V20 C78,26 74,28 70,28 H58 C54,28 50,26 50,20 Z" fill="#3B3642"/>'
    return out


def icon_colorblind():
    d = "M8,64 C30,28 98,28 120,64 C98,100 30,100 8,64 Z"
    out = s(d, WHITE, f'<circle cx="64" cy="64" r="26" fill="{SKY}"/><circle cx="64" cy="64" r="12" fill="{INK}"/><circle cx="56" cy="56" r="5" fill="{WHITE}"/>')
    for i, c in enumerate([RED, SUN, LEAF]):
        out += s(circle_d(96 + (i - 1) * 14, 110, 8), c, w=3)
    return out


def icon_recolor():
    out = s(rrect_d(14, 18, 84, 36, 10), CORAL, hl(34, 28, 10, 4, 0))
    out += fat_line("M98,36 H112 V66 H64 V84", GREY, 6)
    out += s(rrect_d(54, 82, 20, 36, 6), "#3B3642")
    return out


def icon_coin_hint():
    return coin(64, 64, 40) + path(circle_d(64, 64, 54), stroke=SUN, width=6, extra='stroke-dasharray="10 10"')


def icon_gallery():
    out = ""
    cols = [CORAL, SUN, MINT, SKY, LAV, ROSE, LEAF, BLUE, GOLD]
    for i in range(9):
        x, y = 14 + (i % 3) * 34, 14 + (i // 3) * 34
        out += s(rrect_d(x, y, 30, 30, 7), cols[i], w=4)
    return out


def icon_calendar():
    out = s(rrect_d(12, 22, 104, 94, 14), WHITE, f'<rect x="0" y="0" width="128" height="48" fill="{CORAL}"/>')
    out += path("M40,12 V34 M88,12 V34", stroke=INK, width=9) + path("M40,12 V34 M88,12 V34", stroke=GREY, width=4)
    out += f'<path d="{star_d(64, 82, 20)}" fill="{SUN}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    return out


def icon_fresco():
    out = s(rrect_d(8, 16, 112, 96, 10), "#E0A36A")
    out += s(rrect_d(20, 28, 88, 72, 4), SKY, f'<path d="M20,100 L52,58 L72,80 L86,66 L108,100 Z" fill="{LEAF}"/><circle cx="88" cy="46" r="9" fill="{SUN}"/>', 4)
    return out


def icon_video():
    out = s(rrect_d(10, 22, 108, 78, 14), PLUM)
    out += s(rounded_poly_d([(52, 42), (84, 61), (52, 80)], 5), WHITE, w=4)
    out += line("M44,112 H84", INK, W)
    return out


def icon_trash():
    out = s(rrect_d(26, 36, 76, 82, 10), GREY, "".join(path(f"M{x},50 V104", stroke=darker(GREY, 0.3), width=5) for x in (46, 64, 82)))
    out += s(rrect_d(16, 22, 96, 16, 6), darker(GREY, 0.15)) + s(rrect_d(48, 10, 32, 14, 5), darker(GREY, 0.15), w=4)
    return out


def icon_heart():
    return s(heart_d(64, 64, 44), CORAL, hl(40, 44, 10, 6, -30))


def icon_account():
    out = s(circle_d(64, 40, 24), SUN) + s("M18,116 C18,80 40,68 64,68 C88,68 110,80 110,116 Z", SKY)
    return out


def icon_rotate():
    out = s(rrect_d(30, 44, 68, 68, 8), WHITE, f'<rect x="30" y="86" width="68" height="30" fill="{MINT}"/>')
    out += fat_line("M24,40 C30,18 70,8 92,24", CORAL, 6) + s(rounded_poly_d([(84, 6), (108, 26), (82, 38)], 4), CORAL, w=4)
    return out


def icon_cat():
    from cats import COATS, LAYERS
    c = COATS["mewlor_classic"]
    body = "".join(LAYERS[l](c) for l in ("ear_l", "ear_r", "head", "eye_l", "eye_r", "nose", "mouth"))
    return f'<g transform="translate(-14,-6) scale(0.61)">{body}</g>'


def icon_sardines_xp():
    return icon_sardine()


def icon_new_items():
    return s(star_d(64, 64, 56, 40, 12), CORAL) + text(64, 78, "!", 44, WHITE, family="Noto Sans CJK SC")


def icon_ads_off():
    return icon_video() + fat_line("M16,16 L112,112", RED, 8)


def icon_friends():
    out = s(circle_d(42, 44, 18), ROSE) + s("M10,110 C10,82 24,70 42,70 C60,70 74,82 74,110 Z", ROSE)
    out += s(circle_d(86, 40, 20), SUN) + s("M50,114 C50,82 66,68 86,68 C106,68 122,82 122,114 Z", SKY)
    return out


def icon_login():
    out = s(rrect_d(60, 14, 54, 100, 12), GREY, f'<circle cx="74" cy="66" r="5" fill="{INK}"/>')
    out += s(rounded_poly_d([(8, 50), (40, 50), (40, 30), (72, 64), (40, 98), (40, 78), (8, 78)], 5), LEAF)
    return out


def icon_reimport():
    out = s(rrect_d(14, 82, 100, 32, 10), GREY)
    out += s(rounded_poly_d([(46, 10), (82, 10), (82, 50), (104, 50), (64, 92), (24, 50), (46, 50)], 6), SKY)
    return out


def icon_drag_arrow():
    out = fat_line("M24,64 H92", SUN, 16)
    out += s(rounded_poly_d([(84, 30), (120, 64), (84, 98)], 8), SUN)
    return out


def icon_fish_bone():
    out = fat_line("M24,64 H96", "#FFF6E8", 8)
    for x in (44, 60, 76):
        out += fat_line(f"M{x},46 L{x + 8},64 L{x},82", "#FFF6E8", 6)
    out += s(rounded_poly_d([(92, 64), (120, 42), (116, 86)], 6), "#FFF6E8")
    out += s(circle_d(22, 64, 16), "#FFF6E8") + f'<path d="M14,58 l8,8 m0,-8 l-8,8" stroke="{INK}" stroke-width="3"/>'
    return out


def icon_kit():
    out = s(rrect_d(16, 50, 96, 66, 10), LAV, f'<rect x="56" y="40" width="16" height="80" fill="{SUN}"/>')
    out += s(rrect_d(10, 36, 108, 22, 8), PLUM, f'<rect x="56" y="30" width="16" height="30" fill="{SUN}"/>')
    out += paw_print(88, 90, 22, "#FFFFFF")
    return out


def icon_premium():
    return f'<g transform="translate(-64,30)">{__import__("wearables").hat_crown_premium()}</g>'


ICONS = sorted(n[5:] for n in list(globals()) if n.startswith("icon_"))


# ------------------------------------------------------------------ stars
def star_icon(full=True, cx=64, cy=66, r=56):
    if full:
        return s(rounded_poly_d(__import__("svgkit").star_points(cx, cy, r, r * 0.5), 6), SUN,
                 hl(cx - r * 0.25, cy - r * 0.2, r * 0.2, r * 0.1, -30, 0.6) + shade(f"M{cx},{cy - r} L{cx + r},{cy - r} L{cx + r},{cy + r} L{cx},{cy + r} Z", 0.08))
    return s(rounded_poly_d(__import__("svgkit").star_points(cx, cy, r, r * 0.5), 6), "#E6DED6")


def stars_row(n):
    """Three stars on a 384x128 canvas, the first n full; the middle one raised and larger."""
    out = ""
    for i, (cx, cy, r) in enumerate([(70, 74, 50), (192, 60, 60), (314, 74, 50)]):
        out += star_icon(i < n, cx, cy, r)
    return out


# ------------------------------------------------------------------ buttons and frames (white, tintable)
def button_pill():        # 320x128
    return (shape(rrect_d(6, 10, 308, 112, 48), "#D9D4D0", "", width=W)
            + shape(rrect_d(6, 6, 308, 104, 48), WHITE, f'<rect x="0" y="0" width="320" height="40" fill="#FFFFFF"/>'
                    + '<rect x="30" y="18" width="160" height="12" rx="6" fill="#FFFFFF" opacity="0.9"/>', width=W))


def button_round():       # 128x128
    return (shape(circle_d(64, 68, 58), "#D9D4D0", "", width=W)
            + shape(circle_d(64, 62, 56), WHITE, '<ellipse cx="44" cy="34" rx="16" ry="8" transform="rotate(-30 44 34)" fill="#FFFFFF"/>', width=W))


def button_square():      # 128x128
    return (shape(rrect_d(6, 10, 116, 112, 30), "#D9D4D0", "", width=W)
            + shape(rrect_d(6, 6, 116, 106, 30), WHITE, "", width=W))


def panel():              # 256x256, nine-slice borders 48
    return shape(rrect_d(6, 6, 244, 244, 40), WHITE, shade(rrect_d(6, 226, 244, 30, 20), 0.06), width=W)


def popup():              # 512x512 with a header band
    return (shape(rrect_d(8, 14, 496, 490, 56), "#D9D4D0", "", width=8)
            + shape(rrect_d(8, 8, 496, 484, 56), WHITE, f'<rect x="0" y="0" width="512" height="96" fill="#F2EEEA"/>', width=8))


def tile(frame=None, glow=None):   # 256x256 item tile
    out = ""
    if glow:
        out += f'<path d="{rrect_d(2, 2, 252, 252, 44)}" fill="{glow}" opacity="0.5"/>'
    out += shape(rrect_d(10, 10, 236, 236, 36), WHITE, shade(rrect_d(10, 190, 236, 56, 30), 0.05), width=W, stroke=frame or INK)
    return out


def tile_decoration(col, col2):
    """The rarity decoration laid over an item tile (epic, legendary): corner ribbons and gems."""
    out = path(rrect_d(14, 14, 228, 228, 32), stroke=col, width=10)
    out += shape(rounded_poly_d([(128, 2), (146, 20), (128, 38), (110, 20)], 4), col2, "", width=5)
    for (x, y) in [(30, 30), (226, 30), (30, 226), (226, 226)]:
        out += sparkle(x, y, 14, col2)
    return out


def toggle_on():          # 192x96
    return shape(rrect_d(6, 6, 180, 84, 42), LEAF, "", width=W) + shape(circle_d(144, 48, 32), WHITE, "", width=W)


def toggle_off():
    return shape(rrect_d(6, 6, 180, 84, 42), "#D9D4D0", "", width=W) + shape(circle_d(48, 48, 32), WHITE, "", width=W)


def checkbox_on():
    return button_square() + fat_line("M30,64 L54,88 L98,38", LEAF, 14)


def checkbox_off():
    return button_square()


def slider_track():       # 256x48
    return shape(rrect_d(6, 8, 244, 32, 16), "#E6DED6", "", width=5)


def slider_fill():
    return shape(rrect_d(6, 8, 244, 32, 16), WHITE, '<rect x="6" y="10" width="244" height="8" fill="#FFFFFF" opacity="0.6"/>', width=5)


def slider_knob():        # 96x96
    return shape(circle_d(48, 48, 38), WHITE, shade(circle_d(60, 60, 38), 0.1), width=W)


def bubble():             # 384x256 speech bubble, tail at bottom-left
    d = ("M60,8 H324 C356,8 376,28 376,60 V156 C376,188 356,208 324,208 H120 L64,248 L80,208 H60 "
         "C28,208 8,188 8,156 V60 C8,28 28,8 60,8 Z")
    return shape(d, WHITE, "", width=W)


def label_new():          # 192x80 ribbon
    d = "M20,10 H172 L158,40 L172,70 H20 L34,40 Z"
    return shape(d, CORAL, '<rect x="20" y="12" width="150" height="12" fill="#FFFFFF" opacity="0.3"/>', width=5)


def badge():              # 64x64 notification dot
    return shape(circle_d(32, 32, 26), RED, hl(24, 22, 8, 4, -30), width=5)


def name_plate():         # 320x96
    return shape(rrect_d(6, 6, 308, 84, 24), "#FFF6E8", "", width=5) + "".join(f'<circle cx="{x}" cy="48" r="5" fill="#D9A066"/>' for x in (28, 292))


def progress_bg():        # 256x48
    return shape(rrect_d(6, 6, 244, 36, 18), "#4B3A3A", "", width=5, stroke=INK).replace('fill="#4B3A3A"', 'fill="#4B3A3A" fill-opacity="0.25"', 1)


def progress_fill():
    return shape(rrect_d(6, 6, 244, 36, 18), WHITE, '<rect x="6" y="10" width="244" height="8" rx="4" fill="#FFFFFF"/>', width=0)


def shadow_floor():       # 256x64
    return f'<path d="{ellipse_d(128, 32, 120, 22)}" fill="{INK}" opacity="0.2"/>'


def unknown_label():      # 128x128, shown on paintings not started
    return shape(circle_d(64, 64, 50), "#F2EEEA", "", width=W) + text(64, 88, "?", 70, "#B9B2AC", family="Noto Sans CJK SC")


def spinner():            # 128x128 loading circle
    out = ""
    for i in range(8):
        a = math.radians(i * 45 - 90)
        out += f'<circle cx="{64 + 44 * math.cos(a):.1f}" cy="{64 + 44 * math.sin(a):.1f}" r="{4 + i * 1.3:.1f}" fill="{mix(SKY, CORAL, i / 7)}" stroke="{INK}" stroke-width="3"/>'
    return out


def transition_spot():    # 128x128 soft paint blob
    d = "M64,8 C94,6 120,30 118,62 C116,98 92,122 60,118 C28,116 8,92 10,62 C12,30 34,10 64,8 Z"
    return f'<path d="{d}" fill="#FFFFFF"/>'


def logo():               # 800x256 title logo
    cols = [CORAL, "#FFA94D", SUN, LEAF, SKY, LAV, ROSE]
    spans = "".join(f'<tspan fill="{c}" dy="{(-8 if i % 2 else 8) if i else 0}">{ch}</tspan>'
                    for i, (ch, c) in enumerate(zip("Gridora", cols)))
    common = ('x="380" y="190" font-family="Noto Sans CJK SC" font-weight="900" font-size="176" '
              'text-anchor="middle" stroke-linejoin="round" paint-order="stroke fill"')
    shadow = spans.replace('fill="#', 'data-c="#')
    out = f'<text {common} fill="{INK}" stroke="{INK}" stroke-width="30" transform="translate(0,10)">{shadow}</text>'
    out += f'<text {common} stroke="{INK}" stroke-width="16">{spans}</text>'
    out += f'<g transform="rotate(18 730 70)">{paw_print(730, 70, 48, CORAL)}</g>'
    return out


def curtain():            # 256x512 stage curtain that sweeps over the customisation list
    out = f'<path d="M0,0 H256 V512 H0 Z" fill="{RED}"/>'
    for x in range(0, 256, 32):
        out += f'<path d="M{x},0 C{x + 10},170 {x + 22},340 {x + 12},512 H{x + 28} C{x + 36},340 {x + 30},170 {x + 32},0 Z" fill="#000000" opacity="0.12"/>'
    out += f'<path d="M0,0 H256 V40 C224,64 192,40 160,60 C128,40 96,64 64,44 C32,64 16,40 0,56 Z" fill="{GOLD}" stroke="{INK}" stroke-width="5"/>'
    return out + path("M252,0 V512", stroke=INK, width=6)


def selected_badge():     # 96x96 white tick badge, tinted by the theme's completion colour
    return shape(circle_d(48, 48, 40), WHITE, "", width=W) + path("M28,50 L42,64 L68,34", stroke=INK, width=9)


def kit_stand():          # 512x256 market stall awning for downloaded kits
    out = shape(rrect_d(40, 110, 432, 140, 16), "#FFF6E8", "", width=W)
    d = "M16,30 H496 L480,110 C460,134 436,134 416,110 C396,134 372,134 352,110 C332,134 308,134 288,110 C268,134 244,134 224,110 C204,134 180,134 160,110 C140,134 116,134 96,110 C76,134 52,134 32,110 Z"
    stripes = "".join(f'<rect x="{x}" y="0" width="32" height="140" fill="#FFFFFF"/>' for x in range(32, 512, 64))
    out += shape(d, CORAL, stripes, width=W)
    return out


def player_marker():      # 512x96 highlight behind the player's own leaderboard row
    return shape(rrect_d(6, 6, 500, 84, 30), SUN, '<rect x="30" y="14" width="300" height="10" rx="5" fill="#FFFFFF" opacity="0.5"/>', width=5)


def difficulty_badge(n):  # 128x128 badge for the seven difficulty groups
    col = ["#7FD6B0", "#6CC24A", "#6EC6FF", "#4D8DF7", "#B59CF5", "#FFA94D", "#F0524F"][n - 1]
    out = shape(rounded_poly_d([(64, 6), (118, 36), (118, 92), (64, 122), (10, 92), (10, 36)], 14), col,
                hl(40, 32, 14, 6, -30, 0.4), width=W)
    for i in range(n):
        a = math.radians(-90 + i * 360 / n)
        r = 0 if n == 1 else (28 if n <= 4 else 33)
        out += shape(star_d(64 + r * math.cos(a), 64 + r * math.sin(a), 26 if n == 1 else (12 if n <= 4 else 9)), SUN, "", width=3)
    return out


WIDGETS = {  # name: (function, width, height) in units; rendered at 2x
    "button_pill": (button_pill, 320, 128), "button_round": (button_round, 128, 128),
    "button_square": (button_square, 128, 128), "panel": (panel, 256, 256), "popup": (popup, 512, 512),
    "tile": (tile, 256, 256),
    "tile_epic": (lambda: tile_decoration(PLUM, LAV), 256, 256),
    "tile_legendary": (lambda: tile_decoration(GOLD, SUN), 256, 256),
    "toggle_on": (toggle_on, 192, 96), "toggle_off": (toggle_off, 192, 96),
    "checkbox_on": (checkbox_on, 128, 128), "checkbox_off": (checkbox_off, 128, 128),
    "slider_track": (slider_track, 256, 48), "slider_fill": (slider_fill, 256, 48),
    "slider_knob": (slider_knob, 96, 96), "bubble": (bubble, 384, 256), "label_new": (label_new, 192, 80),
    "badge": (badge, 64, 64), "name_plate": (name_plate, 320, 96), "progress_bg": (progress_bg, 256, 48),
    "progress_fill": (progress_fill, 256, 48), "shadow_floor": (shadow_floor, 256, 64),
    "unknown_label": (unknown_label, 128, 128), "spinner": (spinner, 128, 128),
    "transition_spot": (transition_spot, 128, 128), "logo": (logo, 800, 256),
    "curtain": (curtain, 256, 512), "selected_badge": (selected_badge, 96, 96), "kit_stand": (kit_stand, 512, 256),
    "player_marker": (player_marker, 512, 96),
}
WIDGETS.update({f"difficulty_{n}": ((lambda n=n: difficulty_badge(n)), 128, 128) for n in range(1, 8)})


# ------------------------------------------------------------------ particles (64 canvas)
def p_sparkle():
    return sparkle(32, 32, 28, "#FFF1B8") + sparkle(32, 32, 14, WHITE)


def p_heart():
    return shape(heart_d(32, 32, 22), "#FF7FA8", hl(24, 24, 6, 3, -30, 0.6), width=3)


def p_sleep():
    return (path("M16,16 H46 L16,48 H48", stroke=INK, width=14) + path("M16,16 H46 L16,48 H48", stroke="#B59CF5", width=7))


def p_pouf():
    out = ""
    for x, y, r in [(22, 38, 14), (40, 36, 15), (32, 22, 14)]:
        out += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF"/>'
    out += f'<ellipse cx="40" cy="44" rx="14" ry="6" fill="{INK}" opacity="0.08"/>'
    return out


def p_coin():
    return coin(32, 32, 26)


def p_paint_drop():
    d = "M32,4 C40,20 54,30 54,42 C54,54 44,62 32,62 C20,62 10,54 10,42 C10,30 24,20 32,4 Z"
    return f'<path d="{d}" fill="#FFFFFF"/><ellipse cx="24" cy="42" rx="5" ry="8" fill="#FFFFFF" opacity="0.5"/>'


def p_star():
    return shape(star_d(32, 34, 28), SUN, "", width=3)


def p_confetti():
    return f'<rect x="20" y="12" width="24" height="40" rx="5" fill="#FFFFFF" transform="rotate(20 32 32)"/>'


PARTICLES = {"sparkle": p_sparkle, "heart": p_heart, "sleep": p_sleep, "pouf": p_pouf, "coin": p_coin,
             "paint_drop": p_paint_drop, "star": p_star, "confetti": p_confetti}


# ------------------------------------------------------------------ board pieces (128 canvas unless noted)
def b_cell():
    return shape(rrect_d(4, 4, 120, 120, 18), WHITE, "", width=0)


def b_cell_frame():
    return path(rrect_d(6, 6, 116, 116, 16), stroke="#D9D4D0", width=6)


def b_error_mark():
    return fat_line("M30,30 L98,98 M98,30 L30,98", RED, 14)


def b_clue_frame():
    return path(rrect_d(8, 8, 112, 112, 26), stroke=WHITE, width=10)


def b_pencil_brush():     # 128x256, white so the palette colour tints it
    d = "M30,236 V64 L64,8 L98,64 V236 C98,248 30,248 30,236 Z"
    out = shape(d, WHITE, f'<path d="M0,60 H128 V72 H0 Z" fill="#000000" opacity="0.12"/>'
                + '<rect x="42" y="80" width="12" height="150" rx="6" fill="#FFFFFF" opacity="0.8"/>'
                + f'<path d="M76,64 H128 V256 H76 Z" fill="#000000" opacity="0.10"/>', width=W)
    out += shape("M50,32 L64,8 L78,32 C72,36 56,36 50,32 Z", "#4B3A3A", "", width=3)
    return out


def b_pencil_wood():      # the uncoloured wood cone of the pencil, drawn over the tinted brush
    return shape("M30,64 L64,8 L98,64 C84,72 44,72 30,64 Z", "#FFE3BF", "", width=W) + shape("M50,32 L64,8 L78,32 C72,36 56,36 50,32 Z", "#8F7F7F", "", width=3)


def b_pencil_check():
    return fat_line("M30,66 L54,90 L100,40", WHITE, 16)


def b_pencil_background():
    return shape(rrect_d(6, 6, 116, 116, 28), WHITE, "", width=W)


def b_eraser():           # 128x256, the eraser pencil
    out = shape("M30,236 V96 H98 V236 C98,248 30,248 30,236 Z", SKY, '<rect x="42" y="104" width="12" height="126" rx="6" fill="#FFFFFF" opacity="0.6"/>', width=W)
    out += shape(rrect_d(30, 28, 68, 72, 14), ROSE, hl(50, 46, 8, 4, 0), width=W)
    out += shape(rrect_d(26, 88, 76, 16, 4), GREY, "", width=5)
    return out


def b_wave():             # 512x128 soft band for the colour wave
    d = "M0,64 C64,24 128,24 192,64 C256,104 320,104 384,64 C448,24 512,24 512,24 V128 H0 Z"
    return f'<path d="{d}" fill="#FFFFFF" opacity="0.9"/>'


def b_banner():           # 720x160 banner behind the pencils, tintable
    d = "M0,24 C120,0 240,0 360,16 C480,32 600,8 720,20 V160 H0 Z"
    return f'<path d="{d}" fill="#FFFFFF"/><path d="M0,24 C120,0 240,0 360,16 C480,32 600,8 720,20" fill="none" stroke="#000000" stroke-opacity="0.12" stroke-width="8"/>'


def b_magic_coin():
    return coin(64, 64, 50)


def b_coin_hint():
    out = ""
    for i in range(12):
        a = math.radians(i * 30)
        out += path(f"M{64 + 40 * math.cos(a):.1f},{64 + 40 * math.sin(a):.1f} L{64 + 58 * math.cos(a):.1f},{64 + 58 * math.sin(a):.1f}", stroke="#FFE08A", width=8)
    return out + f'<circle cx="64" cy="64" r="34" fill="#FFE9A0" opacity="0.55"/>'


def b_timer():
    return stopwatch(MINT, hand=False)


def b_timer_hand():
    return line("M64,70 L64,38", INK, 7) + f'<circle cx="64" cy="70" r="7" fill="{CORAL}" stroke="{INK}" stroke-width="3"/>'


def b_magic_brush_on():
    return button_round() + f'<g transform="translate(8,6) scale(0.88)">{icon_magic_brush()}</g>'


def b_magic_brush_off():
    return f'<g opacity="0.9">{button_round()}</g>' + f'<g transform="translate(8,6) scale(0.88)" opacity="0.55">{icon_magic_brush()}</g>'


def b_magic_brush_disabled():
    return (button_round().replace('fill="#FFFFFF"', 'fill="#E6E2DE"')
            + f'<g transform="translate(8,6) scale(0.88)" opacity="0.3">{icon_magic_brush()}</g>')


def b_plus_sign():
    return shape(circle_d(64, 64, 40), LEAF, "", width=5) + path("M64,44 V84 M44,64 H84", stroke=WHITE, width=10)


def b_cat_background():
    return shape(circle_d(64, 64, 60), WHITE, "", width=0)


def colorblind_pattern(i):
    """Nine patterns, one per palette index, drawn in ink on a 64 tile so they repeat."""
    c = f'fill="{INK}"'
    k = [
        "",  # index 0: plain
        f'<circle cx="32" cy="32" r="9" {c}/>',
        path("M0,64 L64,0", stroke=INK, width=7),
        path("M0,32 H64", stroke=INK, width=7),
        path("M32,0 V64", stroke=INK, width=7),
        path("M12,12 L52,52 M52,12 L12,52", stroke=INK, width=6),
        f'<path d="{rrect_d(18, 18, 28, 28, 3)}" {c}/>',
        f'<path d="{poly_d([(32, 12), (54, 50), (10, 50)])}" {c}/>',
        path(circle_d(32, 32, 14), stroke=INK, width=6),
    ][i]
    return f'<g opacity="0.55">{k}</g>'


BOARD = {
    "cell": (b_cell, 128, 128), "cell_frame": (b_cell_frame, 128, 128), "error_mark": (b_error_mark, 128, 128),
    "clue_frame": (b_clue_frame, 128, 128), "pencil_brush": (b_pencil_brush, 128, 256),
    "pencil_wood": (b_pencil_wood, 128, 256), "pencil_check": (b_pencil_check, 128, 128),
    "pencil_background": (b_pencil_background, 128, 128), "eraser": (b_eraser, 128, 256),
    "wave": (b_wave, 512, 128), "banner": (b_banner, 720, 160), "magic_coin": (b_magic_coin, 128, 128),
    "coin_hint": (b_coin_hint, 128, 128), "timer": (b_timer, 128, 128), "timer_hand": (b_timer_hand, 128, 128),
    "magic_brush_on": (b_magic_brush_on, 128, 128), "magic_brush_off": (b_magic_brush_off, 128, 128),
    "magic_brush_disabled": (b_magic_brush_disabled, 128, 128), "plus_sign": (b_plus_sign, 128, 128),
    "cat_background": (b_cat_background, 128, 128),
}


# ------------------------------------------------------------------ achievements (128 canvas)
def medal(ring, symbol):
    out = s("M34,80 L18,124 L40,114 L50,126 L60,92 Z", CORAL, w=4) + s("M94,80 L110,124 L88,114 L78,126 L68,92 Z", SKY, w=4)
    out += s(circle_d(64, 56, 50), ring, hl(44, 26, 14, 6, -30, 0.45))
    out += s(circle_d(64, 56, 38), "#FFF6E8", "", 4)
    return out + f'<g transform="translate(64,56) scale(0.52) translate(-64,-64)">{symbol}</g>'


ACHIEVEMENT_ART = {
    "PERFECT": (GOLD, lambda: star_icon(True, 26, 72, 24) + star_icon(True, 64, 56, 32) + star_icon(True, 102, 72, 24)),
    "YOUNG_TALENT": ("#E0914A", lambda: pencil_shape(SUN)),
    "CONFIRMED_ARTIST": (GREY, icon_palette),
    "GREAT_ARTIST": (GOLD, icon_fresco),
    "MASTER": (GOLD, lambda: f'<g transform="translate(-64,24)">{__import__("wearables").hat_crown_premium()}</g>'),
    "SPEED_PAINTING": (SKY, lambda: s(rounded_poly_d([(74, 6), (30, 70), (60, 70), (48, 122), (98, 52), (66, 52)], 4), SUN)),
    "IMPLACABLE_LOGIC": (MINT, lambda: icon_gallery() + fat_line("M40,66 L58,84 L92,44", LEAF, 12)),
    "SEE_YOU_DORVEL": (CORAL, icon_calendar),
    "ADDICTED": (ROSE, icon_heart),
    "SARDINOVORE": (SKY, icon_sardine),
    "GOLD_MINER": (GOLD, lambda: coin(46, 76, 30) + coin(84, 60, 34)),
    "FASHION_VICTIM": (LAV, lambda: f'<g transform="translate(-60,8)">{__import__("wearables").hat_top_hat()}</g>'),
    "FRESCOHOLIC": (PLUM, icon_gallery),
    "YUMMY": (MINT, icon_feed),
    "BANKER": (GOLD, lambda: s("M30,50 C30,30 98,30 98,50 L110,100 C112,116 16,116 18,100 Z", "#E0A36A") + coin(64, 82, 22) + path("M48,34 L40,14 M80,34 L88,14", stroke=INK, width=6)),
    "TOP_HUNDRED": (BLUE, icon_leaderboard),
    "IMPRESSIVE": (LEAF, lambda: s(rounded_poly_d([(64, 10), (112, 62), (84, 62), (84, 116), (44, 116), (44, 62), (16, 62)], 6), SUN)),
    "CHAPARDEUR": (CORAL, lambda: coin(50, 54, 34) + shape(circle_d(88, 88, 26), "#FFA94D", paw_print(88, 90, 30, "#FFE3BF"), width=W)),
}


# ------------------------------------------------------------------ themes
def theme_header(t):      # 720x180
    a, b = t["header"]
    gid = "hg"
    out = (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{a}"/>'
           f'<stop offset="1" stop-color="{b}"/></linearGradient></defs>')
    d = "M0,0 H720 V150 C600,178 480,160 360,150 C240,140 120,176 0,152 Z"
    out += f'<path d="{d}" fill="url(#{gid})"/>'
    for i, (x, y, r) in enumerate([(60, 50, 26), (210, 110, 20), (400, 40, 24), (560, 100, 22), (680, 40, 18)]):
        out += f'<g opacity="0.14" transform="rotate({(-20 + i * 17)} {x} {y})">{paw_print(x, y, r * 2, "#FFFFFF")}</g>'
    out += f'<path d="M0,152 C120,176 240,140 360,150 C480,160 600,178 720,150" fill="none" stroke="{INK}" stroke-opacity="0.25" stroke-width="6"/>'
    return out


def theme_frame(t):       # 256x256, nine-slice border 40
    col = t["frame"]
    d = rrect_d(6, 6, 244, 244, 28) + " " + rrect_d(36, 36, 184, 184, 8)
    inner = f'<path d="M0,0 H256 L220,36 H36 V220 L0,256 Z" fill="#FFFFFF" opacity="0.25"/>'
    cid = "fr"
    out = (f'<clipPath id="{cid}"><path d="{d}" clip-rule="evenodd"/></clipPath><path d="{d}" fill="{col}" fill-rule="evenodd"/>'
           f'<g clip-path="url(#{cid})">{inner}</g>' + path(d, stroke=INK, width=5))
    for x, y in [(21, 21), (235, 21), (21, 235), (235, 235)]:
        out += shape(circle_d(x, y, 7), lighter(col, 0.5), "", width=3)
    return out


def theme_label(t):       # 320x96
    col = t["label"]
    return shape(rrect_d(6, 6, 308, 84, 42), col, '<rect x="30" y="14" width="200" height="12" rx="6" fill="#FFFFFF" opacity="0.45"/>', width=5)


def theme_icon(t):        # 128x128 swatch for shop tiles
    def hexrgb(c):
        return c[:7]
    out = f'<clipPath id="ti"><path d="{circle_d(64, 64, 54)}"/></clipPath><g clip-path="url(#ti)">'
    out += f'<rect width="128" height="128" fill="{hexrgb(t["light"])}"/>'
    out += f'<path d="M0,80 C40,60 88,100 128,76 V128 H0 Z" fill="{hexrgb(t["button"])}"/>'
    out += f'<path d="M0,108 C40,94 88,120 128,104 V128 H0 Z" fill="{hexrgb(t["dark"])}"/>'
    out += f'<circle cx="44" cy="44" r="14" fill="{hexrgb(t["completion"])}"/></g>'
    out += path(circle_d(64, 64, 54), stroke=INK, width=W)
    return out
