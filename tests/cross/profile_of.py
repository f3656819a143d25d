#!/usr/bin/env python3
"""Says whether a JPEG, PNG or TIFF carries the ICC profile of a file, read from the file's
own structure (a JPEG's APP2 parts joined in their numbers' order, a PNG's iCCP inflated, a
TIFF's tag 34675 in its first directory): "the profile", "another profile" or "no profile".

Usage: profile_of.py PICTURE PROFILE
"""
import struct
import sys
import zlib


def jpeg_profile(data):
    parts, at = {}, 2
    while at + 4 <= len(data) and data[at] == 0xFF and data[at + 1] != 0xDA:
        length = struct.unpack(">H", data[at + 2:at + 4])[0]
        payload = data[at + 4:at + 2 + length]
        if data[at + 1] == 0xE2 and payload.startswith(b"ICC_PROFILE\0"):
            parts[payload[12]] = payload[14:]
        at += 2 + length
    return b"".join(parts[n] for n in sorted(parts)) if parts else None


def png_profile(data):
    at = 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"iCCP":
            chunk = data[at + 8:at + 8 + length]
            return zlib.decompress(chunk[chunk.index(b"\0") + 2:])
        at += 12 + length
    return None


def tiff_profile(data):
    order = "<" if data[:2] == b"II" else ">"
    directory = struct.unpack(order + "I", data[4:8])[0]
    count = struct.unpack(order + "H", data[directory:directory + 2])[0]
    for n in range(count):
        tag, _, size, offset = struct.unpack(order + "HHII", data[directory + 2 + 12 * n:directory + 14 + 12 * n])
        if tag == 34675:
            return data[offset:offset + size]
    return None


def main():
    data = open(sys.argv[1], "rb").read()
    wanted = open(sys.argv[2], "rb").read()
    reader = {b"\xff\xd8": jpeg_profile, b"\x89P": png_profile}.get(data[:2], tiff_profile)
    profile = reader(data)
    print("no profile" if profile is None else "the profile" if profile == wanted else "another profile")


if __name__ == "__main__":
    main()
