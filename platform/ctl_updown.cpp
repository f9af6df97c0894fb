// The up-down control (msctls_updown32): two arrow buttons that step a
// position within a range. Each step first asks the parent with
// UDN_DELTAPOS (a non-zero answer keeps the position), then moves the
// position, writes it into the buddy window with UDS_SETBUDDYINT and sends
// WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with SB_THUMBPOSITION; SB_ENDSCROLL
// ends a press. The up (right) arrow moves towards the range's maximum, so
// under the default range, 100 down to 0, it reports a delta of -1. A held
// button repeats on a timer; with UDS_ARROWKEYS the Up and Down keys step
// too, in the control and in its buddy.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "platform/internal/control.h"
#include "platform/internal/user.h"
#include "platform/w32_commctrl_misc.h"

namespace w32i {

namespace {

enum Part {
    part_none,
    part_up,
    part_down
};

constexpr UINT_PTR repeat_timer = 1;
constexpr UINT first_repeat_ms = 400;
constexpr UINT repeat_ms = 100;

struct Updown {
    HWND self = nullptr;
    bool gone = false;  // destroyed while a procedure still held it
    int min = 100;
    int max = 0;
    int pos = 0;
    HWND buddy = nullptr;
    Part pressed = part_none;  // the button held by the mouse or a key
    bool by_key = false;
    bool inside = false;  // the pointer is over the held button
};

Control_states<Updown>& states()
{
    static Control_states<Updown> s;
    return s;
}

Updown* state(HWND h)
{
    return states().get(h).get();
}

DWORD style_of(HWND h)
{
    return static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE));
}

// Buddies whose procedure this control replaced for the arrow keys: the
// buddy, the up-down control it serves and the procedure it had before.
struct Buddy_hook {
    HWND updown;
    WNDPROC previous;
};

std::unordered_map<HWND, Buddy_hook>& buddy_hooks()
{
    static std::unordered_map<HWND, Buddy_hook> hooks;
    return hooks;
}

// The client area splits at its midpoint. With a vertical control 20 pixels high, the up part
// covers rows 0 to 10 and the down part 10 to 20. In a horizontal control, the left half is the
// down part.
RECT part_rect(HWND h, Part part)
{
    RECT rc;
    GetClientRect(h, &rc);
    if (style_of(h) & UDS_HORZ) {
        int mid = (rc.left + rc.right) / 2;
        return part == part_down ? RECT{rc.left, rc.top, mid, rc.bottom} : RECT{mid, rc.top, rc.right, rc.bottom};
    }
    int mid = (rc.top + rc.bottom) / 2;
    return part == part_up ? RECT{rc.left, rc.top, rc.right, mid} : RECT{rc.left, mid, rc.right, rc.bottom};
}

// GET_X_LPARAM and GET_Y_LPARAM sign-extend, so a captured pointer left of or above the control
// gives negative coordinates and falls in neither part.
Part part_at(HWND h, LPARAM lp)
{
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    if (rect_contains(part_rect(h, part_up), p)) {
        return part_up;
    }
    if (rect_contains(part_rect(h, part_down), p)) {
        return part_down;
    }
    return part_none;
}

// An arrow is drawn pushed while it is held and either the pointer is over it or a key holds it.
// The direction flag is true for the top half and for the left half.
void paint(HWND h, HDC dc)
{
    Updown* s = state(h);
    bool enabled = IsWindowEnabled(h);
    bool vert = !(style_of(h) & UDS_HORZ);
    for (Part part : {part_up, part_down}) {
        bool pushed = s && s->pressed == part && (s->inside || s->by_key);
        draw_scroll_arrow(dc, part_rect(h, part), vert, vert ? part == part_up : part == part_down, pushed, enabled);
    }
}

// The absolute value is taken as long long so that INT_MIN does not overflow. Example: -12345 with
// thousands gives digits "12345", a comma goes in at index 2, and the result is "-12,345".
std::string pos_text(int pos, bool thousands)
{
    std::string digits = std::to_string(std::abs(static_cast<long long>(pos)));
    if (thousands) {
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
            digits.insert(static_cast<size_t>(i), ",");
        }
    }
    return pos < 0 ? "-" + digits : digits;
}

// The buddy's text as a position; false when it is not a number.
bool read_buddy(HWND buddy, int& value)
{
    char buf[64];
    GetWindowTextA(buddy, buf, sizeof buf);
    std::string digits;
    for (const char* p = buf; *p; ++p) {
        if (*p != ',' && *p != ' ') {
            digits += *p;
        }
    }
    if (digits.empty()) {
        return false;
    }
    char* end = nullptr;
    long v = std::strtol(digits.c_str(), &end, 10);
    if (*end) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

int low_of(const Updown& s)
{
    return std::min(s.min, s.max);
}

int high_of(const Updown& s)
{
    return std::max(s.min, s.max);
}

// The position, taken again from the buddy's text when the buddy shows it.
int current_pos(HWND h, bool* error = nullptr)
{
    Updown* s = state(h);
    bool bad = false;
    if (s->buddy && (style_of(h) & UDS_SETBUDDYINT) && IsWindow(s->buddy)) {
        int v = 0;
        if (read_buddy(s->buddy, v)) {
            s->pos = std::clamp(v, low_of(*s), high_of(*s));
        } else {
            bad = true;
        }
    }
    if (error) {
        *error = bad;
    }
    return s->pos;
}

void show_in_buddy(HWND h)
{
    Updown* s = state(h);
    if (s->buddy && (style_of(h) & UDS_SETBUDDYINT) && IsWindow(s->buddy)) {
        SetWindowTextA(s->buddy, pos_text(s->pos, !(style_of(h) & UDS_NOTHOUSANDS)).c_str());
    }
}

// MAKEWPARAM keeps only the low 16 bits of pos in the high word of wParam.
void scroll_notice(HWND h, WORD code, int pos)
{
    if (HWND parent = GetParent(h)) {
        SendMessageA(parent, (style_of(h) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, pos),
            reinterpret_cast<LPARAM>(h));
    }
}

// One step of the up (towards the maximum) or the down button.
void step(HWND h, Part part)
{
    // The delta's sign depends on the range's order. With min 100 and max 0, toward_max is -1, so
    // the up part sends a delta of -1.
    Updown* s = state(h);
    int pos = current_pos(h);
    int toward_max = s->max >= s->min ? 1 : -1;
    NMUPDOWN nm{};
    nm.hdr.hwndFrom = h;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(h));
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = pos;
    nm.iDelta = part == part_up ? toward_max : -toward_max;
    HWND parent = GetParent(h);
    // The parent may rewrite nm.iDelta before returning zero, and the changed delta is the one
    // applied below.
    if (parent && SendMessageA(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm))) {
        return;
    }
    // The parent may destroy the control during the notification. The state is fetched again only
    // when the window still exists.
    if (!IsWindow(h)) {
        return;
    }
    s = state(h);
    int next = pos + nm.iDelta, low = low_of(*s), high = high_of(*s);
    // Example with range 0 to 10 and pos 10: an up step gives 11. With UDS_WRAP that becomes 0;
    // without it, it is clamped back to 10.
    if (next < low || next > high) {
        if (style_of(h) & UDS_WRAP) {
            next = next < low ? high : low;
        } else {
            next = std::clamp(next, low, high);
        }
    }
    s->pos = next;
    show_in_buddy(h);
    scroll_notice(h, SB_THUMBPOSITION, next);
}

// inside is set so that a fresh press draws pushed before any mouse move. The step runs after the
// repaint is queued.
void press(HWND h, Part part, bool by_key)
{
    Updown* s = state(h);
    s->pressed = part;
    s->by_key = by_key;
    s->inside = true;
    InvalidateRect(h, nullptr, FALSE);
    step(h, part);
}

void release(HWND h)
{
    Updown* s = state(h);
    // Returning when nothing is held makes repeated ends harmless, such as a button-up after the
    // focus was lost.
    if (!s || s->pressed == part_none) {
        return;
    }
    // pressed is cleared before ReleaseCapture because that call sends WM_CAPTURECHANGED. That
    // message re-enters release, which then returns at once instead of sending a second
    // SB_ENDSCROLL.
    s->pressed = part_none;
    s->by_key = false;
    KillTimer(h, repeat_timer);
    if (GetCapture() == h) {
        ReleaseCapture();
    }
    InvalidateRect(h, nullptr, FALSE);
    scroll_notice(h, SB_ENDSCROLL, s->pos);
}

Part key_part(HWND h, WPARAM vk)
{
    if (!(style_of(h) & UDS_ARROWKEYS)) {
        return part_none;
    }
    if (vk == VK_UP) {
        return part_up;
    }
    if (vk == VK_DOWN) {
        return part_down;
    }
    return part_none;
}

// Every hooked buddy shares this procedure and is found by its handle. Messages it does not
// consume go to the procedure it had before.
LRESULT CALLBACK buddy_proc(HWND b, UINT msg, WPARAM wp, LPARAM lp)
{
    auto it = buddy_hooks().find(b);
    if (it == buddy_hooks().end()) {
        return DefWindowProcA(b, msg, wp, lp);
    }
    // The hook is copied so that previous stays usable after WM_NCDESTROY erases the entry.
    Buddy_hook hook = it->second;
    HWND ud = hook.updown;
    // Passing messages through without acting holds when the control is gone, its hook entry was
    // cleared, or the control now has another buddy. An old buddy keeps its hook but stops
    // serving.
    bool serving = ud && IsWindow(ud) && state(ud) && state(ud)->buddy == b;
    switch (msg) {
    case WM_KEYDOWN:
        if (Part part = serving ? key_part(ud, wp) : part_none; part != part_none) {
            press(ud, part, true);
            return 0;
        }
        break;
    case WM_KEYUP:
        if (serving && key_part(ud, wp) != part_none && state(ud)->by_key) {
            release(ud);
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        if (serving && (style_of(ud) & UDS_ARROWKEYS)) {
            return CallWindowProcA(hook.previous, b, msg, wp, lp) | DLGC_WANTARROWS;
        }
        break;
    case WM_NCDESTROY:
        // The hook is removed and the previous procedure restored before that procedure sees
        // WM_NCDESTROY, so nothing reaches this procedure for a freed handle.
        buddy_hooks().erase(b);
        SetWindowLongPtrA(b, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(hook.previous));
        if (serving) {
            state(ud)->buddy = nullptr;
        }
        return CallWindowProcA(hook.previous, b, msg, wp, lp);
    }
    return CallWindowProcA(hook.previous, b, msg, wp, lp);
}

// Places the control against the buddy's side (taking its width from the
// buddy) for UDS_ALIGNRIGHT and UDS_ALIGNLEFT.
void align_to_buddy(HWND h)
{
    Updown* s = state(h);
    DWORD style = style_of(h);
    if (!(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || !s->buddy || GetParent(s->buddy) != GetParent(h)) {
        return;
    }
    // Window rectangles are in screen coordinates, so the buddy's corner is converted into the
    // shared parent's client coordinates. Example: a buddy at x 10 that is 100 wide and a control
    // 20 wide, with UDS_ALIGNRIGHT, give a buddy 80 wide at x 10 and the control at x 90 with the
    // buddy's height. With UDS_ALIGNLEFT, the control goes to x 10 and the buddy to x 30.
    RECT b, me;
    GetWindowRect(s->buddy, &b);
    GetWindowRect(h, &me);
    POINT corner{b.left, b.top};
    ScreenToClient(GetParent(h), &corner);
    int bw = b.right - b.left, bh = b.bottom - b.top, w = me.right - me.left;
    int x = (style & UDS_ALIGNRIGHT) ? corner.x + bw - w : corner.x;
    SetWindowPos(s->buddy, nullptr, (style & UDS_ALIGNRIGHT) ? corner.x : corner.x + w, corner.y, bw - w, bh,
        SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(h, nullptr, x, corner.y, w, bh, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND set_buddy(HWND h, HWND buddy)
{
    Updown* s = state(h);
    HWND old = s->buddy;
    // A handle that is not a window clears the buddy. The previous buddy is returned either way.
    s->buddy = IsWindow(buddy) ? buddy : nullptr;
    if (s->buddy) {
        auto& hooks = buddy_hooks();
        // A buddy already hooked, even by another control, keeps its saved procedure and is only
        // pointed at this control, so the saved procedure is never the hook itself.
        if (auto it = hooks.find(s->buddy); it != hooks.end()) {
            it->second.updown = h;
        } else {
            auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(s->buddy, GWL_WNDPROC));
            hooks[s->buddy] = Buddy_hook{h, previous};
            SetWindowLongPtrA(s->buddy, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&buddy_proc));
        }
        align_to_buddy(h);
        show_in_buddy(h);
    }
    return old;
}

void set_range(HWND h, int min, int max)
{
    Updown* s = state(h);
    s->min = min;
    s->max = max;
    // Only pos is clamped here. The buddy's text is left unchanged until the next step or
    // UDM_SETPOS.
    s->pos = std::clamp(s->pos, low_of(*s), high_of(*s));
}

LRESULT set_pos(HWND h, int pos)
{
    Updown* s = state(h);
    // The old position is read through the buddy first, so the value returned reflects edits the
    // user typed.
    int old = current_pos(h);
    s->pos = std::clamp(pos, low_of(*s), high_of(*s));
    show_in_buddy(h);
    return old;
}

LRESULT on_create(HWND h)
{
    if (style_of(h) & UDS_AUTOBUDDY) {
        // GW_HWNDPREV is the sibling just before this control in z-order, which is usually the one
        // created just before it.
        set_buddy(h, GetWindow(h, GW_HWNDPREV));
    }
    return 0;
}

// The buddy's hook stops serving the control.
LRESULT on_nc_destroy(HWND h, Updown& s, WPARAM wp, LPARAM lp)
{
    // The hook stays installed on the buddy. Clearing updown makes buddy_proc pass everything
    // through from now on.
    if (s.buddy) {
        if (auto it = buddy_hooks().find(s.buddy); it != buddy_hooks().end() && it->second.updown == h) {
            it->second.updown = nullptr;
        }
    }
    // The state leaves the table here, but the shared_ptr held by updown_proc keeps s alive until
    // this message returns.
    states().drop(h);
    return DefWindowProcA(h, WM_NCDESTROY, wp, lp);
}

// A press on an arrow gives the buddy the focus, takes the mouse, steps
// once and starts the repeat.
LRESULT on_button_down(HWND h, Updown& s, LPARAM lp)
{
    Part part = part_at(h, lp);
    // A second press is ignored while a key or the mouse already holds a button.
    if (part == part_none || s.pressed != part_none) {
        return 0;
    }
    if (s.buddy && GetFocus() != s.buddy) {
        SetFocus(s.buddy);
    }
    SetCapture(h);
    press(h, part, false);
    // press may have ended the hold or destroyed the control through the parent's notification.
    // The timer starts only if the same part is still held.
    if (IsWindow(h) && s.pressed == part) {
        SetTimer(h, repeat_timer, first_repeat_ms, nullptr);
    }
    return 0;
}

// The held arrow shows pressed only while the pointer is over it.
LRESULT on_mouse_move(HWND h, Updown& s, LPARAM lp)
{
    if (s.pressed != part_none && !s.by_key) {
        bool inside = part_at(h, lp) == s.pressed;
        if (inside != s.inside) {
            s.inside = inside;
            InvalidateRect(h, nullptr, FALSE);
        }
    }
    return 0;
}

LRESULT on_button_up(HWND h, const Updown& s)
{
    if (!s.by_key) {
        release(h);
    }
    return 0;
}

LRESULT on_capture_changed(HWND h, const Updown& s, HWND taker)
{
    if (!s.by_key && taker != h) {
        release(h);
    }
    return 0;
}

LRESULT on_timer(HWND h, const Updown& s, WPARAM id)
{
    if (id != repeat_timer) {
        return 0;
    }
    // The first tick comes after first_repeat_ms, and this call shortens every later interval to
    // repeat_ms. The timer keeps running while the pointer is outside the held part, but no step
    // happens then.
    SetTimer(h, repeat_timer, repeat_ms, nullptr);
    if (s.pressed != part_none && s.inside) {
        step(h, s.pressed);
    }
    return 0;
}

LRESULT on_key_down(HWND h, WPARAM wp, LPARAM lp)
{
    // Key presses use no timer. Each autorepeated WM_KEYDOWN calls press again and so steps once.
    if (Part part = key_part(h, wp); part != part_none) {
        press(h, part, true);
        return 0;
    }
    return DefWindowProcA(h, WM_KEYDOWN, wp, lp);
}

LRESULT on_key_up(HWND h, const Updown& s, WPARAM wp, LPARAM lp)
{
    // A key-up ends only a key press. A mouse hold is left to button-up and capture changes.
    if (key_part(h, wp) != part_none && s.by_key) {
        release(h);
        return 0;
    }
    return DefWindowProcA(h, WM_KEYUP, wp, lp);
}

LRESULT on_kill_focus(HWND h, const Updown& s)
{
    // Losing focus ends a key hold, because no WM_KEYUP would arrive.
    if (s.by_key) {
        release(h);
    }
    return 0;
}

LRESULT get_range32(const Updown& s, int* min, int* max)
{
    // The bounds are reported in the order they were set, so min can be greater than max.
    if (min) {
        *min = s.min;
    }
    if (max) {
        *max = s.max;
    }
    return 0;
}

LRESULT set_range_message(HWND h, int min, int max)
{
    set_range(h, min, max);
    return 0;
}

LRESULT get_pos(HWND h)
{
    bool error = false;
    int pos = current_pos(h, &error);
    // The low word carries the position truncated to 16 bits. The high word is 1 when the buddy's
    // text could not be read.
    return MAKELONG(pos, error ? 1 : 0);
}

LRESULT get_pos32(HWND h, BOOL* error_out)
{
    bool error = false;
    int pos = current_pos(h, &error);
    if (error_out) {
        *error_out = error;
    }
    return pos;
}

// Painting, the text and enabling as every control; the control keeps no
// font.
LRESULT other_message(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // Font messages skip the shared control handling and go straight to DefWindowProcA.
    if (LRESULT r = 0; msg != WM_SETFONT && msg != WM_GETFONT && control_message(h, msg, wp, lp, paint, 0, r)) {
        return r;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

LRESULT dispatch(Updown& s, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND h = s.self;
    switch (msg) {
    case WM_CREATE:
        return on_create(h);
    case WM_NCDESTROY:
        return on_nc_destroy(h, s, wp, lp);
    case WM_GETDLGCODE:
        return (style_of(h) & UDS_ARROWKEYS) ? DLGC_WANTARROWS : 0;
    case WM_LBUTTONDOWN:
        return on_button_down(h, s, lp);
    case WM_MOUSEMOVE:
        return on_mouse_move(h, s, lp);
    case WM_LBUTTONUP:
        return on_button_up(h, s);
    case WM_CAPTURECHANGED:
        return on_capture_changed(h, s, reinterpret_cast<HWND>(lp));
    case WM_TIMER:
        return on_timer(h, s, wp);
    case WM_KEYDOWN:
        return on_key_down(h, wp, lp);
    case WM_KEYUP:
        return on_key_up(h, s, wp, lp);
    case WM_KILLFOCUS:
        return on_kill_focus(h, s);
    case UDM_SETRANGE:
        // UDM_SETRANGE takes the minimum from the high word and the maximum from the low word,
        // each sign-extended through short. UDM_GETRANGE packs them back the same way.
        return set_range_message(h, static_cast<short>(HIWORD(lp)), static_cast<short>(LOWORD(lp)));
    case UDM_GETRANGE:
        return MAKELONG(s.max, s.min);
    case UDM_SETRANGE32:
        return set_range_message(h, static_cast<int>(wp), static_cast<int>(lp));
    case UDM_GETRANGE32:
        return get_range32(s, reinterpret_cast<int*>(wp), reinterpret_cast<int*>(lp));
    case UDM_SETPOS:
        // Only the low word of lParam is used, sign-extended, so 0xFFFF sets -1.
        return set_pos(h, static_cast<short>(LOWORD(lp)));
    case UDM_SETPOS32:
        return set_pos(h, static_cast<int>(lp));
    case UDM_GETPOS:
        return get_pos(h);
    case UDM_GETPOS32:
        return get_pos32(h, reinterpret_cast<BOOL*>(lp));
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(set_buddy(h, reinterpret_cast<HWND>(wp)));
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(s.buddy);
    default:
        return other_message(h, msg, wp, lp);
    }
}

}  // namespace

LRESULT CALLBACK updown_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // The state exists from WM_NCCREATE until WM_NCDESTROY. Any message outside that span goes to
    // DefWindowProcA.
    if (msg == WM_NCCREATE) {
        states().make(h);
    }
    // Holding the shared_ptr for the whole dispatch keeps the state alive when the control is
    // destroyed in the middle of a message.
    std::shared_ptr<Updown> s = states().get(h);
    if (!s) {
        return DefWindowProcA(h, msg, wp, lp);
    }
    return dispatch(*s, msg, wp, lp);
}

void register_updown_class()
{
    register_system_class(UPDOWN_CLASSA, updown_proc, CS_HREDRAW | CS_VREDRAW, sizeof(LONG_PTR), nullptr, IDC_ARROW);
}

}  // namespace w32i
