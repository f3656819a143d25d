#!/usr/bin/env python3
"""Writes the pictures both command lines read: a 24-bit BMP pattern, a 16-bit RGB PNG, an
8-bit RGB PNG without a resolution and one of 300 dpi, a PNG with an EXIF block (camera and
date taken) and an XMP packet, the same turned (orientation 6), and a TIFF with an XMP packet
and an IPTC block.

Usage: make_cross_fixtures.py FOLDER, or make_cross_fixtures.py --camera JPEG OUTPUT to add
an EXIF block (camera and date taken), an XMP packet and an IPTC block to a JPEG (--turned:
the same with orientation 6), or
make_cross_fixtures.py --exif-resolution JPEG OUTPUT to put an EXIF block of 200 dpi in place
of a JPEG's leading JFIF segment, or make_cross_fixtures.py --profile JPEG FOLDER to write
profile.icc (a small RGB profile: a white point and a text), the JPEG with it (profiled.jpg,
in two APP2 segments given last one first; odd-parts.jpg: with counts that differ and a part
past a missing one) and the pattern as a PNG and a TIFF with it (profiled.png, profiled.tif).
The 16-bit samples are chosen so rounding (v * 255 / 65535 + 0.5) and truncation differ.
"""
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 160, 96


def colour(x, y):
    bright = 60 <= x < 100 and 30 <= y < 60
    if bright:
        return 250, 240, 230
    return (x * 255 // WIDTH, y * 255 // HEIGHT, 220 if (x // 16 + y // 16) % 2 else 30)


def write_bmp(path):
    row_bytes = (3 * WIDTH + 3) // 4 * 4
    rows = bytearray()
    for y in range(HEIGHT - 1, -1, -1):  # bottom row first
        row = bytearray()
        for x in range(WIDTH):
            r, g, b = colour(x, y)
            row += bytes((b, g, r))
        rows += row + bytes(row_bytes - len(row))
    header = b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + rows)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def write_png16(path):
    raw = bytearray()
    for y in range(HEIGHT):
        raw.append(0)
        for x in range(WIDTH):
            r, g, b = colour(x, y)
            # 257 * v plus an offset that rounds differently from truncating
            for v in (r, g, b):
                raw += struct.pack(">H", min(65535, v * 257 + (x * 37 + y * 11) % 257))
    ihdr = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 16, 2, 0, 0, 0)
    phys = struct.pack(">IIB", 2835, 2835, 1)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) + png_chunk(b"pHYs", phys)
                  + png_chunk(b"IDAT", zlib.compress(bytes(raw))) + png_chunk(b"IEND", b""))


def write_png8(path, phys=b""):
    raw = bytearray()
    for y in range(HEIGHT):
        raw.append(0)
        for x in range(WIDTH):
            raw += bytes(colour(x, y))
    ihdr = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) + phys
                  + png_chunk(b"IDAT", zlib.compress(bytes(raw))) + png_chunk(b"IEND", b""))


MAKE = b"Cross Camera\0"
TAKEN = b"2026:05:17 10:20:30\0"
XMP = b'<x:xmpmeta xmlns:x="adobe:ns:meta/"/>'
# One IPTC record, the caption (2:120).
CAPTION = b"Cross caption"
IPTC_RECORD = b"\x1c\x02\x78" + struct.pack(">H", len(CAPTION)) + CAPTION


def camera_exif(orientation=1):
    """A TIFF structure with the camera, the orientation and the date taken."""
    make_at = 8 + 2 + 3 * 12 + 4
    exif_ifd_at = make_at + len(MAKE) + 1  # on a word boundary
    ifd = struct.pack("<H", 3) + struct.pack("<HHII", 0x010F, 2, len(MAKE), make_at) \
        + struct.pack("<HHIHH", 0x0112, 3, 1, orientation, 0) + struct.pack("<HHII", 0x8769, 4, 1, exif_ifd_at) \
        + struct.pack("<I", 0)
    exif_ifd = struct.pack("<H", 1) + struct.pack("<HHII", 0x9003, 2, len(TAKEN), exif_ifd_at + 18) \
        + struct.pack("<I", 0)
    return b"II*\0" + struct.pack("<I", 8) + ifd + MAKE + b"\0" + exif_ifd + TAKEN


def add_camera_metadata(jpeg_path, path, orientation=1):
    """The JPEG at jpeg_path with an EXIF block, an XMP packet and an IPTC block."""
    iptc = b"Photoshop 3.0\0" + b"8BIM\x04\x04\0\0" + struct.pack(">I", len(IPTC_RECORD)) + IPTC_RECORD \
        + b"\0" * (len(IPTC_RECORD) % 2)
    segments = b""
    for marker, payload in ((b"\xe1", b"Exif\0\0" + camera_exif(orientation)),
                            (b"\xe1", b"http://ns.adobe.com/xap/1.0/\0" + XMP), (b"\xed", iptc)):
        segments += b"\xff" + marker + struct.pack(">H", len(payload) + 2) + payload
    with open(jpeg_path, "rb") as source:
        jpeg = source.read()
    with open(path, "wb") as out:
        out.write(jpeg[:2] + segments + jpeg[2:])


def exif_resolution_for_jfif(jpeg_path, path):
    """The JPEG at jpeg_path with an EXIF of 200 dpi (and no unit tag: inches) in place of its
    leading JFIF segment."""
    tiff = b"II*\0" + struct.pack("<IH", 8, 2) + struct.pack("<HHII", 0x011A, 5, 1, 38) \
        + struct.pack("<HHII", 0x011B, 5, 1, 46) + struct.pack("<I", 0) + struct.pack("<IIII", 200, 1, 200, 1)
    with open(jpeg_path, "rb") as source:
        jpeg = source.read()
    assert jpeg[2:4] == b"\xff\xe0"
    jfif_end = 4 + struct.unpack(">H", jpeg[4:6])[0]
    segment = b"\xff\xe1" + struct.pack(">H", len(tiff) + 8) + b"Exif\0\0" + tiff
    with open(path, "wb") as out:
        out.write(jpeg[:2] + segment + jpeg[jfif_end:])


def write_tiff_with_metadata(path, profile=None):
    """An uncompressed RGB TIFF of the pattern with the XMP (BYTEs) and the IPTC (LONGs), or
    with the profile alone."""
    pixels = b"".join(bytes(colour(x, y)) for y in range(HEIGHT) for x in range(WIDTH))
    iptc = IPTC_RECORD + b"\0" * (-len(IPTC_RECORD) % 4)
    blobs = {"bits": struct.pack("<HHH", 8, 8, 8)}
    blobs.update({"icc": profile} if profile else {"xmp": XMP, "iptc": iptc})
    at, data = 8, b""
    offsets = {}
    for name, blob in blobs.items():
        offsets[name] = at + len(data)
        data += blob + b"\0" * (len(blob) % 2)
    pixels_at = at + len(data)
    directory_at = pixels_at + len(pixels)
    entries = [(256, 3, 1, WIDTH), (257, 3, 1, HEIGHT), (258, 3, 3, offsets["bits"]), (259, 3, 1, 1),
               (262, 3, 1, 2), (273, 4, 1, pixels_at), (277, 3, 1, 3), (278, 3, 1, HEIGHT),
               (279, 4, 1, len(pixels))]
    entries += [(34675, 7, len(profile), offsets["icc"])] if profile else [
        (700, 1, len(XMP), offsets["xmp"]), (33723, 4, len(iptc) // 4, offsets["iptc"])]
    directory = struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        directory += struct.pack("<HHIHH" if kind == 3 and count == 1 else "<HHII", tag, kind, count,
                                 *((value, 0) if kind == 3 and count == 1 else (value,)))
    with open(path, "wb") as out:
        out.write(b"II*\0" + struct.pack("<I", directory_at) + data + pixels + directory + struct.pack("<I", 0))


def rgb_profile():
    """A display profile of the RGB colour space holding its white point and a copyright text,
    long enough that libpng takes it from a PNG (it refuses an iCCP chunk under 92 bytes)."""
    white = b"XYZ " + b"\0" * 4 + struct.pack(">iii", 63190, 65536, 54061)
    text = b"text" + b"\0" * 4 + b"Lumivert cross-platform test profile; no rights reserved.\0"
    text += b"\0" * (-len(text) % 4)
    tags_at = 128 + 4 + 2 * 12
    size = tags_at + len(white) + len(text)
    header = struct.pack(">I4sI4s4s4s12s4s", size, b"lumi", 0x02100000, b"mntr", b"RGB ", b"XYZ ", b"\0" * 12,
                         b"acsp")
    header += b"\0" * (68 - len(header)) + struct.pack(">iii", 63190, 65536, 54061)
    header += b"\0" * (128 - len(header))
    table = struct.pack(">I4sII4sII", 2, b"wtpt", tags_at, len(white), b"cprt", tags_at + len(white), len(text))
    return header + table + white + text


def write_profiled(jpeg_path, folder):
    profile = rgb_profile()
    with open(os.path.join(folder, "profile.icc"), "wb") as out:
        out.write(profile)
    half = len(profile) // 2
    with open(jpeg_path, "rb") as source:
        jpeg = source.read()
    # (number, count, part); the odd set's counts differ and its number 3 is missing.
    for name, parts in (("profiled.jpg", ((2, 2, profile[half:]), (1, 2, profile[:half]))),
                        ("odd-parts.jpg", ((4, 5, b"four"), (2, 3, profile[half:]), (1, 5, profile[:half])))):
        segments = b""
        for number, count, part in parts:
            payload = b"ICC_PROFILE\0" + bytes((number, count)) + part
            segments += b"\xff\xe2" + struct.pack(">H", len(payload) + 2) + payload
        with open(os.path.join(folder, name), "wb") as out:
            out.write(jpeg[:2] + segments + jpeg[2:])
    write_png8(os.path.join(folder, "profiled.png"),
               png_chunk(b"iCCP", b"Lumivert cross-platform test profile\0\0" + zlib.compress(profile)))
    write_tiff_with_metadata(os.path.join(folder, "profiled.tif"), profile)


def main():
    if len(sys.argv) == 4:
        {"--camera": add_camera_metadata, "--turned": lambda a, b: add_camera_metadata(a, b, 6),
         "--exif-resolution": exif_resolution_for_jfif, "--profile": write_profiled}[sys.argv[1]](
            sys.argv[2], sys.argv[3])
        return
    folder = sys.argv[1]
    write_bmp(os.path.join(folder, "pattern.bmp"))
    write_png16(os.path.join(folder, "pattern16.png"))
    write_png8(os.path.join(folder, "plain.png"))
    write_png8(os.path.join(folder, "dense.png"), png_chunk(b"pHYs", struct.pack(">IIB", 11811, 11811, 1)))
    write_png8(os.path.join(folder, "camera.png"), png_chunk(b"eXIf", camera_exif())
               + png_chunk(b"iTXt", b"XML:com.adobe.xmp\0\0\0\0\0" + XMP))
    write_png8(os.path.join(folder, "turned.png"), png_chunk(b"eXIf", camera_exif(6)))
    write_tiff_with_metadata(os.path.join(folder, "camera.tif"))


if __name__ == "__main__":
    main()
