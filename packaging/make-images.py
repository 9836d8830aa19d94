#!/usr/bin/env python3
"""Draws Veltrom's pictures: the toolbar strip, the window icon and the desktop icons.

    python3 packaging/make-images.py

Writes app/res/images/toolbar128.xpm, icon128_32.xpm and icon128_16.xpm, and
packaging/icons/veltrom-{16,32,48,64,128,256}.png. The written files are the ones the
build uses; run this again only after changing a drawing below, then look at the results
and commit them. Needs nothing beyond the Python standard library.
"""

import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IMAGES = os.path.join(ROOT, "app", "res", "images")
ICONS = os.path.join(ROOT, "packaging", "icons")

# The sixteen colours of the classic palette, one letter each.
PALETTE = {
    "#": "#000000",  # black
    "r": "#800000",  # dark red
    "g": "#008000",  # dark green
    "o": "#808000",  # olive
    "n": "#000080",  # navy
    "p": "#800080",  # purple
    "t": "#008080",  # teal
    ".": "#C0C0C0",  # silver: the button face of the toolbar strip
    "s": "#808080",  # grey
    "R": "#FF0000",  # red
    "G": "#00FF00",  # lime
    "Y": "#FFFF00",  # yellow
    "B": "#0000FF",  # blue
    "F": "#FF00FF",  # fuchsia
    "A": "#00FFFF",  # aqua
    "w": "#FFFFFF",  # white
}
NONE = " "  # transparent, in the icons only

# Toolbar buttons, 16 by 15 each, left to right. Silver (".") is the face of the button and
# is never used inside a picture, so a loader may key it out or map it to the face colour.
BUTTONS = [
    ("new", [
        "................",
        "...######.......",
        "...#wwww##......",
        "...#wwww#w#.....",
        "...#wwww#ww#....",
        "...#wwww#####...",
        "...#wwwwwwww#...",
        "...#wwwwwwww#...",
        "...#wwwwwwww#...",
        "...#wwwwwwww#...",
        "...#wwwwwwww#...",
        "...#wwwwwwww#...",
        "...#wwwwwwww#...",
        "...#wwwwwwww#...",
        "...##########...",
    ]),
    ("open", [
        "................",
        "................",
        "................",
        ".#####..........",
        "#ooooo########..",
        "#oooooooooooo#..",
        "#oooooooooooo#..",
        "#ooo############",
        "#oo#YYYYYYYYYY#.",
        "#o#YwYYYYYYYY#..",
        "##YwYYYYYYYY##..",
        "#YYYYYYYYYY#o#..",
        "##############..",
        "................",
        "................",
    ]),
    ("save", [
        "................",
        ".##############.",
        ".#n#wwwwwwww#n#.",
        ".#n#wssssssw#n#.",
        ".#n#wwwwwwww#n#.",
        ".#n#wssssssw#n#.",
        ".#n#wwwwwwww#n#.",
        ".#n##########n#.",
        ".#nnnnnnnnnnnn#.",
        ".#nnnnnnnnnnnn#.",
        ".#nn########nn#.",
        ".#nn#ww##ss#nn#.",
        ".#nn#ww##ss#nn#.",
        ".#nn#ww##ss#nn#.",
        ".##############.",
    ]),
    ("cut", [
        "................",
        "....#......#....",
        "....#......#....",
        "....##....##....",
        ".....#....#.....",
        ".....##..##.....",
        "......#..#......",
        "......####......",
        ".......##.......",
        "......#..#......",
        "..RRR#....#RRR..",
        ".R...R....R...R.",
        ".R...R....R...R.",
        ".R...R....R...R.",
        "..RRR......RRR..",
    ]),
    ("copy", [
        "................",
        ".########.......",
        ".#wwwwww#.......",
        ".#wnnnnw#.......",
        ".#wwww#########.",
        ".#wnnn#wwwwwww#.",
        ".#wwww#wnnnnnw#.",
        ".#wnnn#wwwwwww#.",
        ".#wwww#wnnnnnw#.",
        ".#wnnn#wwwwwww#.",
        ".######wnnnnnw#.",
        "......#wwwwwww#.",
        "......#wnnnnnw#.",
        "......#wwwwwww#.",
        "......#########.",
    ]),
    ("paste", [
        "................",
        "....######......",
        ".####ssss####...",
        ".#ooo####ooo#...",
        ".#oooooooooo#...",
        ".#oooooooooo#...",
        ".#oooo#########.",
        ".#oooo#wwwwwww#.",
        ".#oooo#wnnnnnw#.",
        ".#oooo#wwwwwww#.",
        ".#oooo#wnnnnnw#.",
        ".#oooo#wwwwwww#.",
        ".#oooo#wnnnnnw#.",
        ".######wwwwwww#.",
        "......#########.",
    ]),
    ("print", [
        "................",
        "....#######.....",
        "....#wwwww#.....",
        "....#wnnnw#.....",
        "....#wwwww#.....",
        ".#############..",
        ".#wwwwwwwwwww#..",
        ".#sssssssssGs#..",
        ".#sssssssssss#..",
        ".#ss#######ss#..",
        ".#ss#wwwww#ss#..",
        ".####wwwww####..",
        "....#wnnnw#.....",
        "....#wwwww#.....",
        "....#######.....",
    ]),
    ("about", [
        "................",
        ".....#####......",
        "...##BBBBB##....",
        "..#BBBwwwBBB#...",
        ".#BBBwwBwwBBB#..",
        ".#BBBBBBwwBBB#..",
        ".#BBBBBwwBBBB#..",
        ".#BBBBBwwBBBB#..",
        ".#BBBBBBBBBBB#..",
        ".#BBBBBwwBBBB#..",
        ".#BBBBBwwBBBB#..",
        "..#BBBBBBBBB#...",
        "...##BBBBB##....",
        ".....#####......",
        "................",
    ]),
]


# ---- The icon: a balanced tree of boxed nodes joined by lines ----------------------------
#
# The 32-pixel picture holds seven nodes on three levels, the 16-pixel one three nodes on
# two. The larger desktop sizes draw the 32-pixel layout again, smoothly, at their scale.
# Each node is a box with a black frame; the root is yellow, its children aqua, the leaves
# lime, and every box carries a navy bar standing for its key.

ICON_LEVEL_FILL = ["Y", "A", "G"]

# Boxes as (left, top, right, bottom, level) in pixels of the 32-pixel grid, inclusive.
ICON32_BOXES = [
    (11, 1, 20, 7, 0),
    (4, 12, 11, 17, 1),
    (20, 12, 27, 17, 1),
    (1, 24, 6, 29, 2),
    (9, 24, 14, 29, 2),
    (17, 24, 22, 29, 2),
    (25, 24, 30, 29, 2),
]
ICON32_EDGES = [(0, 1), (0, 2), (1, 3), (1, 4), (2, 5), (2, 6)]

ICON16_BOXES = [
    (5, 1, 10, 5, 0),
    (0, 10, 5, 14, 1),
    (10, 10, 15, 14, 1),
]
ICON16_EDGES = [(0, 1), (0, 2)]


def centre(box):
    left, top, right, bottom, _ = box
    return (left + right) / 2.0, (top + bottom) / 2.0


def key_bar(box):
    """The key mark inside a box: a bar in its middle, one pixel in from the frame on each
    side, two pixels high, or one in a box too low for that (inclusive pixel bounds)."""
    left, top, right, bottom, _ = box
    if bottom - top >= 5:
        mid = (top + bottom) // 2
        return left + 2, mid, right - 2, mid + 1
    mid = (top + bottom + 1) // 2
    return left + 2, mid, right - 2, mid


def pixel_icon(size, boxes, edges, line_width):
    grid = [[NONE] * size for _ in range(size)]

    def put(x, y, c):
        if 0 <= x < size and 0 <= y < size:
            grid[y][x] = c

    for a, b in edges:
        # A line from parent centre to child centre; the boxes hide its ends.
        (x0, y0), (x1, y1) = centre(boxes[a]), centre(boxes[b])
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            for dx in range(line_width):
                put(int(x + 0.5) + dx - line_width // 2, int(y + 0.5), "#")
    for box in boxes:
        left, top, right, bottom, level = box
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                edge = x in (left, right) or y in (top, bottom)
                put(x, y, "#" if edge else ICON_LEVEL_FILL[level])
        bl, bt, br, bb = key_bar(box)
        for y in range(bt, bb + 1):
            for x in range(bl, br + 1):
                put(x, y, "n")
    return ["".join(row) for row in grid]


def smooth_icon(size):
    """The 32-pixel layout drawn at any size with 4x4 supersampling, as RGBA rows."""
    scale = size / 32.0
    sub = 4
    frame = max(1.0, 1.25 * scale)  # frame and line width in output pixels
    line = max(1.0, 1.5 * scale)
    radius = 1.0 * scale

    def rgb(c):
        h = PALETTE[c]
        return int(h[1:3], 16), int(h[3:5], 16), int(h[5:7], 16)

    # Shapes in output pixel coordinates, painted in order.
    shapes = []
    for a, b in ICON32_EDGES:
        (x0, y0), (x1, y1) = centre(ICON32_BOXES[a]), centre(ICON32_BOXES[b])
        shapes.append(("line", ((x0 + 0.5) * scale, (y0 + 0.5) * scale,
                                (x1 + 0.5) * scale, (y1 + 0.5) * scale, line / 2), rgb("#")))
    for box in ICON32_BOXES:
        left, top, right, bottom, level = box
        outer = (left * scale, top * scale, (right + 1) * scale, (bottom + 1) * scale)
        inner = (outer[0] + frame, outer[1] + frame, outer[2] - frame, outer[3] - frame)
        shapes.append(("rrect", outer + (radius,), rgb("#")))
        shapes.append(("rrect", inner + (max(0.0, radius - frame),), rgb(ICON_LEVEL_FILL[level])))
        bl, bt, br, bb = key_bar(box)
        shapes.append(("rrect", (bl * scale, bt * scale, (br + 1) * scale, (bb + 1) * scale,
                                 0.5 * scale), rgb("n")))

    def inside(shape, x, y):
        kind, g, _ = shape
        if kind == "line":
            x0, y0, x1, y1, half = g
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
            px, py = x0 + t * dx - x, y0 + t * dy - y
            return px * px + py * py <= half * half
        left, top, right, bottom, r = g
        if not (left <= x <= right and top <= y <= bottom):
            return False
        cx = min(max(x, left + r), right - r)
        cy = min(max(y, top + r), bottom - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    def bounds(shape):
        kind, g, _ = shape
        if kind == "line":
            x0, y0, x1, y1, half = g
            return min(x0, x1) - half, min(y0, y1) - half, max(x0, x1) + half, max(y0, y1) + half
        return g[0], g[1], g[2], g[3]

    # Per subsample: the colour of the topmost shape, or None.
    samples = [[None] * (size * sub) for _ in range(size * sub)]
    for shape in shapes:
        l, t, r, b = bounds(shape)
        for sy in range(max(0, int(t * sub)), min(size * sub, int(b * sub) + 1)):
            y = (sy + 0.5) / sub
            row = samples[sy]
            for sx in range(max(0, int(l * sub)), min(size * sub, int(r * sub) + 1)):
                if inside(shape, (sx + 0.5) / sub, y):
                    row[sx] = shape[2]

    rows = []
    for y in range(size):
        out = bytearray()
        for x in range(size):
            cr = cg = cb = n = 0
            for sy in range(y * sub, y * sub + sub):
                for sx in range(x * sub, x * sub + sub):
                    c = samples[sy][sx]
                    if c is not None:
                        cr += c[0]
                        cg += c[1]
                        cb += c[2]
                        n += 1
            if n:
                out += bytes((cr // n, cg // n, cb // n, 255 * n // (sub * sub)))
            else:
                out += bytes(4)
        rows.append(bytes(out))
    return rows


# ---- Writers --------------------------------------------------------------------------------

def write_xpm(path, name, rows, note):
    used = sorted({c for row in rows for c in row}, key=lambda c: (c != NONE, c))
    width, height = len(rows[0]), len(rows)
    lines = ["/* XPM */", "/* %s */" % note,
             "static const char *const %s[] = {" % name,
             '"%d %d %d 1",' % (width, height, len(used))]
    for c in used:
        lines.append('"%s c %s",' % (c, "None" if c == NONE else PALETTE[c]))
    for i, row in enumerate(rows):
        lines.append('"%s"%s' % (row, "," if i + 1 < height else ""))
    lines.append("};")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def read_xpm(path):
    """The rows and colours of an XPM file written by write_xpm."""
    with open(path) as f:
        strings = [line.strip().rstrip(",").strip('"') for line in f if line.strip().startswith('"')]
    width, height, ncolours, _ = (int(v) for v in strings[0].split())
    colours = {}
    for entry in strings[1:1 + ncolours]:
        colours[entry[0]] = entry[4:]
    return strings[1 + ncolours:1 + ncolours + height], colours


def rgba_rows(rows, colours):
    out = []
    for row in rows:
        line = bytearray()
        for c in row:
            value = colours[c]
            if value == "None":
                line += bytes(4)
            else:
                line += bytes((int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255))
        out.append(bytes(line))
    return out


def write_png(path, rows):
    width, height = len(rows[0]) // 4, len(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + row for row in rows)
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def main():
    for name, rows in BUTTONS:
        assert len(rows) == 15 and all(len(r) == 16 for r in rows), name
        assert all(c in PALETTE for r in rows for c in r), name
    strip = ["".join(rows[y] for _, rows in BUTTONS) for y in range(15)]
    os.makedirs(IMAGES, exist_ok=True)
    os.makedirs(ICONS, exist_ok=True)
    write_xpm(os.path.join(IMAGES, "toolbar128.xpm"), "toolbar128",
              strip, "toolbar buttons new open save cut copy paste print about; "
              "silver C0C0C0 is the button face")
    write_xpm(os.path.join(IMAGES, "icon128_32.xpm"), "icon128_32",
              pixel_icon(32, ICON32_BOXES, ICON32_EDGES, 2), "Veltrom icon, 32 by 32")
    write_xpm(os.path.join(IMAGES, "icon128_16.xpm"), "icon128_16",
              pixel_icon(16, ICON16_BOXES, ICON16_EDGES, 1), "Veltrom icon, 16 by 16")

    for size in (16, 32):
        rows, colours = read_xpm(os.path.join(IMAGES, "icon128_%d.xpm" % size))
        write_png(os.path.join(ICONS, "veltrom-%d.png" % size), rgba_rows(rows, colours))
    for size in (48, 64, 128, 256):
        write_png(os.path.join(ICONS, "veltrom-%d.png" % size), smooth_icon(size))


if __name__ == "__main__":
    main()
