"""Small helpers that write the SVG shapes of Gridora's art in one house style.

Every shape is a flat fill, an ink outline, and optional highlight/shade pieces clipped
to the shape; light comes from the top left.
"""
import itertools

INK = "#4B3A3A"
LINE = 4.0          # outline width on the 256-unit avatar canvas
WHITE = "#FFFFFF"

PALETTE = {
    "ink": INK, "cream": "#FFF6E8", "paper": "#FBE9D0", "coral": "#FF7A6B",
    "tangerine": "#FFA94D", "sun": "#FFD166", "mint": "#7FD6B0", "teal": "#3FB8AF",
    "sky": "#6EC6FF", "blue": "#4D8DF7", "lavender": "#B59CF5", "plum": "#8A5CC2",
    "rose": "#FF9EC4", "leaf": "#6CC24A", "grey": "#A9A3A0", "white": WHITE,
    "gold": "#FFC94A", "brown": "#B7794A", "red": "#F0524F", "pink": "#FF8FA3",
}

_ids = itertools.count()


def uid(prefix="c"):
    return f"{prefix}{next(_ids)}"


def doc(body, vb=(0, 0, 256, 256), size=None):
    x, y, w, h = vb
    if size is None:
        size = (w, h)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size[0]}" height="{size[1]}" '
            f'viewBox="{x} {y} {w} {h}">{body}</svg>\n')


def mix(c1, c2, t):
    """Blend two #RRGGBB colours: t=0 gives c1, t=1 gives c2."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(a, b))


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def darker(c, t=0.2):
    return mix(c, INK, t)


def outline_attrs(width=LINE, color=INK):
    return (f'stroke="{color}" stroke-width="{width}" stroke-linejoin="round" '
            f'stroke-linecap="round"')


def path(d, fill="none", stroke=None, width=LINE, extra=""):
    s = outline_attrs(width, stroke) if stroke else ""
    return f'<path d="{d}" fill="{fill}" {s} {extra}/>'


def shape(d, fill, inner="", width=LINE, stroke=INK, opacity=None):
    """A filled path with `inner` pieces clipped to it, outlined on top."""
    cid = uid()
    op = f' opacity="{opacity}"' if opacity is not None else ""
    out = f'<g{op}><clipPath id="{cid}"><path d="{d}"/></clipPath><path d="{d}" fill="{fill}"/>'
    if inner:
        out += f'<g clip-path="url(#{cid})">{inner}</g>'
    if width:
        out += path(d, stroke=stroke, width=width)
    return out + "</g>"


def ellipse_d(cx, cy, rx, ry):
    return (f"M{cx - rx},{cy} a{rx},{ry} 0 1,0 {2 * rx},0 a{rx},{ry} 0 1,0 {-2 * rx},0 Z")


def circle_d(cx, cy, r):
    return ellipse_d(cx, cy, r, r)


def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{x + r},{y} H{x + w - r} A{r},{r} 0 0 1 {x + w},{y + r} V{y + h - r} "
            f"A{r},{r} 0 0 1 {x + w - r},{y + h} H{x + r} A{r},{r} 0 0 1 {x},{y + h - r} "
            f"V{y + r} A{r},{r} 0 0 1 {x + r},{y} Z")


def poly_d(points, close=True):
    d = "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in points)
    return d + (" Z" if close else "")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    import math
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star_d(cx, cy, r_out, r_in=None, n=5, rot=-90):
    return poly_d(star_points(cx, cy, r_out, r_in or r_out * 0.48, n, rot))


def rounded_poly_d(points, r):
    """A closed polygon with its corners rounded by quadratic curves of radius ~r."""
    import math
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        k1, k2 = min(r, l1 / 2) / l1, min(r, l2 / 2) / l2
        a = (p1[0] + v1[0] * k1, p1[1] + v1[1] * k1)
        b = (p1[0] + v2[0] * k2, p1[1] + v2[1] * k2)
        d.append(("M" if i == 0 else "L") + f"{a[0]:.2f},{a[1]:.2f} Q{p1[0]:.2f},{p1[1]:.2f} {b[0]:.2f},{b[1]:.2f}")
    return " ".join(d) + " Z"


def highlight(d, opacity=0.35):
    return f'<path d="{d}" fill="{WHITE}" opacity="{opacity}"/>'


def shade(d, opacity=0.14):
    return f'<path d="{d}" fill="{INK}" opacity="{opacity}"/>'


def text(x, y, s, size, fill=INK, weight="bold", anchor="middle", family="Noto Sans Mono"):
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{fill}">{s}</text>')
