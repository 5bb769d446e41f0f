#!/usr/bin/env python3
"""Checks a diagram image that the built program wrote, from outside the program.

    checkimage.py IMAGE [--size WxH] [--banner BANNER.png] [--tables N] [--no-border]

The image must be a PNG whose frame (white with --no-border) lies on its edges, so that the
image has the diagram's size; with --size it has that size, with --banner it shows the banner's
pixels in the bottom-right corner, and with --tables it shows exactly N tables.
"""

import argparse
import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
FRAME = (0x96, 0x96, 0x96)
OUTLINE = FRAME
HEADER = (0xD2, 0xD2, 0xD2)
WHITE = (0xFF, 0xFF, 0xFF)
BANNER_MARGIN = 10


class Image:
    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows  # one bytes object of RGB triples per line

    def pixel(self, x, y):
        row = self.rows[y]
        return tuple(row[3 * x:3 * x + 3])


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    with open(path, "rb") as stream:
        data = stream.read()
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError(f"{path} is no PNG file")
    pos = len(PNG_SIGNATURE)
    header = None
    compressed = bytearray()
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError(f"{path} has no header")
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA images without interlace are read")
    raw = zlib.decompress(bytes(compressed))
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + paeth(left, up, corner)) & 0xFF
            elif kind != 0:
                raise ValueError(f"{path}: unknown filter {kind} in line {y}")
        previous = line
        if channels == 4:
            line = bytearray(b for i, b in enumerate(line) if i % 4 != 3)
        rows.append(bytes(line))
    return Image(width, height, rows)


def check_frame(image, colour):
    """The frame is drawn on the diagram's outline: every edge pixel has its colour."""
    for x in range(image.width):
        for y in (0, image.height - 1):
            if image.pixel(x, y) != colour:
                return f"pixel ({x}, {y}) of the frame is {image.pixel(x, y)}, not {colour}"
    for y in range(image.height):
        for x in (0, image.width - 1):
            if image.pixel(x, y) != colour:
                return f"pixel ({x}, {y}) of the frame is {image.pixel(x, y)}, not {colour}"
    return None


def check_banner(image, banner):
    """The banner sits in the bottom-right corner, about a margin away from both edges. Its
    outermost pixels are left out: the outline may be drawn over them."""
    inner = [bytes(row[3:-3]) for row in banner.rows[1:-1]]
    for top in range(image.height - banner.height - 2 * BANNER_MARGIN,
                     image.height - banner.height + 1):
        for left in range(image.width - banner.width - 2 * BANNER_MARGIN,
                          image.width - banner.width + 1):
            if left < 0 or top < 0:
                continue
            if all(image.rows[top + 1 + y][3 * (left + 1):3 * (left + banner.width - 1)] == line
                   for y, line in enumerate(inner)):
                return None
    return "the banner is not in the bottom-right corner"


def count_tables(image):
    """A table is an outlined box whose header band (OUTLINE around HEADER) is followed by the
    outline and then the white body; a module's tab has the same band but its module's colour
    below it. A table is counted at its top-left corner."""
    found = 0
    for y in range(1, image.height - 3):
        for x in range(1, image.width - 2):
            if (image.pixel(x, y) != OUTLINE or image.pixel(x - 1, y) == OUTLINE or
                    image.pixel(x, y - 1) == OUTLINE or image.pixel(x + 1, y) != OUTLINE or
                    image.pixel(x + 1, y + 1) != HEADER):
                continue
            below = y + 1
            while below < image.height - 1 and image.pixel(x + 1, below) == HEADER:
                below += 1
            if image.pixel(x + 1, below) == OUTLINE and image.pixel(x + 1, below + 1) == WHITE:
                found += 1
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("image")
    parser.add_argument("--size")
    parser.add_argument("--banner")
    parser.add_argument("--tables", type=int)
    parser.add_argument("--no-border", action="store_true")
    arguments = parser.parse_args()
    try:
        image = read_png(arguments.image)
        banner = read_png(arguments.banner) if arguments.banner else None
    except (OSError, ValueError, zlib.error) as error:
        print(f"FAILED: {error}")
        return 1
    problems = [check_frame(image, WHITE if arguments.no_border else FRAME)]
    size = f"{image.width}x{image.height}"
    if arguments.size and arguments.size != size:
        problems.append(f"the image is {size}, not {arguments.size}")
    if banner:
        problems.append(check_banner(image, banner))
    if arguments.tables is not None:
        found = count_tables(image)
        if found != arguments.tables:
            problems.append(f"{found} tables, not {arguments.tables}")
    problems = [problem for problem in problems if problem]
    for problem in problems:
        print(f"FAILED: {arguments.image}: {problem}")
    if not problems:
        print(f"{arguments.image}: {size}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
