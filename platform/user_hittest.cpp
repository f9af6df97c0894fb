// The window under a point: for the mouse (asked by WM_NCHITTEST, through
// windows that let the point pass), for a dropped file and for the
// queries.
#include <algorithm>

#include "platform/internal/user.h"

namespace w32i {

namespace {

// Returns the first child in list order that passes the flag tests and whose rect holds the point;
// the point is in w's client coordinates, like the children's rects.
Window* child_at(Window* w, POINT client_pt, UINT flags)
{
    for (Window* c : w->children) {
        if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) {
            continue;
        }
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) {
            continue;
        }
        if ((flags & CWP_SKIPTRANSPARENT) && (c->ex_style & WS_EX_TRANSPARENT)) {
            continue;
        }
        if (rect_contains(c->rect, client_pt)) {
            return c;
        }
    }
    return nullptr;
}

bool client_contains(const Window* w, POINT client_pt)
{
    return rect_contains(RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top}, client_pt);
}

// From w down through its visible, enabled children to the deepest one at
// the point.
Window* deepest_at(Window* w, POINT screen)
{
    for (;;) {
        POINT o = client_origin_screen(w);
        POINT p{screen.x - o.x, screen.y - o.y};
        // A point outside w's client area, such as on its frame or caption, stays with w.
        if (!client_contains(w, p)) {
            return w;
        }
        Window* c = child_at(w, p, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        // A disabled child does not take the point; its parent keeps it.
        if (!c || (c->style & WS_DISABLED)) {
            return w;
        }
        w = c;
    }
}

}  // namespace

Window* window_at(Window* top, POINT screen)
{
    // A top-level window is hit only if it is visible and its rect, in screen coordinates, holds
    // the point.
    if (!top || !(top->style & WS_VISIBLE) || !rect_contains(top->rect, screen)) {
        return nullptr;
    }
    return deepest_at(top, screen);
}

Window* window_at_point(HWND top, POINT screen)
{
    Window* w = nullptr;
    if (Window* t = win(top)) {
        w = window_at(t, screen);
    }
    // The given window is tried first, then each top-level window in list order until one is hit.
    for (std::size_t i = 0; !w && i < top_levels().size(); ++i) {
        w = window_at(top_levels()[i], screen);
    }
    return w;
}

Window* window_below(Window* w, POINT screen)
{
    // The window under the point after w: a later top-level window, or for a child a later
    // sibling, else the parent; a top-level window not found in the list tries nothing and gives
    // null.
    Window* parent = w->parent;
    if (!parent) {
        const std::vector<Window*>& tops = top_levels();
        auto at = std::find(tops.begin(), tops.end(), w);
        for (auto it = at == tops.end() ? at : std::next(at); it != tops.end(); ++it) {
            if (Window* below = window_at(*it, screen)) {
                return below;
            }
        }
        return nullptr;
    }
    auto at = std::find(parent->children.begin(), parent->children.end(), w);
    POINT o = client_origin_screen(parent);
    POINT p{screen.x - o.x, screen.y - o.y};
    for (auto it = at == parent->children.end() ? at : std::next(at); it != parent->children.end(); ++it) {
        Window* c = *it;
        if (!(c->style & WS_VISIBLE) || (c->ex_style & WS_EX_TRANSPARENT) || !rect_contains(c->rect, p)) {
            continue;
        }
        // A disabled sibling under the point hands it to the parent instead of letting it pass
        // further.
        if (c->style & WS_DISABLED) {
            return parent;
        }
        return deepest_at(c, screen);
    }
    return parent;
}

Mouse_hit mouse_hit(HWND top, POINT screen)
{
    // Each window that answers HTTRANSPARENT lets the point pass to the window below it.
    for (Window* w = window_at_point(top, screen); w; w = window_below(w, screen)) {
        LRESULT hit;
        {
            // The lock covers the send; if the handler destroyed the window, the walk stops and
            // the result's last field is set.
            Window_lock hold(w);
            hit = send(w, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
            if (w->destroyed) {
                return Mouse_hit{nullptr, HTNOWHERE, true};
            }
        }
        if (hit != HTTRANSPARENT) {
            return Mouse_hit{w, hit, false};
        }
    }
    // Nothing under the point, or every window transparent, gives the default result.
    return Mouse_hit{};
}

}  // namespace w32i

using namespace w32i;

HWND WindowFromPoint(POINT point)
{
    for (Window* t : top_levels()) {
        if (Window* w = window_at(t, point)) {
            return w->hwnd;
        }
    }
    return nullptr;
}

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags)
{
    Window* p = win(parent);
    // The point is in the parent's client coordinates: outside the client area gives null, and a
    // point on no passing child gives the parent itself.
    if (!p || !client_contains(p, point)) {
        return nullptr;
    }
    Window* c = child_at(p, point, flags);
    return c ? c->hwnd : parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}
