// Window records and their life: handles, creation and destruction, the
// records' locks, visibility and enabling.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/internal/icons.h"
#include "platform/internal/instances.h"
#include "platform/internal/menu.h"
#include "platform/w32_process.h"

namespace w32i {

namespace {

// Maps each handle to its record. A record leaves the map when release_tree drops it, and win()
// also refuses records marked destroyed.
std::unordered_map<std::uintptr_t, Window*>& handles()
{
    static std::unordered_map<std::uintptr_t, Window*> h;
    return h;
}

// Handles start at a fixed base and only grow in steps of 2, so this code never hands out the same
// value twice.
std::uintptr_t next_handle = 0x20000;
// Counts the top-level windows placed by default; default_position cascades by it.
int default_position_step = 0;

}  // namespace

// Takes the window out of its sibling list but leaves its parent pointer set. DestroyWindow later
// reads that pointer, and SetParent overwrites it.
void unlink_window(Window* w)
{
    auto& list = w->parent ? w->parent->children : top_levels();
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

// Only ASCII A to Z are folded; every other byte, multibyte text included, is kept as is.
std::string lower(const std::string& s)
{
    std::string r = s;
    for (char& c : r) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return r;
}

// The top-level windows in stacking order, with the front as the top.
std::vector<Window*>& top_levels()
{
    static std::vector<Window*> t;
    return t;
}

// A handle that is unknown, or whose record is marked destroyed, gives null. Callers therefore
// never reach a record that is mid-teardown.
Window* win(HWND hwnd)
{
    auto it = handles().find(reinterpret_cast<std::uintptr_t>(hwnd));
    if (it == handles().end() || it->second->destroyed) {
        return nullptr;
    }
    return it->second;
}

// Climbs parents, not owners. A null window gives null, which CreateWindowExA uses to reject an
// unknown owner handle.
Window* root_of(Window* w)
{
    while (w && w->parent) {
        w = w->parent;
    }
    return w;
}

bool is_top_level(const Window* w)
{
    return w->parent == nullptr;
}

// A window counts as visible only if it and every ancestor have WS_VISIBLE.
bool visible_on_screen(const Window* w)
{
    for (; w; w = w->parent) {
        if (!(w->style & WS_VISIBLE)) {
            return false;
        }
    }
    return true;
}

// Locks keep a record alive while messages sent to it may destroy it. unlock frees the record when
// the count reaches 0 and release_tree has already marked it destroyed.
void lock(Window* w)
{
    ++w->locks;
}

void unlock(Window* w)
{
    if (--w->locks == 0 && w->destroyed) {
        delete w;
    }
}

// Only records still in the handle map are checked; released windows no longer hold their class.
bool class_in_use(const Wnd_class* c)
{
    for (auto& [h, w] : handles()) {
        if (w->cls == c) {
            return true;
        }
    }
    return false;
}

}  // namespace w32i

using namespace w32i;

namespace {

// WM_DESTROY goes to a window before its children. The child list is copied because handlers may
// change it, and children already destroyed are skipped.
void send_destroy(Window* w)
{
    Window_lock hold(w);
    send(w, WM_DESTROY, 0, 0);
    std::vector<Window*> kids = w->children;
    for (Window* c : kids) {
        if (!c->destroyed) {
            send_destroy(c);
        }
    }
}

// WM_NCDESTROY runs the other way: all descendants first, the window itself last.
void send_nc_destroy(Window* w)
{
    std::vector<Window*> kids = w->children;
    for (Window* c : kids) {
        if (!c->destroyed) {
            send_nc_destroy(c);
        }
    }
    Window_lock hold(w);
    send(w, WM_NCDESTROY, 0, 0);
}

// Releases children before their parent. For each record it drops the timers, queued messages,
// caret, DCs, handle, OS window and surface. The record is freed now unless a lock holds it, in
// which case the last unlock frees it.
void release_tree(Window* w)
{
    std::vector<Window*> kids = w->children;
    for (Window* c : kids) {
        release_tree(c);
    }
    w->children.clear();
    remove_timers_of(w->hwnd);
    forget_window_in_queue(w);
    caret_window_gone(w->hwnd);
    drop_dcs(w);
    handles().erase(reinterpret_cast<std::uintptr_t>(w->hwnd));
    w->os.reset();
    w->surface.reset();
    w->destroyed = true;
    if (w->locks == 0) {
        delete w;
    }
}

// Cascades new windows down and to the right by one caption-plus-frame height each, wrapping after
// 8. With a step of 25 and a work area at 0,0, the third window (n = 2) lands at 70,70 and the
// ninth returns to 20,20.
POINT default_position()
{
    RECT work = backend().work_area();
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    int n = default_position_step++ % 8;
    return POINT{work.left + 20 + n * step, work.top + 20 + n * step};
}

}  // namespace

namespace w32i {

void destroy_window_record(Window* w)
{
    release_tree(w);
}

}  // namespace w32i

HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
    int height, HWND parent_hwnd, HMENU menu, HINSTANCE instance, LPVOID param)
{
    Wnd_class* cls = find_class(class_name);
    if (!cls) {
        return nullptr;
    }
    Window* parent = nullptr;
    Window* owner = nullptr;
    // A child needs an existing parent. For any other window, a given parent handle becomes the
    // owner, raised to that window's root, so an owner is never a child window.
    if (style & WS_CHILD) {
        parent = win(parent_hwnd);
        if (!parent) {
            return nullptr;
        }
    } else if (parent_hwnd) {
        owner = root_of(win(parent_hwnd));
        if (!owner) {
            return nullptr;
        }
    }
    backend();

    auto* w = new Window;
    w->hwnd = reinterpret_cast<HWND>(next_handle);
    next_handle += 2;
    // The record can be found by handle from here on, so messages sent during creation reach it.
    handles()[reinterpret_cast<std::uintptr_t>(w->hwnd)] = w;
    w->cls = cls;
    w->parent = parent;
    w->owner = owner;
    // WS_VISIBLE is held back until creation succeeds, and the ShowWindow call near the end sets
    // it from the requested style.
    w->style = style & ~WS_VISIBLE;
    if (!(style & (WS_CHILD | WS_POPUP))) {
        w->style |= WS_CLIPSIBLINGS | WS_CAPTION;  // an overlapped window always has a caption
    }
    if (!(style & WS_CHILD) && (ex_style & WS_EX_DLGMODALFRAME)) {
        ex_style |= WS_EX_WINDOWEDGE;
    }
    w->ex_style = ex_style;
    w->proc = cls->proc;
    w->instance = instance;
    // The menu argument is stored as the id; it is read back after give_window_menu so that
    // CREATESTRUCT carries the stored value.
    w->id = reinterpret_cast<LONG_PTR>(menu);
    give_window_menu(w, menu);
    menu = reinterpret_cast<HMENU>(w->id);
    // The class's window extra bytes are made and zeroed.
    w->extra.assign(cls->wnd_extra, 0);
    if (parent) {
        parent->children.push_back(w);
    } else {
        // A new top-level window goes to the top of the order, and a new child goes to the bottom
        // of its siblings.
        top_levels().insert(top_levels().begin(), w);
    }

    if (!parent) {
        if (x == CW_USEDEFAULT) {
            POINT p = default_position();
            x = p.x;
            y = p.y;
        }
        // Width and height are defaulted together to three quarters of the work area, so a 1920 by
        // 1040 area gives 1440 by 780. Likewise y is replaced only when x is CW_USEDEFAULT.
        if (width == CW_USEDEFAULT) {
            RECT work = backend().work_area();
            width = (work.right - work.left) * 3 / 4;
            height = (work.bottom - work.top) * 3 / 4;
        }
    } else {
        // For a child, CW_USEDEFAULT means 0 for the position and for the size.
        if (x == CW_USEDEFAULT) {
            x = y = 0;
        }
        if (width == CW_USEDEFAULT) {
            width = height = 0;
        }
    }
    // A negative size becomes 0. The client area equals the whole rectangle until WM_NCCALCSIZE
    // answers.
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    w->client = w->rect;
    // Only a window without a parent gets a surface and an OS window.
    if (!parent) {
        w->surface = std::make_unique<Surface>();
        w->surface->resize(width, height);
        // A popup without a full caption is made as an OS popup; a captioned popup gets an
        // ordinary window.
        bool popup = (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION;
        w->os = backend().create_window(w->hwnd, w->rect, popup, ex_style & WS_EX_TOPMOST);
        if (w->os) {
            if (owner && owner->os) {
                w->os->set_transient_parent(owner->os.get());
            }
            // An integer-resource or null title is shown as empty on the OS window.
            w->os->set_title(window_name && !IS_INTRESOURCE(window_name) ? window_name : "");
            update_os_icon(w);
        }
    }

    // The lock keeps the record valid if a handler destroys the window, which is why each later
    // step checks destroyed.
    Window_lock hold(w);
    CREATESTRUCTA cs{param, instance, menu, parent_hwnd, height, width, y, x, static_cast<LONG>(style), window_name,
        class_name, ex_style};
    bool ok = true;
    // Before WM_NCCREATE, the size is clamped to the WM_GETMINMAXINFO track limits. If the minimum
    // were 112 by 27, a 50 by 20 request would become 112 by 27, and CREATESTRUCT, the surface and
    // the OS window all take the new size.
    if ((style & WS_THICKFRAME) || (style & WS_CAPTION) == WS_CAPTION) {
        MINMAXINFO mmi;
        fill_min_max(w, &mmi);
        send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        if (!w->destroyed) {
            int cx = std::min<int>(width, mmi.ptMaxTrackSize.x);
            int cy = std::min<int>(height, mmi.ptMaxTrackSize.y);
            cx = std::max<int>(cx, mmi.ptMinTrackSize.x);
            cy = std::max<int>(cy, mmi.ptMinTrackSize.y);
            if (cx != width || cy != height) {
                cs.cx = width = cx;
                cs.cy = height = cy;
                w->rect = RECT{x, y, x + width, y + height};
                if (w->surface) {
                    w->surface->resize(width, height);
                }
                if (w->os) {
                    w->os->set_geometry(w->rect);
                }
            }
        }
    }
    // Creation fails when WM_NCCREATE returns 0 or WM_CREATE returns -1. The window is then
    // destroyed here unless a handler already did so, and null is returned.
    if (!w->destroyed && !send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        ok = false;
    }
    if (ok && !w->destroyed) {
        RECT r = w->rect;
        // The client rectangle is the window rectangle less the frame, as the window's own
        // WM_NCCALCSIZE computes it.
        send(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
        w->client = r;
    }
    if (ok && !w->destroyed && send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        ok = false;
    }
    if (!ok || w->destroyed) {
        if (!w->destroyed) {
            DestroyWindow(w->hwnd);
        }
        return nullptr;
    }
    // WM_MOVE carries the client corner in the same coordinates as the window rectangle, which is
    // relative to the parent's client area for a child.
    send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    if (!w->destroyed) {
        POINT c{w->client.left, w->client.top};
        send(w, WM_MOVE, 0, MAKELPARAM(c.x, c.y));
    }
    // The parent hears of the new child unless WS_EX_NOPARENTNOTIFY is set: WM_CREATE and the id
    // in wParam, the child's handle in lParam.
    if (!w->destroyed && parent && !(ex_style & WS_EX_NOPARENTNOTIFY)) {
        send(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, w->id), reinterpret_cast<LPARAM>(w->hwnd));
    }
    if (!w->destroyed) {
        invalidate_frame(w);
        invalidate(w, nullptr, true, false);
    }
    // The show command follows the requested style, and maximized wins when both state bits are
    // set.
    if (!w->destroyed && (style & WS_VISIBLE)) {
        if (style & WS_MAXIMIZE) {
            ShowWindow(w->hwnd, SW_SHOWMAXIMIZED);
        } else if (style & WS_MINIMIZE) {
            ShowWindow(w->hwnd, SW_SHOWMINIMIZED);
        } else {
            ShowWindow(w->hwnd, SW_SHOW);
        }
    }
    if (!w->destroyed && !parent) {
        publish_instance_windows();  // a busy start-up is not taken for a process without windows
    }
    return w->destroyed ? nullptr : w->hwnd;
}

// A second call while destruction is under way returns FALSE. This stops re-entry from handlers
// and from the owned-window recursion.
BOOL DestroyWindow(HWND hwnd)
{
    Window* w = win(hwnd);
    if (!w || w->destroying) {
        return FALSE;
    }
    w->destroying = true;
    Window_lock hold(w);
    if (w->parent && !(w->ex_style & WS_EX_NOPARENTNOTIFY)) {
        send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->id), reinterpret_cast<LPARAM>(hwnd));
    }
    // Owned top-level windows go first. The list is copied because each destruction edits
    // top_levels.
    if (!w->parent) {
        std::vector<Window*> owned;
        for (Window* t : top_levels()) {
            if (t->owner == w) {
                owned.push_back(t);
            }
        }
        for (Window* t : owned) {
            if (!t->destroyed) {
                DestroyWindow(t->hwnd);
            }
        }
    }
    // A visible window is hidden through SetWindowPos, which itself moves focus and activation
    // away; a hidden one needs only window_going_away.
    if (w->style & WS_VISIBLE) {
        SetWindowPos(
            hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        window_going_away(w);
    }
    // The order is: WM_DESTROY down the tree, WM_NCDESTROY back up, both menus dropped, owners
    // cleared, unlinked, and only then are the records released.
    send_destroy(w);
    send_nc_destroy(w);
    window_menu_gone(w);
    system_menu_gone(w);
    // Any window still naming this one as owner, such as one created during the destroy messages,
    // is cut loose before the record goes.
    for (Window* t : top_levels()) {
        if (t->owner == w) {
            t->owner = nullptr;
        }
    }
    unlink_window(w);
    // unlink_window leaves the parent pointer set, so this still tells whether the window was
    // top-level.
    if (!w->parent) {
        publish_instance_windows();
    }
    release_tree(w);
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    return win(hwnd) != nullptr || is_remote_window(hwnd);
}

// A remote window checks only its own WS_VISIBLE, while a local window also needs every ancestor
// visible.
BOOL IsWindowVisible(HWND hwnd)
{
    if (is_remote_window(hwnd)) {
        return (remote_style(hwnd) & WS_VISIBLE) != 0;
    }
    Window* w = win(hwnd);
    return w && visible_on_screen(w);
}

BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = win(hwnd);
    return w && !(w->style & WS_DISABLED);
}

// Returns the previous state rather than success: nonzero means the window was disabled. Enabling
// clears the style before WM_ENABLE. Disabling first sends WM_CANCELMODE, then sets the style,
// takes focus from the window or any descendant, releases its capture and ends pointer tracking.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = win(hwnd);
    if (!w) {
        return FALSE;
    }
    BOOL was_disabled = (w->style & WS_DISABLED) != 0;
    if (enable && was_disabled) {
        w->style &= ~WS_DISABLED;
        send(w, WM_ENABLE, TRUE, 0);
    } else if (!enable && !was_disabled) {
        send(w, WM_CANCELMODE, 0, 0);
        // WM_CANCELMODE may destroy the window, and then nothing more is done.
        if (w->destroyed) {
            return was_disabled;
        }
        w->style |= WS_DISABLED;
        Window* f = focus_window();
        if (f && (f == w || IsChild(hwnd, f->hwnd))) {
            SetFocus(nullptr);
        }
        if (Window* c = capture_window(); c == w) {
            ReleaseCapture();
        }
        // A disabled window takes no mouse: for the window inside it that
        // follows the pointer (a cell's tip), the pointer has left.
        end_mouse_tracking_within(w);
        send(w, WM_ENABLE, FALSE, 0);
    }
    return was_disabled;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD process)
{
    // Returns 1 whenever a process id is known and 0 otherwise, never a real thread id. The
    // process id, even 0, is still written when asked for.
    DWORD pid = win(hwnd) ? GetCurrentProcessId() : remote_process(hwnd);
    if (process) {
        *process = pid;
    }
    return pid ? 1 : 0;
}
