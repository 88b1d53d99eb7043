"""The cat avatar: every cat drawn as separate layers on one shared 256-unit canvas.

Anchors (canvas units, y down) shared with every wearable item:
head centre (128, 105), eye centres (102, 104) and (154, 104), nose (128, 122),
neck / collar line y 152-178, box rim y 196, paws (102, 198) and (154, 198).
"_l" means the viewer's left.
"""
from svgkit import (INK, WHITE, shape, path, ellipse_d, circle_d, rounded_poly_d,
                    lighter, darker, highlight, shade, star_d, mix)

HEAD_D = ("M128,46 C172,46 199,74 199,110 C199,144 168,165 128,165 "
          "C88,165 57,144 57,110 C57,74 84,46 128,46 Z")
BODY_D = ("M100,146 C84,162 66,196 64,226 C63,243 82,249 128,249 "
          "C174,249 193,243 192,226 C190,196 172,162 156,146 Z")
TAIL_D = "M186,222 C220,214 232,182 212,156"
EAR_L = [(62, 98), (68, 26), (118, 58)]
EAR_L_IN = [(74, 84), (76, 42), (104, 62)]


def mirror(points):
    return [(256 - x, y) for x, y in points]


# A coat: base fur, dark marking colour, light (muzzle/belly), eye colour, pattern name.
COATS = {
    "dummy_cat":       dict(base="#E4DFDA", dark="#D2CBC5", light="#F1EDEA", eye="#B9B2AC", pattern="plain", nose="#D9CFCA"),
    "mewlor_classic":  dict(base="#FFA94D", dark="#E07B2E", light="#FFE3BF", eye="#7FC66A", pattern="tabby"),
    "tuxedo_tom":      dict(base="#4A4553", dark="#332F3A", light="#FFFFFF", eye="#FFD166", pattern="tuxedo"),
    "snow_puff":       dict(base="#FFFDF8", dark="#EDE6DD", light="#FFFFFF", eye="#6EC6FF", pattern="plain"),
    "smoky_grey":      dict(base="#A8A9B4", dark="#7F808E", light="#DADBE2", eye="#FFC94A", pattern="tabby"),
    "siamese_sky":     dict(base="#F6E7D2", dark="#6B4A3A", light="#FFF6EA", eye="#4D8DF7", pattern="points"),
    "calico_patch":    dict(base="#FFFBF4", dark="#3F3A40", light="#FFFFFF", eye="#7FC66A", pattern="calico", patch="#F59A42"),
    "shadow_black":    dict(base="#3B3642", dark="#29252E", light="#57505F", eye="#FFD23F", pattern="plain"),
    "cream_biscuit":   dict(base="#F7D9A8", dark="#D89A5B", light="#FFF1DA", eye="#C07A3A", pattern="points"),
    "lilac_dream":     dict(base="#C9B6E8", dark="#A58BD3", light="#EEE6FA", eye="#FF8FC0", pattern="tabby"),
    "cosmic_cat_premium": dict(base="#4A4F9C", dark="#343779", light="#7E86D6", eye="#7FE3D0", pattern="cosmic"),
    "golden_sun":      dict(base="#FFC94A", dark="#F08A24", light="#FFF0B8", eye="#E0603A", pattern="sun"),
}


def stripe(d, color, w=7):
    return path(d, stroke=color, width=w)


def head_layer(c):
    p = c["pattern"]
    inner = ""
    if p == "tabby":
        inner += stripe("M128,48 V68", c["dark"]) + stripe("M110,51 L114,66", c["dark"], 6) \
            + stripe("M146,51 L142,66", c["dark"], 6)
        inner += stripe("M56,100 H74", c["dark"], 6) + stripe("M56,114 H72", c["dark"], 6)
        inner += stripe("M200,100 H182", c["dark"], 6) + stripe("M200,114 H184", c["dark"], 6)
    elif p == "tuxedo":
        inner += f'<path d="M128,92 C110,92 100,108 96,124 C92,142 104,170 128,170 C152,170 164,142 160,124 C156,108 146,92 128,92 Z" fill="{c["light"]}"/>'
    elif p == "points":
        inner += f'<path d="{ellipse_d(128, 122, 40, 30)}" fill="{c["dark"]}" opacity="0.85"/>'
    elif p == "calico":
        inner += f'<path d="M50,40 H124 C120,62 108,80 84,86 C66,90 54,100 50,110 Z" fill="{c["patch"]}"/>'
        inner += f'<path d="M206,40 H146 C150,58 160,70 178,74 C190,76 200,84 206,92 Z" fill="{c["dark"]}"/>'
    elif p == "cosmic":
        for (x, y, r) in [(92, 70, 7), (160, 64, 5), (176, 96, 4), (80, 96, 4), (128, 56, 5)]:
            inner += f'<path d="{star_d(x, y, r)}" fill="{lighter(c["base"], 0.65)}"/>'
    elif p == "sun":
        inner += f'<path d="M128,50 L137,66 L128,78 L119,66 Z" fill="{c["dark"]}"/>'
    # muzzle, blush, light and shade
    if p != "tuxedo":
        inner += f'<path d="{ellipse_d(117, 129, 15, 11)}" fill="{c["light"]}"/>'
        inner += f'<path d="{ellipse_d(139, 129, 15, 11)}" fill="{c["light"]}"/>'
    inner += f'<path d="{ellipse_d(78, 130, 11, 6.5)}" fill="#FF8FA3" opacity="0.45"/>'
    inner += f'<path d="{ellipse_d(178, 130, 11, 6.5)}" fill="#FF8FA3" opacity="0.45"/>'
    inner += '<ellipse cx="96" cy="66" rx="22" ry="10" transform="rotate(-24 96 66)" fill="#FFFFFF" opacity="0.32"/>'
    inner += shade(ellipse_d(150, 168, 74, 26), 0.10)
    out = shape(HEAD_D, c["base"], inner)
    whisk = c.get("whisker", INK if c["base"] != "#3B3642" else "#CFC6D8")
    for (x1, y1, x2, y2) in [(70, 122, 46, 116), (70, 131, 46, 134), (186, 122, 210, 116), (186, 131, 210, 134)]:
        out += path(f"M{x1},{y1} L{x2},{y2}", stroke=whisk, width=2.5)
    return out


def ear_layer(c, right):
    outer = EAR_L if not right else mirror(EAR_L)
    inner_pts = EAR_L_IN if not right else mirror(EAR_L_IN)
    fur = c["dark"] if c["pattern"] == "points" else c["base"]
    if c["pattern"] == "calico":
        fur = c["patch"] if not right else c["dark"]
    inner_col = mix(fur, "#FF8FA3", 0.55) if c["pattern"] not in ("cosmic",) else c["light"]
    inside = f'<path d="{rounded_poly_d(inner_pts, 6)}" fill="{inner_col}"/>'
    return shape(rounded_poly_d(outer, 10), fur, inside)


def eye_layer(c, right):
    cx = 154 if right else 102
    out = shape(ellipse_d(cx, 104, 11, 13), c["eye"],
                f'<path d="{ellipse_d(cx, 106, 6.5, 9.5)}" fill="{INK}"/>', width=3)
    out += f'<circle cx="{cx - 4}" cy="{99}" r="3.8" fill="{WHITE}"/>'
    out += f'<circle cx="{cx + 4}" cy="{111}" r="1.8" fill="{WHITE}"/>'
    return out


def nose_layer(c):
    col = c.get("nose", "#FF8FA3" if c["pattern"] != "points" else "#8A5A4A")
    if c["base"] in ("#3B3642", "#4A4553", "#4A4F9C"):
        col = "#E88AA0"
    return shape(rounded_poly_d([(119, 117), (137, 117), (128, 127)], 3.5), col, "", width=3)


def mouth_layer(c):
    col = INK if c["base"] not in ("#3B3642",) else "#CFC6D8"
    return path("M128,127 V131 M117,130 Q122.5,137 128,131 Q133.5,137 139,130", stroke=col, width=3.2)


def body_layer(c):
    p = c["pattern"]
    tail_col = c["dark"] if p in ("points",) else c["base"]
    if p == "calico":
        tail_col = c["patch"]
    out = path(TAIL_D, stroke=INK, width=30) + path(TAIL_D, stroke=tail_col, width=22)
    if p == "tabby":
        out += path("M210,190 L226,186", stroke=c["dark"], width=6) + path("M203,168 L219,160", stroke=c["dark"], width=6)
    inner = f'<path d="{ellipse_d(128, 210, 30, 40)}" fill="{c["light"]}"/>'
    if p == "tabby":
        for y in (178, 196, 214):
            inner += stripe(f"M58,{y} Q70,{y - 6} 80,{y - 2}", c["dark"], 7)
            inner += stripe(f"M198,{y} Q186,{y - 6} 176,{y - 2}", c["dark"], 7)
    elif p == "calico":
        inner += f'<path d="{ellipse_d(78, 200, 26, 30)}" fill="{c["patch"]}"/>'
        inner += f'<path d="{ellipse_d(178, 222, 22, 20)}" fill="{c["dark"]}"/>'
    elif p == "cosmic":
        for (x, y, r) in [(84, 196, 5), (170, 186, 6), (160, 226, 4), (96, 230, 4)]:
            inner += f'<path d="{star_d(x, y, r)}" fill="{lighter(c["base"], 0.65)}"/>'
    inner += '<ellipse cx="92" cy="176" rx="10" ry="20" transform="rotate(24 92 176)" fill="#FFFFFF" opacity="0.28"/>'
    inner += shade(ellipse_d(168, 250, 60, 40), 0.10)
    out += shape(BODY_D, c["base"], inner)
    return out


def paw_layer(c, right):
    cx = 154 if right else 102
    col = c["light"] if c["pattern"] in ("tuxedo",) else c["base"]
    if c["pattern"] == "points":
        col = c["dark"]
    out = shape(ellipse_d(cx, 198, 16, 11), col,
                f'<ellipse cx="{cx - 5}" cy="193" rx="6" ry="3" fill="#FFFFFF" opacity="0.35"/>')
    out += path(f"M{cx - 5},203 V207 M{cx + 5},203 V207", stroke=INK, width=2.5)
    return out


def shadow_layer(_c):
    return f'<path d="{ellipse_d(128, 248, 94, 7.5)}" fill="{INK}" opacity="0.16"/>'


LAYERS = {
    "shadow": shadow_layer,
    "ear_l": lambda c: ear_layer(c, False),
    "ear_r": lambda c: ear_layer(c, True),
    "body": body_layer,
    "paw_l": lambda c: paw_layer(c, False),
    "paw_r": lambda c: paw_layer(c, True),
    "head": head_layer,
    "eye_l": lambda c: eye_layer(c, False),
    "eye_r": lambda c: eye_layer(c, True),
    "nose": nose_layer,
    "mouth": mouth_layer,
}

# Back-to-front order of the avatar, with where worn items go between the cat's layers.
DRAW_ORDER = ["shadow", "ear_l", "ear_r", "body", "box", "paw_l", "paw_r", "collar",
              "head", "eye_l", "eye_r", "nose", "mouth", "glasses", "hat"]
