// The drawing functions of the API: logical coordinates to the DC's target,
// then the DC's device.
#include <algorithm>
#include <vector>

#include "platform/gdi_device.h"
#include "platform/w32_user.h"

using namespace w32i;

namespace {

// FillRect and friends take a brush handle or a system colour index + 1.
std::shared_ptr<Brush_obj> brush_arg(HBRUSH brush)
{
    // Values 1 to 31 are read as a system colour index plus one, so a brush argument of 6 fills
    // with GetSysColor(5); a new brush is made on every such call. Any other value must be a live
    // brush handle, or the result is null.
    auto v = reinterpret_cast<std::uintptr_t>(brush);
    if (v >= 1 && v <= 31) {
        auto b = std::make_shared<Brush_obj>();
        b->color = GetSysColor(static_cast<int>(v - 1));
        return b;
    }
    return gdi_get<Brush_obj>(brush, Gdi_kind::brush);
}

// Runs a pattern operation with a temporary brush in place of the selected one.
template <class F> void with_brush(Dc& dc, std::shared_ptr<Brush_obj> brush, F f)
{
    // The device's pattern operations read the brush from dc.st.brush, so the temporary brush is
    // swapped in for the call to f and the selected one is put back afterwards.
    auto saved = dc.st.brush;
    dc.st.brush = std::move(brush);
    f();
    dc.st.brush = std::move(saved);
}

}  // namespace

BOOL LineTo(HDC handle, int x, int y)
{
    Dc* dc = dc_from(handle);
    if (!dc) {
        return FALSE;
    }
    // Both ends go through the current origins. The position is stored in logical units, so a
    // later origin change moves the start of the next LineTo. The device leaves out the end pixel.
    POINT from = dc->to_target(dc->st.position.x, dc->st.position.y);
    dc->device->line(*dc, from, dc->to_target(x, y));
    dc->st.position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count)
{
    Dc* dc = dc_from(handle);
    // Fewer than two points is a failure. Each segment leaves out its end pixel, so a shared
    // vertex is drawn once, as the start of the next segment. The current position is not changed.
    if (!dc || !points || count < 2) {
        return FALSE;
    }
    for (int i = 0; i + 1 < count; ++i) {
        dc->device->line(*dc, dc->to_target(points[i].x, points[i].y), dc->to_target(points[i + 1].x, points[i + 1].y));
    }
    return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count)
{
    Dc* dc = dc_from(handle);
    if (!dc || !points || count < 2) {
        return FALSE;
    }
    std::vector<POINT> pts;
    for (int i = 0; i < count; ++i) {
        pts.push_back(dc->to_target(points[i].x, points[i].y));
    }
    dc->device->polygon(*dc, pts);
    return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom)
{
    Dc* dc = dc_from(handle);
    if (!dc) {
        return FALSE;
    }
    // The rectangle is translated as given, without reordering; the device decides what a reversed
    // or empty rectangle draws.
    dc->device->rectangle(*dc, dc->to_target(RECT{left, top, right, bottom}));
    return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom)
{
    Dc* dc = dc_from(handle);
    if (!dc) {
        return FALSE;
    }
    dc->device->ellipse(*dc, dc->to_target(RECT{left, top, right, bottom}));
    return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color)
{
    Dc* dc = dc_from(handle);
    if (!dc) {
        return CLR_INVALID;
    }
    POINT p = dc->to_target(x, y);
    // Only the low 24 bits of the colour reach the device; the device returns the colour it
    // actually set.
    return dc->device->set_pixel(*dc, p.x, p.y, color & 0xffffff);
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color)
{
    return SetPixel(dc, x, y, color) != CLR_INVALID;
}

COLORREF GetPixel(HDC handle, int x, int y)
{
    Dc* dc = dc_from(handle);
    if (!dc) {
        return CLR_INVALID;
    }
    POINT p = dc->to_target(x, y);
    return dc->device->get_pixel(*dc, p.x, p.y);
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush)
{
    Dc* dc = dc_from(handle);
    // The brush is resolved before the checks, so a system colour index works here as well. An
    // explicit brush is used and ROP2 does not apply.
    auto b = brush_arg(brush);
    if (!dc || !rect || !b) {
        return 0;
    }
    dc->fill_target(dc->to_target(*rect), *b);
    return 1;
}

BOOL FillRgn(HDC handle, HRGN rgn, HBRUSH brush)
{
    Dc* dc = dc_from(handle);
    auto b = brush_arg(brush);
    auto r = gdi_get<Region_obj>(rgn, Gdi_kind::region);
    if (!dc || !b || !r) {
        return FALSE;
    }
    // A copy is offset into target coordinates so the region object itself keeps its logical
    // coordinates.
    Region area = r->rgn;
    area.offset(dc->dx(), dc->dy());
    dc->device->fill_region(*dc, area, *b);
    return TRUE;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush)
{
    Dc* dc = dc_from(handle);
    auto b = brush_arg(brush);
    if (!dc || !rect || !b) {
        return 0;
    }
    RECT r = dc->to_target(*rect);
    // An empty rectangle draws nothing but still succeeds. The frame is the rectangle minus its
    // one-pixel inset: {0,0,10,5} minus {1,1,9,4}. When the rectangle is one or two pixels wide,
    // the inset is empty and the whole rectangle is filled.
    if (r.left >= r.right || r.top >= r.bottom) {
        return 1;
    }
    Region frame = Region::combine(Region(r), Region(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}), RGN_DIFF);
    dc->device->fill_region(*dc, frame, *b);
    return 1;
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop)
{
    Dc* dc = dc_from(handle);
    if (!dc) {
        return FALSE;
    }
    // Negative extents are normalised: x 10 with width -4 covers 6 to 10.
    RECT r{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
    dc->device->pat_blt(*dc, dc->to_target(r), rop);
    return TRUE;
}

BOOL InvertRect(HDC handle, const RECT* rect)
{
    Dc* dc = dc_from(handle);
    if (!dc || !rect) {
        return FALSE;
    }
    // An empty logical rectangle is skipped, yet the call still succeeds. DSTINVERT uses only the
    // destination, so the selected brush does not matter.
    if (rect->left < rect->right && rect->top < rect->bottom) {
        dc->device->pat_blt(*dc, dc->to_target(*rect), DSTINVERT);
    }
    return TRUE;
}

BOOL DrawFocusRect(HDC handle, const RECT* rect)
{
    Dc* dc = dc_from(handle);
    if (!dc || !rect) {
        return FALSE;
    }
    RECT r = dc->to_target(*rect);
    if (r.left >= r.right || r.top >= r.bottom) {
        return TRUE;
    }
    // A dotted frame drawn by inverting every other pixel: drawing it twice
    // removes it.
    auto dots = std::make_shared<Brush_obj>();
    // An 8x8 checkerboard in which row i/8 and column i%8 are white when their sum is even, so
    // pattern[0] is white and pattern[1] is black.
    dots->style = BS_PATTERN;
    for (int i = 0; i < 64; ++i) {
        dots->pattern[static_cast<std::size_t>(i)] = ((i / 8 + i % 8) % 2 == 0) ? 0xffffffu : 0u;
    }
    Region frame = Region::combine(Region(r), Region(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}), RGN_DIFF);
    // The brush origin is cleared for the call, so the dots line up with the DC's own origin and
    // not with the caller's brush origin; a second call therefore hits the same pixels. The saved
    // origin is restored after drawing.
    auto saved_org = dc->st.brush_org;
    dc->st.brush_org = POINT{0, 0};
    with_brush(*dc, dots, [&] {
        for (const RECT& part : frame.rects()) {
            // The frame pieces are already in target coordinates, so they go straight to the
            // device. PATINVERT XORs the white dots into the destination.
            dc->device->pat_blt(*dc, part, PATINVERT);
        }
    });
    dc->st.brush_org = saved_org;
    return TRUE;
}

namespace {

// Fails for a source DC without pixels of its own, such as a printer or recording device. The
// rectangle is normalised in the source's target coordinates: p.x 20 with sw -5 gives 15 to 20.
bool blt_source(HDC src, int sx, int sy, int sw, int sh, Blt_source& out)
{
    Dc* s = dc_from(src);
    if (!s || !s->target()) {
        return false;
    }
    out.surface = s->target();
    POINT p = s->to_target(sx, sy);
    out.rect = RECT{std::min(p.x, p.x + sw), std::min(p.y, p.y + sh), std::max(p.x, p.x + sw), std::max(p.y, p.y + sh)};
    out.mono = s->target_mono();
    out.bk_color = s->st.bk_color;
    return true;
}

}  // namespace

BOOL StretchBlt(
    HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight, DWORD rop)
{
    Dc* dc = dc_from(dest);
    if (!dc) {
        return FALSE;
    }
    Blt_source source;
    // Byte 2 of a ternary ROP is its truth table, indexed by pattern*4 + source*2 + destination.
    // XOR with the table shifted by 2 compares source 0 against source 1 for the same pattern and
    // destination bits. SRCCOPY 0xCC gives 0xCC^0x33 & 0x33 = 0x33, so it uses the source. PATCOPY
    // 0xF0 gives 0xF0^0x3C & 0x33 = 0, so it does not.
    unsigned table = (rop >> 16) & 0xff;
    bool uses_source = ((table >> 2) ^ table) & 0x33;
    // The source DC is resolved only when the ROP reads it. Otherwise src may be null and the
    // source keeps its defaults: a null surface and an empty rectangle.
    if (uses_source && !blt_source(src, sx, sy, swidth, sheight, source)) {
        return FALSE;
    }
    // Mirroring follows from opposite signs: width -10 with swidth 10 flips x, while two negative
    // widths cancel out.
    source.mirror_x = (width < 0) != (swidth < 0);
    source.mirror_y = (height < 0) != (sheight < 0);
    RECT d{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
    dc->device->blt(*dc, dc->to_target(d), source, rop);
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop)
{
    // Equal destination and source extents mean no scaling. The signs always match, so nothing is
    // mirrored.
    return StretchBlt(dest, x, y, width, height, src, sx, sy, width, height, rop);
}
