#!/usr/bin/env python3
"""Draws the two 25 x 25 arrow pictures of the film strip's scroll buttons.

Run:  make_filmstrip_arrows.py shell/graphic/filmstrip
A grey triangle on a transparent ground, pointing left (FilmStripLeft.png) or right
(FilmStripRight.png), with its edges softened by 4 x 4 supersampling.
"""
import os
import struct
import sys
import zlib

SIZE = 25
GREY = (96, 96, 96)


def png(pixels):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def inside_right_triangle(x, y):
    # Tip at (18, 12.5), base from (7, 4) to (7, 21).
    if x < 7 or x > 18:
        return False
    half = 8.5 * (18 - x) / 11
    return abs(y - 12.5) <= half


def arrow(pointing_right):
    pixels = []
    for row in range(SIZE):
        line = []
        for col in range(SIZE):
            hits = 0
            for sy in range(4):
                for sx in range(4):
                    x = col + (sx + 0.5) / 4
                    y = row + (sy + 0.5) / 4
                    if not pointing_right:
                        x = SIZE - x
                    hits += inside_right_triangle(x, y)
            line.append(GREY + (round(255 * hits / 16),))
        pixels.append(line)
    return png(pixels)


def main():
    folder = sys.argv[1]
    with open(os.path.join(folder, "FilmStripLeft.png"), "wb") as f:
        f.write(arrow(False))
    with open(os.path.join(folder, "FilmStripRight.png"), "wb") as f:
        f.write(arrow(True))


if __name__ == "__main__":
    main()
