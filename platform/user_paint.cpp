// Invalidation, update regions, WM_PAINT and the device contexts of windows.
// A window's device context draws into its top-level window's surface,
// clipped to what of the window is visible (WS_CLIPSIBLINGS, WS_CLIPCHILDREN).
#include <algorithm>

#include "platform/internal/gdi_seam.h"
#include "platform/internal/user.h"

namespace w32i {

namespace {

// One record per device context handed out by make_dc: `client` picks the client-area origin
// rather than the window's outer corner, and `painting` means the clip is also cut down to
// `paint_clip`.
struct Window_dc {
    HDC dc;
    HWND hwnd;
    bool client;
    Rgn paint_clip;  // BeginPaint: the update region (surface coordinates)
    bool painting;
};

// Every device context handed out and not yet released; release_dc, refresh_dcs and drop_dcs
// search it one entry at a time.
std::vector<Window_dc>& dcs()
{
    static std::vector<Window_dc> d;
    return d;
}

// The client rectangle moved to the origin; for example, a client of {10,30,110,80} gives
// {0,0,100,50}.
RECT client_size(const Window* w)
{
    return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

// True when the outer and client rectangles differ on any side, meaning the window has a
// non-client area that needs WM_NCPAINT.
bool has_frame(const Window* w)
{
    return w->rect.left != w->client.left || w->rect.top != w->client.top || w->rect.right != w->client.right
        || w->rect.bottom != w->client.bottom;
}

// Recomputed from the current layout on every call, so a held context follows moves and
// restacking. Children are cut out only for client contexts, because visible_region is passed
// `client` as its clip_children argument.
Rgn dc_clip(Window* w, const Window_dc& d)
{
    Rgn clip = visible_region(w, d.client, d.client);
    if (d.painting) {
        clip.intersect(d.paint_clip);
    }
    return clip;
}

HDC make_dc(Window* w, bool client, bool painting, const Rgn& paint_clip)
{
    Window* root = root_of(w);
    Window_dc d{nullptr, w->hwnd, client, paint_clip, painting};
    Rgn clip = dc_clip(w, d);
    POINT origin = client ? client_origin_in_root(w) : window_origin_in_root(w);
    // A context whose creation fails is not recorded, and null is returned.
    d.dc = gdi_create_surface_dc(root->surface.get(), origin, clip.rects(), w->hwnd);
    if (d.dc) {
        dcs().push_back(d);
    }
    return d.dc;
}

// Before deleting, the context's visible area is marked dirty on the root surface so what was
// drawn through it gets presented. If the window is already gone, the context is only deleted. A
// context not in the list returns false.
bool release_dc(HDC dc)
{
    auto& list = dcs();
    auto it = std::find_if(list.begin(), list.end(), [&](const Window_dc& d) { return d.dc == dc; });
    if (it == list.end()) {
        return false;
    }
    if (Window* w = win(it->hwnd)) {
        Window* root = root_of(w);
        if (root->surface) {
            Rgn clip = dc_clip(w, *it);
            for (const RECT& r : clip.rects()) {
                root->surface->add_dirty(r);
            }
        }
    }
    list.erase(it);
    gdi_delete_surface_dc(dc);
    return true;
}

// A 1x1 surface, created on first use, that backs the context GetDC(nullptr) returns.
Surface& screen_surface()
{
    static Surface s;
    if (s.width == 0) {
        s.resize(1, 1);
    }
    return s;
}

HDC screen_dc()
{
    // Created once and kept; ReleaseDC recognises it and never deletes it.
    static HDC dc = gdi_create_surface_dc(&screen_surface(), POINT{0, 0}, {}, nullptr);
    return dc;
}

// Depth-first search, a parent before its children, for the first window with pending paint. Any
// pending WM_NCPAINT is sent on the way down, even for windows outside the filter. Hidden or
// minimized windows skip their whole subtree.
Window* find_paint(Window* w, HWND filter)
{
    if (!(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) {
        return nullptr;
    }
    if (w->frame_dirty) {
        w->frame_dirty = false;
        if (has_frame(w)) {
            HWND h = w->hwnd;
            send(w, WM_NCPAINT, 1, 0);
            // The WM_NCPAINT handler may have destroyed the window, so the handle is looked up
            // again before going on.
            if (!win(h)) {
                return nullptr;
            }
        }
    }
    // A null filter matches any window; otherwise only the filter window and its descendants can
    // be returned.
    bool in_filter = !filter || filter == w->hwnd || IsChild(filter, w->hwnd);
    if (in_filter && (!w->update.empty() || w->internal_paint)) {
        return w;
    }
    // Copied because messages sent while searching a child can change the child list.
    std::vector<Window*> kids = w->children;
    for (Window* c : kids) {
        if (!c->destroyed) {
            if (Window* p = find_paint(c, filter)) {
                return p;
            }
        }
    }
    return nullptr;
}

// Paints only `w`, not its children, synchronously: the frame first, then WM_PAINT if anything is
// still pending after the frame handler ran.
void paint_now(Window* w)
{
    if (!w || !visible_on_screen(w)) {
        return;
    }
    HWND h = w->hwnd;
    if (w->frame_dirty) {
        w->frame_dirty = false;
        if (has_frame(w)) {
            send(w, WM_NCPAINT, 1, 0);
        }
    }
    // Looked up again because the WM_NCPAINT handler may have destroyed the window.
    if ((w = win(h)) && (!w->update.empty() || w->internal_paint)) {
        send(w, WM_PAINT, 0, 0);
    }
}

}  // namespace

// Values from 1 to COLOR_MENUBAR+1 are treated as a system colour index plus one; for example,
// COLOR_WINDOW+1 becomes GetSysColorBrush(COLOR_WINDOW). Any other value is returned as it is.
HBRUSH class_brush(HBRUSH value)
{
    auto v = reinterpret_cast<ULONG_PTR>(value);
    if (v > 0 && v <= COLOR_MENUBAR + 1) {
        return GetSysColorBrush(static_cast<int>(v - 1));
    }
    return value;
}

// Builds the region in root-surface coordinates: the window's own rectangle, cut to every
// ancestor's client area, minus the earlier siblings wherever WS_CLIPSIBLINGS is set, minus
// visible children when asked and WS_CLIPCHILDREN is set, then cut to the surface. The result is
// empty for hidden or minimized windows and for a root with no surface.
Rgn visible_region(Window* w, bool client, bool clip_children)
{
    Rgn rgn;
    Window* root = root_of(w);
    if (!visible_on_screen(w) || !root->surface || (root->style & WS_MINIMIZE)) {
        return rgn;
    }
    POINT o = client ? client_origin_in_root(w) : window_origin_in_root(w);
    RECT own = client ? rect_offset(client_size(w), o.x, o.y)
                      : RECT{o.x, o.y, o.x + w->rect.right - w->rect.left, o.y + w->rect.bottom - w->rect.top};
    rgn.add(own);
    for (Window* a = w->parent; a; a = a->parent) {
        POINT ao = client_origin_in_root(a);
        rgn.intersect(rect_offset(client_size(a), ao.x, ao.y));
    }
    // Each level of the chain that has WS_CLIPSIBLINGS loses the visible siblings listed before it
    // in its parent's list. Their rectangles are in the parent's client coordinates, so they are
    // shifted by that parent's client origin.
    for (Window* c = w; c->parent; c = c->parent) {
        if (!(c->style & WS_CLIPSIBLINGS)) {
            continue;
        }
        POINT po = client_origin_in_root(c->parent);
        for (Window* s : c->parent->children) {
            if (s == c) {
                break;
            }
            if (s->style & WS_VISIBLE) {
                rgn.subtract(rect_offset(s->rect, po.x, po.y));
            }
        }
    }
    if (clip_children && (w->style & WS_CLIPCHILDREN)) {
        POINT co = client_origin_in_root(w);
        for (Window* c : w->children) {
            if (c->style & WS_VISIBLE) {
                rgn.subtract(rect_offset(c->rect, co.x, co.y));
            }
        }
    }
    rgn.intersect(RECT{0, 0, root->surface->width, root->surface->height});
    return rgn;
}

// `client_rect` is in w's client coordinates and is cut to the client area. Windows not visible on
// screen are skipped entirely, and so are empty results. With `children`, the part that overlaps
// each visible child is passed down, and the child's frame is marked as well.
void invalidate(Window* w, const RECT* client_rect, bool erase, bool children)
{
    if (!visible_on_screen(w)) {
        return;
    }
    RECT r = client_size(w);
    if (client_rect) {
        r = rect_intersect(r, *client_rect);
    }
    if (rect_empty(r)) {
        return;
    }
    w->update.add(r);
    if (erase) {
        w->erase_pending = true;
    }
    if (!children) {
        return;
    }
    for (Window* c : w->children) {
        if (!(c->style & WS_VISIBLE)) {
            continue;
        }
        RECT in_child_window = rect_intersect(r, c->rect);
        if (rect_empty(in_child_window)) {
            continue;
        }
        if (has_frame(c)) {
            c->frame_dirty = true;
        }
        // Moves the rectangle into the child's client coordinates; for example, {0,0,100,100} with
        // the child's client at left 20, top 30 becomes {-20,-30,80,70}, which the recursive call
        // then cuts to the child's client size.
        RECT in_child = rect_offset(r, -c->client.left, -c->client.top);
        // The parent painted over the child's grandchildren too.
        invalidate(c, &in_child, erase, true);
    }
}

void invalidate_frame(Window* w)
{
    if (has_frame(w)) {
        w->frame_dirty = true;
    }
}

// A window with no parent has nothing to invalidate.
void invalidate_parent_area(Window* w, const RECT& rect_in_parent)
{
    if (!w->parent) {
        return;
    }
    invalidate(w->parent, &rect_in_parent, true, true);
}

// Walks a copy of the top-level list, because find_paint can send messages that change it, and
// returns the first window whose paint is pending.
Window* next_paint_window(HWND filter)
{
    std::vector<Window*> tops = top_levels();
    for (Window* t : tops) {
        if (!t->destroyed) {
            if (Window* w = find_paint(t, filter)) {
                return w;
            }
        }
    }
    return nullptr;
}

void surface_resized(Window* top)
{
    if (!top->surface) {
        return;
    }
    // The surface takes the window's outer size. The frame and the whole client tree are then
    // invalidated with erase, so everything is drawn again into it.
    top->surface->resize(top->rect.right - top->rect.left, top->rect.bottom - top->rect.top, 0x00ffffff);
    invalidate_frame(top);
    invalidate(top, nullptr, true, true);
}

// After layout changes, moves and re-clips each outstanding context on this root so that drawing
// through a held context lands where the window now is.
void refresh_dcs(Window* root)
{
    for (Window_dc& d : dcs()) {
        Window* w = win(d.hwnd);
        if (!w || root_of(w) != root) {
            continue;
        }
        POINT origin = d.client ? client_origin_in_root(w) : window_origin_in_root(w);
        gdi_update_surface_dc(d.dc, origin, dc_clip(w, d).rects());
    }
}

void drop_dcs(Window* w)
{
    auto& list = dcs();
    for (auto it = list.begin(); it != list.end();) {
        Window* o = win(it->hwnd);
        // Deletes the contexts of `w` itself, of any window whose root is `w`, and of any window
        // that no longer exists.
        if (it->hwnd == w->hwnd || (o && root_of(o) == w) || !o) {
            gdi_delete_surface_dc(it->dc);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace w32i

using namespace w32i;

// A null handle invalidates every top-level window, frame included, and always erases whatever
// `erase` says. Otherwise, children are included only when the window lacks WS_CLIPCHILDREN.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    if (!hwnd) {
        for (Window* t : top_levels()) {
            invalidate_frame(t);
            invalidate(t, nullptr, true, true);
        }
        return TRUE;
    }
    Window* w = win(hwnd);
    if (!w) {
        return FALSE;
    }
    invalidate(w, rect, erase, !(w->style & WS_CLIPCHILDREN));
    return TRUE;
}

// A given rectangle, in client coordinates, is subtracted from the update region. A null one
// clears the region and the internal-paint flag. The erase request is dropped only once nothing is
// left to paint.
BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    Window* w = win(hwnd);
    if (!w) {
        return FALSE;
    }
    if (rect) {
        w->update.subtract(*rect);
    } else {
        w->update.clear();
        w->internal_paint = false;
    }
    if (w->update.empty()) {
        w->erase_pending = false;
    }
    return TRUE;
}

// Reports the bounds of the update region. With `erase`, a pending erase is done here once:
// WM_ERASEBKGND goes through a context clipped to the update region, and the flag is cleared first
// so it is not repeated. Nonzero means the bounds are not empty.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    Window* w = win(hwnd);
    if (!w) {
        return FALSE;
    }
    RECT b = w->update.bounds();
    if (rect) {
        *rect = b;
    }
    if (erase && w->erase_pending && !w->update.empty()) {
        w->erase_pending = false;
        // The update region is in client coordinates, so it is shifted by the client origin into
        // the surface coordinates that make_dc expects.
        HDC dc = make_dc(w, true, true, [&] {
            Rgn r = w->update;
            POINT o = client_origin_in_root(w);
            r.offset(o.x, o.y);
            return r;
        }());
        if (dc) {
            send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
            release_dc(dc);
        }
    }
    return !rect_empty(b);
}

BOOL UpdateWindow(HWND hwnd)
{
    Window* w = win(hwnd);
    if (!w) {
        return FALSE;
    }
    // Only this window is painted, not its children, and then every surface is presented.
    paint_now(w);
    present_all();
    return TRUE;
}

namespace {

// Applies the RedrawWindow flags in a fixed order: invalidate, internal paint, validate, then
// immediate painting. RDW_ERASENOW paints just as RDW_UPDATENOW does.
void redraw(Window* w, const RECT* rect, UINT flags)
{
    if (flags & RDW_INVALIDATE) {
        // RDW_ALLCHILDREN forces children in, and RDW_NOCHILDREN keeps them out; with neither,
        // they follow the absence of WS_CLIPCHILDREN.
        bool kids = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
        invalidate(w, rect, flags & RDW_ERASE, kids);
        if (flags & RDW_FRAME) {
            invalidate_frame(w);
        }
    }
    if (flags & RDW_INTERNALPAINT) {
        w->internal_paint = true;
    }
    if (flags & RDW_VALIDATE) {
        ValidateRect(w->hwnd, rect);
        if (flags & RDW_NOFRAME) {
            w->frame_dirty = false;
        }
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        HWND h = w->hwnd;
        paint_now(w);
        if ((flags & RDW_ALLCHILDREN) && (w = win(h))) {
            // Handles are collected first because painting a child can destroy siblings. The
            // recursion drops the invalidate, validate and internal-paint bits because the first
            // pass already applied them down the tree.
            std::vector<HWND> kids;
            for (Window* c : w->children) {
                kids.push_back(c->hwnd);
            }
            for (HWND k : kids) {
                if (Window* c = win(k)) {
                    redraw(c, nullptr, flags & ~(RDW_INVALIDATE | RDW_VALIDATE | RDW_INTERNALPAINT));
                }
            }
        }
    }
}

}  // namespace

// The region argument is ignored. A null handle redraws every top-level window with RDW_FRAME
// added, then presents.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags)
{
    if (!hwnd) {
        std::vector<HWND> tops;
        for (Window* t : top_levels()) {
            tops.push_back(t->hwnd);
        }
        for (HWND h : tops) {
            if (Window* t = win(h)) {
                redraw(t, nullptr, flags | RDW_FRAME);
            }
        }
        present_all();
        return TRUE;
    }
    Window* w = win(hwnd);
    if (!w) {
        return FALSE;
    }
    redraw(w, rect, flags);
    present_all();
    return TRUE;
}

// Any pending frame paint comes first. The update region, the internal-paint flag and the erase
// flag are then taken and cleared. rcPaint is the region's bounds cut to the client, and the
// context is clipped to the region in surface coordinates. fErase is TRUE when the WM_ERASEBKGND
// handler returned 0.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps)
{
    Window* w = win(hwnd);
    if (!w || !ps) {
        return nullptr;
    }
    if (w->frame_dirty) {
        w->frame_dirty = false;
        if (has_frame(w)) {
            send(w, WM_NCPAINT, 1, 0);
        }
        if (!(w = win(hwnd))) {
            return nullptr;
        }
    }
    caret_paint_begin(hwnd);
    Rgn update = w->update;
    w->update.clear();
    w->internal_paint = false;
    bool erase = w->erase_pending;
    w->erase_pending = false;
    *ps = PAINTSTRUCT{};
    ps->rcPaint = rect_intersect(update.bounds(), client_size(w));
    POINT o = client_origin_in_root(w);
    update.offset(o.x, o.y);
    if (!root_of(w)->surface) {
        return nullptr;
    }
    HDC dc = make_dc(w, true, true, update);
    ps->hdc = dc;
    if (dc && erase) {
        ps->fErase = send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    }
    return dc;
}

// Releasing the context marks the painted area dirty for presentation.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (ps && ps->hdc) {
        release_dc(ps->hdc);
    }
    caret_paint_end(hwnd);
    return TRUE;
}

// A null handle gives the shared screen context. Otherwise the context covers the visible client
// area without being cut to any update region.
HDC GetDC(HWND hwnd)
{
    if (!hwnd) {
        return screen_dc();
    }
    Window* w = win(hwnd);
    if (!w || !root_of(w)->surface) {
        return nullptr;
    }
    return make_dc(w, true, false, Rgn());
}

// The origin is the window's outer corner, and children are not cut out, because dc_clip passes
// clip_children only for client contexts.
HDC GetWindowDC(HWND hwnd)
{
    if (!hwnd) {
        return screen_dc();
    }
    Window* w = win(hwnd);
    if (!w || !root_of(w)->surface) {
        return nullptr;
    }
    return make_dc(w, false, false, Rgn());
}

// The screen context is never released and reports 1; an unknown context reports 0.
int ReleaseDC(HWND, HDC dc)
{
    if (dc == screen_dc()) {
        return 1;
    }
    return release_dc(dc) ? 1 : 0;
}
