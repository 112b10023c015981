#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later

"""Draws the program's own picture files: the pointer shown while a source entry is
dragged (drag.ico) and the sample picture. Run once; the output is committed."""
import struct
import sys
import zlib
from pathlib import Path


def drag_arrow(size=32):
    """A black up-and-down arrow with a white rim on a transparent ground."""
    cx = (size - 1) / 2

    def inside(x, y):
        dx = abs(x - cx)
        if 2 <= y <= 10:          # upper head
            return dx <= (y - 2) * 0.75 + 0.5
        if 21 <= y <= 29:         # lower head
            return dx <= (29 - y) * 0.75 + 0.5
        if 11 <= y <= 20:         # shaft
            return dx <= 1.5
        return False

    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            if inside(x, y):
                row.append((0, 0, 0, 255))
            elif any(inside(x + a, y + b) for a in (-1, 0, 1) for b in (-1, 0, 1)):
                row.append((255, 255, 255, 255))
            else:
                row.append((0, 0, 0, 0))
        pixels.append(row)
    return pixels


def ico(pixels):
    size = len(pixels)
    # Bitmap rows bottom-up, BGRA, then the 1-bit mask (all zero: alpha decides).
    xor = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask),
                         0, 0, 0, 0)
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + b"".join(bytes(p[:3]) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2,
                                                                0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def landscape(width=96, height=64):
    """Sky, sun and two hills."""
    pixels = []
    for y in range(height):
        row = []
        for x in range(width):
            colour = (110 + y, 170 + y // 2, 235)
            if (x - 72) ** 2 + (y - 16) ** 2 <= 81:
                colour = (250, 210, 60)
            if y > 44 + 10 * ((x - 30) / 40) ** 2 - 4:
                colour = (70, 150, 70)
            if y > 50 + 8 * ((x - 80) / 30) ** 2:
                colour = (50, 120, 55)
            row.append(tuple(min(255, c) for c in colour))
        pixels.append(row)
    return pixels


def main():
    program = Path(sys.argv[1] if len(sys.argv) > 1 else "resources/program")
    (program / "drag.ico").write_bytes(ico(drag_arrow()))
    (program / "Samples" / "Hills.png").write_bytes(png(landscape()))


if __name__ == "__main__":
    main()
