// The month calendar (SysMonthCal32): one month as a grid of days under a
// Japanese title ("2024年5月") and weekday headings from Sunday, with the
// days of the neighbouring months greyed, arrow buttons to the previous and
// next month and a line for today. One day is selected; it stays within the
// range (MCM_SETRANGE). Every change of the selection, by the mouse, the
// keys or the month buttons, sends MCN_SELCHANGE; a click on a day, or on
// the today line, also MCN_SELECT when the button comes up. Enter and Esc
// are left to the default procedure, so an owner that subclasses the
// control sees them.
#include <algorithm>
#include <cstdio>

#include "platform/internal/control.h"
#include "platform/internal/user.h"
#include "platform/testing.h"
#include "platform/w32_commctrl_misc.h"

namespace w32i {

namespace {

// A calendar day as a number of days (0 = 1970-01-01), Gregorian.
long days_from_civil(int y, int m, int d)
{
    // Counts months from March, so a leap day is the last day of its year, and moves January and
    // February back to the year before. For example, 1970-01-01 gives y = 1969, era = 4, yoe =
    // 369, doy = 306 and doe = 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Day {
    int y = 1970, m = 1, d = 1;
};

// Reverses days_from_civil. For example, z = 0 becomes 719468, then era = 4, doe = 135080, yoe =
// 369, doy = 306 and mp = 10, which gives day 1, month 1 and year 369 + 1600 + 1 = 1970.
Day civil_from_days(long z)
{
    z += 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return Day{static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

long serial(const Day& day)
{
    return days_from_civil(day.y, day.m, day.d);
}

int weekday(long serial_day)  // 0 = Sunday
{
    // Serial 0 is a Thursday (4). The +11 is 4 + 7, so the negative remainder of a day before 1970
    // still lands in 0..6. For example, serial -1 gives (-1 + 11) % 7 = 3, a Wednesday.
    return static_cast<int>(((serial_day % 7) + 11) % 7);
}

int month_length(int y, int m)
{
    // m must be 1..12, because it indexes len[] directly with no check.
    static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : len[m - 1];
}

bool valid(const SYSTEMTIME& st)
{
    // Only month and day are checked; any wYear passes.
    return st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 && st.wDay <= month_length(st.wYear, st.wMonth);
}

Day day_of(const SYSTEMTIME& st)
{
    return Day{st.wYear, st.wMonth, st.wDay};
}

SYSTEMTIME system_time(const Day& day)
{
    // The time fields stay zero; wDayOfWeek is computed, not taken from a caller.
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(day.y);
    st.wMonth = static_cast<WORD>(day.m);
    st.wDay = static_cast<WORD>(day.d);
    st.wDayOfWeek = static_cast<WORD>(weekday(serial(day)));
    return st;
}

// A month as a count of months, for stepping across years.
int month_index(int y, int m)
{
    // For example, 2024-05 is 24292. Dividing by 12 and taking the remainder plus 1 gives the year
    // and month back.
    return y * 12 + (m - 1);
}

enum Part {
    part_none,
    part_prev,
    part_next,
    part_day,
    part_today
};

// The state of one control, created at WM_NCCREATE and dropped at WM_NCDESTROY. sel, min and max
// are always whole valid days.
struct Calendar {
    HWND self = nullptr;
    bool gone = false;  // destroyed while a procedure still held it
    Day sel;
    Day today;
    int shown_y = 1970, shown_m = 1;  // the month on display
    bool has_min = false, has_max = false;
    Day min, max;
    // The part that got the button-down, kept until the button comes up or capture is lost.
    Part pressed = part_none;
    bool inside = false;  // the pointer is over the pressed part
    bool focused = false;
};

// The window's extra bytes: a word kept free, then the font.
constexpr int font_slot = sizeof(LONG_PTR);

Control_states<Calendar>& states()
{
    // One table for all calendars, keyed by window handle.
    static Control_states<Calendar> s;
    return s;
}

Calendar* state(HWND h)
{
    return states().get(h).get();
}

DWORD style_of(HWND h)
{
    return static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE));
}

// Where everything lies, from the font's metrics.
struct Layout {
    int cell_w, cell_h;
    int left;  // of the grid
    RECT title, prev, next;
    int week_top;  // the row of weekday headings
    int grid_top;
    RECT today;  // empty with MCS_NOTODAY
    int width, height;
};

Layout layout_of(HWND h)
{
    // Measured again at every paint, hit test and size query, so a new font changes the layout
    // without a cached copy to go stale.
    HDC dc = GetDC(h);
    HGDIOBJ old = SelectObject(dc, control_font(h, font_slot));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SIZE digits{}, kanji{};
    GetTextExtentPoint32A(dc, "00", 2, &digits);
    GetTextExtentPoint32A(dc, "日", 2, &kanji);
    SelectObject(dc, old);
    ReleaseDC(h, dc);
    Layout l{};
    const int margin = 6;
    // A cell fits the wider of a two-digit number and a weekday heading, plus 10 pixels of
    // padding.
    l.cell_w = std::max(digits.cx, kanji.cx) + 10;
    l.cell_h = tm.tmHeight + 4;
    l.left = margin;
    int grid_w = 7 * l.cell_w;
    l.width = grid_w + 2 * margin;
    int title_h = tm.tmHeight + 10;
    l.title = RECT{0, 0, l.width, title_h + 4};
    int button = title_h - 4;
    l.prev = RECT{margin, 4, margin + button + 4, 4 + button};
    l.next = RECT{l.width - margin - button - 4, 4, l.width - margin, 4 + button};
    l.week_top = l.title.bottom + 2;
    l.grid_top = l.week_top + l.cell_h + 2;
    // Six rows always: a month starts 1 to 7 cells in and has at most 31 days, so it ends by cell
    // 38 of 42.
    int bottom = l.grid_top + 6 * l.cell_h;
    if (style_of(h) & MCS_NOTODAY) {
        l.today = RECT{0, 0, 0, 0};
        l.height = bottom + margin;
    } else {
        l.today = RECT{margin, bottom + 2, l.width - margin, bottom + 2 + tm.tmHeight + 4};
        l.height = l.today.bottom + margin - 2;
    }
    return l;
}

// The day shown in the first cell: the Sunday on or before the first of the
// month, a week earlier when the month starts on a Sunday, so that a few
// days of the month before are always shown.
long first_cell(const Calendar& c)
{
    // For example, a month whose first day is a Wednesday (lead 3) starts the grid three days
    // before it, while a Sunday start goes back a full week.
    long first = days_from_civil(c.shown_y, c.shown_m, 1);
    int lead = weekday(first);
    return first - (lead == 0 ? 7 : lead);
}

bool cell_at(const Calendar& c, const Layout& l, POINT p, Day& out)
{
    // Only the 7 by 6 grid counts. Headings, title and today line give false and leave out
    // untouched.
    if (p.x < l.left || p.x >= l.left + 7 * l.cell_w || p.y < l.grid_top || p.y >= l.grid_top + 6 * l.cell_h) {
        return false;
    }
    int col = (p.x - l.left) / l.cell_w, row = (p.y - l.grid_top) / l.cell_h;
    out = civil_from_days(first_cell(c) + row * 7 + col);
    return true;
}

RECT cell_rect(const Layout& l, int index)
{
    int x = l.left + (index % 7) * l.cell_w, y = l.grid_top + (index / 7) * l.cell_h;
    return RECT{x, y, x + l.cell_w, y + l.cell_h};
}

bool in_range(const Calendar& c, const Day& d)
{
    // A missing end leaves that side open.
    long s = serial(d);
    return (!c.has_min || s >= serial(c.min)) && (!c.has_max || s <= serial(c.max));
}

Day clamp_to_range(const Calendar& c, const Day& d)
{
    // Returns the nearer end when d lies outside the range, so the result is always in range.
    if (c.has_min && serial(d) < serial(c.min)) {
        return c.min;
    }
    if (c.has_max && serial(d) > serial(c.max)) {
        return c.max;
    }
    return d;
}

bool can_go(const Calendar& c, int months)
{
    // Compares whole months, so stepping into the month that holds min or max is allowed even when
    // most of its days are greyed.
    int target = month_index(c.shown_y, c.shown_m) + months;
    if (months < 0 && c.has_min && target < month_index(c.min.y, c.min.m)) {
        return false;
    }
    if (months > 0 && c.has_max && target > month_index(c.max.y, c.max.m)) {
        return false;
    }
    return true;
}

void show_month_of(Calendar& c, const Day& d)
{
    c.shown_y = d.y;
    c.shown_m = d.m;
}

void notify(HWND h, UINT code)
{
    Calendar* c = state(h);
    // The selection is a single day, so the start and end of the range are the same.
    NMSELCHANGE nm{};
    nm.nmhdr.hwndFrom = h;
    nm.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(h));
    nm.nmhdr.code = code;
    nm.stSelStart = system_time(c->sel);
    nm.stSelEnd = nm.stSelStart;
    if (HWND parent = GetParent(h)) {
        // Sent synchronously, so the parent may change or destroy the control before this returns.
        SendMessageA(parent, WM_NOTIFY, nm.nmhdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    }
}

// Selects a day (kept in the range) and shows its month; MCN_SELCHANGE when
// the selection changed. False when the window went away meanwhile.
bool select(HWND h, Day d, bool follow_month = true)
{
    Calendar* c = state(h);
    d = clamp_to_range(*c, d);
    // Compares the clamped day, so asking for an out-of-range day that clamps to the current
    // selection sends nothing.
    bool changed = serial(d) != serial(c->sel);
    c->sel = d;
    if (follow_month) {
        show_month_of(*c, d);
    }
    InvalidateRect(h, nullptr, FALSE);
    if (changed) {
        notify(h, MCN_SELCHANGE);
    }
    // The parent's WM_NOTIFY handler may have destroyed the window, so callers must stop touching
    // it when this is false.
    return IsWindow(h) && state(h);
}

// The month buttons: the selection keeps its day of the month (cut to the
// new month's length and to the range).
void step_month(HWND h, int months)
{
    Calendar* c = state(h);
    if (!can_go(*c, months)) {
        return;
    }
    // For example, January 2024 back one month gives idx = 24287, which is year 2023 and month 12.
    int idx = month_index(c->shown_y, c->shown_m) + months;
    int y = idx / 12, m = idx % 12 + 1;
    c->shown_y = y;
    c->shown_m = m;
    // follow_month is false because the month was just set, and clamping may pick a day of a
    // neighbouring month. For example, a 31st stepping into February 2024 becomes the 29th.
    select(h, Day{y, m, std::min(c->sel.d, month_length(y, m))}, false);
}

void draw_text(HDC dc, const char* text, RECT r, COLORREF colour, UINT align = DT_CENTER)
{
    SetTextColor(dc, colour);
    DrawTextA(dc, text, -1, &r, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

HFONT bold_of(HFONT f)
{
    LOGFONTA lf{};
    GetObjectA(f, sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    return CreateFontIndirectA(&lf);
}

void frame(HDC dc, RECT r, COLORREF colour)
{
    HBRUSH b = CreateSolidBrush(colour);
    FrameRect(dc, &r, b);
    DeleteObject(b);
}

void paint(HWND h, HDC dc)
{
    // Draws in this order: background, arrows, title, headings, rule, the 42 cells and then the
    // today line. The dc's old font is put back at the end.
    Calendar* c = state(h);
    Layout l = layout_of(h);
    bool enabled = IsWindowEnabled(h);
    RECT rc;
    GetClientRect(h, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
    HFONT font = control_font(h, font_slot);
    HGDIOBJ old_font = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    COLORREF text = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    COLORREF grey = GetSysColor(COLOR_GRAYTEXT);

    for (Part part : {part_prev, part_next}) {
        int months = part == part_prev ? -1 : 1;
        bool pushed = c->pressed == part && c->inside;
        draw_scroll_arrow(
            dc, part == part_prev ? l.prev : l.next, false, part == part_prev, pushed, enabled && can_go(*c, months));
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d年%d月", c->shown_y, c->shown_m);
    // A bold copy of the current font is made and deleted at each paint, both for the title here
    // and for the today text below.
    HFONT bold = bold_of(font);
    SelectObject(dc, bold);
    RECT title{l.prev.right, l.title.top, l.next.left, l.title.bottom};
    draw_text(dc, buf, title, text);
    SelectObject(dc, font);
    DeleteObject(bold);

    static const char* const names[] = {"日", "月", "火", "水", "木", "金", "土"};
    for (int i = 0; i < 7; ++i) {
        RECT r{l.left + i * l.cell_w, l.week_top, l.left + (i + 1) * l.cell_w, l.week_top + l.cell_h};
        draw_text(dc, names[i], r, text);
    }
    RECT rule{l.left, l.grid_top - 2, l.left + 7 * l.cell_w, l.grid_top - 1};
    FillRect(dc, &rule, GetSysColorBrush(COLOR_BTNSHADOW));

    long first = first_cell(*c);
    long sel = serial(c->sel), today = serial(c->today);
    bool circle_today = !(style_of(h) & MCS_NOTODAYCIRCLE);
    // Day i of the grid is first + i. Selection and today are found by comparing serials, not by
    // month.
    for (int i = 0; i < 42; ++i) {
        Day d = civil_from_days(first + i);
        RECT r = cell_rect(l, i);
        bool this_month = d.m == c->shown_m && d.y == c->shown_y;
        // Days of the neighbouring months and days outside the range are greyed, while those of
        // the shown month use the normal text colour.
        COLORREF colour = this_month && in_range(*c, d) ? text : grey;
        if (first + i == sel) {
            RECT s{r.left + 1, r.top, r.right - 1, r.bottom};
            FillRect(dc, &s, GetSysColorBrush(enabled ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
            if (enabled) {
                colour = GetSysColor(COLOR_HIGHLIGHTTEXT);
            }
            if (c->focused) {
                DrawFocusRect(dc, &s);
            }
        }
        // The red frame is drawn whenever today is in the 42 cells, greyed neighbour days
        // included.
        if (first + i == today && circle_today) {
            frame(dc, RECT{r.left, r.top, r.right, r.bottom}, RGB(192, 0, 0));
        }
        std::snprintf(buf, sizeof buf, "%d", d.d);
        draw_text(dc, buf, r, colour);
    }
    // l.today is empty under MCS_NOTODAY, so the whole line, its mark included, is skipped.
    if (!rect_empty(l.today)) {
        RECT mark{l.today.left + 2, l.today.top + 3, l.today.left + 2 + 20, l.today.bottom - 3};
        if (circle_today) {
            frame(dc, mark, RGB(192, 0, 0));
        }
        std::snprintf(buf, sizeof buf, "今日: %04d/%02d/%02d", c->today.y, c->today.m, c->today.d);
        SelectObject(dc, bold_of(font));
        RECT t{mark.right + 6, l.today.top, l.today.right, l.today.bottom};
        draw_text(dc, buf, t, in_range(*c, c->today) ? text : grey, DT_LEFT);
        // Selecting the normal font back returns the bold one, which is deleted here.
        DeleteObject(SelectObject(dc, font));
    }
    SelectObject(dc, old_font);
}

Part part_at(HWND h, POINT p)
{
    Layout l = layout_of(h);
    Day d;
    // The buttons are tested first, then the grid, then the today line. The first match wins.
    if (rect_contains(l.prev, p)) {
        return part_prev;
    }
    if (rect_contains(l.next, p)) {
        return part_next;
    }
    if (cell_at(*state(h), l, p, d)) {
        return part_day;
    }
    if (rect_contains(l.today, p)) {
        return part_today;
    }
    return part_none;
}

LRESULT on_button_down(HWND h, POINT p)
{
    Calendar* c = state(h);
    // Focus is taken first. Setting focus sends messages that may destroy the window, so IsWindow
    // and state are checked again afterwards.
    if (GetFocus() != h) {
        SetFocus(h);
    }
    if (!IsWindow(h)) {
        return 0;
    }
    c = state(h);
    Part part = part_at(h, p);
    Day d;
    // A press on nothing, or on a greyed day outside the range, starts no capture.
    if (part == part_none || (part == part_day && !(cell_at(*c, layout_of(h), p, d) && in_range(*c, d)))) {
        return 0;  // a day outside the range cannot be chosen
    }
    c->pressed = part;
    c->inside = true;
    // Capture keeps the moves and the button-up coming when the pointer leaves the control.
    SetCapture(h);
    InvalidateRect(h, nullptr, FALSE);
    if (part == part_prev || part == part_next) {
        // A month button acts on the press, not on the release.
        step_month(h, part == part_prev ? -1 : 1);
    } else if (part == part_day) {
        // follow_month is false, so a greyed neighbour day does not scroll the grid under the
        // pointer; on_button_up moves to its month.
        select(h, d, false);
    }
    return 0;
}

LRESULT on_mouse_move(HWND h, POINT p)
{
    Calendar* c = state(h);
    if (c->pressed == part_none) {
        return 0;
    }
    Day d;
    if (c->pressed == part_day) {
        // While dragging over days, each in-range day under the pointer becomes the selection,
        // each one sending MCN_SELCHANGE.
        if (cell_at(*c, layout_of(h), p, d) && in_range(*c, d)) {
            select(h, d, false);
        }
        return 0;
    }
    // The buttons and the today line only track whether the pointer is still over them, for the
    // pushed look.
    bool inside = part_at(h, p) == c->pressed;
    if (inside != c->inside) {
        c->inside = inside;
        InvalidateRect(h, nullptr, FALSE);
    }
    return 0;
}

LRESULT on_button_up(HWND h, POINT p)
{
    Calendar* c = state(h);
    Part part = c->pressed;
    if (part == part_none) {
        return 0;
    }
    // Cleared before ReleaseCapture, so the WM_CAPTURECHANGED this sends finds nothing pressed and
    // does not handle the press a second time.
    c->pressed = part_none;
    if (GetCapture() == h) {
        ReleaseCapture();
    }
    if (!IsWindow(h)) {
        return 0;
    }
    c = state(h);
    InvalidateRect(h, nullptr, FALSE);
    if (part == part_day) {
        show_month_of(*c, c->sel);  // a greyed day of the next or previous month brings its month
        notify(h, MCN_SELECT);
    } else if (part == part_today && part_at(h, p) == part_today && in_range(*c, c->today)) {
        // MCN_SELECT goes only if the window survived the MCN_SELCHANGE.
        if (select(h, c->today)) {
            notify(h, MCN_SELECT);
        }
    }
    return 0;
}

LRESULT on_key_down(HWND h, WPARAM vk)
{
    Calendar* c = state(h);
    long s = serial(c->sel);
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    Day d = c->sel;
    // Captures d by reference and reads the current selection before the case overwrites d. The
    // day of the month is cut to the target month's length.
    auto months = [&](int n) {
        int idx = month_index(d.y, d.m) + n;
        int y = idx / 12, m = idx % 12 + 1;
        return Day{y, m, std::min(d.d, month_length(y, m))};
    };
    switch (vk) {
    case VK_LEFT:
        d = civil_from_days(s - 1);
        break;
    case VK_RIGHT:
        d = civil_from_days(s + 1);
        break;
    case VK_UP:
        d = civil_from_days(s - 7);
        break;
    case VK_DOWN:
        d = civil_from_days(s + 7);
        break;
    case VK_PRIOR:
        // Ctrl with Page Up or Page Down moves by a year, and each alone moves by a month.
        d = months(ctrl ? -12 : -1);
        break;
    case VK_NEXT:
        d = months(ctrl ? 12 : 1);
        break;
    case VK_HOME:
        d.d = 1;
        break;
    case VK_END:
        d.d = month_length(d.y, d.m);
        break;
    // Other keys do nothing here. WM_GETDLGCODE asks only for arrows, so a dialog keeps Tab, Enter
    // and Esc.
    default:
        return 0;
    }
    // Moves are clamped to the range and the grid follows the new month, so moving left from the
    // 1st shows the month before.
    select(h, d);
    return 0;
}

void set_range(Calendar& c, WPARAM flags, const SYSTEMTIME* st)
{
    // st must point to two SYSTEMTIMEs, min then max. An end that is not flagged or not valid is
    // removed.
    c.has_min = (flags & GDTR_MIN) && valid(st[0]);
    c.has_max = (flags & GDTR_MAX) && valid(st[1]);
    if (c.has_min) {
        c.min = day_of(st[0]);
    }
    if (c.has_max) {
        c.max = day_of(st[1]);
    }
    // A max before min collapses the range to the single day min.
    if (c.has_min && c.has_max && serial(c.max) < serial(c.min)) {
        c.max = c.min;
    }
    // The selection is pulled into the new range and its month shown, without MCN_SELCHANGE.
    c.sel = clamp_to_range(c, c.sel);
    show_month_of(c, c.sel);
}

Day local_today()
{
    SYSTEMTIME local{};
    GetLocalTime(&local);
    return day_of(local);
}

void start(Calendar& c)
{
    // Both start as the local date, so a new control shows and selects today.
    c.today = c.sel = local_today();
    show_month_of(c, c.sel);
}

LRESULT on_focus(HWND h, Calendar& c, bool focused)
{
    c.focused = focused;
    InvalidateRect(h, nullptr, FALSE);
    return 0;
}

POINT point_of(LPARAM lp)
{
    return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

LRESULT on_capture_changed(HWND h, Calendar& c, HWND taker)
{
    // Another window taking capture mid-press cancels the press, so no button-up action follows.
    if (taker != h && c.pressed != part_none) {
        c.pressed = part_none;
        InvalidateRect(h, nullptr, FALSE);
    }
    return 0;
}

// The selected day, the range's ends and today, out to a caller's
// SYSTEMTIME: false when there is none to fill.
LRESULT get_day(const Day& day, SYSTEMTIME* out)
{
    if (!out) {
        return FALSE;
    }
    *out = system_time(day);
    return TRUE;
}

// A day outside the range, or no valid day, leaves the selection.
LRESULT set_cur_sel(HWND h, Calendar& c, const SYSTEMTIME* st)
{
    if (!st || !valid(*st) || !in_range(c, day_of(*st))) {
        return FALSE;
    }
    // Set directly rather than through select, so setting the selection by message sends no
    // MCN_SELCHANGE.
    c.sel = day_of(*st);
    show_month_of(c, c.sel);
    InvalidateRect(h, nullptr, FALSE);
    return TRUE;
}

LRESULT get_range(const Calendar& c, SYSTEMTIME* st)
{
    if (st) {
        // An end that is not set comes out all zero, and the return value's flags tell which ends
        // are real.
        st[0] = c.has_min ? system_time(c.min) : SYSTEMTIME{};
        st[1] = c.has_max ? system_time(c.max) : SYSTEMTIME{};
    }
    return (c.has_min ? GDTR_MIN : 0) | (c.has_max ? GDTR_MAX : 0);
}

LRESULT set_range_message(HWND h, Calendar& c, WPARAM which, const SYSTEMTIME* st)
{
    if (!st) {
        return FALSE;
    }
    set_range(c, which, st);
    InvalidateRect(h, nullptr, FALSE);
    return TRUE;
}

LRESULT min_req_rect(HWND h, RECT* out)
{
    if (!out) {
        return FALSE;
    }
    // This is the size of one month with its title and optional today line, at the current font.
    Layout l = layout_of(h);
    *out = RECT{0, 0, l.width, l.height};
    return TRUE;
}

// No valid day given: the clock's today again.
LRESULT set_today(HWND h, Calendar& c, const SYSTEMTIME* st)
{
    c.today = st && valid(*st) ? day_of(*st) : local_today();
    InvalidateRect(h, nullptr, FALSE);
    return 0;
}

LRESULT dispatch(Calendar& c, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND h = c.self;
    switch (msg) {
    case WM_GETDLGCODE:
        // Only the arrow keys are claimed from the dialog manager.
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
        return on_focus(h, c, true);
    case WM_KILLFOCUS:
        return on_focus(h, c, false);
    case WM_LBUTTONDOWN:
        return on_button_down(h, point_of(lp));
    case WM_MOUSEMOVE:
        return on_mouse_move(h, point_of(lp));
    case WM_LBUTTONUP:
        return on_button_up(h, point_of(lp));
    case WM_CAPTURECHANGED:
        return on_capture_changed(h, c, reinterpret_cast<HWND>(lp));
    case WM_KEYDOWN:
        return on_key_down(h, wp);
    case MCM_GETCURSEL:
        return get_day(c.sel, reinterpret_cast<SYSTEMTIME*>(lp));
    case MCM_SETCURSEL:
        return set_cur_sel(h, c, reinterpret_cast<const SYSTEMTIME*>(lp));
    case MCM_GETRANGE:
        return get_range(c, reinterpret_cast<SYSTEMTIME*>(lp));
    case MCM_SETRANGE:
        return set_range_message(h, c, wp, reinterpret_cast<const SYSTEMTIME*>(lp));
    case MCM_GETMINREQRECT:
        return min_req_rect(h, reinterpret_cast<RECT*>(lp));
    case MCM_SETTODAY:
        return set_today(h, c, reinterpret_cast<const SYSTEMTIME*>(lp));
    case MCM_GETTODAY:
        return get_day(c.today, reinterpret_cast<SYSTEMTIME*>(lp));
    default:
        // Messages not handled above are first offered to control_message with this painter and
        // the font slot; what it does not take goes to DefWindowProcA.
        if (LRESULT r = 0; control_message(h, msg, wp, lp, paint, font_slot, r)) {
            return r;
        }
        return DefWindowProcA(h, msg, wp, lp);
    }
}

}  // namespace

LRESULT CALLBACK monthcal_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        // State is made before the first lookup, so WM_NCCREATE and every later message find it.
        start(*states().make(h));
    }
    // Holding this shared_ptr keeps the Calendar alive for the whole dispatch, even if a nested
    // WM_NCDESTROY drops it from the table.
    std::shared_ptr<Calendar> c = states().get(h);
    if (!c) {
        return DefWindowProcA(h, msg, wp, lp);
    }
    // After the drop, later messages find no state and go straight to DefWindowProcA.
    if (msg == WM_NCDESTROY) {
        states().drop(h);
        return DefWindowProcA(h, msg, wp, lp);
    }
    return dispatch(*c, msg, wp, lp);
}

void register_monthcal_class()
{
    // Two LONG_PTR slots of extra bytes: the first is left free and the second, at font_slot,
    // holds the font.
    register_system_class(
        MONTHCAL_CLASSA, monthcal_proc, CS_HREDRAW | CS_VREDRAW, 2 * sizeof(LONG_PTR), nullptr, IDC_ARROW);
}

}  // namespace w32i

bool w32test::monthcal_day_point(HWND calendar, int year, int month, int day, POINT& at)
{
    using namespace w32i;
    Calendar* c = IsWindow(calendar) ? state(calendar) : nullptr;
    if (!c) {
        return false;
    }
    // The cell of a date counts from the first grid cell. Dates off the 42 shown cells give false.
    long index = days_from_civil(year, month, day) - first_cell(*c);
    if (index < 0 || index >= 42) {
        return false;
    }
    RECT r = cell_rect(layout_of(calendar), static_cast<int>(index));
    at = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return true;
}

POINT w32test::monthcal_button_point(HWND calendar, bool next)
{
    // The centre of the previous or next month button, from the current layout.
    RECT r = next ? w32i::layout_of(calendar).next : w32i::layout_of(calendar).prev;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
