// Where windows are: moving, sizing, restacking, showing and hiding, the
// minimized and maximized states, and the rectangles and coordinates.
#include <algorithm>

#include "platform/internal/instances.h"
#include "platform/internal/mdi.h"
#include "platform/internal/user.h"

namespace w32i {

// A child's rectangle is relative to its parent's client area, so origins add up the client
// offsets of each ancestor down to the root's corner, which is 0,0. If the root's client starts at
// 4,30 and the child sits at 10,10, the child's corner is at 14,40.
POINT window_origin_in_root(const Window* w)
{
    if (!w->parent) {
        return POINT{0, 0};
    }
    POINT c = client_origin_in_root(w->parent);
    return POINT{c.x + w->rect.left, c.y + w->rect.top};
}

// Adds the frame offset, the client corner minus the window corner, to the window's origin.
POINT client_origin_in_root(const Window* w)
{
    POINT o = window_origin_in_root(w);
    return POINT{o.x + w->client.left - w->rect.left, o.y + w->client.top - w->rect.top};
}

// The root's rectangle is in screen coordinates, so adding its corner converts. A root at 100,100
// with a client origin of 14,40 inside it gives 114,140.
POINT client_origin_screen(const Window* w)
{
    const Window* r = w;
    while (r->parent) {
        r = r->parent;
    }
    POINT o = client_origin_in_root(w);
    return POINT{o.x + r->rect.left, o.y + r->rect.top};
}

// A top-level rectangle is already on the screen; a child's is moved by its parent's client origin
// on the screen.
RECT window_rect_screen(const Window* w)
{
    if (!w->parent) {
        return w->rect;
    }
    POINT c = client_origin_screen(w->parent);
    return rect_offset(w->rect, c.x, c.y);
}

// Fills only the defaults; a WM_GETMINMAXINFO handler may change any of them afterwards.
void fill_min_max(Window* w, MINMAXINFO* mmi)
{
    if (w->parent) {
        // A maximized child fills its parent's client area, frame and caption outside it.
        RECT in = frame_insets(w->style, w->ex_style, false, false);
        RECT pc;
        GetClientRect(w->parent->hwnd, &pc);
        // The frame hangs outside the parent's client area. With a 400 by 300 parent client and
        // insets of 4 on each side, the maximum size is 408 by 308 at -4,-4.
        mmi->ptMaxSize = POINT{pc.right + in.left + in.right, pc.bottom + in.top + in.bottom};
        mmi->ptMaxPosition = POINT{-in.left, -in.top};
    } else {
        // A maximized top-level window covers the work area, its frame included.
        RECT work = backend().work_area();
        mmi->ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
        mmi->ptMaxPosition = POINT{work.left, work.top};
    }
    mmi->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi->ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    mmi->ptReserved = POINT{0, 0};
}

void raise_on_os(Window* w, bool activating)
{
    if (!w->os) {
        return;
    }
    if (activating) {
        w->os->activate();
    } else {
        w->os->raise();
    }
    if (w->ex_style & WS_EX_TOPMOST) {
        return;
    }
    // The OS would leave a tip or a menu under the window that came up.
    std::vector<Window*> tops = top_levels();
    // Walks from the bottom of the list up, so the topmost window highest in the list is raised
    // last and ends above the others.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (((*it)->ex_style & WS_EX_TOPMOST) && (*it)->os && visible_on_screen(*it)) {
            (*it)->os->raise();
        }
    }
}

// Moves, sizes, restacks, shows or hides one window and tells it.
void apply_window_pos(Window* w, HWND after, int x, int y, int cx, int cy, UINT flags)
{
    // The lock keeps the record valid through the messages sent below, and each send is followed
    // by a destroyed check.
    Window_lock hold(w);
    WINDOWPOS wp{w->hwnd, after, x, y, cx, cy, flags};
    // SWP_NOMOVE and SWP_NOSIZE are replaced by the current values, so the handler and the
    // comparisons below see real geometry.
    if (flags & SWP_NOMOVE) {
        wp.x = w->rect.left;
        wp.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = w->rect.right - w->rect.left;
        wp.cy = w->rect.bottom - w->rect.top;
    }
    // A show or hide flag is dropped when the window is already in that state, so the work and the
    // OS call are not repeated.
    if ((flags & SWP_SHOWWINDOW) && (w->style & WS_VISIBLE)) {
        wp.flags &= ~SWP_SHOWWINDOW;
    }
    if ((flags & SWP_HIDEWINDOW) && !(w->style & WS_VISIBLE)) {
        wp.flags &= ~SWP_HIDEWINDOW;
    }
    if (!(flags & SWP_NOSENDCHANGING)) {
        send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    }
    if (w->destroyed) {
        return;
    }
    // The flags are read back from wp, as the handler may have changed them, and a negative size
    // is clamped to 0.
    flags = wp.flags;
    wp.cx = std::max(0, wp.cx);
    wp.cy = std::max(0, wp.cy);

    // Visibility includes the ancestors and is measured before and after the change to decide what
    // to repaint.
    bool was_visible = visible_on_screen(w);
    RECT old_rect = w->rect;
    RECT old_client = w->client;
    RECT new_rect{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    bool moved = new_rect.left != old_rect.left || new_rect.top != old_rect.top;
    bool sized = (new_rect.right - new_rect.left) != (old_rect.right - old_rect.left)
        || (new_rect.bottom - new_rect.top) != (old_rect.bottom - old_rect.top);

    // WM_NCCALCSIZE is sent even without a change in geometry when SWP_FRAMECHANGED is set. rgrc
    // holds the new rectangle, the old rectangle and the old client area, and the handler's
    // rgrc[0] becomes the client area.
    if (moved || sized || (flags & SWP_FRAMECHANGED)) {
        w->rect = new_rect;
        NCCALCSIZE_PARAMS p{};
        p.rgrc[0] = new_rect;
        p.rgrc[1] = old_rect;
        p.rgrc[2] = old_client;
        p.lppos = &wp;
        send(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&p));
        if (w->destroyed) {
            return;
        }
        w->client = p.rgrc[0];
    }

    // The window is removed and reinserted. HWND_TOP, HWND_TOPMOST and HWND_NOTOPMOST put it at
    // the front, and a sibling's handle puts it just after that sibling. A handle not among the
    // siblings puts it at the front. With [A, B, C], putting C after A gives [A, C, B].
    if (!(flags & SWP_NOZORDER)) {
        auto& list = w->parent ? w->parent->children : top_levels();
        list.erase(std::remove(list.begin(), list.end(), w), list.end());
        if (after == HWND_BOTTOM) {
            list.push_back(w);
        } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
            list.insert(list.begin(), w);
        } else {
            Window* a = win(after);
            auto it = std::find(list.begin(), list.end(), a);
            list.insert(it == list.end() ? list.begin() : it + 1, w);
        }
        // The topmost style changes only through these two values; HWND_TOP keeps whatever it had.
        if (after == HWND_TOPMOST) {
            w->ex_style |= WS_EX_TOPMOST;
        } else if (after == HWND_NOTOPMOST) {
            w->ex_style &= ~WS_EX_TOPMOST;
        }
    }

    if (flags & SWP_SHOWWINDOW) {
        w->style |= WS_VISIBLE;
    }
    if (flags & SWP_HIDEWINDOW) {
        // Focus and activation leave while the window still counts as visible; the style is
        // cleared after that.
        window_going_away(w);  // sends focus and activation messages
        if (w->destroyed) {
            return;
        }
        w->style &= ~WS_VISIBLE;
    }
    bool now_visible = visible_on_screen(w);

    bool redraw = !(flags & SWP_NOREDRAW);
    // For a child, the parent repaints the old area when the child was visible and moved, resized,
    // was hidden or restacked. It repaints the new area when the child is visible afterwards.
    // SWP_NOREDRAW suppresses both.
    if (w->parent) {
        if (was_visible && redraw && (moved || sized || !now_visible || !(flags & SWP_NOZORDER))) {
            invalidate_parent_area(w, old_rect);
        }
        if (now_visible && redraw
            && (moved || sized || !was_visible || (flags & (SWP_FRAMECHANGED)) || !(flags & SWP_NOZORDER))) {
            invalidate_frame(w);
            invalidate(w, nullptr, true, true);
            invalidate_parent_area(w, w->rect);
        }
    } else {
        // A top-level window resizes its surface when its size changes; otherwise only a frame
        // change repaints it.
        if (sized) {
            surface_resized(w);
        } else if (flags & SWP_FRAMECHANGED) {
            invalidate_frame(w);
            invalidate(w, nullptr, true, true);
        }
        if (w->os) {
            if (moved || sized) {
                w->os->set_geometry(w->rect);
            }
            if (flags & SWP_SHOWWINDOW) {
                w->os->set_visible(true);
            }
            if (flags & SWP_HIDEWINDOW) {
                w->os->set_visible(false);
            }
            // Shown where it was in the OS's stacking: put on top, it is
            // raised there too.
            bool on_top = after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST;
            // The OS window is raised only when it was restacked to the top and is visible.
            if (!(flags & SWP_NOZORDER) && on_top && now_visible) {
                raise_on_os(w, false);
            }
        }
    }
    // A top-level window repaints fully when resized, newly shown or reframed. Any other window is
    // repainted on resize only when its class asks for CS_HREDRAW or CS_VREDRAW.
    if (now_visible && (sized || !was_visible || (flags & SWP_FRAMECHANGED)) && w->parent == nullptr) {
        invalidate_frame(w);
        invalidate(w, nullptr, true, true);
    } else if (now_visible && sized && w->cls && (w->cls->style & (CS_HREDRAW | CS_VREDRAW))) {
        invalidate(w, nullptr, true, true);
    }

    if (w->client.left - w->rect.left == old_client.left - old_rect.left
        && w->client.top - w->rect.top == old_client.top - old_rect.top && !moved) {
        wp.flags |= 0x1000;  // the client area did not move
    }
    if (w->client.right - w->client.left == old_client.right - old_client.left
        && w->client.bottom - w->client.top == old_client.bottom - old_client.top) {
        wp.flags |= 0x0800;  // nor change its size
    }
    // WM_WINDOWPOSCHANGED reports the geometry the window now has, after clamping.
    wp.x = w->rect.left;
    wp.y = w->rect.top;
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
    // The DCs of the whole root tree are refreshed before the handler runs.
    refresh_dcs(root_of(w));
    send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));

    // Only a top-level window being shown without SWP_NOACTIVATE is activated, and only after
    // WM_WINDOWPOSCHANGED.
    if (!w->destroyed && !w->parent && (flags & SWP_SHOWWINDOW) && !(flags & SWP_NOACTIVATE)) {
        activate(w, WA_ACTIVE);
    }
}

void destroy_window_record(Window* w);
}  // namespace w32i

using namespace w32i;

// A handle not found locally is answered from the remote window's style.
BOOL IsIconic(HWND hwnd)
{
    Window* w = win(hwnd);
    DWORD style = w ? w->style : remote_style(hwnd);
    return (style & WS_MINIMIZE) != 0;
}

BOOL IsZoomed(HWND hwnd)
{
    Window* w = win(hwnd);
    DWORD style = w ? w->style : remote_style(hwnd);
    return (style & WS_MAXIMIZE) != 0;
}

// Returns the previous WS_VISIBLE, not success. WM_SHOWWINDOW is sent only when visibility
// changes, and every command except SW_HIDE counts as showing.
BOOL ShowWindow(HWND hwnd, int cmd)
{
    Window* w = win(hwnd);
    if (!w && is_remote_window(hwnd)) {
        BOOL was_visible = (remote_style(hwnd) & WS_VISIBLE) != 0;
        remote_show(hwnd, cmd);
        return was_visible;
    }
    if (!w) {
        return FALSE;
    }
    BOOL was_visible = (w->style & WS_VISIBLE) != 0;
    Window_lock hold(w);
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
    bool show = cmd != SW_HIDE;
    if (show != static_cast<bool>(was_visible)) {
        send(w, WM_SHOWWINDOW, show, 0);
        if (w->destroyed) {
            return was_visible;
        }
    }
    switch (cmd) {
    case SW_HIDE:
        // Hiding the active window leaves no window active afterwards.
        if (was_visible) {
            bool active = active_window() == w;
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags | SWP_HIDEWINDOW | SWP_NOACTIVATE);
            if (active && !w->destroyed) {
                activate(nullptr, WA_ACTIVE);
            }
        }
        break;
    // normal_rect is saved only from the normal state, so a minimized window that is maximized
    // keeps its earlier normal rectangle for the restore. The target comes from WM_GETMINMAXINFO:
    // on a 1920 by 1040 work area at 0,0, the window is placed at 0,0 with a size of 1920 by 1040.
    case SW_SHOWMAXIMIZED: {
        if (!(w->style & WS_MAXIMIZE)) {
            if (!(w->style & WS_MINIMIZE)) {
                w->normal_rect = w->rect;
            }
            w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        }
        MINMAXINFO mmi;
        fill_min_max(w, &mmi);
        send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        if (w->destroyed) {
            break;
        }
        SetWindowPos(hwnd, HWND_TOP, mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxSize.x, mmi.ptMaxSize.y,
            SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        break;
    }
    // A child that is not yet minimized moves to an icon slot. Every other case, including a child
    // already minimized, is shown without activation and minimized on the OS; it loses activation
    // if it had it.
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        if (!(w->style & WS_MINIMIZE)) {
            if (!(w->style & WS_MAXIMIZE)) {
                w->normal_rect = w->rect;
            }
            w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
            if (w->parent) {
                // A child becomes an icon: its caption along the parent's bottom edge.
                RECT slot = icon_slot(w);
                SetWindowPos(hwnd, nullptr, slot.left, slot.top, slot.right - slot.left, slot.bottom - slot.top,
                    SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_FRAMECHANGED);
                if (!w->destroyed) {
                    send(w, WM_SIZE, SIZE_MINIMIZED, 0);
                }
                break;
            }
        }
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        if (!w->destroyed) {
            if (w->os) {
                w->os->minimize();
            }
            send(w, WM_SIZE, SIZE_MINIMIZED, 0);
            if (active_window() == w) {
                activate(nullptr, WA_ACTIVE);
            }
        }
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_SHOWNOACTIVATE:
        // Restoring clears both state bits before the move back to normal_rect. SIZE_RESTORED is
        // sent here only after a minimized state, because the move itself does not send WM_SIZE.
        if (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) {
            // SW_SHOWNOACTIVATE restores in place: neither activated nor raised.
            bool quiet = cmd == SW_SHOWNOACTIVATE;
            bool was_minimized = w->style & WS_MINIMIZE;
            w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
            RECT r = w->normal_rect;
            SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                SWP_SHOWWINDOW | SWP_FRAMECHANGED | (quiet ? SWP_NOZORDER | SWP_NOACTIVATE : 0));
            if (!w->destroyed && was_minimized) {
                send(w, WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
            }
            if (!w->destroyed && w->os && !quiet) {
                raise_on_os(w, true);
            }
            break;
        }
        // A window in the normal state is just shown; SW_SHOWNOACTIVATE keeps it from being
        // activated.
        SetWindowPos(
            hwnd, nullptr, 0, 0, 0, 0, flags | SWP_SHOWWINDOW | (cmd == SW_SHOWNOACTIVATE ? SWP_NOACTIVATE : 0));
        break;
    // Shown without restacking or activation.
    case SW_SHOWNA:
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        break;
    // Any other command, SW_SHOW among them, shows the window in place and activates a top-level
    // window.
    default:
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags | SWP_SHOWWINDOW);
        break;
    }
    return was_visible;
}

// Never restacks or activates; a FALSE repaint adds SWP_NOREDRAW.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(
        hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Remote windows are not handled here. TRUE is returned once the change is applied, even if a
// handler destroyed the window meanwhile.
BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = win(hwnd);
    if (!w) {
        return FALSE;
    }
    apply_window_pos(w, insert_after, x, y, cx, cy, flags);
    return TRUE;
}

// apply_window_pos activates only when SWP_SHOWWINDOW is set, so this call restacks without
// activating.
BOOL BringWindowToTop(HWND hwnd)
{
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The minimized and maximized positions are reported as -1,-1. The normal position is the saved
// rectangle when the window is minimized or maximized, and its current one otherwise.
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
    Window* w = win(hwnd);
    if (!w || !placement) {
        return FALSE;
    }
    placement->flags = 0;
    placement->showCmd = (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
        : (w->style & WS_MAXIMIZE)                ? SW_SHOWMAXIMIZED
        : (w->style & WS_VISIBLE)                 ? SW_SHOWNORMAL
                                                  : SW_HIDE;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    placement->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normal_rect : w->rect;
    return TRUE;
}

// A null handle stands for the desktop and gives the whole screen; a child's rectangle is
// converted to screen coordinates.
BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    Window* w = win(hwnd);
    if (!rect) {
        return FALSE;
    }
    if (!w) {
        if (hwnd) {
            return FALSE;
        }
        *rect = backend().screen_rect();  // the desktop
        return TRUE;
    }
    *rect = window_rect_screen(w);
    return TRUE;
}

// The client rectangle always starts at 0,0; for the desktop it is the screen's size.
BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    Window* w = win(hwnd);
    if (!rect) {
        return FALSE;
    }
    if (!w) {
        if (hwnd) {
            return FALSE;
        }
        RECT s = backend().screen_rect();
        *rect = RECT{0, 0, s.right - s.left, s.bottom - s.top};
        return TRUE;
    }
    *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

namespace {

// Moves the point by the window's client origin on the screen, times `sign`;
// the desktop's origin is the screen's.
BOOL shift_by_client_origin(HWND hwnd, LPPOINT point, int sign)
{
    // A null handle leaves the point as it is and succeeds, while an unknown non-null handle
    // fails.
    Window* w = win(hwnd);
    if (!point || (!w && hwnd)) {
        return FALSE;
    }
    if (w) {
        POINT o = client_origin_screen(w);
        point->x += sign * o.x;
        point->y += sign * o.y;
    }
    return TRUE;
}

}  // namespace

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    return shift_by_client_origin(hwnd, point, 1);
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    return shift_by_client_origin(hwnd, point, -1);
}

// A null handle means screen coordinates. From a client at 100,50 to one at 30,20, each point
// gains 70,30 and MAKELONG(70, 30) is returned, so a zero offset returns 0 just as a failure does.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    Window* f = win(from);
    Window* t = win(to);
    if ((from && !f) || (to && !t)) {
        return 0;
    }
    POINT a = f ? client_origin_screen(f) : POINT{0, 0};
    POINT b = t ? client_origin_screen(t) : POINT{0, 0};
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(dx, dy);
}

// Grows the rectangle by the frame insets for the style. With insets of 8, 31, 8 and 8, a client
// of 0,0,300,200 becomes -8,-31,308,208.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD ex_style)
{
    if (!rect) {
        return FALSE;
    }
    RECT in = frame_insets(style, ex_style, !(style & WS_CHILD), menu);
    rect->left -= in.left;
    rect->top -= in.top;
    rect->right += in.right;
    rect->bottom += in.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu)
{
    return AdjustWindowRectEx(rect, style, menu, 0);
}

// Only SPI_GETWORKAREA is answered; every other action returns FALSE and writes nothing.
BOOL SystemParametersInfoA(UINT action, UINT, LPVOID value, UINT)
{
    if (action == SPI_GETWORKAREA && value) {
        *static_cast<RECT*>(value) = backend().work_area();
        return TRUE;
    }
    return FALSE;
}
