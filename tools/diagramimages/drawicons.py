#!/usr/bin/env python3
"""Draws the 10-pixel field and relation icons of ER tables into data/DiagramImages.

The icons are pixel art: each is a 10 x 10 grid of palette letters, written as an RGBA PNG with
nothing but the standard library, so the pictures can be redrawn and reviewed as text.

    python3 tools/diagramimages/drawicons.py [output folder]
    python3 tools/diagramimages/drawicons.py --check [folder]   (fails when a file differs)
"""
import os
import struct
import sys
import zlib

# Palette: letter -> (red, green, blue, alpha). "." is transparent.
PALETTE = {
    ".": (0, 0, 0, 0),
    "o": (52, 66, 84, 255),     # dot and box outline, dark slate
    "f": (92, 124, 158, 255),   # dot fill, slate blue
    "d": (150, 104, 14, 255),   # key outline, dark gold
    "y": (240, 192, 40, 255),   # key body, gold
    "a": (38, 128, 74, 255),    # foreign-key arrow, green
    "l": (120, 120, 120, 255),  # link line, grey
    "b": (206, 222, 240, 255),  # box fill, pale blue
}

# The state dot: filled for a required (not null) column, hollow for a nullable one.
DOT_FILLED = [".oo.", "offo", "offo", ".oo."]
DOT_HOLLOW = [".oo.", "o..o", "o..o", ".oo."]

PLAIN_FILLED = [
    "..........",
    "..........",
    "...oooo...",
    "..offffo..",
    "..offffo..",
    "..offffo..",
    "..offffo..",
    "...oooo...",
    "..........",
    "..........",
]

PLAIN_HOLLOW = [
    "..........",
    "..........",
    "...oooo...",
    "..o....o..",
    "..o....o..",
    "..o....o..",
    "..o....o..",
    "...oooo...",
    "..........",
    "..........",
]

# A key: the bow on the left, the shaft with two teeth to the right.
KEY = [
    ".ddd......",
    "dyyyd.....",
    "dy.yddddd.",
    "dyyyd..d.d",
    ".ddd...d.d",
    "..........",
]

# An arrow pointing right, towards the referenced table.
ARROW = [
    "....a.....",
    "....aa....",
    "aaaaaaa...",
    "aaaaaaa...",
    "....aa....",
    "....a.....",
]

MANY_TO_MANY = [
    "oooo......",
    "obbo......",
    "obbollll..",
    "oooo...l..",
    ".......l..",
    ".......l..",
    "......oooo",
    "......obbo",
    "......obbo",
    "......oooo",
]


def with_dot(symbol, dot):
    """The symbol in the upper rows, the state dot in the lower right corner."""
    grid = [row for row in symbol] + ["." * 10] * (10 - len(symbol))
    for i, dot_row in enumerate(dot):
        row = grid[6 + i]
        grid[6 + i] = row[:6] + dot_row
    return grid


ICONS = {
    "fieldNotNull": PLAIN_FILLED,
    "fieldNullable": PLAIN_HOLLOW,
    "fieldForeignNotNull": with_dot(ARROW, DOT_FILLED),
    "fieldForeignNullable": with_dot(ARROW, DOT_HOLLOW),
    "primaryKeyNotNull": with_dot(KEY, DOT_FILLED),
    "primaryKeyNullable": with_dot(KEY, DOT_HOLLOW),
    "manyToMany": MANY_TO_MANY,
}


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode_png(grid):
    height = len(grid)
    width = len(grid[0])
    if any(len(row) != width for row in grid):
        raise ValueError("rows of unequal length")
    raw = bytearray()
    for row in grid:
        raw.append(0)  # filter type: none
        for letter in row:
            raw.extend(PALETTE[letter])
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
            png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + png_chunk(b"IEND", b""))


def png_content(data):
    """The header and the decompressed scanlines: what a picture shows, whatever zlib packed it."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    header, pixels, offset = None, b"", 8
    while offset + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            pixels += body
        offset += 12 + length
    try:
        return header, zlib.decompress(pixels)
    except zlib.error:
        return None


def main():
    args = sys.argv[1:]
    check = bool(args) and args[0] == "--check"
    if check:
        args = args[1:]
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "data", "DiagramImages")
    folder = os.path.normpath(args[0] if args else default)
    if not check:
        os.makedirs(folder, exist_ok=True)
    stale = []
    for name, grid in ICONS.items():
        if len(grid) != 10 or any(len(row) != 10 for row in grid):
            raise ValueError("icon %s is not 10 x 10" % name)
        path = os.path.join(folder, "%s_10.png" % name)
        picture = encode_png(grid)
        if check:
            try:
                with open(path, "rb") as existing:
                    same = png_content(existing.read()) == png_content(picture)
            except OSError:
                same = False
            if not same:
                stale.append(path)
            continue
        with open(path, "wb") as out:
            out.write(picture)
        print(path)
    for path in stale:
        print("%s differs from what drawicons.py draws" % path, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
