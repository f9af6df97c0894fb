#!/usr/bin/env python3
"""Draws the program's pictures and writes them into resources/images/.

    tools/draw_images.py              redraw every picture
    tools/draw_images.py --sheet F    also write an 8x enlarged contact sheet to F

The toolbar strip keeps to the 16 colours of the classic palette, on the
button-face grey that the toolbar makes transparent. The icons are drawn at
16 x 16 on a transparent background and stored with every pixel doubled:
the 32 x 32 icon stays crisp, and halving it gives back the 16 x 16 picture
exactly, where a drawing at 32 x 32 would blur its outlines when halved.
The contact sheet also shows the shapes drawn at 32 x 32, to judge them.
Only the standard library is used, so the pictures can be redrawn anywhere.
"""

import math
import os
import struct
import sys
import zlib

# The classic 16-colour palette, in its usual order.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = PALETTE[0:8]
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = PALETTE[8:16]
CLEAR = None


class Picture:
    """A square picture whose shapes are given on a 16-unit grid.

    At size 32 every unit is two pixels; outlines stay one pixel wide, so the
    large icons gain detail instead of looking like blown-up small ones.
    """

    def __init__(self, size, background):
        self.size = size
        self.s = size / 16.0
        self.px = [[background] * size for _ in range(size)]

    @property
    def big(self):
        return self.size > 16

    def _put(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = colour

    def _span(self, a, b):
        return range(max(0, int(round(a * self.s))), min(self.size, int(round(b * self.s))))

    def fill(self, x0, y0, x1, y1, colour):
        """Fills the cells x0 <= x < x1, y0 <= y < y1 of the unit grid."""
        for y in self._span(y0, y1):
            for x in self._span(x0, x1):
                self.px[y][x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        """A one-pixel outline just inside the cells x0..x1, y0..y1."""
        xs, ys = list(self._span(x0, x1)), list(self._span(y0, y1))
        for x in xs:
            self._put(x, ys[0], colour)
            self._put(x, ys[-1], colour)
        for y in ys:
            self._put(xs[0], y, colour)
            self._put(xs[-1], y, colour)

    def box(self, x0, y0, x1, y1, face, edge):
        self.fill(x0, y0, x1, y1, face)
        self.frame(x0, y0, x1, y1, edge)

    def hline(self, x0, x1, y, colour):
        """A one-pixel line along the top of cell row y."""
        py = int(round(y * self.s))
        for x in self._span(x0, x1):
            self._put(x, py, colour)

    def vline(self, x, y0, y1, colour):
        px = int(round(x * self.s))
        for y in self._span(y0, y1):
            self._put(px, y, colour)

    def _cover(self, inside, colour):
        for y in range(self.size):
            for x in range(self.size):
                if inside((x + 0.5) / self.s, (y + 0.5) / self.s):
                    self.px[y][x] = colour

    def disc(self, cx, cy, r, colour):
        self._cover(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def ring(self, cx, cy, r, colour):
        """A circle one pixel wide at radius r."""
        w = 1.0 / self.s

        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            return r - w <= d <= r

        self._cover(inside, colour)

    def line(self, points, colour, width=None):
        """A polyline; width in units, one pixel when not given."""
        half = (width if width else 1.0 / self.s) / 2.0 + 0.01

        def near(x, y):
            for (ax, ay), (bx, by) in zip(points, points[1:]):
                dx, dy = bx - ax, by - ay
                t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
                if math.hypot(x - ax - t * dx, y - ay - t * dy) <= half:
                    return True
            return False

        self._cover(near, colour)

    def polygon(self, points, colour):
        def inside(x, y):
            hit = False
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hit = not hit
            return hit

        self._cover(inside, colour)

    def dots(self, cells, colour):
        """Single cells of the unit grid (a 2 x 2 block at size 32)."""
        for x, y in cells:
            self.fill(x, y, x + 1, y + 1, colour)


# ---------------------------------------------------------------------------
# The shapes. Each takes a picture and draws one subject into it.

def sheet(p, x0=2, y0=1, x1=14, y1=15):
    """A white sheet of paper with a dark edge."""
    p.box(x0, y0, x1, y1, WHITE, BLACK)


def grid_sheet(p, cols, rows, x0=1, y0=2, x1=15, y1=14, head=NAVY):
    p.box(x0, y0, x1, y1, WHITE, BLACK)
    p.fill(x0, y0, x1, y0 + 2, head)
    p.frame(x0, y0, x1, y1, BLACK)
    w, h = (x1 - x0) / cols, (y1 - y0 - 2) / rows
    for i in range(1, cols):
        p.vline(x0 + i * w, y0 + 2, y1, GREY)
    for j in range(1, rows):
        p.hline(x0, x1, y0 + 2 + j * h, GREY)


def calendar(p, x0=1, y0=2, x1=15, y1=15, mark=RED):
    """A calendar page: red top with rings, a grid of days, one day ringed."""
    p.box(x0, y0, x1, y1, WHITE, BLACK)
    p.fill(x0, y0, x1, y0 + 3, RED)
    p.frame(x0, y0, x1, y1, BLACK)
    for rx in (x0 + 3, x1 - 4):
        p.fill(rx, y0 - 1, rx + 1, y0 + 2, GREY)
    for j, y in enumerate(range(int(y0) + 5, int(y1) - 1, 3)):
        for i, x in enumerate(range(int(x0) + 2, int(x1) - 1, 3)):
            p.fill(x, y, x + 2, y + 1, BLUE if (i + j) % 5 else mark)


def pencil(p):
    """A pencil lying from the lower left to the upper right."""
    p.line([(6.5, 12.5), (13.5, 5.5)], YELLOW, 2.6)
    p.line([(5.2, 11.2), (12.2, 4.2)], BLACK)
    p.line([(7.8, 13.8), (14.8, 6.8)], BLACK)
    p.line([(13.3, 5.7), (14.2, 4.8)], RED, 2.6)
    p.polygon([(5.0, 11.0), (8.0, 14.0), (4.0, 15.0)], WHITE)
    p.line([(5.0, 11.0), (4.0, 15.0), (8.0, 14.0)], BLACK)
    p.dots([(4, 14)], BLACK)


def tick(p, colour=GREEN):
    p.line([(8.5, 11.0), (10.5, 13.5), (15.0, 7.0)], colour, 1.8)


def points_adjustment(p):
    """A board with a plus and a minus: the points added or taken away."""
    p.box(1, 1, 15, 15, WHITE, BLACK)
    p.line([(14, 2), (2, 14)], GREY)
    p.fill(3, 5, 9, 7, BLUE)
    p.fill(5, 3, 7, 9, BLUE)
    p.fill(8, 10, 14, 12, RED)


def schedule_entry(p):
    calendar(p, 0, 2, 12, 14)
    pencil(p)


def result_by_date(p):
    calendar(p, 0, 2, 12, 14)
    tick(p)


def result_by_round(p):
    """A list of games, one row for each, and the tick of an entered result."""
    p.box(0, 1, 12, 14, WHITE, BLACK)
    p.fill(0, 1, 12, 4, NAVY)
    p.frame(0, 1, 12, 14, BLACK)
    p.fill(1.5, 2, 3.5, 3, WHITE)
    for y in (5.5, 8, 10.5):
        p.fill(2, y, 5, y + 1, BLUE)
        p.fill(6, y, 10, y + 1, BLACK)
    tick(p)


def schedule_table(p):
    calendar(p)


def standings_table(p):
    """Ranked bars, longest first, each with its place in a coloured cell."""
    sheet(p, 1, 1, 15, 15)
    for i, (length, medal) in enumerate(((9, YELLOW), (7, SILVER), (5, OLIVE), (3, GREY))):
        y = 2 + i * 3
        p.fill(3, y + 0.5, 5, y + 2.5, medal)
        if p.big:
            p.frame(3, y + 0.5, 5, y + 2.5, BLACK)
        p.fill(6, y + 1, 6 + length - 1, y + 2, BLUE if i else NAVY)


def versus_table(p):
    """A cross table: teams on both sides, the diagonal blacked out."""
    grid_sheet(p, 4, 3, 1, 1, 15, 15)
    p.fill(1, 3, 4.5, 15, SILVER)
    p.frame(1, 1, 15, 15, BLACK)
    p.vline(4.5, 3, 15, BLACK)
    for i in range(3):
        x, y = 4.5 + (i) * 3.5, 3 + i * 4
        p.fill(x + 0.5, y + 0.5, x + 3.5, y + 4, GREY)
    p.dots([(9, 5), (13, 5)], RED)
    p.dots([(6, 9), (13, 9)], BLUE)
    p.dots([(6, 13), (9, 13)], RED)


def star_table(p):
    """Rows of white and black circles, the marks of won and lost games."""
    # The small picture has no room for the paper around the marks.
    if p.big:
        sheet(p, 0.5, 0.5, 15.5, 15.5)
    first, step = (3.5, 4.5) if p.big else (3, 5)
    marks = ("WBW", "BWW", "WWB")
    for j, row in enumerate(marks):
        for i, m in enumerate(row):
            cx, cy = first + i * step, first + j * step
            p.disc(cx, cy, 2.0, BLACK)
            if m == "W":
                p.disc(cx, cy, 2.0 - 1.0 / p.s, WHITE)


def transition_chart(p):
    """Two teams' ranks over the season: crossing lines on a chart."""
    sheet(p, 0, 1, 16, 15)
    p.vline(2, 2, 14, BLACK)
    p.hline(2, 15, 13, BLACK)
    width = 1.4 if p.big else None
    p.line([(2.5, 11), (5.5, 8), (8.5, 9), (11.5, 4), (14.5, 3)], RED, width)
    p.line([(2.5, 4), (5.5, 6), (8.5, 5), (11.5, 9), (14.5, 11)], BLUE, width)


def shirt(p, face, edge, dx=0.0, dy=0.0, k=1.0):
    pts = [(2, 1), (5, 0), (7, 1), (9, 0), (12, 1), (14, 4), (11.5, 6), (11.5, 13), (2.5, 13), (2.5, 6), (0, 4)]
    pts = [(dx + x * k, dy + y * k) for x, y in pts]
    p.polygon(pts, face)
    p.line(pts + pts[:1], edge)


def team_record(p):
    """A team shirt, as a team's own page."""
    shirt(p, RED, MAROON, 1, 1.5)
    p.fill(7, 3, 9, 14, WHITE)


def vs_record(p):
    """Two shirts, one behind the other: one team against another."""
    shirt(p, BLUE, NAVY, 5.5, 0.5, 0.75)
    shirt(p, RED, MAROON, 0, 5.0, 0.75)


def probability(p):
    """A die showing five: chance."""
    p.box(1.5, 1.5, 14.5, 14.5, WHITE, BLACK)
    p.fill(13.5, 2.5, 14.5, 14.5, GREY)
    p.fill(2.5, 13.5, 14.5, 14.5, GREY)
    p.frame(1.5, 1.5, 14.5, 14.5, BLACK)
    for cx, cy in ((4.8, 4.8), (11.2, 4.8), (8, 8), (4.8, 11.2), (11.2, 11.2)):
        p.disc(cx, cy, 1.45, RED if (cx, cy) == (8, 8) else BLACK)


def cup(p, face, edge):
    p.polygon([(3, 1), (13, 1), (12.5, 5), (10.5, 8.5), (9, 9.5), (9, 11), (7, 11), (7, 9.5), (5.5, 8.5), (3.5, 5)],
              face)
    p.line([(3, 1), (13, 1), (12.5, 5), (10.5, 8.5), (9, 9.5), (9, 11), (7, 11), (7, 9.5), (5.5, 8.5), (3.5, 5),
            (3, 1)], edge)
    p.line([(3.2, 2.5), (1, 2.5), (1.5, 5), (4.2, 6.5)], edge)
    p.line([(12.8, 2.5), (15, 2.5), (14.5, 5), (11.8, 6.5)], edge)
    p.box(4.5, 12, 11.5, 15, edge, BLACK)


def clinch_number(p):
    """The trophy within reach."""
    cup(p, YELLOW, OLIVE)
    p.fill(5, 2.5, 6, 6, WHITE)


def elimination_number(p):
    """The trophy out of reach: grey and crossed out."""
    cup(p, SILVER, GREY)
    p.line([(3, 2), (13, 12)], RED, 2.2)
    p.line([(13, 2), (3, 12)], RED, 2.2)


def japan_time(p):
    """A clock with a red rising sun for the face."""
    p.disc(8, 8, 7.5, BLACK)
    p.disc(8, 8, 7.5 - 1.0 / p.s, WHITE)
    p.disc(8, 8, 3.2, RED)
    for a in range(0, 360, 90):
        r = math.radians(a)
        p.dots([(int(7.5 + 5.8 * math.cos(r)), int(7.5 + 5.8 * math.sin(r)))], BLACK)
    p.line([(8, 8), (8, 3.5)], BLACK, 1.2)
    p.line([(8, 8), (11, 9.5)], BLACK, 1.2)


def local_time(p):
    """A globe: the time at the ground."""
    p.disc(8, 8, 7.5, NAVY)
    p.disc(8, 8, 7.5 - 1.0 / p.s, BLUE)
    p.polygon([(4, 3), (7, 2.5), (8, 5), (6, 8), (6.5, 11), (4.5, 12), (3.5, 8), (2.5, 6)], LIME)
    p.polygon([(10, 4), (13, 5), (14, 9), (11.5, 12), (10, 9), (11, 7)], LIME)
    p.ring(8, 8, 7.5, NAVY)
    p.line([(8, 8), (8, 4)], WHITE, 1.2)
    p.line([(8, 8), (11, 8)], WHITE, 1.2)
    p.disc(8, 8, 1.0, WHITE)


def help_mark(p):
    """A question mark in a blue ball."""
    p.disc(8, 8, 7.5, NAVY)
    p.disc(8, 8, 7.5 - 1.0 / p.s, BLUE)
    p.dots([(6, 3), (7, 3), (8, 3), (9, 3), (5, 4), (6, 4), (9, 4), (10, 4), (9, 5), (10, 5), (8, 6), (9, 6),
            (7, 7), (8, 7), (7, 8), (8, 8), (7, 10), (8, 10), (7, 11), (8, 11)], WHITE)


def program_icon(p):
    """The program's own picture: a league table with the trophy above it."""
    p.box(0, 5, 16, 16, WHITE, NAVY)
    p.fill(0, 5, 16, 7, NAVY)
    for y in (9, 11.5, 14):
        p.hline(0, 16, y, GREY)
    for x in (5, 11):
        p.vline(x, 7, 16, GREY)
    p.frame(0, 5, 16, 16, NAVY)
    p.fill(1.5, 7.5, 4, 8.5, RED)
    p.fill(1.5, 10, 4, 11, BLUE)
    p.fill(1.5, 12.5, 4, 13.5, BLUE)
    p.polygon([(4, 0), (12, 0), (11, 3.5), (9, 5), (7, 5), (5, 3.5)], YELLOW)
    p.line([(4, 0), (12, 0), (11, 3.5), (9, 5), (7, 5), (5, 3.5), (4, 0)], OLIVE)
    p.fill(6, 5, 10, 6.5, OLIVE)


# The toolbar's order: one picture per program button, as the buttons are added.
TOOLBAR = [
    points_adjustment,   # 3810 勝点増減設定
    schedule_entry,      # 3811 日程登録
    result_by_date,      # 3812 結果登録（日）
    result_by_round,     # 3813 結果登録（節）
    schedule_table,      # 3814 日程表
    standings_table,     # 3815 順位表
    versus_table,        # 3816 対戦表
    star_table,          # 3817 星取表
    transition_chart,    # 3818 遷移表
    team_record,         # 3819 チーム戦績
    vs_record,           # 3820 対戦成績
    probability,         # 3821 確率
    clinch_number,       # 3822 クリンチナンバー
    elimination_number,  # 3823 エリミネーションナンバー
    japan_time,          # 3824 日本時間
    local_time,          # 3825 現地時間
    help_mark,           # 3830 ヘルプ
]

# The icons of the table windows by resource number, and the program's icon.
ICONS = [
    ("korvalo", program_icon),
    ("schedule", schedule_table),        # 3701
    ("standings", standings_table),      # 3702
    ("versus", versus_table),            # 3703
    ("star", star_table),                # 3704
    ("team", team_record),               # 3705
    ("vs_team", vs_record),              # 3706
    ("transition", transition_chart),    # 3707
    ("probability", probability),        # 3708
    ("clinch", clinch_number),           # 3709
    ("elimination", elimination_number),  # 3710
]


# ---------------------------------------------------------------------------
# PNG and ICO writing.

def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_rgba(rows):
    h, w = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for c in row:
            raw += bytes((0, 0, 0, 0)) if c is CLEAR else bytes(c) + b"\xff"
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


def png_16_colours(rows):
    """A 4-bit palette PNG with the classic 16 colours."""
    h, w = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        idx = [PALETTE.index(c) for c in row]
        for i in range(0, w, 2):
            raw.append(idx[i] << 4 | (idx[i + 1] if i + 1 < w else 0))
    plte = b"".join(bytes(c) for c in PALETTE)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 4, 3, 0, 0, 0)) +
            _chunk(b"PLTE", plte) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


def draw(shape, size, background):
    p = Picture(size, background)
    shape(p)
    return p.px


def toolbar_strip():
    pictures = [draw(shape, 16, SILVER) for shape in TOOLBAR]
    return [sum((pic[y] for pic in pictures), []) for y in range(16)]


def contact_sheet(path):
    """Every picture enlarged 8 times on a light and on a dark ground."""
    rows = []
    zoom = 8
    strip = toolbar_strip()
    icons16 = [draw(shape, 16, CLEAR) for _, shape in ICONS]
    icons32 = [draw(shape, 32, CLEAR) for _, shape in ICONS]

    def band(pictures, ground, scale):
        h = max(len(p) for p in pictures) * scale
        out = [[ground] * 0 for _ in range(h)]
        for pic in pictures:
            n = len(pic[0]) * scale
            for y in range(h):
                line = [ground] * (n + 8)
                if y < len(pic) * scale:
                    for x in range(n):
                        c = pic[y // scale][x // scale]
                        line[x] = ground if c is CLEAR else c
                out[y] += line
        return out

    bands = [band([[r[:144] for r in strip]], SILVER, zoom), band([[r[144:] for r in strip]], SILVER, zoom)]
    for ground in (WHITE, (0x30, 0x30, 0x30)):
        bands.append(band(icons16, ground, zoom))
        bands.append(band(icons32, ground, zoom // 2))
        bands.append(band(icons16 + icons32, ground, 1))
    width = max(len(b[0]) for b in bands)
    for b in bands:
        for line in b:
            rows.append(line + [SILVER] * (width - len(line)))
        rows += [[SILVER] * width for _ in range(8)]
    with open(path, "wb") as f:
        f.write(png_rgba(rows))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "images")
    os.makedirs(root, exist_ok=True)

    def write(name, data):
        with open(os.path.join(root, name), "wb") as f:
            f.write(data)

    write("toolbar.png", png_16_colours(toolbar_strip()))
    for name, shape in ICONS:
        small = draw(shape, 16, CLEAR)
        write(name + ".png", png_rgba([[c for c in row for _ in (0, 1)] for row in small for _ in (0, 1)]))
    if len(sys.argv) == 3 and sys.argv[1] == "--sheet":
        contact_sheet(sys.argv[2])


if __name__ == "__main__":
    main()
