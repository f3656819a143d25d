#!/usr/bin/env python3
"""Writes damaged and hostile pictures for the Windows command line's decoders.

Usage: make_damaged_fixtures.py FOLDER
TIFF directories Wine's metadata query crashed on, a TIFF whose one strip decodes to more
than the decode budget, a GIF whose frame is empty, a JPEG and a PNG declaring far more pixels
than they hold, a JPEG cut before its end marker, and bit-fields BMPs with possible and
impossible masks.
"""
import os
import struct
import sys
import zlib

TIFF_WIDTH, TIFF_HEIGHT = 16, 8


def tiff(pages=1, change=None, width=TIFF_WIDTH, height=TIFF_HEIGHT, deflated_strip=None):
    """An RGB TIFF of one strip, little-endian, uncompressed or the given Deflate strip;
    change(tag, type, count, value) may alter entries."""
    if deflated_strip is None:
        strip = b"".join(bytes((x * 16 % 256, y * 32 % 256, 128)) for y in range(height) for x in range(width))
    else:
        strip = deflated_strip
    out = bytearray(b"II*\x00\x00\x00\x00\x00")
    strip_at = len(out)
    out += strip
    bits_at = len(out)
    out += struct.pack("<HHH", 8, 8, 8)
    entries = [(256, 3, 1, width), (257, 3, 1, height), (258, 3, 3, bits_at),
               (259, 3, 1, 1 if deflated_strip is None else 8), (262, 3, 1, 2), (273, 4, 1, strip_at),
               (277, 3, 1, 3), (278, 3, 1, height), (279, 4, 1, len(strip))]
    if change:
        entries = [change(*entry) for entry in entries]
    struct.pack_into("<I", out, 4, len(out))
    directory_bytes = 2 + 12 * len(entries) + 4
    for page in range(pages):
        following = len(out) + directory_bytes if page + 1 < pages else 0
        out += struct.pack("<H", len(entries))
        for tag, kind, count, value in entries:
            packed_value = struct.pack("<HH", value, 0) if kind == 3 and count == 1 else struct.pack("<I", value)
            out += struct.pack("<HHI", tag, kind, count) + packed_value
        out += struct.pack("<I", following)
    return bytes(out)


def black_strip(width, height):
    """width x height black RGB pixels, deflated: a megabyte that decodes to hundreds."""
    deflate = zlib.compressobj(6)
    row = bytes(3 * width)
    return b"".join(deflate.compress(row) for _ in range(height)) + deflate.flush()


def strip_offsets_count_all_ones(tag, kind, count, value):
    return (tag, kind, 0xFFFFFFFF if tag == 273 else count, value)


def unknown_compression_tag_and_byte_counts(tag, kind, count, value):
    if tag == 259:
        tag = 3806
    return (tag, kind, 0xFFFFFFFF if tag == 279 else count, value)


def gif_with_empty_frame():
    """A 4 x 4 screen holding a 0 x 0 image."""
    screen = b"GIF89a" + struct.pack("<HHBBB", 4, 4, 0x80, 0, 0) + bytes(6)
    return screen + b"," + struct.pack("<HHHHB", 0, 0, 0, 0, 0) + b"\x02\x02\x44\x01\x00;"


def jpeg_segment(marker, body):
    return b"\xff" + bytes((marker,)) + struct.pack(">H", len(body) + 2) + body


def grey_jpeg(width, height, blocks, end_marker=True):
    """A baseline grey JPEG whose scan holds `blocks` flat blocks (two bits each)."""
    one_code = bytes([1] + [0] * 15) + b"\x00"  # a single one-bit code for symbol 0
    scan_bits = 2 * blocks
    scan = bytes(scan_bits // 8) + (bytes((0xFF >> (scan_bits % 8),)) if scan_bits % 8 else b"")
    return (b"\xff\xd8" + jpeg_segment(0xDB, b"\x00" + bytes([1] * 64))
            + jpeg_segment(0xC0, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
            + jpeg_segment(0xC4, b"\x00" + one_code + b"\x10" + one_code)
            + jpeg_segment(0xDA, b"\x01\x01\x00\x00\x3f\x00") + scan + (b"\xff\xd9" if end_marker else b""))


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def rgb_png_of_one_row(width, height):
    """A PNG declaring width x height RGB pixels whose data holds one row."""
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr)
            + png_chunk(b"IDAT", zlib.compress(bytes(1 + 3 * width))) + png_chunk(b"IEND", b""))


def bit_fields_bmp(red, green, blue):
    """A 4 x 4 32-bit BMP with these colour masks and grey pixels."""
    width, height = 4, 4
    masks = struct.pack("<III", red, green, blue)
    rows = bytes((0x80,)) * (4 * width * height)
    offset = 14 + 40 + len(masks)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 3, len(rows), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset) + info + masks + rows


def main():
    folder = sys.argv[1]
    pictures = {
        "tiff-strip-offsets-count.tif": tiff(change=strip_offsets_count_all_ones),
        "tiff-unknown-tag-and-byte-counts.tif": tiff(change=unknown_compression_tag_and_byte_counts),
        "tiff-60000-pages.tif": tiff(pages=60000),
        "tiff-one-strip-of-15000x15000.tif": tiff(width=15000, height=15000,
                                                  deflated_strip=black_strip(15000, 15000)),
        "gif-empty-frame.gif": gif_with_empty_frame(),
        "jpeg-64x64.jpg": grey_jpeg(64, 64, 64),
        "jpeg-cut-before-end-marker.jpg": grey_jpeg(64, 64, 64, end_marker=False),
        "jpeg-declaring-30000x30000.jpg": grey_jpeg(30000, 30000, 64),
        "png-declaring-30000x30000.png": rgb_png_of_one_row(30000, 30000),
        "bmp-bit-fields.bmp": bit_fields_bmp(0xFF0000, 0xFF00, 0xFF),
        "bmp-overlapping-bit-fields.bmp": bit_fields_bmp(0xFFFFFFFF, 0xFFFFFFFF, 0),
    }
    for name, data in pictures.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
