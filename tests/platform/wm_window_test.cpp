// The window manager's core: classes, creation, the queue, sending, window
// longs, timers, destruction, geometry and clipping.
#include "tests/platform/wm_fixture.h"

#include <algorithm>

#include "platform/internal/os_events.h"
#include "tests/message_sequence.h"

namespace {

// The class has only the given name, style and Recorder::proc, with every other field zero;
// RegisterClassExA returns 0 when the name is already registered.
ATOM register_plain(const char* name, UINT style = 0)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = Recorder::proc;
    wc.lpszClassName = name;
    return RegisterClassExA(&wc);
}

// Asks h's own window procedure for the hit code at screen point (x,y), which is packed into
// lParam.
LRESULT nc_hit(HWND h, int x, int y)
{
    return SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(x, y));
}

}  // namespace

TEST_F(Wm_test, ClassNamesCompareWithoutCaseAndDoubleClicksNeedTheClassStyle)
{
    ASSERT_NE(register_plain("MixedCase", 0), 0);
    // The names differ only in case, so the second registration fails and returns 0.
    EXPECT_EQ(register_plain("MIXEDCASE", 0), 0) << "the same name in other letters is the same class";
    ASSERT_NE(register_plain("WithDoubleClicks", CS_DBLCLKS), 0);

    struct Case {
        const char* cls;
        UINT second;
    } cases[] = {{"mixedcase", WM_LBUTTONDOWN}, {"WITHDOUBLECLICKS", WM_LBUTTONDBLCLK}};
    for (const Case& c : cases) {
        HWND h = CreateWindowExA(
            0, c.cls, "", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(h) << c.cls;
        Recorder::log.clear();
        w32test::double_click(h, 20, 20);
        w32test::pump();
        std::vector<UINT> clicks;
        // Only presses and double clicks are kept; moves and releases are filtered out.
        for (UINT m : Recorder::messages(h)) {
            if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) {
                clicks.push_back(m);
            }
        }
        EXPECT_TRUE(message_sequence(clicks, {WM_LBUTTONDOWN, c.second})) << c.cls;
        DestroyWindow(h);
    }
    char name[32];
    HWND h = CreateWindowExA(0, "MIXEDcase", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    GetClassNameA(h, name, sizeof name);
    // GetClassNameA gives the spelling used at registration, not the one used to create the
    // window.
    EXPECT_STREQ(name, "MixedCase");
    EXPECT_FALSE(UnregisterClassA("mixedCASE", nullptr)) << "a class in use stays";
    DestroyWindow(h);
    // With the last window of the class gone, unregistering succeeds, under yet another spelling.
    EXPECT_TRUE(UnregisterClassA("mixedCASE", nullptr));
}

TEST_F(Wm_test, CreationSendsItsMessagesInOrderAndCreateCanRefuse)
{
    HWND parent = top();
    Recorder::log.clear();
    HWND c = child(parent, 7, 10, 10, 50, 40);
    ASSERT_TRUE(c);
    EXPECT_TRUE(message_sequence(Recorder::messages(c), {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    auto parent_msgs = Recorder::messages(parent);
    // Creating a child sends its parent WM_PARENTNOTIFY.
    EXPECT_NE(std::find(parent_msgs.begin(), parent_msgs.end(), WM_PARENTNOTIFY), parent_msgs.end());

    // Returning -1 from WM_CREATE refuses creation: child() returns null, and the half-made window
    // still receives WM_DESTROY and WM_NCDESTROY.
    Recorder::handler = [](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
        if (m != WM_CREATE) {
            return false;
        }
        r = -1;
        return true;
    };
    Recorder::log.clear();
    EXPECT_EQ(child(parent, 8, 0, 0, 10, 10), nullptr);
    std::vector<UINT> refused;
    for (const Seen& s : Recorder::log) {
        // The parent's own messages are left out, so refused holds only the refused window's
        // messages.
        if (s.hwnd != parent) {
            refused.push_back(s.msg);
        }
    }
    EXPECT_TRUE(message_sequence(refused, {WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(Wm_test, QueueGivesPostedThenInputThenPaintThenTimers)
{
    HWND h = top();
    SetFocus(h);
    w32test::pump();
    // The 50 ms timer is due before anything else is queued, yet it must still come out last.
    SetTimer(h, 1, 50, nullptr);
    w32test::advance_clock(50);
    InvalidateRect(h, nullptr, TRUE);
    w32test::key_down('A');
    PostMessageA(h, WM_USER, 1, 0);
    PostMessageA(h, WM_USER, 2, 0);

    std::vector<std::pair<UINT, WPARAM>> order;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        // wParam is kept only for WM_USER and WM_KEYDOWN; 0 is stored for the others, so the
        // comparison does not depend on their values.
        order.emplace_back(m.message, m.message == WM_USER || m.message == WM_KEYDOWN ? m.wParam : 0);
        DispatchMessageA(&m);  // paints, so WM_PAINT comes once
    }
    std::vector<std::pair<UINT, WPARAM>> want
        = {{WM_USER, 1}, {WM_USER, 2}, {WM_KEYDOWN, 'A'}, {WM_PAINT, 0}, {WM_TIMER, 0}};
    EXPECT_EQ(order, want);
}

TEST_F(Wm_test, SendMessageIsSynchronousAndReentrant)
{
    HWND a = top();
    HWND b = child(a, 1, 0, 0, 10, 10);
    std::vector<std::string> trace;
    // a's WM_USER sends WM_USER+1 to b, which sends WM_USER+2 back to a before either has
    // returned. With wp 5, b gets 6 and a gets 7; the innermost call returns 7, b returns 7+1=8,
    // and a returns 8*10=80.
    Recorder::handler = [&](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT& r) {
        if (m < WM_USER || m > WM_USER + 10) {
            return false;
        }
        trace.push_back((h == a ? "a" : "b") + std::to_string(m - WM_USER) + ">");
        if (m == WM_USER && h == a) {
            r = SendMessageA(b, WM_USER + 1, wp + 1, 0) * 10;
        } else if (m == WM_USER + 1) {
            r = SendMessageA(a, WM_USER + 2, wp + 1, 0) + 1;
        } else {
            r = static_cast<LRESULT>(wp);
        }
        trace.push_back("<" + std::string(h == a ? "a" : "b") + std::to_string(m - WM_USER));
        return true;
    };
    EXPECT_EQ(SendMessageA(a, WM_USER, 5, 0), (7 + 1) * 10);
    // Each nested handler is entered and left inside the one that sent to it.
    EXPECT_EQ(trace, (std::vector<std::string>{"a0>", "b1>", "a2>", "<a2", "<b1", "<a0"}));
    // A handle that names no window gives 0.
    EXPECT_EQ(SendMessageA(reinterpret_cast<HWND>(0x1234), WM_USER, 0, 0), 0) << "no such window";
}

namespace {
// The procedure that sub_proc replaced; the test sets it before any message can reach sub_proc.
WNDPROC previous_proc;
std::vector<UINT> sub_seen;
// Records every message it sees; apart from WM_USER+5, each one is passed on to previous_proc
// through CallWindowProcA.
LRESULT CALLBACK sub_proc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    sub_seen.push_back(m);
    if (m == WM_USER + 5) {
        return 55;  // taken here, never reaches the class procedure
    }
    return CallWindowProcA(previous_proc, h, m, wp, lp);
}
}  // namespace

TEST_F(Wm_test, WindowLongsSubclassAndHoldValues)
{
    HWND h = top();
    sub_seen.clear();
    // SetWindowLongPtrA returns the procedure being replaced, which is the class's Recorder::proc.
    previous_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(sub_proc)));
    EXPECT_EQ(previous_proc, Recorder::proc);
    Recorder::log.clear();
    EXPECT_EQ(SendMessageA(h, WM_USER + 5, 0, 0), 55);
    SendMessageA(h, WM_USER + 6, 0, 0);
    EXPECT_TRUE(message_sequence(sub_seen, {WM_USER + 5, WM_USER + 6}));
    // The recorder sees only WM_USER+6, because sub_proc answered WM_USER+5 itself.
    EXPECT_TRUE(message_sequence(Recorder::messages(h), {WM_USER + 6}));

    SetWindowLongPtrA(h, GWL_USERDATA, -12345678912345LL);
    EXPECT_EQ(GetWindowLongPtrA(h, GWL_USERDATA), -12345678912345LL) << "window longs are pointer-sized";
    // Offset 8 holds a pointer-sized value and reads back the same.
    SetWindowLongPtrA(h, 8, 42);
    EXPECT_EQ(GetWindowLongPtrA(h, 8), 42);
    EXPECT_EQ(SetWindowLongPtrA(h, 16, 1), 0) << "beyond the class's extra bytes";
    EXPECT_EQ(GetWindowLongPtrA(h, GWL_HINSTANCE), 0);

    Recorder::log.clear();
    LONG_PTR style = GetWindowLongPtrA(h, GWL_STYLE);
    SetWindowLongPtrA(h, GWL_STYLE, style & ~WS_THICKFRAME);
    // The style reads back without WS_THICKFRAME, and the change sent WM_STYLECHANGING and then
    // WM_STYLECHANGED.
    EXPECT_EQ(GetWindowLongPtrA(h, GWL_STYLE), style & ~WS_THICKFRAME);
    EXPECT_TRUE(message_sequence(Recorder::messages(h), {WM_STYLECHANGING, WM_STYLECHANGED}));
}

TEST_F(Wm_test, TimersRunOnTheVirtualClock)
{
    HWND h = top();
    w32test::pump();
    static int proc_calls = 0;
    proc_calls = 0;
    // Timer 9 on the window fires every 100 ms; the thread timer fires every 30 ms through a
    // callback, and SetTimer picks its id, which is nonzero on success.
    SetTimer(h, 9, 100, nullptr);
    // The lambda captures nothing, so it converts to a TIMERPROC; proc_calls is static so that it
    // can still be reached from inside.
    UINT_PTR id = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) { ++proc_calls; });
    ASSERT_NE(id, 0u);
    auto timers = [&] {
        int n = 0;
        for (const Seen& s : Recorder::log) {
            n += s.msg == WM_TIMER && s.wp == 9;
        }
        Recorder::log.clear();
        return n;
    };
    w32test::advance_clock(99);
    w32test::pump();
    EXPECT_EQ(timers(), 0);
    // After 99 ms timer 9 is not yet due, and the 30 ms callback ran once rather than three times.
    EXPECT_EQ(proc_calls, 1);
    w32test::advance_clock(1);
    w32test::pump();
    EXPECT_EQ(timers(), 1);
    w32test::advance_clock(1000);
    w32test::pump();
    EXPECT_EQ(timers(), 1) << "a late timer fires once, not once per missed interval";
    EXPECT_TRUE(KillTimer(nullptr, id));
    EXPECT_TRUE(KillTimer(h, 9));
    // Killing the same timer a second time fails.
    EXPECT_FALSE(KillTimer(h, 9));
    w32test::advance_clock(1000);
    w32test::pump();
    EXPECT_EQ(timers(), 0);

    SetTimer(h, 9, 100, nullptr);
    // During 250 ms timer 9 comes due at 100 and at 200, which gives 2.
    w32test::pump_for(250);
    EXPECT_EQ(timers(), 2) << "pump_for runs the virtual clock on, timers firing as they fall due";
    KillTimer(h, 9);

    // A blocking loop with nothing but a timer to wait for moves the clock to it.
    SetTimer(h, 3, 250, nullptr);
    // With only timer 3 pending, GetMessageA moves the virtual clock on exactly 250 ms and returns
    // its WM_TIMER.
    std::uint64_t before = w32test::clock_ms();
    MSG m;
    ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(w32test::clock_ms() - before, 250u);
}

TEST_F(Wm_test, WindowDestroyedInsideANestedModalLoopOutlivesTheDispatch)
{
    HWND h = top();
    HWND kid = child(h, 3, 0, 0, 20, 20);
    bool destroyed_inside = false;
    LONG_PTR after = -1;
    // On h's WM_COMMAND a modal message box runs, and its script posts WM_CLOSE to h and presses
    // OK. The nested loop dispatches the close, so h and its child are destroyed while this
    // handler is still on the stack.
    Recorder::handler = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m == WM_DESTROY && w == h) {
            destroyed_inside = true;
        }
        if (m != WM_COMMAND || w != h) {
            return false;
        }
        w32test::set_modal_script([&](HWND box) {
            PostMessageA(h, WM_CLOSE, 0, 0);
            w32test::press_button(box, IDOK);
        });
        EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_OK), IDOK);
        // The window went away while its own handler still runs.
        EXPECT_TRUE(destroyed_inside);
        EXPECT_FALSE(IsWindow(w));
        // On the destroyed window the set returns 0 and the get reads 0, and the send to the
        // destroyed child returns 0; after carries the set's result out for the check once
        // SendMessageA returns.
        after = SetWindowLongPtrA(w, GWL_USERDATA, 7);
        EXPECT_EQ(GetWindowLongPtrA(w, GWL_USERDATA), 0);
        EXPECT_EQ(SendMessageA(kid, WM_USER, 0, 0), 0);
        return true;
    };
    SendMessageA(h, WM_COMMAND, 1, 0);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(IsWindow(kid));
}

TEST_F(Wm_test, FramedAndChildWindowsReportConsistentRectangles)
{
    // The window rectangle runs from (100,50) to (400,250).
    HWND h = top(100, 50, 300, 200);
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.bottom, 250);
    RECT c;
    GetClientRect(h, &c);
    RECT adjusted = c;
    // Adjusting the client rectangle by the WS_OVERLAPPEDWINDOW frame gives back 300x200.
    // adjusted.left and adjusted.top come out negative, the frame's thickness, so the client
    // origin is at 100 - adjusted.left and 50 - adjusted.top.
    AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, FALSE, 0);
    EXPECT_EQ(adjusted.right - adjusted.left, 300);
    EXPECT_EQ(adjusted.bottom - adjusted.top, 200);
    POINT p{0, 0};
    ClientToScreen(h, &p);
    EXPECT_EQ(p.x, 100 - adjusted.left);
    EXPECT_EQ(p.y, 50 - adjusted.top);

    HWND kid = CreateWindowExA(
        WS_EX_CLIENTEDGE, "Recorder", "", WS_CHILD | WS_VISIBLE, 20, 30, 60, 40, h, nullptr, nullptr, nullptr);
    GetClientRect(kid, &c);
    // WS_EX_CLIENTEDGE takes 2 pixels from each side, so 60x40 becomes 56x36, and the child's
    // client point (1,1) maps to (23,33) in h.
    EXPECT_EQ(c.right, 56);
    EXPECT_EQ(c.bottom, 36);
    POINT q{1, 1};
    MapWindowPoints(kid, h, &q, 1);
    EXPECT_EQ(q.x, 20 + 2 + 1);
    EXPECT_EQ(q.y, 30 + 2 + 1);
    // (25,35) in h's client falls inside the child, which spans 20..80 by 30..70.
    EXPECT_EQ(ChildWindowFromPoint(h, POINT{25, 35}), kid);
    // The child was created with a null menu handle, so its id is 0.
    EXPECT_EQ(GetDlgItem(h, 0), kid);

    // MoveWindow takes h's client coordinates, so the new screen left is the client origin p.x
    // plus 5.
    MoveWindow(kid, 5, 6, 70, 80, TRUE);
    GetWindowRect(kid, &r);
    EXPECT_EQ(r.left, p.x + 5);
    EXPECT_EQ(r.right - r.left, 70);
}

TEST_F(Wm_test, ChildrenAndSiblingsAreClippedByTheirStyles)
{
    // With WS_CLIPCHILDREN the parent's blue fill leaves the child red; without it, the blue
    // covers the child too.
    struct Case {
        DWORD parent_style;
        bool child_survives;
    } cases[] = {{WS_CLIPCHILDREN, true}, {0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&k - cases));
        HWND p = CreateWindowExA(0, "Recorder", "", WS_POPUP | WS_VISIBLE | k.parent_style, 0, 0, 100, 100, nullptr,
            nullptr, nullptr, nullptr);
        HWND c = child(p, 1, 10, 10, 20, 20);
        w32test::pump();
        HDC dc = GetDC(c);
        RECT all{0, 0, 20, 20};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &all, red);
        ReleaseDC(c, dc);
        dc = GetDC(p);
        RECT whole{0, 0, 100, 100};
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(dc, &whole, blue);
        ReleaseDC(p, dc);
        // (5,5) in the child lies inside it; (5,5) in the parent lies outside the child, at
        // 10..30.
        EXPECT_EQ(w32test::pixel(c, 5, 5), k.child_survives ? RGB(255, 0, 0) : RGB(0, 0, 255)) << k.parent_style;
        EXPECT_EQ(w32test::pixel(p, 5, 5), RGB(0, 0, 255));
        DeleteObject(red);
        DeleteObject(blue);
        DestroyWindow(p);
    }

    // Overlapping siblings: the one lower in the z-order (created later)
    // with WS_CLIPSIBLINGS cannot draw over the one above it.
    HWND p = top();
    // above is created first, so it sits over below where they overlap, from (25,25) to (50,50) in
    // p.
    HWND above = child(p, 1, 0, 0, 50, 50, WS_CLIPSIBLINGS);
    HWND below = child(p, 2, 25, 25, 50, 50, WS_CLIPSIBLINGS);
    w32test::pump();
    HDC dc = GetDC(below);
    // The fill starts at (-30,-30) so that it reaches past below's client area into above and into
    // the parent.
    RECT all{-30, -30, 50, 50};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &all, green);
    ReleaseDC(below, dc);
    DeleteObject(green);
    // above's (40,40) is inside the overlap and keeps its colour; below's (30,30) and (0,30), at
    // (55,55) and (25,55) in p, lie outside above and turn green.
    EXPECT_NE(w32test::pixel(above, 40, 40), RGB(0, 255, 0));
    EXPECT_EQ(w32test::pixel(below, 30, 30), RGB(0, 255, 0));
    EXPECT_EQ(w32test::pixel(below, 0, 30), RGB(0, 255, 0));
    EXPECT_NE(w32test::pixel(p, 10, 10), RGB(0, 255, 0)) << "never outside its own window";
}

TEST_F(Wm_test, PaintingErasesWithTheClassBackgroundAndValidates)
{
    HWND h
        = CreateWindowExA(0, "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    w32test::pump();
    HDC dc = GetDC(h);
    RECT all{0, 0, 50, 50};
    // The black fill goes through GetDC, outside any paint, before a 10x10 part is invalidated.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(h, dc);
    RECT part{10, 10, 20, 20};
    // Runs any pending paints first, so that only the single WM_PAINT for the part follows.
    w32test::pump();
    InvalidateRect(h, &part, TRUE);
    Recorder::log.clear();
    w32test::pump();
    EXPECT_TRUE(message_sequence(Recorder::messages(h), {WM_PAINT}));
    EXPECT_EQ(w32test::pixel(h, 15, 15), RGB(255, 255, 255)) << "erased with COLOR_WINDOW";
    EXPECT_EQ(w32test::pixel(h, 5, 5), RGB(0, 0, 0)) << "outside the update region";
    EXPECT_FALSE(GetUpdateRect(h, nullptr, FALSE));
}

TEST_F(Wm_test, FocusActivationAndCapture)
{
    HWND a = top(0, 0);
    HWND b = top(400, 0);
    HWND edit = child(a, 1, 0, 0, 10, 10);
    w32test::pump();
    // b was shown after a, so b is active.
    EXPECT_EQ(GetActiveWindow(), b) << "the window shown last is active";
    Recorder::log.clear();
    SetFocus(edit);
    EXPECT_EQ(GetActiveWindow(), a) << "focusing a child activates its top-level window";
    EXPECT_EQ(GetFocus(), edit);
    auto msgs = Recorder::messages();
    // Gives the index of the first log entry for (h,m), or -1 if there is none.
    auto pos = [&](HWND h, UINT m) {
        for (std::size_t i = 0; i < Recorder::log.size(); ++i) {
            if (Recorder::log[i].hwnd == h && Recorder::log[i].msg == m) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    // b's WM_ACTIVATE (deactivation) comes before a's activation, and a's activation before edit
    // gets the focus.
    EXPECT_LT(pos(b, WM_ACTIVATE), pos(a, WM_ACTIVATE));
    EXPECT_LT(pos(a, WM_ACTIVATE), pos(edit, WM_SETFOCUS));

    DestroyWindow(edit);
    EXPECT_EQ(GetFocus(), a) << "focus falls back to the parent";

    SetCapture(a);
    Recorder::log.clear();
    // While a holds the capture, a move at screen (600,50), which is over b, must go to a; the
    // loop keeps the window of the last WM_MOUSEMOVE.
    w32test::mouse_screen(WM_MOUSEMOVE, 600, 50);  // over b
    w32test::pump();
    HWND moved_to = nullptr;
    for (const Seen& s : Recorder::log) {
        if (s.msg == WM_MOUSEMOVE) {
            moved_to = s.hwnd;
        }
    }
    EXPECT_EQ(moved_to, a);
    ReleaseCapture();
    // Releasing the capture leaves WM_CAPTURECHANGED as a's last message.
    EXPECT_EQ(Recorder::messages(a).back(), WM_CAPTURECHANGED);
    EXPECT_EQ(GetCapture(), nullptr);

    w32test::key_down(VK_SHIFT);
    w32test::pump();
    // A negative GetKeyState means the key is down, as the queued input leaves it once pumped.
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    w32test::key_up(VK_SHIFT);
    w32test::pump();
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

// The OS stacks its windows as the layer does: a window put on top comes up
// there too (showing alone would leave it where it was), and topmost ones
// stay above a window that is activated.
TEST_F(Wm_test, TheDisplayShowsTopmostWindowsAboveTheOthers)
{
    HWND a = top(100, 100, 300, 200);
    HWND tip = CreateWindowExA(0, "Recorder", "", WS_POPUP, 0, 0, 0, 0, a, nullptr, nullptr, nullptr);
    // HWND_TOPMOST raises the tip above ordinary windows, and SWP_NOACTIVATE leaves the active
    // window as it was.
    auto show_tip = [&] { SetWindowPos(tip, HWND_TOPMOST, 150, 150, 60, 20, SWP_SHOWWINDOW | SWP_NOACTIVATE); };
    show_tip();
    EXPECT_EQ(tip, w32test::shown_at(160, 160));
    HWND b = top(120, 120, 300, 200);
    ASSERT_EQ(b, GetActiveWindow());
    // (200,250) lies in both a and b, and shows whichever of the two was activated last; (160,160)
    // stays on the tip throughout.
    EXPECT_EQ(b, w32test::shown_at(200, 250));
    EXPECT_EQ(tip, w32test::shown_at(160, 160)) << "over a window made and activated after it";
    SetActiveWindow(a);
    EXPECT_EQ(a, w32test::shown_at(200, 250));
    EXPECT_EQ(tip, w32test::shown_at(160, 160)) << "over a window activated again";

    // Hides the tip without moving it in the z-order; show_tip then brings it up again over b,
    // which was activated meanwhile.
    SetWindowPos(tip, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(a, w32test::shown_at(160, 160));
    SetActiveWindow(b);
    show_tip();
    EXPECT_EQ(tip, w32test::shown_at(160, 160)) << "shown again over the window that came up meanwhile";
}

namespace {

// The pointer moved onto the window, which asks to hear when it leaves.
bool track_pointer_from_inside(HWND window)
{
    w32test::mouse_move(window, 20, 20);
    w32test::pump();
    // Moves to (20,20) in window and pumps first, then asks for a WM_MOUSELEAVE; the result is
    // whether TrackMouseEvent accepted the request.
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, window, 0};
    return TrackMouseEvent(&tme) != FALSE;
}

}  // namespace

// A disabled window takes no mouse: the window in it that asked to hear the
// pointer leave hears it then, once.
TEST_F(Wm_test, DisablingAWindowEndsTheMouseTrackingInsideIt)
{
    HWND t = top(100, 100, 300, 200);
    HWND pane = child(t, 1, 10, 10, 100, 50);
    HWND other = top(500, 500, 100, 100);
    const struct {
        const char* name;
        HWND disabled;
        int leaves;
    } cases[] = {{"another window", other, 0}, {"its top-level window", t, 1}};
    // Disabling an unrelated window sends no leave and leaves the tracking on the pane. Disabling
    // the pane's top-level window sends one leave and ends the tracking, which TME_QUERY shows as
    // a null hwndTrack.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(track_pointer_from_inside(pane));
        Recorder::log.clear();
        EnableWindow(c.disabled, FALSE);
        w32test::pump();
        // The window is enabled again each time, so the next row starts with every window enabled.
        EnableWindow(c.disabled, TRUE);
        w32test::pump();
        auto seen = Recorder::messages(pane);
        EXPECT_EQ(c.leaves, std::count(seen.begin(), seen.end(), static_cast<UINT>(WM_MOUSELEAVE)));
        TRACKMOUSEEVENT query{sizeof query, TME_QUERY, nullptr, 0};
        TrackMouseEvent(&query);
        EXPECT_EQ(c.leaves ? nullptr : pane, query.hwndTrack);
    }
}

// The OS reports the pointer leaving one of the program's windows, and no
// moves over other programs' windows or the desktop: the window tracking the
// pointer hears that it left unless the pointer went onto another window of
// the program, even one that lets the mouse through to the tracking window
// (a tip shown under the pointer).
TEST_F(Wm_test, ThePointerLeavingForOtherProgramsEndsTheMouseTracking)
{
    HWND t = top(100, 100, 300, 200);
    HWND pane = child(t, 1, 10, 10, 100, 50);
    HWND tip = CreateWindowExA(0, "Recorder", "", WS_POPUP, 0, 0, 0, 0, t, nullptr, nullptr, nullptr);
    // The tip sits at screen 115..175 by 115..135, over the pane.
    SetWindowPos(tip, HWND_TOPMOST, 115, 115, 60, 20, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // The tip answers HTTRANSPARENT, so the mouse passes through it to the window underneath.
    Recorder::handler = [tip](HWND h, UINT m, WPARAM, LPARAM, LRESULT& r) {
        if (h == tip && m == WM_NCHITTEST) {
            r = HTTRANSPARENT;
            return true;
        }
        return false;
    };
    // Each row re-arms the tracking, captures if it is told to, then reports the OS pointer
    // leaving t for the point c.to. There is one leave for the desktop or another program's
    // window, and none onto the program's own tip or while the mouse is captured.
    const struct {
        const char* name;
        POINT to;
        bool captured;
        int leaves;
    } cases[] = {
        {"to the desktop", {20, 20}, false, 1},
        {"onto a window of another program over its own", {150, 150}, false, 1},
        {"onto a tip of its own over the pane", {120, 120}, false, 0},
        {"to the desktop while the mouse is captured", {20, 20}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(track_pointer_from_inside(pane));
        if (c.captured) {
            SetCapture(pane);
        }
        Recorder::log.clear();
        w32i::os_mouse_left(t, c.to);
        w32test::pump();
        auto seen = Recorder::messages(pane);
        EXPECT_EQ(c.leaves, std::count(seen.begin(), seen.end(), static_cast<UINT>(WM_MOUSELEAVE)));
        // The capture is released and pumped so that the next row starts uncaptured.
        ReleaseCapture();
        w32test::pump();
    }
}

TEST_F(Wm_test, TopLevelWindowsMoveSizeAndCloseWithTheMouse)
{
    HWND h = top(100, 100, 300, 200);
    // Sets a minimum tracking size of 250x150 and returns false, so default handling still runs.
    Recorder::handler = [](HWND, UINT m, WPARAM, LPARAM lp, LRESULT&) {
        if (m == WM_GETMINMAXINFO) {
            auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
            mmi->ptMinTrackSize = POINT{250, 150};
        }
        return false;
    };
    w32test::pump();
    // Drag the caption.
    w32test::mouse_screen(WM_MOUSEMOVE, 150, 110);
    // Dragging the caption from (150,110) to (200,140) moves the window by (50,30), to (150,130),
    // and keeps its width of 300.
    w32test::mouse_screen(WM_LBUTTONDOWN, 150, 110);
    w32test::mouse_screen(WM_MOUSEMOVE, 200, 140);
    w32test::mouse_screen(WM_LBUTTONUP, 200, 140);
    w32test::pump();
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 130);
    EXPECT_EQ(r.right - r.left, 300);

    // Drag the bottom-right corner inwards past the minimum tracking size.
    w32test::mouse_screen(WM_LBUTTONDOWN, r.right - 1, r.bottom - 1);
    // Moving the bottom-right corner 200 left and 150 up would leave 100x50; the minimum holds it
    // at 250x150, and the left edge stays at 150.
    w32test::mouse_screen(WM_MOUSEMOVE, r.right - 200, r.bottom - 150);
    w32test::mouse_screen(WM_LBUTTONUP, r.right - 200, r.bottom - 150);
    w32test::pump();
    RECT s;
    GetWindowRect(h, &s);
    EXPECT_EQ(s.left, 150);
    EXPECT_EQ(s.right - s.left, 250);
    EXPECT_EQ(s.bottom - s.top, 150);
    auto sizes = Recorder::messages(h);
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), WM_EXITSIZEMOVE), sizes.end());

    // The close box, drawn by the layer in the caption.
    int close_x = s.right - 4 - 2 - 8, close_y = s.top + 4 + 9;
    // The point is 14 pixels in from the window's right edge and 13 down from its top, inside the
    // close box; clicking it destroys h.
    w32test::mouse_screen(WM_MOUSEMOVE, close_x, close_y);
    w32test::mouse_screen(WM_LBUTTONDOWN, close_x, close_y);
    w32test::mouse_screen(WM_LBUTTONUP, close_x, close_y);
    w32test::pump();
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(Wm_test, MaximizeFillsTheWorkAreaAndRestoreGoesBack)
{
    HWND h = top(100, 100, 300, 200);
    w32test::pump();
    Recorder::log.clear();
    // Maximizing sends exactly one WM_SIZE, with SIZE_MAXIMIZED; the left, right and bottom edges
    // then match the work area.
    ShowWindow(h, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(h));
    RECT r, work;
    GetWindowRect(h, &r);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(r.left, work.left);
    EXPECT_EQ(r.right, work.right);
    EXPECT_EQ(r.bottom, work.bottom);
    int sizes = 0;
    for (const Seen& s : Recorder::log) {
        if (s.msg == WM_SIZE) {
            ++sizes;
            EXPECT_EQ(s.wp, static_cast<WPARAM>(SIZE_MAXIMIZED));
        }
    }
    EXPECT_EQ(sizes, 1);
    EXPECT_EQ(nc_hit(h, r.right - 1, r.bottom - 1), HTBORDER) << "no sizing while maximized";

    ShowWindow(h, SW_RESTORE);
    // Restoring returns the window to 100..400.
    EXPECT_FALSE(IsZoomed(h));
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right, 400);

    // A double click on the caption maximizes too.
    w32test::mouse_screen(WM_LBUTTONDOWN, 200, 110);
    // Two press-and-release pairs at the same caption point make a double click.
    w32test::mouse_screen(WM_LBUTTONUP, 200, 110);
    w32test::mouse_screen(WM_LBUTTONDOWN, 200, 110);
    w32test::mouse_screen(WM_LBUTTONUP, 200, 110);
    w32test::pump();
    EXPECT_TRUE(IsZoomed(h));
}

namespace {
// Keys that inner saw while going down; a clear bit 31 in lParam marks a key being pressed.
std::vector<WPARAM> hooked_keys;
HHOOK inner_hook, outer_hook;
LRESULT CALLBACK inner(int code, WPARAM wp, LPARAM lp)
{
    if (code == HC_ACTION && !(lp & (1u << 31))) {
        hooked_keys.push_back(wp);
    }
    // Returning nonzero takes the key before any window gets it; every other key is passed on down
    // the chain.
    return wp == VK_F5 ? 1 : CallNextHookEx(inner_hook, code, wp, lp);  // F5 never reaches a window
}
LRESULT CALLBACK outer(int code, WPARAM wp, LPARAM lp)
{
    // outer only passes each key on; installed last, it is called first.
    return CallNextHookEx(outer_hook, code, wp, lp);
}
}  // namespace

TEST_F(Wm_test, KeyboardHooksSeeKeysFirstAndMayTakeThem)
{
    HWND h = top();
    SetFocus(h);
    w32test::pump();
    hooked_keys.clear();
    // Both hooks are for this thread only.
    inner_hook = SetWindowsHookExA(WH_KEYBOARD, inner, nullptr, GetCurrentThreadId());
    outer_hook = SetWindowsHookExA(WH_KEYBOARD, outer, nullptr, GetCurrentThreadId());
    Recorder::log.clear();
    w32test::key(VK_F5);
    w32test::key(VK_F6);
    w32test::pump();
    EXPECT_EQ(hooked_keys, (std::vector<WPARAM>{VK_F5, VK_F6})) << "through the outer hook to the inner one";
    std::vector<WPARAM> reached;
    for (const Seen& s : Recorder::log) {
        if (s.msg == WM_KEYDOWN) {
            reached.push_back(s.wp);
        }
    }
    // Only F6 arrives as a WM_KEYDOWN.
    EXPECT_EQ(reached, (std::vector<WPARAM>{VK_F6}));
    EXPECT_TRUE(UnhookWindowsHookEx(outer_hook));
    EXPECT_TRUE(UnhookWindowsHookEx(inner_hook));
    // Unhooking the same hook a second time fails.
    EXPECT_FALSE(UnhookWindowsHookEx(inner_hook));
}

TEST_F(Wm_test, TheCaretBlinksAndStaysOutOfPainting)
{
    HWND h
        = CreateWindowExA(0, "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, nullptr, nullptr, nullptr);
    w32test::pump();
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    // A solid caret 2 wide and 16 tall; at (10,5) it covers x 10..11 and y 5..20, so (11,20) is
    // inside it and (12,5) is not.
    ASSERT_TRUE(CreateCaret(h, nullptr, 2, 16));
    SetCaretPos(10, 5);
    EXPECT_EQ(w32test::pixel(h, 10, 5), white) << "created hidden";
    ShowCaret(h);
    EXPECT_EQ(w32test::pixel(h, 11, 20), black);
    EXPECT_EQ(w32test::pixel(h, 12, 5), white);
    // Each blink time switches the caret to its other state.
    w32test::pump_for(GetCaretBlinkTime());
    EXPECT_EQ(w32test::pixel(h, 10, 5), white) << "blinked off";
    w32test::pump_for(GetCaretBlinkTime());
    EXPECT_EQ(w32test::pixel(h, 10, 5), black) << "and on again";

    // Painting over it leaves exactly one caret.
    InvalidateRect(h, nullptr, TRUE);
    // After a repaint of the whole window the caret is still drawn, and moving it clears its old
    // place.
    w32test::pump();
    EXPECT_EQ(w32test::pixel(h, 10, 5), black);
    SetCaretPos(30, 5);
    EXPECT_EQ(w32test::pixel(h, 10, 5), white);
    EXPECT_EQ(w32test::pixel(h, 30, 5), black);
    HideCaret(h);
    EXPECT_EQ(w32test::pixel(h, 30, 5), white);
    DestroyWindow(h);
    // DestroyCaret fails because the caret was destroyed along with its window.
    EXPECT_FALSE(DestroyCaret()) << "the caret went with its window";
}

TEST_F(Wm_test, RedrawOffStopsPaintingWithoutHidingTheWindow)
{
    HWND p = top();
    HWND c = child(p, 1, 0, 0, 50, 50);
    w32test::pump();
    Recorder::log.clear();
    // With redraw off, invalidating the child gives it nothing but the WM_SETREDRAW itself.
    SendMessageA(c, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(c, nullptr, TRUE);
    w32test::pump();
    EXPECT_TRUE(message_sequence(Recorder::messages(c), {WM_SETREDRAW})) << "no WM_SHOWWINDOW, no painting";
    SendMessageA(c, WM_SETREDRAW, TRUE, 0);
    EXPECT_TRUE(IsWindowVisible(c));
    InvalidateRect(c, nullptr, TRUE);
    w32test::pump();
    auto msgs = Recorder::messages(c);
    // With redraw on again and the window invalidated anew, the child's last message is WM_PAINT.
    EXPECT_EQ(msgs.back(), WM_PAINT);
}

TEST_F(Wm_test, TheTextBeingComposedShowsAtTheCaretUntilCommitted)
{
    HWND h = top(100, 100);
    SetFocus(h);
    CreateCaret(h, nullptr, 1, 14);
    SetCaretPos(30, 20);
    ShowCaret(h);
    w32test::pump();
    // The composition window is found by the name IME, and its top-left corner must sit at the
    // caret's screen position.
    w32test::compose("にほん", 4);
    w32test::pump();
    HWND ime = w32test::find_window("IME");
    ASSERT_TRUE(ime);
    POINT caret{30, 20};
    ClientToScreen(h, &caret);
    RECT r;
    GetWindowRect(ime, &r);
    EXPECT_EQ(r.left, caret.x);
    EXPECT_EQ(r.top, caret.y);
    EXPECT_EQ(GetActiveWindow(), h) << "the composition window never takes the activation";
    EXPECT_EQ(GetFocus(), h);

    Recorder::log.clear();
    // Typing the text commits the composition, which ends it; each double-byte character then
    // arrives as two WM_CHAR.
    w32test::type("日本");
    w32test::pump();
    EXPECT_FALSE(w32test::find_window("IME")) << "a commit ends composing";
    std::string chars;
    for (const Seen& s : Recorder::log) {
        if (s.msg == WM_CHAR) {
            // Each wParam is cut to one char, so the bytes join back into the committed string.
            chars += static_cast<char>(s.wp);
        }
    }
    EXPECT_EQ(chars, "日本") << "a double-byte character comes as two WM_CHAR, lead byte first";
}

TEST_F(Wm_test, DroppedFilesReachTheNearestWindowThatAcceptsThem)
{
    HWND frame = top();
    HWND pane = child(frame, 1, 0, 0, 100, 100);
    // Only the frame accepts files, so a drop on the pane goes to the frame. The pane sits at
    // (0,0) in the frame, so the pane's (10,20) is also (10,20) in the frame's client area.
    DragAcceptFiles(frame, TRUE);
    std::vector<std::string> got;
    POINT at{};
    BOOL inside = FALSE;
    HWND receiver = nullptr;
    Recorder::handler = [&](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT&) {
        if (m != WM_DROPFILES) {
            return false;
        }
        receiver = h;
        HDROP d = reinterpret_cast<HDROP>(wp);
        // Index 0xFFFFFFFF asks for the number of files; for each file, the length asked for with
        // a null buffer must equal the length copied.
        UINT n = DragQueryFileA(d, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < n; ++i) {
            char path[260];
            EXPECT_EQ(DragQueryFileA(d, i, nullptr, 0), DragQueryFileA(d, i, path, sizeof path));
            got.push_back(path);
        }
        inside = DragQueryPoint(d, &at);
        // DragFinish releases the drop handle once the files and the point have been read.
        DragFinish(d);
        return true;
    };
    w32test::drop_files(pane, 10, 20, {"/home/user/リーグ.dat", "/tmp/b.dat"});
    w32test::pump();
    EXPECT_EQ(receiver, frame) << "the pane does not accept files; its frame does";
    EXPECT_EQ(got, (std::vector<std::string>{"/home/user/リーグ.dat", "/tmp/b.dat"}));
    EXPECT_TRUE(inside);
    EXPECT_EQ(at.x, 10);
    EXPECT_EQ(at.y, 20);

    // With no window accepting files, no one gets WM_DROPFILES.
    DragAcceptFiles(frame, FALSE);
    receiver = nullptr;
    w32test::drop_files(pane, 10, 20, {"/tmp/c.dat"});
    w32test::pump();
    EXPECT_EQ(receiver, nullptr);
}
