#!/usr/bin/env python3
"""Shows a screenshot as a person with a colour-vision deficiency sees it, to check that bricks
(with brick marks on) can be told apart without their colours.

    scripts/colour-blind.py shot.png            # writes shot-protanopia.png, shot-deuteranopia.png
                                                # and shot-tritanopia.png beside it
    scripts/colour-blind.py shot.png -o folder  # ... into folder

The simulation is Machado, Oliveira and Fernandes (2009) at full severity, applied to linear
RGB. It reads and writes 8-bit RGB and RGBA PNG files (the game's screenshots) with the standard
library alone.
"""
import argparse
import os
import struct
import sys
import zlib

MATRICES = {
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779),
                   (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}
MAX_PIXELS = 64 * 1024 * 1024


def read_png(path):
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    at, idat, header = 8, [], None
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        at += 12 + length
    if not header:
        raise ValueError(f"{path} has no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0 or width * height > MAX_PIXELS:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA PNG files without interlace are read")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[x] = (line[x] + pred) & 0xFF
        rows.append(line)
        previous = line
    return width, height, channels, rows


def write_png(path, width, height, channels, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    colour = 2 if channels == 3 else 6
    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as file:
        file.write(png)


TO_LINEAR = [((v / 255) / 12.92) if v / 255 <= 0.04045 else (((v / 255) + 0.055) / 1.055) ** 2.4
             for v in range(256)]


def to_srgb(v):
    v = min(1.0, max(0.0, v))
    v = v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    return int(round(v * 255))


def simulate(rows, channels, matrix):
    cache, out = {}, []
    for row in rows:
        line = bytearray(row)
        for x in range(0, len(line), channels):
            key = (line[x], line[x + 1], line[x + 2])
            seen = cache.get(key)
            if seen is None:
                r, g, b = (TO_LINEAR[c] for c in key)
                seen = tuple(to_srgb(m[0] * r + m[1] * g + m[2] * b) for m in matrix)
                cache[key] = seen
            line[x:x + 3] = bytes(seen)
        out.append(line)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("png", nargs="+")
    parser.add_argument("-o", "--output", help="folder for the simulated pictures")
    args = parser.parse_args()
    for path in args.png:
        try:
            width, height, channels, rows = read_png(path)
        except (OSError, ValueError, zlib.error) as error:
            print(f"colour-blind: {error}", file=sys.stderr)
            return 1
        stem = os.path.splitext(os.path.basename(path))[0]
        folder = args.output or os.path.dirname(path) or "."
        os.makedirs(folder, exist_ok=True)
        for name, matrix in MATRICES.items():
            target = os.path.join(folder, f"{stem}-{name}.png")
            write_png(target, width, height, channels, simulate(rows, channels, matrix))
            print(target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
