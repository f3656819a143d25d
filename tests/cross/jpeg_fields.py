#!/usr/bin/env python3
"""Prints the resolution fields of a JPEG's header: the JFIF segment's units and densities and
the EXIF XResolution, YResolution and ResolutionUnit of its first directory ("none" for what
it lacks).

Usage: jpeg_fields.py JPEG
"""
import struct
import sys

EXIF_TAGS = {0x011A: "XResolution", 0x011B: "YResolution", 0x0128: "ResolutionUnit"}


def segments(data):
    at = 2
    while at + 4 <= len(data) and data[at] == 0xFF and data[at + 1] not in (0xDA, 0xD9):
        length = struct.unpack(">H", data[at + 2:at + 4])[0]
        yield data[at + 1], data[at + 4:at + 2 + length]
        at += 2 + length


def exif_fields(tiff):
    order = "<" if tiff[:2] == b"II" else ">"
    ifd = struct.unpack(order + "I", tiff[4:8])[0]
    count = struct.unpack(order + "H", tiff[ifd:ifd + 2])[0]
    fields = {}
    for i in range(count):
        tag, kind, _, value = struct.unpack(order + "HHI4s", tiff[ifd + 2 + 12 * i:ifd + 14 + 12 * i])
        if tag not in EXIF_TAGS:
            continue
        if kind == 5:  # RATIONAL, at its offset
            offset = struct.unpack(order + "I", value)[0]
            fields[EXIF_TAGS[tag]] = "%d/%d" % struct.unpack(order + "II", tiff[offset:offset + 8])
        else:
            fields[EXIF_TAGS[tag]] = str(struct.unpack(order + "H", value[:2])[0])
    return fields


def main():
    data = open(sys.argv[1], "rb").read()
    jfif = "none"
    exif = {}
    for marker, payload in segments(data):
        if marker == 0xE0 and payload[:5] == b"JFIF\0":
            units, x, y = struct.unpack(">BHH", payload[7:12])
            jfif = "units %d density %dx%d" % (units, x, y)
        elif marker == 0xE1 and payload[:6] == b"Exif\0\0":
            exif = exif_fields(payload[6:])
    print("JFIF", jfif, "; EXIF", " ".join("%s %s" % (name, exif.get(name, "none")) for name in EXIF_TAGS.values()))


if __name__ == "__main__":
    main()
