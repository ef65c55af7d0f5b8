#!/usr/bin/env python3
"""Draws the coin into assets/Sprites/Icons/Coin.png, a 128 x 128 PNG picture with a transparent
background that the coin sprite of counters, prices and rich texts names as its texture
(tools/assetgen/looks.py), and the game's app icon for the web page's manifest,
web/icons/icon-192.png and icon-512.png: the crown on the screens' navy, filling the whole square
(a phone may cut it to a circle or a rounded square: the crown keeps to the middle). The screens
show hats as renders of the hat models, never as drawn icons.

Each icon is a few flat shapes in its colour (tools/assetgen/palette.py), a darker shade for bands
and shadows and a light one for highlights, sampled 4 x 4 times per pixel for smooth edges.
Running it again gives the same files.

    python3 tools/make_icons.py          # writes assets/Sprites/Icons/Coin.png,
                                         # web/icons/icon-192.png and icon-512.png
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetgen import palette  # noqa: E402

SIZE = 128
SAMPLES = 4
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "assets", "Sprites", "Icons")
WEB_OUT = os.path.join(ROOT, "web", "icons")
# The app icon's sizes; fewer samples per pixel at these sizes give edges as smooth.
APP_ICON_SIZES = (192, 512)
APP_ICON_SAMPLES = 2
# The share of the app icon the crown spans: inside the middle 80 % that a phone's mask keeps.
APP_ICON_CROWN = 0.62


def rgb(hex_colour, scale=1.0):
    value = hex_colour.lstrip("#")
    return tuple(min(255, int(int(value[i:i + 2], 16) * scale)) for i in (0, 2, 4))


# Shapes in unit coordinates (x right, y down), each a test of one point.
def ellipse(cx, cy, rx, ry, top_only=False):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1 and (not top_only or y <= cy)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def triangle(a, b, c):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def inside(x, y):
        d = (side(a, b, x, y), side(b, c, x, y), side(c, a, x, y))
        return all(v >= 0 for v in d) or all(v <= 0 for v in d)

    return inside


def hat_shapes(hat):
    """(shape, colour) pairs drawn in order, later over earlier."""
    base = palette.HAT_COLOURS[hat]
    main, dark, light = rgb(base), rgb(base, 0.62), rgb(base, 1.35)
    shadow = (20, 24, 40)
    if hat == 1:  # cap: a dome with a peak to the right and a button on top
        return [(ellipse(0.5, 0.8, 0.36, 0.05), shadow),
                (ellipse(0.46, 0.66, 0.3, 0.34, top_only=True), main),
                (ellipse(0.74, 0.66, 0.22, 0.06), dark),
                (ellipse(0.38, 0.46, 0.07, 0.1), light),
                (ellipse(0.46, 0.3, 0.045, 0.035), dark)]
    if hat == 2:  # top hat: a tall crown with a band over a wide brim
        return [(ellipse(0.5, 0.86, 0.4, 0.05), shadow),
                (ellipse(0.5, 0.78, 0.4, 0.08), dark),
                (rect(0.3, 0.2, 0.7, 0.76), main),
                (ellipse(0.5, 0.2, 0.2, 0.04), light),
                (rect(0.3, 0.6, 0.7, 0.68), rgb("#e5484d")),
                (rect(0.34, 0.26, 0.4, 0.56), light)]
    if hat == 3:  # crown: a band with three points and jewels
        return [(ellipse(0.5, 0.84, 0.34, 0.05), shadow),
                (triangle((0.2, 0.62), (0.26, 0.24), (0.42, 0.62)), main),
                (triangle((0.36, 0.62), (0.5, 0.16), (0.64, 0.62)), main),
                (triangle((0.58, 0.62), (0.74, 0.24), (0.8, 0.62)), main),
                (rect(0.2, 0.58, 0.8, 0.8), main),
                (rect(0.2, 0.74, 0.8, 0.8), dark),
                (ellipse(0.5, 0.67, 0.06, 0.05), rgb("#e5484d")),
                (ellipse(0.32, 0.67, 0.045, 0.04), rgb("#3d8bfd")),
                (ellipse(0.68, 0.67, 0.045, 0.04), rgb("#3d8bfd")),
                (ellipse(0.26, 0.24, 0.035, 0.03), light),
                (ellipse(0.5, 0.16, 0.035, 0.03), light),
                (ellipse(0.74, 0.24, 0.035, 0.03), light)]
    if hat == 4:  # helmet: a dome over a rim, with a stripe
        return [(ellipse(0.5, 0.82, 0.4, 0.05), shadow),
                (ellipse(0.5, 0.72, 0.34, 0.5, top_only=True), main),
                (rect(0.12, 0.7, 0.88, 0.78), dark),
                (rect(0.46, 0.23, 0.54, 0.7), dark),
                (ellipse(0.36, 0.46, 0.06, 0.12), light)]
    if hat == 5:  # wizard hat: a tall cone on a brim, with a star
        return [(ellipse(0.5, 0.86, 0.4, 0.05), shadow),
                (ellipse(0.5, 0.78, 0.4, 0.08), dark),
                (triangle((0.26, 0.78), (0.58, 0.1), (0.74, 0.78)), main),
                (rect(0.3, 0.66, 0.71, 0.72), dark),
                (triangle((0.5, 0.36), (0.46, 0.46), (0.56, 0.44)), rgb("#ffc93c")),
                (triangle((0.5, 0.5), (0.44, 0.42), (0.58, 0.4)), rgb("#ffc93c"))]
    raise ValueError(f"no icon for hat {hat}")


def coin_shapes():
    """A gold coin: a dark rim, the face, a raised inner ring and a glint."""
    gold = palette.GOLD
    return [(ellipse(0.5, 0.5, 0.46, 0.46), rgb(gold, 0.6)),
            (ellipse(0.5, 0.5, 0.4, 0.4), rgb(gold)),
            (ellipse(0.5, 0.5, 0.29, 0.29), rgb(gold, 0.8)),
            (ellipse(0.5, 0.5, 0.24, 0.24), rgb(gold, 1.1)),
            (rect(0.45, 0.33, 0.55, 0.67), rgb(gold, 0.8)),
            (ellipse(0.36, 0.3, 0.08, 0.05), rgb(gold, 1.5))]


def app_icon_shapes():
    """The crown, scaled into the middle of a navy square that fills the icon."""
    def scaled(inside):
        return lambda x, y: inside((x - 0.5) / APP_ICON_CROWN + 0.5, (y - 0.5) / APP_ICON_CROWN + 0.52)

    background = (rect(0, 0, 1, 1), rgb(palette.NAVY))
    glow = (ellipse(0.5, 0.5, 0.42, 0.42), rgb(palette.PANEL))
    return [background, glow] + [(scaled(inside), colour) for inside, colour in hat_shapes(3)]


def draw(shapes, size=SIZE, samples=SAMPLES):
    """RGBA rows of the icon: each pixel the share of its samples each shape covers, blended."""
    rows = []
    step = 1.0 / (size * samples)
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px * samples + sx + 0.5) * step
                    y = (py * samples + sy + 0.5) * step
                    colour = None
                    for inside, c in shapes:
                        if inside(x, y):
                            colour = c
                    if colour:
                        r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
            n = samples * samples
            if a:
                row += bytes((int(r / a), int(g / a), int(b / a), int(255 * a / n)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(rows, size=SIZE):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, "Coin.png")
    with open(path, "wb") as f:
        f.write(png(draw(coin_shapes())))
    print("wrote", os.path.normpath(path))
    os.makedirs(WEB_OUT, exist_ok=True)
    for size in APP_ICON_SIZES:
        path = os.path.join(WEB_OUT, f"icon-{size}.png")
        with open(path, "wb") as f:
            f.write(png(draw(app_icon_shapes(), size, APP_ICON_SAMPLES), size))
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
