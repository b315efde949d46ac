#!/usr/bin/env python3
"""Draws the game's sprites as PNG files in this folder (python3 only, no imaging library).

Names without a file here are drawn by the front end as plain rounded shapes in the
image's colour, so only pictures that a shape cannot stand for are made here:
the 24 avatars ("avatar_1" .. "avatar_24"; the window finds "Avatar_1" too), a few icons
drawn dark so they show on light panels (the image colour multiplies the sprite), the
results' pictures "win" and "lose", and one badge per achievement ("achieve_<id>", the
achievements screen's cards at 48 px and the completion notice at 96 px).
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



# ---------------------------------------------------------------- achievement badges
# A coloured disc with a darker rim and a white sign; the colour tells the kind (progress,
# competitions, play, hints, community, topics, the rest). Shapes are bold so that the
# sign still reads at 48 px.

WHITE = (255, 255, 255, 255)


def seg(x0, y0, x1, y1, w):
    """A stroke from (x0, y0) to (x1, y1), w wide, with round ends."""
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll)) if ll else 0.0
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= w / 2
    return inside


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= w / 2


def union(*fs):
    return lambda x, y: any(f(x, y) for f in fs)


def minus(f, g):
    return lambda x, y: f(x, y) and not g(x, y)


def star_points(cx, cy, r_out, r_in, n=5, turn=-math.pi / 2):
    return [(cx + (r_out if i % 2 == 0 else r_in) * math.cos(turn + i * math.pi / n),
             cy + (r_out if i % 2 == 0 else r_in) * math.sin(turn + i * math.pi / n)) for i in range(2 * n)]


KINDS = {  # fill, rim
    "progress": ((74, 134, 232, 255), (40, 86, 170, 255)),
    "competition": ((236, 178, 40, 255), (176, 120, 14, 255)),
    "play": ((76, 175, 96, 255), (40, 120, 58, 255)),
    "hints": ((38, 170, 180, 255), (20, 112, 122, 255)),
    "community": ((150, 96, 210, 255), (98, 56, 150, 255)),
    "topic": ((240, 126, 56, 255), (180, 80, 24, 255)),
    "other": ((200, 80, 80, 255), (136, 44, 44, 255)),
}


def sign_question():
    hook = ring_arc(0.5, 0.38, 0.14, 0.09, 180, 360)
    side = ring_arc(0.5, 0.38, 0.14, 0.09, 0, 60)
    return union(hook, side, seg(0.56, 0.5, 0.5, 0.56, 0.09), seg(0.5, 0.56, 0.5, 0.62, 0.09), circle(0.5, 0.75, 0.055))


def sign_trophy():
    cup = lambda x, y: 0.28 <= x <= 0.72 and 0.24 <= y <= 0.5 or ellipse(0.5, 0.5, 0.22, 0.16)(x, y)
    return union(cup, ring(0.26, 0.38, 0.09, 0.05), ring(0.74, 0.38, 0.09, 0.05), rect(0.46, 0.6, 0.54, 0.7),
                 rect(0.34, 0.7, 0.66, 0.78))


def sign_mountain():
    return union(polygon([(0.16, 0.76), (0.44, 0.34), (0.56, 0.5), (0.64, 0.42), (0.86, 0.76)]),
                 rect(0.43, 0.18, 0.46, 0.36), polygon([(0.46, 0.18), (0.6, 0.23), (0.46, 0.28)]))


def sign_flag():
    return union(rect(0.3, 0.18, 0.36, 0.82), polygon([(0.36, 0.2), (0.74, 0.32), (0.36, 0.46)]))


def sign_arrow_up():
    return union(polygon([(0.5, 0.16), (0.8, 0.48), (0.62, 0.48), (0.62, 0.82), (0.38, 0.82), (0.38, 0.48),
                          (0.2, 0.48)]))


def sign_castle():
    body = rect(0.26, 0.38, 0.74, 0.8)
    teeth = union(*[rect(0.26 + i * 0.1, 0.26, 0.32 + i * 0.1, 0.4) for i in range(5)])
    door = ellipse(0.5, 0.72, 0.08, 0.12)
    return minus(union(body, teeth), union(door, rect(0.42, 0.72, 0.58, 0.82)))


def sign_target():
    return union(ring(0.5, 0.5, 0.28, 0.08), ring(0.5, 0.5, 0.14, 0.08), circle(0.5, 0.5, 0.05))


def sign_hourglass():
    return union(rect(0.28, 0.18, 0.72, 0.24), rect(0.28, 0.76, 0.72, 0.82),
                 polygon([(0.32, 0.24), (0.68, 0.24), (0.52, 0.5), (0.68, 0.76), (0.32, 0.76), (0.48, 0.5)]))


def sign_sun():
    rays = [seg(0.5 + 0.22 * math.cos(a), 0.5 + 0.22 * math.sin(a), 0.5 + 0.34 * math.cos(a),
                0.5 + 0.34 * math.sin(a), 0.07) for a in [i * math.pi / 4 for i in range(8)]]
    return union(circle(0.5, 0.5, 0.15), *rays)


def sign_key():
    return union(minus(circle(0.32, 0.5, 0.14), circle(0.32, 0.5, 0.06)), rect(0.42, 0.46, 0.82, 0.54),
                 rect(0.64, 0.54, 0.7, 0.66), rect(0.76, 0.54, 0.82, 0.7))


def sign_padlock():
    return union(ring_arc(0.5, 0.42, 0.14, 0.07, 180, 360), rect(0.33, 0.42, 0.39, 0.48),
                 rect(0.61, 0.42, 0.67, 0.48),
                 minus(rect(0.28, 0.46, 0.72, 0.8), union(circle(0.5, 0.6, 0.05), rect(0.48, 0.6, 0.52, 0.7))))


def sign_coin_clock():
    face = minus(circle(0.5, 0.5, 0.3), circle(0.5, 0.5, 0.23))
    return union(face, seg(0.5, 0.5, 0.5, 0.33, 0.07), seg(0.5, 0.5, 0.63, 0.56, 0.07))


def sign_rings():
    return union(ring(0.38, 0.5, 0.16, 0.07), ring(0.62, 0.5, 0.16, 0.07))


def sign_bubble():
    return union(ellipse(0.5, 0.44, 0.3, 0.22), polygon([(0.34, 0.58), (0.3, 0.8), (0.5, 0.62)]))


def sign_quill():
    nib = polygon([(0.28, 0.78), (0.36, 0.58), (0.72, 0.2), (0.8, 0.28), (0.44, 0.66)])
    return union(nib, seg(0.24, 0.82, 0.52, 0.82, 0.05))


def sign_crown():
    return union(polygon([(0.2, 0.7), (0.2, 0.32), (0.35, 0.5), (0.5, 0.24), (0.65, 0.5), (0.8, 0.32), (0.8, 0.7)]),
                 rect(0.2, 0.72, 0.8, 0.8))


def sign_shield():
    def inside(x, y):
        if y < 0.2 or y > 0.84 or x < 0.26 or x > 0.74:
            return False
        if y <= 0.5:
            return True
        half = 0.24 * (1 - ((y - 0.5) / 0.34) ** 2) ** 0.5 if y < 0.84 else 0
        return abs(x - 0.5) <= half
    return minus(inside, union(seg(0.38, 0.5, 0.47, 0.6, 0.07), seg(0.47, 0.6, 0.64, 0.38, 0.07)))


def sign_bulb():
    return union(circle(0.5, 0.42, 0.2), polygon([(0.38, 0.54), (0.62, 0.54), (0.58, 0.66), (0.42, 0.66)]),
                 rect(0.41, 0.68, 0.59, 0.72), rect(0.43, 0.75, 0.57, 0.79))


def sign_globe():
    outline = ring(0.5, 0.5, 0.28, 0.06)
    meridian = lambda x, y: abs(((x - 0.5) / 0.12) ** 2 + ((y - 0.5) / 0.28) ** 2 - 1) < 0.35
    return union(outline, meridian, rect(0.22, 0.48, 0.78, 0.52), rect(0.5 - 0.02, 0.22, 0.52, 0.78),
                 lambda x, y: circle(0.5, 0.5, 0.28)(x, y) and abs(y - 0.36) < 0.02,
                 lambda x, y: circle(0.5, 0.5, 0.28)(x, y) and abs(y - 0.64) < 0.02)


def sign_heart():
    return union(circle(0.38, 0.42, 0.14), circle(0.62, 0.42, 0.14),
                 polygon([(0.25, 0.48), (0.75, 0.48), (0.5, 0.8)]))


def sign_bolt():
    return polygon([(0.56, 0.14), (0.28, 0.54), (0.48, 0.54), (0.42, 0.86), (0.72, 0.44), (0.52, 0.44), (0.6, 0.14)])


def sign_eye():
    lids = lambda x, y: abs(y - 0.5) <= 0.2 * (1 - ((x - 0.5) / 0.34) ** 2) if abs(x - 0.5) <= 0.34 else False
    return union(minus(lids, circle(0.5, 0.5, 0.13)), circle(0.5, 0.5, 0.07))


def sign_gem():
    return minus(polygon([(0.3, 0.28), (0.7, 0.28), (0.82, 0.42), (0.5, 0.82), (0.18, 0.42)]),
                 union(rect(0.18, 0.41, 0.82, 0.44), seg(0.42, 0.44, 0.5, 0.78, 0.03), seg(0.58, 0.44, 0.5, 0.78, 0.03)))


def sign_lyre():
    arms = union(ring_arc(0.5, 0.42, 0.2, 0.07, 0, 180), seg(0.3, 0.42, 0.26, 0.22, 0.07),
                 seg(0.7, 0.42, 0.74, 0.22, 0.07))
    strings = union(*[rect(x - 0.012, 0.26, x + 0.012, 0.62) for x in (0.42, 0.5, 0.58)])
    return union(arms, strings, rect(0.3, 0.24, 0.7, 0.28), rect(0.44, 0.62, 0.56, 0.72))


def sign_scroll():
    sheet = union(rect(0.3, 0.24, 0.7, 0.76), ellipse(0.3, 0.24, 0.08, 0.06), ellipse(0.7, 0.76, 0.08, 0.06),
                  rect(0.22, 0.24, 0.3, 0.3), rect(0.7, 0.7, 0.78, 0.76))
    lines = union(*[rect(0.37, y, 0.63, y + 0.045) for y in (0.36, 0.46, 0.56)])
    return minus(sheet, lines)


def sign_balloon():
    return union(ellipse(0.5, 0.4, 0.2, 0.24), polygon([(0.46, 0.66), (0.54, 0.66), (0.5, 0.62)]),
                 seg(0.5, 0.66, 0.44, 0.84, 0.035))


def sign_tophat():
    hat = union(rect(0.32, 0.26, 0.64, 0.62), ellipse(0.48, 0.64, 0.26, 0.06))
    wand = seg(0.6, 0.8, 0.8, 0.44, 0.06)
    return union(minus(hat, rect(0.32, 0.5, 0.64, 0.55)), wand, polygon(star_points(0.8, 0.36, 0.11, 0.045)))


def sign_puzzle():
    body = rect(0.26, 0.34, 0.66, 0.74)
    return minus(union(body, circle(0.46, 0.3, 0.09), circle(0.7, 0.54, 0.09)), circle(0.26, 0.54, 0.08))


def sign_moon():
    return union(minus(circle(0.44, 0.52, 0.26), circle(0.56, 0.44, 0.22)),
                 polygon(star_points(0.7, 0.28, 0.1, 0.04)))


def sign_maths():
    plus = union(rect(0.22, 0.3, 0.42, 0.36), rect(0.29, 0.23, 0.35, 0.43))
    minus_ = rect(0.58, 0.3, 0.78, 0.36)
    times = union(seg(0.25, 0.59, 0.39, 0.73, 0.06), seg(0.39, 0.59, 0.25, 0.73, 0.06))
    equals = union(rect(0.58, 0.6, 0.78, 0.64), rect(0.58, 0.68, 0.78, 0.72))
    return union(plus, minus_, times, equals)


def sign_cutlery():
    fork = union(rect(0.3, 0.44, 0.36, 0.82), rect(0.24, 0.3, 0.42, 0.44),
                 *[rect(x, 0.18, x + 0.04, 0.32) for x in (0.24, 0.31, 0.38)])
    knife = union(rect(0.62, 0.5, 0.68, 0.82), ellipse(0.65, 0.34, 0.07, 0.18))
    return union(fork, knife)


def sign_snake():
    body = minus(ring(0.5, 0.5, 0.24, 0.1), lambda x, y: x > 0.5 and y < 0.5 and abs(x - 0.5) < 0.12)
    head = ellipse(0.62, 0.27, 0.08, 0.06)
    return union(body, head)


def sign_wall():
    rows = []
    for r in range(4):
        y0 = 0.24 + r * 0.14
        off = 0.0 if r % 2 == 0 else 0.09
        for c in range(-1, 4):
            x0 = 0.2 + off + c * 0.18
            rows.append(rect(max(0.2, x0 + 0.015), y0 + 0.015, min(0.8, x0 + 0.165), y0 + 0.125))
    return union(*rows)


def sign_exit():
    door = minus(rect(0.22, 0.2, 0.5, 0.8), rect(0.28, 0.26, 0.44, 0.8))
    arrow = union(rect(0.44, 0.47, 0.7, 0.53), polygon([(0.66, 0.38), (0.82, 0.5), (0.66, 0.62)]))
    return union(door, arrow)


def sign_star():
    return polygon(star_points(0.5, 0.53, 0.32, 0.14))


ACHIEVEMENT_BADGES = [  # id, kind, sign (in the game's table order)
    ("Perfect", "progress", sign_star), ("Vershina", "progress", sign_mountain),
    ("Champion", "competition", sign_trophy), ("Uchastie", "competition", sign_flag),
    ("Prevoshodstvo", "competition", sign_arrow_up), ("Riddler", "community", sign_question),
    ("Istok", "progress", sign_castle), ("Tochniy", "play", sign_target), ("Potok", "play", sign_hourglass),
    ("Solncevorot", "progress", sign_sun), ("Lightway", "hints", sign_key), ("Tayni", "hints", sign_padlock),
    ("TimeIsMoney", "progress", sign_coin_clock), ("United", "hints", sign_rings),
    ("Opinion", "community", sign_bubble), ("Author", "community", sign_quill),
    ("Znamenit", "community", sign_crown), ("Defender", "community", sign_shield),
    ("Overmind", "play", sign_bulb), ("Polyglot", "play", sign_globe), ("OldFriend", "community", sign_heart),
    ("CheredaPobed", "play", sign_bolt), ("Allknown", "play", sign_eye), ("Genius", "topic", sign_gem),
    ("Skald", "topic", sign_lyre), ("Letopisec", "topic", sign_scroll), ("Wonderkind", "topic", sign_balloon),
    ("Trickster", "topic", sign_tophat), ("Mudrec", "topic", sign_puzzle), ("Shaman", "topic", sign_moon),
    ("Ucheniy", "topic", sign_maths), ("Nenasitniy", "play", sign_cutlery), ("Uroboros", "other", sign_snake),
    ("Granit", "other", sign_wall), ("Desertir", "other", sign_exit),
]


def badge(kind, sign):
    fill, rim = KINDS[kind]
    return render(96, [(circle(0.5, 0.5, 0.49), rim), (circle(0.5, 0.5, 0.43), fill), (sign(), WHITE)])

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
    for ident, kind, sign in ACHIEVEMENT_BADGES:
        write_png(os.path.join(HERE, "achieve_%s.png" % ident), 96, 96, badge(kind, sign))


if __name__ == "__main__":
    main()
