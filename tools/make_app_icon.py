#!/usr/bin/env python3
"""Draws the application icon, app/assets/app_icon.png, and the pictures the
screens show of it, each drawn at its own size: app_icon_50.png (the sign-in
header) and app_icon_30.png (the title bar), with their @2x doubles for
high-density screens.

A rounded square in the brand gradient (#0A63D1 to #12B5C4) with a white power
strip: a body with three sockets and a cord ending in a plug. Shapes are signed
distance functions, so the edges come out smooth without any image library.

Usage: tools/make_app_icon.py                   all of them, in app/assets/
       tools/make_app_icon.py output.png [size]   one picture (default 512 pixels)
"""
import math
import struct
import sys
import zlib
from pathlib import Path

BRAND_START = (0x0A, 0x63, 0xD1)
BRAND_END = (0x12, 0xB5, 0xC4)
WHITE = (255, 255, 255)


def rounded_box(px, py, cx, cy, hw, hh, radius):
    qx = abs(px - cx) - hw + radius
    qy = abs(py - cy) - hh + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def circle(px, py, cx, cy, radius):
    return math.hypot(px - cx, py - cy) - radius


def capsule(px, py, ax, ay, bx, by, radius):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy) - radius


def coverage(distance):
    return max(0.0, min(1.0, 0.5 - distance))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def strip_mark(x, y):
    """Coverage of the white mark at (x, y) in a 512-unit square."""
    x, y = x - 12, y - 19  # centres the mark's bounding box
    body = rounded_box(x, y, 272, 318, 176, 64, 40)
    sockets = min(circle(x, y, sx, 318, 38) for sx in (162, 272, 382))
    holes = min(
        rounded_box(x, y, sx + dx, 318, 5, 14, 4) for sx in (162, 272, 382) for dx in (-12, 12)
    )
    cord = min(
        capsule(x, y, 96, 318, 70, 318, 9),
        capsule(x, y, 70, 318, 70, 178, 9),
    )
    plug = min(
        rounded_box(x, y, 70, 150, 30, 26, 9),
        capsule(x, y, 58, 124, 58, 98, 6),
        capsule(x, y, 82, 124, 82, 98, 6),
    )
    white = max(coverage(body) - coverage(sockets), 0.0)
    white = max(white, coverage(holes), coverage(cord), coverage(plug))
    return min(white, 1.0)


def render(size):
    scale = 512.0 / size
    rows = []
    for row in range(size):
        line = bytearray([0])  # PNG filter: none
        for col in range(size):
            x = (col + 0.5) * scale
            y = (row + 0.5) * scale
            alpha = coverage(rounded_box(x, y, 256, 256, 256, 256, 112) / scale)
            t = (x + y) / 1024.0
            colour = mix(BRAND_START, BRAND_END, t)
            colour = mix(colour, WHITE, strip_mark(x, y))
            line += bytes(int(round(c)) for c in colour) + bytes([int(round(alpha * 255))])
        rows.append(bytes(line))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) > 1:
        pictures = [(Path(sys.argv[1]), int(sys.argv[2]) if len(sys.argv) > 2 else 512)]
    else:
        assets = Path(__file__).resolve().parent.parent / "app" / "assets"
        pictures = [(assets / "app_icon.png", 512)]
        for drawn in (50, 30):
            pictures += [(assets / f"app_icon_{drawn}.png", drawn), (assets / f"app_icon_{drawn}@2x.png", 2 * drawn)]
    for output, size in pictures:
        output.write_bytes(png(size, render(size)))
        print(f"wrote {output} ({size}x{size})")


if __name__ == "__main__":
    main()
