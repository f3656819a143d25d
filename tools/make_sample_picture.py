#!/usr/bin/env python3
"""Writes the night-city sample picture of the README (384 x 384, 24-bit BMP)."""
import random
import struct
import sys

WIDTH = HEIGHT = 384


def night_city():
    random.seed(7)
    pixels = bytearray(WIDTH * HEIGHT * 3)

    def put(x, y, bgr):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            i = (y * WIDTH + x) * 3
            pixels[i:i + 3] = bytes(bgr)

    for y in range(HEIGHT):  # rows from the bottom, as in the file
        t = y / HEIGHT
        for x in range(WIDTH):
            put(x, y, (int(40 + 50 * t), int(10 + 20 * t), int(5 + 10 * t)))
    for left in range(0, WIDTH, 24):
        top = random.randint(40, 140)
        for y in range(top):
            for x in range(left, left + 22):
                put(x, y, (20, 14, 12))
        for wy in range(10, top - 8, 14):
            for wx in range(left + 3, left + 19, 7):
                if random.random() < 0.45:
                    for y in range(wy, wy + 5):
                        for x in range(wx, wx + 3):
                            put(x, y, (140, 220, 255))
    for _ in range(40):
        put(random.randrange(WIDTH), random.randrange(170, HEIGHT), (255, 255, 255))
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if (x - 290) ** 2 + (y - 300) ** 2 <= 15 ** 2:
                put(x, y, (210, 245, 255))
    return pixels


def bmp(pixels):
    padding = b"\0" * (WIDTH % 4)
    rows = b"".join(bytes(pixels[y * WIDTH * 3:(y + 1) * WIDTH * 3]) + padding for y in range(HEIGHT))
    header = b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return header + info + rows


if __name__ == "__main__":
    with open(sys.argv[1] if len(sys.argv) > 1 else "night.bmp", "wb") as out:
        out.write(bmp(night_city()))
