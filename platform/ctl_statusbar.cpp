// The status bar (msctls_statusbar32): it places itself along the bottom of
// its parent whenever it gets WM_SIZE, shows its parts as sunken boxes with
// their texts (a tab centres what follows it, a second one right-aligns),
// and its size grip sizes the top-level window.
#include <algorithm>

#include "platform/internal/control.h"
#include "platform/internal/user.h"
#include "platform/w32_commctrl.h"
#include "platform/w32_statusbar.h"

namespace w32i {

namespace {

// Runs the status bar, keeping its font in slot 8 of the extra bytes and its parts in a Bar held
// per window by Control_states. The Bar is made on WM_NCCREATE and dropped on WM_NCDESTROY.
// statusbar_proc holds a shared_ptr to it for the whole call, so a nested destroy cannot free it
// while it is in use. After the lookup, WM_SETTEXT goes to on_set_text, shared messages go to
// control_message with paint, and the rest go to on_message. Every layout question (painting,
// SB_GETRECT, invalidation) goes through part_rect, which reads the parts' right edges and the
// grip.
enum Extra {
    font_slot = 8,
    extra_bytes = 16
};

struct Part {
    // A right edge of -1 means the part reaches the right end of the client area.
    int right = -1;
    std::string text;
    UINT flags = 0;
};

struct Bar {
    HWND self = nullptr;
    bool gone = false;  // destroyed while a procedure still held it
    // There is always at least one part: the Bar starts with one and set_parts rejects zero
    // counts. on_set_text relies on part 0 existing.
    std::vector<Part> parts{Part{}};
};

Control_states<Bar>& states()
{
    static Control_states<Bar> s;
    return s;
}

Bar* bar_of(HWND h)
{
    return states().get(h).get();
}

// The bar is the font height plus 8, but never less than 20: a 16-pixel font gives 24.
int bar_height(HWND h)
{
    return std::max<int>(20, control_font_height(h, font_slot) + 8);
}

bool has_grip(HWND h)
{
    if (!(GetWindowLongPtrA(h, GWL_STYLE) & SBARS_SIZEGRIP)) {
        return false;
    }
    // No grip while the top-level window cannot be sized from its corner.
    HWND top = GetAncestor(h, GA_ROOT);
    // A maximized top-level window, or none at all, shows no grip.
    return top && !IsZoomed(top);
}

// The grip is a square whose side is the client height, at the right end.
RECT grip_rect(HWND h)
{
    RECT c;
    GetClientRect(h, &c);
    int size = c.bottom - c.top;
    return RECT{c.right - size, c.top, c.right, c.bottom};
}

RECT part_rect(HWND h, const Bar& b, std::size_t k)
{
    RECT c;
    GetClientRect(h, &c);
    // Each part begins where the one before ends. With edges {100, -1} in a 300-wide client, part
    // 1 spans 100 to 300.
    int left = k == 0 ? 0 : b.parts[k - 1].right;
    int right = b.parts[k].right < 0 ? c.right : b.parts[k].right;
    // With a grip, a part running into the grip's square is trimmed: in a 300 by 24 client, a -1
    // part ends at 300 - 24 + 2 = 278, so its rectangle ends at 276.
    if (has_grip(h) && (b.parts[k].right < 0 || right > c.right - (c.bottom - c.top))) {
        right = std::min<int>(right, c.right - (c.bottom - c.top) + 2);
    }
    // The top is inset by 2 and a 2-pixel gap is left at the right; max keeps the width from going
    // negative when edges are out of order.
    return RECT{left, c.top + 2, std::max(left, right - 2), c.bottom};
}

void draw_part_text(HDC dc, const std::string& text, RECT r)
{
    // Up to three columns: left, then after a tab centred, after a second tab right-aligned.
    std::string cols[3];
    int col = 0;
    for (char ch : text) {
        // Tabs after the second are kept as text in the third column.
        if (ch == '\t' && col < 2) {
            ++col;
        } else {
            cols[col] += ch;
        }
    }
    const UINT align[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    for (int k = 0; k < 3; ++k) {
        if (!cols[k].empty()) {
            // All columns are drawn into the same rectangle with different alignments, so long
            // texts can overlap.
            DrawTextA(dc, cols[k].c_str(), static_cast<int>(cols[k].size()), &r,
                align[k] | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
}

void draw_grip(HDC dc, RECT g)
{
    HPEN light = CreatePen(PS_SOLID, 0, GetSysColor(COLOR_3DHILIGHT));
    HPEN dark = CreatePen(PS_SOLID, 0, GetSysColor(COLOR_3DSHADOW));
    HGDIOBJ old = SelectObject(dc, light);
    // Three ridges of diagonal lines in the bottom-right corner.
    for (int k = 0; k < 3; ++k) {
        // The ridges lie 4, 8 and 12 pixels from the corner, each drawn as one light line and then
        // two dark ones, each line one pixel closer.
        int d = 4 + 4 * k;
        for (int line = 0; line < 3; ++line) {
            SelectObject(dc, line == 0 ? light : dark);
            int o = d - line;
            MoveToEx(dc, g.right - 1, g.bottom - 1 - o, nullptr);
            LineTo(dc, g.right - 1 - o - 1, g.bottom);
        }
    }
    SelectObject(dc, old);
    DeleteObject(light);
    DeleteObject(dark);
}

void paint(HWND h, HDC dc)
{
    RECT c;
    GetClientRect(h, &c);
    FillRect(dc, &c, GetSysColorBrush(COLOR_BTNFACE));
    // The background is filled before the state lookup, so a bar without a Bar still paints its
    // face.
    Bar* b = bar_of(h);
    if (!b) {
        return;
    }
    HGDIOBJ old_font = SelectObject(dc, control_font(h, font_slot));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (std::size_t k = 0; k < b->parts.size(); ++k) {
        RECT r = part_rect(h, *b, k);
        if (rect_empty(r)) {
            continue;
        }
        const Part& p = b->parts[k];
        if (!(p.flags & SBT_NOBORDERS)) {
            RECT e = r;
            // SBT_POPOUT draws the part raised; otherwise it is sunken.
            DrawEdge(dc, &e, (p.flags & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
        }
        RECT text{r.left + 3, r.top + 1, r.right - 3, r.bottom - 1};
        draw_part_text(dc, p.text, text);
    }
    SelectObject(dc, old_font);
    if (has_grip(h)) {
        draw_grip(dc, grip_rect(h));
    }
}

// Along the parent's bottom edge (CCS_BOTTOM), as wide as the parent.
void place(HWND h)
{
    DWORD style = static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE));
    HWND parent = GetParent(h);
    if (!parent || (style & CCS_NORESIZE)) {
        return;
    }
    RECT pc;
    GetClientRect(parent, &pc);
    int height = bar_height(h);
    // The bar sits at the top only when the CCS_BOTTOM bits equal CCS_TOP; every other setting
    // puts it at the bottom.
    int y = (style & CCS_BOTTOM) == CCS_TOP ? 0 : pc.bottom - height;
    SetWindowPos(h, nullptr, 0, y, pc.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(h, nullptr, TRUE);
}

LRESULT set_parts(HWND h, Bar& b, int count, const int* edges)
{
    // Counts outside 1..256 or a null edge array leave the parts unchanged and return FALSE.
    if (count <= 0 || count > 256 || !edges) {
        return FALSE;
    }
    // Resizing keeps the texts and flags of parts that remain; new parts start empty.
    b.parts.resize(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        b.parts[k].right = edges[k];
    }
    InvalidateRect(h, nullptr, TRUE);
    return TRUE;
}

}  // namespace

namespace {

LRESULT on_nc_create(HWND h, WPARAM wp, LPARAM lp)
{
    states().make(h);
    return DefWindowProcA(h, WM_NCCREATE, wp, lp);
}

LRESULT on_nc_destroy(HWND h)
{
    states().drop(h);
    return 0;
}

// The window text is the first part's.
LRESULT on_set_text(HWND h, Bar& b, WPARAM wp, LPARAM lp)
{
    const char* t = reinterpret_cast<const char*>(lp);
    // A null text clears part 0; DefWindowProcA then stores the window text as usual.
    b.parts[0].text = t ? t : "";
    InvalidateRect(h, nullptr, TRUE);
    return DefWindowProcA(h, WM_SETTEXT, wp, lp);
}

LRESULT on_create(HWND h)
{
    place(h);
    return 0;
}

// The parent passes on its own WM_SIZE: the bar takes its new width.
LRESULT on_size(HWND h)
{
    if (GetWindowLongPtrA(h, GWL_STYLE) & CCS_NORESIZE) {
        return 0;
    }
    RECT pc, r;
    GetClientRect(GetParent(h), &pc);
    GetWindowRect(h, &r);
    // The bar's screen rectangle is mapped into the parent's client coordinates so it can be
    // compared with the wanted place.
    MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
    int height = bar_height(h);
    int y = (GetWindowLongPtrA(h, GWL_STYLE) & CCS_BOTTOM) == CCS_TOP ? 0 : pc.bottom - height;
    // place moves the bar only when it is out of place; its own SetWindowPos then brings a WM_SIZE
    // that finds everything matching, which ends the cycle.
    if (r.left != 0 || r.top != y || r.right != pc.right || r.bottom - r.top != height) {
        place(h);
    }
    return 0;
}

LRESULT on_nc_hit_test(HWND h, LPARAM lp)
{
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ScreenToClient(h, &p);
    // HTBOTTOMRIGHT is what on_nc_lbutton_down and on_set_cursor look for.
    return has_grip(h) && rect_contains(grip_rect(h), p) ? HTBOTTOMRIGHT : HTCLIENT;
}

// The grip sizes the top-level window from its corner.
LRESULT on_nc_lbutton_down(HWND h, WPARAM wp, LPARAM lp)
{
    if (wp != HTBOTTOMRIGHT) {
        return DefWindowProcA(h, WM_NCLBUTTONDOWN, wp, lp);
    }
    // The root window starts a system size loop from its bottom-right corner, with the cursor
    // position passed on in lp.
    SendMessageA(GetAncestor(h, GA_ROOT), WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, lp);
    return 0;
}

LRESULT get_parts(const Bar& b, WPARAM size, LPARAM lp)
{
    int* out = reinterpret_cast<int*>(lp);
    int n = static_cast<int>(b.parts.size());
    // At most size edges are copied, and none with a null array; the part count is returned either
    // way.
    for (int k = 0; out && k < std::min<int>(n, static_cast<int>(size)); ++k) {
        out[k] = b.parts[k].right;
    }
    return n;
}

LRESULT set_text(HWND h, Bar& b, WPARAM wp, LPARAM lp)
{
    // The part index is the low byte of wp's low word; the high byte holds the SBT_ drawing flags.
    std::size_t k = LOBYTE(LOWORD(wp));
    if (k >= b.parts.size()) {
        return FALSE;
    }
    const char* t = reinterpret_cast<const char*>(lp);
    b.parts[k].text = t ? t : "";
    // Shifting the high byte back by 8 puts SBT_NOBORDERS and SBT_POPOUT in the positions paint
    // tests.
    b.parts[k].flags = HIBYTE(LOWORD(wp)) << 8;
    if (k == 0) {
        // Calling DefWindowProcA directly makes part 0 the window text without running on_set_text
        // again.
        DefWindowProcA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(b.parts[0].text.c_str()));
    }
    RECT r = part_rect(h, b, k);
    // Only the changed part's rectangle is invalidated.
    InvalidateRect(h, &r, TRUE);
    return TRUE;
}

// SB_GETTEXTA with a buffer, SB_GETTEXTLENGTHA without: the length in the
// low word, the drawing flags in the high word.
LRESULT get_text(const Bar& b, WPARAM wp, char* out)
{
    std::size_t k = LOBYTE(LOWORD(wp));
    if (k >= b.parts.size()) {
        return 0;
    }
    const Part& p = b.parts[k];
    if (out) {
        // No buffer size is given, so the caller's buffer must hold the text plus a terminator.
        std::copy(p.text.begin(), p.text.end(), out);
        out[p.text.size()] = 0;
    }
    // The length is cut to 16 bits in the low word.
    return MAKELONG(p.text.size(), p.flags);
}

LRESULT get_rect(HWND h, const Bar& b, WPARAM wp, LPARAM lp)
{
    // An index past the last part or a null RECT pointer gives FALSE.
    if (wp >= b.parts.size() || !lp) {
        return FALSE;
    }
    *reinterpret_cast<RECT*>(lp) = part_rect(h, b, wp);
    return TRUE;
}

LRESULT on_set_cursor(HWND h, WPARAM wp, LPARAM lp)
{
    if (LOWORD(lp) != HTBOTTOMRIGHT) {
        return DefWindowProcA(h, WM_SETCURSOR, wp, lp);
    }
    // Over the grip the cursor becomes the diagonal sizing arrow.
    SetCursor(LoadCursorA(nullptr, IDC_SIZENWSE));
    return TRUE;
}

LRESULT on_message(HWND h, Bar& b, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE:
        return on_create(h);
    case WM_SIZE:
        return on_size(h);
    case WM_NCHITTEST:
        return on_nc_hit_test(h, lp);
    case WM_NCLBUTTONDOWN:
        return on_nc_lbutton_down(h, wp, lp);
    case WM_SETCURSOR:
        return on_set_cursor(h, wp, lp);
    case SB_SETPARTS:
        return set_parts(h, b, static_cast<int>(wp), reinterpret_cast<const int*>(lp));
    case SB_GETPARTS:
        return get_parts(b, wp, lp);
    case SB_SETTEXTA:
        return set_text(h, b, wp, lp);
    case SB_GETTEXTA:
        return get_text(b, wp, reinterpret_cast<char*>(lp));
    case SB_GETTEXTLENGTHA:
        return get_text(b, wp, nullptr);
    case SB_GETRECT:
        return get_rect(h, b, wp, lp);
    default:
        return DefWindowProcA(h, msg, wp, lp);
    }
}

}  // namespace

LRESULT CALLBACK statusbar_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        return on_nc_create(h, wp, lp);
    }
    if (msg == WM_NCDESTROY) {
        return on_nc_destroy(h);
    }
    std::shared_ptr<Bar> b = states().get(h);
    if (!b) {
        return DefWindowProcA(h, msg, wp, lp);
    }
    // WM_SETTEXT is taken before the shared handler so that part 0 always follows the window text.
    if (msg == WM_SETTEXT) {
        return on_set_text(h, *b, wp, lp);
    }
    if (LRESULT r = 0; control_message(h, msg, wp, lp, paint, font_slot, r)) {
        return r;
    }
    return on_message(h, *b, msg, wp, lp);
}

void register_statusbar_class()
{
    register_system_class(
        STATUSCLASSNAMEA, statusbar_proc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, extra_bytes, nullptr, IDC_ARROW);
}

}  // namespace w32i
