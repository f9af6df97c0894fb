// The COMBOBOX control. A drop-down list is a selection field with a drop
// button; its list pops up below it (above it when the screen ends) as a
// window that never takes the activation, while the combo box keeps the
// focus and the mouse. A simple combo box is an edit field over a list that
// is always shown. Keys: Up, Down, Home, End, Page Up and Page Down move the
// selection (the highlight while the list is down), F4 and Alt+Down or
// Alt+Up open and close the list, Enter takes the highlight and Esc drops
// it, typed characters find the next entry they begin. CB_SETCURSEL and the
// other setters notify nobody; only what the user does sends CBN_SELCHANGE.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/cp932.h"
#include "platform/internal/control.h"
#include "platform/internal/user.h"
#include "platform/w32_combo.h"
#include "platform/w32_edit.h"

namespace w32i {

namespace {

enum Extra {
    font_slot = 0
};
enum List_extra {
    combo_slot = 0
};
constexpr int list_id = 1000;
constexpr int edit_id = 1001;
constexpr DWORD type_ahead_ms = 1000;  // typed characters within this time make one prefix
constexpr int wheel_lines = 3;

struct Item {
    std::string text;
    LONG_PTR data = 0;
};

struct Combo {
    HWND self = nullptr;
    bool gone = false;  // destroyed while a procedure still held it
    std::vector<Item> items;
    int sel = -1;
    int drop_height = 0;  // the height asked for, field and list together
    int field_height = 0;
    int item_height = 16;
    HWND list = nullptr;  // the pop-up list, or the simple style's child list
    HWND edit = nullptr;  // the simple style's edit field
    bool dropped = false;
    bool press_dropped = false;  // the button press that opened the list is still down
    bool in_bar = false;  // the list's scroll bar follows the mouse
    int hot = -1;  // the entry highlighted in the list
    int top = 0;  // the first entry the list shows
    bool focused = false;
    bool setting_edit = false;  // the program, not the user, sets the edit field
    std::string typed;  // the type-ahead prefix
    DWORD typed_at = 0;
    unsigned char lead = 0;
};

Control_states<Combo>& states()
{
    static Control_states<Combo> s;
    return s;
}

Combo* state(HWND h)
{
    return states().get(h).get();
}

DWORD type_of(HWND h)
{
    return static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE)) & 3;
}

bool simple(HWND h)
{
    return type_of(h) == CBS_SIMPLE;
}

int count(const Combo& c)
{
    return static_cast<int>(c.items.size());
}

void measure(HWND h, Combo& c)
{
    c.item_height = std::max(1, control_font_height(h, font_slot) + 2);
    // A sunken edge of two pixels and a pixel of room above and below the text.
    c.field_height = c.item_height + 2 * GetSystemMetrics(SM_CYEDGE) + 2;
}

// Lower-case ASCII only: the entries are CP932 and Japanese has no case.
bool starts_with(const std::string& text, const std::string& prefix)
{
    if (prefix.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(prefix[i]);
        if (a < 0x80 && b < 0x80 ? std::tolower(a) != std::tolower(b) : a != b) {
            return false;
        }
        if (cp932_is_lead(a) && i + 1 < prefix.size() && text[i + 1] != prefix[i + 1]) {
            return false;
        }
        if (cp932_is_lead(a)) {
            ++i;
        }
    }
    return true;
}

int compare_nocase(const std::string& a, const std::string& b)
{
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x < 0x80) {
            x = static_cast<unsigned char>(std::tolower(x));
        }
        if (y < 0x80) {
            y = static_cast<unsigned char>(std::tolower(y));
        }
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The first entry after `after` (wrapping round) that begins with prefix,
// or, when exact, that equals it; -1 when none does.
int find(const Combo& c, int after, const std::string& prefix, bool exact)
{
    int n = count(c);
    for (int k = 1; k <= n; ++k) {
        int i = ((after < 0 ? -1 : after) + k) % n;
        const std::string& t = c.items[i].text;
        if (exact ? compare_nocase(t, prefix) == 0 : starts_with(t, prefix)) {
            return i;
        }
    }
    return -1;
}

int list_rows(const Combo& c, HWND list)
{
    RECT r;
    GetClientRect(list, &r);
    return std::max(1, static_cast<int>(r.bottom - r.top) / c.item_height);
}

void set_list_scroll(const Combo& c)
{
    if (!c.list) {
        return;
    }
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = std::max(0, count(c) - 1);
    si.nPage = static_cast<UINT>(list_rows(c, c.list));
    si.nPos = c.top;
    SetScrollInfo(c.list, SB_VERT, &si, TRUE);
}

void scroll_list_to(Combo& c, int top)
{
    if (!c.list) {
        return;
    }
    top = std::clamp(top, 0, std::max(0, count(c) - list_rows(c, c.list)));
    if (top != c.top) {
        c.top = top;
        InvalidateRect(c.list, nullptr, TRUE);
    }
    set_list_scroll(c);
}

void show_in_list(Combo& c, int i)
{
    if (!c.list || i < 0) {
        return;
    }
    int rows = list_rows(c, c.list);
    if (i < c.top) {
        scroll_list_to(c, i);
    } else if (i >= c.top + rows) {
        scroll_list_to(c, i - rows + 1);
    }
}

void set_hot(Combo& c, int i)
{
    if (i == c.hot) {
        return;
    }
    c.hot = i;
    show_in_list(c, i);
    if (c.list) {
        InvalidateRect(c.list, nullptr, TRUE);
    }
}

// The edit field of a simple combo box shows the selection; setting it is
// the program's doing and is not passed on as typing.
void show_selection_in_edit(Combo& c)
{
    if (!c.edit) {
        return;
    }
    c.setting_edit = true;
    SetWindowTextA(c.edit, c.sel >= 0 ? c.items[c.sel].text.c_str() : "");
    c.setting_edit = false;
}

// Selects without notifying anyone.
void set_sel(HWND h, Combo& c, int i)
{
    if (i < 0 || i >= count(c)) {
        i = -1;
    }
    c.sel = i;
    win(h)->text = i >= 0 ? c.items[i].text : std::string();
    if (!c.dropped || simple(h)) {
        set_hot(c, i);
    }
    show_selection_in_edit(c);
    InvalidateRect(h, nullptr, TRUE);
}

// The user's choice: selected, then CBN_SELCHANGE when it changed.
void choose(HWND h, Combo& c, int i)
{
    if (i < 0 || i >= count(c) || i == c.sel) {
        return;
    }
    set_sel(h, c, i);
    notify_parent(h, CBN_SELCHANGE);
}

RECT list_place(HWND h, const Combo& c)
{
    RECT r;
    GetWindowRect(h, &r);
    int rows = std::max(1, std::min(count(c), (c.drop_height - c.field_height - 2) / c.item_height));
    if (count(c) == 0) {
        rows = 1;
    }
    int height = rows * c.item_height + 2;
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    int y = r.bottom;
    if (y + height > work.bottom && r.top - height >= work.top) {
        y = r.top - height;  // no room below: above the field
    }
    return RECT{r.left, y, r.right, y + height};
}

void drop(HWND h, Combo& c)
{
    if (c.dropped || simple(h) || !c.list) {
        return;
    }
    notify_parent(h, CBN_DROPDOWN);  // the parent may still fill the list
    if (!IsWindow(h)) {
        return;
    }
    RECT place = list_place(h, c);
    int rows = (place.bottom - place.top - 2) / c.item_height;
    bool bar = count(c) > rows;
    LONG_PTR style = GetWindowLongPtrA(c.list, GWL_STYLE);
    SetWindowLongPtrA(c.list, GWL_STYLE, bar ? (style | WS_VSCROLL) : (style & ~WS_VSCROLL));
    c.dropped = true;
    c.top = 0;
    c.hot = -1;
    SetWindowPos(c.list, HWND_TOPMOST, place.left, place.top, place.right - place.left, place.bottom - place.top,
        SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    set_list_scroll(c);
    set_hot(c, c.sel);
    show_in_list(c, c.sel);
    SetCapture(h);
    InvalidateRect(h, nullptr, TRUE);
}

// Closes the list; with ok the highlighted entry becomes the selection.
void close_up(HWND h, Combo& c, bool ok)
{
    if (!c.dropped) {
        return;
    }
    c.dropped = false;
    c.press_dropped = false;
    int chosen = c.hot;
    ShowWindow(c.list, SW_HIDE);
    if (GetCapture() == h) {
        ReleaseCapture();
    }
    InvalidateRect(h, nullptr, TRUE);
    notify_parent(h, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (!IsWindow(h)) {
        return;
    }
    notify_parent(h, CBN_CLOSEUP);
    if (ok && IsWindow(h)) {
        choose(h, c, chosen);
    } else if (IsWindow(h)) {
        set_hot(c, c.sel);
    }
}

// Moves the selection, or the highlight while the list is down.
void step(HWND h, Combo& c, int to)
{
    if (count(c) == 0) {
        return;
    }
    to = std::clamp(to, 0, count(c) - 1);
    if (c.dropped) {
        set_hot(c, to);
    } else {
        choose(h, c, to);
    }
}

int current(const Combo& c)
{
    return c.dropped ? c.hot : c.sel;
}

int page(const Combo& c)
{
    if (c.list && IsWindowVisible(c.list)) {
        return std::max(1, list_rows(c, c.list) - 1);
    }
    return std::max(1, (c.drop_height - c.field_height) / c.item_height - 1);
}

// Returns true when the key was the combo box's.
bool key(HWND h, Combo& c, WPARAM vk, bool alt)
{
    int at = current(c);
    if (alt && (vk == VK_DOWN || vk == VK_UP)) {
        c.dropped ? close_up(h, c, true) : drop(h, c);
        return true;
    }
    switch (vk) {
    case VK_F4:
        c.dropped ? close_up(h, c, true) : drop(h, c);
        return true;
    case VK_UP:
    case VK_LEFT:
        step(h, c, at < 0 ? 0 : at - 1);
        return true;
    case VK_DOWN:
    case VK_RIGHT:
        step(h, c, at < 0 ? 0 : at + 1);
        return true;
    case VK_HOME:
        step(h, c, 0);
        return true;
    case VK_END:
        step(h, c, count(c) - 1);
        return true;
    case VK_PRIOR:
        step(h, c, at < 0 ? 0 : at - page(c));
        return true;
    case VK_NEXT:
        step(h, c, at < 0 ? 0 : at + page(c));
        return true;
    case VK_RETURN:
        if (c.dropped) {
            close_up(h, c, true);
            return true;
        }
        return false;
    case VK_ESCAPE:
        if (c.dropped) {
            close_up(h, c, false);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Type-ahead: the characters typed in quick succession make a prefix; the
// same character again goes on to the next entry it begins.
void type_ahead(HWND h, Combo& c, unsigned char ch)
{
    std::string piece;
    if (c.lead) {
        piece = {static_cast<char>(c.lead), static_cast<char>(ch)};
        c.lead = 0;
    } else if (cp932_is_lead(ch)) {
        c.lead = ch;
        return;
    } else if (ch >= 0x20 && ch != 0x7f) {
        piece = std::string(1, static_cast<char>(ch));
    } else {
        return;
    }
    DWORD now_ms = static_cast<DWORD>(GetMessageTime());
    if (now_ms - c.typed_at > type_ahead_ms) {
        c.typed.clear();
    }
    c.typed_at = now_ms;
    c.typed += piece;
    std::string same;
    while (same.size() < c.typed.size()) {
        same += piece;
    }
    int at = current(c);
    // One character (or the same one again) goes on from the entry after
    // the current one; a longer prefix may stay on the current entry.
    int found = same == c.typed ? find(c, at, piece, false) : find(c, at - 1, c.typed, false);
    if (found >= 0) {
        step(h, c, found);
    }
}

int item_at_list_point(const Combo& c, POINT client)
{
    RECT r;
    GetClientRect(c.list, &r);
    if (client.x < r.left || client.x >= r.right || client.y < r.top || client.y >= r.bottom) {
        return -2;  // outside the entries
    }
    int i = c.top + client.y / c.item_height;
    return i < count(c) ? i : -1;
}

// Mouse input while the list is down: the combo box holds the mouse, so
// points are mapped into the list here.
void dropped_mouse(HWND h, Combo& c, UINT msg, LPARAM lp)
{
    POINT screen{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ClientToScreen(h, &screen);
    POINT in_list = screen;
    ScreenToClient(c.list, &in_list);
    int item = item_at_list_point(c, in_list);
    RECT list_rect;
    GetWindowRect(c.list, &list_rect);
    bool in_list_window = screen.x >= list_rect.left && screen.x < list_rect.right && screen.y >= list_rect.top
        && screen.y < list_rect.bottom;
    switch (msg) {
    case WM_MOUSEMOVE:
        if (item >= 0) {
            set_hot(c, item);
        }
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (item >= 0) {
            set_hot(c, item);
        } else if (in_list_window && item == -2) {
            // The list's scroll bar: it follows the mouse on its own, then
            // the list has the mouse back.
            c.press_dropped = false;
            c.in_bar = true;
            ReleaseCapture();
            SendMessageA(c.list, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(screen.x, screen.y));
            if (!IsWindow(h)) {
                return;
            }
            c.in_bar = false;
            if (c.dropped) {
                SetCapture(h);
            }
        } else if (!in_list_window) {
            close_up(h, c, false);
        }
        return;
    case WM_LBUTTONUP:
        if (item >= 0 && !(c.press_dropped && !in_list_window)) {
            close_up(h, c, true);
        }
        c.press_dropped = false;
        return;
    default:
        return;
    }
}

HBRUSH field_brush(HWND h, HDC dc, bool enabled)
{
    return enabled ? parent_brush(h, dc, WM_CTLCOLORLISTBOX, COLOR_WINDOW)
                   : parent_brush(h, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
}

void paint_field(HWND h, HDC dc)
{
    Combo* c = state(h);
    if (!c || simple(h)) {
        return;
    }
    bool enabled = IsWindowEnabled(h);
    HGDIOBJ old_font = SelectObject(dc, control_font(h, font_slot));
    RECT r;
    GetClientRect(h, &r);
    HBRUSH bg = field_brush(h, dc, enabled);
    FillRect(dc, &r, bg);
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    int bw = GetSystemMetrics(SM_CXVSCROLL);
    RECT button{std::max(r.left, r.right - bw), r.top, r.right, r.bottom};
    draw_scroll_arrow(dc, button, true, false, c->dropped && c->press_dropped, enabled);
    RECT text{r.left + 1, r.top + 1, button.left - 1, r.bottom - 1};
    bool highlight = c->focused && !c->dropped && enabled;
    if (highlight) {
        FillRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!enabled) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    if (c->sel >= 0) {
        SetBkMode(dc, TRANSPARENT);
        RECT t{text.left + 2, text.top, text.right, text.bottom};
        const std::string& s = c->items[c->sel].text;
        DrawTextA(dc, s.c_str(), static_cast<int>(s.size()), &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (c->focused && !c->dropped) {
        DrawFocusRect(dc, &text);
    }
    SelectObject(dc, old_font);
}

void paint_list(HWND list, HDC dc)
{
    HWND h = reinterpret_cast<HWND>(GetWindowLongPtrA(list, combo_slot));
    Combo* c = state(h);
    RECT r;
    GetClientRect(list, &r);
    if (!c) {
        FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
        return;
    }
    HGDIOBJ old_font = SelectObject(dc, control_font(h, font_slot));
    HBRUSH bg = field_brush(h, dc, true);
    COLORREF ink = GetTextColor(dc);
    FillRect(dc, &r, bg);
    SetBkMode(dc, TRANSPARENT);
    int highlighted = simple(h) ? c->sel : c->hot;
    for (int i = c->top; i < count(*c); ++i) {
        int y = (i - c->top) * c->item_height;
        if (y >= r.bottom) {
            break;
        }
        RECT row{r.left, y, r.right, y + c->item_height};
        if (i == highlighted) {
            FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(dc, ink);
        }
        RECT t{row.left + 4, row.top, row.right, row.bottom};  // under the field's text
        const std::string& s = c->items[i].text;
        DrawTextA(dc, s.c_str(), static_cast<int>(s.size()), &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    SelectObject(dc, old_font);
}

void layout_simple(HWND h, Combo& c)
{
    RECT r;
    GetClientRect(h, &r);
    if (c.edit) {
        MoveWindow(c.edit, 0, 0, r.right, c.field_height, TRUE);
    }
    if (c.list) {
        MoveWindow(c.list, 0, c.field_height, r.right, std::max(0, static_cast<int>(r.bottom) - c.field_height), TRUE);
        set_list_scroll(c);
    }
}

void create_parts(HWND h, Combo& c)
{
    HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(h, GWL_HINSTANCE));
    if (simple(h)) {
        c.edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 0, 0, h,
            reinterpret_cast<HMENU>(static_cast<LONG_PTR>(edit_id)), inst, nullptr);
        c.list = CreateWindowExA(WS_EX_CLIENTEDGE, "ComboLBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 0, 0, h,
            reinterpret_cast<HMENU>(static_cast<LONG_PTR>(list_id)), inst, nullptr);
    } else {
        c.list = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ComboLBox", "", WS_POPUP | WS_BORDER, 0, 0, 0, 0,
            GetAncestor(h, GA_ROOT), nullptr, inst, nullptr);
    }
    if (c.list) {
        SetWindowLongPtrA(c.list, combo_slot, reinterpret_cast<LONG_PTR>(h));
    }
}

// The window keeps the field's height; a taller size asks for the list's.
void fit_height(HWND h, Combo& c)
{
    if (simple(h)) {
        layout_simple(h, c);
        return;
    }
    RECT r;
    GetWindowRect(h, &r);
    if (r.bottom - r.top != c.field_height) {
        SetWindowPos(h, nullptr, 0, 0, r.right - r.left, c.field_height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

LRESULT combo_edit_notice(HWND h, Combo& c, WORD code)
{
    switch (code) {
    case EN_SETFOCUS:
        notify_parent(h, CBN_SETFOCUS);
        break;
    case EN_KILLFOCUS:
        notify_parent(h, CBN_KILLFOCUS);
        break;
    case EN_UPDATE:
        if (!c.setting_edit) {
            notify_parent(h, CBN_EDITUPDATE);
        }
        break;
    case EN_CHANGE:
        if (!c.setting_edit) {
            // What is typed picks the first entry it begins, without a notice.
            std::string typed = win(c.edit)->text;
            int i = typed.empty() ? -1 : find(c, -1, typed, false);
            c.sel = i;
            win(h)->text = typed;
            set_hot(c, i);
            InvalidateRect(c.list, nullptr, TRUE);
            notify_parent(h, CBN_EDITCHANGE);
        }
        break;
    default:
        break;
    }
    return 0;
}

// The simple style's edit field passes the keys that move in the list to
// its combo box.
WNDPROC edit_previous = nullptr;

LRESULT CALLBACK simple_edit_proc(HWND e, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_KEYDOWN && (wp == VK_UP || wp == VK_DOWN || wp == VK_PRIOR || wp == VK_NEXT)) {
        HWND h = GetParent(e);
        if (Combo* c = state(h)) {
            key(h, *c, wp, false);
            SendMessageA(e, EM_SETSEL, 0, -1);
            return 0;
        }
    }
    return CallWindowProcA(edit_previous, e, msg, wp, lp);
}

// The list's messages.

int list_scroll_target(const Combo& c, HWND list, WORD code)
{
    int top = c.top, rows = list_rows(c, list);
    switch (code) {
    case SB_LINEUP:
        return top - 1;
    case SB_LINEDOWN:
        return top + 1;
    case SB_PAGEUP:
        return top - rows;
    case SB_PAGEDOWN:
        return top + rows;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        GetScrollInfo(list, SB_VERT, &si);
        return si.nTrackPos;
    }
    default:
        return top;
    }
}

LRESULT on_list_scroll(Combo* c, HWND list, WPARAM wp)
{
    if (c) {
        scroll_list_to(*c, list_scroll_target(*c, list, LOWORD(wp)));
    }
    return 0;
}

LRESULT on_list_wheel(Combo* c, WPARAM wp)
{
    if (c) {
        scroll_list_to(*c, c->top - GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * wheel_lines);
    }
    return 0;
}

// A simple combo box's list: a click selects.
LRESULT on_list_click(HWND h, Combo* c, UINT msg, LPARAM lp)
{
    if (!c || !simple(h)) {
        return 0;
    }
    int i = item_at_list_point(*c, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    if (c->edit) {
        SetFocus(c->edit);
    }
    if (i >= 0) {
        choose(h, *c, i);
        if (msg == WM_LBUTTONDBLCLK && IsWindow(h)) {
            notify_parent(h, CBN_DBLCLK);
        }
    }
    return 0;
}

// The combo box's own messages.

LRESULT on_nc_create(Combo& c, const CREATESTRUCTA& cs, WPARAM wp, LPARAM lp)
{
    HWND h = c.self;
    c.drop_height = cs.cy;
    // WS_VSCROLL asks for a scroll bar on the list, never on the field.
    SetWindowLongPtrA(h, GWL_STYLE, GetWindowLongPtrA(h, GWL_STYLE) & ~(WS_VSCROLL | WS_HSCROLL));
    return DefWindowProcA(h, WM_NCCREATE, wp, lp);
}

LRESULT on_create(HWND h, Combo& c)
{
    measure(h, c);
    create_parts(h, c);
    if (c.edit && !edit_previous) {
        edit_previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(c.edit, GWL_WNDPROC));
    }
    if (c.edit) {
        SetWindowLongPtrA(c.edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(simple_edit_proc));
    }
    fit_height(h, c);
    return c.list ? 0 : -1;
}

LRESULT on_destroy(HWND h, Combo& c)
{
    if (c.list && !simple(h)) {
        DestroyWindow(c.list);
    }
    c.list = nullptr;
    c.edit = nullptr;
    return 0;
}

// A drop-down combo box keeps the field's height; a taller size asked for
// is the list's.
LRESULT on_pos_changing(HWND h, Combo& c, WPARAM wp, LPARAM lp)
{
    auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
    if (!(pos->flags & SWP_NOSIZE) && !simple(h) && c.field_height > 0) {
        if (pos->cy > c.field_height) {
            c.drop_height = pos->cy;
        }
        pos->cy = c.field_height;
    }
    return DefWindowProcA(h, WM_WINDOWPOSCHANGING, wp, lp);
}

LRESULT on_size(HWND h, Combo& c)
{
    if (simple(h)) {
        layout_simple(h, c);
    }
    return 0;
}

LRESULT on_set_font(HWND h, Combo& c, WPARAM wp, LPARAM lp)
{
    SetWindowLongPtrA(h, font_slot, static_cast<LONG_PTR>(wp));
    if (c.edit) {
        SendMessageA(c.edit, WM_SETFONT, wp, lp);
    }
    measure(h, c);
    fit_height(h, c);
    if (LOWORD(lp)) {
        InvalidateRect(h, nullptr, TRUE);
    }
    return 0;
}

LRESULT dialog_code(const Combo& c, const MSG* m)
{
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (c.dropped && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE)) {
        code |= DLGC_WANTMESSAGE;  // Enter and Esc close the list, not the dialog
    }
    return code;
}

LRESULT on_set_focus(HWND h, Combo& c)
{
    if (c.edit) {
        SetFocus(c.edit);
        SendMessageA(c.edit, EM_SETSEL, 0, -1);
        return 0;
    }
    c.focused = true;
    InvalidateRect(h, nullptr, TRUE);
    notify_parent(h, CBN_SETFOCUS);
    return 0;
}

LRESULT on_kill_focus(HWND h, Combo& c)
{
    if (c.edit) {
        return 0;
    }
    close_up(h, c, false);
    if (!IsWindow(h)) {
        return 0;
    }
    c.focused = false;
    c.lead = 0;
    InvalidateRect(h, nullptr, TRUE);
    notify_parent(h, CBN_KILLFOCUS);
    return 0;
}

LRESULT on_enable(HWND h, Combo& c, bool enabled)
{
    if (!enabled) {
        close_up(h, c, false);
    }
    InvalidateRect(h, nullptr, TRUE);
    return 0;
}

LRESULT on_capture_changed(HWND h, Combo& c, HWND taker)
{
    if (c.dropped && taker != h && !c.in_bar) {
        close_up(h, c, false);  // another window took the mouse
    }
    return 0;
}

LRESULT on_command(HWND h, Combo& c, WPARAM wp, LPARAM lp)
{
    if (c.edit && reinterpret_cast<HWND>(lp) == c.edit) {
        return combo_edit_notice(h, c, HIWORD(wp));
    }
    return 0;
}

LRESULT on_key_down(HWND h, Combo& c, WPARAM wp, LPARAM lp)
{
    return key(h, c, wp, false) ? 0 : DefWindowProcA(h, WM_KEYDOWN, wp, lp);
}

// Alt+Down and Alt+Up open and close the list.
LRESULT on_sys_key_down(HWND h, Combo& c, WPARAM wp, LPARAM lp)
{
    if ((wp == VK_DOWN || wp == VK_UP) && key(h, c, wp, true)) {
        return 0;
    }
    return DefWindowProcA(h, WM_SYSKEYDOWN, wp, lp);
}

LRESULT on_char(HWND h, Combo& c, WPARAM wp)
{
    if (wp != VK_RETURN && wp != VK_ESCAPE && wp != VK_TAB) {
        type_ahead(h, c, static_cast<unsigned char>(wp));
    }
    return 0;
}

// A press on the field takes the focus and opens the list; with the list
// open, the mouse works the list.
LRESULT on_button_down(HWND h, Combo& c, UINT msg, LPARAM lp)
{
    if (c.dropped) {
        dropped_mouse(h, c, msg, lp);
        return 0;
    }
    if (GetFocus() != h) {
        SetFocus(h);
    }
    if (!IsWindow(h) || GetFocus() != h) {
        return 0;
    }
    drop(h, c);
    c.press_dropped = c.dropped;
    InvalidateRect(h, nullptr, TRUE);
    return 0;
}

LRESULT on_mouse(HWND h, Combo& c, UINT msg, LPARAM lp)
{
    if (c.dropped) {
        dropped_mouse(h, c, msg, lp);
    }
    return 0;
}

LRESULT on_wheel(HWND h, Combo& c, WPARAM wp, LPARAM lp)
{
    if (!c.dropped) {
        return DefWindowProcA(h, WM_MOUSEWHEEL, wp, lp);
    }
    scroll_list_to(c, c.top - GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * wheel_lines);
    return 0;
}

const char* text_of(LPARAM lp)
{
    return lp ? reinterpret_cast<const char*>(lp) : "";
}

int index_of(WPARAM wp)
{
    return static_cast<int>(static_cast<LONG_PTR>(wp));
}

bool valid_index(const Combo& c, int i)
{
    return i >= 0 && i < count(c);
}

// A drop-down list shows only its entries: the text selects one.
LRESULT set_text(HWND h, Combo& c, const char* s)
{
    if (c.edit) {
        SetWindowTextA(c.edit, s);
        win(h)->text = s;
        return TRUE;
    }
    int i = find(c, -1, s, true);
    if (i < 0) {
        return CB_ERR;
    }
    set_sel(h, c, i);
    return TRUE;
}

LRESULT insert_item(Combo& c, int at, const char* text)
{
    c.items.insert(c.items.begin() + at, Item{text, 0});
    if (c.sel >= at) {
        ++c.sel;
    }
    if (c.hot >= at) {
        ++c.hot;
    }
    if (c.list) {
        set_list_scroll(c);
        InvalidateRect(c.list, nullptr, TRUE);
    }
    return at;
}

// At the end, or in its place when the entries are sorted.
LRESULT add_string(HWND h, Combo& c, const char* text)
{
    int at = count(c);
    if (GetWindowLongPtrA(h, GWL_STYLE) & CBS_SORT) {
        at = 0;
        while (at < count(c) && compare_nocase(c.items[at].text, text) <= 0) {
            ++at;
        }
    }
    return insert_item(c, at, text);
}

// At `want`, or at the end for -1; never sorted.
LRESULT insert_string(Combo& c, int want, const char* text)
{
    if (want > count(c)) {
        return CB_ERR;
    }
    return insert_item(c, want >= 0 ? want : count(c), text);
}

LRESULT delete_string(HWND h, Combo& c, int i)
{
    if (!valid_index(c, i)) {
        return CB_ERR;
    }
    c.items.erase(c.items.begin() + i);
    int sel = c.sel == i ? -1 : (c.sel > i ? c.sel - 1 : c.sel);
    c.hot = c.hot == i ? -1 : (c.hot > i ? c.hot - 1 : c.hot);
    set_sel(h, c, sel);
    scroll_list_to(c, c.top);
    return count(c);
}

LRESULT reset_content(HWND h, Combo& c)
{
    close_up(h, c, false);
    if (!IsWindow(h)) {
        return CB_OKAY;
    }
    c.items.clear();
    c.hot = -1;
    c.top = 0;
    set_sel(h, c, -1);
    set_list_scroll(c);
    return CB_OKAY;
}

LRESULT set_cur_sel(HWND h, Combo& c, int i)
{
    set_sel(h, c, i);
    return c.sel >= 0 ? c.sel : CB_ERR;
}

// An entry's length; its text too when `buffer` is given.
LRESULT item_text(const Combo& c, int i, char* buffer)
{
    if (!valid_index(c, i)) {
        return CB_ERR;
    }
    const std::string& t = c.items[i].text;
    if (buffer) {
        std::memcpy(buffer, t.c_str(), t.size() + 1);
    }
    return static_cast<LRESULT>(t.size());
}

LRESULT item_data(const Combo& c, int i)
{
    return valid_index(c, i) ? c.items[i].data : CB_ERR;
}

LRESULT set_item_data(Combo& c, int i, LPARAM data)
{
    if (!valid_index(c, i)) {
        return CB_ERR;
    }
    c.items[i].data = data;
    return TRUE;
}

LRESULT find_string(const Combo& c, int after, const char* s, bool exact)
{
    int i = find(c, after, s, exact);
    return i >= 0 ? i : CB_ERR;
}

LRESULT select_string(HWND h, Combo& c, int after, const char* s)
{
    int i = find(c, after, s, false);
    if (i >= 0) {
        set_sel(h, c, i);
    }
    return i >= 0 ? i : CB_ERR;
}

LRESULT show_drop_down(HWND h, Combo& c, bool show)
{
    show ? drop(h, c) : close_up(h, c, false);
    return TRUE;
}

LRESULT dropped_control_rect(HWND h, const Combo& c, RECT* out)
{
    if (out) {
        RECT r;
        GetWindowRect(h, &r);
        r.bottom = r.top + std::max(c.drop_height, c.field_height);
        *out = r;
    }
    return TRUE;
}

LRESULT other_message(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (LRESULT r = 0; control_message(h, msg, wp, lp, paint_field, font_slot, r)) {
        return r;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

LRESULT dispatch(Combo& c, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND h = c.self;
    switch (msg) {
    case WM_CREATE:
        return on_create(h, c);
    case WM_DESTROY:
        return on_destroy(h, c);
    case WM_WINDOWPOSCHANGING:
        return on_pos_changing(h, c, wp, lp);
    case WM_SIZE:
        return on_size(h, c);
    case WM_SETFONT:
        return on_set_font(h, c, wp, lp);
    case WM_GETDLGCODE:
        return dialog_code(c, reinterpret_cast<const MSG*>(lp));
    case WM_SETFOCUS:
        return on_set_focus(h, c);
    case WM_KILLFOCUS:
        return on_kill_focus(h, c);
    case WM_ENABLE:
        return on_enable(h, c, wp != 0);
    case WM_CAPTURECHANGED:
        return on_capture_changed(h, c, reinterpret_cast<HWND>(lp));
    case WM_COMMAND:
        return on_command(h, c, wp, lp);
    case WM_KEYDOWN:
        return on_key_down(h, c, wp, lp);
    case WM_SYSKEYDOWN:
        return on_sys_key_down(h, c, wp, lp);
    case WM_CHAR:
        return on_char(h, c, wp);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return on_button_down(h, c, msg, lp);
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        return on_mouse(h, c, msg, lp);
    case WM_MOUSEWHEEL:
        return on_wheel(h, c, wp, lp);
    case WM_SETTEXT:
        return set_text(h, c, text_of(lp));
    case CB_ADDSTRING:
        return add_string(h, c, text_of(lp));
    case CB_INSERTSTRING:
        return insert_string(c, index_of(wp), text_of(lp));
    case CB_DELETESTRING:
        return delete_string(h, c, index_of(wp));
    case CB_RESETCONTENT:
        return reset_content(h, c);
    case CB_GETCOUNT:
        return count(c);
    case CB_GETCURSEL:
        return c.sel;
    case CB_SETCURSEL:
        return set_cur_sel(h, c, index_of(wp));
    case CB_GETLBTEXT:
        return item_text(c, index_of(wp), reinterpret_cast<char*>(lp));
    case CB_GETLBTEXTLEN:
        return item_text(c, index_of(wp), nullptr);
    case CB_GETITEMDATA:
        return item_data(c, index_of(wp));
    case CB_SETITEMDATA:
        return set_item_data(c, index_of(wp), lp);
    case CB_FINDSTRING:
        return find_string(c, index_of(wp), text_of(lp), false);
    case CB_FINDSTRINGEXACT:
        return find_string(c, index_of(wp), text_of(lp), true);
    case CB_SELECTSTRING:
        return select_string(h, c, index_of(wp), text_of(lp));
    case CB_SHOWDROPDOWN:
        return show_drop_down(h, c, wp != 0);
    case CB_GETDROPPEDSTATE:
        return c.dropped;
    case CB_GETITEMHEIGHT:
        return c.item_height;
    case CB_GETDROPPEDCONTROLRECT:
        return dropped_control_rect(h, c, reinterpret_cast<RECT*>(lp));
    default:
        return other_message(h, msg, wp, lp);
    }
}

}  // namespace

LRESULT CALLBACK combo_list_proc(HWND list, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND h = reinterpret_cast<HWND>(GetWindowLongPtrA(list, combo_slot));
    std::shared_ptr<Combo> c = h ? states().get(h) : nullptr;
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return paint_message(list, [&](HDC dc) { paint_list(list, dc); });
    case WM_VSCROLL:
        return on_list_scroll(c.get(), list, wp);
    case WM_MOUSEWHEEL:
        return on_list_wheel(c.get(), wp);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return on_list_click(h, c.get(), msg, lp);
    default:
        return DefWindowProcA(list, msg, wp, lp);
    }
}

LRESULT CALLBACK combo_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        return on_nc_create(*states().make(h), *reinterpret_cast<CREATESTRUCTA*>(lp), wp, lp);
    }
    std::shared_ptr<Combo> c = states().get(h);
    if (!c) {
        return DefWindowProcA(h, msg, wp, lp);
    }
    if (msg == WM_NCDESTROY) {
        states().drop(h);
        return DefWindowProcA(h, msg, wp, lp);
    }
    return dispatch(*c, msg, wp, lp);
}

}  // namespace w32i
