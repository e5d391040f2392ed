#!/usr/bin/env python3
"""Compares pictures of board files drawn by the map editor's rasterizer with the boards' own tiles.

usage: board_raster.py PICTURE BOARD [PICTURE BOARD ...]

Each BOARD is a TMX board file whose tileset is an external tileset file with one picture; each PICTURE is
what tmxrasterizer drew of it at one pixel a tile pixel. Every cell of the picture must be its layers' tiles,
taken from the tileset picture and laid over each other in layer order, and every cell of the map layer that
holds a tile must show something. A tile number the tileset has no tile for, a missing tileset picture (the
editor then draws its placeholder) or any other difference is named by board, layer or cell; the exit status
is 1 when anything is named. Only the Python standard library is used.
"""
import os
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

# Mean difference per channel (0..255) over a cell that still counts as the same picture: the editor blends
# in 8-bit steps, this script in floating point.
TOLERANCE = 3.0


def read_png(path):
    """(width, height, rows of RGBA byte values) of an 8-bit, non-interlaced PNG of any colour type but
    palette."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG picture" % path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError("%s: only 8-bit, non-interlaced, non-palette PNG pictures are read" % path)
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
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
        prev = line
        if channels == 4:
            rows.append(line)
        else:
            rgba = bytearray()
            for x in range(width):
                px = line[x * channels:(x + 1) * channels]
                grey = channels <= 2
                rgb = bytes([px[0]] * 3) if grey else bytes(px[:3])
                alpha = px[-1] if channels in (2, 4) else 255
                rgba += rgb + bytes([alpha])
            rows.append(rgba)
    return width, height, rows


def premultiplied(px):
    a = px[3] / 255.0
    return [px[0] * a, px[1] * a, px[2] * a, px[3]]


def expected_cell(stack, tiles, columns, tile_w, tile_h):
    """The premultiplied pixels of a cell whose layers hold the tile numbers `stack`, bottom layer first."""
    expected = [[0.0, 0.0, 0.0, 0.0] for _ in range(tile_w * tile_h)]
    for number in stack:
        if number == 0:
            continue
        tx, ty = ((number - 1) % columns) * tile_w, ((number - 1) // columns) * tile_h
        for y in range(tile_h):
            line = tiles[ty + y]
            for x in range(tile_w):
                src = premultiplied(line[(tx + x) * 4:(tx + x) * 4 + 4])
                dst = expected[y * tile_w + x]
                keep = 1 - src[3] / 255.0
                for k in range(4):
                    dst[k] = src[k] + dst[k] * keep
    return expected


def difference(cell, expected):
    """Mean difference per channel between a cell's straight RGBA bytes and premultiplied pixels."""
    total = 0.0
    for i, want in enumerate(expected):
        got = premultiplied(cell[i * 4:i * 4 + 4])
        total += sum(abs(got[k] - want[k]) for k in range(4))
    return total / (len(expected) * 4)


def layers_of(board):
    """The board's tile size, size, tileset file and CSV layers (name, rows of tile numbers) in file order."""
    root = ET.parse(board).getroot()
    tile_w, tile_h = int(root.get("tilewidth")), int(root.get("tileheight"))
    cols, rows = int(root.get("width")), int(root.get("height"))
    tilesets = root.findall("tileset")
    if len(tilesets) != 1 or tilesets[0].get("firstgid") != "1" or not tilesets[0].get("source"):
        raise ValueError("%s: one external tileset from tile number 1 expected" % board)
    layers = []
    for layer in root.iter("layer"):
        data = layer.find("data")
        if data is None or data.get("encoding") != "csv" or data.get("compression"):
            raise ValueError("%s: layer %s is not CSV" % (board, layer.get("name")))
        numbers = [int(v) for v in data.text.replace("\n", "").split(",") if v.strip()]
        if len(numbers) != rows * cols:
            raise ValueError("%s: layer %s has %d cells, not %d" % (board, layer.get("name"), len(numbers), rows * cols))
        layers.append((layer.get("name"), [numbers[r * cols:(r + 1) * cols] for r in range(rows)]))
    return tile_w, tile_h, cols, rows, os.path.join(os.path.dirname(board), tilesets[0].get("source")), layers


def check(picture, board):
    problems = []
    tile_w, tile_h, cols, rows, tileset_file, layers = layers_of(board)
    tileset = ET.parse(tileset_file).getroot()
    image = tileset.find("image")
    columns, count = int(tileset.get("columns")), int(tileset.get("tilecount"))
    tiles_file = os.path.join(os.path.dirname(tileset_file), image.get("source"))
    if not os.path.exists(tiles_file):
        return ["%s: the tileset picture %s is missing" % (board, tiles_file)]
    tw, th, tiles = read_png(tiles_file)
    if (tw, th) != (int(image.get("width")), int(image.get("height"))) or columns * tile_w != tw \
            or -(-count // columns) * tile_h != th:
        problems.append("%s: the tileset's size, columns or tile count do not match its picture" % tileset_file)
    pw, ph, drawn = read_png(picture)
    if (pw, ph) != (cols * tile_w, rows * tile_h):
        return problems + ["%s: the picture is %dx%d, not %dx%d" % (picture, pw, ph, cols * tile_w, rows * tile_h)]
    for name, grid in layers:
        for number in sorted({n for row in grid for n in row if n > count}):
            problems.append("%s: layer %s: tile number %d has no tile in the tileset" % (board, name, number))
    if problems:
        return problems
    map_grid = dict(layers).get("map")
    # Cells with the same tiles are drawn alike: each such stack is compared with its tiles once, and its
    # other cells with that first picture.
    seen = {}
    for r in range(rows):
        for c in range(cols):
            stack = tuple(grid[r][c] for _, grid in layers)
            cell = b"".join(bytes(drawn[r * tile_h + y][c * tile_w * 4:(c + 1) * tile_w * 4]) for y in range(tile_h))
            where = "%s: row %d, column %d from the top" % (board, r, c)
            if seen.get(stack) == cell:
                continue
            mean = difference(cell, expected_cell(stack, tiles, columns, tile_w, tile_h))
            if mean > TOLERANCE:
                problems.append("%s: the picture differs from the cell's tiles (mean difference %.1f)" % (where, mean))
            elif map_grid is not None and map_grid[r][c] != 0 and not any(cell[3::4]):
                problems.append("%s: a cell of the map shows nothing" % where)
            else:
                seen.setdefault(stack, cell)
    return problems


def main(args):
    if not args or len(args) % 2:
        sys.exit(__doc__.split("\n\n")[1])
    problems = []
    for picture, board in zip(args[0::2], args[1::2]):
        try:
            problems += check(picture, board)
        except (OSError, ValueError, ET.ParseError) as e:
            problems.append(str(e))
    for p in problems[:20]:
        print(p, file=sys.stderr)
    if len(problems) > 20:
        print("... and %d more" % (len(problems) - 20), file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
