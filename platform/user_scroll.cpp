// Scroll bars: the window's own, in its frame, and the SCROLLBAR control.
// Both draw and track the same way: arrows step a line, the track a page,
// the thumb follows the pointer (SB_THUMBTRACK, then SB_THUMBPOSITION), and
// SB_ENDSCROLL ends every gesture. The owner moves the position itself.
#include <algorithm>

#include "platform/internal/modal.h"
#include "platform/internal/user.h"

namespace w32i {

namespace {

// The order matters: track_scroll_bar uses these values as indices into its table of notification
// codes.
enum Part {
    part_none,
    part_arrow_back,
    part_page_back,
    part_thumb,
    part_page_fwd,
    part_arrow_fwd
};

// Timer id set on the bar's window while an arrow or the track is held down, for auto-repeat.
constexpr UINT_PTR repeat_timer = 0xFFF0;

bool vertical(const Window* w, int bar)
{
    return bar == SB_VERT || (bar == SB_CTL && (w->style & SBS_VERT));
}

// The highest position at which the last page still fits; for example, min 0, max 99 and page 10
// give 90. A page of 0 gives max.
int max_pos(const Scroll_bar& sb)
{
    return sb.max - std::max(sb.page - 1, 0);
}

// With a page, the range must be larger than the page: 0..99 with page 100 has range 100, so it
// cannot scroll. Without a page, max must exceed min.
bool can_scroll(const Scroll_bar& sb)
{
    int range = sb.max - sb.min + 1;
    return sb.page ? range > sb.page : sb.max > sb.min;
}

// Raises max to min if needed, clamps the page to 0..range and the position to min..max_pos. For
// example, 0..99 with page 150 gives page 100 and position 0.
void normalize(Scroll_bar& sb)
{
    if (sb.max < sb.min) {
        sb.max = sb.min;
    }
    sb.page = std::clamp(sb.page, 0, sb.max - sb.min + 1);
    sb.pos = std::clamp(sb.pos, sb.min, std::max(sb.min, max_pos(sb)));
}

struct Layout {
    int start, end;  // of the whole bar along its axis
    int arrow;  // length of each arrow button
    int thumb_start, thumb_len;  // thumb_len 0: no thumb
};

// Arrows are as long as the bar is thick, but at most half its length. The thumb is sized in
// proportion to the page (at least 8) or square when there is no page, and placed in proportion to
// `pos`. Example: a vertical bar 16 wide and 200 long gives arrows of 16 and a track of 168; range
// 100 with page 10 gives thumb 16, span 90 and avail 152, so pos 45 puts the thumb 76 past the top
// arrow.
Layout layout(const Scroll_bar& sb, RECT r, bool vert, bool enabled, int pos)
{
    Layout l{};
    l.start = vert ? r.top : r.left;
    l.end = vert ? r.bottom : r.right;
    int thickness = vert ? r.right - r.left : r.bottom - r.top;
    int len = l.end - l.start;
    l.arrow = std::min(thickness, len / 2);
    int track = len - 2 * l.arrow;
    if (!enabled || !can_scroll(sb) || track <= 0) {
        return l;
    }
    int range = sb.max - sb.min + 1;
    // Multiplied in long long so that track times page cannot overflow int.
    int thumb = sb.page ? std::max(8, static_cast<int>(static_cast<long long>(track) * sb.page / range)) : thickness;
    if (thumb > track) {
        return l;
    }
    int span = max_pos(sb) - sb.min;
    int avail = track - thumb;
    l.thumb_len = thumb;
    l.thumb_start
        = l.start + l.arrow + (span > 0 ? static_cast<int>(static_cast<long long>(pos - sb.min) * avail / span) : 0);
    return l;
}

// `at` is the coordinate along the bar's axis. The arrows are tested first; without a thumb, a hit
// on the track counts as nothing.
Part part_at(const Layout& l, int at)
{
    if (at < l.start || at >= l.end) {
        return part_none;
    }
    if (at < l.start + l.arrow) {
        return part_arrow_back;
    }
    if (at >= l.end - l.arrow) {
        return part_arrow_fwd;
    }
    if (!l.thumb_len) {
        return part_none;
    }
    if (at < l.thumb_start) {
        return part_page_back;
    }
    if (at < l.thumb_start + l.thumb_len) {
        return part_thumb;
    }
    return part_page_fwd;
}

RECT part_rect(RECT r, bool vert, int a, int b)
{
    return vert ? RECT{r.left, a, r.right, b} : RECT{a, r.top, b, r.bottom};
}

void draw_bar(HDC dc, const Scroll_bar& sb, RECT r, bool vert, bool enabled, Part pressed)
{
    if (rect_empty(r)) {
        return;
    }
    // While dragging, the thumb is drawn at the tracked position so it follows the pointer before
    // the owner moves the real position.
    int pos = sb.tracking ? sb.track : sb.pos;
    Layout l = layout(sb, r, vert, enabled, pos);
    bool active = enabled && can_scroll(sb);
    draw_scroll_arrow(dc, part_rect(r, vert, l.start, l.start + l.arrow), vert, true, pressed == part_arrow_back,
        active && !(sb.disabled & ESB_DISABLE_LTUP));
    draw_scroll_arrow(dc, part_rect(r, vert, l.end - l.arrow, l.end), vert, false, pressed == part_arrow_fwd,
        active && !(sb.disabled & ESB_DISABLE_RTDN));
    int t0 = l.start + l.arrow, t1 = l.end - l.arrow;
    if (t1 <= t0) {
        return;
    }
    RECT track = part_rect(r, vert, t0, t1);
    FillRect(dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
    if (!l.thumb_len) {
        return;
    }
    // The page area being held down is darkened between the track's end and the thumb.
    if (pressed == part_page_back) {
        RECT p = part_rect(r, vert, t0, l.thumb_start);
        FillRect(dc, &p, GetSysColorBrush(COLOR_3DDKSHADOW));
    } else if (pressed == part_page_fwd) {
        RECT p = part_rect(r, vert, l.thumb_start + l.thumb_len, t1);
        FillRect(dc, &p, GetSysColorBrush(COLOR_3DDKSHADOW));
    }
    RECT thumb = part_rect(r, vert, l.thumb_start, l.thumb_start + l.thumb_len);
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
}

// State of the one gesture in progress, read while drawing to show the held part pressed.
Part pressed_part = part_none;
Window* pressed_window = nullptr;
int pressed_bar = -1;

// The control repaints through its own WM_PAINT right away; a window's bars are drawn straight
// into its window context.
void redraw(Window* w, int bar)
{
    if (bar == SB_CTL) {
        InvalidateRect(w->hwnd, nullptr, FALSE);
        UpdateWindow(w->hwnd);
        return;
    }
    HDC dc = GetWindowDC(w->hwnd);
    if (dc) {
        draw_window_scroll_bars(w, dc);
        ReleaseDC(w->hwnd, dc);
    }
}

// The bar's rectangle in screen coordinates.
RECT bar_screen_rect(const Window* w, int bar)
{
    RECT r;
    POINT o;
    if (bar == SB_CTL) {
        o = client_origin_screen(w);
        r = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    } else {
        RECT wr = window_rect_screen(w);
        o = POINT{wr.left, wr.top};
        r = scroll_bar_rect(w, bar);
    }
    return rect_offset(r, o.x, o.y);
}

// A control notifies its parent and passes its own handle in lParam; a window's bars notify the
// window itself. The position travels in 16 bits, so 70000 arrives as 4464.
void notify(Window* w, int bar, WORD code, int pos)
{
    bool ctl = bar == SB_CTL;
    UINT msg = vertical(w, bar) ? WM_VSCROLL : WM_HSCROLL;
    HWND target = ctl ? GetParent(w->hwnd) : w->hwnd;
    SendMessageA(target, msg, MAKEWPARAM(code, static_cast<WORD>(pos)), ctl ? reinterpret_cast<LPARAM>(w->hwnd) : 0);
}

Window* bar_window(HWND hwnd, int bar)
{
    Window* w = win(hwnd);
    if (!w || bar < SB_HORZ || bar > SB_CTL) {
        return nullptr;
    }
    // A control bar is accepted only on a window whose class name, in lower case, is "scrollbar".
    if (bar == SB_CTL && lower(w->cls->name) != "scrollbar") {
        return nullptr;
    }
    return w;
}

// Changes nothing if the style already matches. Otherwise it flips the style bit and forces the
// frame to be recomputed with SWP_FRAMECHANGED, which resizes the client area.
void set_bar_visible(Window* w, int bar, bool show)
{
    DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    if (static_cast<bool>(w->style & bit) == show) {
        return;
    }
    if (show) {
        w->style |= bit;
    } else {
        w->style &= ~bit;
    }
    SetWindowPos(
        w->hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Copies the masked fields, normalizes them, and returns the resulting position. For a window's
// bars, a range or page change also decides visibility: with SIF_DISABLENOSCROLL the bar stays
// shown and is fully disabled while it cannot scroll; otherwise it is shown only when it can
// scroll.
int apply_info(Window* w, int bar, const SCROLLINFO& info, bool redraw_it)
{
    Scroll_bar& sb = w->bars[bar];
    if (info.fMask & SIF_RANGE) {
        sb.min = info.nMin;
        sb.max = info.nMax;
    }
    if (info.fMask & SIF_PAGE) {
        sb.page = static_cast<int>(info.nPage);
    }
    if (info.fMask & SIF_POS) {
        sb.pos = info.nPos;
    }
    normalize(sb);
    if (bar != SB_CTL && (info.fMask & (SIF_RANGE | SIF_PAGE))) {
        bool can = can_scroll(sb);
        if (info.fMask & SIF_DISABLENOSCROLL) {
            sb.disabled = can ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
            set_bar_visible(w, bar, true);
        } else {
            set_bar_visible(w, bar, can);
        }
    }
    // The handle is checked because set_bar_visible can send messages that destroy the window.
    if (redraw_it && win(w->hwnd)) {
        redraw(w, bar);
    }
    return sb.pos;
}

// Fills the parts of `info` that its mask asks for.
void read_info(const Scroll_bar& sb, SCROLLINFO& info)
{
    if (info.fMask & SIF_RANGE) {
        info.nMin = sb.min;
        info.nMax = sb.max;
    }
    if (info.fMask & SIF_PAGE) {
        info.nPage = static_cast<UINT>(sb.page);
    }
    if (info.fMask & SIF_POS) {
        info.nPos = sb.pos;
    }
    if (info.fMask & SIF_TRACKPOS) {
        info.nTrackPos = sb.tracking ? sb.track : sb.pos;
    }
}

}  // namespace

// Draws an arrow button with a small filled triangle, shifted one pixel when pressed. The
// temporary brush and pen are deselected before they are deleted.
void draw_scroll_arrow(HDC dc, RECT r, bool vert, bool back, bool pressed, bool enabled)
{
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT e = r;
    if (pressed) {
        FrameRect(dc, &e, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
    }
    int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0), cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
    POINT p[3];
    if (vert) {
        // For a vertical back arrow d is -1, so the base sits just below centre and the tip two
        // pixels above, making it point up.
        int d = back ? -1 : 1;
        p[0] = POINT{cx - 3, cy - d * 1};
        p[1] = POINT{cx + 3, cy - d * 1};
        p[2] = POINT{cx, cy + d * 2};
    } else {
        int d = back ? -1 : 1;
        p[0] = POINT{cx - d * 1, cy - 3};
        p[1] = POINT{cx - d * 1, cy + 3};
        p[2] = POINT{cx + d * 2, cy};
    }
    COLORREF c = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    HBRUSH b = CreateSolidBrush(c);
    HPEN pen = CreatePen(PS_SOLID, 0, c);
    HGDIOBJ ob = SelectObject(dc, b), op = SelectObject(dc, pen);
    Polygon(dc, p, 3);
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(b);
    DeleteObject(pen);
}

// Returns the bar's rectangle relative to the window's outer top-left, along the right or bottom
// edge inside the frame insets. When both bars are shown, each is shortened by the other's
// thickness to leave the corner. It is empty when the style bit is missing or nothing is left
// inside the frame.
RECT scroll_bar_rect(const Window* w, int bar)
{
    DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    if (!(w->style & bit)) {
        return RECT{0, 0, 0, 0};
    }
    RECT in = frame_insets(w->style, w->ex_style, is_top_level(w), has_menu_bar(w));
    RECT inner{in.left, in.top, w->rect.right - w->rect.left - in.right, w->rect.bottom - w->rect.top - in.bottom};
    int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    bool both = (w->style & WS_VSCROLL) && (w->style & WS_HSCROLL);
    RECT r = bar == SB_VERT ? RECT{inner.right - cx, inner.top, inner.right, inner.bottom - (both ? cy : 0)}
                            : RECT{inner.left, inner.bottom - cy, inner.right - (both ? cx : 0), inner.bottom};
    if (rect_empty(rect_intersect(r, inner))) {
        return RECT{0, 0, 0, 0};
    }
    return rect_intersect(r, inner);
}

// A bar is drawn disabled when the window is disabled or both arrows are disabled. The corner
// square between two shown bars is filled separately.
void draw_window_scroll_bars(Window* w, HDC dc)
{
    bool enabled = !(w->style & WS_DISABLED);
    for (int bar : {SB_HORZ, SB_VERT}) {
        RECT r = scroll_bar_rect(w, bar);
        Part pressed = pressed_window == w && pressed_bar == bar ? pressed_part : part_none;
        draw_bar(dc, w->bars[bar], r, bar == SB_VERT, enabled && w->bars[bar].disabled != ESB_DISABLE_BOTH, pressed);
    }
    RECT v = scroll_bar_rect(w, SB_VERT), h = scroll_bar_rect(w, SB_HORZ);
    if (!rect_empty(v) && !rect_empty(h)) {
        RECT corner{v.left, h.top, v.right, h.bottom};
        FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
}

// Runs one mouse gesture on a bar, from the button going down at `screen`
// until it goes up.
void track_scroll_bar(Window* w, int bar, POINT screen)
{
    // The handle is kept because notifications can destroy the window; win(h) is checked after
    // each step that sends them.
    HWND h = w->hwnd;
    bool vert = vertical(w, bar);
    bool enabled = !(w->style & WS_DISABLED) && w->bars[bar].disabled != ESB_DISABLE_BOTH;
    RECT r = bar_screen_rect(w, bar);
    Layout l = layout(w->bars[bar], r, vert, enabled, w->bars[bar].pos);
    Part part = part_at(l, vert ? screen.y : screen.x);
    // Clicks outside any part, or on a bar that cannot scroll, start no gesture, and neither does
    // a click on an arrow whose direction is disabled.
    if (part == part_none || !can_scroll(w->bars[bar])) {
        return;
    }
    if ((part == part_arrow_back && (w->bars[bar].disabled & ESB_DISABLE_LTUP))
        || (part == part_arrow_fwd && (w->bars[bar].disabled & ESB_DISABLE_RTDN))) {
        return;
    }
    // Indexed by Part; part_none's 0 is never sent, because such clicks return above.
    static const WORD codes[] = {0, SB_LINEUP, SB_PAGEUP, SB_THUMBTRACK, SB_PAGEDOWN, SB_LINEDOWN};
    SetCapture(h);
    pressed_window = w;
    pressed_bar = bar;
    pressed_part = part;
    // The pointer's offset inside the thumb at the press, so that dragging keeps the thumb under
    // the same spot instead of jumping.
    int grab = (vert ? screen.y : screen.x) - l.thumb_start;
    Scroll_bar& sb = w->bars[bar];
    if (part == part_thumb) {
        sb.tracking = true;
        sb.track = sb.pos;
    } else {
        notify(w, bar, codes[part], 0);
        // Arrows and track fire once at once, then repeat after 400 ms and every 50 ms after that.
        SetTimer(h, repeat_timer, 400, nullptr);
    }
    if (win(h)) {
        redraw(w, bar);
    }
    bool done = false;
    Modal_loop loop;
    loop.window = h;
    // Ends when the button goes up or when capture is lost to another window.
    loop.running = [&] { return !done && holds_capture(h); };
    loop.filter = [&](MSG& msg) {
        // Recomputed on every message because the window may have moved while the gesture runs.
        r = bar_screen_rect(w, bar);
        int at = vert ? msg.pt.y : msg.pt.x;
        if (msg.message == WM_TIMER && msg.hwnd == h && msg.wParam == repeat_timer) {
            SetTimer(h, repeat_timer, 50, nullptr);
            Layout now_l = layout(sb, r, vert, enabled, sb.pos);
            POINT cur;
            GetCursorPos(&cur);
            // Repeats only while the pointer is still over the same part; since the layout uses
            // the owner's updated position, paging stops once the thumb reaches the pointer.
            if (part_at(now_l, vert ? cur.y : cur.x) == part) {
                notify(w, bar, codes[part], 0);
            }
            if (win(h)) {
                redraw(w, bar);
            }
            return true;
        }
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            if (part == part_thumb) {
                Layout now_l = layout(sb, r, vert, enabled, sb.pos);
                int track = (now_l.end - now_l.arrow) - (now_l.start + now_l.arrow);
                int avail = track - now_l.thumb_len;
                int span = max_pos(sb) - sb.min;
                // Maps the pointer to a position, rounded to the nearest: pos = min + (offset*span
                // + avail/2) / avail. With avail 152 and span 90, offset 76 gives (6840+76)/152 =
                // 45.
                int offset = std::clamp(at - grab - (now_l.start + now_l.arrow), 0, std::max(avail, 0));
                int pos = sb.min
                    + (avail > 0 ? static_cast<int>((static_cast<long long>(offset) * span + avail / 2) / avail) : 0);
                if (pos != sb.track) {
                    sb.track = pos;
                    notify(w, bar, SB_THUMBTRACK, pos);
                    if (win(h)) {
                        redraw(w, bar);
                    }
                }
                // The release reports the final tracked position as SB_THUMBPOSITION and ends the
                // loop.
                if (msg.message == WM_LBUTTONUP) {
                    notify(w, bar, SB_THUMBPOSITION, sb.track);
                    done = true;
                }
            } else if (msg.message == WM_LBUTTONUP) {
                done = true;
            }
            return true;
        }
        // Other keyboard and mouse input is swallowed during the gesture; everything else is
        // dispatched as usual.
        return is_input(msg);
    };
    run_modal_loop(loop);
    // If the window was destroyed during the gesture, no cleanup or SB_ENDSCROLL is done.
    if (!win(h)) {
        return;
    }
    KillTimer(h, repeat_timer);
    sb.tracking = false;
    pressed_window = nullptr;
    pressed_part = part_none;
    if (GetCapture() == h) {
        ReleaseCapture();
    }
    notify(w, bar, SB_ENDSCROLL, 0);
    if (win(h)) {
        redraw(w, bar);
    }
}

// Applies a scroll code to `pos` using the owner's steps; the result is not clamped. Codes it does
// not handle, such as SB_ENDSCROLL, return false and leave `pos` unchanged.
bool scroll_request(int code, const Scroll_steps& steps, int& pos)
{
    switch (code) {
    case SB_LINEUP:
        pos -= steps.line;
        return true;
    case SB_LINEDOWN:
        pos += steps.line;
        return true;
    case SB_PAGEUP:
        pos -= steps.page;
        return true;
    case SB_PAGEDOWN:
        pos += steps.page;
        return true;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        pos = steps.track;
        return true;
    case SB_TOP:
        pos = steps.first;
        return true;
    case SB_BOTTOM:
        pos = steps.last;
        return true;
    default:
        return false;
    }
}

// The scroll bar control's messages. Its state is the window's own bar
// (`bars[SB_CTL]`), which the window record holds.

namespace {

LRESULT paint_control(Window* w, const Scroll_bar& sb)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w->hwnd, &ps);
    if (dc) {
        RECT r{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
        // Only `w` is compared, because a control has just one bar.
        Part pressed = pressed_window == w ? pressed_part : part_none;
        draw_bar(dc, sb, r, w->style & SBS_VERT, !(w->style & WS_DISABLED) && sb.disabled != ESB_DISABLE_BOTH, pressed);
    }
    // EndPaint runs even when no context was obtained, which keeps the caret's begin and end calls
    // paired.
    EndPaint(w->hwnd, &ps);
    return 0;
}

LRESULT control_pressed(Window* w, LPARAM lp)
{
    // The click arrives in client coordinates, and tracking works in screen coordinates.
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ClientToScreen(w->hwnd, &p);
    track_scroll_bar(w, SB_CTL, p);
    return 0;
}

// The arrows, Page Up and Down, Home and End scroll as the bar's parts do.
LRESULT control_key(Window* w, WPARAM vk)
{
    WORD code;
    switch (vk) {
    case VK_UP:
    case VK_LEFT:
        code = SB_LINEUP;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        code = SB_LINEDOWN;
        break;
    case VK_PRIOR:
        code = SB_PAGEUP;
        break;
    case VK_NEXT:
        code = SB_PAGEDOWN;
        break;
    case VK_HOME:
        code = SB_TOP;
        break;
    case VK_END:
        code = SB_BOTTOM;
        break;
    default:
        return 0;
    }
    // Each key makes one notification followed by SB_ENDSCROLL; moving the position is left to the
    // parent.
    notify(w, SB_CTL, code, 0);
    notify(w, SB_CTL, SB_ENDSCROLL, 0);
    return 0;
}

LRESULT get_control_info(const Scroll_bar& sb, SCROLLINFO* info)
{
    read_info(sb, *info);
    return TRUE;
}

LRESULT set_control_pos(Window* w, const Scroll_bar& sb, int pos, bool redraw)
{
    // Returns the position from before the change, as read before apply_info normalizes anything.
    int old = sb.pos;
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
    apply_info(w, SB_CTL, info, redraw);
    return old;
}

LRESULT set_control_range(Window* w, const Scroll_bar& sb, int min, int max, bool redraw)
{
    SCROLLINFO info{sizeof info, SIF_RANGE, min, max, 0, 0, 0};
    apply_info(w, SB_CTL, info, redraw);
    // Returns the position after the new range has clamped it.
    return sb.pos;
}

LRESULT get_control_range(const Scroll_bar& sb, LPINT min, LPINT max)
{
    if (min) {
        *min = sb.min;
    }
    if (max) {
        *max = sb.max;
    }
    return 0;
}

LRESULT enable_control_arrows(Window* w, Scroll_bar& sb, UINT disabled)
{
    // The arrow flags are stored as given and shown at the next paint.
    sb.disabled = disabled;
    InvalidateRect(w->hwnd, nullptr, FALSE);
    return TRUE;
}

LRESULT control_enabled(Window* w)
{
    InvalidateRect(w->hwnd, nullptr, FALSE);
    return 0;
}

}  // namespace

LRESULT CALLBACK scrollbar_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = win(hwnd);
    if (!w) {
        return 0;
    }
    Scroll_bar& sb = w->bars[SB_CTL];
    switch (msg) {
    case WM_CREATE:
        // A new control starts with every field zeroed: range 0..0, no page, not tracking, arrows
        // enabled.
        sb = Scroll_bar{0, 0, 0, 0, 0, false, 0};
        return 0;
    case WM_ERASEBKGND:
        // Nonzero skips erasing, since painting fills the whole bar.
        return 1;
    case WM_PAINT:
        return paint_control(w, sb);
    case WM_ENABLE:
        return control_enabled(w);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return control_pressed(w, lp);
    case WM_KEYDOWN:
        return control_key(w, wp);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case SBM_SETSCROLLINFO:
        return apply_info(w, SB_CTL, *reinterpret_cast<const SCROLLINFO*>(lp), wp != 0);
    case SBM_GETSCROLLINFO:
        return get_control_info(sb, reinterpret_cast<SCROLLINFO*>(lp));
    case SBM_SETPOS:
        return set_control_pos(w, sb, static_cast<int>(wp), lp != 0);
    case SBM_GETPOS:
        return sb.pos;
    case SBM_SETRANGE:
        return set_control_range(w, sb, static_cast<int>(wp), static_cast<int>(lp), false);
    case SBM_SETRANGEREDRAW:
        return set_control_range(w, sb, static_cast<int>(wp), static_cast<int>(lp), true);
    case SBM_GETRANGE:
        return get_control_range(sb, reinterpret_cast<LPINT>(wp), reinterpret_cast<LPINT>(lp));
    case SBM_ENABLE_ARROWS:
        return enable_control_arrows(w, sb, static_cast<UINT>(wp));
    default:
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

}  // namespace w32i

using namespace w32i;

// Control bars go through SBM_SETSCROLLINFO so the control's own procedure handles them. Returns
// the new position, or 0 for a null info or an invalid window or bar.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw_it)
{
    if (!info) {
        return 0;
    }
    if (bar == SB_CTL) {
        return static_cast<int>(SendMessageA(hwnd, SBM_SETSCROLLINFO, redraw_it, reinterpret_cast<LPARAM>(info)));
    }
    Window* w = bar_window(hwnd, bar);
    return w ? apply_info(w, bar, *info, redraw_it) : 0;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    if (!info) {
        return FALSE;
    }
    if (bar == SB_CTL) {
        return static_cast<BOOL>(SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    }
    Window* w = bar_window(hwnd, bar);
    if (!w) {
        return FALSE;
    }
    read_info(w->bars[bar], *info);
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw_it)
{
    // The old position is read first so it can be returned.
    int old = GetScrollPos(hwnd, bar);
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &info, redraw_it);
    return old;
}

int GetScrollPos(HWND hwnd, int bar)
{
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw_it)
{
    SCROLLINFO info{sizeof info, SIF_RANGE, min, max, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &info, redraw_it);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT min, LPINT max)
{
    SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &info)) {
        return FALSE;
    }
    if (min) {
        *min = info.nMin;
    }
    if (max) {
        *max = info.nMax;
    }
    return TRUE;
}

// For a control, the whole window is shown or hidden. SB_BOTH handles both bars; the vertical one
// is skipped if changing the horizontal one destroyed the window.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    Window* w = win(hwnd);
    if (!w) {
        return FALSE;
    }
    if (bar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    if (bar == SB_HORZ || bar == SB_BOTH) {
        set_bar_visible(w, SB_HORZ, show);
    }
    if ((bar == SB_VERT || bar == SB_BOTH) && win(hwnd)) {
        set_bar_visible(w, SB_VERT, show);
    }
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows)
{
    Window* w = win(hwnd);
    if (!w) {
        return FALSE;
    }
    if (bar == SB_CTL) {
        return static_cast<BOOL>(SendMessageA(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
    }
    // The arrow flags replace the old ones on each chosen bar, which is redrawn at once.
    for (int b : {SB_HORZ, SB_VERT}) {
        if (static_cast<int>(bar) == b || bar == SB_BOTH) {
            w->bars[b].disabled = arrows;
            redraw(w, b);
        }
    }
    return TRUE;
}
