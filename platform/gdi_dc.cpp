/*
 * Device contexts: Dc objects made into handles by dc_register, their drawing state, and clip
 * regions. Each Dc keeps its selectable state in st, which SaveDC copies onto a stack and
 * RestoreDC brings back. A selected bitmap points back at its memory DC through selected_in, so
 * SelectObject can refuse a bitmap another DC holds; stock bitmaps never take that pointer. The
 * effective clip is built lazily by clip_region and cached, so each change to the clip, origin,
 * visible area or bitmap is followed by clip_changed.
 */
#include "platform/gdi_dc.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/gdi_device.h"
#include "platform/gdi_font.h"
#include "platform/internal/gdi_seam.h"

namespace w32i {

namespace {

// Built on first call and shared by every memory DC: a 1x1 one-bit bitmap marked stock, so no DC
// ever becomes its selected_in.
HGDIOBJ default_bitmap()
{
    static HGDIOBJ handle = [] {
        auto b = std::make_shared<Bitmap_obj>();
        b->bits_pixel = 1;
        b->surface.resize(1, 1, 0);
        b->surface.dirty.clear();
        b->stock = true;
        return gdi_insert(b);
    }();
    return handle;
}

// The old bitmap's back-pointer is cleared only if it points at this DC; then the new one is
// stored and claimed unless stock. clip_changed follows because a memory DC's clip bounds are its
// bitmap's size.
void select_bitmap(Dc& dc, HGDIOBJ handle, std::shared_ptr<Bitmap_obj> bm)
{
    if (dc.st.bitmap && dc.st.bitmap->selected_in == &dc) {
        dc.st.bitmap->selected_in = nullptr;
    }
    dc.st.bitmap_handle = handle;
    dc.st.bitmap = std::move(bm);
    if (dc.st.bitmap && !dc.st.bitmap->stock) {
        dc.st.bitmap->selected_in = &dc;
    }
    dc.clip_changed();
}

}  // namespace

// Frees a selected bitmap for selection into another DC once this one is gone.
Dc::~Dc()
{
    if (st.bitmap && st.bitmap->selected_in == this) {
        st.bitmap->selected_in = nullptr;
    }
}

// The surface drawn on: the window surface, a memory DC's bitmap, or null for a device DC or a
// memory DC without a bitmap.
Surface* Dc::target() const
{
    if (type == Type::surface) {
        return window_surface;
    }
    if (type == Type::memory && st.bitmap) {
        return &st.bitmap->surface;
    }
    return nullptr;
}

bool Dc::target_mono() const
{
    return type == Type::memory && st.bitmap && st.bitmap->mono();
}

POINT Dc::to_target(int x, int y) const
{
    return POINT{x + dx(), y + dy()};
}

// Empty or inverted rectangles are skipped.
void Dc::fill_target(const RECT& r, const Brush_obj& brush)
{
    if (r.left < r.right && r.top < r.bottom) {
        device->fill_region(*this, Region(r), brush);
    }
}

// The cached effective clip in target coordinates. Its base is the visible area cut to the surface
// for a surface DC, the bitmap's bounds for a memory DC, or a square of ±2^28 for a device DC; a
// selected clip, stored without the DC's origin, is shifted by origin and intersected with it.
const Region& Dc::clip_region()
{
    if (clip_cache_) {
        return *clip_cache_;
    }
    Region base;
    if (type == Type::surface) {
        base = Region::combine(visible,
            Region(RECT{0, 0, window_surface ? window_surface->width : 0, window_surface ? window_surface->height : 0}),
            RGN_AND);
    } else if (type == Type::memory) {
        Surface* s = target();
        base = Region(RECT{0, 0, s ? s->width : 0, s ? s->height : 0});
    } else {
        base = Region(RECT{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28});
    }
    if (st.clip) {
        Region c = *st.clip;
        c.offset(origin.x, origin.y);
        base = Region::combine(base, c, RGN_AND);
    }
    clip_cache_ = std::move(base);
    return *clip_cache_;
}

// A pen made as the DC pen takes the colour SetDCPenColor set; the top byte is dropped, and no pen
// gives 0.
COLORREF Dc::pen_color() const
{
    if (!st.pen) {
        return 0;
    }
    return (st.pen->dc_pen ? st.dc_pen_color : st.pen->color) & 0xffffff;
}

COLORREF Dc::brush_color() const
{
    if (!st.brush) {
        return 0;
    }
    return (st.brush->dc_brush ? st.dc_brush_color : st.brush->color) & 0xffffff;
}

Dc* dc_from(HDC handle)
{
    return dc_shared(handle).get();
}

std::shared_ptr<Dc> dc_shared(HDC handle)
{
    return gdi_get<Dc>(handle, Gdi_kind::dc);
}

// Gives each DC the stock black pen, white brush and system font, and a memory DC the shared
// default bitmap.
HDC dc_register(std::shared_ptr<Dc> dc)
{
    dc->st.pen_handle = GetStockObject(BLACK_PEN);
    dc->st.pen = gdi_get<Pen_obj>(dc->st.pen_handle, Gdi_kind::pen);
    dc->st.brush_handle = GetStockObject(WHITE_BRUSH);
    dc->st.brush = gdi_get<Brush_obj>(dc->st.brush_handle, Gdi_kind::brush);
    dc->st.font_handle = GetStockObject(SYSTEM_FONT);
    dc->st.font = gdi_get<Font_obj>(dc->st.font_handle, Gdi_kind::font);
    if (dc->type == Dc::Type::memory) {
        HGDIOBJ b = default_bitmap();
        select_bitmap(*dc, b, gdi_get<Bitmap_obj>(b, Gdi_kind::bitmap));
    }
    // The raw pointer is taken before dc is moved into the table, so self can be written after the
    // handle exists.
    Dc* raw = dc.get();
    HDC h = static_cast<HDC>(gdi_insert(std::move(dc)));
    raw->self = h;
    return h;
}

HDC gdi_create_surface_dc(Surface* surface, POINT origin, const std::vector<RECT>& clip, HWND owner)
{
    auto dc = std::make_shared<Dc>(Dc::Type::surface, &raster_device());
    dc->window_surface = surface;
    dc->origin = origin;
    dc->visible = Region(clip);
    dc->owner = owner;
    return dc_register(std::move(dc));
}

// Only surface DCs are updated; a changed origin or visible area moves the clip, hence
// clip_changed.
void gdi_update_surface_dc(HDC handle, POINT origin, const std::vector<RECT>& clip)
{
    Dc* dc = dc_from(handle);
    if (!dc || dc->type != Dc::Type::surface) {
        return;
    }
    dc->origin = origin;
    dc->visible = Region(clip);
    dc->clip_changed();
}

// Surface DCs are removed only here, since DeleteDC refuses them.
bool gdi_delete_surface_dc(HDC handle)
{
    Dc* dc = dc_from(handle);
    if (!dc || dc->type != Dc::Type::surface) {
        return false;
    }
    return gdi_remove(handle);
}

HDC gdi_create_device_dc(Gdi_device* device)
{
    return dc_register(std::make_shared<Dc>(Dc::Type::device, device));
}

// owned_device keeps the device alive for as long as the DC.
HDC gdi_create_owned_device_dc(std::shared_ptr<Gdi_device> device)
{
    auto dc = std::make_shared<Dc>(Dc::Type::device, device.get());
    dc->owned_device = std::move(device);
    return dc_register(std::move(dc));
}

namespace {

// Screen size reported until gdi_set_screen_size sets another; no value is checked.
int screen_w = 1920;
int screen_h = 1080;

}  // namespace

void gdi_set_screen_size(int width, int height)
{
    screen_w = width;
    screen_h = height;
}

int gdi_screen_width()
{
    return screen_w;
}

int gdi_screen_height()
{
    return screen_h;
}

}  // namespace w32i

using namespace w32i;

// The DC argument is ignored; every memory DC draws through the raster device.
HDC CreateCompatibleDC(HDC)
{
    return dc_register(std::make_shared<Dc>(Dc::Type::memory, &raster_device()));
}

BOOL DeleteDC(HDC handle)
{
    Dc* dc = dc_from(handle);
    if (!dc || dc->type == Dc::Type::surface) {
        return FALSE;
    }
    return gdi_remove(handle) ? TRUE : FALSE;
}

HWND WindowFromDC(HDC handle)
{
    Dc* dc = dc_from(handle);
    return dc ? dc->owner : nullptr;
}

// Returns the handle the DC held before, or null when either handle is unknown or the object is
// refused.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object)
{
    Dc* dc = dc_from(handle);
    auto o = gdi_lookup(object);
    if (!dc || !o) {
        return nullptr;
    }
    HGDIOBJ old = nullptr;
    switch (o->kind) {
    case Gdi_kind::pen:
        old = dc->st.pen_handle;
        dc->st.pen_handle = object;
        dc->st.pen = std::static_pointer_cast<Pen_obj>(o);
        return old;
    case Gdi_kind::brush:
        old = dc->st.brush_handle;
        dc->st.brush_handle = object;
        dc->st.brush = std::static_pointer_cast<Brush_obj>(o);
        return old;
    case Gdi_kind::font:
        old = dc->st.font_handle;
        dc->st.font_handle = object;
        dc->st.font = std::static_pointer_cast<Font_obj>(o);
        return old;
    case Gdi_kind::bitmap: {
        auto bm = std::static_pointer_cast<Bitmap_obj>(o);
        // A bitmap goes only into a memory DC and not while another DC holds it; selecting it
        // again into the same DC is allowed.
        if (dc->type != Dc::Type::memory || (bm->selected_in && bm->selected_in != dc)) {
            return nullptr;
        }
        old = dc->st.bitmap_handle;
        select_bitmap(*dc, object, std::move(bm));
        return old;
    }
    case Gdi_kind::region:
        // For a region the result is SelectClipRgn's region kind cast to a handle, not a previous
        // object.
        return reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(SelectClipRgn(handle, static_cast<HRGN>(object))));
    default:
        return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type)
{
    Dc* dc = dc_from(handle);
    if (!dc) {
        return nullptr;
    }
    switch (type) {
    case OBJ_PEN:
        return dc->st.pen_handle;
    case OBJ_BRUSH:
        return dc->st.brush_handle;
    case OBJ_FONT:
        return dc->st.font_handle;
    case OBJ_BITMAP:
        return dc->st.bitmap_handle;
    default:
        return nullptr;
    }
}

int SaveDC(HDC handle)
{
    Dc* dc = dc_from(handle);
    if (!dc) {
        return 0;
    }
    // Copying st copies its shared pointers, so saved objects stay alive; the result is the new
    // depth, counted from 1.
    dc->saved.push_back(dc->st);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int saved)
{
    Dc* dc = dc_from(handle);
    if (!dc) {
        return FALSE;
    }
    int n = static_cast<int>(dc->saved.size());
    // A positive value is an absolute level and a negative one counts back from the top: with 3
    // saved, -1 gives index 2 and 2 gives index 1; 0 fails. That entry and all above it are
    // dropped.
    int index = saved < 0 ? n + saved : saved - 1;
    if (index < 0 || index >= n) {
        return FALSE;
    }
    Dc_state st = std::move(dc->saved[static_cast<std::size_t>(index)]);
    dc->saved.resize(static_cast<std::size_t>(index));
    // Hands the bitmap back-pointer over as select_bitmap does.
    if (dc->st.bitmap && dc->st.bitmap->selected_in == dc) {
        dc->st.bitmap->selected_in = nullptr;
    }
    dc->st = std::move(st);
    if (dc->st.bitmap && !dc->st.bitmap->stock) {
        dc->st.bitmap->selected_in = dc;
    }
    dc->clip_changed();
    return TRUE;
}

int GetDeviceCaps(HDC handle, int index)
{
    Dc* dc = dc_from(handle);
    return dc ? dc->device->caps(*dc, index) : 0;
}

namespace {

// Replaces one setting of the DC and returns the one it had; `refused` when
// the handle is no DC or the value is not `valid`.
template <class T>
T swap_setting(
    HDC handle, T Dc_state::*field, std::type_identity_t<T> value, std::type_identity_t<T> refused, bool valid = true)
{
    // type_identity_t keeps value and refused from deducing T, so T comes from the field alone and
    // a literal like 0 converts to it.
    Dc* dc = dc_from(handle);
    if (!dc || !valid) {
        return refused;
    }
    T old = dc->st.*field;
    dc->st.*field = value;
    return old;
}

template <class T> T setting(HDC handle, T Dc_state::*field, std::type_identity_t<T> none)
{
    Dc* dc = dc_from(handle);
    return dc ? dc->st.*field : none;
}

}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    return swap_setting(dc, &Dc_state::text_color, color, CLR_INVALID);
}

COLORREF GetTextColor(HDC dc)
{
    return setting(dc, &Dc_state::text_color, CLR_INVALID);
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    return swap_setting(dc, &Dc_state::bk_color, color, CLR_INVALID);
}

COLORREF GetBkColor(HDC dc)
{
    return setting(dc, &Dc_state::bk_color, CLR_INVALID);
}

UINT SetTextAlign(HDC dc, UINT align)
{
    return swap_setting(dc, &Dc_state::text_align, align, GDI_ERROR);
}

UINT GetTextAlign(HDC dc)
{
    return setting(dc, &Dc_state::text_align, GDI_ERROR);
}

int SetBkMode(HDC dc, int mode)
{
    // An invalid mode, e.g. 5, returns 0 and leaves the mode unchanged.
    return swap_setting(dc, &Dc_state::bk_mode, mode, 0, mode == TRANSPARENT || mode == OPAQUE);
}

int GetBkMode(HDC dc)
{
    return setting(dc, &Dc_state::bk_mode, 0);
}

int SetROP2(HDC dc, int rop2)
{
    return swap_setting(dc, &Dc_state::rop2, rop2, 0, rop2 >= R2_BLACK && rop2 <= R2_WHITE);
}

int GetROP2(HDC dc)
{
    return setting(dc, &Dc_state::rop2, 0);
}

int SetStretchBltMode(HDC dc, int mode)
{
    return swap_setting(dc, &Dc_state::stretch_mode, mode, 0, mode >= BLACKONWHITE && mode <= HALFTONE);
}

int GetStretchBltMode(HDC dc)
{
    return setting(dc, &Dc_state::stretch_mode, 0);
}

int SetPolyFillMode(HDC dc, int mode)
{
    return swap_setting(dc, &Dc_state::poly_fill_mode, mode, 0, mode == ALTERNATE || mode == WINDING);
}

int SetMapMode(HDC handle, int mode)
{
    // Only MM_TEXT is accepted and nothing is stored; MM_TEXT is returned as the prior mode.
    return dc_from(handle) && mode == MM_TEXT ? MM_TEXT : 0;
}

COLORREF SetDCBrushColor(HDC dc, COLORREF color)
{
    return swap_setting(dc, &Dc_state::dc_brush_color, color, CLR_INVALID);
}

COLORREF SetDCPenColor(HDC dc, COLORREF color)
{
    return swap_setting(dc, &Dc_state::dc_pen_color, color, CLR_INVALID);
}

namespace {

BOOL set_point(HDC handle, POINT Dc_state::*field, int x, int y, LPPOINT previous, bool relative = false)
{
    Dc* dc = dc_from(handle);
    if (!dc) {
        return FALSE;
    }
    POINT& p = dc->st.*field;
    if (previous) {
        *previous = p;
    }
    // The old point is reported before the change; relative adds x and y to it.
    p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
    return TRUE;
}

BOOL get_point(HDC handle, POINT Dc_state::*field, LPPOINT out)
{
    Dc* dc = dc_from(handle);
    if (!dc || !out) {
        return FALSE;
    }
    *out = dc->st.*field;
    return TRUE;
}

}  // namespace

BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    return set_point(dc, &Dc_state::brush_org, x, y, previous);
}

BOOL GetBrushOrgEx(HDC dc, LPPOINT origin)
{
    return get_point(dc, &Dc_state::brush_org, origin);
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    return set_point(dc, &Dc_state::viewport_org, x, y, previous);
}

BOOL GetViewportOrgEx(HDC dc, LPPOINT origin)
{
    return get_point(dc, &Dc_state::viewport_org, origin);
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous)
{
    return set_point(dc, &Dc_state::viewport_org, dx, dy, previous, true);
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    return set_point(dc, &Dc_state::window_org, x, y, previous);
}

BOOL GetWindowOrgEx(HDC dc, LPPOINT origin)
{
    return get_point(dc, &Dc_state::window_org, origin);
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous)
{
    return set_point(dc, &Dc_state::position, x, y, previous);
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position)
{
    return get_point(dc, &Dc_state::position, position);
}

// Regions and clipping

namespace {

std::shared_ptr<Region_obj> region(HRGN h)
{
    return gdi_get<Region_obj>(h, Gdi_kind::region);
}

RECT ordered(int l, int t, int r, int b)
{
    // Swaps corners into order: (10, 5, 2, 8) gives {2, 5, 10, 8}.
    return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

// Logical -> device coordinates of the DC (what clip regions are kept in).
RECT to_dc_device(const Dc& dc, RECT r)
{
    // Viewport minus window origin: viewport (10, 0) with window (3, 0) shifts by 7.
    int dx = dc.st.viewport_org.x - dc.st.window_org.x;
    int dy = dc.st.viewport_org.y - dc.st.window_org.y;
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

int clip_result(Dc& dc)
{
    return dc.clip_region().kind();
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto r = std::make_shared<Region_obj>();
    r->rgn = Region(ordered(left, top, right, bottom));
    return static_cast<HRGN>(gdi_insert(r));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode)
{
    auto d = region(dest);
    auto ra = region(a);
    // For RGN_COPY, b is ignored and a is used for both.
    auto rb = mode == RGN_COPY ? ra : region(b);
    if (!d || !ra || !rb || mode < RGN_AND || mode > RGN_COPY) {
        return ERROR;
    }
    // The result's region kind is returned.
    d->rgn = Region::combine(ra->rgn, rb->rgn, mode);
    return d->rgn.kind();
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom)
{
    auto r = region(rgn);
    if (!r) {
        return FALSE;
    }
    r->rgn = Region(ordered(left, top, right, bottom));
    return TRUE;
}

int OffsetRgn(HRGN rgn, int dx, int dy)
{
    auto r = region(rgn);
    if (!r) {
        return ERROR;
    }
    r->rgn.offset(dx, dy);
    return r->rgn.kind();
}

int GetRgnBox(HRGN rgn, LPRECT box)
{
    auto r = region(rgn);
    if (!r || !box) {
        return ERROR;
    }
    *box = r->rgn.box();
    return r->rgn.kind();
}

BOOL PtInRegion(HRGN rgn, int x, int y)
{
    auto r = region(rgn);
    return r && r->rgn.contains(x, y);
}

BOOL RectInRegion(HRGN rgn, const RECT* rect)
{
    auto r = region(rgn);
    return r && rect && r->rgn.intersects(ordered(rect->left, rect->top, rect->right, rect->bottom));
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    auto ra = region(a);
    auto rb = region(b);
    return ra && rb && ra->rgn == rb->rgn;
}

int ExtSelectClipRgn(HDC handle, HRGN rgn, int mode)
{
    Dc* dc = dc_from(handle);
    if (!dc) {
        return ERROR;
    }
    auto r = region(rgn);
    if (!r) {
        // A null region only clears the clip, and only for RGN_COPY.
        if (mode != RGN_COPY) {
            return ERROR;
        }
        dc->st.clip.reset();
    } else if (mode == RGN_COPY || !dc->st.clip) {
        // With no clip the DC is treated as unbounded, so AND and OR with it both give the region.
        if (mode == RGN_COPY || mode == RGN_AND || mode == RGN_OR) {
            // The region is copied, so later changes to that HRGN leave the DC's clip alone.
            dc->st.clip = r->rgn;
        } else {
            return ERROR;  // XOR/DIFF against "everything" has no bound
        }
    } else {
        dc->st.clip = Region::combine(*dc->st.clip, r->rgn, mode);
    }
    dc->clip_changed();
    return clip_result(*dc);
}

int SelectClipRgn(HDC dc, HRGN rgn)
{
    return ExtSelectClipRgn(dc, rgn, RGN_COPY);
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom)
{
    Dc* dc = dc_from(handle);
    if (!dc) {
        return ERROR;
    }
    // The logical rectangle is moved into DC device coordinates before intersecting.
    Region r(to_dc_device(*dc, ordered(left, top, right, bottom)));
    dc->st.clip = dc->st.clip ? Region::combine(*dc->st.clip, r, RGN_AND) : r;
    dc->clip_changed();
    return clip_result(*dc);
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom)
{
    Dc* dc = dc_from(handle);
    if (!dc) {
        return ERROR;
    }
    Region r(to_dc_device(*dc, ordered(left, top, right, bottom)));
    if (!dc->st.clip) {
        // Without a clip region the DC may draw wherever its device allows.
        Region all = dc->clip_region();
        // clip_region includes the origin, which the stored clip must not.
        all.offset(-dc->origin.x, -dc->origin.y);
        dc->st.clip = all;
    }
    dc->st.clip = Region::combine(*dc->st.clip, r, RGN_DIFF);
    dc->clip_changed();
    return clip_result(*dc);
}

int GetClipBox(HDC handle, LPRECT box)
{
    Dc* dc = dc_from(handle);
    if (!dc || !box) {
        return ERROR;
    }
    RECT b = dc->clip_region().box();
    int kind = dc->clip_region().kind();
    // Target -> logical coordinates.
    *box = RECT{b.left - dc->dx(), b.top - dc->dy(), b.right - dc->dx(), b.bottom - dc->dy()};
    return kind;
}

int GetClipRgn(HDC handle, HRGN rgn)
{
    Dc* dc = dc_from(handle);
    auto r = region(rgn);
    if (!dc || !r) {
        // -1 for a bad handle, 0 when no clip is selected, 1 after copying it.
        return -1;
    }
    if (!dc->st.clip) {
        return 0;
    }
    r->rgn = *dc->st.clip;
    return 1;
}

BOOL PtVisible(HDC handle, int x, int y)
{
    Dc* dc = dc_from(handle);
    if (!dc) {
        return FALSE;
    }
    // The point goes to target coordinates to match the cached clip.
    POINT p = dc->to_target(x, y);
    return dc->clip_region().contains(p.x, p.y);
}

BOOL RectVisible(HDC handle, const RECT* rect)
{
    Dc* dc = dc_from(handle);
    if (!dc || !rect) {
        return FALSE;
    }
    RECT r = ordered(rect->left, rect->top, rect->right, rect->bottom);
    // The rectangle is ordered and shifted into target coordinates before testing.
    return dc->clip_region().intersects(
        RECT{r.left + dc->dx(), r.top + dc->dy(), r.right + dc->dx(), r.bottom + dc->dy()});
}
