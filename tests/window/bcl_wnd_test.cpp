// Window objects: message maps, results, creation, registration failures,
// the window map, the wrappers; and the iteration cursors.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "tests/window/wnd_fixture.h"
#include "window/bcl_itr.h"
#include "window/bcl_wnd.h"

namespace {

// Registers its class once per process, as the program's classes do.
class Probe : public Bcl_wnd {
public:
    // The names of the handlers run, in order, with the argument each one records.
    std::vector<std::string> calls;
    // What user() sets as the result of WM_USER.
    LRESULT next_result = 0;
    bool created_with_handle = false;

    Probe()
    {
        // Two entries for WM_SIZE: the tests expect only the first, first_size, to run.
        add_message(WM_SIZE, &Probe::first_size);
        add_message(WM_SIZE, &Probe::second_size);
        add_command(3806, &Probe::command);
        add_message(WM_USER, &Probe::user);
        add_message(WM_GETMINMAXINFO, &Probe::min_max);
        add_message(WM_PAINT, &Probe::paint);
        set_style(WS_POPUP);
        set_title("プローブ");
    }
    bool make(int w = 200, int h = 100)
    {
        // Static, so the class is registered once per process; if registration failed, create is
        // not tried.
        static bool registered = register_class("ProbeWindow", nullptr, false);
        class_name_ = "ProbeWindow";
        return registered && create(nullptr, 10, 20, w, h);
    }
    void on_create(WPARAM, LPARAM) override
    {
        // Records whether the handle is already known when on_create runs. The -1 result checks
        // that WM_CREATE ignores it.
        created_with_handle = get_hwnd() != nullptr;
        set_result(-1);  // would refuse creation if it were returned
    }
    void first_size(WPARAM, LPARAM lp) { calls.push_back("size1:" + std::to_string(LOWORD(lp))); }
    void second_size(WPARAM, LPARAM) { calls.push_back("size2"); }
    void command(WPARAM wp, LPARAM) { calls.push_back("cmd:" + std::to_string(HIWORD(wp))); }
    void user(WPARAM, LPARAM) { set_result(next_result); }
    void min_max(WPARAM, LPARAM) { calls.push_back("minmax"); }
    void paint(WPARAM, LPARAM) { calls.push_back("paint"); }
};

}  // namespace

TEST_F(Wnd_test, FirstMatchingEntryRunsAndCommandsMatchOnTheLowWordOnly)
{
    Probe p;
    ASSERT_TRUE(p.make());
    EXPECT_TRUE(p.created_with_handle);
    EXPECT_EQ(Bcl_wnd::window_map.at(p.get_hwnd()), &p);
    p.calls.clear();
    // Moving to width 120 sends WM_SIZE with client width 120, so "size1:120" is logged before the
    // explicit 77.
    p.move(0, 0, 120, 50);
    p.send_message(WM_SIZE, SIZE_RESTORED, MAKELPARAM(77, 5));
    // High words 0, 1 and 0x300 all match entry 3806, logged as 0, 1 and 768; 3807 matches nothing
    // and is not logged.
    for (WORD code : {0, 1, 0x300}) {
        p.send_message(WM_COMMAND, MAKEWPARAM(3806, code), 0);
    }
    p.send_message(WM_COMMAND, MAKEWPARAM(3807, 0), 0);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"size1:120", "size1:77", "cmd:0", "cmd:1", "cmd:768"}));
}

TEST_F(Wnd_test, ResultsLastForOneMessageAndCreationIsNeverRefused)
{
    Probe p;
    ASSERT_TRUE(p.make()) << "on_create's result is not returned for WM_CREATE";
    p.next_result = 42;
    EXPECT_EQ(p.send_message(WM_USER, 0, 0), 42);
    // A value above 32 bits must come back whole, so the result is kept at full LRESULT width.
    p.next_result = static_cast<LRESULT>(0x123456789LL);  // handles and brushes are pointer-sized
    EXPECT_EQ(p.send_message(WM_USER, 0, 0), static_cast<LRESULT>(0x123456789LL));
    p.next_result = 0;
    p.set_result(9);  // set outside a handler: returned by the next handled message only
    EXPECT_EQ(p.send_message(WM_COMMAND, MAKEWPARAM(3806, 0), 0), 9);
    // The 9 was used up by the first command; the second returns 0.
    EXPECT_EQ(p.send_message(WM_COMMAND, MAKEWPARAM(3806, 0), 0), 0);
}

TEST_F(Wnd_test, UnhandledMessagesGetDefaultProcessingAndHandledOnesDoNot)
{
    Probe p;
    ASSERT_TRUE(p.make());
    // Probe has no WM_GETTEXT entry, so the title set in the constructor comes from default
    // processing.
    EXPECT_EQ(p.get_text(), Bcl_str("プローブ")) << "WM_GETTEXT reaches DefWindowProcA";
    EXPECT_TRUE(p.set_text("別の題"));
    EXPECT_EQ(p.get_text(), Bcl_str("別の題"));
    w32test::pump();
    p.calls.clear();
    p.invalidate(true);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
    DispatchMessageA(&m);
    RECT r;
    // The paint handler only logs and never validates, so the update region remains after
    // WM_PAINT. ValidateRect then clears it so no further WM_PAINT follows.
    EXPECT_TRUE(GetUpdateRect(p.get_hwnd(), &r, FALSE)) << "a WM_PAINT handler must validate itself";
    ValidateRect(p.get_hwnd(), nullptr);
    EXPECT_EQ(p.calls.front(), "paint");
}

TEST_F(Wnd_test, MinMaxEntryWorksOnlyAfterCreation)
{
    Probe p;
    ASSERT_TRUE(p.make());
    // The entry exists from the constructor, yet WM_GETMINMAXINFO sent during creation is expected
    // not to reach it; one sent afterwards does.
    EXPECT_EQ(std::count(p.calls.begin(), p.calls.end(), "minmax"), 0) << "not registered during creation";
    MINMAXINFO mmi{};
    p.send_message(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(std::count(p.calls.begin(), p.calls.end(), "minmax"), 1);
}

TEST_F(Wnd_test, TheWrappersReportRectanglesVisibilityAndEnabling)
{
    Probe p;
    ASSERT_TRUE(p.make(200, 100));
    RECT c = p.get_client_rect();
    // The rectangle wrappers give the last pixel inclusive: 199 and 99 for a 200 by 100 client,
    // while the widths stay 200 and 100.
    EXPECT_EQ(c.right, 199);
    EXPECT_EQ(c.bottom, 99);
    EXPECT_EQ(p.get_client_width(), 200);
    RECT w = p.get_window_rect();
    EXPECT_EQ(w.left, 10);
    EXPECT_EQ(w.right, 10 + 200 - 1);
    EXPECT_EQ(p.get_window_height(), 100);
    POINT s = p.client_to_screen(POINT{1, 2});
    // The popup has no border, so client x 1 is screen x 11 from the window's left at 10.
    EXPECT_EQ(s.x, 11);
    EXPECT_EQ(p.screen_to_client(s).y, 2);
    // Each wrapper returns the state before the call: shown, then already hidden, enabled, then
    // disabled.
    EXPECT_TRUE(p.show()) << "created windows are shown";
    EXPECT_TRUE(p.hide());
    EXPECT_FALSE(p.hide());
    EXPECT_FALSE(p.enable(false));
    EXPECT_TRUE(p.enable(true));
}

// Styles and icons reach a window that exists; the title only waits for the
// next creation.
TEST_F(Wnd_test, SettersApplyToAMadeWindow)
{
    Probe p;
    ASSERT_TRUE(p.make());
    // On an existing window the style and extended style are written into the window at once.
    p.set_style(WS_POPUP | WS_VISIBLE | WS_BORDER);
    EXPECT_EQ(GetWindowLongA(p.get_hwnd(), GWL_STYLE) & (WS_POPUP | WS_BORDER), WS_POPUP | WS_BORDER);
    p.set_ex_style(WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetWindowLongA(p.get_hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
    p.set_title("後の題");
    // The new title is only stored, so the window text keeps the constructor's title.
    EXPECT_EQ(p.get_text(), Bcl_str("プローブ"));
    for (uint32_t id : {32513u, 32516u}) {  // system icons: the window has no module of its own
        p.set_icon(id);
        HICON expected = LoadIconA(nullptr, MAKEINTRESOURCEA(id));
        ASSERT_NE(nullptr, expected);
        // The same handle is expected as both the small and the big icon.
        EXPECT_EQ(reinterpret_cast<HICON>(p.send_message(WM_GETICON, ICON_SMALL, 0)), expected) << id;
        EXPECT_EQ(reinterpret_cast<HICON>(p.send_message(WM_GETICON, ICON_BIG, 0)), expected) << id;
    }
}

TEST_F(Wnd_test, FailuresShowOneBoxEachAndReturnFalse)
{
    std::vector<w32test::Message_box_seen> seen;
    w32test::set_modal_script(w32test::answer_message_boxes(IDOK, &seen));
    Bcl_wnd w;
    w.set_style(WS_CHILD);  // a child without a parent cannot be made
    // Registration fails because the class name is already taken, and one box with no owner is
    // shown.
    EXPECT_FALSE(w.register_class("BUTTON", nullptr, false)) << "the system's class exists";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "ウィンドウを登録できませんでした。");
    EXPECT_EQ(seen[0].caption, "エラー");
    EXPECT_FALSE(seen[0].has_owner);
    // The second failure adds one box naming the class, and nothing is left in window_map.
    EXPECT_FALSE(w.create(nullptr, 0, 0, 10, 10));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "ウィンドウ(BUTTON)を作れませんでした!");
    EXPECT_TRUE(Bcl_wnd::window_map.empty());
}

namespace {
class Self_deleting : public Bcl_wnd {
public:
    // Static, so the flag can be read after the object is gone.
    static inline bool destroyed = false;
    // on_destroy deletes the object from inside its own handler; the test checks that dispatch
    // copes with that.
    Self_deleting()
    {
        add_message(WM_DESTROY, &Self_deleting::on_destroy);
        add_message(WM_CLOSE, &Self_deleting::on_close);
        set_style(WS_POPUP);
    }
    void on_destroy(WPARAM, LPARAM)
    {
        destroyed = true;
        delete this;
    }
};
}  // namespace

TEST_F(Wnd_test, ObjectsLeaveTheMapAndTheirWindowsFallBackToDefaults)
{
    auto* p = new Probe;
    ASSERT_TRUE(p->make());
    HWND h = p->get_hwnd();
    // One object under two handles: deleting it must remove both entries, leaving the map empty.
    Bcl_wnd::window_map[reinterpret_cast<HWND>(0x42)] = p;  // a second handle, as a dialog run twice has
    p->next_result = 5;
    EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 5);
    delete p;
    EXPECT_TRUE(Bcl_wnd::window_map.empty());
    EXPECT_TRUE(IsWindow(h)) << "the window outlives its object";
    // With no object bound, WM_USER gets default processing and returns 0.
    EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0);
    DestroyWindow(h);
}

TEST_F(Wnd_test, AHandlerMayDestroyItsWindowAndObject)
{
    // A throwaway Bcl_wnd registers the class once per process.
    static bool registered = [] {
        Bcl_wnd r;
        return r.register_class("SelfDeletingWindow", nullptr, false);
    }();
    ASSERT_TRUE(registered);
    // Made exposes create and sets class_name_ before creating, as make does in Probe.
    class Made : public Self_deleting {
    public:
        bool make() { return create(nullptr, 0, 0, 50, 50); }
        void name() { class_name_ = "SelfDeletingWindow"; }
    };
    auto* s = new Made;
    s->name();
    ASSERT_TRUE(s->make());
    HWND h = s->get_hwnd();
    Self_deleting::destroyed = false;
    EXPECT_EQ(SendMessageA(h, WM_CLOSE, 0, 0), 0);  // close -> DestroyWindow -> WM_DESTROY deletes
    EXPECT_TRUE(Self_deleting::destroyed);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_TRUE(Bcl_wnd::window_map.empty());
}

TEST_F(Wnd_test, ResourceIdentifiersAndMouseLeave)
{
    Bcl_id id("IDD_CONF");
    EXPECT_STREQ(id.get(), "IDD_CONF");
    id.set_id(0x12345);
    // Only the low 16 bits of the identifier are kept: 0x12345 becomes 0x2345.
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(id.get()), 0x2345u);
    id.set_system_id(32512);
    EXPECT_EQ(id.get(), IDC_ARROW);
    EXPECT_EQ(id.get_kind(), Bcl_id::system_resource);

    Probe p;
    ASSERT_TRUE(p.make());
    // The mouse is first put over the window so that leave tracking has something to end.
    w32test::mouse_move(p.get_hwnd(), 5, 5);
    w32test::pump();
    track_mouse_leave(p);
    std::vector<UINT> leaves;
    // The entry is appended after tracking starts; moving to screen (600, 600), outside the window
    // at 10..209, gives exactly one WM_MOUSELEAVE.
    p.get_message_map().push_back({WM_MOUSELEAVE, 0, [&](Bcl_wnd&, WPARAM, LPARAM) { leaves.push_back(1); }});
    w32test::mouse_screen(WM_MOUSEMOVE, 600, 600);
    w32test::pump();
    EXPECT_EQ(leaves.size(), 1u);
}

TEST(Bcl_itr_test, CursorsWalkEveryElementOnce)
{
    std::vector<int> v{1, 2, 3};
    Bcl_itr<std::vector<int>> it(v);
    while (it.has_next()) {
        // next() of Bcl_itr returns a reference, so writing through it changes the vector;
        // Bcl_citr walks the set in its sorted order, "a" then "b".
        it.next() *= 10;
    }
    EXPECT_EQ(v, (std::vector<int>{10, 20, 30}));
    std::set<std::string> s{"b", "a"};
    Bcl_citr<std::set<std::string>> c(s);
    std::string joined;
    while (c.has_next()) {
        joined += c.next();
    }
    EXPECT_EQ(joined, "ab");
    std::vector<int> empty;
    EXPECT_FALSE(Bcl_citr<std::vector<int>>(empty).has_next());
}

TEST_F(Wnd_test, AWindowOfALibraryClassMadeWithoutAnObjectGetsDefaultProcessing)
{
    static bool registered = [] {
        Bcl_wnd r;
        return r.register_class("LibraryClass", nullptr, false);
    }();
    ASSERT_TRUE(registered);
    {
        Probe gone;  // was about to create a window, then went away
        // Destroying the object clears creating_window, so the raw window made next is bound to no
        // object and gets default processing, keeping its text "raw".
        Bcl_wnd::creating_window = &gone;
    }
    EXPECT_EQ(Bcl_wnd::creating_window, nullptr);
    HWND h = CreateWindowExA(0, "LibraryClass", "raw", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(h);
    char text[8];
    GetWindowTextA(h, text, sizeof text);
    EXPECT_STREQ(text, "raw");
    DestroyWindow(h);
}
