#!/usr/bin/env python3
"""Exits 0 when the two PNG files hold the same pixels, 1 when they differ or one cannot be read.

Reads 8-bit RGB and RGBA files without interlacing, as the program writes them, and undoes every
filter type, so that two encoders that filter or compress the rows apart compare equal."""
import struct
import sys
import zlib


def decoded(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if zlib.crc32(kind + body) != struct.unpack(">I", data[at + 8 + length:at + 12 + length])[0]:
            raise ValueError("bad checksum in " + kind.decode("latin-1"))
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError("unsupported layout")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    if len(raw) != height * (stride + 1):
        raise ValueError("wrong data size")
    return (width, height, channels), raw


def pixels(layout, raw):
    width, height, channels = layout
    stride = width * channels
    rows, above = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, above)) if any(line) else above[:]
        elif kind != 0:
            for x in range(stride):
                left = line[x - channels] if x >= channels else 0
                up = above[x]
                corner = above[x - channels] if x >= channels else 0
                if kind == 1:
                    line[x] = (line[x] + left) & 0xFF
                elif kind == 3:
                    line[x] = (line[x] + (left + up) // 2) & 0xFF
                elif kind == 4:
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                    line[x] = (line[x] + pred) & 0xFF
                else:
                    raise ValueError("unknown filter")
        rows.append(bytes(line))
        above = line
    return rows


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
        return 0 if pixels(layout_a, raw_a) == pixels(layout_b, raw_b) else 1
    except (OSError, ValueError, zlib.error, TypeError, struct.error) as e:
        print("png-pixels: " + str(e), file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
