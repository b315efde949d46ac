#!/usr/bin/env python3
"""Draws the game's sprites as PNG files in this folder (python3 only, no imaging library).

Names without a file here are drawn by the front end as plain rounded shapes in the
image's colour, so only pictures that a shape cannot stand for are made here:
the 24 avatars ("avatar_1" .. "avatar_24"; the window finds "Avatar_1" too), a few icons
drawn dark so they show on light panels (the image colour multiplies the sprite), and the
results' pictures "win" and "lose".
Run: python3 resources/sprites/make_sprites.py
"""
import colorsys
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # samples per pixel side, for smooth edges


def write_png(path, w, h, pixels):
    """pixels: list of rows, each a list of (r, g, b, a) 0..255."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(size, layers):
    """layers: list of (inside(x, y) -> bool, (r, g, b, a)) painted in order; x, y in 0..1."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = (px + (sx + 0.5) / SS) / size
                    y = (py + (sy + 0.5) / SS) / size
                    col = (0.0, 0.0, 0.0, 0.0)
                    for inside, c in layers:
                        if inside(x, y):
                            a = c[3] / 255.0
                            base_a = col[3]
                            out_a = a + base_a * (1 - a)
                            if out_a > 0:
                                col = tuple((c[i] * a + col[i] * base_a * (1 - a)) / out_a for i in range(3)) + (out_a,)
                    acc[0] += col[0] * col[3]
                    acc[1] += col[1] * col[3]
                    acc[2] += col[2] * col[3]
                    acc[3] += col[3]
            n = SS * SS
            a = acc[3] / n
            if a > 0:
                row.append(tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(a * 255)),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def ring_arc(cx, cy, r, width, a0, a1):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > width / 2:
            return False
        ang = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return a0 <= ang <= a1
    return inside


def polygon(points):
    def inside(x, y):
        c = False
        n = len(points)
        for i in range(n):
            x1, y1 = points[i]
            x2, y2 = points[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                c = not c
        return c
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rgb(h, s, v, a=255):
    r, g, b = colorsys.hsv_to_rgb(h, s, v)
    return (int(r * 255), int(g * 255), int(b * 255), a)


def avatar(n):
    hue = ((n - 1) * 0.61803398875) % 1.0
    bg = rgb(hue, 0.45, 0.95)
    skin = [(255, 224, 189, 255), (241, 194, 150, 255), (224, 172, 120, 255), (198, 134, 86, 255)][n % 4]
    hair = [rgb(0.08, 0.7, 0.35), rgb(0.1, 0.5, 0.15), rgb(0.12, 0.8, 0.85), rgb(0.02, 0.75, 0.55), rgb(0, 0, 0.2)][n % 5]
    dark = (40, 40, 48, 255)
    layers = [
        (circle(0.5, 0.5, 0.5), bg),
        (ellipse(0.5, 0.92, 0.34, 0.26), rgb((hue + 0.5) % 1, 0.55, 0.75)),  # shoulders
        (ellipse(0.5, 0.46, 0.25, 0.28), skin),  # face
    ]
    style = n % 3
    if style == 0:
        layers.append((lambda x, y: ellipse(0.5, 0.3, 0.27, 0.17)(x, y) and y < 0.33, hair))
    elif style == 1:
        layers.append((lambda x, y: circle(0.5, 0.36, 0.28)(x, y) and y < 0.3, hair))
        layers.append((ellipse(0.28, 0.42, 0.05, 0.12), hair))
        layers.append((ellipse(0.72, 0.42, 0.05, 0.12), hair))
    else:
        layers.append((lambda x, y: ellipse(0.5, 0.22, 0.2, 0.1)(x, y), hair))
    layers += [
        (circle(0.41, 0.45, 0.03), dark),
        (circle(0.59, 0.45, 0.03), dark),
        (ring_arc(0.5, 0.5, 0.12, 0.03, 30, 150), dark),  # smile
    ]
    # Keep everything inside the round frame.
    frame = circle(0.5, 0.5, 0.5)

    def clip(f):
        return lambda x, y: f(x, y) and frame(x, y)

    clipped = [(clip(f), c) for f, c in layers]
    return render(128, clipped)


INK = (51, 58, 69, 255)


def gear():
    def inside(x, y):
        dx, dy = x - 0.5, y - 0.5
        d = math.hypot(dx, dy)
        ang = math.atan2(dy, dx)
        teeth = 0.4 if math.cos(8 * ang) > 0.2 else 0.32
        return 0.14 < d < teeth
    return render(64, [(inside, INK)])


def spinner():
    layers = []
    for i in range(8):
        ang = i * math.pi / 4
        alpha = int(255 * (0.25 + 0.75 * i / 7))
        layers.append((circle(0.5 + 0.36 * math.cos(ang), 0.5 + 0.36 * math.sin(ang), 0.08), INK[:3] + (alpha,)))
    return render(64, layers)


def star():
    pts = []
    for i in range(10):
        ang = -math.pi / 2 + i * math.pi / 5
        r = 0.48 if i % 2 == 0 else 0.2
        pts.append((0.5 + r * math.cos(ang), 0.53 + r * math.sin(ang)))
    return render(64, [(polygon(pts), (255, 196, 40, 255))])


def coin():
    gold, edge = (255, 205, 60, 255), (214, 150, 20, 255)
    return render(64, [(circle(0.5, 0.5, 0.48), edge), (circle(0.5, 0.5, 0.4), gold),
                       (rect(0.44, 0.28, 0.56, 0.72), edge)])


def back_arrow():
    white = INK
    return render(64, [(polygon([(0.12, 0.5), (0.5, 0.16), (0.5, 0.38), (0.88, 0.38), (0.88, 0.62), (0.5, 0.62), (0.5, 0.84)]), white)])


def music(on):
    white = INK
    layers = [
        (ellipse(0.3, 0.75, 0.13, 0.1), white),
        (ellipse(0.72, 0.67, 0.13, 0.1), white),
        (rect(0.38, 0.2, 0.43, 0.75), white),
        (rect(0.8, 0.12, 0.85, 0.67), white),
        (polygon([(0.38, 0.2), (0.85, 0.12), (0.85, 0.24), (0.38, 0.32)]), white),
    ]
    if not on:
        layers.append((lambda x, y: abs((x - 0.1) - (y - 0.1)) < 0.06 and 0.08 < x < 0.92, (230, 60, 60, 255)))
    return render(64, layers)


def win():
    """A gold medal with a white tick: the riddle is solved."""
    gold, edge, white = (255, 200, 50, 255), (214, 150, 20, 255), (255, 255, 255, 255)
    tick = polygon([(0.27, 0.52), (0.35, 0.44), (0.45, 0.55), (0.67, 0.31), (0.75, 0.39), (0.45, 0.7)])
    return render(128, [(circle(0.5, 0.5, 0.48), edge), (circle(0.5, 0.5, 0.41), gold), (tick, white)])


def lose():
    """A red disc with a white cross: the riddle is lost."""
    red, edge, white = (230, 84, 72, 255), (176, 48, 40, 255), (255, 255, 255, 255)

    def cross(x, y):
        dx, dy = x - 0.5, y - 0.5
        return max(abs(dx), abs(dy)) < 0.22 and (abs(dx - dy) < 0.06 or abs(dx + dy) < 0.06)
    return render(128, [(circle(0.5, 0.5, 0.48), edge), (circle(0.5, 0.5, 0.41), red), (cross, white)])


def picture_missing():
    """A grey frame with hills and a sun: a partner's picture that did not come."""
    frame, inner, hill, sun = (150, 150, 150, 255), (228, 228, 228, 255), (170, 170, 170, 255), (190, 190, 190, 255)
    hills = polygon([(0.12, 0.82), (0.38, 0.45), (0.55, 0.66), (0.68, 0.52), (0.88, 0.82)])
    return render(128, [(rect(0.06, 0.14, 0.94, 0.86), frame), (rect(0.1, 0.18, 0.9, 0.82), inner),
                        (hills, hill), (circle(0.7, 0.33, 0.08), sun)])


def main():
    for n in range(1, 25):
        write_png(os.path.join(HERE, "avatar_%d.png" % n), 128, 128, avatar(n))
    write_png(os.path.join(HERE, "star.png"), 64, 64, star())
    write_png(os.path.join(HERE, "coin.png"), 64, 64, coin())
    write_png(os.path.join(HERE, "back.png"), 64, 64, back_arrow())
    write_png(os.path.join(HERE, "music_on.png"), 64, 64, music(True))
    write_png(os.path.join(HERE, "music_off.png"), 64, 64, music(False))
    write_png(os.path.join(HERE, "gear.png"), 64, 64, gear())
    write_png(os.path.join(HERE, "spinner.png"), 64, 64, spinner())
    write_png(os.path.join(HERE, "win.png"), 128, 128, win())
    write_png(os.path.join(HERE, "lose.png"), 128, 128, lose())
    write_png(os.path.join(HERE, "picture_missing.png"), 128, 128, picture_missing())


if __name__ == "__main__":
    main()
