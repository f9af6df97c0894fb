// The list view control, in report view: columns under a header (a
// SysHeader32 child whose notifications the list handles and passes on to
// its parent), items with the texts of their sub-items held by column
// position, selection and focus, check boxes as state images 1 and 2,
// full-row selection, grid lines, info tips for cut texts, custom draw,
// hit tests and rectangles, scrolling by whole rows, sorting.
//
// Every state change of an item is offered to the parent (LVN_ITEMCHANGING,
// which may refuse it) and reported after (LVN_ITEMCHANGED); inserting an
// item reports its state the same way. A parent may destroy the list from
// inside any notification: every step after one checks that it is still there.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/internal/commctrl.h"
#include "platform/internal/user.h"

namespace w32i {

namespace {

struct Lv_item {
    std::vector<std::string> texts;  // by column position; texts[0] is the label
    UINT state = 0;
    LPARAM param = 0;
    int image = 0;
};

struct Lv_column {
    int fmt = LVCFMT_LEFT;
    int width = 0;
    std::string text;
    int sub_item = 0;
    int image = 0;
};

// Per-window state of one list, made at WM_NCCREATE and dropped at WM_NCDESTROY by listview_proc;
// every handler below works on it through a reference.
struct List {
    HWND self = nullptr;
    // Once true, valid and valid_column reject every index, so a step that follows a notification
    // can stop by testing one thing.
    bool gone = false;
    // The SysHeader32 child made in on_create; it may be null, and every use checks it first.
    HWND header = nullptr;
    // Made only when LVS_EX_INFOTIP is first turned on, and destroyed at WM_DESTROY.
    HWND tip = nullptr;
    std::vector<Lv_column> columns;
    std::vector<Lv_item> items;
    DWORD ex_style = 0;
    HFONT font = nullptr;
    COLORREF back = CLR_DEFAULT;
    COLORREF text_color = CLR_DEFAULT;
    COLORREF text_back = CLR_DEFAULT;
    // Row height in pixels, set by measure_rows; the 16 holds only until WM_CREATE measures the
    // font.
    int item_h = 16;
    // Zero when the header is absent or hidden by LVS_NOCOLUMNHEADER; the first row starts at this
    // y.
    int header_h = 0;
    int top = 0;  // the first row shown
    int scroll_x = 0;  // pixels
    // -1 when there is none; inserts and deletes shift it to stay on the same item, and sorting or
    // deleting all items resets it.
    int mark = -1;  // where a Shift selection starts
    int press = 0;  // the button held down in the list: 1 left, 2 right
    // In client coordinates: the start of a drag and the ptAction of LVN_BEGINDRAG.
    POINT press_pt{};
    // The hit-test result at the press; NM_CLICK and NM_RCLICK report these at the release,
    // whatever is under the mouse then.
    int press_item = -1;
    int press_sub = -1;
    int tip_item = -1;  // the cell the info tip is about
    int tip_sub = -1;
    std::string tip_text;
    // Guard update_bars against reentry through WM_SIZE: the inner call only sets bars_again, and
    // the outer loop runs one more round.
    bool updating_bars = false;
    bool bars_again = false;
};

// The table of list states by window handle, shared by every list and made on first use.
Control_states<List>& states()
{
    static Control_states<List> s;
    return s;
}

constexpr int text_pad = 6;  // from a cell's edge to its text
constexpr int state_icon = 16;  // the check box's square, left in column 0
// Also taken from the label's left padding: with 6 and 2 the label text starts 4 pixels in from
// the column edge without check boxes, 22 with them (2 + 16 + 4).
constexpr int label_gap = 2;
// Pixels, passed with TTM_SETMAXTIPWIDTH so a long cut text wraps in the tip.
constexpr int tip_max_width = 480;

// The window style is read each time, so a WM_STYLECHANGED needs no copy kept in sync.
DWORD style_of(const List& lv)
{
    return static_cast<DWORD>(GetWindowLongPtrA(lv.self, GWL_STYLE));
}

bool single_select(const List& lv)
{
    return style_of(lv) & LVS_SINGLESEL;
}

bool has_checks(const List& lv)
{
    return lv.ex_style & LVS_EX_CHECKBOXES;
}

// The font set by WM_SETFONT, or gui_font while none is set.
HFONT font_of(const List& lv)
{
    return lv.font ? lv.font : gui_font();
}

int count(const List& lv)
{
    return static_cast<int>(lv.items.size());
}

// The check made before each item access; false for every index once the list is gone.
bool valid(const List& lv, int i)
{
    return !lv.gone && i >= 0 && i < count(lv);
}

COLORREF back_color(const List& lv)
{
    return lv.back == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : lv.back;
}

RECT client_of(const List& lv)
{
    RECT c;
    GetClientRect(lv.self, &c);
    return c;
}

int total_width(const List& lv)
{
    int w = 0;
    for (const Lv_column& c : lv.columns) {
        w += c.width;
    }
    return w;
}

// Whole rows that fit under the header; a partly shown last row is not counted. Example: client
// 100 high, header 20, rows 17: 80 / 17 = 4. The max(1, ...) keeps a zero row height from dividing
// by zero.
int per_page(const List& lv)
{
    RECT c = client_of(lv);
    return std::max(0, (c.bottom - lv.header_h) / std::max(1, lv.item_h));
}

// x of column col in client coordinates, shifted by the horizontal scroll; col may equal the
// column count, giving the right end of the last column.
int column_left(const List& lv, int col)
{
    int x = -lv.scroll_x;
    for (int i = 0; i < col; ++i) {
        x += lv.columns[static_cast<std::size_t>(i)].width;
    }
    return x;
}

// Works for any index, also above the top (negative y) or past the last row; spans the columns'
// total width, not the client's. Example: header 20, rows 17, top 3, row 5: y = 20 + 2 * 17 = 54.
RECT row_rect(const List& lv, int i)
{
    int y = lv.header_h + (i - lv.top) * lv.item_h;
    return RECT{-lv.scroll_x, y, total_width(lv) - lv.scroll_x, y + lv.item_h};
}

// A column past the last gives an empty rectangle at the row's right end.
RECT cell_rect(const List& lv, int i, int col)
{
    RECT r = row_rect(lv, i);
    r.left = column_left(lv, col);
    r.right
        = r.left + (col < static_cast<int>(lv.columns.size()) ? lv.columns[static_cast<std::size_t>(col)].width : 0);
    return r;
}

// Without check boxes an empty rectangle at the column's left edge, so label_rect then starts at
// that edge.
RECT state_icon_rect(const List& lv, int i)
{
    RECT c = cell_rect(lv, i, 0);
    if (!has_checks(lv)) {
        return RECT{c.left, c.top, c.left, c.bottom};
    }
    return RECT{c.left + label_gap, c.top, c.left + label_gap + state_icon, c.bottom};
}

// Column 0 after the check box: the label.
RECT label_rect(const List& lv, int i)
{
    RECT c = cell_rect(lv, i, 0);
    c.left = state_icon_rect(lv, i).right;
    return c;
}

// i must be a valid index; a column beyond the item's texts gives a static empty string, so the
// returned reference stays usable.
const std::string& text_at(const List& lv, int i, int col)
{
    static const std::string none;
    const auto& texts = lv.items[static_cast<std::size_t>(i)].texts;
    return col < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(col)] : none;
}

// Width of the text in the list's font, through a fresh screen DC on each call; fit_width calls it
// once per item.
int measure(const List& lv, const std::string& text)
{
    HDC dc = GetDC(lv.self);
    HGDIOBJ old = SelectObject(dc, font_of(lv));
    int w = text_width(dc, text);
    SelectObject(dc, old);
    ReleaseDC(lv.self, dc);
    return w;
}

// Where a cell's text goes: inside the cell, off its edges by the padding.
RECT text_rect(const List& lv, int i, int col)
{
    RECT r = col == 0 ? label_rect(lv, i) : cell_rect(lv, i, col);
    // Column 0 gives back label_gap of its padding, so its text starts 4 pixels after the check
    // box's square or the column's edge.
    r.left += col == 0 ? text_pad - label_gap : text_pad;
    r.right -= text_pad;
    return r;
}

// The selection of a row: the whole row from the label on with full-row
// selection, else the label's text.
RECT select_rect(const List& lv, int i)
{
    RECT l = label_rect(lv, i);
    if (lv.ex_style & LVS_EX_FULLROWSELECT) {
        RECT r = row_rect(lv, i);
        r.left = l.left;
        return r;
    }
    // Without full-row selection the label's text plus padding, clipped to the column. Example: a
    // 50-pixel label gives 50 + 12 - 2 = 60 pixels.
    int w = measure(lv, text_at(lv, i, 0)) + 2 * text_pad - label_gap;
    l.right = std::min<int>(l.right, l.left + w);
    return l;
}

// The state image index: 0 none, 1 unchecked, 2 checked, as draw_item and toggle_check read it.
UINT state_image(UINT state)
{
    return (state & LVIS_STATEIMAGEMASK) >> 12;
}

// Everything below the header, erased before the repaint.
void invalidate_rows(const List& lv)
{
    RECT c = client_of(lv);
    c.top = lv.header_h;
    InvalidateRect(lv.self, &c, TRUE);
}

// The row across the whole client width, since row_rect ends where the columns end.
void invalidate_row(const List& lv, int i)
{
    RECT r = row_rect(lv, i);
    r.left = 0;
    r.right = client_of(lv).right;
    InvalidateRect(lv.self, &r, TRUE);
}

// Notifications.

LRESULT notify_lv(List& lv, UINT code, int item, int sub, UINT new_state = 0, UINT old_state = 0, UINT changed = 0,
    POINT at = POINT{})
{
    // The NMLISTVIEW goes to the parent through send_notify and the parent's answer comes back;
    // for LVN_ITEMCHANGING nonzero refuses. lParam is the item's param, or 0 for -1 or any index
    // out of range.
    NMLISTVIEW nm{};
    nm.iItem = item;
    nm.iSubItem = sub;
    nm.uNewState = new_state;
    nm.uOldState = old_state;
    nm.uChanged = changed;
    nm.ptAction = at;
    nm.lParam = valid(lv, item) ? lv.items[static_cast<std::size_t>(item)].param : 0;
    return send_notify(lv.self, code, &nm.hdr);
}

// The modifier keys held down now (GetKeyState is negative while a key is down), for
// NMITEMACTIVATE.uKeyFlags.
UINT key_flags()
{
    UINT f = 0;
    if (GetKeyState(VK_MENU) < 0) {
        f |= LVKF_ALT;
    }
    if (GetKeyState(VK_CONTROL) < 0) {
        f |= LVKF_CONTROL;
    }
    if (GetKeyState(VK_SHIFT) < 0) {
        f |= LVKF_SHIFT;
    }
    return f;
}

// Sends NM_CLICK, NM_DBLCLK or NM_RCLICK with the item's param and the keys held; the parent's
// answer is ignored.
void notify_activate(List& lv, UINT code, int item, int sub, POINT at)
{
    NMITEMACTIVATE nm{};
    nm.iItem = item;
    nm.iSubItem = sub;
    nm.ptAction = at;
    nm.lParam = valid(lv, item) ? lv.items[static_cast<std::size_t>(item)].param : 0;
    nm.uKeyFlags = key_flags();
    send_notify(lv.self, code, &nm.hdr);
}

// Scrolling and the scroll bars.

void layout_header(List& lv)
{
    if (!lv.header) {
        return;
    }
    // HDM_LAYOUT tells where the header goes in the whole client area; with LVS_NOCOLUMNHEADER it
    // is hidden and header_h is 0, so rows start at the top.
    RECT c = client_of(lv);
    RECT r{0, 0, c.right, c.bottom};
    WINDOWPOS wp{};
    HDLAYOUT hl{&r, &wp};
    SendMessageA(lv.header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&hl));
    bool hidden = style_of(lv) & LVS_NOCOLUMNHEADER;
    lv.header_h = hidden ? 0 : wp.cy;
    // The header moves left by scroll_x and grows by as much, so its right end stays at the
    // client's right while its columns line up with the scrolled cells.
    SetWindowPos(lv.header, nullptr, wp.x - lv.scroll_x, wp.y, wp.cx + lv.scroll_x, lv.header_h,
        SWP_NOZORDER | SWP_NOACTIVATE | (hidden ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
}

// The last top that still fills a page; 0 when all items fit. Example: 30 items, 12 per page: 18.
int max_top(const List& lv)
{
    return std::max(0, count(lv) - per_page(lv));
}

// An empty list has nothing to scroll across: emptying it takes the view
// back to its left edge, as the owners that refill a list expect.
int scroll_width(const List& lv)
{
    return lv.items.empty() ? 0 : total_width(lv);
}

// How far the columns can move left: 0 when they fit the client or the list is empty.
int max_scroll_x(const List& lv)
{
    return std::max(0, scroll_width(lv) - static_cast<int>(client_of(lv).right));
}

// The bars: rows vertically, pixels across. Showing or hiding a bar changes
// the client area and brings WM_SIZE back here; the loop settles both. They
// are drawn with the frame at the next paint, not at once: a list filled
// row by row would draw them for every row.
void update_bars(List& lv)
{
    // Reached again through WM_SIZE while a bar is being set: note that another round is needed
    // and let the outer call finish.
    if (lv.updating_bars) {
        lv.bars_again = true;
        return;
    }
    lv.updating_bars = true;
    // At most four rounds; each clamps both positions to the client as it is now and sets both
    // bars, and another round runs only when a WM_SIZE arrived in between.
    for (int round = 0; round < 4 && !lv.gone; ++round) {
        lv.bars_again = false;
        lv.top = std::clamp(lv.top, 0, max_top(lv));
        lv.scroll_x = std::clamp(lv.scroll_x, 0, max_scroll_x(lv));
        // Vertical range in rows, 0 to count - 1 with a page of per_page, so the thumb covers the
        // shown rows; FALSE keeps the bar from being redrawn now.
        SCROLLINFO v{sizeof v, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, count(lv) - 1),
            static_cast<UINT>(per_page(lv)), lv.top, 0};
        SetScrollInfo(lv.self, SB_VERT, &v, FALSE);
        // Setting a bar can bring WM_SIZE, and from there the parent, which may destroy the list.
        if (lv.gone) {
            break;
        }
        // Horizontal range in pixels over scroll_width, with the client width as the page.
        SCROLLINFO h{sizeof h, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, scroll_width(lv) - 1),
            static_cast<UINT>(client_of(lv).right), lv.scroll_x, 0};
        SetScrollInfo(lv.self, SB_HORZ, &h, FALSE);
        if (!lv.bars_again) {
            break;
        }
    }
    // After the loop, since header_h and scroll_x may both have changed.
    if (!lv.gone) {
        layout_header(lv);
        if (Window* w = win(lv.self)) {
            invalidate_frame(w);
        }
    }
    lv.updating_bars = false;
}

// Hides the tip and forgets its cell, so the next mouse move picks the cell again; called wherever
// rows move under the mouse.
void pop_tip(List& lv)
{
    if (lv.tip) {
        SendMessageA(lv.tip, TTM_POP, 0, 0);
    }
    lv.tip_item = lv.tip_sub = -1;
}

// Clamped to 0..max_top; rows are redrawn and the thumb moved only when the top actually changes.
void set_top(List& lv, int t)
{
    t = std::clamp(t, 0, max_top(lv));
    if (t == lv.top) {
        return;
    }
    lv.top = t;
    pop_tip(lv);
    invalidate_rows(lv);
    SCROLLINFO v{sizeof v, SIF_POS, 0, 0, 0, t, 0};
    SetScrollInfo(lv.self, SB_VERT, &v, TRUE);
}

// Like set_top, and also moves the header with the columns.
void set_scroll_x(List& lv, int x)
{
    x = std::clamp(x, 0, max_scroll_x(lv));
    if (x == lv.scroll_x) {
        return;
    }
    lv.scroll_x = x;
    pop_tip(lv);
    invalidate_rows(lv);
    SCROLLINFO h{sizeof h, SIF_POS, 0, 0, 0, x, 0};
    SetScrollInfo(lv.self, SB_HORZ, &h, TRUE);
    layout_header(lv);
}

// Scrolls the least amount: an item above the page becomes the top row, one below becomes the last
// whole row. Example: top 10, 5 per page, item 17: top 13, showing 13 to 17. When no whole row
// fits, the item goes to the top.
void ensure_visible(List& lv, int i, bool partial_ok)
{
    if (!valid(lv, i)) {
        return;
    }
    int per = per_page(lv);
    if (i < lv.top) {
        set_top(lv, i);
    } else if (per == 0) {
        set_top(lv, i);
    } else if (i >= lv.top + per) {
        // partial_ok keeps the row just after the last whole one in place when its top is inside
        // the client.
        bool partly_shown = i == lv.top + per && row_rect(lv, i).top < client_of(lv).bottom;
        if (!(partial_ok && partly_shown)) {
            set_top(lv, i - per + 1);
        }
    }
}

// A line is one row or 16 pixels, a page per_page rows or the client width. scroll_request gets
// the code, the steps and the track position and, when it returns true, the new position; set_top
// or set_scroll_x clamps that, so the largest int is enough as the last.
void on_scroll(List& lv, bool vertical, WORD code)
{
    SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(lv.self, vertical ? SB_VERT : SB_HORZ, &si);
    int pos = vertical ? lv.top : lv.scroll_x;
    int line = vertical ? 1 : 16;
    int page = vertical ? std::max(1, per_page(lv)) : std::max(1, static_cast<int>(client_of(lv).right));
    if (!scroll_request(
            code, {.line = line, .page = page, .track = si.nTrackPos, .first = 0, .last = 0x7fffffff}, pos)) {
        return;
    }
    if (vertical) {
        set_top(lv, pos);
    } else {
        set_scroll_x(lv, pos);
    }
}

// Item states.

// One item's state: offered to the parent, then changed and reported.
// False when the parent refused or the list went away.
bool change_state(List& lv, int i, UINT state, UINT mask)
{
    if (!valid(lv, i)) {
        return false;
    }
    UINT old = lv.items[static_cast<std::size_t>(i)].state;
    // Bits outside the mask keep their old values; setting a state the item already has returns
    // true and sends nothing.
    UINT now = (old & ~mask) | (state & mask);
    if (now == old) {
        return true;
    }
    // A nonzero answer refuses. The index is checked again because the parent may delete items, or
    // the list, in its handler.
    if (notify_lv(lv, LVN_ITEMCHANGING, i, 0, now, old, LVIF_STATE) || !valid(lv, i)) {
        return false;
    }
    lv.items[static_cast<std::size_t>(i)].state = now;
    invalidate_row(lv, i);
    notify_lv(lv, LVN_ITEMCHANGED, i, 0, now, old, LVIF_STATE);
    // False when the parent destroyed the list in LVN_ITEMCHANGED, although the state was changed.
    return !lv.gone;
}

// LVM_SETITEMSTATE: selecting an item of a single-selection list takes the
// selection from the others first, and focusing one takes the focus.
bool set_state(List& lv, int i, UINT state, UINT mask)
{
    // Index -1 applies the change to every item; one item's refusal does not stop the others.
    if (i == -1) {
        mask &= ~LVIS_FOCUSED;  // the focus goes to one item only
        for (int j = 0; j < count(lv); ++j) {
            change_state(lv, j, state, mask);
        }
        return !lv.gone;
    }
    if (!valid(lv, i)) {
        return false;
    }
    // Only a single-selection list takes the selection from others; a multiple-selection list
    // keeps them.
    bool selects = (mask & state & LVIS_SELECTED) && single_select(lv);
    bool focuses = mask & state & LVIS_FOCUSED;
    if (selects || focuses) {
        UINT take = (selects ? LVIS_SELECTED : 0) | (focuses ? LVIS_FOCUSED : 0);
        for (int j = 0; j < count(lv); ++j) {
            // Other items lose only the bits being taken; if one refuses, item i is still changed.
            if (j != i && (lv.items[static_cast<std::size_t>(j)].state & take)) {
                change_state(lv, j, 0, take);
            }
        }
    }
    bool ok = change_state(lv, i, state, mask);
    // The first selection sets the mark when there is none; an existing mark stays.
    if (ok && (mask & state & LVIS_SELECTED) && lv.mark < 0) {
        lv.mark = i;
    }
    return ok;
}

// The first item with the focus bit, -1 when none has it.
int focused_item(const List& lv)
{
    for (int i = 0; i < count(lv); ++i) {
        if (lv.items[static_cast<std::size_t>(i)].state & LVIS_FOCUSED) {
            return i;
        }
    }
    return -1;
}

// keep -1 clears every selection; each change is offered to the parent and may be refused.
void deselect_all_but(List& lv, int keep)
{
    for (int j = 0; j < count(lv); ++j) {
        if (j != keep && (lv.items[static_cast<std::size_t>(j)].state & LVIS_SELECTED)) {
            change_state(lv, j, 0, LVIS_SELECTED);
        }
    }
}

// The click and key path without modifiers; the mark moves to i even when a change was refused.
void select_only(List& lv, int i)
{
    deselect_all_but(lv, i);
    set_state(lv, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    lv.mark = i;
}

// Every item is touched, so items outside lo..hi lose their selection; then the focus goes to to,
// and the mark stays. Example: from 7 to 3 selects 3 to 7 and focuses 3.
void select_range(List& lv, int from, int to)
{
    int lo = std::min(from, to), hi = std::max(from, to);
    for (int j = 0; j < count(lv); ++j) {
        change_state(lv, j, (j >= lo && j <= hi) ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    set_state(lv, to, LVIS_FOCUSED, LVIS_FOCUSED);
}

// 2 (checked) becomes 1; any other image, 0 included, becomes 2. The change is offered to the
// parent like any other state change.
void toggle_check(List& lv, int i)
{
    if (!valid(lv, i)) {
        return;
    }
    UINT now = state_image(lv.items[static_cast<std::size_t>(i)].state) == 2 ? 1 : 2;
    change_state(lv, i, INDEXTOSTATEIMAGEMASK(now), LVIS_STATEIMAGEMASK);
}

// Items.

LRESULT insert_item(List& lv, const LVITEMA* rec)
{
    // Only iSubItem 0 inserts; texts of the other columns come through set_text. -1 is the failure
    // answer.
    if (!rec || rec->iSubItem != 0) {
        return -1;
    }
    Lv_item it;
    // One text per column, and one for the label even before any column exists.
    it.texts.resize(std::max<std::size_t>(1, lv.columns.size()));
    // LPSTR_TEXTCALLBACKA is stored as an empty label.
    if ((rec->mask & LVIF_TEXT) && rec->pszText && rec->pszText != LPSTR_TEXTCALLBACKA) {
        it.texts[0] = rec->pszText;
    }
    if (rec->mask & LVIF_PARAM) {
        it.param = rec->lParam;
    }
    if (rec->mask & LVIF_IMAGE) {
        it.image = rec->iImage;
    }
    if (rec->mask & LVIF_STATE) {
        // Only the state bits named in stateMask are taken.
        it.state = rec->state & rec->stateMask;
    }
    // With check boxes each new item without a state image starts unchecked (image 1).
    if (has_checks(lv) && state_image(it.state) == 0) {
        it.state |= INDEXTOSTATEIMAGEMASK(1);
    }
    // Negative positions go to 0, positions past the end append.
    int pos = std::clamp(rec->iItem, 0, count(lv));
    DWORD style = style_of(lv);
    // Sorted styles ignore iItem and place the item after every label that compares equal, by
    // strcmp (byte order, case counts). Example: labels "a", "c" and a new "b", ascending:
    // position 1.
    if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        bool up = style & LVS_SORTASCENDING;
        pos = 0;
        while (pos < count(lv)) {
            int c = std::strcmp(text_at(lv, pos, 0).c_str(), it.texts[0].c_str());
            if (up ? c > 0 : c < 0) {
                break;
            }
            ++pos;
        }
    }
    // Kept before the move empties it.
    UINT state = it.state;
    lv.items.insert(lv.items.begin() + pos, std::move(it));
    // A mark at or after the new position shifts so it stays on the same item.
    if (lv.mark >= pos) {
        ++lv.mark;
    }
    update_bars(lv);
    invalidate_rows(lv);
    // LVN_INSERTITEM, then LVN_ITEMCHANGED with an old state of 0; the second is sent only while
    // the list exists and the position is still a valid index.
    notify_lv(lv, LVN_INSERTITEM, pos, 0);
    if (valid(lv, pos)) {
        notify_lv(lv, LVN_ITEMCHANGED, pos, 0, state, 0, LVIF_STATE);
    }
    return pos;
}

// The bookkeeping after an erase: a mark on the removed item is cleared, one after it moves up by
// one.
void removed(List& lv, int i)
{
    if (lv.mark == i) {
        lv.mark = -1;
    } else if (lv.mark > i) {
        --lv.mark;
    }
    pop_tip(lv);
    update_bars(lv);
    invalidate_rows(lv);
}

LRESULT delete_item(List& lv, int i)
{
    if (!valid(lv, i)) {
        return FALSE;
    }
    // Sent before the erase, so the parent can still read the item's param in nm.lParam.
    notify_lv(lv, LVN_DELETEITEM, i, 0);
    if (!valid(lv, i)) {
        return FALSE;
    }
    lv.items.erase(lv.items.begin() + i);
    removed(lv, i);
    return TRUE;
}

LRESULT delete_all(List& lv)
{
    if (lv.items.empty()) {
        return TRUE;
    }
    // A parent that answers TRUE to LVN_DELETEALLITEMS hears of no single item.
    bool each = !notify_lv(lv, LVN_DELETEALLITEMS, -1, 0);
    if (lv.gone) {
        return FALSE;
    }
    if (each) {
        // The count is read again each round, since the parent may delete items from its handler.
        for (int i = 0; i < count(lv) && !lv.gone; ++i) {
            notify_lv(lv, LVN_DELETEITEM, i, 0);
        }
    }
    if (lv.gone) {
        return FALSE;
    }
    // update_bars, through removed, then brings scroll_x back to 0, since an empty list has no
    // scroll width.
    lv.items.clear();
    lv.top = 0;
    lv.mark = -1;
    removed(lv, -1);
    return TRUE;
}

// Sub-item 0 can always be set, even with no columns; any other sub-item needs its column. An
// item's texts grow to hold it.
bool set_text(List& lv, int i, int sub, LPCSTR text)
{
    if (!valid(lv, i) || sub < 0 || (sub > 0 && sub >= static_cast<int>(lv.columns.size()))) {
        return false;
    }
    auto& texts = lv.items[static_cast<std::size_t>(i)].texts;
    if (static_cast<int>(texts.size()) <= sub) {
        texts.resize(static_cast<std::size_t>(sub) + 1);
    }
    // Null and LPSTR_TEXTCALLBACKA both store an empty text.
    texts[static_cast<std::size_t>(sub)] = (text && text != LPSTR_TEXTCALLBACKA) ? text : "";
    invalidate_row(lv, i);
    return true;
}

// With a sub-item other than 0 only the text is set; param, image and state belong to the item.
LRESULT set_item(List& lv, const LVITEMA* rec)
{
    if (!rec || !valid(lv, rec->iItem)) {
        return FALSE;
    }
    int i = rec->iItem;
    if ((rec->mask & LVIF_TEXT) && !set_text(lv, i, rec->iSubItem, rec->pszText)) {
        return FALSE;
    }
    if (rec->iSubItem != 0) {
        return TRUE;
    }
    Lv_item& it = lv.items[static_cast<std::size_t>(i)];
    if (rec->mask & LVIF_PARAM) {
        it.param = rec->lParam;
    }
    if (rec->mask & LVIF_IMAGE) {
        it.image = rec->iImage;
    }
    if (rec->mask & LVIF_STATE) {
        // The state goes through set_state so the parent can refuse; the answer says whether it
        // was accepted.
        return set_state(lv, i, rec->state, rec->stateMask);
    }
    return TRUE;
}

// A sub-item with no text, or beyond the columns, copies back an empty string; only the state bits
// asked for in stateMask are returned.
LRESULT get_item(const List& lv, LVITEMA* rec)
{
    if (!rec || !valid(lv, rec->iItem)) {
        return FALSE;
    }
    const Lv_item& it = lv.items[static_cast<std::size_t>(rec->iItem)];
    if (rec->mask & LVIF_TEXT) {
        copy_text(text_at(lv, rec->iItem, rec->iSubItem), rec->pszText, rec->cchTextMax);
    }
    if (rec->mask & LVIF_STATE) {
        rec->state = it.state & rec->stateMask;
    }
    if (rec->mask & LVIF_PARAM) {
        rec->lParam = it.param;
    }
    if (rec->mask & LVIF_IMAGE) {
        rec->iImage = it.image;
    }
    return TRUE;
}

// The search starts after start, so -1 finds the first match from the top; an item matches when it
// has every wanted bit, so no state flags take the next item. Example: (-1, LVNI_SELECTED) gives
// the first selected item; LVNI_ABOVE from -1 finds nothing.
LRESULT next_item(const List& lv, int start, UINT flags)
{
    flags &= 0xffff;
    UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);  // the LVIS_ bits
    bool up = flags & LVNI_ABOVE;
    for (int i = up ? start - 1 : start + 1; i >= 0 && i < count(lv); i += up ? -1 : 1) {
        if ((lv.items[static_cast<std::size_t>(i)].state & want) == want) {
            return i;
        }
    }
    return -1;
}

// compare gets the two items' params; stable_sort keeps equal items in their order. Selection and
// focus move with their items, the mark is reset, and nothing is sent to the parent.
LRESULT sort_items(List& lv, LPARAM data, PFNLVCOMPARE compare)
{
    if (!compare) {
        return FALSE;
    }
    std::stable_sort(lv.items.begin(), lv.items.end(),
        [&](const Lv_item& a, const Lv_item& b) { return compare(a.param, b.param, data) < 0; });
    lv.mark = -1;
    pop_tip(lv);
    invalidate_rows(lv);
    return TRUE;
}

// Columns.

HDITEMA header_record(const Lv_column& c, UINT mask)
{
    HDITEMA hi{};
    hi.mask = mask;
    hi.cxy = c.width;
    hi.pszText = const_cast<LPSTR>(c.text.c_str());
    hi.cchTextMax = static_cast<int>(c.text.size());
    hi.fmt = (c.fmt & LVCFMT_JUSTIFYMASK) | HDF_STRING;
    return hi;
}

// After any column change every cell's place may move, so the tip, the bars and all rows follow.
void columns_changed(List& lv)
{
    pop_tip(lv);
    update_bars(lv);
    invalidate_rows(lv);
}

// The position is clamped to the columns there are; sub_item defaults to the position.
LRESULT insert_column(List& lv, int pos, const LVCOLUMNA* rec)
{
    if (!rec) {
        return -1;
    }
    pos = std::clamp(pos, 0, static_cast<int>(lv.columns.size()));
    Lv_column c;
    if (rec->mask & LVCF_FMT) {
        c.fmt = rec->fmt;
    }
    if (rec->mask & LVCF_WIDTH) {
        c.width = std::max(0, rec->cx);
    }
    if ((rec->mask & LVCF_TEXT) && rec->pszText) {
        c.text = rec->pszText;
    }
    c.sub_item = (rec->mask & LVCF_SUBITEM) ? rec->iSubItem : pos;
    if (rec->mask & LVCF_IMAGE) {
        c.image = rec->iImage;
    }
    bool first = lv.columns.empty();
    lv.columns.insert(lv.columns.begin() + pos, c);
    // The texts follow their columns; the first column takes the labels
    // the items already have.
    if (!first) {
        for (Lv_item& it : lv.items) {
            // Each item gets an empty text at pos, or at its end when it has fewer texts. Example:
            // texts {"a", "b"} and a column inserted at 1 give {"a", "", "b"}.
            it.texts.insert(
                it.texts.begin() + std::min<std::size_t>(static_cast<std::size_t>(pos), it.texts.size()), "");
        }
    }
    if (lv.header) {
        // The header gets the new column's width, text and format at the same position.
        HDITEMA hi = header_record(c, HDI_WIDTH | HDI_TEXT | HDI_FORMAT);
        SendMessageA(lv.header, HDM_INSERTITEMA, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(&hi));
    }
    columns_changed(lv);
    return pos;
}

bool valid_column(const List& lv, int col)
{
    return !lv.gone && col >= 0 && col < static_cast<int>(lv.columns.size());
}

// mask collects the header fields that changed; sub_item and image stay in the list only.
LRESULT set_column(List& lv, int col, const LVCOLUMNA* rec)
{
    if (!rec || !valid_column(lv, col)) {
        return FALSE;
    }
    Lv_column& c = lv.columns[static_cast<std::size_t>(col)];
    UINT mask = 0;
    if (rec->mask & LVCF_FMT) {
        c.fmt = rec->fmt;
        mask |= HDI_FORMAT;
    }
    if (rec->mask & LVCF_WIDTH) {
        c.width = std::max(0, rec->cx);
        mask |= HDI_WIDTH;
    }
    if ((rec->mask & LVCF_TEXT) && rec->pszText) {
        c.text = rec->pszText;
        mask |= HDI_TEXT;
    }
    if (rec->mask & LVCF_SUBITEM) {
        c.sub_item = rec->iSubItem;
    }
    if (rec->mask & LVCF_IMAGE) {
        c.image = rec->iImage;
    }
    if (lv.header && mask) {
        HDITEMA hi = header_record(c, mask);
        SendMessageA(lv.header, HDM_SETITEMA, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&hi));
    }
    // The list is checked again after the send to the header, as after any step that may reach the
    // parent.
    if (!lv.gone) {
        columns_changed(lv);
    }
    return TRUE;
}

// iOrder is the column's position: columns are not reordered apart from their positions.
LRESULT get_column(const List& lv, int col, LVCOLUMNA* rec)
{
    if (!rec || !valid_column(lv, col)) {
        return FALSE;
    }
    const Lv_column& c = lv.columns[static_cast<std::size_t>(col)];
    if (rec->mask & LVCF_FMT) {
        rec->fmt = c.fmt;
    }
    if (rec->mask & LVCF_WIDTH) {
        rec->cx = c.width;
    }
    if (rec->mask & LVCF_TEXT) {
        copy_text(c.text, rec->pszText, rec->cchTextMax);
    }
    if (rec->mask & LVCF_SUBITEM) {
        rec->iSubItem = c.sub_item;
    }
    if (rec->mask & LVCF_IMAGE) {
        rec->iImage = c.image;
    }
    if (rec->mask & LVCF_ORDER) {
        rec->iOrder = col;
    }
    return TRUE;
}

// The texts after the column move left by one and each item keeps at least its one text slot;
// deleting column 0 makes the next column's texts the labels.
LRESULT delete_column(List& lv, int col)
{
    if (!valid_column(lv, col)) {
        return FALSE;
    }
    lv.columns.erase(lv.columns.begin() + col);
    for (Lv_item& it : lv.items) {
        if (col < static_cast<int>(it.texts.size())) {
            it.texts.erase(it.texts.begin() + col);
        }
        if (it.texts.empty()) {
            it.texts.resize(1);
        }
    }
    if (lv.header) {
        SendMessageA(lv.header, HDM_DELETEITEM, static_cast<WPARAM>(col), 0);
    }
    if (!lv.gone) {
        columns_changed(lv);
    }
    return TRUE;
}

// The widest text in the column plus padding on both sides, plus the check box for column 0; with
// with_heading the heading's width counts too. Example: widest 80 with check boxes: 80 + 12 + 18 =
// 110. An empty list gives 12.
int fit_width(const List& lv, int col, bool with_heading)
{
    int w = 0;
    for (int i = 0; i < count(lv); ++i) {
        w = std::max(w, measure(lv, text_at(lv, i, col)));
    }
    w += 2 * text_pad;
    if (col == 0 && has_checks(lv)) {
        w += label_gap + state_icon;
    }
    if (with_heading) {
        w = std::max(w, measure(lv, lv.columns[static_cast<std::size_t>(col)].text) + 2 * text_pad);
    }
    return w;
}

// Through set_column, so the header, bars and rows follow the new width.
LRESULT set_column_width(List& lv, int col, int width)
{
    if (!valid_column(lv, col)) {
        return FALSE;
    }
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        width = fit_width(lv, col, width == LVSCW_AUTOSIZE_USEHEADER);
    }
    LVCOLUMNA rec{};
    rec.mask = LVCF_WIDTH;
    rec.cx = width;
    return set_column(lv, col, &rec);
}

// Hit tests.

void hit_test(const List& lv, LVHITTESTINFO& ht)
{
    // A point outside the rows gives flags for each side it is past and item -1; the header's area
    // counts as above.
    RECT c = client_of(lv);
    POINT p = ht.pt;
    ht.flags = 0;
    ht.iItem = -1;
    ht.iSubItem = 0;
    if (p.y < lv.header_h) {
        ht.flags |= LVHT_ABOVE;
    }
    if (p.y >= c.bottom) {
        ht.flags |= LVHT_BELOW;
    }
    if (p.x < 0) {
        ht.flags |= LVHT_TOLEFT;
    }
    if (p.x >= c.right) {
        ht.flags |= LVHT_TORIGHT;
    }
    if (ht.flags) {
        return;
    }
    // The row under the point; the column is the last whose cell holds x.
    int i = lv.top + (p.y - lv.header_h) / std::max(1, lv.item_h);
    int col = -1;
    for (int k = 0; k < static_cast<int>(lv.columns.size()); ++k) {
        RECT cell = cell_rect(lv, i, k);
        if (p.x >= cell.left && p.x < cell.right) {
            col = k;
        }
    }
    // Below the last row, or right of the last column: nowhere.
    if (i >= count(lv) || col < 0) {
        ht.flags = LVHT_NOWHERE;
        return;
    }
    ht.iSubItem = col;
    // Only column 0 has the square, and only with check boxes; without them its rectangle is empty
    // and never holds the point.
    if (col == 0 && rect_contains(state_icon_rect(lv, i), p)) {
        ht.flags = LVHT_ONITEMSTATEICON;
        ht.iItem = i;
        return;
    }
    // With full-row selection any cell of the row is the label; otherwise only the label's
    // selection rectangle, so other columns and the space after the label are nowhere.
    if ((lv.ex_style & LVS_EX_FULLROWSELECT) || rect_contains(select_rect(lv, i), p)) {
        ht.flags = LVHT_ONITEMLABEL;
        ht.iItem = i;
        return;
    }
    ht.flags = LVHT_NOWHERE;
}

// LVM_SUBITEMHITTEST names the cell under the point, in any column.
void sub_item_hit_test(const List& lv, LVHITTESTINFO& ht)
{
    hit_test(lv, ht);
    // Only a point that hit_test put on a row without hitting the label is taken further; iSubItem
    // is already the column found there.
    if (ht.iItem >= 0 || ht.flags != LVHT_NOWHERE) {
        return;
    }
    POINT p = ht.pt;
    int i = lv.top + (p.y - lv.header_h) / std::max(1, lv.item_h);
    if (i < count(lv) && p.x < total_width(lv) - lv.scroll_x) {
        ht.iItem = i;
        ht.flags = LVHT_ONITEMLABEL;
    }
}

// LVIR_ICON is always an empty rectangle, as no images are drawn; a sub-item's other codes all
// give its cell.
LRESULT item_rect(const List& lv, int i, int sub, int code, RECT* out)
{
    if (!out || !valid(lv, i) || sub < 0 || (sub > 0 && sub >= static_cast<int>(lv.columns.size()))) {
        return FALSE;
    }
    if (sub > 0) {
        RECT cell = cell_rect(lv, i, sub);
        *out = code == LVIR_ICON ? RECT{cell.left, cell.top, cell.left, cell.bottom} : cell;
        return TRUE;
    }
    switch (code) {
    case LVIR_BOUNDS:
        *out = row_rect(lv, i);
        break;
    case LVIR_ICON: {
        RECT l = label_rect(lv, i);
        *out = RECT{l.left, l.top, l.left, l.bottom};
        break;
    }
    case LVIR_LABEL:
        *out = label_rect(lv, i);
        break;
    case LVIR_SELECTBOUNDS:
        *out = select_rect(lv, i);
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

// Painting.

LRESULT custom_draw(List& lv, NMLVCUSTOMDRAW& nm, DWORD stage)
{
    // Sends NM_CUSTOMDRAW at the given stage; the parent answers with CDRF_ flags.
    nm.nmcd.dwDrawStage = stage;
    return send_notify(lv.self, NM_CUSTOMDRAW, &nm.nmcd.hdr);
}

// pre is the parent's answer to CDDS_PREPAINT; only with CDRF_NOTIFYITEMDRAW is the item stage
// sent.
void draw_item(List& lv, HDC dc, int i, LRESULT pre)
{
    const Lv_item& it = lv.items[static_cast<std::size_t>(i)];
    bool focus = GetFocus() == lv.self;
    bool enabled = IsWindowEnabled(lv.self);
    bool selected = it.state & LVIS_SELECTED;
    // The selection shows only with the focus or with LVS_SHOWSELALWAYS.
    bool show_sel = selected && (focus || (style_of(lv) & LVS_SHOWSELALWAYS));
    NMLVCUSTOMDRAW nm{};
    nm.nmcd.hdc = dc;
    nm.nmcd.rc = row_rect(lv, i);
    nm.nmcd.dwItemSpec = static_cast<DWORD_PTR>(i);
    nm.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | ((it.state & LVIS_FOCUSED) && focus ? CDIS_FOCUS : 0)
        | (enabled ? 0 : CDIS_DISABLED);
    nm.nmcd.lItemlParam = it.param;
    // Defaults that the parent may change in the item stage through nm.
    nm.clrText
        = lv.text_color == CLR_DEFAULT ? GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT) : lv.text_color;
    nm.clrTextBk = lv.text_back == CLR_DEFAULT ? back_color(lv) : lv.text_back;
    LRESULT r = CDRF_DODEFAULT;
    if (pre & CDRF_NOTIFYITEMDRAW) {
        r = custom_draw(lv, nm, CDDS_ITEMPREPAINT);
        // The parent may have deleted the item or the list.
        if (!valid(lv, i)) {
            return;
        }
    }
    if (!(r & CDRF_SKIPDEFAULT)) {
        // With CDRF_NEWFONT the font the parent chose stays selected.
        if (!(r & CDRF_NEWFONT)) {
            SelectObject(dc, font_of(lv));
        }
        // The item is read again: the items may have changed during the notification.
        const Lv_item& item = lv.items[static_cast<std::size_t>(i)];
        RECT sel = select_rect(lv, i);
        // A text background other than the list's own fills the whole row; CLR_NONE leaves the
        // list's background.
        if (nm.clrTextBk != CLR_NONE && nm.clrTextBk != back_color(lv)) {
            HBRUSH b = CreateSolidBrush(nm.clrTextBk);
            RECT row = row_rect(lv, i);
            FillRect(dc, &row, b);
            DeleteObject(b);
        }
        // Highlight text with the focus; without it the selection is window text on button face.
        COLORREF sel_text = GetSysColor(focus ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        if (show_sel) {
            FillRect(dc, &sel, GetSysColorBrush(focus ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        }
        if (has_checks(lv) && state_image(item.state)) {
            RECT s = state_icon_rect(lv, i);
            // A 13-pixel box, one pixel in from the square and centred in the row. Example: rows
            // 17 high put its top 2 pixels down.
            RECT box{s.left + 1, s.top + (lv.item_h - 13) / 2, s.left + 14, s.top + (lv.item_h - 13) / 2 + 13};
            draw_check_box(dc, box, state_image(item.state) == 2 ? BST_CHECKED : BST_UNCHECKED, false, enabled);
        }
        SetBkMode(dc, TRANSPARENT);
        bool full = lv.ex_style & LVS_EX_FULLROWSELECT;
        RECT c = client_of(lv);
        for (int col = 0; col < static_cast<int>(lv.columns.size()); ++col) {
            RECT t = text_rect(lv, i, col);
            // Cells with no room left, or wholly outside the client across, are not drawn.
            if (t.right <= t.left || t.right <= 0 || t.left >= c.right) {
                continue;
            }
            const std::string& text = text_at(lv, i, col);
            // Selection colours only where the selection is filled: column 0, or every column with
            // full-row selection.
            SetTextColor(dc, show_sel && (full || col == 0) ? sel_text : nm.clrText);
            // One line, cut with an ellipsis when too wide: the case is_cut finds for the info
            // tip.
            UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
            int just = lv.columns[static_cast<std::size_t>(col)].fmt & LVCFMT_JUSTIFYMASK;
            if (just == LVCFMT_RIGHT) {
                fmt |= DT_RIGHT;
            } else if (just == LVCFMT_CENTER) {
                fmt |= DT_CENTER;
            }
            DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &t, fmt);
        }
        if ((item.state & LVIS_FOCUSED) && focus) {
            DrawFocusRect(dc, &sel);
        }
    }
    // The post-paint stage is sent even when the default drawing was skipped.
    if (r & CDRF_NOTIFYPOSTPAINT) {
        nm.nmcd.rc = row_rect(lv, i);
        custom_draw(lv, nm, CDDS_ITEMPOSTPAINT);
    }
    // The list's font is put back, since CDRF_NEWFONT may have left the parent's selected.
    if (!lv.gone) {
        SelectObject(dc, font_of(lv));
    }
}

// Horizontal lines on the last pixel of each row slot down to the client's bottom, also below the
// last item; vertical lines on the last pixel of each column.
void draw_grid(const List& lv, HDC dc)
{
    RECT c = client_of(lv);
    HPEN pen = CreatePen(PS_SOLID, 0, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(dc, pen);
    for (int y = lv.header_h + lv.item_h - 1; y < c.bottom; y += lv.item_h) {
        MoveToEx(dc, 0, y, nullptr);
        LineTo(dc, c.right, y);
    }
    int x = -lv.scroll_x;
    for (const Lv_column& col : lv.columns) {
        x += col.width;
        MoveToEx(dc, x - 1, lv.header_h, nullptr);
        LineTo(dc, x - 1, c.bottom);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

void paint(List& lv, HDC dc)
{
    // Clipped below the header, which paints itself.
    RECT c = client_of(lv);
    int saved = SaveDC(dc);
    IntersectClipRect(dc, 0, lv.header_h, c.right, c.bottom);
    SelectObject(dc, font_of(lv));
    NMLVCUSTOMDRAW nm{};
    nm.nmcd.hdc = dc;
    nm.nmcd.rc = c;
    LRESULT pre = custom_draw(lv, nm, CDDS_PREPAINT);
    if (lv.gone) {
        return;
    }
    // CDRF_SKIPDEFAULT in the pre-paint answer leaves background and rows to the parent.
    if (!(pre & CDRF_SKIPDEFAULT)) {
        HBRUSH b = CreateSolidBrush(back_color(lv));
        RECT area{0, lv.header_h, c.right, c.bottom};
        FillRect(dc, &area, b);
        DeleteObject(b);
        // From the top row to the last one that starts inside the client.
        for (int i = lv.top; i < count(lv) && row_rect(lv, i).top < c.bottom && !lv.gone; ++i) {
            draw_item(lv, dc, i, pre);
        }
        if (lv.gone) {
            return;
        }
        if (lv.ex_style & LVS_EX_GRIDLINES) {
            draw_grid(lv, dc);
        }
    }
    if (pre & CDRF_NOTIFYPOSTPAINT) {
        nm.nmcd.rc = c;
        custom_draw(lv, nm, CDDS_POSTPAINT);
    }
    RestoreDC(dc, saved);
}

// Metrics and styles.

void measure_rows(List& lv)
{
    HDC dc = GetDC(lv.self);
    HGDIOBJ old = SelectObject(dc, font_of(lv));
    int h = font_height(dc);
    SelectObject(dc, old);
    ReleaseDC(lv.self, dc);
    // Check boxes need at least the 16-pixel square.
    if (has_checks(lv)) {
        h = std::max(h, state_icon);
    }
    // The platform's rows: the font's height (or the state image's) and
    // one pixel, which the grid line takes when there is one.
    lv.item_h = h + 1;
}

// A mask of 0 changes every bit; the answer is the old extended style.
LRESULT set_extended_style(List& lv, DWORD mask, DWORD style)
{
    DWORD old = lv.ex_style;
    if (mask == 0) {
        mask = 0xffffffff;
    }
    lv.ex_style = (old & ~mask) | (style & mask);
    DWORD changed = old ^ lv.ex_style;
    if (changed & LVS_EX_CHECKBOXES) {
        // Check boxes show every item unchecked; without them there is no state image.
        for (Lv_item& it : lv.items) {
            if (has_checks(lv) && state_image(it.state) == 0) {
                it.state |= INDEXTOSTATEIMAGEMASK(1);
            } else if (!has_checks(lv)) {
                it.state &= ~LVIS_STATEIMAGEMASK;
            }
        }
    }
    // Made once, with one tool for the whole list whose text is asked for through TTN_NEEDTEXTA;
    // turning the style off keeps the window, and relay_to_tip stops feeding it.
    if ((lv.ex_style & LVS_EX_INFOTIP) && !lv.tip) {
        lv.tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, lv.self, nullptr, nullptr, nullptr);
        if (lv.tip) {
            TTTOOLINFOA ti{};
            ti.cbSize = TTTOOLINFOA_V2_SIZE;
            ti.uFlags = TTF_IDISHWND;
            ti.hwnd = lv.self;
            ti.uId = reinterpret_cast<UINT_PTR>(lv.self);
            ti.lpszText = LPSTR_TEXTCALLBACKA;
            SendMessageA(lv.tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
            SendMessageA(lv.tip, TTM_SETMAXTIPWIDTH, 0, tip_max_width);
            // lv.font may still be null here.
            SendMessageA(lv.tip, WM_SETFONT, reinterpret_cast<WPARAM>(lv.font), FALSE);
        }
    }
    // Row height depends on the check boxes.
    if (changed & LVS_EX_CHECKBOXES) {
        measure_rows(lv);
    }
    update_bars(lv);
    invalidate_rows(lv);
    return old;
}

void style_changed(List& lv)
{
    // Only LVS_NOSORTHEADER reaches the header's own style; LVS_NOCOLUMNHEADER takes effect in
    // layout_header, which update_bars calls.
    DWORD style = style_of(lv);
    if (lv.header) {
        LONG_PTR hs = GetWindowLongPtrA(lv.header, GWL_STYLE);
        hs = (style & LVS_NOSORTHEADER) ? (hs & ~LONG_PTR(HDS_BUTTONS)) : (hs | HDS_BUTTONS);
        SetWindowLongPtrA(lv.header, GWL_STYLE, hs);
    }
    update_bars(lv);
    InvalidateRect(lv.self, nullptr, TRUE);
}

// Input.

bool is_cut(const List& lv, int i, int col)
{
    // True when the text is wider than its text rectangle, the case DrawTextA ends with an
    // ellipsis.
    RECT t = text_rect(lv, i, col);
    return measure(lv, text_at(lv, i, col)) > t.right - t.left;
}

void relay_to_tip(List& lv, UINT msg, WPARAM wp, LPARAM lp)
{
    if (!lv.tip || !(lv.ex_style & LVS_EX_INFOTIP)) {
        return;
    }
    if (msg == WM_MOUSEMOVE) {
        LVHITTESTINFO ht{};
        ht.pt = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        sub_item_hit_test(lv, ht);
        // Moving onto another cell pops the tip so it shows again for that cell; the sub-item is
        // -1 when no item is hit.
        if (ht.iItem != lv.tip_item || ht.iSubItem != lv.tip_sub) {
            SendMessageA(lv.tip, TTM_POP, 0, 0);
            lv.tip_item = ht.iItem;
            lv.tip_sub = ht.iItem >= 0 ? ht.iSubItem : -1;
        }
    }
    // The relayed message carries the cursor in screen coordinates from GetCursorPos.
    MSG m{lv.self, msg, wp, lp, static_cast<DWORD>(GetMessageTime()), POINT{}};
    GetCursorPos(&m.pt);
    SendMessageA(lv.tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

// The info tip asks for its text: the whole text of the cell under the
// mouse, when the cell shows it cut; nothing (no tip) otherwise.
void answer_tip(List& lv, NMTTDISPINFOA& di)
{
    // The text is kept in the list so the pointer handed back stays valid after the return; an
    // empty text gives no tip.
    lv.tip_text.clear();
    if (valid(lv, lv.tip_item) && valid_column(lv, lv.tip_sub) && is_cut(lv, lv.tip_item, lv.tip_sub)) {
        lv.tip_text = text_at(lv, lv.tip_item, lv.tip_sub);
    }
    di.lpszText = const_cast<LPSTR>(lv.tip_text.c_str());
}

POINT point_of(LPARAM lp)
{
    return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

LVHITTESTINFO hit_at(const List& lv, LPARAM lp)
{
    LVHITTESTINFO ht{};
    ht.pt = point_of(lp);
    hit_test(lv, ht);
    return ht;
}

LRESULT on_left_down(List& lv, WPARAM wp, LPARAM lp)
{
    // SetFocus sends focus messages and NM_SETFOCUS, and the parent may destroy the list there.
    SetFocus(lv.self);
    if (lv.gone) {
        return 0;
    }
    LVHITTESTINFO ht = hit_at(lv, lp);
    bool ctrl = wp & MK_CONTROL, shift = wp & MK_SHIFT, multi = !single_select(lv);
    // A click on the check box toggles the check only and leaves the selection.
    if ((ht.flags & LVHT_ONITEMSTATEICON) && has_checks(lv)) {
        toggle_check(lv, ht.iItem);
    } else if (ht.iItem >= 0) {
        // Ctrl toggles the item's selection and moves the focus and the mark to it.
        if (ctrl && multi) {
            UINT sel = lv.items[static_cast<std::size_t>(ht.iItem)].state & LVIS_SELECTED;
            set_state(lv, ht.iItem, (sel ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            lv.mark = ht.iItem;
        } else if (shift && multi) {
            // Shift selects from the mark, or from the item itself when there is no mark.
            select_range(lv, lv.mark < 0 ? ht.iItem : lv.mark, ht.iItem);
        } else {
            select_only(lv, ht.iItem);
        }
    } else if (!ctrl) {
        deselect_all_but(lv, -1);
    }
    if (lv.gone) {
        return 0;
    }
    // The press is kept even on empty space, where NM_CLICK then reports item -1; the capture
    // brings the button's release here.
    lv.press = 1;
    lv.press_pt = ht.pt;
    lv.press_item = ht.iItem;
    lv.press_sub = ht.iSubItem;
    SetCapture(lv.self);
    return 0;
}

LRESULT on_mouse_move(List& lv, WPARAM wp, LPARAM lp)
{
    // A drag starts only from an item, once the mouse leaves the drag rectangle around the press.
    // Example: SM_CXDRAG 4 starts it at 5 pixels across.
    if (lv.press == 1 && lv.press_item >= 0) {
        POINT p = point_of(lp);
        if (std::abs(p.x - lv.press_pt.x) > GetSystemMetrics(SM_CXDRAG)
            || std::abs(p.y - lv.press_pt.y) > GetSystemMetrics(SM_CYDRAG)) {
            // The owner takes the drag over from here (it captures the mouse).
            int item = lv.press_item;
            lv.press = 0;
            if (GetCapture() == lv.self) {
                ReleaseCapture();
            }
            // ptAction is the press point, not the current one.
            notify_lv(lv, LVN_BEGINDRAG, item, 0, 0, 0, 0, lv.press_pt);
        }
        return 0;
    }
    // No tip while a button is pressed.
    if (lv.press == 0) {
        relay_to_tip(lv, WM_MOUSEMOVE, wp, lp);
    }
    return 0;
}

LRESULT on_left_up(List& lv, LPARAM lp)
{
    // NM_CLICK names the item pressed, not the one under the release.
    if (lv.press != 1) {
        return 0;
    }
    lv.press = 0;
    if (GetCapture() == lv.self) {
        ReleaseCapture();
    }
    notify_activate(lv, NM_CLICK, lv.press_item, lv.press_sub, point_of(lp));
    return 0;
}

LRESULT on_double_click(List& lv, LPARAM lp)
{
    // NM_DBLCLK is sent even when no item was hit, with item -1.
    LVHITTESTINFO ht = hit_at(lv, lp);
    if ((ht.flags & LVHT_ONITEMSTATEICON) && has_checks(lv)) {
        toggle_check(lv, ht.iItem);
    } else if (ht.iItem >= 0) {
        select_only(lv, ht.iItem);
    }
    if (!lv.gone) {
        notify_activate(lv, NM_DBLCLK, ht.iItem, ht.iSubItem, ht.pt);
    }
    return 0;
}

LRESULT on_right_down(List& lv, LPARAM lp)
{
    SetFocus(lv.self);
    if (lv.gone) {
        return 0;
    }
    // Relayed so the tip hides on the right press.
    relay_to_tip(lv, WM_RBUTTONDOWN, 0, lp);
    LVHITTESTINFO ht = hit_at(lv, lp);
    // A right click on a selected item keeps a multiple selection and moves only the focus.
    if (ht.iItem >= 0) {
        if (!(lv.items[static_cast<std::size_t>(ht.iItem)].state & LVIS_SELECTED)) {
            select_only(lv, ht.iItem);
        } else {
            set_state(lv, ht.iItem, LVIS_FOCUSED, LVIS_FOCUSED);
        }
    } else {
        deselect_all_but(lv, -1);
    }
    if (lv.gone) {
        return 0;
    }
    // No capture for the right button: the release counts only if it reaches this window.
    lv.press = 2;
    lv.press_item = ht.iItem;
    lv.press_sub = ht.iSubItem;
    return 0;
}

LRESULT on_right_up(List& lv, LPARAM lp)
{
    if (lv.press != 2) {
        return 0;
    }
    lv.press = 0;
    // NM_RCLICK reports the release point.
    notify_activate(lv, NM_RCLICK, lv.press_item, lv.press_sub, point_of(lp));
    return 0;
}

LRESULT on_key_down(List& lv, WPARAM wp, LPARAM lp)
{
    // LVN_KEYDOWN is sent for every key first; the parent's answer is ignored.
    NMLVKEYDOWN nm{};
    nm.wVKey = static_cast<WORD>(wp);
    nm.flags = static_cast<UINT>(HIWORD(lp));
    send_notify(lv.self, LVN_KEYDOWN, &nm.hdr);
    if (lv.gone) {
        return 0;
    }
    // An empty list leaves every key to DefWindowProcA.
    if (lv.items.empty()) {
        return DefWindowProcA(lv.self, WM_KEYDOWN, wp, lp);
    }
    int n = count(lv);
    int focus = focused_item(lv);
    int per = std::max(1, per_page(lv));
    bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0, multi = !single_select(lv);
    int target = -1;
    switch (wp) {
    case VK_UP:
        // Without a focused item Up and Down both go to the first item.
        target = focus < 0 ? 0 : std::max(0, focus - 1);
        break;
    case VK_DOWN:
        target = focus < 0 ? 0 : std::min(n - 1, focus + 1);
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = n - 1;
        break;
    case VK_PRIOR:
        // The first row shown, or a page further up when the focus is there.
        target = focus != lv.top ? lv.top : std::max(0, focus - (per - 1));
        break;
    case VK_NEXT: {
        // The last whole row shown. Example: top 10, 8 per page: row 17; with the focus already on
        // 17, row 24, clamped to the last item.
        int bottom = std::min(n - 1, lv.top + per - 1);
        target = focus != bottom ? bottom : std::min(n - 1, focus + per - 1);
        break;
    }
    // Space toggles the focused item's check; without check boxes, Ctrl+Space toggles its
    // selection. The focus does not move.
    case VK_SPACE:
        if (focus < 0) {
            return 0;
        }
        if (has_checks(lv)) {
            toggle_check(lv, focus);
        } else if (ctrl && multi) {
            set_state(lv, focus, (lv.items[static_cast<std::size_t>(focus)].state & LVIS_SELECTED) ^ LVIS_SELECTED,
                LVIS_SELECTED);
        }
        return 0;
    // Left and Right scroll by 16 pixels and leave the focus.
    case VK_LEFT:
        set_scroll_x(lv, lv.scroll_x - 16);
        return 0;
    case VK_RIGHT:
        set_scroll_x(lv, lv.scroll_x + 16);
        return 0;
    default:
        return DefWindowProcA(lv.self, WM_KEYDOWN, wp, lp);  // F1 asks for help, F10 opens the menu
    }
    // Ctrl moves only the focus, Shift selects from the mark to the target, any other key selects
    // the target alone.
    if (ctrl && multi) {
        set_state(lv, target, LVIS_FOCUSED, LVIS_FOCUSED);
    } else if (shift && multi) {
        select_range(lv, lv.mark < 0 ? target : lv.mark, target);
    } else {
        select_only(lv, target);
    }
    if (!lv.gone) {
        ensure_visible(lv, target, false);
    }
    return 0;
}

LRESULT on_notify(List& lv, WPARAM wp, LPARAM lp)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (!hdr) {
        return 0;
    }
    // The tip's text requests are answered here and go no further.
    if (lv.tip && hdr->hwndFrom == lv.tip) {
        if (hdr->code == TTN_NEEDTEXTA) {
            answer_tip(lv, *reinterpret_cast<NMTTDISPINFOA*>(lp));
        }
        return 0;
    }
    if (!lv.header || hdr->hwndFrom != lv.header) {
        return 0;
    }
    // The header's notifications reach the list's parent as they are.
    HWND parent = GetParent(lv.self);
    // The parent's answer goes back to the header as its own, so the parent can refuse a header
    // change.
    LRESULT r = parent ? SendMessageA(parent, WM_NOTIFY, wp, lp) : 0;
    if (lv.gone) {
        return r;
    }
    auto* nm = reinterpret_cast<NMHEADERA*>(lp);
    switch (hdr->code) {
    // The width is read back from the header and copied only when it differs; the column is
    // checked again since the send may reach the parent.
    case HDN_ITEMCHANGEDA:
        if (valid_column(lv, nm->iItem)) {
            HDITEMA hi{};
            hi.mask = HDI_WIDTH;
            SendMessageA(lv.header, HDM_GETITEMA, static_cast<WPARAM>(nm->iItem), reinterpret_cast<LPARAM>(&hi));
            if (valid_column(lv, nm->iItem) && hi.cxy != lv.columns[static_cast<std::size_t>(nm->iItem)].width) {
                lv.columns[static_cast<std::size_t>(nm->iItem)].width = hi.cxy;
                columns_changed(lv);
            }
        }
        break;
    case HDN_ITEMCLICKA:
        // LVN_COLUMNCLICK names no item: -1, with the column as the sub-item.
        notify_lv(lv, LVN_COLUMNCLICK, -1, nm->iItem);
        break;
    case HDN_DIVIDERDBLCLICKA:
        // A divider double click autosizes the column to its texts unless the parent answered
        // nonzero.
        if (!r) {
            set_column_width(lv, nm->iItem, LVSCW_AUTOSIZE);
        }
        break;
    }
    return r;
}

LRESULT on_create(List& lv)
{
    DWORD style = style_of(lv);
    // The header is made hidden under LVS_NOCOLUMNHEADER and with no size; layout_header places it
    // when update_bars runs.
    lv.header = CreateWindowExA(0, WC_HEADERA, nullptr,
        WS_CHILD | ((style & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS) | ((style & LVS_NOCOLUMNHEADER) ? 0 : WS_VISIBLE), 0,
        0, 0, 0, lv.self, nullptr, nullptr, nullptr);
    measure_rows(lv);
    return 0;
}

LRESULT set_font(List& lv, HFONT font, bool redraw)
{
    // The font is only stored and passed on; this code never deletes it.
    lv.font = font;
    if (lv.header) {
        SendMessageA(lv.header, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
    }
    if (lv.tip) {
        SendMessageA(lv.tip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    measure_rows(lv);
    update_bars(lv);
    if (redraw) {
        InvalidateRect(lv.self, nullptr, TRUE);
    }
    return 0;
}

LRESULT set_item_text(List& lv, int i, const LVITEMA* rec)
{
    // The item comes from wParam, the sub-item and text from the record.
    return rec && set_text(lv, i, rec->iSubItem, rec->pszText);
}

LRESULT get_item_text(const List& lv, int i, LVITEMA* rec)
{
    if (!rec || !valid(lv, i)) {
        return 0;
    }
    // The answer is copy_text's.
    return copy_text(text_at(lv, i, rec->iSubItem), rec->pszText, rec->cchTextMax);
}

LRESULT set_item_state(List& lv, int i, const LVITEMA* rec)
{
    return rec && set_state(lv, i, rec->state, rec->stateMask);
}

LRESULT get_item_state(const List& lv, int i, UINT mask)
{
    return valid(lv, i) ? (lv.items[static_cast<std::size_t>(i)].state & mask) : 0;
}

LRESULT selected_count(const List& lv)
{
    return std::count_if(
        lv.items.begin(), lv.items.end(), [](const Lv_item& it) { return (it.state & LVIS_SELECTED) != 0; });
}

LRESULT set_mark(List& lv, int mark)
{
    int old = lv.mark;
    // Any value is taken as it is, with no check; the old mark is returned.
    lv.mark = mark;
    return old;
}

LRESULT column_width(const List& lv, int col)
{
    return valid_column(lv, col) ? lv.columns[static_cast<std::size_t>(col)].width : 0;
}

// LVM_GETITEMRECT: the part in the record's left; LVM_GETSUBITEMRECT: the
// sub-item in its top as well.
LRESULT get_rect(const List& lv, int i, RECT* r, bool sub_item)
{
    // The record's top and left are read as arguments before item_rect writes the rectangle over
    // them.
    return r && item_rect(lv, i, sub_item ? r->top : 0, r->left, r);
}

LRESULT item_position(const List& lv, int i, POINT* p)
{
    if (!p || !valid(lv, i)) {
        return FALSE;
    }
    // The row's upper-left corner, which may lie above or below the client.
    RECT r = row_rect(lv, i);
    *p = POINT{r.left, r.top};
    return TRUE;
}

LRESULT hit_test_message(const List& lv, LVHITTESTINFO* ht, bool sub_items)
{
    if (!ht) {
        return -1;
    }
    if (sub_items) {
        sub_item_hit_test(lv, *ht);
    } else {
        hit_test(lv, *ht);
    }
    return ht->iItem;
}

// Down by whole rows only, the nearest to the pixels asked for.
LRESULT scroll_by(List& lv, int dx, int dy)
{
    int h = std::max(1, lv.item_h);
    // Rounded to the nearest row, halves away from zero. Example: rows 17, dy 25: (25 + 8) / 17 =
    // 1; dy 8: 16 / 17 = 0; dy -25: -33 / 17 = -1.
    int rows = (dy >= 0 ? dy + h / 2 : dy - h / 2) / h;
    // dx is taken in pixels as it is.
    set_scroll_x(lv, lv.scroll_x + dx);
    set_top(lv, lv.top + rows);
    return TRUE;
}

LRESULT ensure_visible_message(List& lv, int i, bool partial_ok)
{
    if (!valid(lv, i)) {
        return FALSE;
    }
    ensure_visible(lv, i, partial_ok);
    return TRUE;
}

LRESULT redraw_rows(List& lv)
{
    invalidate_rows(lv);
    return TRUE;
}

LRESULT set_color(List& lv, COLORREF& which, LPARAM color)
{
    // Stored as given, CLR_DEFAULT and CLR_NONE included; the answer is TRUE, not the old colour.
    which = static_cast<COLORREF>(color);
    return redraw_rows(lv);
}

// The default answer is window text, although a disabled list draws in grey text.
COLORREF text_color(const List& lv)
{
    return lv.text_color == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : lv.text_color;
}

COLORREF text_back_color(const List& lv)
{
    return lv.text_back == CLR_DEFAULT ? back_color(lv) : lv.text_back;
}

LRESULT on_list_message(List& lv, UINT msg, WPARAM wp, LPARAM lp)
{
    // wParam is read as the item or column index for the messages that take one.
    int i = static_cast<int>(wp);
    switch (msg) {
    case LVM_GETITEMCOUNT:
        return count(lv);
    case LVM_INSERTITEMA:
        return insert_item(lv, reinterpret_cast<const LVITEMA*>(lp));
    case LVM_SETITEMA:
        return set_item(lv, reinterpret_cast<const LVITEMA*>(lp));
    case LVM_GETITEMA:
        return get_item(lv, reinterpret_cast<LVITEMA*>(lp));
    case LVM_SETITEMTEXTA:
        return set_item_text(lv, i, reinterpret_cast<const LVITEMA*>(lp));
    case LVM_GETITEMTEXTA:
        return get_item_text(lv, i, reinterpret_cast<LVITEMA*>(lp));
    case LVM_DELETEITEM:
        return delete_item(lv, i);
    case LVM_DELETEALLITEMS:
        return delete_all(lv);
    case LVM_SETITEMSTATE:
        return set_item_state(lv, i, reinterpret_cast<const LVITEMA*>(lp));
    case LVM_GETITEMSTATE:
        return get_item_state(lv, i, static_cast<UINT>(lp));
    case LVM_GETNEXTITEM:
        return next_item(lv, i, static_cast<UINT>(lp));
    case LVM_GETSELECTEDCOUNT:
        return selected_count(lv);
    case LVM_GETSELECTIONMARK:
        return lv.mark;
    case LVM_SETSELECTIONMARK:
        return set_mark(lv, static_cast<int>(lp));
    case LVM_INSERTCOLUMNA:
        return insert_column(lv, i, reinterpret_cast<const LVCOLUMNA*>(lp));
    case LVM_SETCOLUMNA:
        return set_column(lv, i, reinterpret_cast<const LVCOLUMNA*>(lp));
    case LVM_GETCOLUMNA:
        return get_column(lv, i, reinterpret_cast<LVCOLUMNA*>(lp));
    case LVM_DELETECOLUMN:
        return delete_column(lv, i);
    case LVM_GETCOLUMNWIDTH:
        return column_width(lv, i);
    case LVM_SETCOLUMNWIDTH:
        // The low word is sign-extended so LVSCW_AUTOSIZE and LVSCW_AUTOSIZE_USEHEADER, both
        // negative, survive.
        return set_column_width(lv, i, static_cast<short>(LOWORD(lp)));
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(lv.header);
    case LVM_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>(lv.tip);
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
        return set_extended_style(lv, static_cast<DWORD>(wp), static_cast<DWORD>(lp));
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return lv.ex_style;
    case LVM_GETITEMRECT:
        return get_rect(lv, i, reinterpret_cast<RECT*>(lp), false);
    case LVM_GETSUBITEMRECT:
        return get_rect(lv, i, reinterpret_cast<RECT*>(lp), true);
    case LVM_GETITEMPOSITION:
        return item_position(lv, i, reinterpret_cast<POINT*>(lp));
    case LVM_HITTEST:
        return hit_test_message(lv, reinterpret_cast<LVHITTESTINFO*>(lp), false);
    case LVM_SUBITEMHITTEST:
        return hit_test_message(lv, reinterpret_cast<LVHITTESTINFO*>(lp), true);
    case LVM_SCROLL:
        // wParam is dx in pixels, lParam dy, rounded to rows in scroll_by.
        return scroll_by(lv, i, static_cast<int>(lp));
    case LVM_ENSUREVISIBLE:
        return ensure_visible_message(lv, i, lp != 0);
    case LVM_GETTOPINDEX:
        return lv.top;
    case LVM_GETCOUNTPERPAGE:
        return per_page(lv);
    case LVM_SORTITEMS:
        return sort_items(lv, static_cast<LPARAM>(wp), reinterpret_cast<PFNLVCOMPARE>(lp));
    case LVM_ARRANGE:
        return TRUE;  // report view has nothing to arrange
    case LVM_REDRAWITEMS:
    case LVM_UPDATE:
        return redraw_rows(lv);
    case LVM_GETSTRINGWIDTHA:
        return lp ? measure(lv, reinterpret_cast<LPCSTR>(lp)) : 0;
    case LVM_GETBKCOLOR:
        return back_color(lv);
    case LVM_SETBKCOLOR:
        return set_color(lv, lv.back, lp);
    case LVM_GETTEXTCOLOR:
        return text_color(lv);
    case LVM_SETTEXTCOLOR:
        return set_color(lv, lv.text_color, lp);
    case LVM_GETTEXTBKCOLOR:
        return text_back_color(lv);
    case LVM_SETTEXTBKCOLOR:
        return set_color(lv, lv.text_back, lp);
    case LVM_GETIMAGELIST:
    case LVM_SETIMAGELIST:
        return 0;  // no image lists: the program's lists show text only
    default:
        return DefWindowProcA(lv.self, msg, wp, lp);
    }
}

LRESULT on_destroy(List& lv)
{
    // The tip is a popup owned by the list, so it is destroyed here; the header is a child and
    // goes with the list.
    if (lv.tip) {
        DestroyWindow(lv.tip);
    }
    lv.tip = nullptr;
    return 0;
}

LRESULT print_client(List& lv, HDC dc)
{
    paint(lv, dc);
    return 0;
}

LRESULT on_size(List& lv)
{
    // The bars and the header follow the new client size before the repaint.
    update_bars(lv);
    return repaint(lv.self);
}

LRESULT on_style_changed(List& lv)
{
    style_changed(lv);
    return 0;
}

// The selection changes colour with the focus; the parent hears of it.
LRESULT on_focus(List& lv, bool gained)
{
    invalidate_rows(lv);
    NMHDR hdr{};
    send_notify(lv.self, gained ? NM_SETFOCUS : NM_KILLFOCUS, &hdr);
    return 0;
}

LRESULT on_capture_changed(List& lv, HWND taker)
{
    // Losing the capture cancels a left press, so neither NM_CLICK nor a drag follows.
    if (taker != lv.self && lv.press == 1) {
        lv.press = 0;
    }
    return 0;
}

LRESULT on_wheel(List& lv, WPARAM wp)
{
    // Three rows per notch; a remainder under WHEEL_DELTA is dropped. Example: delta 240 moves up
    // 6 rows, -120 down 3.
    int delta = static_cast<short>(HIWORD(wp));
    set_top(lv, lv.top - delta / WHEEL_DELTA * 3);
    return 0;
}

LRESULT on_scroll_message(List& lv, bool vertical, WPARAM wp)
{
    on_scroll(lv, vertical, LOWORD(wp));
    return 0;
}

bool is_list_message(UINT msg)
{
    // Every LVM_ message in this block goes to on_list_message; those it does not know reach
    // DefWindowProcA there.
    return msg >= LVM_FIRST && msg < LVM_FIRST + 0x100;
}

LRESULT dispatch(List& lv, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND h = lv.self;
    switch (msg) {
    case WM_CREATE:
        return on_create(lv);
    case WM_DESTROY:
        return on_destroy(lv);
    case WM_ERASEBKGND:
        // Nonzero: paint fills the background itself, so nothing is erased first.
        return 1;
    case WM_PAINT:
        return paint_message(h, [&](HDC dc) { paint(lv, dc); });
    case WM_PRINTCLIENT:
        return print_client(lv, reinterpret_cast<HDC>(wp));
    case WM_SIZE:
        return on_size(lv);
    case WM_STYLECHANGED:
        return on_style_changed(lv);
    case WM_SETFONT:
        return set_font(lv, reinterpret_cast<HFONT>(wp), LOWORD(lp) != 0);
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(lv.font);
    case WM_ENABLE:
        return repaint(h);
    case WM_SETFOCUS:
        return on_focus(lv, true);
    case WM_KILLFOCUS:
        return on_focus(lv, false);
    case WM_GETDLGCODE:
        // Arrows and characters come to the list; tab and enter are left to the dialog.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        return on_key_down(lv, wp, lp);
    case WM_CHAR:
        // Characters are eaten: there is no search by typing.
        return 0;
    case WM_LBUTTONDOWN:
        return on_left_down(lv, wp, lp);
    case WM_LBUTTONUP:
        return on_left_up(lv, lp);
    case WM_LBUTTONDBLCLK:
        return on_double_click(lv, lp);
    case WM_RBUTTONDOWN:
        return on_right_down(lv, lp);
    case WM_RBUTTONUP:
        return on_right_up(lv, lp);
    case WM_MOUSEMOVE:
        return on_mouse_move(lv, wp, lp);
    case WM_CAPTURECHANGED:
        return on_capture_changed(lv, reinterpret_cast<HWND>(lp));
    case WM_MOUSEWHEEL:
        return on_wheel(lv, wp);
    case WM_VSCROLL:
        return on_scroll_message(lv, true, wp);
    case WM_HSCROLL:
        return on_scroll_message(lv, false, wp);
    case WM_NOTIFY:
        return on_notify(lv, wp, lp);
    default:
        return is_list_message(msg) ? on_list_message(lv, msg, wp, lp) : DefWindowProcA(h, msg, wp, lp);
    }
}

}  // namespace

LRESULT CALLBACK listview_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // The state is made at WM_NCCREATE; messages without a state go to DefWindowProcA.
    if (msg == WM_NCCREATE) {
        states().make(h);
    }
    auto lv = states().get(h);
    if (!lv) {
        return DefWindowProcA(h, msg, wp, lp);
    }
    if (msg == WM_NCDESTROY) {
        // Dropped at WM_NCDESTROY, after which the handle's messages go to DefWindowProcA.
        states().drop(h);
        return DefWindowProcA(h, msg, wp, lp);
    }
    return dispatch(*lv, msg, wp, lp);
}

}  // namespace w32i
