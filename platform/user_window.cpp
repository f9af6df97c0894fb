// Class registry, window records and the window tree: creation, destruction,
// relations, window longs, text, placement and geometry queries.
#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

#include "platform/internal/icons.h"
#include "platform/internal/instances.h"
#include "platform/internal/mdi.h"
#include "platform/internal/menu.h"
#include "platform/w32_process.h"

namespace w32i {

namespace {

std::vector<std::unique_ptr<Wnd_class>>& classes()
{
    static std::vector<std::unique_ptr<Wnd_class>> c;
    return c;
}

std::unordered_map<std::uintptr_t, Window*>& handles()
{
    static std::unordered_map<std::uintptr_t, Window*> h;
    return h;
}

std::uintptr_t next_handle = 0x20000;
ATOM next_atom = 0xC000;
int default_position_step = 0;

Wnd_class* find_class(LPCSTR name)
{
    register_system_classes();
    if (!name) {
        return nullptr;
    }
    if (IS_INTRESOURCE(name)) {
        for (auto& c : classes()) {
            if (c->atom == (ATOM)(ULONG_PTR)name) {
                return c.get();
            }
        }
        return nullptr;
    }
    std::string key = lower(name);
    for (auto& c : classes()) {
        if (lower(c->name) == key) {
            return c.get();
        }
    }
    return nullptr;
}

LONG_PTR* extra_slot(Window* w, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
        return nullptr;
    }
    return reinterpret_cast<LONG_PTR*>(w->extra.data() + index);
}

// A slot of the class's extra bytes, or null when the index is outside them
// or not on a slot's boundary.
LONG_PTR* class_slot(Wnd_class* c, int index)
{
    if (index < 0 || index % sizeof(LONG_PTR) != 0 || index / sizeof(LONG_PTR) >= c->extra.size()) {
        return nullptr;
    }
    return &c->extra[index / sizeof(LONG_PTR)];
}

void unlink(Window* w)
{
    auto& list = w->parent ? w->parent->children : top_levels();
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

}  // namespace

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

std::vector<Window*>& top_levels()
{
    static std::vector<Window*> t;
    return t;
}

Window* win(HWND hwnd)
{
    auto it = handles().find(reinterpret_cast<std::uintptr_t>(hwnd));
    if (it == handles().end() || it->second->destroyed) {
        return nullptr;
    }
    return it->second;
}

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

bool visible_on_screen(const Window* w)
{
    for (; w; w = w->parent) {
        if (!(w->style & WS_VISIBLE)) {
            return false;
        }
    }
    return true;
}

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

POINT window_origin_in_root(const Window* w)
{
    if (!w->parent) {
        return POINT{0, 0};
    }
    POINT c = client_origin_in_root(w->parent);
    return POINT{c.x + w->rect.left, c.y + w->rect.top};
}

POINT client_origin_in_root(const Window* w)
{
    POINT o = window_origin_in_root(w);
    return POINT{o.x + w->client.left - w->rect.left, o.y + w->client.top - w->rect.top};
}

POINT client_origin_screen(const Window* w)
{
    const Window* r = w;
    while (r->parent) {
        r = r->parent;
    }
    POINT o = client_origin_in_root(w);
    return POINT{o.x + r->rect.left, o.y + r->rect.top};
}

RECT window_rect_screen(const Window* w)
{
    if (!w->parent) {
        return w->rect;
    }
    POINT c = client_origin_screen(w->parent);
    return rect_offset(w->rect, c.x, c.y);
}

void fill_min_max(Window* w, MINMAXINFO* mmi)
{
    if (w->parent) {
        // A maximized child fills its parent's client area, frame and caption outside it.
        RECT in = frame_insets(w->style, w->ex_style, false, false);
        RECT pc;
        GetClientRect(w->parent->hwnd, &pc);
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

// Moves, sizes, restacks, shows or hides one window and tells it.
void apply_window_pos(Window* w, HWND after, int x, int y, int cx, int cy, UINT flags)
{
    Window_lock hold(w);
    WINDOWPOS wp{w->hwnd, after, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE) {
        wp.x = w->rect.left;
        wp.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = w->rect.right - w->rect.left;
        wp.cy = w->rect.bottom - w->rect.top;
    }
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
    flags = wp.flags;
    wp.cx = std::max(0, wp.cx);
    wp.cy = std::max(0, wp.cy);

    bool was_visible = visible_on_screen(w);
    RECT old_rect = w->rect;
    RECT old_client = w->client;
    RECT new_rect{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    bool moved = new_rect.left != old_rect.left || new_rect.top != old_rect.top;
    bool sized = (new_rect.right - new_rect.left) != (old_rect.right - old_rect.left)
        || (new_rect.bottom - new_rect.top) != (old_rect.bottom - old_rect.top);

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
        window_going_away(w);  // sends focus and activation messages
        if (w->destroyed) {
            return;
        }
        w->style &= ~WS_VISIBLE;
    }
    bool now_visible = visible_on_screen(w);

    bool redraw = !(flags & SWP_NOREDRAW);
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
        }
    }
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
    wp.x = w->rect.left;
    wp.y = w->rect.top;
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
    refresh_dcs(root_of(w));
    send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));

    if (!w->destroyed && !w->parent && (flags & SWP_SHOWWINDOW) && !(flags & SWP_NOACTIVATE)) {
        activate(w, WA_ACTIVE);
    }
}

void destroy_window_record(Window* w);

}  // namespace w32i

using namespace w32i;

namespace {

bool valid_name(LPCSTR name)
{
    return name && (IS_INTRESOURCE(name) || name[0]);
}

ATOM register_class(const WNDCLASSEXA& wc, bool system)
{
    if (!valid_name(wc.lpszClassName) || IS_INTRESOURCE(wc.lpszClassName) || !wc.lpfnWndProc) {
        return 0;
    }
    if (!system) {
        register_system_classes();
    }
    std::string key = lower(wc.lpszClassName);
    for (auto& c : classes()) {
        if (lower(c->name) == key && (c->system || c->instance == wc.hInstance)) {
            return 0;  // already registered
        }
    }
    auto c = std::make_unique<Wnd_class>();
    c->atom = next_atom++;
    c->name = wc.lpszClassName;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->cls_extra = std::max(0, wc.cbClsExtra);
    c->wnd_extra = std::max(0, wc.cbWndExtra);
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->icon_small = wc.hIconSm;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    if (wc.lpszMenuName) {
        if (IS_INTRESOURCE(wc.lpszMenuName)) {
            c->menu_int = wc.lpszMenuName;
        } else {
            c->menu_name = wc.lpszMenuName;
        }
    }
    c->extra.assign((c->cls_extra + sizeof(LONG_PTR) - 1) / sizeof(LONG_PTR), 0);
    c->system = system;
    ATOM a = c->atom;
    classes().push_back(std::move(c));
    return a;
}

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

POINT default_position()
{
    RECT work = backend().work_area();
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    int n = default_position_step++ % 8;
    return POINT{work.left + 20 + n * step, work.top + 20 + n * step};
}

}  // namespace

namespace w32i {

WNDPROC register_system_class(const char* name, WNDPROC proc, UINT style, int extra, HBRUSH background, LPCSTR cursor)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extra;
    wc.hCursor = LoadCursorA(nullptr, cursor);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    register_class(wc, true);
    return proc;
}

void destroy_window_record(Window* w)
{
    release_tree(w);
}

}  // namespace w32i

ATOM RegisterClassExA(const WNDCLASSEXA* wc)
{
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
        return 0;
    }
    return register_class(*wc, false);
}

ATOM RegisterClassA(const WNDCLASSA* wc)
{
    if (!wc) {
        return 0;
    }
    WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
        wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
    return register_class(ex, false);
}

BOOL UnregisterClassA(LPCSTR class_name, HINSTANCE)
{
    Wnd_class* c = find_class(class_name);
    if (!c || c->system) {
        return FALSE;
    }
    for (auto& [h, w] : handles()) {
        if (w->cls == c) {
            return FALSE;  // still in use
        }
    }
    auto& list = classes();
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
    return TRUE;
}

BOOL GetClassInfoExA(HINSTANCE, LPCSTR class_name, LPWNDCLASSEXA wc)
{
    Wnd_class* c = find_class(class_name);
    if (!c || !wc) {
        return FALSE;
    }
    wc->cbSize = sizeof(WNDCLASSEXA);
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = c->cls_extra;
    wc->cbWndExtra = c->wnd_extra;
    wc->hInstance = c->instance;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    wc->lpszMenuName = c->menu_name.empty() ? c->menu_int : c->menu_name.c_str();
    wc->lpszClassName = c->name.c_str();
    wc->hIconSm = c->icon_small;
    return c->atom;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR class_name, LPWNDCLASSA wc)
{
    WNDCLASSEXA ex;
    if (!wc || !GetClassInfoExA(instance, class_name, &ex)) {
        return FALSE;
    }
    *wc = WNDCLASSA{ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance, ex.hIcon, ex.hCursor,
        ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return TRUE;
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int size)
{
    Window* w = win(hwnd);
    std::string name;
    if (w) {
        name = w->cls->name;
    } else if (!remote_class_name(hwnd, name)) {
        return 0;
    }
    if (!buffer || size <= 0) {
        return 0;
    }
    int n = std::min<int>(size - 1, static_cast<int>(name.size()));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = 0;
    return n;
}

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index)
{
    Window* w = win(hwnd);
    if (!w) {
        return 0;
    }
    Wnd_class* c = w->cls;
    switch (index) {
    case GCLP_MENUNAME:
        return reinterpret_cast<ULONG_PTR>(c->menu_name.empty() ? c->menu_int : c->menu_name.c_str());
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(c->background);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCLP_HICONSM:
        return reinterpret_cast<ULONG_PTR>(c->icon_small);
    case GCLP_HMODULE:
        return reinterpret_cast<ULONG_PTR>(c->instance);
    case GCL_CBWNDEXTRA:
        return c->wnd_extra;
    case GCL_CBCLSEXTRA:
        return c->cls_extra;
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_STYLE:
        return c->style;
    default:
        if (LONG_PTR* slot = class_slot(c, index)) {
            return *slot;
        }
        return 0;
    }
}

ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = win(hwnd);
    if (!w) {
        return 0;
    }
    Wnd_class* c = w->cls;
    ULONG_PTR old = GetClassLongPtrA(hwnd, index);
    switch (index) {
    case GCLP_HBRBACKGROUND:
        c->background = reinterpret_cast<HBRUSH>(value);
        break;
    case GCLP_HCURSOR:
        c->cursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCLP_HICON:
        c->icon = reinterpret_cast<HICON>(value);
        break;
    case GCLP_HICONSM:
        c->icon_small = reinterpret_cast<HICON>(value);
        break;
    case GCLP_WNDPROC:
        c->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GCL_STYLE:
        c->style = static_cast<UINT>(value);
        break;
    default:
        if (LONG_PTR* slot = class_slot(c, index)) {
            *slot = value;
        } else {
            return 0;
        }
    }
    return old;
}

HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
    int height, HWND parent_hwnd, HMENU menu, HINSTANCE instance, LPVOID param)
{
    Wnd_class* cls = find_class(class_name);
    if (!cls) {
        return nullptr;
    }
    Window* parent = nullptr;
    Window* owner = nullptr;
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
    handles()[reinterpret_cast<std::uintptr_t>(w->hwnd)] = w;
    w->cls = cls;
    w->parent = parent;
    w->owner = owner;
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
    w->id = reinterpret_cast<LONG_PTR>(menu);
    give_window_menu(w, menu);
    menu = reinterpret_cast<HMENU>(w->id);
    w->extra.assign(cls->wnd_extra, 0);
    if (parent) {
        parent->children.push_back(w);
    } else {
        top_levels().insert(top_levels().begin(), w);
    }

    if (!parent) {
        if (x == CW_USEDEFAULT) {
            POINT p = default_position();
            x = p.x;
            y = p.y;
        }
        if (width == CW_USEDEFAULT) {
            RECT work = backend().work_area();
            width = (work.right - work.left) * 3 / 4;
            height = (work.bottom - work.top) * 3 / 4;
        }
    } else {
        if (x == CW_USEDEFAULT) {
            x = y = 0;
        }
        if (width == CW_USEDEFAULT) {
            width = height = 0;
        }
    }
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    w->client = w->rect;
    if (!parent) {
        w->surface = std::make_unique<Surface>();
        w->surface->resize(width, height);
        bool popup = (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION;
        w->os = backend().create_window(w->hwnd, w->rect, popup, ex_style & WS_EX_TOPMOST);
        if (w->os) {
            if (owner && owner->os) {
                w->os->set_transient_parent(owner->os.get());
            }
            w->os->set_title(window_name && !IS_INTRESOURCE(window_name) ? window_name : "");
            update_os_icon(w);
        }
    }

    Window_lock hold(w);
    CREATESTRUCTA cs{param, instance, menu, parent_hwnd, height, width, y, x, static_cast<LONG>(style), window_name,
        class_name, ex_style};
    bool ok = true;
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
    if (!w->destroyed && !send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        ok = false;
    }
    if (ok && !w->destroyed) {
        RECT r = w->rect;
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
    send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    if (!w->destroyed) {
        POINT c{w->client.left, w->client.top};
        send(w, WM_MOVE, 0, MAKELPARAM(c.x, c.y));
    }
    if (!w->destroyed && parent && !(ex_style & WS_EX_NOPARENTNOTIFY)) {
        send(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, w->id), reinterpret_cast<LPARAM>(w->hwnd));
    }
    if (!w->destroyed) {
        invalidate_frame(w);
        invalidate(w, nullptr, true, false);
    }
    if (!w->destroyed && (style & WS_VISIBLE)) {
        if (style & WS_MAXIMIZE) {
            ShowWindow(w->hwnd, SW_SHOWMAXIMIZED);
        } else if (style & WS_MINIMIZE) {
            ShowWindow(w->hwnd, SW_SHOWMINIMIZED);
        } else {
            ShowWindow(w->hwnd, SW_SHOW);
        }
    }
    return w->destroyed ? nullptr : w->hwnd;
}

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
    if (w->style & WS_VISIBLE) {
        SetWindowPos(
            hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        window_going_away(w);
    }
    send_destroy(w);
    send_nc_destroy(w);
    window_menu_gone(w);
    for (Window* t : top_levels()) {
        if (t->owner == w) {
            t->owner = nullptr;
        }
    }
    unlink(w);
    release_tree(w);
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    return win(hwnd) != nullptr || is_remote_window(hwnd);
}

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
        send(w, WM_ENABLE, FALSE, 0);
    }
    return was_disabled;
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    Window* w = win(hwnd);
    Window* p = win(parent);
    if (!w || !p) {
        return FALSE;
    }
    for (Window* a = w->parent; a; a = a->parent) {
        if (a == p) {
            return TRUE;
        }
    }
    return FALSE;
}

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

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD process)
{
    DWORD pid = win(hwnd) ? GetCurrentProcessId() : remote_process(hwnd);
    if (process) {
        *process = pid;
    }
    return pid ? 1 : 0;
}

HWND GetParent(HWND hwnd)
{
    Window* w = win(hwnd);
    if (!w) {
        return nullptr;
    }
    if (w->style & WS_CHILD) {
        return w->parent ? w->parent->hwnd : nullptr;
    }
    if (w->style & WS_POPUP) {
        return w->owner ? w->owner->hwnd : nullptr;
    }
    return nullptr;
}

HWND SetParent(HWND hwnd, HWND new_parent)
{
    Window* w = win(hwnd);
    Window* p = new_parent ? win(new_parent) : nullptr;
    if (!w || (new_parent && !p) || !w->parent || !p) {
        return nullptr;  // only child windows move between parents
    }
    HWND old = w->parent->hwnd;
    bool vis = w->style & WS_VISIBLE;
    if (vis) {
        ShowWindow(hwnd, SW_HIDE);
    }
    unlink(w);
    w->parent = p;
    p->children.insert(p->children.begin(), w);
    if (vis) {
        ShowWindow(hwnd, SW_SHOWNA);
    }
    return old;
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = win(hwnd);
    if (!w) {
        return nullptr;
    }
    if (cmd == GW_CHILD) {
        return w->children.empty() ? nullptr : w->children.front()->hwnd;
    }
    if (cmd == GW_OWNER) {
        return w->owner ? w->owner->hwnd : nullptr;
    }
    auto& list = w->parent ? w->parent->children : top_levels();
    auto it = std::find(list.begin(), list.end(), w);
    switch (cmd) {
    case GW_HWNDFIRST:
        return list.front()->hwnd;
    case GW_HWNDLAST:
        return list.back()->hwnd;
    case GW_HWNDNEXT:
        return it + 1 < list.end() ? (*(it + 1))->hwnd : nullptr;
    case GW_HWNDPREV:
        return it > list.begin() ? (*(it - 1))->hwnd : nullptr;
    case GW_ENABLEDPOPUP:
        for (Window* t : top_levels()) {
            if (t->owner == w && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)) {
                return t->hwnd;
            }
        }
        return nullptr;
    }
    return nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    Window* w = win(hwnd);
    if (!w) {
        return nullptr;
    }
    switch (flags) {
    case GA_PARENT:
        return w->parent ? w->parent->hwnd : GetDesktopWindow();
    case GA_ROOT:
        return root_of(w)->hwnd;
    case GA_ROOTOWNER: {
        Window* r = root_of(w);
        while (r->owner) {
            r = r->owner;
        }
        return r->hwnd;
    }
    }
    return nullptr;
}

HWND GetTopWindow(HWND hwnd)
{
    if (!hwnd) {
        return top_levels().empty() ? nullptr : top_levels().front()->hwnd;
    }
    return GetWindow(hwnd, GW_CHILD);
}

// The desktop is not a window of ours; it is the null handle with the screen's size.
HWND GetDesktopWindow(void)
{
    return nullptr;
}

namespace {

bool matches(Window* w, LPCSTR class_name, LPCSTR window_name)
{
    if (class_name) {
        if (IS_INTRESOURCE(class_name)) {
            if (w->cls->atom != (ATOM)(ULONG_PTR)class_name) {
                return false;
            }
        } else if (lower(class_name) != lower(w->cls->name)) {
            return false;
        }
    }
    return !window_name || w->text == window_name;
}

}  // namespace

HWND FindWindowA(LPCSTR class_name, LPCSTR window_name)
{
    for (Window* t : top_levels()) {
        if (matches(t, class_name, window_name)) {
            return t->hwnd;
        }
    }
    // Then the windows of the program's other processes.
    for (HWND h : remote_windows()) {
        std::string cls, title;
        remote_class_name(h, cls);
        remote_title(h, title);
        if ((!class_name || (!IS_INTRESOURCE(class_name) && lower(class_name) == lower(cls)))
            && (!window_name || title == window_name)) {
            return h;
        }
    }
    return nullptr;
}

HWND FindWindowExA(HWND parent, HWND child_after, LPCSTR class_name, LPCSTR window_name)
{
    std::vector<Window*>* list = &top_levels();
    if (parent) {
        Window* p = win(parent);
        if (!p) {
            return nullptr;
        }
        list = &p->children;
    }
    bool started = child_after == nullptr;
    for (Window* c : *list) {
        if (!started) {
            started = c->hwnd == child_after;
            continue;
        }
        if (matches(c, class_name, window_name)) {
            return c->hwnd;
        }
    }
    return nullptr;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param)
{
    std::vector<HWND> list;
    for (Window* t : top_levels()) {
        list.push_back(t->hwnd);
    }
    // The program's other processes' windows follow this one's.
    for (HWND h : remote_windows()) {
        list.push_back(h);
    }
    for (HWND h : list) {
        if (IsWindow(h) && !proc(h, param)) {
            return FALSE;
        }
    }
    return TRUE;
}

namespace {
void collect(Window* w, std::vector<HWND>& out)
{
    for (Window* c : w->children) {
        out.push_back(c->hwnd);
        collect(c, out);
    }
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param)
{
    Window* p = win(parent);
    if (!p) {
        return EnumWindows(proc, param);
    }
    std::vector<HWND> list;
    collect(p, list);
    for (HWND h : list) {
        if (IsWindow(h) && !proc(h, param)) {
            return FALSE;
        }
    }
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    Window* d = win(dialog);
    if (!d) {
        return nullptr;
    }
    for (Window* c : d->children) {
        if (static_cast<int>(c->id) == id) {
            return c->hwnd;
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = win(hwnd);
    return w && w->parent ? static_cast<int>(w->id) : 0;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wparam, LPARAM lparam)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageA(item, msg, wparam, lparam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        return FALSE;
    }
    SendMessageA(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(SendMessageA(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id)
{
    for (int id = first_id; id <= last_id; ++id) {
        if (HWND item = GetDlgItem(dialog, id)) {
            SendMessageA(item, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    return TRUE;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text)
{
    if (!win(hwnd)) {
        return FALSE;
    }
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size)
{
    if (!buffer || size <= 0) {
        return 0;
    }
    buffer[0] = 0;
    if (std::string title; !win(hwnd) && remote_title(hwnd, title)) {
        int n = std::min<int>(size - 1, static_cast<int>(title.size()));
        std::memcpy(buffer, title.data(), n);
        buffer[n] = 0;
        return n;
    }
    if (!win(hwnd)) {
        return 0;
    }
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd)
{
    if (std::string title; !win(hwnd) && remote_title(hwnd, title)) {
        return static_cast<int>(title.size());
    }
    if (!win(hwnd)) {
        return 0;
    }
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextA(item, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        if (buffer && size > 0) {
            buffer[0] = 0;
        }
        return 0;
    }
    return GetWindowTextA(item, buffer, size);
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index)
{
    Window* w = win(hwnd);
    if (!w) {
        return 0;
    }
    switch (index) {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->parent ? w->parent->hwnd : w->owner ? w->owner->hwnd : nullptr);
    case GWL_ID:
        return w->id;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(static_cast<LONG>(w->ex_style));
    case GWL_USERDATA:
        return w->userdata;
    default:
        if (LONG_PTR* slot = extra_slot(w, index)) {
            return *slot;
        }
        return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = win(hwnd);
    if (!w) {
        return 0;
    }
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    switch (index) {
    case GWL_WNDPROC:
        w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWL_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWL_HWNDPARENT:
        if (!w->parent) {
            w->owner = root_of(win(reinterpret_cast<HWND>(value)));
        }
        break;
    case GWL_ID:
        w->id = value;
        break;
    case GWL_USERDATA:
        w->userdata = value;
        break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        STYLESTRUCT ss{static_cast<DWORD>(old), static_cast<DWORD>(value)};
        Window_lock hold(w);
        send(w, WM_STYLECHANGING, index, reinterpret_cast<LPARAM>(&ss));
        if (!w->destroyed) {
            if (index == GWL_STYLE) {
                // Visibility and the child bit change only through their own calls.
                DWORD keep = WS_VISIBLE | WS_CHILD;
                w->style = (ss.styleNew & ~keep) | (w->style & keep);
            } else {
                w->ex_style = ss.styleNew;
            }
            send(w, WM_STYLECHANGED, index, reinterpret_cast<LPARAM>(&ss));
        }
        break;
    }
    default:
        if (LONG_PTR* slot = extra_slot(w, index)) {
            *slot = value;
        } else {
            return 0;
        }
    }
    return old;
}

LONG_PTR GetWindowLongA(HWND hwnd, int index)
{
    return GetWindowLongPtrA(hwnd, index);
}
LONG_PTR SetWindowLongA(HWND hwnd, int index, LONG_PTR value)
{
    return SetWindowLongPtrA(hwnd, index, value);
}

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
        if (was_visible) {
            bool active = active_window() == w;
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags | SWP_HIDEWINDOW | SWP_NOACTIVATE);
            if (active && !w->destroyed) {
                activate(nullptr, WA_ACTIVE);
            }
        }
        break;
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
                w->os->activate();
            }
            break;
        }
        SetWindowPos(
            hwnd, nullptr, 0, 0, 0, 0, flags | SWP_SHOWWINDOW | (cmd == SW_SHOWNOACTIVATE ? SWP_NOACTIVATE : 0));
        break;
    case SW_SHOWNA:
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        break;
    default:
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags | SWP_SHOWWINDOW);
        break;
    }
    return was_visible;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(
        hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = win(hwnd);
    if (!w) {
        return FALSE;
    }
    apply_window_pos(w, insert_after, x, y, cx, cy, flags);
    return TRUE;
}

BOOL BringWindowToTop(HWND hwnd)
{
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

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

namespace {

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

}  // namespace

namespace w32i {

// The deepest visible, enabled window under a screen point, within top.
Window* window_at(Window* top, POINT screen)
{
    if (!top || !(top->style & WS_VISIBLE) || !rect_contains(top->rect, screen)) {
        return nullptr;
    }
    Window* w = top;
    for (;;) {
        POINT o = client_origin_screen(w);
        POINT p{screen.x - o.x, screen.y - o.y};
        if (!rect_contains(RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top}, p)) {
            return w;
        }
        Window* c = child_at(w, p, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!c || (c->style & WS_DISABLED)) {
            return w;
        }
        w = c;
    }
}

// Where a point goes on when the window there answers HTTRANSPARENT: the
// windows below it among its siblings, else its parent; below a top-level
// window (a tip laid over a cell), the top-level windows under it.
Window* window_below(Window* w, POINT screen)
{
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
        if (c->style & WS_DISABLED) {
            return parent;
        }
        Window* deepest = c;
        for (;;) {
            POINT co = client_origin_screen(deepest);
            POINT cp{screen.x - co.x, screen.y - co.y};
            RECT client{
                0, 0, deepest->client.right - deepest->client.left, deepest->client.bottom - deepest->client.top};
            Window* next
                = rect_contains(client, cp) ? child_at(deepest, cp, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT) : nullptr;
            if (!next || (next->style & WS_DISABLED)) {
                return deepest;
            }
            deepest = next;
        }
    }
    return parent;
}

}  // namespace w32i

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
    if (!p) {
        return nullptr;
    }
    if (!rect_contains(RECT{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top}, point)) {
        return nullptr;
    }
    Window* c = child_at(p, point, flags);
    return c ? c->hwnd : parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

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

BOOL SystemParametersInfoA(UINT action, UINT, LPVOID value, UINT)
{
    if (action == SPI_GETWORKAREA && value) {
        *static_cast<RECT*>(value) = backend().work_area();
        return TRUE;
    }
    return FALSE;
}
