#!/usr/bin/env python3
"""Draws the plugin's button images (data/*.png): a large (32 px) and a small (16 px) image per command.

Each image is a simple coloured glyph on a transparent background, written as an RGBA PNG with zlib and
struct only. Run it from anywhere; it rewrites the images in the data folder.
"""
import math
import os
import struct
import zlib

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")


def arrow(x, y):  # pointing right: export
    return (0.15 < x < 0.6 and 0.38 < y < 0.62) or (0.55 <= x < 0.9 and abs(y - 0.5) < (0.9 - x) * 0.9)


def disk(x, y):  # a floppy-like box: save active
    inside = 0.12 < x < 0.88 and 0.12 < y < 0.88
    label = 0.3 < x < 0.7 and 0.12 < y < 0.4
    return inside and not label


def eye(x, y):  # save visible
    ring = ((x - 0.5) / 0.42) ** 2 + ((y - 0.5) / 0.26) ** 2
    pupil = math.hypot(x - 0.5, y - 0.5)
    return (ring < 1.0 and ring > 0.55) or pupil < 0.12


def diamond(x, y):  # export selected
    return abs(x - 0.5) + abs(y - 0.5) < 0.4


def wrench(x, y):  # tools
    return (abs(x - y) < 0.13 and 0.15 < x < 0.85) or math.hypot(x - 0.22, y - 0.22) < 0.16


def frame(x, y):  # show facades
    outer = 0.1 < x < 0.9 and 0.1 < y < 0.9
    inner = 0.25 < x < 0.75 and 0.25 < y < 0.75
    return outer and not inner


def storeys(x, y):  # separate storeys
    return 0.1 < x < 0.9 and any(abs(y - level) < 0.08 for level in (0.22, 0.5, 0.78))


def folder(x, y):  # open the last file
    tab = 0.1 < x < 0.45 and 0.18 < y < 0.3
    body = 0.1 < x < 0.9 and 0.3 <= y < 0.85
    return tab or body


IMAGES = {
    "export": (arrow, (40, 110, 200)),
    "save_active": (disk, (50, 140, 70)),
    "save_visible": (eye, (30, 150, 150)),
    "export_selected": (diamond, (210, 120, 30)),
    "tools": (wrench, (110, 110, 120)),
    "show_facades": (frame, (160, 70, 160)),
    "separete_storeys": (storeys, (190, 60, 60)),
    "open": (folder, (200, 160, 40)),
}
# Commands that sit in a drop-down list show only their small image.
SMALL_ONLY = {"show_facades", "separete_storeys"}


def png(size, shape, colour):
    rows = bytearray()
    samples = 4  # sub-pixels per side, for smooth edges
    for row in range(size):
        rows.append(0)  # no filter
        for column in range(size):
            hits = sum(
                shape((column + (i + 0.5) / samples) / size, (row + (j + 0.5) / samples) / size)
                for i in range(samples) for j in range(samples))
            alpha = round(255 * hits / samples ** 2)
            rows.extend((*colour, alpha))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def main():
    for name, (shape, colour) in IMAGES.items():
        sizes = {"_small": 16} if name in SMALL_ONLY else {"": 32, "_small": 16}
        for suffix, size in sizes.items():
            with open(os.path.join(DATA, name + suffix + ".png"), "wb") as out:
                out.write(png(size, shape, colour))


if __name__ == "__main__":
    main()
