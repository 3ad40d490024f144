#!/usr/bin/env python3
"""Lays PNG pictures of one size side by side, COLUMNS to a row, each at half its size, into one
PNG. Reads and writes 8-bit RGB or RGBA PNGs (what the game's screenshots are) with the standard
library alone. Usage: png-side-by-side.py OUT.png COLUMNS IN.png..."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: only 8-bit RGB/RGBA, not interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return rows


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out, columns, inputs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    pictures = [[row[::2] for row in read_png(p)[::2]] for p in inputs]
    h, w, gap = len(pictures[0]), len(pictures[0][0]), 6
    count_rows = (len(pictures) + columns - 1) // columns
    canvas = [[(24, 24, 28)] * (columns * w + (columns - 1) * gap) for _ in range(count_rows * h + (count_rows - 1) * gap)]
    for i, pic in enumerate(pictures):
        ox, oy = (i % columns) * (w + gap), (i // columns) * (h + gap)
        for y in range(h):
            canvas[oy + y][ox:ox + w] = pic[y]
    write_png(out, canvas)


if __name__ == "__main__":
    main()
