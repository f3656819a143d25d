#!/usr/bin/env python3
"""Draws the tool-bar button pictures and the program icon into window/resources/.

Each big button has three 40 x 40 pictures with 16 colours: a cartoon figure in motion
(active), the same figure standing (normal) and standing in grey (disabled). Pure blue is
the key colour the program replaces with the button face. The outputs are committed, so the
build never runs this script; run it again only after changing a drawing.
"""
import math
import os
import struct
import sys

# The 16-colour palette as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, KEY, FUCHSIA, AQUA, WHITE = range(8, 16)


class Canvas:
    def __init__(self, size, fill=KEY):
        self.size = size
        self.pixels = [[fill] * size for _ in range(size)]

    def dot(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        self.line(x0, y0, x1, y0, colour)
        self.line(x0, y1, x1, y1, colour)
        self.line(x0, y0, x0, y1, colour)
        self.line(x1, y0, x1, y1, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.rect(x, y, x + width - 1, y + width - 1, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r:
                    self.dot(x, y, colour)

    def ring(self, cx, cy, r, colour):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if r * r - r <= d <= r * r + r:
                    self.dot(x, y, colour)

    def arc(self, cx, cy, r, start, end, colour, width=1):
        for i in range(121):
            a = math.radians(start + (end - start) * i / 120)
            self.rect(round(cx + r * math.cos(a)), round(cy - r * math.sin(a)),
                      round(cx + r * math.cos(a)) + width - 1,
                      round(cy - r * math.sin(a)) + width - 1, colour)

    def star(self, cx, cy, r, colour):
        self.line(cx - r, cy, cx + r, cy, colour)
        self.line(cx, cy - r, cx, cy + r, colour)
        self.line(cx - r // 2, cy - r // 2, cx + r // 2, cy + r // 2, colour)
        self.line(cx - r // 2, cy + r // 2, cx + r // 2, cy - r // 2, colour)


# Poses: where the figure's parts are and where its hand holds the prop.
STANDING = dict(head=(12, 7), neck=(12, 12), hip=(12, 25), feet=((9, 37), (15, 37)),
                knees=((10, 31), (14, 31)), free_hand=(7, 23), hand=(21, 20))
MOVING = dict(head=(15, 8), neck=(14, 13), hip=(12, 25), feet=((4, 36), (21, 37)),
              knees=((7, 30), (17, 31)), free_hand=(5, 12), hand=(23, 9))


def draw_figure(canvas, pose, shirt):
    hx, hy = pose['head']
    nx, ny = pose['neck']
    px, py = pose['hip']
    for knee, foot in zip(pose['knees'], pose['feet']):
        canvas.line(px, py, knee[0], knee[1], BLACK, 2)
        canvas.line(knee[0], knee[1], foot[0], foot[1], BLACK, 2)
        canvas.rect(foot[0] - 1, foot[1], foot[0] + 2, foot[1] + 1, MAROON)
    canvas.line(nx, ny, px, py, shirt, 3)
    shoulder = (nx, ny + 3)
    canvas.line(shoulder[0], shoulder[1], pose['free_hand'][0], pose['free_hand'][1], BLACK, 2)
    canvas.line(shoulder[0], shoulder[1], pose['hand'][0], pose['hand'][1], BLACK, 2)
    canvas.disc(hx, hy, 4, YELLOW)
    canvas.ring(hx, hy, 4, BLACK)
    canvas.dot(hx - 1, hy - 1, BLACK)
    canvas.dot(hx + 2, hy - 1, BLACK)
    canvas.line(hx - 1, hy + 2, hx + 2, hy + 2, RED)


def motion_marks(canvas):
    for y in (16, 21, 26):
        canvas.line(0, y, 3, y, GREY)


# Props, drawn with the hand at their left middle (ax, ay); about 15 x 15 pixels.
def picture_frame(canvas, ax, ay):
    canvas.rect(ax, ay - 6, ax + 14, ay + 6, AQUA)
    canvas.rect(ax + 1, ay + 1, ax + 13, ay + 5, GREEN)
    for i in range(5):
        canvas.line(ax + 4 - i, ay - 2 + i, ax + 4 + i, ay - 2 + i, OLIVE)
    canvas.disc(ax + 10, ay - 3, 1, RED)
    canvas.frame(ax, ay - 6, ax + 14, ay + 6, MAROON)


def magnifier(canvas, ax, ay, plus):
    cx, cy = ax + 8, ay - 2
    canvas.disc(cx, cy, 5, WHITE)
    canvas.ring(cx, cy, 5, BLACK)
    canvas.ring(cx, cy, 6, GREY)
    canvas.line(ax, ay + 6, cx - 4, cy + 4, MAROON, 2)
    canvas.line(cx - 3, cy, cx + 3, cy, RED)
    if plus:
        canvas.line(cx, cy - 3, cx, cy + 3, RED)


def floppy(canvas, ax, ay):
    canvas.rect(ax, ay - 6, ax + 13, ay + 7, NAVY)
    canvas.rect(ax + 3, ay - 6, ax + 10, ay - 2, SILVER)
    canvas.rect(ax + 8, ay - 5, ax + 9, ay - 3, NAVY)
    canvas.rect(ax + 2, ay + 1, ax + 11, ay + 7, WHITE)
    canvas.line(ax + 3, ay + 3, ax + 10, ay + 3, GREY)
    canvas.line(ax + 3, ay + 5, ax + 10, ay + 5, GREY)


def wand(canvas, ax, ay, sparkling):
    canvas.line(ax, ay + 4, ax + 8, ay - 4, BLACK, 2)
    canvas.star(ax + 10, ay - 6, 4, YELLOW)
    canvas.dot(ax + 10, ay - 6, WHITE)
    if sparkling:
        canvas.star(ax + 4, ay - 11, 2, FUCHSIA)
        canvas.star(ax + 15, ay + 2, 2, AQUA)


def landscape(canvas, ax, ay):
    canvas.rect(ax, ay - 7, ax + 15, ay + 6, AQUA)
    canvas.disc(ax + 12, ay - 4, 2, YELLOW)
    for x in range(16):
        top = ay + 1 - round(3 * math.sin(x / 15 * math.pi))
        canvas.rect(ax + x, top, ax + x, ay + 6, LIME if x < 9 else GREEN)
    canvas.frame(ax, ay - 7, ax + 15, ay + 6, OLIVE)


def round_arrow(canvas, ax, ay):
    cx, cy = ax + 8, ay
    canvas.arc(cx, cy, 6, 60, 330, TEAL, 2)
    tx, ty = cx + 4, cy - 5
    # A head pointing down at the upper end: the arrow turns clockwise.
    for row in range(5):
        canvas.line(tx - 4 + row, ty - 1 + row, tx + 4 - row, ty - 1 + row, TEAL)


# The seven buttons in the order the program creates them, with the resource base id.
BUTTONS = [
    ('load_target', 301, PURPLE, lambda c, x, y, moving: picture_frame(c, x, y)),
    ('zoom_in', 304, TEAL, lambda c, x, y, moving: magnifier(c, x, y, True)),
    ('zoom_out', 307, OLIVE, lambda c, x, y, moving: magnifier(c, x, y, False)),
    ('save', 310, NAVY, lambda c, x, y, moving: floppy(c, x, y)),
    ('effect', 313, FUCHSIA, wand),
    ('load_background', 316, GREEN, lambda c, x, y, moving: landscape(c, x, y)),
    ('reload', 319, RED, lambda c, x, y, moving: round_arrow(c, x, y)),
]


def draw_button(shirt, prop, moving):
    canvas = Canvas(40)
    pose = MOVING if moving else STANDING
    if moving:
        motion_marks(canvas)
    draw_figure(canvas, pose, shirt)
    prop(canvas, pose['hand'][0], pose['hand'][1], moving)
    return canvas


def greyed(canvas):
    """The figure in two greys by brightness, on the key colour."""
    grey = Canvas(canvas.size)
    for y in range(canvas.size):
        for x in range(canvas.size):
            colour = canvas.pixels[y][x]
            if colour != KEY:
                r, g, b = PALETTE[colour]
                grey.pixels[y][x] = GREY if 299 * r + 587 * g + 114 * b < 110000 else WHITE
    return grey


def palette_bytes():
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)


def packed_rows(canvas):
    """4-bit rows, bottom row first, each padded to a multiple of 4 bytes."""
    data = bytearray()
    for row in reversed(canvas.pixels):
        line = bytearray((row[x] << 4) | row[x + 1] for x in range(0, len(row), 2))
        line.extend(b'\0' * (-len(line) % 4))
        data.extend(line)
    return bytes(data)


def info_header(width, height, image_bytes):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, image_bytes, 0, 0, 16, 0)


def bmp_file(canvas):
    pixels = packed_rows(canvas)
    offset = 14 + 40 + 64
    return (struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
            + info_header(canvas.size, canvas.size, len(pixels)) + palette_bytes() + pixels)


def draw_icon():
    """A white-hot star glowing on a dark round field."""
    canvas = Canvas(32, BLACK)
    canvas.disc(15, 15, 15, NAVY)
    canvas.disc(15, 15, 9, PURPLE)
    canvas.disc(15, 15, 5, FUCHSIA)
    for r, colour in ((14, YELLOW), (10, WHITE)):
        canvas.line(15 - r, 15, 15 + r, 15, colour)
        canvas.line(15, 15 - r, 15, 15 + r, colour)
    canvas.line(9, 9, 21, 21, YELLOW)
    canvas.line(9, 21, 21, 9, YELLOW)
    canvas.disc(15, 15, 2, WHITE)
    for x, y in ((5, 6), (25, 24), (24, 5)):
        canvas.star(x, y, 1, AQUA)
    return canvas


def icon_file(canvas):
    """Black pixels outside the round field are transparent (AND mask bit 1)."""
    size = canvas.size
    pixels = packed_rows(canvas)
    mask = bytearray()
    for y in reversed(range(size)):
        bits = 0
        for x in range(size):
            outside = (x - 15) ** 2 + (y - 15) ** 2 > 15 * 15 + 15
            bits = (bits << 1) | (1 if outside and canvas.pixels[y][x] == BLACK else 0)
        mask.extend(bits.to_bytes(size // 8, 'big'))
    image = info_header(size, 2 * size, len(pixels) + len(mask)) + palette_bytes() + pixels + bytes(mask)
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'window', 'resources')
    for name, base, shirt, prop in BUTTONS:
        moving = draw_button(shirt, prop, True)
        standing = draw_button(shirt, prop, False)
        for suffix, canvas in (('active', moving), ('normal', standing), ('disabled', greyed(standing))):
            with open(os.path.join(out, f'button_{name}_{suffix}.bmp'), 'wb') as f:
                f.write(bmp_file(canvas))
    with open(os.path.join(out, 'lumivert.ico'), 'wb') as f:
        f.write(icon_file(draw_icon()))


if __name__ == '__main__':
    main()
