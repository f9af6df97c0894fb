// The multiple-document interface: the MDICLIENT window that holds a
// frame's child windows, activates one of them at a time, lists them in the
// frame's window menu, maximizes, arranges and scrolls them; the default
// processing of the frame and of the children; the MDI keys. While the
// active child is maximized, its system menu stands at the frame's menu bar
// position 0 (drawn as its icon), its caption buttons at the bar's right
// end, and the frame's caption shows its title in brackets.
#include <algorithm>
#include <map>
#include <memory>

#include "platform/internal/mdi.h"
#include "platform/internal/menu.h"
#include "platform/w32_mdi.h"

namespace w32i {

namespace {

// Registered by register_mdiclient_class with mdiclient_proc as its procedure.
const char mdiclient_class[] = "MDICLIENT";
// Posted to the client when its active child went without WM_MDIDESTROY.
const UINT msg_activate_top = 0x03F1;
// Pixels moved per scroll line in scroll().
const int scroll_line = 16;

// Per-client state, created on the client's WM_NCCREATE and erased on its WM_NCDESTROY. A child's
// position in children, added to first_id, is both its window id and its window-menu command id.
struct Mdi_client {
    HWND client = nullptr;
    HMENU window_menu = nullptr;
    UINT first_id = 0;
    HWND active = nullptr;
    std::vector<HWND> children;  // in the order of their ids
    HWND maximized = nullptr;  // the child whose items stand in the frame's bar
    int listed = 0;  // items appended to the window menu, its separator included
    bool scrolling = false;  // the scroll bars are being recalculated
};

// Keyed by client handle. Erasing a record frees it, so handlers whose calls may destroy the
// client look the record up again through record() before touching it.
std::map<HWND, std::unique_ptr<Mdi_client>>& clients()
{
    static std::map<HWND, std::unique_ptr<Mdi_client>> c;
    return c;
}

Mdi_client* record(HWND client)
{
    auto it = clients().find(client);
    return it == clients().end() ? nullptr : it->second.get();
}

bool is_mdi_child(const Window* w)
{
    return w && (w->ex_style & WS_EX_MDICHILD) && w->parent;
}

// The record of a child's client; a child not yet listed is appended (its
// first messages arrive before WM_MDICREATE has its handle).
Mdi_client* record_of_child(const Window* child)
{
    if (!is_mdi_child(child)) {
        return nullptr;
    }
    Mdi_client* c = record(child->parent->hwnd);
    // A destroyed child is not appended, so the messages it receives while it goes do not list it
    // again.
    if (c && !child->destroyed && std::find(c->children.begin(), c->children.end(), child->hwnd) == c->children.end()) {
        c->children.push_back(child->hwnd);
    }
    return c;
}

Window* frame_of(const Mdi_client& c)
{
    Window* client = win(c.client);
    return client ? client->parent : nullptr;
}

// Whether the frame and client are still there to show anything.
bool alive(const Mdi_client& c)
{
    Window* client = win(c.client);
    // False while the client or its top-level window is being destroyed; redraws, posts and menu
    // rebuilds are skipped then.
    return client && !client->destroying && !root_of(client)->destroying;
}

// The listed children that are shown, topmost first.
std::vector<HWND> z_order(const Mdi_client& c, bool with_minimized)
{
    std::vector<HWND> out;
    Window* client = win(c.client);
    if (!client) {
        return out;
    }
    // The client's children list is taken as z-order, topmost first; only children present in the
    // record are returned.
    for (Window* w : client->children) {
        if (is_mdi_child(w) && (w->style & WS_VISIBLE) && (with_minimized || !(w->style & WS_MINIMIZE))
            && std::find(c.children.begin(), c.children.end(), w->hwnd) != c.children.end()) {
            out.push_back(w->hwnd);
        }
    }
    return out;
}

RECT client_area(const Mdi_client& c)
{
    RECT r{0, 0, 0, 0};
    GetClientRect(c.client, &r);
    return r;
}

int icon_width()
{
    return GetSystemMetrics(SM_CXMINIMIZED);
}

int icon_height()
{
    return GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
}

// The area that arranging fills: the client area above the row of icons.
RECT arrange_area(const Mdi_client& c)
{
    RECT r = client_area(c);
    bool icons = false;
    for (HWND h : c.children) {
        // Only children both visible and minimized count as icons; with any, one icon row's height
        // is taken off the bottom, never past the top.
        if (Window* w = win(h); w && (w->style & (WS_MINIMIZE | WS_VISIBLE)) == (WS_MINIMIZE | WS_VISIBLE)) {
            icons = true;
        }
    }
    if (icons) {
        r.bottom = std::max(r.top, r.bottom - icon_height());
    }
    return r;
}

void update_frame_caption(const Mdi_client& c)
{
    Window* f = frame_of(c);
    if (!f) {
        return;
    }
    if (f->os) {
        f->os->set_title(caption_text(f));
    }
    invalidate_frame(f);
}

std::string escape_ampersands(const std::string& s)
{
    std::string out;
    for (char ch : s) {
        out += ch;
        // Ampersands are doubled so that a title shows as written in the menu: "R&D" becomes
        // "R&&D".
        if (ch == '&') {
            out += '&';
        }
    }
    return out;
}

// The children's list at the end of the window menu: a separator, then
// "&1 title" ..., the active child checked.
void refresh_window_menu(Mdi_client& c)
{
    Menu* m = menu_of(c.window_menu);
    if (!m) {
        return;
    }
    // Only the tail this code appended is cut: a menu of 5 own items plus a separator and 3
    // children has 9 items, listed 4, so 5 are kept.
    int keep = std::max(0, static_cast<int>(m->items.size()) - c.listed);
    m->items.resize(static_cast<std::size_t>(keep));
    c.listed = 0;
    if (c.children.empty()) {
        return;
    }
    Menu_item sep;
    sep.flags = MF_SEPARATOR;
    m->items.push_back(sep);
    for (std::size_t k = 0; k < c.children.size(); ++k) {
        Window* w = win(c.children[k]);
        Menu_item i;
        i.id = c.first_id + static_cast<UINT>(k);
        std::string title = w ? escape_ampersands(w->text) : std::string();
        // The first nine children get the mnemonics &1 to &9; the tenth and later show the bare
        // title.
        i.text = k < 9 ? "&" + std::to_string(k + 1) + " " + title : title;
        if (c.children[k] == c.active) {
            i.flags |= MF_CHECKED;
        }
        m->items.push_back(i);
    }
    c.listed = 1 + static_cast<int>(c.children.size());
}

void remove_bar_items(Mdi_client& c)
{
    Window* f = frame_of(c);
    Menu* bar = f ? menu_of(GetMenu(f->hwnd)) : nullptr;
    if (bar) {
        auto& items = bar->items;
        for (auto it = items.begin(); it != items.end();) {
            // Every non-plain item goes: the child icon at the front and the three caption buttons
            // at the end.
            it = it->kind != Menu_item::plain ? items.erase(it) : it + 1;
        }
        // The hot item is cleared, since its index no longer points to the same item.
        bar->hot = -1;
    }
}

void uninstall_bar(Mdi_client& c)
{
    if (!c.maximized) {
        return;
    }
    remove_bar_items(c);
    c.maximized = nullptr;
    // During teardown only the record is cleared, with no redraw or caption update.
    if (!alive(c)) {
        return;
    }
    if (Window* f = frame_of(c); f && GetMenu(f->hwnd)) {
        DrawMenuBar(f->hwnd);
    }
    update_frame_caption(c);
}

void install_bar(Mdi_client& c, HWND child)
{
    if (c.maximized == child) {
        return;
    }
    // The previous child's items go first, so the bar never holds two sets.
    remove_bar_items(c);
    c.maximized = child;
    Window* f = frame_of(c);
    Menu* bar = f ? menu_of(GetMenu(f->hwnd)) : nullptr;
    if (bar) {
        Window* cw = win(child);
        // The child's own system menu: it stays with the child.
        HMENU menu = cw ? system_menu_of(cw) : nullptr;
        if (cw) {
            update_system_menu(cw);
        }
        Menu_item icon;
        icon.flags = MF_POPUP;
        icon.sub = menu;
        icon.kind = Menu_item::child_icon;
        icon.sys_target = child;
        // The icon goes to index 0, which open_child_system_menu relies on; the buttons are
        // appended in the order minimize, restore, close.
        bar->items.insert(bar->items.begin(), icon);
        const std::pair<Menu_item::Kind, UINT> buttons[] = {{Menu_item::min_button, SC_MINIMIZE},
            {Menu_item::restore_button, SC_RESTORE}, {Menu_item::close_button, SC_CLOSE}};
        for (auto [kind, id] : buttons) {
            Menu_item b;
            b.id = id;
            b.kind = kind;
            b.sys_target = child;
            bar->items.push_back(b);
        }
        bar->hot = -1;
        DrawMenuBar(f->hwnd);
    }
    update_frame_caption(c);
}

// Declared ahead because create_child, destroy_child and the arrange handlers call it.
LRESULT update_scroll(Mdi_client& c);

// Makes `child` (or none) the active child. When the child that loses
// activation is maximized, the new one is maximized in its place; the old
// one is restored unless it is about to go (`old_goes`).
void activate_child(Mdi_client& c, HWND child, bool old_goes = false)
{
    // The order is: raise the new child, deactivate the old one, maximize the new one if the old
    // was maximized, restore the old one, then activate and focus the new one. c.active is checked
    // again after each message, since a handler may activate another child or destroy one.
    HWND old = c.active;
    Window* frame = frame_of(c);
    bool frame_active = frame && active_window() == frame;
    // Re-activating the active child only moves the focus into it, and only while the frame is
    // active and the focus is outside the child.
    if (old == child) {
        if (child && frame_active) {
            Window* f = focus_window();
            if (!f || (f->hwnd != child && !IsChild(child, f->hwnd))) {
                SetFocus(child);
            }
        }
        return;
    }
    // Read before any message is sent, while the old child still has its maximized state.
    bool was_maximized = old && IsZoomed(old);
    c.active = child;
    if (child) {
        SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (old && IsWindow(old)) {
        SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
        SendMessageA(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    }
    if (child && IsWindow(child) && c.active == child) {
        if (was_maximized && !IsZoomed(child)) {
            // The new child is maximized before the old one is restored: its WM_SIZE runs
            // install_bar, which moves the bar items to it, so the old child's later restore finds
            // c.maximized is not the old child and leaves the bar alone.
            ShowWindow(child, SW_SHOWMAXIMIZED);
        }
        if (was_maximized && !old_goes && IsWindow(old)) {
            ShowWindow(old, SW_SHOWNOACTIVATE);
        }
        if (IsWindow(child) && c.active == child) {
            // The child's caption is shown active only when the frame is the active window.
            SendMessageA(child, WM_NCACTIVATE, frame_active, 0);
            SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
        }
        if (IsWindow(child) && c.active == child && frame_active) {
            SetFocus(child);
        }
    }
    // Rebuilt so that the check mark moves to the new active child.
    refresh_window_menu(c);
}

// The child that follows `from` in z-order, preferring one not minimized.
HWND next_after(const Mdi_client& c, HWND from)
{
    // The first pass skips minimized children; only when none is left does the second pass accept
    // an icon.
    for (bool with_min : {false, true}) {
        for (HWND h : z_order(c, with_min)) {
            if (h != from) {
                return h;
            }
        }
    }
    return nullptr;
}

void renumber(Mdi_client& c)
{
    for (std::size_t k = 0; k < c.children.size(); ++k) {
        if (Window* w = win(c.children[k])) {
            // Ids follow positions: after the second of three children goes, the other two have
            // first_id and first_id + 1, matching the window menu.
            w->id = static_cast<LONG_PTR>(c.first_id + k);
        }
    }
}

// A child is gone, whatever way it went.
LRESULT forget_child(Mdi_client& c, HWND child)
{
    auto it = std::find(c.children.begin(), c.children.end(), child);
    if (it == c.children.end()) {
        return 0;
    }
    c.children.erase(it);
    renumber(c);
    if (c.maximized == child) {
        uninstall_bar(c);
    }
    if (c.active == child) {
        c.active = nullptr;
        if (alive(c)) {
            // Posted rather than done now, because the child is still being destroyed;
            // on_activate_top picks the next child only if nothing became active meanwhile.
            PostMessageA(c.client, msg_activate_top, 0, 0);
        }
    }
    if (alive(c)) {
        refresh_window_menu(c);
    }
    return 0;
}

HWND create_child(Mdi_client& c, const MDICREATESTRUCTA* mcs)
{
    Window* client = win(c.client);
    if (!mcs || !client) {
        return nullptr;
    }
    // Without MDIS_ALLCHILDSTYLES every child gets the overlapped-window frame and is visible,
    // whatever style was asked for.
    DWORD style = mcs->style | WS_CHILD;
    if (!(client->style & MDIS_ALLCHILDSTYLES)) {
        style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    }
    // A new child is maximized when asked, or when the active child is maximized. The flags are
    // taken out of the creation style, so the window is created at normal size and ShowWindow
    // maximizes it afterwards.
    bool maximize = (style & WS_MAXIMIZE) || (c.active && IsZoomed(c.active));
    style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
    RECT area = client_area(c);
    int x = mcs->x, y = mcs->y, cx = mcs->cx, cy = mcs->cy;
    if (x == CW_USEDEFAULT) {
        // Each new child a caption's height below and right of the last one.
        int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        // With a step of 23, the third child (two existing) starts at 23 * 2 = 46 on both axes;
        // the ninth, 8 % 8 = 0, starts again at the origin.
        int n = static_cast<int>(c.children.size()) % 8;
        x = y = n * step;
    }
    if (cx == CW_USEDEFAULT) {
        // Three quarters of the client area, but no smaller than the minimum tracking size: an
        // 800-pixel-wide client gives 600.
        cx = std::max<int>(area.right * 3 / 4, GetSystemMetrics(SM_CXMINTRACK));
        cy = std::max<int>(area.bottom * 3 / 4, GetSystemMetrics(SM_CYMINTRACK));
    }
    // The next position in children, so the id matches where record_of_child appends it.
    UINT id = c.first_id + static_cast<UINT>(c.children.size());
    HWND h = CreateWindowExA(WS_EX_MDICHILD | WS_EX_WINDOWEDGE, mcs->szClass, mcs->szTitle, style, x, y, cx, cy,
        c.client, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), static_cast<HINSTANCE>(mcs->hOwner),
        const_cast<MDICREATESTRUCTA*>(mcs));
    if (!h) {
        return nullptr;
    }
    // Lists the child if its first messages have not already done so.
    record_of_child(win(h));
    if (maximize && IsWindow(h)) {
        ShowWindow(h, SW_SHOWMAXIMIZED);
    }
    if (IsWindow(h)) {
        activate_child(c, h);
    }
    if (IsWindow(h)) {
        update_scroll(c);
    }
    // IsWindow is checked before each step and at the end, since a handler may have destroyed the
    // new child; null is returned then.
    return IsWindow(h) ? h : nullptr;
}

LRESULT destroy_child(Mdi_client& c, HWND child)
{
    if (std::find(c.children.begin(), c.children.end(), child) == c.children.end()) {
        return 0;
    }
    if (c.active == child) {
        // Activation passes on before the window goes; old_goes keeps a maximized child that is
        // about to be destroyed from being restored first.
        activate_child(c, next_after(c, child), true);
    }
    DestroyWindow(child);
    // Also reached from the child's WM_NCDESTROY through DefMDIChildProcA; whichever call comes
    // second finds the child unlisted and does nothing.
    forget_child(c, child);
    update_scroll(c);
    return 0;
}

LRESULT next_child(Mdi_client& c, HWND from, bool previous)
{
    std::vector<HWND> z = z_order(c, true);
    if (!from) {
        from = c.active;
    }
    // With fewer than two shown children there is nothing to switch to.
    if (z.size() < 2 || !from) {
        return 0;
    }
    HWND target;
    if (previous) {
        // Previous raises the bottom child. Next takes the child below from, wrapping to the top,
        // and then sends from to the bottom: with z-order A, B, C and from A, B is activated and
        // the order becomes B, C, A.
        target = z.back();
    } else {
        auto it = std::find(z.begin(), z.end(), from);
        target = (it == z.end() || it + 1 == z.end()) ? z.front() : *(it + 1);
    }
    if (target == from) {
        return 0;
    }
    activate_child(c, target);
    if (!previous) {
        SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return 0;
}

// Restores a maximized child before the children are arranged.
void restore_maximized(Mdi_client& c)
{
    if (c.maximized && IsWindow(c.maximized)) {
        ShowWindow(c.maximized, SW_SHOWNOACTIVATE);
    }
}

std::vector<HWND> arranged(const Mdi_client& c, bool skip_disabled)
{
    std::vector<HWND> out;
    for (HWND h : z_order(c, false)) {
        if (!skip_disabled || IsWindowEnabled(h)) {
            out.push_back(h);
        }
    }
    return out;
}

void place(HWND h, int x, int y, int cx, int cy)
{
    SetWindowPos(h, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

int cascade(Mdi_client& c, bool skip_disabled)
{
    restore_maximized(c);
    std::vector<HWND> list = arranged(c, skip_disabled);
    RECT area = arrange_area(c);
    int n = static_cast<int>(list.size());
    if (!n) {
        return 0;
    }
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    int w = area.right - area.left, h = area.bottom - area.top;
    // Each extra child takes a step off the size, but never below half the area: w 600, h 400,
    // step 20 and 4 children give 540 by 340.
    int cx = std::max(w - step * (n - 1), w / 2), cy = std::max(h - step * (n - 1), h / 2);
    // Bottom of the pile first, so that the active child ends on top.
    int k = 0;
    for (auto it = list.rbegin(); it != list.rend(); ++it, ++k) {
        int off = step * k;
        if (off + cx > w || off + cy > h) {
            // Once an offset would push a child out of the area, offsets wrap over the number of
            // steps that fit: with w 600 and cx 540 that is 60 / 20 + 1 = 4, and with h 400 and cy
            // 340 also 4, so the offset is 20 * (k % 4).
            off = step * (k % std::max(1, std::min((w - cx) / step + 1, (h - cy) / step + 1)));
        }
        // SWP_NOZORDER leaves the stacking alone; the topmost child in the list gets the largest
        // offset.
        place(*it, area.left + off, area.top + off, cx, cy);
    }
    return n;
}

int tile(Mdi_client& c, UINT how)
{
    restore_maximized(c);
    std::vector<HWND> list = arranged(c, how & MDITILE_SKIPDISABLED);
    RECT area = arrange_area(c);
    int n = static_cast<int>(list.size());
    if (!n) {
        return 0;
    }
    // MDITILE_HORIZONTAL stacks the children as rows; without it they stand side by side as
    // columns.
    bool rows = how & MDITILE_HORIZONTAL;
    int extent = rows ? area.bottom - area.top : area.right - area.left;
    for (int k = 0; k < n; ++k) {
        // The edges are rounded down separately, so the slices meet with no gap: an extent of 100
        // and 3 children give 0-33, 33-66 and 66-100.
        int a = extent * k / n, b = extent * (k + 1) / n;
        if (rows) {
            place(list[k], area.left, area.top + a, area.right - area.left, b - a);
        } else {
            place(list[k], area.left + a, area.top, b - a, area.bottom - area.top);
        }
    }
    return n;
}

void arrange_icons(Mdi_client& c)
{
    RECT area = client_area(c);
    // At least one icon per row, even in a client narrower than an icon.
    int per_row = std::max(1, static_cast<int>((area.right - area.left) / icon_width()));
    int k = 0;
    for (HWND h : c.children) {
        Window* w = win(h);
        if (!w || !(w->style & WS_MINIMIZE)) {
            continue;
        }
        int col = k % per_row, row = k / per_row;
        // Icons fill rows from the bottom up, left to right, in the order of children.
        place(h, area.left + col * icon_width(), area.bottom - (row + 1) * icon_height(), icon_width(), icon_height());
        ++k;
    }
}

// The client's own scroll bars cover the union of the children and the
// client area; scrolling moves the children. No bars while a child is
// maximized.
LRESULT update_scroll(Mdi_client& c)
{
    Window* client = win(c.client);
    if (!client || c.scrolling || !alive(c)) {
        return 0;
    }
    // Setting the bars can resize the client or move children, which calls update_scroll again;
    // the flag turns those inner calls away.
    c.scrolling = true;
    // The client area is read again in the second pass, since showing or hiding a bar in the first
    // one changes it.
    for (int pass = 0; pass < 2; ++pass) {
        RECT area = client_area(c);
        RECT all = area;
        if (!c.maximized) {
            for (HWND h : z_order(c, true)) {
                if (Window* w = win(h)) {
                    all = rect_union(all, w->rect);
                }
            }
        }
        for (int bar : {SB_HORZ, SB_VERT}) {
            bool h = bar == SB_HORZ;
            SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, h ? all.left : all.top,
                (h ? all.right : all.bottom) - 1, static_cast<UINT>(h ? area.right : area.bottom), 0, 0};
            SetScrollInfo(c.client, bar, &si, TRUE);
            // Stops when the client went away during SetScrollInfo.
            if (!win(c.client)) {
                return 0;
            }
        }
    }
    c.scrolling = false;
    return 0;
}

LRESULT scroll(Mdi_client& c, int bar, int code)
{
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(c.client, bar, &si)) {
        return 0;
    }
    if (code == SB_ENDSCROLL) {
        update_scroll(c);
        return 0;
    }
    int pos = si.nPos, page = static_cast<int>(si.nPage);
    if (!scroll_request(
            code, {.line = scroll_line, .page = page, .track = si.nTrackPos, .first = si.nMin, .last = si.nMax}, pos)) {
        return 0;
    }
    // The position is clamped to the range less one page: with range 0 to 899 and page 600, at
    // most 300.
    pos = std::clamp(pos, si.nMin, std::max(si.nMin, si.nMax - page + 1));
    int d = pos - si.nPos;
    if (!d) {
        return 0;
    }
    // Set while moving, so that each child's WM_MOVE, whose update_scroll would recompute the bars
    // mid-scroll, is turned away.
    c.scrolling = true;
    for (HWND h : z_order(c, true)) {
        if (Window* w = win(h)) {
            // Children move opposite to the scroll: scrolling right by 30 moves each one 30 pixels
            // left.
            SetWindowPos(h, nullptr, w->rect.left - (bar == SB_HORZ ? d : 0), w->rect.top - (bar == SB_VERT ? d : 0), 0,
                0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    c.scrolling = false;
    SetScrollPos(c.client, bar, pos, TRUE);
    return 0;
}

LRESULT on_client_nc_create(HWND h, WPARAM wp, LPARAM lp)
{
    auto r = std::make_unique<Mdi_client>();
    r->client = h;
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
    // lpCreateParams is read as a CLIENTCREATESTRUCT; without one the window menu stays null and
    // first_id 0.
    if (auto* ccs = cs ? static_cast<CLIENTCREATESTRUCT*>(cs->lpCreateParams) : nullptr) {
        r->window_menu = ccs->hWindowMenu;
        r->first_id = ccs->idFirstChild;
    }
    clients()[h] = std::move(r);
    // The bars are shown only when children reach outside the client.
    if (Window* w = win(h)) {
        // The bars stay hidden until update_scroll finds children outside the client.
        w->style &= ~(WS_HSCROLL | WS_VSCROLL);
    }
    // The record exists before default processing, so messages sent from it already find it.
    return DefWindowProcA(h, WM_NCCREATE, wp, lp);
}

LRESULT on_client_activate(Mdi_client& c, HWND child)
{
    if (std::find(c.children.begin(), c.children.end(), child) != c.children.end()) {
        activate_child(c, child);
    }
    return 0;
}

LRESULT on_activate_top(Mdi_client& c)
{
    if (!c.active) {
        activate_child(c, next_after(c, nullptr));
    }
    return 0;
}

LRESULT on_get_active(const Mdi_client& c, LPARAM lp)
{
    // The optional BOOL receives whether the active child is maximized.
    if (lp) {
        *reinterpret_cast<BOOL*>(lp) = c.active && IsZoomed(c.active);
    }
    return reinterpret_cast<LRESULT>(c.active);
}

LRESULT on_cascade(Mdi_client& c, WPARAM wp)
{
    int n = cascade(c, wp & MDITILE_SKIPDISABLED);
    update_scroll(c);
    return n > 0;
}

LRESULT on_tile(Mdi_client& c, WPARAM wp)
{
    int n = tile(c, static_cast<UINT>(wp));
    update_scroll(c);
    return n > 0;
}

LRESULT on_icon_arrange(Mdi_client& c)
{
    arrange_icons(c);
    update_scroll(c);
    return 0;
}

LRESULT on_client_size(HWND h, Mdi_client& c)
{
    if (c.maximized && IsWindow(c.maximized)) {
        ShowWindow(c.maximized, SW_SHOWMAXIMIZED);
    }
    // ShowWindow may destroy the client, so the record is looked up again.
    if (Mdi_client* still = record(h)) {
        arrange_icons(*still);
        update_scroll(*still);
    }
    return 0;
}

LRESULT on_client_set_focus(const Mdi_client& c)
{
    // The client's focus goes to the active child unless it is minimized.
    if (c.active && IsWindow(c.active) && !IsIconic(c.active)) {
        SetFocus(c.active);
    }
    return 0;
}

LRESULT show_child(HWND child, int cmd)
{
    ShowWindow(child, cmd);
    return 0;
}

LRESULT on_client_message(HWND h, Mdi_client& c, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_MDICREATE:
        return reinterpret_cast<LRESULT>(create_child(c, reinterpret_cast<const MDICREATESTRUCTA*>(lp)));
    case WM_MDIDESTROY:
        return destroy_child(c, reinterpret_cast<HWND>(wp));
    case WM_MDIACTIVATE:
        return on_client_activate(c, reinterpret_cast<HWND>(wp));
    case msg_activate_top:
        return on_activate_top(c);
    case WM_MDIGETACTIVE:
        return on_get_active(c, lp);
    case WM_MDINEXT:
        return next_child(c, reinterpret_cast<HWND>(wp), lp != 0);
    case WM_MDIRESTORE:
        return show_child(reinterpret_cast<HWND>(wp), SW_RESTORE);
    case WM_MDIMAXIMIZE:
        return show_child(reinterpret_cast<HWND>(wp), SW_SHOWMAXIMIZED);
    case WM_MDICASCADE:
        return on_cascade(c, wp);
    case WM_MDITILE:
        return on_tile(c, wp);
    case WM_MDIICONARRANGE:
        return on_icon_arrange(c);
    case WM_SIZE:
        return on_client_size(h, c);
    case WM_SETFOCUS:
        return on_client_set_focus(c);
    case WM_HSCROLL:
        return scroll(c, SB_HORZ, LOWORD(wp));
    case WM_VSCROLL:
        return scroll(c, SB_VERT, LOWORD(wp));
    default:
        return DefWindowProcA(h, msg, wp, lp);
    }
}

LRESULT CALLBACK mdiclient_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        return on_client_nc_create(h, wp, lp);
    }
    if (msg == WM_NCDESTROY) {
        // After this, messages to the handle find no record and get default processing.
        clients().erase(h);
        return 0;
    }
    Mdi_client* c = record(h);
    return c ? on_client_message(h, *c, msg, wp, lp) : DefWindowProcA(h, msg, wp, lp);
}

// A child restored from an icon or from full size becomes the active one.
LRESULT restore_child(Mdi_client& c, HWND child)
{
    HWND client = c.client;
    ShowWindow(child, SW_RESTORE);
    // Looked up again, as the restore may have destroyed the client or the child.
    if (Mdi_client* still = record(client); still && IsWindow(child)) {
        activate_child(*still, child);
    }
    return 0;
}

LRESULT on_frame_command(HWND frame, Mdi_client& c, WPARAM wp, LPARAM lp)
{
    UINT id = LOWORD(wp);
    // With first_id 100 and three children, commands 100 to 102 pick a child; any other goes to
    // default processing.
    if (id < c.first_id || id >= c.first_id + c.children.size()) {
        return DefWindowProcA(frame, WM_COMMAND, wp, lp);
    }
    // A child chosen in the window menu: restored when it is an icon, and activated.
    HWND child = c.children[id - c.first_id];
    HWND client = c.client;
    if (IsIconic(child)) {
        ShowWindow(child, SW_RESTORE);
    }
    if (Mdi_client* still = record(client); still && IsWindow(child)) {
        activate_child(*still, child);
    }
    return 0;
}

LRESULT set_focus_to(HWND h)
{
    SetFocus(h);
    return 0;
}

// The client fills the frame's client area.
LRESULT on_frame_size(HWND frame, HWND client)
{
    RECT r;
    GetClientRect(frame, &r);
    MoveWindow(client, 0, 0, r.right, r.bottom, TRUE);
    return 0;
}

// The active child's caption follows the frame's.
LRESULT on_frame_nc_activate(HWND frame, HWND client, WPARAM wp, LPARAM lp)
{
    // The frame's own caption is handled first, then the active child's caption takes the same
    // state.
    LRESULT r = DefWindowProcA(frame, WM_NCACTIVATE, wp, lp);
    if (Mdi_client* c = record(client); c && c->active && IsWindow(c->active)) {
        SendMessageA(c->active, WM_NCACTIVATE, wp, 0);
    }
    return r;
}

// Alt+-: the active child's system menu, under its caption or, while it is
// maximized, from its icon at the start of the frame's menu bar.
LRESULT open_child_system_menu(HWND frame, const Mdi_client& c)
{
    Window* child = win(c.active);
    Window* f = win(frame);
    if (!child || !f) {
        return 0;
    }
    Menu* bar = menu_of(GetMenu(frame));
    // The bar holds the child icon at index 0 only while the active child is the maximized one.
    if (c.maximized == c.active && bar && !bar->items.empty() && bar->items[0].kind == Menu_item::child_icon) {
        track_bar_item(f, 0);
    } else {
        open_system_menu(child, true);
    }
    return 0;
}

LRESULT on_frame_sys_command(HWND frame, Mdi_client& c, WPARAM wp, LPARAM lp)
{
    // The low four bits of a system command are masked off before it is compared.
    UINT cmd = static_cast<UINT>(wp & 0xfff0);
    if (cmd == SC_NEXTWINDOW || cmd == SC_PREVWINDOW) {
        return next_child(c, nullptr, cmd == SC_PREVWINDOW);
    }
    if (cmd == SC_KEYMENU && lp == '-' && c.active) {
        return open_child_system_menu(frame, c);
    }
    return DefWindowProcA(frame, WM_SYSCOMMAND, wp, lp);
}

// The window menu and a maximized child's frame caption show the new title.
LRESULT on_child_set_text(HWND child, WPARAM wp, LPARAM lp)
{
    // Default processing runs first, so that the menu and caption read the new text.
    LRESULT r = DefWindowProcA(child, WM_SETTEXT, wp, lp);
    if (Mdi_client* c = record_of_child(win(child))) {
        refresh_window_menu(*c);
        if (c->maximized == child) {
            update_frame_caption(*c);
        }
    }
    return r;
}

LRESULT on_child_activate(Mdi_client& c, HWND child)
{
    // A minimized child that receives focus does not take activation.
    if (c.active != child && !IsIconic(child)) {
        activate_child(c, child);
    }
    return 0;
}

// A child maximized lends the frame its menu items and title; a child
// minimized hands activation on to the next one that is not (with none
// left it stays active).
LRESULT on_child_size(Mdi_client& c, HWND child, WPARAM kind)
{
    // The client handle is kept, since activation may destroy the record c refers to.
    HWND client = c.client;
    if (kind == SIZE_MAXIMIZED) {
        if (c.active != child) {
            activate_child(c, child);
        }
        // The bar is installed only if the child is still maximized after the activation handlers
        // ran.
        if (Mdi_client* still = record(client); still && IsZoomed(child)) {
            install_bar(*still, child);
        }
    } else if (c.maximized == child) {
        uninstall_bar(c);
    }
    Mdi_client* still = record(client);
    if (!still) {
        return 0;
    }
    // A minimized active child hands activation to the topmost child that is not minimized; with
    // none, it stays active.
    if (kind == SIZE_MINIMIZED && still->active == child) {
        std::vector<HWND> z = z_order(*still, false);
        if (!z.empty()) {
            activate_child(*still, z.front());
        }
    }
    return update_scroll(*still);
}

LRESULT on_child_sys_command(Mdi_client& c, HWND child, WPARAM wp, LPARAM lp)
{
    switch (wp & 0xfff0) {
    case SC_NEXTWINDOW:
        return next_child(c, child, false);
    case SC_PREVWINDOW:
        return next_child(c, child, true);
    case SC_KEYMENU:
    case SC_MOUSEMENU:
        return frame_of(c) ? SendMessageA(frame_of(c)->hwnd, WM_SYSCOMMAND, wp, lp) : 0;  // the bar is the frame's
    case SC_MAXIMIZE:
        return show_child(child, SW_SHOWMAXIMIZED);
    case SC_RESTORE:
        return restore_child(c, child);
    default:
        return DefWindowProcA(child, WM_SYSCOMMAND, wp, lp);
    }
}

}  // namespace

void register_mdiclient_class()
{
    register_system_class(
        mdiclient_class, mdiclient_proc, 0, 0, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1), IDC_ARROW);
}

bool mdi_caption_active(const Window* child)
{
    // Active only when the child is its client's active child and its top-level window is the
    // active window.
    Mdi_client* c = is_mdi_child(child) ? record(child->parent->hwnd) : nullptr;
    return c && c->active == child->hwnd && active_window() == root_of(const_cast<Window*>(child));
}

void mdi_child_clicked(Window* target)
{
    Window* w = target;
    // Walks up from the clicked window to the nearest MDI child, so a click on a control inside a
    // child activates that child.
    while (w && !is_mdi_child(w)) {
        w = w->parent;
    }
    if (!w) {
        return;
    }
    Mdi_client* c = record_of_child(w);
    if (c && c->active != w->hwnd) {
        activate_child(*c, w->hwnd);
    }
}

std::string caption_text(const Window* w)
{
    // A child window shows its own text; a top-level window whose MDI client has a maximized child
    // shows "Frame - [Child]".
    if (w->parent) {
        return w->text;
    }
    for (Window* k : w->children) {
        Mdi_client* c = record(k->hwnd);
        if (c && c->maximized) {
            if (Window* child = win(c->maximized)) {
                return w->text + " - [" + child->text + "]";
            }
        }
    }
    return w->text;
}

RECT icon_slot(const Window* child)
{
    RECT area{0, 0, 0, 0};
    if (child->parent) {
        area = RECT{0, 0, child->parent->client.right - child->parent->client.left,
            child->parent->client.bottom - child->parent->client.top};
    }
    int per_row = std::max(1, static_cast<int>((area.right - area.left) / icon_width()));
    // Slots are tried bottom-left first, left to right and rows upward; the first one not
    // overlapped by another visible minimized sibling is returned.
    for (int k = 0;; ++k) {
        int col = k % per_row, row = k / per_row;
        RECT slot{col * icon_width(), area.bottom - (row + 1) * icon_height(), (col + 1) * icon_width(),
            area.bottom - row * icon_height()};
        bool taken = false;
        for (Window* s : child->parent ? child->parent->children : std::vector<Window*>{}) {
            if (s != child && (s->style & WS_MINIMIZE) && (s->style & WS_VISIBLE)
                && !rect_empty(rect_intersect(s->rect, slot))) {
                taken = true;
            }
        }
        if (!taken) {
            return slot;
        }
    }
}

}  // namespace w32i

using namespace w32i;

HWND CreateMDIWindowA(LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width, int height, HWND client,
    HINSTANCE instance, LPARAM param)
{
    // The fields in MDICREATESTRUCTA order: class, title, owner instance, position, size, style,
    // then the application's parameter.
    MDICREATESTRUCTA mcs{class_name, title, instance, x, y, width, height, style, param};
    return reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
}

LRESULT DefFrameProcA(HWND frame, HWND client, UINT msg, WPARAM wp, LPARAM lp)
{
    // A frame whose client has no record gets plain default processing.
    Mdi_client* c = client ? record(client) : nullptr;
    if (!c) {
        return DefWindowProcA(frame, msg, wp, lp);
    }
    switch (msg) {
    case WM_COMMAND:
        return on_frame_command(frame, *c, wp, lp);
    case WM_SETFOCUS:
        // The focus passes to the client, which passes it on to the active child.
        return set_focus_to(client);
    case WM_SIZE:
        return on_frame_size(frame, client);
    case WM_NCACTIVATE:
        return on_frame_nc_activate(frame, client, wp, lp);
    case WM_SYSCOMMAND:
        return on_frame_sys_command(frame, *c, wp, lp);
    default:
        return DefWindowProcA(frame, msg, wp, lp);
    }
}

LRESULT DefMDIChildProcA(HWND child, UINT msg, WPARAM wp, LPARAM lp)
{
    Mdi_client* c = record_of_child(win(child));
    if (!c) {
        return DefWindowProcA(child, msg, wp, lp);
    }
    switch (msg) {
    case WM_SETTEXT:
        return on_child_set_text(child, wp, lp);
    case WM_CHILDACTIVATE:
    case WM_SETFOCUS:
        return on_child_activate(*c, child);
    case WM_SIZE:
        return on_child_size(*c, child, wp);
    case WM_MOVE:
        return update_scroll(*c);
    case WM_SYSCOMMAND:
        return on_child_sys_command(*c, child, wp, lp);
    case WM_CLOSE:
        // Closing goes through WM_MDIDESTROY, so activation moves to the next child before this
        // one is destroyed.
        return SendMessageA(c->client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
    case WM_NCDESTROY:
        return forget_child(*c, child);
    default:
        return DefWindowProcA(child, msg, wp, lp);
    }
}

BOOL TranslateMDISysAccel(HWND client, LPMSG msg)
{
    Mdi_client* c = record(client);
    if (!c || !msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) {
        return FALSE;
    }
    // Only with Ctrl held and Alt not.
    if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) {
        return FALSE;
    }
    HWND active = c->active;
    if (!active || !IsWindow(active) || !IsWindowEnabled(active)) {
        return FALSE;
    }
    bool shift = GetKeyState(VK_SHIFT) < 0;
    WPARAM cmd;
    // Ctrl+F4 closes the active child; Ctrl+F6 and Ctrl+Tab go to the next child, and with Shift
    // to the previous one.
    switch (msg->wParam) {
    case VK_F4:
        cmd = SC_CLOSE;
        break;
    case VK_F6:
    case VK_TAB:
        cmd = shift ? SC_PREVWINDOW : SC_NEXTWINDOW;
        break;
    default:
        return FALSE;
    }
    // Sent to the active child, where DefMDIChildProcA handles the window switch and default
    // processing handles SC_CLOSE.
    SendMessageA(active, WM_SYSCOMMAND, cmd, 0);
    return TRUE;
}
