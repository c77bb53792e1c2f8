#!/usr/bin/env python3
"""Draws the program icon, a hot-air balloon over a landscape: 32 x 32 pixels,
16 colours, written as a 4-bit palette PNG (src/desktop/resources/gorecraft.png)."""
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
