#!/usr/bin/env python3
"""Draws the four 70 x 19 equilibrium-arrow pictures of the chemistry options dialog.

Run:  make_arrow_pictures.py chemistry/arrows
Black line art on a transparent ground, drawn as the typesetter draws the four styles: single
harpoons and single arrows share one line with a head at each end (half heads, or full heads);
double harpoons and double arrows have a forward line above a backward line.
"""
import struct
import sys
import zlib

WIDTH, HEIGHT = 70, 19


def png(pixels):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def canvas():
    return [[(0, 0, 0, 0) for _ in range(WIDTH)] for _ in range(HEIGHT)]


def dot(pixels, x, y):
    if 0 <= x < WIDTH and 0 <= y < HEIGHT:
        pixels[y][x] = (0, 0, 0, 255)


def line(pixels, y, left, right):
    for x in range(left, right + 1):
        dot(pixels, x, y)


def head(pixels, tip, y, step, up, down):
    # heads are twice as long as they are high, as the typesetter draws them
    for i in range(1, 9):
        rise = (i + 1) // 2
        if up:
            dot(pixels, tip + step * i, y - rise)
        if down:
            dot(pixels, tip + step * i, y + rise)


def picture(harpoon, double):
    pixels = canvas()
    left, right = 3, 66
    if double:
        line(pixels, 7, left, right)
        line(pixels, 11, left, right)
        head(pixels, right, 7, -1, True, not harpoon)
        head(pixels, left, 11, 1, not harpoon, True)
    else:
        line(pixels, 9, left, right)
        head(pixels, right, 9, -1, True, not harpoon)
        head(pixels, left, 9, 1, not harpoon, True)
    return png(pixels)


def main():
    folder = sys.argv[1]
    for name, harpoon, double in [("SingleHarpoons", True, False), ("SingleArrows", False, False),
                                  ("DoubleHarpoons", True, True), ("DoubleArrows", False, True)]:
        with open(f"{folder}/equilibrium{name}.png", "wb") as out:
            out.write(picture(harpoon, double))


main()
