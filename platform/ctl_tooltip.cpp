// The tooltip control: a pop-up that never takes activation. A plain tool
// shows its text after the mouse has rested over it for the initial delay
// and hides again after the automatic pop delay, on a click or when the
// mouse leaves; the tooltip hears the tool window's mouse through
// TTM_RELAYEVENT, which TTF_SUBCLASS sends for it. A new text given to the
// tool under the mouse (a window whose one tool covers many cells) shows
// by the pointer, as another tool's would. A tracking tool shows where and
// while its owner says (TTM_TRACKPOSITION, TTM_TRACKACTIVATE).
#include <algorithm>
#include <vector>

#include "platform/internal/commctrl.h"

namespace w32i {

namespace {

// One tool as added by TTM_ADDTOOLA. With TTF_IDISHWND the id is itself the tool's window and the
// tool covers all of it; otherwise the tool covers rect in hwnd's client area. Tools are found by
// the pair hwnd and id.
struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    HINSTANCE instance = nullptr;
    std::string text;
    bool callback = false;  // the text is asked for with TTN_NEEDTEXTA
    // Kept only when the caller's record is at least TTTOOLINFOA_V2_SIZE; it is handed back in
    // TTN_NEEDTEXTA.
    LPARAM param = 0;
};

// Per-window state of one tooltip. hover, shown and track_tool are indexes into tools, with -1 for
// none, and remove_tool must shift them whenever a tool goes.
struct Tip {
    HWND self = nullptr;
    bool gone = false;
    std::vector<Tool> tools;
    HFONT font = nullptr;
    // -1 means no limit, and text_size then wraps at 0x7fff pixels. initial, autopop and reshow
    // are in milliseconds.
    int max_width = -1;
    int initial = 0;
    int autopop = 0;
    int reshow = 0;
    bool active = true;
    int hover = -1;  // the plain tool under the mouse
    bool waiting = false;  // the hovered tool's tip shows when timer_show fires
    bool was_up = false;  // a tip was up while the mouse was over the tool
    bool suppressed = false;  // a click hid the tip until the mouse leaves the tool
    int shown = -1;  // the tool whose tip is up
    bool tracking = false;
    int track_tool = -1;
    POINT track_pos{};
    std::string text;  // what the tip shows
    COLORREF back = GetSysColor(COLOR_INFOBK);
    COLORREF fore = GetSysColor(COLOR_INFOTEXT);
};

Control_states<Tip>& states()
{
    static Control_states<Tip> s;
    return s;
}

// Timers on the tooltip window itself, told apart in on_timer by these ids.
enum Timer_id : UINT_PTR {
    timer_show = 1,
    timer_pop = 2,
    timer_leave = 3
};
// Interval of the poll in check_leave that notices the pointer leaving a tool.
constexpr int leave_poll_ms = 100;
// From the text to the window's edge: the border and the margin.
constexpr RECT insets{5, 3, 5, 3};
// How far below the pointer a tip shows.
constexpr int below_cursor = 20;

// Derives delays from the double-click time. At 500 ms that gives initial 500, autopop 5000 and
// reshow 100. which picks one delay, or all three with TTDT_AUTOMATIC.
void default_delays(Tip& t, int which)
{
    int base = static_cast<int>(GetDoubleClickTime());
    if (which == TTDT_AUTOMATIC || which == TTDT_INITIAL) {
        t.initial = base;
    }
    if (which == TTDT_AUTOMATIC || which == TTDT_AUTOPOP) {
        t.autopop = base * 10;
    }
    if (which == TTDT_AUTOMATIC || which == TTDT_RESHOW) {
        t.reshow = base / 5;
    }
}

void wait_to_show(Tip& t, int delay)
{
    // At least 1 ms, so a reshow delay of 0 still shows the tip through on_timer.
    SetTimer(t.self, timer_show, static_cast<UINT>(std::max(1, delay)), nullptr);
    t.waiting = true;
}

void stop_waiting(Tip& t)
{
    KillTimer(t.self, timer_show);
    t.waiting = false;
}

HWND window_of(const Tool& tool)
{
    return (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
}

// Index of the tool with the record's hwnd and uId, or -1 for a null record or no match.
int find_tool(const Tip& t, const TTTOOLINFOA* info)
{
    if (!info) {
        return -1;
    }
    for (std::size_t i = 0; i < t.tools.size(); ++i) {
        const Tool& tool = t.tools[i];
        if (tool.hwnd == info->hwnd && tool.id == info->uId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The relay: a tool window's mouse messages go to the tooltips watching it
// before the window's own procedure runs.
struct Relay {
    // previous is the window procedure in place before relay_proc, which still gets every message
    // after the tips. tips lists the tooltips that have subclassing tools on this window.
    WNDPROC previous = nullptr;
    std::vector<HWND> tips;
};

// One relay per subclassed window, shared by every tooltip with a TTF_SUBCLASS tool on it.
std::unordered_map<HWND, Relay>& relays()
{
    static std::unordered_map<HWND, Relay> r;
    return r;
}

bool relayed(UINT m)
{
    // Mouse moves, left, right and middle button downs and ups, and WM_MOUSELEAVE reach the
    // tooltips.
    return m == WM_MOUSEMOVE || m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_RBUTTONDOWN || m == WM_RBUTTONUP
        || m == WM_MBUTTONDOWN || m == WM_MBUTTONUP || m == WM_MOUSELEAVE;
}

LRESULT CALLBACK relay_proc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    auto it = relays().find(h);
    if (it == relays().end()) {
        return DefWindowProcA(h, m, wp, lp);
    }
    WNDPROC previous = it->second.previous;
    if (relayed(m)) {
        // The list is copied because a tooltip handling the relay can notify its owner. The owner
        // may delete tools and so change or erase this relay entry, which is also why previous was
        // copied first.
        std::vector<HWND> tips = it->second.tips;
        // pt carries the pointer in screen coordinates, while lParam keeps the client coordinates
        // on_relay reads.
        MSG msg{h, m, wp, lp, static_cast<DWORD>(GetMessageTime()), POINT{}};
        GetCursorPos(&msg.pt);
        for (HWND tip : tips) {
            if (IsWindow(tip)) {
                SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
            }
        }
    }
    // The entry goes with the window's last message; previous still receives that message.
    if (m == WM_NCDESTROY) {
        relays().erase(h);
    }
    return CallWindowProcA(previous, h, m, wp, lp);
}

void add_relay(HWND target, HWND tip)
{
    // Subclasses target only once, saving its procedure, and lists each tip at most once.
    if (!IsWindow(target)) {
        return;
    }
    auto it = relays().find(target);
    if (it == relays().end()) {
        Relay r;
        r.previous
            = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(target, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(relay_proc)));
        it = relays().emplace(target, r).first;
    }
    auto& tips = it->second.tips;
    if (std::find(tips.begin(), tips.end(), tip) == tips.end()) {
        tips.push_back(tip);
    }
}

// Takes the relay off the window when no tooltip is left on it, unless the
// window was subclassed again since (then the relay stays in the chain, idle).
void remove_relay(HWND target, HWND tip)
{
    auto it = relays().find(target);
    if (it == relays().end()) {
        return;
    }
    auto& tips = it->second.tips;
    tips.erase(std::remove(tips.begin(), tips.end(), tip), tips.end());
    if (tips.empty()
        && GetWindowLongPtrA(target, GWL_WNDPROC) == reinterpret_cast<LONG_PTR>(static_cast<WNDPROC>(relay_proc))) {
        SetWindowLongPtrA(target, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.previous));
        relays().erase(it);
    }
}

// Text to show for tool index. A callback tool asks tool.hwnd with TTN_NEEDTEXTA, and the handler
// may write into szText or point lpszText at a string elsewhere. A resource id or the callback
// marker again gives empty text, which show treats as nothing to show.
std::string text_of(Tip& t, int index)
{
    Tool& tool = t.tools[static_cast<std::size_t>(index)];
    if (!tool.callback) {
        return tool.text;
    }
    NMTTDISPINFOA di{};
    di.hdr.hwndFrom = t.self;
    di.hdr.idFrom = tool.id;
    di.hdr.code = TTN_NEEDTEXTA;
    di.uFlags = tool.flags;
    di.lParam = tool.param;
    di.hinst = tool.instance;
    SendMessageA(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&di));
    // The handler runs other code that may end this tooltip, so gone is checked after each such
    // send.
    if (t.gone) {
        return {};
    }
    if (di.lpszText == di.szText || !di.lpszText) {
        // The last byte is zeroed, so a handler that filled szText to the end still gives a
        // terminated string.
        di.szText[sizeof di.szText - 1] = 0;
        return di.szText;
    }
    if (di.lpszText == LPSTR_TEXTCALLBACKA || IS_INTRESOURCE(di.lpszText)) {
        return {};
    }
    return di.lpszText;
}

UINT text_format(const Tip& t)
{
    UINT f = DT_WORDBREAK | DT_EXPANDTABS;
    if (GetWindowLongPtrA(t.self, GWL_STYLE) & TTS_NOPREFIX) {
        f |= DT_NOPREFIX;
    }
    return f;
}

SIZE text_size(const Tip& t, const std::string& text)
{
    // Measures the text with the tip's font, or the GUI font, wrapped at max_width. DT_CALCRECT
    // only sets the rect, whose width and height are returned.
    HDC dc = GetDC(t.self);
    HGDIOBJ old = SelectObject(dc, t.font ? t.font : gui_font());
    RECT r{0, 0, t.max_width >= 0 ? t.max_width : 0x7fff, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, text_format(t) | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(t.self, dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void hide(Tip& t)
{
    // The pop timer is killed even when nothing is up. shown is cleared before TTN_POP goes out,
    // so a handler that calls back sees the tip hidden; the index check covers a tools list
    // shortened meanwhile.
    KillTimer(t.self, timer_pop);
    if (t.shown < 0) {
        return;
    }
    int index = t.shown;
    t.shown = -1;
    SetWindowPos(t.self, nullptr, 0, 0, 0, 0,
        SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    if (index < static_cast<int>(t.tools.size())) {
        const Tool& tool = t.tools[static_cast<std::size_t>(index)];
        NMHDR hdr{t.self, tool.id, TTN_POP};
        SendMessageA(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&hdr));
    }
}

// Shows tool `index`'s text with the tip's top-left corner at `at` (screen),
// kept on the screen; nothing shows for an empty text.
void show(Tip& t, int index, POINT at, bool keep_on_screen)
{
    std::string text = text_of(t, index);
    if (t.gone) {
        return;
    }
    if (text.empty() || !t.active) {
        hide(t);
        return;
    }
    t.text = text;
    SIZE s = text_size(t, text);
    int w = s.cx + insets.left + insets.right;
    int h = s.cy + insets.top + insets.bottom;
    if (keep_on_screen) {
        // Example: with the screen's right edge at 1024 and a tip 120 wide, x 950 becomes 904. A
        // tip wider than the screen is pinned to its left edge.
        RECT screen = backend().screen_rect();
        at.x = std::max<int>(screen.left, std::min<int>(at.x, screen.right - w));
        at.y = std::max<int>(screen.top, std::min<int>(at.y, screen.bottom - h));
    }
    // TTN_SHOW goes to the owner only when the tip comes up for a new tool, not when the same
    // tool's tip is refreshed.
    bool was_shown = t.shown == index;
    t.shown = index;
    t.was_up = true;
    if (!was_shown) {
        const Tool& tool = t.tools[static_cast<std::size_t>(index)];
        NMHDR hdr{t.self, tool.id, TTN_SHOW};
        SendMessageA(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&hdr));
        if (t.gone) {
            return;
        }
    }
    SetWindowPos(t.self, HWND_TOPMOST, at.x, at.y, w, h, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    InvalidateRect(t.self, nullptr, TRUE);
}

void show_tracking(Tip& t)
{
    if (!t.tracking || t.track_tool < 0 || t.track_tool >= static_cast<int>(t.tools.size())) {
        return;
    }
    show(t, t.track_tool, t.track_pos, false);
}

void show_hovered(Tip& t)
{
    // Runs when the show timer fires or when the hovered tool's text changes. The tip goes below
    // the pointer, and the autopop timer is armed only if something actually came up.
    stop_waiting(t);
    if (t.hover < 0 || t.suppressed || t.tracking) {
        return;
    }
    POINT cursor;
    GetCursorPos(&cursor);
    show(t, t.hover, POINT{cursor.x, cursor.y + below_cursor}, true);
    if (!t.gone && t.shown >= 0 && t.autopop > 0) {
        SetTimer(t.self, timer_pop, static_cast<UINT>(t.autopop), nullptr);
    }
}

bool tool_contains(const Tool& tool, HWND hwnd, POINT client)
{
    // Tracking tools never match the pointer; they show only through TTM_TRACKACTIVATE.
    if (tool.flags & TTF_TRACK) {
        return false;
    }
    if (tool.flags & TTF_IDISHWND) {
        return reinterpret_cast<HWND>(tool.id) == hwnd;
    }
    return tool.hwnd == hwnd && rect_contains(tool.rect, client);
}

int tool_at(const Tip& t, HWND hwnd, POINT client)
{
    for (std::size_t i = 0; i < t.tools.size(); ++i) {
        if (tool_contains(t.tools[i], hwnd, client)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void leave(Tip& t)
{
    // Forgets the hovered tool and every hover flag, stops both timers and hides the tip, so the
    // next tool waits the full initial delay.
    t.hover = -1;
    t.suppressed = false;
    t.was_up = false;
    stop_waiting(t);
    KillTimer(t.self, timer_leave);
    hide(t);
}

void on_relay(Tip& t, const MSG& m)
{
    // While inactive, relayed messages are ignored.
    if (!t.active) {
        return;
    }
    switch (m.message) {
    case WM_MOUSEMOVE: {
        int now = tool_at(t, m.hwnd, POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
        // Moves within the same tool, or over no tool while none was hovered, change nothing, so
        // moving does not restart the delay.
        if (now == t.hover) {
            return;
        }
        bool was_up = t.shown >= 0;
        if (was_up) {
            hide(t);
        }
        t.hover = now;
        t.suppressed = false;
        t.was_up = false;
        stop_waiting(t);
        if (now < 0) {
            KillTimer(t.self, timer_leave);
            return;
        }
        // Coming from a tip that was up, the next tip waits only reshow, otherwise initial. With a
        // 500 ms double-click time that is 100 ms instead of 500.
        wait_to_show(t, was_up ? t.reshow : t.initial);
        SetTimer(t.self, timer_leave, leave_poll_ms, nullptr);
        return;
    }
    case WM_MOUSELEAVE:
        leave(t);
        return;
    default:  // a button: the tip goes until the mouse comes to a tool again
        stop_waiting(t);
        hide(t);
        t.suppressed = true;
        return;
    }
}

// The mouse may leave a tool without a message to it (to another window).
void check_leave(Tip& t)
{
    // The pointer counts as inside only under three conditions. The window under it must be the
    // tool's window itself, so a child window on top counts as outside. The pointer must be in
    // that window's client area, and for a rect tool inside rect.
    if (t.hover < 0) {
        KillTimer(t.self, timer_leave);
        return;
    }
    const Tool& tool = t.tools[static_cast<std::size_t>(t.hover)];
    POINT cursor;
    GetCursorPos(&cursor);
    HWND under = WindowFromPoint(cursor);
    HWND target = window_of(tool);
    POINT client = cursor;
    ScreenToClient(target, &client);
    RECT rc;
    GetClientRect(target, &rc);
    bool inside = under == target && rect_contains(rc, client)
        && ((tool.flags & TTF_IDISHWND) || rect_contains(tool.rect, client));
    if (!inside) {
        leave(t);
    }
}

void remove_tool(Tip& t, int index)
{
    if (t.shown == index) {
        hide(t);
    }
    // The tool is copied by value because erase invalidates references into tools. Removing index
    // 2 turns a hover of 3 into 2 and a hover of 2 into -1, and leaves 1 alone.
    const Tool tool = t.tools[static_cast<std::size_t>(index)];
    t.tools.erase(t.tools.begin() + index);
    auto fix = [&](int& i) {
        if (i == index) {
            i = -1;
        } else if (i > index) {
            --i;
        }
    };
    fix(t.hover);
    fix(t.shown);
    fix(t.track_tool);
    // The relay comes off only when no other subclassing tool of this tip sits on that window.
    if (tool.flags & TTF_SUBCLASS) {
        HWND target = window_of(tool);
        bool still = std::any_of(t.tools.begin(), t.tools.end(),
            [&](const Tool& o) { return (o.flags & TTF_SUBCLASS) && window_of(o) == target; });
        if (!still) {
            remove_relay(target, t.self);
        }
    }
}

void set_text_from(Tool& tool, LPSTR text)
{
    // The callback marker makes the tool ask for text each time it shows. A null pointer or a
    // resource id stores empty text.
    tool.callback = text == LPSTR_TEXTCALLBACKA;
    tool.text = (tool.callback || !text || IS_INTRESOURCE(text)) ? std::string() : std::string(text);
}

LRESULT add_tool(Tip& t, const TTTOOLINFOA* info)
{
    // FALSE for a null record or one smaller than the first record version.
    if (!info || info->cbSize < static_cast<UINT>(TTTOOLINFOA_V1_SIZE)) {
        return FALSE;
    }
    Tool tool;
    tool.flags = info->uFlags;
    tool.hwnd = info->hwnd;
    tool.id = info->uId;
    tool.rect = info->rect;
    tool.instance = info->hinst;
    set_text_from(tool, info->lpszText);
    if (info->cbSize >= static_cast<UINT>(TTTOOLINFOA_V2_SIZE)) {
        tool.param = info->lParam;
    }
    t.tools.push_back(tool);
    if (tool.flags & TTF_SUBCLASS) {
        add_relay(window_of(tool), t.self);
    }
    return TRUE;
}

LRESULT update_text(Tip& t, const TTTOOLINFOA* info)
{
    // Keeps the tip in step with new text in four cases. A tracked tool reshows at its position,
    // and changed text on the shown, hovered tool moves the tip to the pointer. Any other shown
    // tool refreshes in place. A hovered tool without a tip that gains text starts waiting as if
    // the pointer had come to a new tool.
    int i = find_tool(t, info);
    if (i < 0) {
        return 0;
    }
    Tool& tool = t.tools[static_cast<std::size_t>(i)];
    std::string before = tool.text;
    set_text_from(tool, info->lpszText);
    bool changed = tool.text != before;
    bool hovered = t.hover == i && !t.suppressed && !t.tracking;
    if (t.tracking && t.track_tool == i) {
        show_tracking(t);
    } else if (t.shown == i && changed && hovered) {
        // One tool whose text its window changes from part to part (the
        // cells of a table): the tip of the new part shows by the pointer.
        show_hovered(t);
    } else if (t.shown == i) {
        // The in-place refresh keeps the tip's current top-left corner and only resizes the tip to
        // the new text.
        RECT r;
        GetWindowRect(t.self, &r);
        show(t, i, POINT{r.left, r.top}, true);
    } else if (t.shown < 0 && changed && !tool.text.empty() && hovered && !t.waiting) {
        // The pointer came to another part of the tool with a text: its
        // tip comes as the next tool's would.
        wait_to_show(t, t.was_up ? t.reshow : t.initial);
    }
    return 0;
}

LRESULT track_activate(Tip& t, bool on, const TTTOOLINFOA* info)
{
    int i = find_tool(t, info);
    if (i < 0) {
        return 0;
    }
    // Turning tracking off only affects the tool being tracked; a record for another tool is
    // ignored.
    if (on) {
        t.tracking = true;
        t.track_tool = i;
        show_tracking(t);
    } else if (t.track_tool == i) {
        t.tracking = false;
        t.track_tool = -1;
        hide(t);
    }
    return 0;
}

LRESULT adjust_rect(const Tip&, bool larger, RECT* r)
{
    if (!r) {
        return FALSE;
    }
    // Grows or shrinks by the border and margin. Growing a text rect of 0,0,100,20 gives
    // -5,-3,105,23; shrinking undoes that.
    int s = larger ? 1 : -1;
    r->left -= s * insets.left;
    r->top -= s * insets.top;
    r->right += s * insets.right;
    r->bottom += s * insets.bottom;
    return TRUE;
}

LRESULT set_delay(Tip& t, int which, int value)
{
    // value comes from LOWORD cast to short, so 0xFFFF is -1 and restores the default.
    // TTDT_AUTOMATIC with 400 sets initial 400, autopop 4000 and reshow 80. An unknown which
    // changes nothing.
    if (value < 0) {
        default_delays(t, which);
        return 0;
    }
    switch (which) {
    case TTDT_AUTOMATIC:
        t.initial = value;
        t.autopop = value * 10;
        t.reshow = value / 5;
        break;
    case TTDT_INITIAL:
        t.initial = value;
        break;
    case TTDT_AUTOPOP:
        t.autopop = value;
        break;
    case TTDT_RESHOW:
        t.reshow = value;
        break;
    }
    return 0;
}

LRESULT get_delay(const Tip& t, int which)
{
    // TTDT_INITIAL, TTDT_AUTOMATIC and any unknown value all give initial.
    switch (which) {
    case TTDT_AUTOPOP:
        return t.autopop;
    case TTDT_RESHOW:
        return t.reshow;
    default:
        return t.initial;
    }
}

void paint(Tip& t, HDC dc)
{
    RECT rc;
    GetClientRect(t.self, &rc);
    // The background brush is made per paint and deleted at once. The text sits inside the same
    // insets text_size added around it.
    HBRUSH back = CreateSolidBrush(t.back);
    FillRect(dc, &rc, back);
    DeleteObject(back);
    FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
    HGDIOBJ old = SelectObject(dc, t.font ? t.font : gui_font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, t.fore);
    RECT text{rc.left + insets.left, rc.top + insets.top, rc.right - insets.right, rc.bottom - insets.bottom};
    DrawTextA(dc, t.text.c_str(), static_cast<int>(t.text.size()), &text, text_format(t));
    SelectObject(dc, old);
}

LRESULT on_create(Tip& t)
{
    default_delays(t, TTDT_AUTOMATIC);
    return 0;
}

LRESULT set_font(Tip& t, HFONT font)
{
    t.font = font;
    return 0;
}

LRESULT on_timer(Tip& t, WPARAM id)
{
    if (id == timer_show) {
        show_hovered(t);
    } else if (id == timer_pop) {
        hide(t);
    } else if (id == timer_leave) {
        check_leave(t);
    }
    return 0;
}

LRESULT on_destroy(Tip& t)
{
    // Takes this tip off every relay while its handle is still valid.
    tooltip_window_gone(t.self);
    return 0;
}

LRESULT activate(Tip& t, bool on)
{
    // Deactivating also ends any hover and hides the tip. While inactive, on_relay ignores the
    // mouse and show only hides.
    t.active = on;
    if (!t.active) {
        leave(t);
    }
    return 0;
}

LRESULT delete_tool(Tip& t, const TTTOOLINFOA* info)
{
    if (int i = find_tool(t, info); i >= 0) {
        remove_tool(t, i);
    }
    return 0;
}

LRESULT new_tool_rect(Tip& t, const TTTOOLINFOA* info)
{
    if (int i = find_tool(t, info); i >= 0) {
        t.tools[static_cast<std::size_t>(i)].rect = info->rect;
    }
    return 0;
}

LRESULT relay_event(Tip& t, const MSG* m)
{
    if (m) {
        on_relay(t, *m);
    }
    return 0;
}

// The buffer holds `size` bytes; 0 stands for the record's old fixed size.
LRESULT get_text(const Tip& t, int size, const TTTOOLINFOA* info)
{
    int i = find_tool(t, info);
    // Copies only the stored text; for a callback tool that text is empty, since set_text_from
    // stores none.
    if (i >= 0 && info->lpszText) {
        copy_text(t.tools[static_cast<std::size_t>(i)].text, info->lpszText, size ? size : 80);
    }
    return 0;
}

LRESULT track_position(Tip& t, LPARAM lp)
{
    t.track_pos = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    show_tracking(t);
    return 0;
}

LRESULT set_color(Tip& t, COLORREF& which, WPARAM color)
{
    which = static_cast<COLORREF>(color);
    return repaint(t.self);
}

LRESULT set_max_width(Tip& t, LPARAM width)
{
    // Returns the previous width, -1 when there was no limit.
    int old = t.max_width;
    t.max_width = static_cast<int>(width);
    return old;
}

// Hovering starts again: the next mouse move over a tool waits the initial
// delay anew.
LRESULT pop(Tip& t)
{
    // Unlike leave, this leaves suppressed and the leave timer as they are.
    t.hover = -1;
    t.was_up = false;
    stop_waiting(t);
    hide(t);
    return 0;
}

LRESULT update(Tip& t)
{
    // Only a tracking tip is refreshed; a hover tip keeps what it shows.
    if (t.tracking) {
        show_tracking(t);
    }
    return 0;
}

LRESULT dispatch(Tip& t, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND h = t.self;
    auto info = reinterpret_cast<const TTTOOLINFOA*>(lp);
    switch (msg) {
    case WM_CREATE:
        return on_create(t);
    // MA_NOACTIVATE and HTTRANSPARENT make clicks fall through the tip to whatever lies beneath,
    // and the tip never becomes active.
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return paint_message(h, [&](HDC dc) { paint(t, dc); });
    case WM_SETFONT:
        return set_font(t, reinterpret_cast<HFONT>(wp));
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(t.font);
    case WM_TIMER:
        return on_timer(t, wp);
    case WM_DESTROY:
        return on_destroy(t);
    case TTM_ACTIVATE:
        return activate(t, wp != 0);
    case TTM_SETDELAYTIME:
        return set_delay(t, static_cast<int>(wp), static_cast<short>(LOWORD(lp)));
    case TTM_GETDELAYTIME:
        return get_delay(t, static_cast<int>(wp));
    case TTM_ADDTOOLA:
        return add_tool(t, info);
    case TTM_DELTOOLA:
        return delete_tool(t, info);
    case TTM_NEWTOOLRECTA:
        return new_tool_rect(t, info);
    case TTM_RELAYEVENT:
        return relay_event(t, reinterpret_cast<const MSG*>(lp));
    case TTM_GETTEXTA:
        return get_text(t, static_cast<int>(wp), info);
    case TTM_UPDATETIPTEXTA:
        return update_text(t, info);
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(t.tools.size());
    case TTM_TRACKACTIVATE:
        return track_activate(t, wp != 0, info);
    case TTM_TRACKPOSITION:
        return track_position(t, lp);
    case TTM_SETTIPBKCOLOR:
        return set_color(t, t.back, wp);
    case TTM_SETTIPTEXTCOLOR:
        return set_color(t, t.fore, wp);
    case TTM_GETTIPBKCOLOR:
        return t.back;
    case TTM_GETTIPTEXTCOLOR:
        return t.fore;
    case TTM_SETMAXTIPWIDTH:
        return set_max_width(t, lp);
    case TTM_GETMAXTIPWIDTH:
        return t.max_width;
    case TTM_POP:
        return pop(t);
    case TTM_UPDATE:
        return update(t);
    case TTM_ADJUSTRECT:
        return adjust_rect(t, wp != 0, reinterpret_cast<RECT*>(lp));
    default:
        return DefWindowProcA(h, msg, wp, lp);
    }
}

}  // namespace

void tooltip_window_gone(HWND tip)
{
    // The targets are gathered first because remove_relay can erase map entries, which would break
    // a loop over relays().
    std::vector<HWND> targets;
    for (auto& [target, relay] : relays()) {
        if (std::find(relay.tips.begin(), relay.tips.end(), tip) != relay.tips.end()) {
            targets.push_back(target);
        }
    }
    for (HWND target : targets) {
        remove_relay(target, tip);
    }
}

LRESULT CALLBACK tooltip_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // The state is made on WM_NCCREATE, and that message goes on through dispatch to
    // DefWindowProcA. The state is dropped on WM_NCDESTROY, after WM_DESTROY has already taken the
    // relays off.
    if (msg == WM_NCCREATE) {
        states().make(h);
    }
    auto t = states().get(h);
    if (!t) {
        return DefWindowProcA(h, msg, wp, lp);
    }
    if (msg == WM_NCDESTROY) {
        states().drop(h);
        return DefWindowProcA(h, msg, wp, lp);
    }
    return dispatch(*t, msg, wp, lp);
}

}  // namespace w32i
