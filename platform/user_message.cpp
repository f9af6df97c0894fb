// The thread's message queue (sent, then posted, then input, then WM_PAINT,
// then WM_TIMER), input conversion with the key-state table, timers, focus,
// activation and capture.
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/internal/instances.h"
#include "platform/internal/mdi.h"
#include "platform/internal/os_events.h"
#include "platform/internal/user.h"

namespace w32i {

namespace {

// A pending timer. due is the absolute now() time in milliseconds of the next firing; proc, when
// set, is called by DispatchMessageA in place of the window procedure.
struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT interval;
    TIMERPROC proc;
    std::uint64_t due;
};

// Raw input as the backend reported it, kept until retrieval converts it. top is the OS window it
// arrived on; text is what a key produced or the characters committed.
struct Input {
    enum Kind {
        mouse,
        wheel,
        key,
        chars
    } kind = mouse;
    HWND top = nullptr;
    UINT msg = 0;
    POINT pt{};
    int delta = 0;
    int vk = 0;
    bool down = false;
    std::string text;
    std::uint64_t time = 0;
};

// A key-down message paired with the text the backend gave for it, so TranslateMessage can emit
// those characters rather than derive them from the key.
struct Key_text {
    MSG msg;
    std::string text;
};

// State of the GUI thread's queue. Only posted is guarded by a lock, because PostMessageA may run
// on other threads; the other fields are used from the GUI thread.
struct Queue {
    std::mutex posted_lock;
    std::deque<MSG> posted;
    // raw holds input not yet turned into messages; input holds converted messages waiting to be
    // retrieved.
    std::deque<Input> raw;
    std::deque<MSG> input;
    std::deque<Key_text> key_texts;
    bool quit = false;
    int quit_code = 0;
    std::vector<Timer> timers;
    UINT_PTR next_timer_id = 0x7000;
    // One byte per virtual key: bit 0x80 is set while the key is down, and bit 1 flips on each
    // fresh press, giving the toggle state GetKeyState reports.
    BYTE keys[256] = {};
    // The last message removed from the queue, read by GetMessageTime and GetMessagePos.
    MSG last{};
    POINT cursor{0, 0};
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    HWND tracked = nullptr;
    HWND last_click = nullptr;
    UINT last_click_msg = 0;
    std::uint64_t last_click_time = 0;
    POINT last_click_pt{};
    int send_depth = 0;
    // Alt went down and nothing else has since; and whether it then came up so.
    bool alt_alone = false;
    bool alt_up_alone = false;
    std::thread::id gui_thread = std::this_thread::get_id();
};

Queue& q()
{
    static Queue* queue = new Queue;  // lives to the end: windows may still post while statics go
    return *queue;
}

bool on_gui_thread()
{
    return std::this_thread::get_id() == q().gui_thread;
}

bool in_range(UINT m, UINT lo, UINT hi)
{
    // lo and hi both 0 means no message filter.
    return (lo == 0 && hi == 0) || (m >= lo && m <= hi);
}

bool hwnd_matches(HWND filter, HWND h)
{
    // A window filter also accepts messages for any descendant of that window.
    return !filter || filter == h || IsChild(filter, h);
}

MSG make_msg(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    // Stamps the message with the current time and the queue's last known cursor position.
    MSG msg{h, m, wp, lp, static_cast<DWORD>(now()), q().cursor};
    return msg;
}

std::function<void(HWND)>& script()
{
    static std::function<void(HWND)> s;
    return s;
}

bool key_down(int vk)
{
    // vk is masked to the table's 256 entries; bit 0x80 of the entry means down.
    return q().keys[vk & 0xff] & 0x80;
}

WPARAM mouse_keys()
{
    WPARAM mk = 0;
    if (key_down(VK_LBUTTON)) {
        mk |= MK_LBUTTON;
    }
    if (key_down(VK_RBUTTON)) {
        mk |= MK_RBUTTON;
    }
    if (key_down(VK_MBUTTON)) {
        mk |= MK_MBUTTON;
    }
    if (key_down(VK_SHIFT)) {
        mk |= MK_SHIFT;
    }
    if (key_down(VK_CONTROL)) {
        mk |= MK_CONTROL;
    }
    return mk;
}

// Posts WM_MOUSELEAVE and ends tracking once the pointer is over another window, over the tracked
// one outside its client area, or over nothing. Tracking then has to be asked for again with
// TrackMouseEvent.
void end_mouse_tracking_if_left(Window* target, LRESULT hit)
{
    Queue& Q = q();
    if (Q.tracked && (!target || target->hwnd != Q.tracked || hit != HTCLIENT)) {
        HWND h = Q.tracked;
        Q.tracked = nullptr;
        PostMessageA(h, WM_MOUSELEAVE, 0, 0);
    }
}

// The pointer left the OS window of `in.top`. Over another of the program's
// top-level windows (a tip shown under the pointer included), the moves
// there decide; over `top` itself or none, it is over something the layer
// does not know: another program's window or the desktop.
void convert_mouse_left(const Input& in)
{
    q().cursor = in.pt;
    // While a window holds capture it keeps the pointer, so no leave is posted.
    if (capture_window()) {
        return;
    }
    for (Window* t : top_levels()) {
        if (t->hwnd != in.top && window_at(t, in.pt)) {
            return;
        }
    }
    end_mouse_tracking_if_left(nullptr, HTNOWHERE);
}

// Turns one raw mouse event into a message for the window under it, or for the capture window,
// updating button state, activation and double-click state on the way. Any send may destroy
// windows, so the target is looked up again by handle after each one.
void convert_mouse(const Input& in)
{
    Queue& Q = q();
    if (in.msg == WM_MOUSELEAVE) {
        convert_mouse_left(in);
        return;
    }
    Q.cursor = in.pt;
    bool down = in.msg == WM_LBUTTONDOWN || in.msg == WM_RBUTTONDOWN || in.msg == WM_MBUTTONDOWN;
    int button = 0;
    if (in.msg == WM_LBUTTONDOWN || in.msg == WM_LBUTTONUP) {
        button = VK_LBUTTON;
    } else if (in.msg == WM_RBUTTONDOWN || in.msg == WM_RBUTTONUP) {
        button = VK_RBUTTON;
    } else if (in.msg == WM_MBUTTONDOWN || in.msg == WM_MBUTTONUP) {
        button = VK_MBUTTON;
    }
    if (button) {
        set_key_down(button, down);
    }
    if (down) {
        // A click cancels a lone Alt press, so releasing Alt afterwards does not count as Alt
        // alone.
        Q.alt_alone = Q.alt_up_alone = false;
    }

    Window* target = capture_window();
    LRESULT hit = HTCLIENT;
    if (!target) {
        Mouse_hit at = mouse_hit(in.top, in.pt);
        // The OS window no longer has a live window behind it, so the event is dropped.
        if (at.gone) {
            return;
        }
        if (!at.target) {
            end_mouse_tracking_if_left(nullptr, HTNOWHERE);
            return;
        }
        target = at.target;
        hit = at.hit;
        Window* root = root_of(target);
        // A window disabled by a modal pop-up beeps on a click and hands activation to its enabled
        // pop-up; the window itself receives nothing.
        if (root->style & WS_DISABLED) {
            if (down) {
                MessageBeep(0);
                if (HWND popup = GetWindow(root->hwnd, GW_ENABLEDPOPUP)) {
                    SetActiveWindow(popup);
                }
            }
            return;
        }
        HWND th = target->hwnd;
        // WM_SETCURSOR comes before everything else and carries the hit-test code and the mouse
        // message.
        send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(th), MAKELPARAM(hit, in.msg));
        target = win(th);
        if (!target) {
            return;
        }
        if (down && root->hwnd == Q.active && root->os) {
            // The OS may have handed the keyboard to another program before
            // saying so (its word comes late): a click on the active window
            // asks for the keyboard again, as a click on any other does.
            raise_on_os(root, true);
        } else if (down && root->hwnd != Q.active) {
            LRESULT ma = send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root->hwnd), MAKELPARAM(hit, in.msg));
            // A reply of 0 counts as MA_ACTIVATE. The two *EAT replies swallow the click once
            // activation has been decided.
            if ((ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT || ma == 0) && win(root->hwnd)) {
                activate(root, WA_CLICKACTIVE);
            }
            if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT) {
                return;
            }
            target = win(th);
            if (!target) {
                return;
            }
        }
        if (down && root->hwnd == Q.active) {
            // A click in the active window also goes to the MDI handling, which may destroy or
            // replace the target.
            mdi_child_clicked(target);
            target = win(th);
            if (!target) {
                return;
            }
        }
    }
    end_mouse_tracking_if_left(target, hit);

    UINT m = in.msg;
    if (down) {
        int dx = std::abs(in.pt.x - Q.last_click_pt.x), dy = std::abs(in.pt.y - Q.last_click_pt.y);
        // A second press of the same button on the same window is a double click when it comes
        // within GetDoubleClickTime (500 ms) and within half the double-click rectangle in each
        // direction. Presses at 1000 and 1300 ms, 2 px apart, qualify; the pair is then reset, so
        // a third press starts a new pair.
        bool dbl = Q.last_click == target->hwnd && Q.last_click_msg == m
            && in.time - Q.last_click_time <= GetDoubleClickTime() && dx <= GetSystemMetrics(SM_CXDOUBLECLK) / 2
            && dy <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        // In the client area only classes with CS_DBLCLKS get the double-click message; otherwise
        // the press is plain and starts a new pair.
        if (dbl && (hit != HTCLIENT || (target->cls->style & CS_DBLCLKS))) {
            m += 2;  // the button's double-click message
            Q.last_click = nullptr;
        } else {
            Q.last_click = target->hwnd;
            Q.last_click_msg = m;
            Q.last_click_time = in.time;
            Q.last_click_pt = in.pt;
        }
    }
    MSG msg;
    if (hit == HTCLIENT) {
        POINT o = client_origin_screen(target);
        // Client messages carry client coordinates and the MK_ flags. Non-client messages carry
        // the hit-test code and screen coordinates, and are moved into the WM_NC range by the
        // fixed distance between WM_MOUSEMOVE and WM_NCMOUSEMOVE.
        msg = make_msg(target->hwnd, m, mouse_keys(), MAKELPARAM(in.pt.x - o.x, in.pt.y - o.y));
    } else {
        msg = make_msg(
            target->hwnd, m - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), MAKELPARAM(in.pt.x, in.pt.y));
    }
    // Time and point come from the raw event, not from the moment of conversion.
    msg.time = static_cast<DWORD>(in.time);
    msg.pt = in.pt;
    Q.input.push_back(msg);
}

// Keys go to the focus window, or to the active window as system keys when nothing has focus. The
// key table is updated even when there is no target.
void convert_key(const Input& in)
{
    Queue& Q = q();
    Window* target = focus_window();
    bool sys = false;
    if (!target) {
        target = active_window();
        sys = true;
    }
    bool was_down = key_down(in.vk);
    set_key_down(in.vk, in.down);
    bool alt_key = in.vk == VK_MENU || in.vk == VK_LMENU || in.vk == VK_RMENU;
    // A fresh Alt press sets alt_alone, and any other key or click clears it. Releasing Alt turns
    // it into alt_up_alone, which the next press clears: Alt down, Alt up gives true; Alt down, F
    // down, Alt up gives false.
    if (in.down) {
        Q.alt_up_alone = false;
        if (!alt_key) {
            Q.alt_alone = false;
        } else if (!was_down) {
            Q.alt_alone = true;
        }
    } else if (alt_key) {
        Q.alt_up_alone = Q.alt_alone;
        Q.alt_alone = false;
    }
    if (!target) {
        return;
    }
    bool alt = key_down(VK_MENU), ctrl = key_down(VK_CONTROL);
    // Alt without Ctrl makes a system key, as do Alt and F10 themselves; Alt together with Ctrl
    // stays an ordinary key.
    if ((alt && !ctrl) || in.vk == VK_MENU || in.vk == VK_F10) {
        sys = true;
    }
    UINT m = in.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // Repeat count 1. Bits 16 to 23 carry the key code where a scan code would go, bit 29 means
    // Alt is held and bit 30 means the key was already down. A release also sets bits 30 and 31.
    // The mask keeps the value within 32 bits.
    LPARAM lp = 1 | ((in.vk & 0xff) << 16) | (alt ? (1 << 29) : 0) | (was_down ? (1 << 30) : 0);
    if (!in.down) {
        lp |= static_cast<LPARAM>(1u << 31) | (1 << 30);
    }
    lp &= 0xffffffff;
    MSG msg = make_msg(target->hwnd, m, in.vk, lp);
    msg.time = static_cast<DWORD>(in.time);
    Q.input.push_back(msg);
    if (in.down && !in.text.empty()) {
        // Only the newest 16 key-downs keep their text; for older ones TranslateMessage falls back
        // to chars_for_key.
        Q.key_texts.push_back(Key_text{msg, in.text});
        if (Q.key_texts.size() > 16) {
            Q.key_texts.pop_front();
        }
    }
}

void convert_chars(const Input& in)
{
    Window* target = focus_window();
    if (!target) {
        target = active_window();
    }
    if (!target) {
        return;
    }
    // One WM_CHAR per byte, so a two-byte CP932 character arrives as two messages, lead byte
    // first, each with repeat count 1.
    for (unsigned char c : in.text) {
        MSG msg = make_msg(target->hwnd, WM_CHAR, c, 1);
        msg.time = static_cast<DWORD>(in.time);
        q().input.push_back(msg);
    }
}

// Returns the oldest posted message that passes both filters; when not removing, it stays queued.
bool take_posted(MSG* out, HWND filter, UINT lo, UINT hi, bool remove)
{
    Queue& Q = q();
    std::lock_guard<std::mutex> g(Q.posted_lock);
    for (auto it = Q.posted.begin(); it != Q.posted.end(); ++it) {
        if (in_range(it->message, lo, hi) && hwnd_matches(filter, it->hwnd)) {
            *out = *it;
            if (remove) {
                Q.posted.erase(it);
            }
            return true;
        }
    }
    return false;
}

struct Hook {
    HHOOK handle;
    HOOKPROC proc;
};

std::vector<Hook>& keyboard_hooks()
{
    static std::vector<Hook> h;
    return h;
}

// Runs the keyboard hooks, newest first (each passes on with CallNextHookEx);
// true when one of them took the message.
bool hooks_take(const MSG& m, bool remove)
{
    // Only key-down and key-up messages are offered to hooks; WM_CHAR, WM_SYSCHAR and WM_DEADCHAR
    // fall inside that range but are excluded.
    if (keyboard_hooks().empty() || m.message < WM_KEYDOWN || m.message > WM_SYSKEYUP || m.message == WM_CHAR
        || m.message == WM_SYSCHAR || m.message == WM_DEADCHAR) {
        return false;
    }
    // Only the newest hook is called here; older ones run only if it calls CallNextHookEx. A peek
    // passes HC_NOREMOVE, and a hook can never swallow a peeked message.
    Hook first = keyboard_hooks().back();
    return first.proc(remove ? HC_ACTION : HC_NOREMOVE, m.wParam, m.lParam) != 0 && remove;
}

// Raw input is converted one event at a time, and only when no converted message matches. A
// filtered call can therefore leave converted messages behind for a later call.
bool take_input(MSG* out, HWND filter, UINT lo, UINT hi, bool remove)
{
    Queue& Q = q();
    for (;;) {
        bool eaten = false;
        for (auto it = Q.input.begin(); it != Q.input.end(); ++it) {
            if (in_range(it->message, lo, hi) && hwnd_matches(filter, it->hwnd)) {
                MSG m = *it;
                if (remove) {
                    Q.input.erase(it);
                }
                if (hooks_take(m, remove)) {
                    eaten = true;  // a hook took it: look again
                    break;
                }
                *out = m;
                return true;
            }
        }
        if (eaten) {
            continue;
        }
        if (Q.raw.empty()) {
            return false;
        }
        // A raw event may produce no message, as a click on a disabled window does, or one that
        // fails the filter; either way the loop moves on to the next raw event.
        Input in = Q.raw.front();
        Q.raw.pop_front();
        switch (in.kind) {
        case Input::mouse:
            convert_mouse(in);
            break;
        case Input::key:
            convert_key(in);
            break;
        case Input::chars:
            convert_chars(in);
            break;
        case Input::wheel: {
            // Wheel messages go to the focus window, or else the active one, not to the window
            // under the pointer. The low word holds the MK_ flags and the high word the delta.
            Q.cursor = in.pt;
            Window* t = focus_window();
            if (!t) {
                t = active_window();
            }
            if (t) {
                MSG msg = make_msg(
                    t->hwnd, WM_MOUSEWHEEL, MAKEWPARAM(mouse_keys(), in.delta), MAKELPARAM(in.pt.x, in.pt.y));
                Q.input.push_back(msg);
            }
            break;
        }
        }
    }
}

// Picks the most overdue timer that passes the filters and puts its callback in lParam for
// DispatchMessageA. Removing reschedules it from now, so a timer several intervals late fires
// once, not once per missed interval; a peek leaves it due.
bool take_timer(MSG* out, HWND filter, UINT lo, UINT hi, bool remove)
{
    Queue& Q = q();
    if (!in_range(WM_TIMER, lo, hi)) {
        return false;
    }
    std::uint64_t t = now();
    Timer* best = nullptr;
    for (Timer& tm : Q.timers) {
        if (tm.due <= t && hwnd_matches(filter, tm.hwnd) && (!best || tm.due < best->due)) {
            best = &tm;
        }
    }
    if (!best) {
        return false;
    }
    *out = make_msg(best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc));
    if (remove) {
        best->due = t + best->interval;
    }
    return true;
}

// One step of message retrieval; false when nothing is there.
bool next_message(MSG* out, HWND filter, UINT lo, UINT hi, bool remove)
{
    // Order: posted messages, WM_QUIT, input, posted messages again, WM_PAINT, then timers. A
    // pending quit therefore waits until no posted message matches.
    Queue& Q = q();
    if (take_posted(out, filter, lo, hi, remove)) {
        return true;
    }
    if (Q.quit && in_range(WM_QUIT, lo, hi)) {
        *out = make_msg(nullptr, WM_QUIT, Q.quit_code, 0);
        if (remove) {
            // Quit is a flag, not a queue entry: it is reported once when removed, and on every
            // peek until then.
            Q.quit = false;
        }
        return true;
    }
    if (take_input(out, filter, lo, hi, remove)) {
        return true;
    }
    // Input that became no message of its own may have posted one (the
    // pointer leaving a window that tracks it): it is due now, not after
    // whatever wakes the queue next.
    if (take_posted(out, filter, lo, hi, remove)) {
        return true;
    }
    if (in_range(WM_PAINT, lo, hi)) {
        // WM_PAINT is never removed here; it keeps coming back until the window stops being
        // reported by next_paint_window.
        if (Window* w = next_paint_window(filter)) {
            *out = make_msg(w->hwnd, WM_PAINT, 0, 0);
            return true;
        }
    }
    // The caret blink advances only when no other message is ready.
    caret_tick();
    return take_timer(out, filter, lo, hi, remove);
}

// Milliseconds until the next timer or caret step, capped at 2^30; an overdue timer gives 0. A
// negative caret wait means no caret step, and with no timers that value is returned unchanged.
int next_timer_wait()
{
    Queue& Q = q();
    int caret = caret_wait();
    if (Q.timers.empty()) {
        return caret;
    }
    std::uint64_t t = now(), due = UINT64_MAX;
    for (Timer& tm : Q.timers) {
        due = std::min(due, tm.due);
    }
    int timer = due <= t ? 0 : static_cast<int>(std::min<std::uint64_t>(due - t, 1u << 30));
    return caret < 0 ? timer : std::min(timer, caret);
}

std::mutex gui_tasks_lock;
std::deque<std::function<void()>> gui_tasks;

// What other threads asked the GUI thread to do.
void run_gui_tasks()
{
    // The tasks are swapped out under the lock and run without it, so a task may queue more; those
    // run on the next pass.
    std::deque<std::function<void()>> now;
    {
        std::lock_guard<std::mutex> g(gui_tasks_lock);
        now.swap(gui_tasks);
    }
    for (auto& task : now) {
        task();
    }
}

// Each pass polls the backend, runs queued tasks, then looks for a message. When there is none,
// drawn surfaces are presented and, if waiting, the thread sleeps until the next timer or caret
// step or a wake.
bool get(MSG* out, HWND filter, UINT lo, UINT hi, bool remove, bool wait)
{
    for (;;) {
        backend().poll();
        run_gui_tasks();
        if (next_message(out, filter, lo, hi, remove)) {
            if (remove) {
                // Only removed messages update what GetMessageTime and GetMessagePos report.
                q().last = *out;
            }
            return true;
        }
        present_all();
        if (!wait) {
            return false;
        }
        publish_instance_windows();
        backend().wait(next_timer_wait());
    }
}

}  // namespace

std::uint64_t now()
{
    return backend().now_ms();
}

void wake_queue()
{
    backend().wake();
}

void run_on_gui_thread(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> g(gui_tasks_lock);
        gui_tasks.push_back(std::move(task));
    }
    wake_queue();
}

void set_key_down(int vk, bool down)
{
    BYTE* k = q().keys;
    // A press from the up state flips the toggle bit, as for Caps Lock, before marking the key
    // down; repeat presses leave the toggle alone. Left and right Shift, Ctrl and Alt also update
    // the generic key.
    auto setk = [&](int v) {
        if (down) {
            if (!(k[v] & 0x80)) {
                k[v] ^= 1;
            }
            k[v] |= 0x80;
        } else {
            k[v] &= ~0x80;
        }
    };
    setk(vk & 0xff);
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) {
        setk(VK_SHIFT);
    }
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) {
        setk(VK_CONTROL);
    }
    if (vk == VK_LMENU || vk == VK_RMENU) {
        setk(VK_MENU);
    }
}

bool alt_released_alone()
{
    return q().alt_up_alone;
}

void remove_timers_of(HWND hwnd)
{
    auto& t = q().timers;
    t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd; }), t.end());
}

// Clears every handle the queue keeps for w without sending any message, unlike window_going_away.
void forget_window_in_queue(Window* w)
{
    Queue& Q = q();
    if (Q.tracked == w->hwnd) {
        Q.tracked = nullptr;
    }
    if (Q.last_click == w->hwnd) {
        Q.last_click = nullptr;
    }
    if (Q.focus == w->hwnd) {
        Q.focus = nullptr;
    }
    if (Q.capture == w->hwnd) {
        Q.capture = nullptr;
    }
    if (Q.active == w->hwnd) {
        Q.active = nullptr;
    }
}

void post_input_mouse(HWND top_hint, UINT msg, POINT screen, int wheel_delta)
{
    if (backend().is_null()) {
        null_input_arrived();
    }
    Input in;
    in.kind = msg == WM_MOUSEWHEEL ? Input::wheel : Input::mouse;
    in.top = top_hint;
    in.msg = msg;
    in.pt = screen;
    in.delta = wheel_delta;
    in.time = now();
    // Raw input is only stored here; conversion waits for retrieval, so focus and capture are
    // taken as they are at that moment.
    q().raw.push_back(in);
}

void post_input_key(int vk, bool down, const std::string& text)
{
    if (backend().is_null()) {
        null_input_arrived();
    }
    Input in;
    in.kind = Input::key;
    in.vk = vk;
    in.down = down;
    in.text = text;
    in.time = now();
    q().raw.push_back(in);
}

void post_input_chars(const std::string& cp932)
{
    if (backend().is_null()) {
        null_input_arrived();
    }
    Input in;
    in.kind = Input::chars;
    in.text = cp932;
    in.time = now();
    q().raw.push_back(in);
}

LRESULT send(Window* w, UINT msg, WPARAM wp, LPARAM lp)
{
    // A null or destroyed window gets 0 without a call; a window with no procedure is handled by
    // DefWindowProcA.
    if (!w || w->destroyed) {
        return 0;
    }
    Window_lock hold(w);
    ++q().send_depth;
    LRESULT r = w->proc ? w->proc(w->hwnd, msg, wp, lp) : DefWindowProcA(w->hwnd, msg, wp, lp);
    --q().send_depth;
    return r;
}

LRESULT send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return send(win(hwnd), msg, wp, lp);
}

Window* active_window()
{
    return win(q().active);
}
Window* focus_window()
{
    return win(q().focus);
}
Window* capture_window()
{
    return win(q().capture);
}

namespace {

// Prefers the leaving window's owner, then the first usable top-level. Usable means live, visible,
// enabled and not minimized, and never the leaving window itself.
Window* fallback_active(Window* leaving)
{
    auto usable = [&](Window* t) {
        return t && t != leaving && !t->destroyed && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)
            && !(t->style & WS_MINIMIZE);
    };
    if (leaving && usable(leaving->owner)) {
        return leaving->owner;
    }
    for (Window* t : top_levels()) {
        if (usable(t)) {
            return t;
        }
    }
    return nullptr;
}

bool activating_from_os = false;

}  // namespace

// A null top picks a fallback for the current active window. The old window is deactivated first,
// focus outside the new root is dropped, and then the new window is activated. Q.active changes
// first so handlers already see the new window, and each step rechecks handles because a handler
// may destroy or activate windows.
void activate(Window* top, int how)
{
    Queue& Q = q();
    if (!top) {
        top = fallback_active(active_window());
    }
    if (top) {
        top = root_of(top);
    }
    Window* old = active_window();
    if (old == top) {
        return;
    }
    HWND new_h = top ? top->hwnd : nullptr;
    HWND old_h = old ? old->hwnd : nullptr;
    Q.active = new_h;
    if (old) {
        send(old, WM_NCACTIVATE, FALSE, 0);
        send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, (old->style & WS_MINIMIZE) != 0),
            reinterpret_cast<LPARAM>(new_h));
    }
    if (Window* f = focus_window(); f && root_of(f)->hwnd != Q.active) {
        HWND fh = f->hwnd;
        Q.focus = nullptr;
        send(win(fh), WM_KILLFOCUS, 0, 0);
    }
    top = win(new_h);
    if (top && Q.active == new_h) {
        // When the OS itself reported the activation, the window is not raised on the OS again.
        if (top->os && !activating_from_os) {
            raise_on_os(top, true);
        }
        send(top, WM_NCACTIVATE, TRUE, 0);
        if (win(new_h)) {
            send(win(new_h), WM_ACTIVATE, MAKEWPARAM(how, (top->style & WS_MINIMIZE) != 0),
                reinterpret_cast<LPARAM>(old_h));
        }
    }
}

// Leaves no window active and takes focus away as well.
void deactivate_app()
{
    Queue& Q = q();
    Window* old = active_window();
    if (!old) {
        return;
    }
    HWND old_h = old->hwnd;
    Q.active = nullptr;
    send(old, WM_NCACTIVATE, FALSE, 0);
    if ((old = win(old_h))) {
        send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, (old->style & WS_MINIMIZE) != 0), 0);
    }
    if (Window* f = focus_window()) {
        HWND fh = f->hwnd;
        Q.focus = nullptr;
        send(win(fh), WM_KILLFOCUS, 0, 0);
    }
}

// Releases capture and drops focus held by w or a descendant. Focus returns to the parent when the
// parent stays, is visible and belongs to the active window; an active top-level w hands
// activation to a fallback.
void window_going_away(Window* w)
{
    Queue& Q = q();
    if (Window* c = capture_window(); c && (c == w || IsChild(w->hwnd, c->hwnd))) {
        ReleaseCapture();
    }
    if (Window* f = focus_window(); f && (f == w || IsChild(w->hwnd, f->hwnd))) {
        HWND fh = f->hwnd;
        Q.focus = nullptr;
        send(win(fh), WM_KILLFOCUS, 0, 0);
        if (w->parent && !w->parent->destroying && win(w->parent->hwnd) && visible_on_screen(w->parent)
            && root_of(w)->hwnd == Q.active) {
            SetFocus(w->parent->hwnd);
        }
    }
    if (!w->parent && Q.active == w->hwnd) {
        activate(fallback_active(w), WA_ACTIVE);
    }
    if (Q.tracked == w->hwnd) {
        Q.tracked = nullptr;
    }
}

// Ends tracking held by w or any descendant with a posted WM_MOUSELEAVE.
void end_mouse_tracking_within(Window* w)
{
    Queue& Q = q();
    if (Q.tracked && (Q.tracked == w->hwnd || IsChild(w->hwnd, Q.tracked))) {
        HWND h = Q.tracked;
        Q.tracked = nullptr;
        PostMessageA(h, WM_MOUSELEAVE, 0, 0);
    }
}

// Runs the script hook, when one is set, each time a modal loop starts; modal_script gives access
// to set it.
void modal_loop_started(HWND window)
{
    if (script()) {
        script()(window);
    }
}

std::function<void(HWND)>& modal_script()
{
    return script();
}

// Empties the queue state; the GUI thread, the timer id counter and queued GUI tasks are not
// reset.
void reset_queue_for_tests()
{
    Queue& Q = q();
    {
        std::lock_guard<std::mutex> g(Q.posted_lock);
        Q.posted.clear();
    }
    Q.raw.clear();
    Q.input.clear();
    Q.key_texts.clear();
    Q.quit = false;
    Q.timers.clear();
    std::fill(std::begin(Q.keys), std::end(Q.keys), 0);
    Q.focus = Q.active = Q.capture = Q.tracked = Q.last_click = nullptr;
    Q.alt_alone = Q.alt_up_alone = false;
    keyboard_hooks().clear();
    Q.cursor = POINT{0, 0};
}

// Presents each top-level surface's dirty rectangles on its OS window; for hidden windows or ones
// without an OS window the rectangles are just discarded.
void present_all()
{
    for (Window* t : top_levels()) {
        if (!t->surface || t->surface->dirty.empty()) {
            continue;
        }
        if (t->os && (t->style & WS_VISIBLE)) {
            for (const RECT& r : t->surface->dirty) {
                t->os->present(*t->surface, r);
            }
        }
        t->surface->dirty.clear();
    }
}

// Backend events.
void os_mouse(HWND top, unsigned msg, POINT screen)
{
    post_input_mouse(top, msg, screen, 0);
}
void os_mouse_left(HWND top, POINT screen)
{
    post_input_mouse(top, WM_MOUSELEAVE, screen, 0);
}
void os_wheel(HWND top, POINT screen, int delta)
{
    post_input_mouse(top, WM_MOUSEWHEEL, screen, delta);
}
void os_key(int vk, bool down, const std::string& text)
{
    post_input_key(vk, down, text);
}
void os_commit(const std::string& cp932)
{
    // Committed text first clears any preedit on show.
    os_preedit(std::string(), 0);
    post_input_chars(cp932);
}
void os_close(HWND top)
{
    Window* w = win(top);
    if (!w) {
        return;
    }
    if (w->style & WS_DISABLED) {
        // A modal window of its own is up: that one has to be answered first.
        MessageBeep(0);
        if (HWND popup = GetWindow(top, GW_ENABLEDPOPUP)) {
            SetActiveWindow(popup);
        }
        return;
    }
    // A close request goes through WM_SYSCOMMAND, so the window procedure decides what happens.
    PostMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Redraws from the existing surface without generating WM_PAINT.
void os_expose(HWND top, const RECT& r)
{
    Window* w = win(top);
    if (w && w->surface && w->os) {
        w->os->present(*w->surface, r);
    }
}

void os_activated(HWND top, bool active)
{
    Window* w = win(top);
    if (!w) {
        return;
    }
    if (!active) {
        // The keyboard went to another program: the window that had it
        // shows itself inactive until the OS gives it back.
        if (q().active == top) {
            deactivate_app();
        }
        return;
    }
    if (w->style & WS_DISABLED) {
        // Under a modal window of its own: that one takes the keyboard.
        if (Window* popup = win(GetWindow(top, GW_ENABLEDPOPUP)); popup && q().active != popup->hwnd) {
            activate(popup, WA_ACTIVE);
        }
        return;
    }
    // While this is set, activate does not raise the window back on the OS.
    activating_from_os = true;
    activate(w, WA_ACTIVE);
    activating_from_os = false;
}

void os_geometry(HWND top, const RECT& screen)
{
    Window* w = win(top);
    if (!w) {
        return;
    }
    RECT r = w->rect;
    // A position the window already has is not applied again, so the OS's own report does not set
    // off another move.
    if (r.left == screen.left && r.top == screen.top && r.right == screen.right && r.bottom == screen.bottom) {
        return;
    }
    SetWindowPos(top, nullptr, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
}

void os_minimized(HWND top, bool minimized)
{
    Window* w = win(top);
    if (!w || static_cast<bool>(w->style & WS_MINIMIZE) == minimized) {
        return;
    }
    if (minimized) {
        // Only WM_SIZE is sent; the rectangle is left unchanged.
        w->style |= WS_MINIMIZE;
        send(w, WM_SIZE, SIZE_MINIMIZED, 0);
        return;
    }
    w->style &= ~WS_MINIMIZE;
    // On restore, frame and client are repainted and the current client size is reported: 640 by
    // 480 goes out as MAKELPARAM(640, 480).
    invalidate_frame(w);
    invalidate(w, nullptr, true, true);
    send(w, WM_SIZE, (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED,
        MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
}

}  // namespace w32i

using namespace w32i;

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max)
{
    // A null msg returns -1. Otherwise the call waits, and it returns 0 only for WM_QUIT.
    if (!msg) {
        return -1;
    }
    get(msg, hwnd, filter_min, filter_max, true, true);
    return msg->message != WM_QUIT;
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove)
{
    MSG m;
    // With a null msg, PM_REMOVE still removes the message.
    if (!get(&m, hwnd, filter_min, filter_max, remove & PM_REMOVE, false)) {
        return FALSE;
    }
    if (msg) {
        *msg = m;
    }
    return TRUE;
}

BOOL WaitMessage(void)
{
    // Returns once any message is available and leaves it queued.
    MSG m;
    get(&m, nullptr, 0, 0, false, true);
    return TRUE;
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    Queue& Q = q();
    // The window table is checked only on the GUI thread; other threads post without that check
    // and then wake the waiting queue.
    if (on_gui_thread()) {
        if (hwnd && !win(hwnd)) {
            return FALSE;
        }
    }
    {
        std::lock_guard<std::mutex> g(Q.posted_lock);
        // Posted messages carry a time and point of 0.
        MSG m{hwnd, msg, wparam, lparam, 0, POINT{0, 0}};
        Q.posted.push_back(m);
    }
    if (!on_gui_thread()) {
        wake_queue();
    }
    return TRUE;
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    return send(win(hwnd), msg, wparam, lparam);
}

void PostQuitMessage(int exit_code)
{
    // Only sets the flag; retrieval produces WM_QUIT once no posted message matches.
    q().quit = true;
    q().quit_code = exit_code;
}

namespace {

std::string chars_for_key(int vk)
{
    // Ctrl with a letter gives its control code (Ctrl+C gives 3); any other key under Ctrl gives
    // nothing. A letter is upper case when exactly one of Shift and Caps Lock is on.
    bool shift = key_down(VK_SHIFT), ctrl = key_down(VK_CONTROL), caps = q().keys[VK_CAPITAL] & 1;
    if (ctrl) {
        if (vk >= 'A' && vk <= 'Z') {
            return std::string(1, static_cast<char>(vk - 'A' + 1));
        }
        return {};
    }
    if (vk >= 'A' && vk <= 'Z') {
        return std::string(1, static_cast<char>((shift != caps) ? vk : vk - 'A' + 'a'));
    }
    if (vk >= '0' && vk <= '9') {
        if (!shift) {
            return std::string(1, static_cast<char>(vk));
        }
        // Indexed by digit; the zero entry at index 0 makes Shift+0 give no text.
        static const char shifted[] = "\0!\"#$%&'()";
        char c = shifted[vk - '0'];
        return c ? std::string(1, c) : std::string();
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        return std::string(1, static_cast<char>('0' + vk - VK_NUMPAD0));
    }
    struct K {
        int vk;
        char plain, shifted;
    };
    static const K table[] = {
        {VK_SPACE, ' ', ' '},
        {VK_RETURN, '\r', '\r'},
        {VK_TAB, '\t', '\t'},
        {VK_BACK, '\b', '\b'},
        {VK_ESCAPE, 0x1b, 0x1b},
        {VK_MULTIPLY, '*', '*'},
        {VK_ADD, '+', '+'},
        {VK_SUBTRACT, '-', '-'},
        {VK_DECIMAL, '.', '.'},
        {VK_DIVIDE, '/', '/'},
        {VK_OEM_MINUS, '-', '='},
        {VK_OEM_PLUS, ';', '+'},
        {VK_OEM_1, ':', '*'},
        {VK_OEM_COMMA, ',', '<'},
        {VK_OEM_PERIOD, '.', '>'},
        {VK_OEM_2, '/', '?'},
        {VK_OEM_3, '@', '`'},
        {VK_OEM_4, '[', '{'},
        {VK_OEM_5, '\\', '|'},
        {VK_OEM_6, ']', '}'},
        {VK_OEM_7, '^', '~'},
        {VK_OEM_102, '\\', '_'},
    };
    for (const K& k : table) {
        if (k.vk == vk) {
            return std::string(1, shift ? k.shifted : k.plain);
        }
    }
    return {};
}

}  // namespace

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg) {
        return FALSE;
    }
    // Key-up messages return TRUE without producing anything; any other non-key-down message
    // returns FALSE.
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) {
        return msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
    }
    // Plain F1, without Shift or Ctrl, also posts WM_KEYF1.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && GetKeyState(VK_SHIFT) >= 0
        && GetKeyState(VK_CONTROL) >= 0) {
        PostMessageA(msg->hwnd, WM_KEYF1, 0, 0);
    }
    std::string text;
    bool found = false;
    // Matching covers the whole message, time included. The loop does not stop at a match, so the
    // newest matching entry wins.
    for (const Key_text& kt : q().key_texts) {
        if (kt.msg.hwnd == msg->hwnd && kt.msg.message == msg->message && kt.msg.wParam == msg->wParam
            && kt.msg.lParam == msg->lParam && kt.msg.time == msg->time) {
            text = kt.text;
            found = true;
        }
    }
    if (!found) {
        text = chars_for_key(static_cast<int>(msg->wParam));
    }
    UINT m = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    for (unsigned char c : text) {
        // Each character is posted with the key's lParam, behind anything already queued.
        PostMessageA(msg->hwnd, m, c, msg->lParam);
    }
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (!msg) {
        return 0;
    }
    // A timer with a callback runs the callback instead of the window procedure; the call is
    // skipped when its window no longer exists.
    if (msg->message == WM_TIMER && msg->lParam) {
        if (msg->hwnd && !win(msg->hwnd)) {
            return 0;
        }
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(now()));
        return 0;
    }
    Window* w = win(msg->hwnd);
    if (!w) {
        return 0;
    }
    LRESULT r = send(w, msg->message, msg->wParam, msg->lParam);
    // After WM_PAINT the internal_paint flag is cleared and surfaces are presented, so the drawing
    // shows before the next message.
    if (msg->message == WM_PAINT) {
        if (Window* p = win(msg->hwnd)) {
            p->internal_paint = false;
        }
        present_all();
    }
    return r;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (!proc) {
        return 0;
    }
    Window_lock hold(win(hwnd));
    return proc(hwnd, msg, wparam, lparam);
}

BOOL InSendMessage(void)
{
    // Always FALSE; send calls the window procedure directly on the calling thread.
    return FALSE;
}
LONG GetMessageTime(void)
{
    return static_cast<LONG>(q().last.time);
}
DWORD GetMessagePos(void)
{
    return static_cast<DWORD>(MAKELONG(q().last.pt.x, q().last.pt.y));
}
DWORD GetTickCount(void)
{
    return static_cast<DWORD>(now());
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc)
{
    Queue& Q = q();
    if (hwnd && !win(hwnd)) {
        return 0;
    }
    // Intervals below 10 ms are raised to 10.
    elapse_ms = std::max<UINT>(elapse_ms, 10);
    // Thread timers with a null window get a new id from the counter, unless id names an existing
    // thread timer, which is then updated instead.
    if (!hwnd) {
        bool exists = id
            && std::any_of(Q.timers.begin(), Q.timers.end(), [&](const Timer& t) { return !t.hwnd && t.id == id; });
        if (!exists) {
            id = Q.next_timer_id++;
        }
    }
    for (Timer& t : Q.timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.interval = elapse_ms;
            t.proc = proc;
            t.due = now() + elapse_ms;
            // A window timer with id 0 reports 1 while the stored id stays 0, so KillTimer must
            // still be given 0.
            return hwnd && id == 0 ? 1 : id;
        }
    }
    Q.timers.push_back(Timer{hwnd, id, elapse_ms, proc, now() + elapse_ms});
    return hwnd && id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    auto& t = q().timers;
    auto it = std::find_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd && x.id == id; });
    if (it == t.end()) {
        return FALSE;
    }
    t.erase(it);
    return TRUE;
}

HWND SetFocus(HWND hwnd)
{
    Queue& Q = q();
    HWND old = Q.focus;
    // SetFocus(nullptr) drops focus and returns the previous handle.
    if (!hwnd) {
        if (old) {
            Q.focus = nullptr;
            send(old, WM_KILLFOCUS, 0, 0);
            input_focus_changed();
        }
        return old;
    }
    Window* w = win(hwnd);
    if (!w) {
        return nullptr;
    }
    // A disabled child anywhere on the way up refuses focus; a disabled root is checked below, and
    // only when it would have to be activated.
    for (Window* a = w; a; a = a->parent) {
        if (a->parent && (a->style & WS_DISABLED)) {
            return nullptr;
        }
    }
    Window* root = root_of(w);
    if (root->hwnd != Q.active) {
        if (root->style & WS_DISABLED) {
            return nullptr;
        }
        // Focus in another top-level activates that one first. Activation may move focus, so old
        // is read again afterwards.
        activate(root, WA_ACTIVE);
        if (!win(hwnd) || root_of(win(hwnd))->hwnd != Q.active) {
            return nullptr;
        }
        old = Q.focus;
    }
    if (old == hwnd) {
        return old;
    }
    if (old && win(old)) {
        // WM_KILLFOCUS names the window gaining focus, and WM_SETFOCUS names the one that lost it.
        send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    }
    if (!win(hwnd)) {
        return nullptr;
    }
    Q.focus = hwnd;
    input_focus_changed();
    send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus(void)
{
    // A handle that no longer names a window reads as no focus.
    return focus_window() ? q().focus : nullptr;
}

HWND SetActiveWindow(HWND hwnd)
{
    HWND old = q().active;
    Window* w = win(hwnd);
    if (!w) {
        return nullptr;
    }
    activate(w, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow(void)
{
    return active_window() ? q().active : nullptr;
}
BOOL SetForegroundWindow(HWND hwnd)
{
    // A window belonging to another process is handled through the remote path.
    if (!win(hwnd) && is_remote_window(hwnd)) {
        return remote_foreground(hwnd);
    }
    // Succeeds when some window was active before the call, or when the window is active
    // afterwards.
    return SetActiveWindow(hwnd) != nullptr || GetActiveWindow() == hwnd;
}
HWND GetForegroundWindow(void)
{
    return GetActiveWindow();
}

HWND SetCapture(HWND hwnd)
{
    Queue& Q = q();
    HWND old = Q.capture;
    Window* w = win(hwnd);
    if (!w) {
        return nullptr;
    }
    Q.capture = hwnd;
    if (old && old != hwnd) {
        send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    }
    // Capture also grabs the OS pointer for the window's top-level, so moves outside it still
    // arrive.
    if (Window* r = root_of(win(hwnd)); r && r->os) {
        r->os->grab_mouse(true);
    }
    // The previous capture is returned only if that window still exists.
    return win(old) ? old : nullptr;
}

BOOL ReleaseCapture(void)
{
    Queue& Q = q();
    HWND old = Q.capture;
    if (!old) {
        return TRUE;
    }
    Q.capture = nullptr;
    if (Window* w = win(old)) {
        if (Window* r = root_of(w); r->os) {
            r->os->grab_mouse(false);
        }
        send(w, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture(void)
{
    return capture_window() ? q().capture : nullptr;
}

SHORT GetKeyState(int vk)
{
    BYTE k = q().keys[vk & 0xff];
    // A down key gives a negative value through 0xff80, and the low bit is the toggle: pressing
    // Caps Lock from off and holding it gives 0xff81.
    return static_cast<SHORT>(((k & 0x80) ? 0xff80 : 0) | (k & 1));
}

SHORT GetAsyncKeyState(int vk)
{
    // Reports only the current down state, with no record of presses since the last call.
    return static_cast<SHORT>((q().keys[vk & 0xff] & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* state)
{
    if (!state) {
        return FALSE;
    }
    std::copy(q().keys, q().keys + 256, state);
    return TRUE;
}

BOOL GetCursorPos(LPPOINT point)
{
    // With the null backend, the queue's own cursor is the only position known.
    if (!point) {
        return FALSE;
    }
    *point = backend().is_null() ? q().cursor : backend().cursor_pos();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    q().cursor = POINT{x, y};
    backend().set_cursor_pos(POINT{x, y});
    return TRUE;
}

UINT GetDoubleClickTime(void)
{
    return 500;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme)
{
    if (!tme || tme->cbSize != sizeof(TRACKMOUSEEVENT)) {
        return FALSE;
    }
    Queue& Q = q();
    if (tme->dwFlags & TME_QUERY) {
        // TME_QUERY reports the one tracked window, whatever window the caller named.
        tme->dwFlags = Q.tracked ? TME_LEAVE : 0;
        tme->hwndTrack = Q.tracked;
        return TRUE;
    }
    if (!(tme->dwFlags & TME_LEAVE)) {
        return TRUE;
    }
    // Cancelling ends tracking only for the window named.
    if (tme->dwFlags & TME_CANCEL) {
        if (Q.tracked == tme->hwndTrack) {
            Q.tracked = nullptr;
        }
        return TRUE;
    }
    Window* w = win(tme->hwndTrack);
    if (!w) {
        return FALSE;
    }
    // The pointer is already elsewhere: the notice comes at once.
    POINT p;
    GetCursorPos(&p);
    Window* top = root_of(w);
    Window* under = window_at(top, p);
    // Tracking replaces any other window's, and no leave is posted to that one.
    Q.tracked = tme->hwndTrack;
    if (under != w) {
        // When the pointer is not over the window, the leave is posted at once.
        end_mouse_tracking_if_left(under, HTCLIENT);
    }
    return TRUE;
}

BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT tme)
{
    return TrackMouseEvent(tme);
}

namespace {
std::uintptr_t next_hook = 0x30000;
}

HHOOK SetWindowsHookExA(int id, HOOKPROC proc, HINSTANCE, DWORD)
{
    // Only WH_KEYBOARD hooks are kept; any other type returns null.
    if (id != WH_KEYBOARD || !proc) {
        return nullptr;
    }
    // Hook handles step by 2 from a fixed start, and later entries in the list are newer.
    HHOOK h = reinterpret_cast<HHOOK>(next_hook += 2);
    keyboard_hooks().push_back(Hook{h, proc});
    return h;
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    auto& hooks = keyboard_hooks();
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    if (it == hooks.end()) {
        return FALSE;
    }
    hooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wparam, LPARAM lparam)
{
    auto& hooks = keyboard_hooks();
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    // The next hook is the older neighbour in the list; the oldest hook gets 0, as if no hook took
    // the key.
    if (it == hooks.end() || it == hooks.begin()) {
        return 0;
    }
    Hook next = *(it - 1);
    return next.proc(code, wparam, lparam);
}

DWORD GetCurrentThreadId(void)
{
    // A hash of the thread id, truncated to 32 bits; it stays the same for a given thread within a
    // run.
    return static_cast<DWORD>(std::hash<std::thread::id>()(std::this_thread::get_id()));
}
