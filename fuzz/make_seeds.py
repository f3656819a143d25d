#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target: OUTDIR/TARGET/NAME.

load: small valid BMP files of every depth and variant, alone and with a background, and
the small pictures of fuzz/seed_pictures (PNG, JPEG, TIFF, WebP, GIF and JPEG XL variants,
written by libvips, a PNG and a TIFF holding EXIF, XMP and IPTC, and the baseline JPEG with
a profile in two APP2 parts) for the decoders behind the platform seam and the metadata
readers;
settings: the default parameter.ini and a few edited ones; options: command lines;
view: short sequences of view operations. The input layouts are those the targets read
(see each fuzz/*_target.cpp).
"""
import os
import struct
import sys


def bmp(width, height, bits, colours_used=0, gap=0, palette_entries=None, x_ppm=2835):
    """A BMP with a patterned body; gap bytes between colour table and rows via bfOffBits."""
    palette_count = {1: 2, 4: 16, 8: 256}.get(bits, 0)
    if colours_used:
        palette_count = colours_used
    palette = b"".join(struct.pack("<BBBB", (i * 37) & 255, (i * 91) & 255, (i * 53) & 255, 0)
                       for i in range(palette_entries if palette_entries is not None else palette_count))
    row_bytes = (width * bits + 31) // 32 * 4
    rows = bytes((x * 7 + y * 13) & 255 for y in range(height) for x in range(row_bytes))
    offset = 54 + len(palette) + gap
    body = palette + bytes(gap) + rows
    header = b"BM" + struct.pack("<IHHI", 54 + len(body), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(rows), x_ppm, x_ppm,
                       colours_used, 0)
    return header + info + body


def load_input(target, background=b"", control=0, effect=0):
    return bytes([control, effect]) + struct.pack("<H", len(target)) + target + background


PICTURES = {
    "mono": bmp(9, 5, 1),
    "mono-one-colour": bmp(8, 2, 1, colours_used=1),
    "16-colour": bmp(7, 3, 4),
    "16-colour-few": bmp(5, 4, 4, colours_used=6),
    "256-colour": bmp(6, 6, 8),
    "256-colour-few": bmp(3, 2, 8, colours_used=20),
    "high-colour": bmp(5, 3, 16),
    "true-colour": bmp(7, 5, 24),
    "true-colour-gap": bmp(4, 4, 24, gap=6),
    "32-bit": bmp(3, 3, 32),
    "wide": bmp(70, 2, 24),
    "tall": bmp(2, 140, 8),
    "square-64": bmp(64, 64, 24),
}


SEED_PICTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seed_pictures")


def seed_pictures():
    pictures = {}
    for name in sorted(os.listdir(SEED_PICTURES)):
        with open(os.path.join(SEED_PICTURES, name), "rb") as f:
            pictures[name] = f.read()
    return pictures


def with_profile(jpeg):
    """The JPEG with a 132-byte RGB profile in two APP2 parts, the last one first."""
    profile = struct.pack(">I", 132) + b"\0" * 12 + b"RGB XYZ " + b"\0" * 12 + b"acsp" + b"\0" * 92
    segments = b""
    for number, part in ((2, profile[66:]), (1, profile[:66])):
        payload = b"ICC_PROFILE\0" + bytes((number, 2)) + part
        segments += b"\xff\xe2" + struct.pack(">H", len(payload) + 2) + payload
    return jpeg[:2] + segments + jpeg[2:]


def load_seeds():
    seeds = {}
    for number, (name, picture) in enumerate(PICTURES.items()):
        seeds[name] = load_input(picture, control=number % 8, effect=number * 3)
    others = seed_pictures()
    for number, (name, picture) in enumerate(others.items()):
        seeds[name] = load_input(picture, control=number % 8, effect=number * 5)
    seeds["jpeg-on-png"] = load_input(others["baseline.jpg"], others["rgb.png"], 1, 4)
    seeds["profiled-jpeg"] = load_input(with_profile(others["baseline.jpg"]), control=3, effect=2)
    seeds["with-background"] = load_input(PICTURES["true-colour"], PICTURES["256-colour"], 1, 7)
    seeds["larger-background"] = load_input(PICTURES["mono"], PICTURES["wide"], 6, 20)
    seeds["cut-short"] = load_input(PICTURES["true-colour"][:80])
    return seeds


def default_settings():
    presets = [(369, 699, 350, 0, 0, 1, 0), (79, 951, 470, 0, 0, 1, 5), (349, 719, 360, 0, 0, 1, 35),
               (199, 299, 0, 0, 0, 1, 15), (289, 229, 380, 0, 0, 1, 11), (199, 489, 30, -255, 0, 0, 32)]
    fields = [0, 0, 600, 400, 180, 64, 80, 20, 20, 22, 3, 3, 20, 20, 1, 0, 0]
    return (bytes(2048) + struct.pack("<17i", *fields) +
            b"".join(struct.pack("<7i", *preset) for preset in presets))


def edited(record, offset, value):
    return record[:offset] + struct.pack("<i", value) + record[offset + 4:]


def settings_seeds():
    default = default_settings()
    directories = b"C:\\pictures\\\0".ljust(1024, b"\0") + "D:\\保存\\".encode("cp932").ljust(1024, b"\0")
    return {
        "default": default,
        "directories": directories + default[2048:],
        "moved-window": edited(edited(default, 2048, 3000), 2056, 100),
        "strict-reduction": edited(default, 2112, 1),
        "preset-out-of-range": edited(edited(default, 2116 + 24, 99), 2116 + 28, 5000),
        "short": default[:2000],
    }


def options_seeds():
    lines = [
        "in.bmp out.bmp",
        "in.bmp out.bmp --size 128 --effect 3 --effect 6:inverse --multiply",
        "in.bmp out.bmp --lightness 520 --saturation 0 --hue 600 --original-level -255 --background-level 255",
        "in.bmp out.bmp --preset C --settings parameter.ini --shift -5,70000",
        "in.bmp out.bmp --save-mode visible --view 320x200 --zoom -3 --strict-reduction",
        "in.bmp out.bmp --save-mode trimmed --background bg.bmp --verbose",
        "--list-effects",
        "--version",
        "--help",
        "in.bmp --size 100",
        "a.bmp b.bmp c.bmp --output-dir out --jobs 3 --effect 12",
        "a.bmp --output-dir out --jobs 0",
        "a.bmp b.bmp c.bmp",
    ]
    return {f"line-{i}": line.replace(" ", "\n").encode() for i, line in enumerate(lines)}


def view_seeds():
    # Operation byte, then two argument bytes each (see fuzz/view_target.cpp).
    return {
        "resize-zoom-scroll": bytes([1, 0, 200, 120, 2, 1, 0, 4, 0, 0, 6, 90, 0, 3, 0, 0]),
        "drag": bytes([0, 0, 220, 180, 7, 40, 30, 7, 200, 10, 8, 0, 0]),
        "minimise": bytes([0, 0, 240, 160, 1, 0, 0, 0, 0, 100, 100]),
        "zoom-dialog": bytes([3, 0, 255, 255, 2, 0, 200, 2, 1, 3, 5, 255, 255]),
    }


def main():
    out = sys.argv[1]
    for target, seeds in [("load", load_seeds()), ("settings", settings_seeds()),
                          ("options", options_seeds()), ("view", view_seeds())]:
        os.makedirs(os.path.join(out, target), exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(out, target, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
