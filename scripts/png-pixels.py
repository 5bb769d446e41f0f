#!/usr/bin/env python3
"""Exits 0 when the two PNG files hold the same pixels, 1 when they differ or one cannot be read.

Reads 8-bit RGB and RGBA files without interlacing, as the program writes them. Two files whose
rows are filtered alike compare by their filtered rows; others by their pixels, through the
image checker of the program's tests, so that encoders that filter the rows apart compare
equal."""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "TolviApplication"))
import checkimage  # noqa: E402


def decoded(path):
    """The image's width, height and channels, and its filtered rows as one byte string."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(checkimage.PNG_SIGNATURE):
        raise ValueError(path + " is no PNG file")
    at, idat, header = len(checkimage.PNG_SIGNATURE), [], None
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        stored = data[at + 8 + length:at + 12 + length]
        if len(stored) != 4 or zlib.crc32(kind + body) != struct.unpack(">I", stored)[0]:
            raise ValueError(path + ": bad checksum")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        at += 12 + length
    if header is None:
        raise ValueError(path + " has no header")
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError(path + ": only 8-bit RGB or RGBA images without interlace are read")
    raw = zlib.decompress(b"".join(idat))
    if len(raw) != height * (width * channels + 1):
        raise ValueError(path + ": wrong data size")
    return (width, height, channels), raw


def main():
    try:
        (layout_a, raw_a), (layout_b, raw_b) = decoded(sys.argv[1]), decoded(sys.argv[2])
        if layout_a != layout_b:
            return 1
        # Rows filtered alike are the same pixels where their filtered bytes are: the program
        # filters every row the same way, and undoing the filters in Python takes minutes on a
        # large picture.
        stride = layout_a[0] * layout_a[2] + 1
        if raw_a[::stride] == raw_b[::stride]:
            return 0 if raw_a == raw_b else 1
        same = checkimage.read_png(sys.argv[1]).rows == checkimage.read_png(sys.argv[2]).rows
        return 0 if same else 1
    except (OSError, ValueError, zlib.error, struct.error) as e:
        print("png-pixels: " + str(e), file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
