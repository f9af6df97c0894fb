// Tracking an open menu: the menu bar entered with the mouse, Alt, F10 or
// a mnemonic, and TrackPopupMenu. One loop serves both: it holds the mouse
// for the owner's top-level window, shows each open pop-up in a window of
// its own that never takes activation, follows the mouse and the keys,
// and posts the chosen command to the owner as WM_COMMAND.
#include <algorithm>

#include "platform/internal/menu.h"
#include "platform/internal/modal.h"

namespace w32i {

namespace {

const char popup_class[] = "#32768";
const int popup_overlap = 3;  // a sub-menu's frame lies over its parent's

LRESULT CALLBACK popup_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;  // painting fills it all
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        if (Menu* m = menu_of_popup(h)) {
            RECT client;
            GetClientRect(h, &client);
            paint_popup(m, dc, client);
        }
        EndPaint(h, &ps);
        return 0;
    }
    }
    return DefWindowProcA(h, msg, wp, lp);
}

void register_popup_class()
{
    static bool done = false;
    if (!done) {
        register_system_class(popup_class, popup_proc, CS_SAVEBITS, sizeof(LONG_PTR), nullptr, IDC_ARROW);
    }
    done = true;
}

bool navigable(const Menu_item& i)
{
    return !i.separator();
}

// The next item the arrow keys stop at, from `from` (-1: none yet) in
// direction `step`, round the end; -1 when the menu has none.
int step_item(const Menu* m, int from, int step)
{
    int n = static_cast<int>(m->items.size());
    int k = from < 0 ? (step > 0 ? -1 : n) : from;
    for (int tries = 0; tries < n; ++tries) {
        k = (k + step + n) % n;
        if (navigable(m->items[k])) {
            return k;
        }
    }
    return -1;
}

RECT screen_area()
{
    return backend().work_area();
}

// Keeps a `w` x `h` box that wants to start at `p` on the screen; when it
// does not fit after `p`, it goes before `flip` instead (each axis apart).
POINT place_on_screen(POINT p, POINT flip, int w, int h)
{
    RECT s = screen_area();
    if (p.x + w > s.right) {
        p.x = flip.x - w;
    }
    if (p.y + h > s.bottom) {
        p.y = flip.y - h;
    }
    p.x = std::max<LONG>(s.left, std::min<LONG>(p.x, s.right - w));
    p.y = std::max<LONG>(s.top, std::min<LONG>(p.y, s.bottom - h));
    return p;
}

class Menu_tracker;
Menu_tracker* current_tracker = nullptr;

class Menu_tracker {
public:
    // A bar's tracker when `bar_window` is given, else TrackPopupMenu's.
    Menu_tracker(HWND owner, HWND bar_window, HMENU menu, UINT flags)
        : owner_(owner), bar_window_(bar_window), menu_(menu), flags_(flags)
    {
        Window* o = win(owner);
        capture_ = o ? root_of(o)->hwnd : nullptr;
    }

    // What was chosen: the command, or 0.
    UINT_PTR run(const std::function<void()>& open)
    {
        current_tracker = this;
        if (!(flags_ & TPM_NONOTIFY)) {
            SendMessageA(owner_, WM_INITMENU, reinterpret_cast<WPARAM>(menu_), 0);
        }
        SetCapture(capture_);
        open();
        if (!done_) {
            run_loop(levels_.empty() ? bar_window_ : levels_.front().popup);
        }
        finish();
        current_tracker = nullptr;
        return chosen_;
    }

    // Entry points (see run's `open`).
    void open_bar_at(POINT screen)
    {
        int k = bar_item_at(screen);
        if (k < 0) {
            done_ = true;
            return;
        }
        button_down_ = true;
        set_bar_hot(k, true, false);
    }
    void open_bar_by_key(char key)
    {
        Menu* bar = menu_of(menu_);
        if (!key) {
            set_bar_hot(step_item(bar, -1, 1), false, false);
            return;
        }
        if (!choose_by_mnemonic(-1, key)) {
            done_ = true;
        }
    }
    void open_at_point(POINT p, bool select_first = false)
    {
        bool opened = open_popup(-1, menu_, select_first, [&](SIZE s) {
            POINT at = p;
            if (flags_ & TPM_CENTERALIGN) {
                at.x -= s.cx / 2;
            } else if (flags_ & TPM_RIGHTALIGN) {
                at.x -= s.cx;
            }
            if (flags_ & TPM_VCENTERALIGN) {
                at.y -= s.cy / 2;
            } else if (flags_ & TPM_BOTTOMALIGN) {
                at.y -= s.cy;
            }
            return place_on_screen(at, p, s.cx, s.cy);
        });
        if (!opened) {
            done_ = true;
        }
    }

    void open_bar_item(int k) { set_bar_hot(k, true, true); }
    // The pop-ups are a window's system menu (WM_INITMENUPOPUP says so).
    void set_system() { system_ = true; }

    bool is_bar() const { return bar_window_ != nullptr; }
    int level_of(HWND popup) const
    {
        for (std::size_t l = 0; l < levels_.size(); ++l) {
            if (levels_[l].popup == popup) {
                return static_cast<int>(l);
            }
        }
        return -1;
    }
    int level_count() const { return static_cast<int>(levels_.size()); }
    HMENU level_menu(int l) const { return levels_[l].menu; }

private:
    struct Level {
        HMENU menu;
        HWND popup;
    };
    // Where a screen point lies: in a pop-up (its level and item), on the
    // bar (level -1), or outside every menu (level -2). Item -1: on none.
    struct Spot {
        int level;
        int item;
    };
    static constexpr int on_bar = -1;
    static constexpr int outside = -2;

    // The menu's modal loop: the script sees `first`, a WM_QUIT is put back
    // for the loop outside.
    void run_loop(HWND first)
    {
        Modal_loop loop;
        loop.window = first;
        loop.running = [this] { return running(); };
        loop.filter = [this](MSG& msg) { return take(msg); };
        run_modal_loop(loop);
    }

    // Another window took the mouse, or the owner went: the menu closes.
    bool running() const { return !done_ && IsWindow(owner_) && GetCapture() == capture_; }

    // The menu has the keyboard and the mouse: it takes all input.
    bool take(const MSG& msg)
    {
        switch (msg.message) {
        case WM_MOUSEMOVE:
            mouse_moved(msg.pt);
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            button_down(msg.pt);
            break;
        case WM_LBUTTONUP:
            button_up(msg.pt);
            break;
        case WM_RBUTTONUP:
            if (!is_bar() && (flags_ & TPM_RIGHTBUTTON)) {
                button_up(msg.pt);
            }
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (msg.wParam == VK_MENU) {
                alt_pressed_ = true;
            } else if (!key(static_cast<int>(msg.wParam))) {
                TranslateMessage(&msg);  // letters come back as WM_CHAR, for the mnemonics
            }
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // Alt pressed and released in the menu leaves it; the release of
            // the Alt that opened it does not.
            if (msg.wParam == VK_MENU && alt_pressed_) {
                done_ = true;
            }
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
            mnemonic(static_cast<char>(msg.wParam));
            break;
        default:
            return is_input(msg);
        }
        return true;
    }

    void finish()
    {
        close_levels_from(0);
        if (Menu* bar = is_bar() ? menu_of(menu_) : nullptr) {
            bar->hot = -1;
            bar->dropped = false;
            if (Window* w = win(bar_window_)) {
                redraw_menu_bar(w);
            }
        }
        if (GetCapture() == capture_) {
            ReleaseCapture();
        }
        present_all();
        if (!chosen_ || (flags_ & (TPM_NONOTIFY | TPM_RETURNCMD))) {
            return;
        }
        if (IsWindow(sys_target_)) {
            PostMessageA(sys_target_, WM_SYSCOMMAND, chosen_, 0);
        } else if (IsWindow(owner_)) {
            PostMessageA(owner_, WM_COMMAND, MAKEWPARAM(chosen_, 0), 0);
        }
    }

    // Item i of menu m: a command for the owner, or a system command for
    // the window whose system menu (or caption button) it is.
    void choose(const Menu* m, const Menu_item& i)
    {
        chosen_ = i.id;
        sys_target_ = i.sys_target ? i.sys_target : m->sys_target;
        done_ = true;
    }

    // The bar.
    RECT bar_screen_rect() const
    {
        Window* w = win(bar_window_);
        if (!w) {
            return RECT{0, 0, 0, 0};
        }
        RECT wr = window_rect_screen(w);
        return rect_offset(menu_bar_rect(w), wr.left, wr.top);
    }

    int bar_item_at(POINT screen) const
    {
        Menu* bar = menu_of(menu_);
        RECT r = bar_screen_rect();
        if (!bar || !rect_contains(r, screen)) {
            return -1;
        }
        for (std::size_t k = 0; k < bar->items.size(); ++k) {
            if (navigable(bar->items[k]) && rect_contains(rect_offset(bar->items[k].rect, r.left, r.top), screen)) {
                return static_cast<int>(k);
            }
        }
        return -1;
    }

    void redraw_bar()
    {
        if (Window* w = win(bar_window_)) {
            redraw_menu_bar(w);
        }
        present_all();
    }

    // Highlights bar item k; `drop` opens its pop-up as well.
    void set_bar_hot(int k, bool drop, bool select_first)
    {
        Menu* bar = menu_of(menu_);
        if (!bar) {
            return;
        }
        close_levels_from(0);
        bar->hot = k;
        bar->dropped = false;
        dropping_ = drop;
        redraw_bar();
        if (k < 0 || !drop) {
            return;
        }
        const Menu_item& i = bar->items[k];
        if (!i.opens_popup() || !i.enabled()) {
            return;
        }
        RECT r = rect_offset(i.rect, bar_screen_rect().left, bar_screen_rect().top);
        bool opened = open_popup(k, i.sub, select_first, [&](SIZE s) {
            return place_on_screen(POINT{r.left, r.bottom}, POINT{r.left, r.top}, s.cx, s.cy);
        });
        if (Menu* b = menu_of(menu_)) {
            b->dropped = opened;
        }
        redraw_bar();
    }

    // Pop-ups.
    Menu* level_menu_of(int l) const { return menu_of(levels_[l].menu); }

    // Opens `sub`, the pop-up of item k of the menu above it (of none for
    // TrackPopupMenu's own), where `place` puts a pop-up of its size.
    bool open_popup(int k, HMENU sub, bool select_first, const std::function<POINT(SIZE)>& place)
    {
        if (!(flags_ & TPM_NONOTIFY)) {
            SendMessageA(
                owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(std::max(k, 0), system_ ? 1 : 0));
        }
        Menu* m = menu_of(sub);
        if (!m || !menu_of(menu_) || !IsWindow(capture_)) {
            return false;
        }
        register_popup_class();
        SIZE size = layout_popup(m);
        POINT p = place(size);
        HWND popup = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, popup_class, "", WS_POPUP, p.x, p.y, size.cx,
            size.cy, capture_, nullptr, nullptr, nullptr);
        if (!popup) {
            return false;
        }
        SetWindowLongPtrA(popup, 0, reinterpret_cast<LONG_PTR>(sub));
        m->hot = select_first ? step_item(m, -1, 1) : -1;
        levels_.push_back(Level{sub, popup});
        ShowWindow(popup, SW_SHOWNOACTIVATE);
        UpdateWindow(popup);
        present_all();
        return true;
    }

    // Opens the sub-menu of item k of level l, beside it.
    bool open_sub(int l, int k, bool select_first)
    {
        Menu* m = level_menu_of(l);
        if (!m) {
            return false;
        }
        const Menu_item& i = m->items[k];
        if (!i.opens_popup() || !i.enabled()) {
            return false;
        }
        RECT pr;
        GetWindowRect(levels_[l].popup, &pr);
        RECT item = rect_offset(i.rect, pr.left, pr.top);
        return open_popup(k, i.sub, select_first, [&](SIZE s) {
            return place_on_screen(POINT{pr.right - popup_overlap, item.top - popup_overlap},
                POINT{pr.left + popup_overlap, item.bottom + popup_overlap}, s.cx, s.cy);
        });
    }

    bool sub_open(int l) const { return static_cast<int>(levels_.size()) > l + 1; }

    void close_levels_from(int l)
    {
        while (static_cast<int>(levels_.size()) > l) {
            Level last = levels_.back();
            levels_.pop_back();
            if (Menu* m = menu_of(last.menu)) {
                m->hot = -1;
            }
            DestroyWindow(last.popup);
        }
        if (l == 0) {
            if (Menu* bar = is_bar() ? menu_of(menu_) : nullptr) {
                bar->dropped = false;
            }
        }
        present_all();
    }

    void set_hot(int l, int k)
    {
        Menu* m = level_menu_of(l);
        if (!m || m->hot == k) {
            return;
        }
        HWND popup = levels_[l].popup;
        for (int old_or_new : {m->hot, k}) {
            if (old_or_new >= 0) {
                InvalidateRect(popup, &m->items[old_or_new].rect, FALSE);
            }
        }
        m->hot = k;
    }

    Spot spot_at(POINT screen) const
    {
        for (int l = static_cast<int>(levels_.size()) - 1; l >= 0; --l) {
            RECT r;
            GetWindowRect(levels_[l].popup, &r);
            if (!rect_contains(r, screen)) {
                continue;
            }
            POINT c{screen.x - r.left, screen.y - r.top};
            Menu* m = level_menu_of(l);
            for (std::size_t k = 0; m && k < m->items.size(); ++k) {
                if (navigable(m->items[k]) && rect_contains(m->items[k].rect, c)) {
                    return Spot{l, static_cast<int>(k)};
                }
            }
            return Spot{l, -1};
        }
        if (is_bar() && rect_contains(bar_screen_rect(), screen)) {
            return Spot{on_bar, bar_item_at(screen)};
        }
        return Spot{outside, -1};
    }

    // Pointing at item k of level l highlights it and opens its sub-menu.
    void point_at(int l, int k)
    {
        Menu* m = level_menu_of(l);
        if (!m || (m->hot == k && (k < 0 || !m->items[k].opens_popup() || sub_open(l)))) {
            return;
        }
        close_levels_from(l + 1);
        set_hot(l, k);
        if (k >= 0) {
            open_sub(l, k, false);
        }
    }

    // Mouse.
    void mouse_moved(POINT pt)
    {
        Spot s = spot_at(pt);
        if (s.level == on_bar) {
            Menu* bar = menu_of(menu_);
            if (s.item >= 0 && s.item != bar->hot) {
                set_bar_hot(s.item, dropping_ || button_down_, false);
            }
        } else if (s.level >= 0) {
            point_at(s.level, s.item);
        } else if (!levels_.empty()) {
            // Off the menus: the deepest pop-up keeps only an item whose sub-menu is open.
            int l = static_cast<int>(levels_.size()) - 1;
            set_hot(l, -1);
        }
    }

    void button_down(POINT pt)
    {
        Spot s = spot_at(pt);
        if (s.level == outside || (s.level == on_bar && s.item < 0)) {
            done_ = true;  // a click elsewhere dismisses the menu, and is spent doing so
            return;
        }
        button_down_ = true;
        if (s.level == on_bar) {
            Menu* bar = menu_of(menu_);
            if (s.item == bar->hot && bar->dropped) {
                done_ = true;  // the open item clicked again closes its menu
            } else {
                set_bar_hot(s.item, true, false);
            }
            return;
        }
        point_at(s.level, s.item);
    }

    void button_up(POINT pt)
    {
        button_down_ = false;
        Spot s = spot_at(pt);
        Menu* m = s.level >= 0 ? level_menu_of(s.level) : s.level == on_bar ? menu_of(menu_) : nullptr;
        if (!m || s.item < 0) {
            return;
        }
        const Menu_item& i = m->items[s.item];
        if (!i.opens_popup() && i.enabled()) {
            choose(m, i);
        }
    }

    // Keyboard.
    int deepest() const { return static_cast<int>(levels_.size()) - 1; }

    // Acts on the highlighted item of level l (the bar for -1): opens its
    // sub-menu or chooses its command.
    void activate(int l)
    {
        Menu* m = l >= 0 ? level_menu_of(l) : menu_of(menu_);
        if (!m || m->hot < 0) {
            return;
        }
        const Menu_item& i = m->items[m->hot];
        if (i.opens_popup()) {
            if (l >= 0) {
                open_sub(l, m->hot, true);
            } else {
                set_bar_hot(m->hot, true, true);
            }
        } else if (i.enabled()) {
            choose(m, i);
        }
    }

    bool key(int vk)
    {
        int l = deepest();
        Menu* bar = is_bar() ? menu_of(menu_) : nullptr;
        switch (vk) {
        case VK_ESCAPE:
            if (l < 0 || (l == 0 && !is_bar())) {
                done_ = true;
            } else {
                close_levels_from(l);
                dropping_ = l > 0;
                redraw_bar();
            }
            return true;
        case VK_F10:
            done_ = true;
            return true;
        case VK_LEFT:
        case VK_RIGHT: {
            int step = vk == VK_RIGHT ? 1 : -1;
            if (l >= 0 && step > 0 && level_menu_of(l)->hot >= 0
                && level_menu_of(l)->items[level_menu_of(l)->hot].opens_popup()) {
                if (open_sub(l, level_menu_of(l)->hot, true)) {
                    return true;
                }
            }
            if (l >= 1 && step < 0) {
                close_levels_from(l);
            } else if (bar) {
                set_bar_hot(step_item(bar, bar->hot, step), dropping_, true);
            }
            return true;
        }
        case VK_UP:
        case VK_DOWN:
            if (l < 0) {
                if (bar && bar->hot >= 0 && bar->items[bar->hot].opens_popup()) {
                    set_bar_hot(bar->hot, true, true);
                }
            } else {
                Menu* m = level_menu_of(l);
                set_hot(l, step_item(m, m->hot, vk == VK_DOWN ? 1 : -1));
            }
            return true;
        case VK_RETURN:
            activate(l);
            return true;
        }
        return false;
    }

    void mnemonic(char c)
    {
        if (static_cast<unsigned char>(c) < ' ') {
            return;  // Tab, Enter and the like are no mnemonics
        }
        if (!choose_by_mnemonic(deepest(), c)) {
            MessageBeep(0);
        }
    }

    // The items of level l (the bar for -1) with mnemonic c: one is
    // activated, several are stepped through; false when there is none.
    bool choose_by_mnemonic(int l, char c)
    {
        Menu* m = l >= 0 ? level_menu_of(l) : menu_of(menu_);
        if (!m || !c) {
            return false;
        }
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        std::vector<int> found;
        for (std::size_t k = 0; k < m->items.size(); ++k) {
            if (navigable(m->items[k]) && m->items[k].mnemonic() == c) {
                found.push_back(static_cast<int>(k));
            }
        }
        if (found.empty()) {
            return false;
        }
        auto next = std::upper_bound(found.begin(), found.end(), m->hot);
        int k = found.size() == 1 || next == found.end() ? found.front() : *next;
        if (l < 0) {
            set_bar_hot(k, true, true);
            if (found.size() == 1 && !m->items[k].opens_popup()) {
                activate(-1);
            }
            return true;
        }
        close_levels_from(l + 1);
        set_hot(l, k);
        if (found.size() == 1) {
            activate(l);
        }
        return true;
    }

    HWND owner_;
    HWND bar_window_;
    HMENU menu_;  // the bar, or TrackPopupMenu's pop-up
    UINT flags_;
    HWND capture_ = nullptr;
    std::vector<Level> levels_;  // the open pop-ups, outermost first
    bool button_down_ = false;
    bool dropping_ = false;  // moving along the bar opens each menu
    bool alt_pressed_ = false;
    bool system_ = false;
    bool done_ = false;
    UINT_PTR chosen_ = 0;
    HWND sys_target_ = nullptr;
};

}  // namespace

Menu* menu_of_popup(HWND popup)
{
    Window* w = win(popup);
    if (!w || lower(w->cls->name) != popup_class) {
        return nullptr;
    }
    return menu_of(reinterpret_cast<HMENU>(GetWindowLongPtrA(popup, 0)));
}

namespace {

// The bar of `w`, opened by `open` on the tracker.
void track_bar(Window* w, const std::function<void(Menu_tracker&)>& open)
{
    HMENU bar = GetMenu(w->hwnd);
    if (!bar || current_tracker) {
        return;
    }
    HWND h = w->hwnd;
    Menu_tracker t(h, h, bar, 0);
    t.run([&] { open(t); });
}

}  // namespace

void track_bar_by_mouse(Window* w, POINT screen)
{
    track_bar(w, [&](Menu_tracker& t) { t.open_bar_at(screen); });
}

void track_bar_by_key(Window* w, char key)
{
    track_bar(w, [&](Menu_tracker& t) { t.open_bar_by_key(key); });
}

void track_bar_item(Window* w, int k)
{
    track_bar(w, [&](Menu_tracker& t) { t.open_bar_item(k); });
}

void track_system_menu(Window* w, POINT screen, bool by_key)
{
    HMENU menu = system_menu_of(w);
    if (!menu || current_tracker) {
        return;
    }
    update_system_menu(w);
    // The right button chooses too: a right click on the caption opens it.
    Menu_tracker t(w->hwnd, nullptr, menu, TPM_RIGHTBUTTON);
    t.set_system();
    t.run([&] { t.open_at_point(screen, by_key); });
}

std::vector<int> keys_to_dismiss(HWND popup)
{
    std::vector<int> keys;
    if (!current_tracker || current_tracker->level_of(popup) < 0) {
        return keys;
    }
    keys.assign(current_tracker->level_count() + (current_tracker->is_bar() ? 1 : 0), VK_ESCAPE);
    return keys;
}

namespace {

// The keys that lead from `from` (the highlighted item, -1 for none) in m
// to the item `match` picks, in m or in one of its sub-menus, and choose
// it; false when no enabled item is found.
bool plan_keys(Menu* m, int from, const std::function<bool(const Menu_item&)>& match, std::vector<int>& keys)
{
    for (int k = 0; m && k < static_cast<int>(m->items.size()); ++k) {
        const Menu_item& i = m->items[k];
        if (!navigable(i) || !i.enabled()) {
            continue;
        }
        std::vector<int> rest;
        bool found = false;
        if (i.opens_popup()) {
            Menu* sub = menu_of(i.sub);
            if (sub && plan_keys(sub, step_item(sub, -1, 1), match, rest)) {
                rest.insert(rest.begin(), VK_RIGHT);
                found = true;
            }
        } else if (match(i)) {
            rest.push_back(VK_RETURN);
            found = true;
        }
        if (!found) {
            continue;
        }
        for (int at = from; at != k; at = step_item(m, at, 1)) {
            keys.push_back(VK_DOWN);
        }
        keys.insert(keys.end(), rest.begin(), rest.end());
        return true;
    }
    return false;
}

}  // namespace

std::vector<int> keys_to_choose(HWND popup, const std::function<bool(const Menu_item&)>& match)
{
    std::vector<int> keys;
    if (!current_tracker) {
        return keys;
    }
    int l = current_tracker->level_of(popup);
    if (l < 0) {
        return keys;
    }
    // Back to this pop-up first, if deeper ones are open.
    for (int d = current_tracker->level_count() - 1; d > l; --d) {
        keys.push_back(VK_LEFT);
    }
    Menu* m = menu_of(current_tracker->level_menu(l));
    std::vector<int> path;
    if (!plan_keys(m, m->hot, match, path)) {
        return {};
    }
    keys.insert(keys.end(), path.begin(), path.end());
    return keys;
}

}  // namespace w32i

using namespace w32i;

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    if (!menu_of(menu) || !IsWindow(owner) || current_tracker) {
        return FALSE;
    }
    Menu_tracker t(owner, nullptr, menu, flags);
    UINT_PTR chosen = t.run([&] { t.open_at_point(POINT{x, y}); });
    return (flags & TPM_RETURNCMD) ? static_cast<BOOL>(chosen) : TRUE;
}
