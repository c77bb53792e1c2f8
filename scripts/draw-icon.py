#!/usr/bin/env python3
"""Draws the program icon, a hot-air balloon over a landscape: 32 x 32 pixels,
16 colours, written as a 4-bit palette PNG (src/desktop/resources/gorecraft.png).
With --svg FILE it writes the same drawing as a scalable SVG instead, from the
same shapes (data/icons/gorecraft.svg)."""
import math
import struct
import sys
import zlib

PALETTE = [
    (150, 200, 245),  # 0 sky, low
    (100, 160, 230),  # 1 sky, high
    (255, 255, 255),  # 2 cloud
    (210, 35, 35),    # 3 red gore
    (250, 210, 40),   # 4 yellow gore
    (240, 130, 30),   # 5 orange gore
    (110, 20, 20),    # 6 envelope outline
    (140, 90, 40),    # 7 basket
    (60, 50, 40),     # 8 ropes
    (110, 185, 70),   # 9 near hills
    (45, 125, 50),    # 10 far hills
    (205, 175, 100),  # 11 field
    (40, 70, 180),    # 12 band
    (255, 240, 150),  # 13 sun
    (220, 225, 235),  # 14 cloud shade
    (0, 0, 0),        # 15 unused
]

W = H = 32
px = [[1 if y < 10 else 0 for x in range(W)] for y in range(H)]

# Sun and a cloud.
for y in range(H):
    for x in range(W):
        if (x - 27) ** 2 + (y - 4) ** 2 <= 6:
            px[y][x] = 13
for (cx, cy, r) in [(4, 5, 2.2), (7, 4, 2.6), (10, 5, 2.0)]:
    for y in range(H):
        for x in range(W):
            if (x - cx) ** 2 + ((y - cy) * 1.4) ** 2 <= r * r:
                px[y][x] = 14 if y >= cy + 1 else 2

# Far and near hills, a field at the bottom.
for x in range(W):
    far = 22 + 2.0 * math.sin(x / 5.0)
    near = 26 + 1.5 * math.sin(x / 4.0 + 2.0)
    for y in range(H):
        if y >= far:
            px[y][x] = 10
        if y >= near:
            px[y][x] = 9
        if y >= 29 and (x + y) % 7 < 4:
            px[y][x] = 11

# The envelope: a teardrop from the crown (row 2) to the mouth (row 18).
cx = 15.5
def radius(y):
    if y <= 9:
        return 9.0 * math.sqrt(max(0.0, 1 - ((9.5 - y) / 8.0) ** 2))
    return 9.0 - (y - 9.5) * (6.0 / 8.5)

for y in range(2, 19):
    r = radius(y + 0.5)
    for x in range(W):
        d = x + 0.5 - cx
        if abs(d) > r:
            continue
        if abs(d) > r - 1.0 or y == 2:
            px[y][x] = 6
            continue
        gore = int((math.asin(max(-1.0, min(1.0, d / r))) / (math.pi / 2) + 1) * 3)
        px[y][x] = (3, 4, 5, 3, 4, 5)[min(gore, 5)]
        if y in (9, 10):
            px[y][x] = 12

# Ropes from the mouth to the basket, then the basket.
for y in range(19, 23):
    px[y][13] = 8
    px[y][18] = 8
for y in range(23, 26):
    for x in range(13, 19):
        px[y][x] = 7 if y > 23 else 8

def svg_drawing():
    """The shapes above as vectors, on the same 32 x 32 grid."""
    def colour(i):
        return "#%02x%02x%02x" % PALETTE[i]
    def path(points):
        return "M" + " L".join("%.2f,%.2f" % p for p in points) + " Z"
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">',
           '<title>Gorecraft</title>',
           '<rect width="32" height="10" fill="%s"/>' % colour(1),
           '<rect y="10" width="32" height="22" fill="%s"/>' % colour(0),
           '<circle cx="27.5" cy="4.5" r="%.3f" fill="%s"/>' % (math.sqrt(6), colour(13))]
    for (cx_, cy_, r) in [(4, 5, 2.2), (7, 4, 2.6), (10, 5, 2.0)]:
        out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.2f" ry="%.2f" fill="%s"/>'
                   % (cx_ + 0.5, cy_ + 0.5, r, r / 1.4, colour(2)))
    xs = [x / 4.0 for x in range(0, 129)]
    far = [(x, 22 + 2.0 * math.sin((x - 0.5) / 5.0)) for x in xs]
    near = [(x, 26 + 1.5 * math.sin((x - 0.5) / 4.0 + 2.0)) for x in xs]
    out.append('<path d="%s" fill="%s"/>' % (path(far + [(32, 32), (0, 32)]), colour(10)))
    out.append('<path d="%s" fill="%s"/>' % (path(near + [(32, 32), (0, 32)]), colour(9)))
    out.append('<rect y="29" width="32" height="3" fill="%s" opacity="0.6"/>' % colour(11))
    # Ropes and basket under the envelope.
    out.append('<path d="M13.5,18.5 L13.5,23 M18.5,18.5 L18.5,23" stroke="%s" stroke-width="1"/>' % colour(8))
    out.append('<rect x="13" y="23" width="6" height="1" fill="%s"/>' % colour(8))
    out.append('<rect x="13" y="24" width="6" height="2" fill="%s"/>' % colour(7))
    # The envelope: gores between meridians, the band, the outline.
    ys = [2 + i / 8.0 for i in range(0, 129)]
    def edge(sign, fraction):
        return [(cx + sign * fraction * radius(y), y) for y in ys]
    gores = (3, 4, 5, 3, 4, 5)
    for g in range(6):
        a = math.sin((g / 3.0 - 1) * math.pi / 2)
        b = math.sin(((g + 1) / 3.0 - 1) * math.pi / 2)
        left = [(cx + a * radius(y), y) for y in ys]
        right = [(cx + b * radius(y), y) for y in reversed(ys)]
        out.append('<path d="%s" fill="%s"/>' % (path(left + right), colour(gores[g])))
    band = [(cx - radius(y), y) for y in (9 + i / 8.0 for i in range(17))]
    band += [(cx + radius(y), y) for y in (11 - i / 8.0 for i in range(17))]
    out.append('<path d="%s" fill="%s"/>' % (path(band), colour(12)))
    outline = edge(-1, 1) + list(reversed(edge(1, 1)))
    out.append('<path d="%s" fill="none" stroke="%s" stroke-width="1"/>' % (path(outline), colour(6)))
    out.append('</svg>')
    return "\n".join(out) + "\n"

if len(sys.argv) > 2 and sys.argv[1] == "--svg":
    with open(sys.argv[2], "w") as f:
        f.write(svg_drawing())
    sys.exit(0)

assert len(PALETTE) == 16
raw = b""
for row in px:
    raw += b"\x00" + bytes((row[i] << 4) | row[i + 1] for i in range(0, W, 2))

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

png = b"\x89PNG\r\n\x1a\n"
png += chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 4, 3, 0, 0, 0))
png += chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
png += chunk(b"IDAT", zlib.compress(raw, 9))
png += chunk(b"IEND", b"")
out = sys.argv[1] if len(sys.argv) > 1 else "src/desktop/resources/gorecraft.png"
with open(out, "wb") as f:
    f.write(png)
