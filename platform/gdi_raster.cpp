// The raster device: our own exact pixel rules, drawing into a window's
// surface or a memory bitmap.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/gdi_device.h"
#include "platform/gdi_font.h"
#include "platform/internal/gdi_seam.h"

namespace w32i {

// Screen size in pixels; caps reports it for HORZRES and VERTRES and derives the physical size in
// millimetres from it.
int gdi_screen_width();
int gdi_screen_height();

namespace {

using u32 = std::uint32_t;

// Applies a binary raster operation bit by bit to the 24 colour bits. rop2 - 1 is a four-entry
// truth table indexed by pen bit * 2 + destination bit, and & 15 folds any value into 0..15. For
// example, R2_COPYPEN (13) gives t = 12, so bits 2 and 3 are set and the result is p. R2_NOT (6)
// gives t = 5, so bits 0 and 2 are set and the result is ~d.
u32 rop2_apply(int rop2, u32 p, u32 d)
{
    unsigned t = static_cast<unsigned>(rop2 - 1) & 15;
    u32 out = 0;
    if (t & 1) {
        out |= ~p & ~d;
    }
    if (t & 2) {
        out |= ~p & d;
    }
    if (t & 4) {
        out |= p & ~d;
    }
    if (t & 8) {
        out |= p & d;
    }
    return out & 0xffffff;
}

// The truth table of a ternary raster operation is bits 16-23 of its code,
// indexed by pattern * 4 + source * 2 + destination.
u32 rop3_apply(unsigned table, u32 p, u32 s, u32 d)
{
    // Each set bit i in the table adds the minterm in which p, s and d are taken plain or inverted
    // according to bits 2, 1 and 0 of i. SRCCOPY's table 0xCC sets i = 2, 3, 6 and 7, which are
    // exactly the entries with the source bit set, so the result is s.
    u32 out = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(table & (1u << i))) {
            continue;
        }
        u32 term = 0xffffff;
        term &= (i & 4) ? p : ~p;
        term &= (i & 2) ? s : ~s;
        term &= (i & 1) ? d : ~d;
        out |= term;
    }
    return out & 0xffffff;
}

// Entries i and i + 2 differ only in the source bit; 0x33 selects i = 0, 1, 4 and 5. If any such
// pair differs, the result depends on the source. For 0xCC: (0x33 ^ 0xCC) & 0x33 = 0x33, so the
// source is used. For PATCOPY's 0xF0: (0x3C ^ 0xF0) & 0x33 = 0, so it is not.
bool rop_uses_source(unsigned table)
{
    return ((table >> 2) ^ table) & 0x33;
}

// Compares entries i and i + 4, which differ only in the pattern bit, for i = 0..3. For 0xF0 this
// gives 0x0F, so the pattern is used. For 0xCC it gives 0, so it is not.
bool rop_uses_pattern(unsigned table)
{
    return ((table >> 4) ^ table) & 0x0f;
}

// 8x8 hatch patterns, one byte per row, bit 7 is the leftmost pixel.
const std::uint8_t hatch_rows[6][8] = {
    {0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00},  // HS_HORIZONTAL
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL
    {0x10, 0x10, 0x10, 0xff, 0x10, 0x10, 0x10, 0x10},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

// What a brush paints: an 8x8 tile of colours and which of them are painted
// (a transparent hatch leaves its gaps alone), anchored at the brush origin.
struct Fill {
    // True when nothing is painted: a null brush or BS_NULL. Every span call returns at once for
    // such a fill.
    bool none = true;
    // When set, color applies to every pixel and tile and painted are not read.
    bool uniform = false;
    u32 color = 0;
    // Tile colours as pixels, indexed by row * 8 + column relative to the brush origin.
    u32 tile[64]{};
    // Bit i says whether tile[i] is painted; a transparent hatch leaves the gap bits clear.
    std::uint64_t painted = 0;
    int ox = 0;
    int oy = 0;
    // The binary raster operation that span applies to each painted pixel.
    int rop2 = R2_COPYPEN;

    bool at(int x, int y, u32& c) const
    {
        if (uniform) {
            c = color;
            return true;
        }
        // & 7 yields 0..7 even for negative offsets. For example, x = -3 with ox = 0 gives column
        // 5, so the tile repeats seamlessly to the left of the origin.
        int i = ((y - oy) & 7) * 8 + ((x - ox) & 7);
        if (!(painted >> i & 1)) {
            return false;
        }
        c = tile[i];
        return true;
    }
};

// Builds the tile for a brush at the DC's current pattern origin, text colour, background colour
// and background mode. These values are read once, so a later change to the DC does not affect a
// Fill already made. Any style other than null, solid or hatched is read from the brush's 8x8
// pattern.
Fill make_fill(Dc& dc, const Brush_obj* brush, int rop2)
{
    Fill f;
    f.rop2 = rop2;
    POINT o = dc.pattern_origin();
    f.ox = o.x;
    f.oy = o.y;
    if (!brush || brush->style == BS_NULL) {
        return f;
    }
    f.none = false;
    // A DC brush takes its colour from the DC, not from the brush object.
    u32 color = to_pixel(brush->dc_brush ? dc.st.dc_brush_color : brush->color);
    if (brush->style == BS_SOLID) {
        f.uniform = true;
        f.color = color;
        return f;
    }
    u32 bk = to_pixel(dc.st.bk_color);
    u32 fg = to_pixel(dc.st.text_color);
    for (int i = 0; i < 64; ++i) {
        if (brush->style == BS_HATCHED) {
            // Bit 7 - column of the hatch row. For example, i = 11 is row 1, column 3, which reads
            // bit 4; HS_VERTICAL's 0x10 sets it, giving the vertical stroke.
            bool on = hatch_rows[brush->hatch][i / 8] >> (7 - i % 8) & 1;
            // Hatch gaps are painted in the background colour only in OPAQUE mode; otherwise their
            // painted bit stays clear and the destination shows through.
            if (on || dc.st.bk_mode == OPAQUE) {
                f.tile[i] = on ? color : bk;
                f.painted |= std::uint64_t{1} << i;
            }
        } else {
            u32 p = brush->pattern[static_cast<std::size_t>(i)];
            // A monochrome pattern stores white as nonzero, drawn in the background colour, and
            // black as zero, drawn in the text colour.
            f.tile[i] = brush->pattern_mono ? (p ? bk : fg) : p;
            f.painted |= std::uint64_t{1} << i;
        }
    }
    return f;
}

// A uniform fill of one pixel value, used for pen ink, dash gaps, text and text backgrounds.
Fill solid_fill(u32 pixel, int rop2)
{
    Fill f;
    f.none = false;
    f.uniform = true;
    f.color = pixel;
    f.rop2 = rop2;
    return f;
}

// Where one primitive draws: the pixels, the clip, and the box it touched.
struct Target {
    // Taken from the DC at construction; a null surface makes ok() false and visible() a no-op.
    Surface* s = nullptr;
    const Region* clip = nullptr;
    bool mono = false;
    // Whether the destructor reports the touched box to the surface's dirty area.
    bool track = false;
    // Bounding box of every pixel handed to f by visible; it counts as empty while left >= right.
    RECT touched{0, 0, 0, 0};
    // An optional extra rectangle intersected with each row, set by text for clipped runs.
    const RECT* extra_clip = nullptr;

    explicit Target(Dc& dc)
    {
        s = dc.target();
        clip = &dc.clip_region();
        mono = dc.target_mono();
        track = dc.tracks_dirty();
    }
    // Reports one dirty rectangle covering everything this primitive drew, and only if something
    // was drawn.
    ~Target()
    {
        if (track && s && touched.left < touched.right) {
            s->add_dirty(touched);
        }
    }
    // Copying is deleted so the dirty box is reported once, by the single owner.
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // False for a missing surface or an empty clip; every primitive checks it before drawing.
    bool ok() const { return s && !clip->empty(); }

    void touch(int x0, int y, int x1)
    {
        // The first touched row starts the box; later rows only widen it.
        if (touched.left >= touched.right) {
            touched = RECT{x0, y, x1, y + 1};
            return;
        }
        touched.left = std::min<LONG>(touched.left, x0);
        touched.right = std::max<LONG>(touched.right, x1);
        touched.top = std::min<LONG>(touched.top, y);
        touched.bottom = std::max<LONG>(touched.bottom, y + 1);
    }

    // Calls f(a, b) for each visible piece [a, b) of row y between x0 and x1.
    template <class F> void visible(int y, int x0, int x1, F f)
    {
        // Pieces are cut in order: surface rows, the extra rectangle, surface columns, then the
        // clip region's spans for row y. touch runs before f, so the dirty box only grows for
        // pixels actually visited.
        if (!s || y < 0 || y >= s->height) {
            return;
        }
        if (extra_clip) {
            if (y < extra_clip->top || y >= extra_clip->bottom) {
                return;
            }
            x0 = std::max<int>(x0, extra_clip->left);
            x1 = std::min<int>(x1, extra_clip->right);
        }
        x0 = std::max(x0, 0);
        x1 = std::min(x1, s->width);
        if (x0 >= x1) {
            return;
        }
        const Region::Band* band = clip->band_at(y);
        if (!band) {
            return;
        }
        for (const auto& [a, b] : band->spans) {
            int l = std::max(a, x0);
            int r = std::min(b, x1);
            if (l < r) {
                touch(l, y, r);
                f(l, r);
            }
        }
    }

    // A monochrome target keeps only black or white, as chosen by to_mono.
    u32 store(u32 c) const { return mono ? to_mono(c) : c; }

    void span(int y, int x0, int x1, const Fill& fill)
    {
        if (fill.none) {
            return;
        }
        visible(y, x0, x1, [&](int l, int r) {
            u32* row = s->row(y);
            // Fast path: a uniform R2_COPYPEN fill is a plain store and needs no per-pixel reading
            // of the destination.
            if (fill.uniform && fill.rop2 == R2_COPYPEN) {
                std::fill(row + l, row + r, store(fill.color));
                return;
            }
            for (int x = l; x < r; ++x) {
                u32 c;
                // Tile pixels with a clear painted bit are skipped, so transparent hatch gaps keep
                // the destination.
                if (fill.at(x, y, c)) {
                    row[x] = store(rop2_apply(fill.rop2, c, row[x]));
                }
            }
        });
    }

    void pixel(int x, int y, const Fill& fill) { span(y, x, x + 1, fill); }
};

// One horizontal run of pixels on row y.
struct Span {
    int y;
    int x0;
    int x1;  // exclusive
};

// Rows of the ellipse inscribed in the box [l, r) x [t, b): pixel (x, y) is
// inside when its centre (x + 0.5, y + 0.5) lies within the ellipse through
// the box's edges. Computed exactly in integers.
std::vector<Span> ellipse_rows(RECT box)
{
    // u and v measure a pixel centre's offset from the box centre in half pixels, so the semi-axes
    // are exactly w and h. root is corrected to floor(sqrt(rhs)), and u <= root / h is then
    // equivalent to the inequality. u always has the parity of 1 - l - r, so an off-parity maximum
    // is lowered by one. For example, box (0,0,4,4): parity 1; row 0 has v = -3, rhs = 112, root
    // 10, u = 2 lowered to 1, giving span [1,3); row 1 has v = -1, rhs = 240, root 15, u = 3,
    // giving [0,4).
    std::vector<Span> rows;
    std::int64_t w = box.right - box.left;
    std::int64_t h = box.bottom - box.top;
    if (w <= 0 || h <= 0) {
        return rows;
    }
    std::int64_t l = box.left, r = box.right, t = box.top, b = box.bottom;
    int parity = static_cast<int>(((1 - l - r) % 2 + 2) % 2);
    for (std::int64_t y = t; y < b; ++y) {
        std::int64_t v = 2 * y + 1 - t - b;
        // u = 2x + 1 - l - r must satisfy u^2 h^2 <= w^2 (h^2 - v^2).
        __int128 rhs = static_cast<__int128>(w) * w * (h * h - v * v);
        if (rhs < 0) {
            continue;
        }
        // The long double square root is only an estimate; the two loops below move it to the
        // exact integer floor.
        auto root = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(rhs)));
        while (static_cast<__int128>(root) * root > rhs) {
            --root;
        }
        while (static_cast<__int128>(root + 1) * (root + 1) <= rhs) {
            ++root;
        }
        std::int64_t u = root / h;
        if (((u % 2) + 2) % 2 != parity) {
            --u;
        }
        if (u < 0) {
            continue;
        }
        // The numerators are even because of the parity adjustment, so the divisions are exact
        // even when negative.
        int x0 = static_cast<int>((-u - 1 + l + r) / 2);
        int x1 = static_cast<int>((u - 1 + l + r) / 2);
        rows.push_back(Span{static_cast<int>(y), x0, x1 + 1});
    }
    return rows;
}

// Scan conversion of a polygon with fractional vertices: pixel (x, y) is
// filled when the point (x, y) is inside, left and top edges included.
void fill_polygon(Target& t, const std::vector<Pointd>& pts, bool winding, const Fill& fill)
{
    if (pts.size() < 3 || fill.none) {
        return;
    }
    double ymin = pts[0].y, ymax = pts[0].y;
    for (const Pointd& p : pts) {
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    // Rows y with ymin <= y < ymax are scanned, so the top edge is filled and the bottom edge is
    // not. The row range is clamped to the surface when one exists.
    int y0 = static_cast<int>(std::ceil(ymin));
    int y1 = static_cast<int>(std::ceil(ymax));
    if (t.s) {
        y0 = std::max(y0, 0);
        y1 = std::min(y1, t.s->height);
    }
    std::vector<std::pair<double, int>> xs;
    for (int y = y0; y < y1; ++y) {
        xs.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Pointd& a = pts[i];
            const Pointd& b = pts[(i + 1) % pts.size()];
            // Horizontal edges add no crossing. The half-open test on lo.y <= y < hi.y counts a
            // vertex shared by two edges exactly once.
            if (a.y == b.y) {
                continue;
            }
            bool down = a.y < b.y;
            const Pointd& lo = down ? a : b;
            const Pointd& hi = down ? b : a;
            if (y < lo.y || y >= hi.y) {
                continue;
            }
            double x = lo.x + (y - lo.y) * (hi.x - lo.x) / (hi.y - lo.y);
            // The direction, +1 downward and -1 upward, feeds the winding count; alternate mode
            // counts only crossings.
            xs.emplace_back(x, down ? 1 : -1);
        }
        std::sort(xs.begin(), xs.end());
        int count = 0;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            count += winding ? xs[i].second : 1;
            bool inside = winding ? count != 0 : (count & 1) != 0;
            if (!inside) {
                continue;
            }
            // ceil of both crossings fills the pixels x with x_i <= x < x_{i+1}. For example, the
            // square (0,0)-(4,0)-(4,4)-(0,4) gives crossings 0 and 4 on rows 0..3, so 4x4 pixels
            // are filled.
            int a = static_cast<int>(std::ceil(xs[i].first));
            int b = static_cast<int>(std::ceil(xs[i + 1].first));
            if (a < b) {
                t.span(y, a, b, fill);
            }
        }
    }
}

void fill_rows(Target& t, const std::vector<Span>& rows, const Fill& fill)
{
    for (const Span& s : rows) {
        t.span(s.y, s.x0, s.x1, fill);
    }
}

// Dash patterns of styled one-pixel pens, in pixels on, off, on, ...
const std::vector<int>& dash_pattern(int style)
{
    // The periods are 24 pixels for dash, dashdot and dashdotdot, and 6 for dot.
    static const std::vector<int> dash{18, 6}, dot{3, 3}, dashdot{9, 6, 3, 6}, dashdotdot{9, 3, 3, 3, 3, 3};
    // An empty pattern means a continuous line; solid, inside-frame and any unlisted style get it.
    static const std::vector<int> solid;
    switch (style) {
    case PS_DASH:
        return dash;
    case PS_DOT:
        return dot;
    case PS_DASHDOT:
        return dashdot;
    case PS_DASHDOTDOT:
        return dashdotdot;
    default:
        return solid;
    }
}

// Bresenham from a to b, b left out.
template <class F> void bresenham(POINT a, POINT b, F plot)
{
    // Plots exactly max(dx, dy) pixels, so a == b plots nothing. The third argument is the step
    // index, which line uses for the dash phase. Leaving b out lets connected segments share
    // endpoints without drawing them twice.
    int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int x = a.x, y = a.y;
    if (dx >= dy) {
        // Starting the error at half the major delta centres the minor-axis steps along the line.
        int err = dx / 2;
        for (int i = 0; i < dx; ++i) {
            plot(x, y, i);
            x += sx;
            err -= dy;
            if (err < 0) {
                y += sy;
                err += dx;
            }
        }
    } else {
        int err = dy / 2;
        for (int i = 0; i < dy; ++i) {
            plot(x, y, i);
            y += sy;
            err -= dx;
            if (err < 0) {
                x += sx;
                err += dy;
            }
        }
    }
}

// Puts left <= right and top <= bottom, whatever order the caller's corners came in.
RECT normalized(RECT r)
{
    return RECT{
        std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// Right and bottom are exclusive.
void fill_box(Target& t, RECT r, const Fill& fill)
{
    for (int y = r.top; y < r.bottom; ++y) {
        t.span(y, r.left, r.right, fill);
    }
}

// A round dot of diameter w centred on pixel (x, y).
RECT dot_box(double x, double y, int w)
{
    // For odd w the box is centred on the rounded point. For w = 4 at x = 5, the box is [3,7), so
    // the centre pixel sits just right of the middle.
    int l = static_cast<int>(std::lround(x)) - w / 2;
    int t = static_cast<int>(std::lround(y)) - w / 2;
    return RECT{l, t, l + w, t + w};
}

void wide_segment(Target& t, POINT a, POINT b, int w, const Fill& fill)
{
    // Round dots at both ends give the stroke its round caps and close the joins between
    // consecutive segments.
    fill_rows(t, ellipse_rows(dot_box(a.x, a.y, w)), fill);
    fill_rows(t, ellipse_rows(dot_box(b.x, b.y, w)), fill);
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::hypot(dx, dy);
    if (len == 0) {
        return;
    }
    // (nx, ny) is the unit normal scaled to half the pen width; the quad offset by it on both
    // sides forms the stroke body.
    double nx = -dy / len * w / 2.0, ny = dx / len * w / 2.0;
    fill_polygon(
        t, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, true, fill);
}

class Raster_device final : public Gdi_device {
public:
    int caps(Dc& dc, int index) override
    {
        int w = gdi_screen_width(), h = gdi_screen_height();
        // Only a memory DC holding a non-stock bitmap reports that bitmap's depth, which is 1 or
        // 32. Every other index, and every other DC, answers for the screen.
        if (dc.type == Dc::Type::memory && dc.st.bitmap && !dc.st.bitmap->stock && index == BITSPIXEL) {
            return dc.st.bitmap->bits_pixel;
        }
        switch (index) {
        case DRIVERVERSION:
            return 0x4000;
        case TECHNOLOGY:
            return DT_RASDISPLAY;
        case HORZSIZE:
            // Millimetres at 96 pixels per inch: w / 96 * 25.4 = w * 254 / 960. For example, 1920
            // pixels give 508 mm.
            return w * 254 / 960;
        case VERTSIZE:
            return h * 254 / 960;
        case HORZRES:
            return w;
        case VERTRES:
            return h;
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        case NUMBRUSHES:
        case NUMPENS:
        case NUMCOLORS:
            return -1;
        case NUMFONTS:
            return 0;
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case SIZEPALETTE:
            return 0;
        default:
            return 0;
        }
    }

    // Draws from a to b with b excluded, in the pen colour and with the DC's rop2. Pens wider than
    // one pixel ignore the dash style.
    void line(Dc& dc, POINT a, POINT b) override
    {
        const Pen_obj* pen = dc.st.pen.get();
        if (!pen || pen->style == PS_NULL) {
            return;
        }
        Target t(dc);
        if (!t.ok()) {
            return;
        }
        Fill ink = solid_fill(to_pixel(dc.pen_color()), dc.st.rop2);
        if (pen->width > 1) {
            wide_segment(t, a, b, pen->width, ink);
            return;
        }
        const std::vector<int>& dashes = dash_pattern(pen->style);
        if (dashes.empty()) {
            bresenham(a, b, [&](int x, int y, int) { t.pixel(x, y, ink); });
            return;
        }
        Fill gap = solid_fill(to_pixel(dc.st.bk_color), dc.st.rop2);
        int period = 0;
        for (int d : dashes) {
            period += d;
        }
        // The dash phase restarts at a for each call. The loop finds which entry i falls in; even
        // entries are ink and odd ones are gaps. For example, with dot (3, 3), step 4 gives at = 1
        // in entry 1, which is a gap.
        bresenham(a, b, [&](int x, int y, int i) {
            int at = i % period;
            std::size_t k = 0;
            while (at >= dashes[k]) {
                at -= dashes[k];
                ++k;
            }
            if (k % 2 == 0) {
                t.pixel(x, y, ink);
            } else if (dc.st.bk_mode == OPAQUE) {
                t.pixel(x, y, gap);
            }
        });
    }

    void rectangle(Dc& dc, RECT r) override
    {
        r = normalized(r);
        Target t(dc);
        if (!t.ok()) {
            return;
        }
        const Pen_obj* pen = dc.st.pen.get();
        Fill brush = make_fill(dc, dc.st.brush.get(), dc.st.rop2);
        if (!pen || pen->style == PS_NULL) {
            // With no pen, the filled area is one pixel smaller on the right and bottom than the
            // bounds passed in.
            fill_box(t, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, brush);
            return;
        }
        // Only a zero-width or zero-height box can fail here, because it was normalized.
        if (r.right - r.left < 1 || r.bottom - r.top < 1) {
            return;
        }
        int w = std::max(1, pen->width);
        RECT outer = r;
        if (w > 1 && pen->style != PS_INSIDEFRAME) {
            // The pen is centred on the outline from left to right - 1. For example, r =
            // (10,10,20,20) with w = 4 gives outer (8,8,21,21) and inner (12,12,17,17).
            // PS_INSIDEFRAME keeps outer = r.
            outer = RECT{r.left - w / 2, r.top - w / 2, r.right - 1 - w / 2 + w, r.bottom - 1 - w / 2 + w};
        }
        RECT inner{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
        if (inner.left < inner.right && inner.top < inner.bottom) {
            // The brush is filled first; the outline then covers only the ring between outer and
            // inner.
            fill_box(t, inner, brush);
        }
        if (w == 1 && !dash_pattern(pen->style).empty()) {
            POINT c[4] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
            // A box one pixel thick is filled solid instead. Its four endpoint-exclusive lines
            // would be partly zero-length and leave pixels out.
            if (r.right - r.left == 1 || r.bottom - r.top == 1) {
                fill_box(t, r, solid_fill(to_pixel(dc.pen_color()), dc.st.rop2));
                return;
            }
            for (int i = 0; i < 4; ++i) {
                // Each side leaves out its end, which the next side starts on, so the four corners
                // are drawn once each and the dash phase restarts on every side.
                line(dc, c[i], c[(i + 1) % 4]);
            }
            return;
        }
        Fill ink = solid_fill(to_pixel(dc.pen_color()), dc.st.rop2);
        for (int y = outer.top; y < outer.bottom; ++y) {
            // Rows above or below the inner box are drawn full width in ink; the rows between get
            // only the two side pieces.
            if (y < inner.top || y >= inner.bottom || inner.left >= inner.right) {
                t.span(y, outer.left, outer.right, ink);
            } else {
                t.span(y, outer.left, inner.left, ink);
                t.span(y, inner.right, outer.right, ink);
            }
        }
    }

    void ellipse(Dc& dc, RECT r) override
    {
        r = normalized(r);
        Target t(dc);
        if (!t.ok()) {
            return;
        }
        const Pen_obj* pen = dc.st.pen.get();
        Fill brush = make_fill(dc, dc.st.brush.get(), dc.st.rop2);
        if (!pen || pen->style == PS_NULL) {
            // As with rectangle, a pen-less ellipse is inscribed in a box one pixel smaller on the
            // right and bottom.
            fill_rows(t, ellipse_rows(RECT{r.left, r.top, r.right - 1, r.bottom - 1}), brush);
            return;
        }
        Fill ink = solid_fill(to_pixel(dc.pen_color()), dc.st.rop2);
        int w = std::max(1, pen->width);
        if (w == 1) {
            std::vector<Span> rows = ellipse_rows(r);
            // The outline is every inside pixel with an outside 4-neighbour.
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const Span& s = rows[i];
                bool has_up = i > 0 && rows[i - 1].y == s.y - 1;
                bool has_down = i + 1 < rows.size() && rows[i + 1].y == s.y + 1;
                int in0 = s.x0 + 1, in1 = s.x1 - 1;
                // First and last rows, or rows next to a missing row, have no inside neighbour
                // above or below, so the whole row is outline.
                if (!has_up || !has_down) {
                    in0 = in1;
                } else {
                    // Rows are convex, so pixel x is interior when x - 1 and x + 1 are in its own
                    // row and x lies within the rows above and below. That is the intersection of
                    // those three ranges.
                    in0 = std::max({in0, rows[i - 1].x0, rows[i + 1].x0});
                    in1 = std::min({in1, rows[i - 1].x1, rows[i + 1].x1});
                }
                if (in0 < in1) {
                    t.span(s.y, s.x0, in0, ink);
                    t.span(s.y, in0, in1, brush);
                    t.span(s.y, in1, s.x1, ink);
                } else {
                    t.span(s.y, s.x0, s.x1, ink);
                }
            }
            return;
        }
        RECT outer = r;
        if (pen->style != PS_INSIDEFRAME) {
            // Widened as in rectangle: the pen straddles the one-pixel outline and the inner
            // ellipse is w pixels in from the outer one.
            outer = RECT{r.left - w / 2, r.top - w / 2, r.right - w / 2 + w - 1, r.bottom - w / 2 + w - 1};
        }
        RECT inner{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
        std::vector<Span> out_rows = ellipse_rows(outer);
        std::vector<Span> in_rows = ellipse_rows(inner);
        std::size_t j = 0;
        for (const Span& s : out_rows) {
            // Both row lists are sorted by y, so one forward pointer finds the inner row matching
            // each outer row.
            while (j < in_rows.size() && in_rows[j].y < s.y) {
                ++j;
            }
            if (j < in_rows.size() && in_rows[j].y == s.y) {
                const Span& in = in_rows[j];
                t.span(s.y, s.x0, in.x0, ink);
                t.span(s.y, in.x0, in.x1, brush);
                t.span(s.y, in.x1, s.x1, ink);
            } else {
                t.span(s.y, s.x0, s.x1, ink);
            }
        }
    }

    void polygon(Dc& dc, const std::vector<POINT>& points) override
    {
        // A single point draws nothing. Two points draw no fill, because fill_polygon needs three,
        // but get an outline traced there and back.
        if (points.size() < 2) {
            return;
        }
        {
            // The block ends the fill's Target, which adds its dirty box, before line opens a
            // Target of its own for each edge.
            Target t(dc);
            if (!t.ok()) {
                return;
            }
            std::vector<Pointd> pts;
            for (const POINT& p : points) {
                pts.push_back(Pointd{static_cast<double>(p.x), static_cast<double>(p.y)});
            }
            fill_polygon(t, pts, dc.st.poly_fill_mode == WINDING, make_fill(dc, dc.st.brush.get(), dc.st.rop2));
        }
        // The outline is closed from the last point back to the first, each edge drawn like line.
        for (std::size_t i = 0; i < points.size(); ++i) {
            line(dc, points[i], points[(i + 1) % points.size()]);
        }
    }

    void fill_region(Dc& dc, const Region& area, const Brush_obj& brush) override
    {
        Target t(dc);
        if (!t.ok()) {
            return;
        }
        // The region is painted with R2_COPYPEN whatever the DC's rop2; each span is still cut to
        // the DC clip by Target.
        Fill fill = make_fill(dc, &brush, R2_COPYPEN);
        for (const Region::Band& band : area.bands()) {
            for (int y = band.top; y < band.bottom; ++y) {
                for (const auto& [x0, x1] : band.spans) {
                    t.span(y, x0, x1, fill);
                }
            }
        }
    }

    void pat_blt(Dc& dc, RECT r, DWORD rop) override
    {
        r = normalized(r);
        Target t(dc);
        if (!t.ok()) {
            return;
        }
        // The truth table is bits 16-23 of the raster-operation code, with source input fixed at
        // 0. For example, BLACKNESS's table 0x00 writes 0 and DSTINVERT's 0x55 writes ~d.
        unsigned table = (rop >> 16) & 0xff;
        Fill fill = make_fill(dc, dc.st.brush.get(), R2_COPYPEN);
        // A rop that reads the pattern draws nothing without a brush. One that ignores the pattern
        // runs with p = 0.
        if (rop_uses_pattern(table) && fill.none) {
            return;
        }
        for (int y = r.top; y < r.bottom; ++y) {
            t.visible(y, r.left, r.right, [&](int l, int rr) {
                u32* row = t.s->row(y);
                for (int x = l; x < rr; ++x) {
                    u32 p = 0;
                    if (!fill.none && !fill.at(x, y, p)) {
                        continue;  // a gap of a transparent hatch
                    }
                    row[x] = t.store(rop3_apply(table, p, 0, row[x]));
                }
            });
        }
    }

    COLORREF set_pixel(Dc& dc, int x, int y, COLORREF color) override
    {
        Target t(dc);
        if (!t.ok() || !t.clip->contains(x, y)) {
            return CLR_INVALID;
        }
        // The return value is the colour actually stored; on a monochrome target, red (COLORREF
        // 0xFF) has a channel sum of 255, below 384, so it is stored and returned as black.
        u32 stored = t.store(to_pixel(color));
        t.visible(y, x, x + 1, [&](int, int) { t.s->row(y)[x] = stored; });
        return to_colorref(stored);
    }

    COLORREF get_pixel(Dc& dc, int x, int y) override
    {
        Surface* s = dc.target();
        // Pixels outside the clip region or outside the surface return CLR_INVALID.
        if (!s || !dc.clip_region().contains(x, y) || x < 0 || y < 0 || x >= s->width || y >= s->height) {
            return CLR_INVALID;
        }
        return to_colorref(s->row(y)[x]);
    }

    void text(Dc& dc, const Text_run& run) override
    {
        Target t(dc);
        if (!t.ok()) {
            return;
        }
        if (run.clipped) {
            // The clip rectangle is applied on top of the clip region to every glyph, background
            // and decoration pixel.
            t.extra_clip = &run.clip_rect;
        }
        if (run.fill_background) {
            // The background box is filled with R2_COPYPEN before the glyphs, so glyph coverage
            // blends over it.
            fill_polygon(t, {run.box.begin(), run.box.end()}, false, solid_fill(to_pixel(run.background), R2_COPYPEN));
        }
        u32 color = to_pixel(run.color);
        for (const Text_run::Glyph& g : run.glyphs) {
            const Glyph_mask& m = run.face->glyph(g.code, run.angle);
            if (m.width == 0) {
                continue;
            }
            // The glyph's pen position is rounded to a pixel, then the mask's own offset is added.
            int ox = static_cast<int>(std::lround(g.x)) + m.left;
            int oy = static_cast<int>(std::lround(g.y)) + m.top;
            for (int my = 0; my < m.height; ++my) {
                int y = oy + my;
                const std::uint8_t* cov = m.alpha.data() + static_cast<std::size_t>(my) * m.width;
                t.visible(y, ox, ox + m.width, [&](int l, int r) {
                    u32* row = t.s->row(y);
                    for (int x = l; x < r; ++x) {
                        unsigned a = cov[x - ox];
                        if (a == 0) {
                            continue;
                        }
                        // A monochrome target takes the text colour's black or white wherever
                        // coverage is at least half (128); lower coverage leaves the pixel as it
                        // is.
                        if (t.mono) {
                            if (a >= 128) {
                                row[x] = to_mono(color);
                            }
                            continue;
                        }
                        row[x] = blend(row[x], color, a);
                    }
                });
            }
        }
        Fill ink = solid_fill(color, R2_COPYPEN);
        // Decoration quads are filled in the text colour after every glyph, with no blending.
        for (const auto& quad : run.decorations) {
            fill_polygon(t, {quad.begin(), quad.end()}, false, ink);
        }
    }

    void blt(Dc& dc, RECT dest, const Blt_source& src, DWORD rop) override
    {
        Target t(dc);
        if (!t.ok()) {
            return;
        }
        unsigned table = (rop >> 16) & 0xff;
        int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
        if (dw <= 0 || dh <= 0) {
            return;
        }
        // If the rop reads the source and there is no source surface, nothing is drawn.
        bool need_src = rop_uses_source(table);
        if (need_src && !src.surface) {
            return;
        }
        // Returns early when the fast path took the whole copy.
        if (plain_copy(t, dest, src, table)) {
            return;
        }
        Fill pat = make_fill(dc, dc.st.brush.get(), R2_COPYPEN);
        bool need_pat = rop_uses_pattern(table);
        if (need_pat && pat.none) {
            return;
        }
        // The scaled source comes first, so a blt within one surface reads
        // the pixels as they were before it.
        std::vector<u32> scaled;
        std::vector<std::uint8_t> valid;
        if (need_src) {
            scale_source(dc, src, dw, dh, t.mono, scaled, valid);
        }
        for (int y = dest.top; y < dest.bottom; ++y) {
            t.visible(y, dest.left, dest.right, [&](int l, int r) {
                u32* row = t.s->row(y);
                for (int x = l; x < r; ++x) {
                    u32 s = 0, p = 0;
                    if (need_src) {
                        // scaled is laid out dw by dh relative to dest's top-left corner, so it is
                        // indexed by the offset from there.
                        std::size_t i = static_cast<std::size_t>(y - dest.top) * dw + (x - dest.left);
                        // Destination pixels whose source lay wholly outside the source surface
                        // are left unchanged.
                        if (!valid[i]) {
                            continue;
                        }
                        s = scaled[i];
                    }
                    if (need_pat && !pat.at(x, y, p)) {
                        continue;
                    }
                    row[x] = t.store(rop3_apply(table, p, s, row[x]));
                }
            });
        }
    }

private:
    // A copy of colour pixels at their size from another surface: row by row,
    // as the general path would, without its per-pixel work. Tables copy
    // their canvases so on every frame.
    static bool plain_copy(Target& t, RECT dest, const Blt_source& src, unsigned table)
    {
        const Surface* from = src.surface;
        // The fast path needs a plain SRCCOPY between two different colour surfaces, unmirrored
        // and at equal size; anything else returns false and takes the general path. Because the
        // surfaces differ, the memcpy below never overlaps.
        if (table != (SRCCOPY >> 16 & 0xff) || !from || from == t.s || src.mono || t.mono || src.mirror_x
            || src.mirror_y || src.rect.right - src.rect.left != dest.right - dest.left
            || src.rect.bottom - src.rect.top != dest.bottom - dest.top) {
            return false;
        }
        int dx = src.rect.left - dest.left;
        int dy = src.rect.top - dest.top;
        // Source pixels outside the source surface leave the destination as it is.
        int top = std::max<int>(dest.top, -dy);
        int bottom = std::min<int>(dest.bottom, from->height - dy);
        int left = std::max<int>(dest.left, -dx);
        int right = std::min<int>(dest.right, from->width - dx);
        for (int y = top; y < bottom; ++y) {
            const u32* in = from->pixels.data() + static_cast<std::size_t>(y + dy) * from->width;
            t.visible(y, left, right, [&](int l, int r) {
                std::memcpy(t.s->row(y) + l, in + l + dx, static_cast<std::size_t>(r - l) * sizeof(u32));
            });
        }
        return true;
    }

    static u32 blend(u32 d, u32 c, unsigned a)
    {
        u32 out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            unsigned dv = d >> shift & 0xff, cv = c >> shift & 0xff;
            unsigned v = (dv * (255 - a) + cv * a + 127) / 255;
            out |= v << shift;
        }
        return out;
    }

    // The source rectangle scaled to dw x dh, converted to the destination's
    // kind: a monochrome source draws its white in the destination's
    // background colour and its black in the text colour; a colour source
    // going to a monochrome destination is white where it has the source
    // DC's background colour.
    static void scale_source(Dc& dc, const Blt_source& src, int dw, int dh, bool dest_mono, std::vector<u32>& out,
        std::vector<std::uint8_t>& valid)
    {
        // Every entry starts invalid; an empty source rectangle leaves them all so, and blt then
        // draws nothing.
        out.assign(static_cast<std::size_t>(dw) * dh, 0);
        valid.assign(static_cast<std::size_t>(dw) * dh, 0);
        const Surface& s = *src.surface;
        int sw = src.rect.right - src.rect.left, sh = src.rect.bottom - src.rect.top;
        if (sw <= 0 || sh <= 0) {
            return;
        }
        u32 fg = to_pixel(dc.st.text_color), bk = to_pixel(dc.st.bk_color);
        u32 src_bk = to_pixel(src.bk_color);
        auto convert = [&](u32 p) {
            // The conversion is applied after sampling, to the combined value: a nonzero (white)
            // monochrome source becomes bk and zero becomes fg.
            if (src.mono && !dest_mono) {
                return p ? bk : fg;
            }
            if (!src.mono && dest_mono) {
                return p == src_bk ? 0xffffffu : 0u;
            }
            return p;
        };
        int mode = dc.st.stretch_mode;
        for (int dy = 0; dy < dh; ++dy) {
            // Destination row dy covers source rows [dy * sh / dh, (dy + 1) * sh / dh), at least
            // one. For example, sh = 4, dh = 2 maps dy = 0 to rows 0-1 and dy = 1 to rows 2-3.
            // When enlarging, or in COLORONCOLOR, only the first row is sampled.
            int sy0 = static_cast<int>(static_cast<std::int64_t>(dy) * sh / dh);
            int sy1 = std::max(sy0 + 1, static_cast<int>(static_cast<std::int64_t>(dy + 1) * sh / dh));
            if (mode == COLORONCOLOR || sh <= dh) {
                sy1 = sy0 + 1;
            }
            for (int dx = 0; dx < dw; ++dx) {
                int sx0 = static_cast<int>(static_cast<std::int64_t>(dx) * sw / dw);
                int sx1 = std::max(sx0 + 1, static_cast<int>(static_cast<std::int64_t>(dx + 1) * sw / dw));
                if (mode == COLORONCOLOR || sw <= dw) {
                    sx1 = sx0 + 1;
                }
                // BLACKONWHITE ANDs the samples, starting from white, so dark bits win;
                // WHITEONBLACK ORs them, starting from black.
                u32 acc = mode == BLACKONWHITE ? 0xffffff : 0;
                unsigned sum[3] = {0, 0, 0};
                int n = 0;
                for (int yy = sy0; yy < sy1; ++yy) {
                    // Mirroring reflects the index within the source rectangle before it is offset
                    // into the surface.
                    int sy = src.rect.top + (src.mirror_y ? sh - 1 - yy : yy);
                    if (sy < 0 || sy >= s.height) {
                        continue;
                    }
                    const u32* row = s.pixels.data() + static_cast<std::size_t>(sy) * s.width;
                    for (int xx = sx0; xx < sx1; ++xx) {
                        int sx = src.rect.left + (src.mirror_x ? sw - 1 - xx : xx);
                        if (sx < 0 || sx >= s.width) {
                            continue;
                        }
                        u32 p = row[sx];
                        ++n;
                        if (mode == BLACKONWHITE) {
                            acc &= p;
                        } else if (mode == WHITEONBLACK) {
                            acc |= p;
                        } else if (mode == HALFTONE) {
                            sum[0] += p >> 16 & 0xff;
                            sum[1] += p >> 8 & 0xff;
                            sum[2] += p & 0xff;
                        } else if (n == 1) {
                            acc = p;
                        }
                    }
                }
                // If no sample lay inside the source surface, the destination pixel stays invalid.
                if (n == 0) {
                    continue;
                }
                if (mode == HALFTONE) {
                    // HALFTONE averages each channel over the n samples, rounding to nearest.
                    acc = ((sum[0] + n / 2) / n) << 16 | ((sum[1] + n / 2) / n) << 8 | ((sum[2] + n / 2) / n);
                }
                std::size_t i = static_cast<std::size_t>(dy) * dw + dx;
                out[i] = convert(acc);
                valid[i] = 1;
            }
        }
    }
};

}  // namespace

Gdi_device& raster_device()
{
    // One device, created on first call, serves every DC that draws through this raster path.
    static Raster_device device;
    return device;
}

}  // namespace w32i
