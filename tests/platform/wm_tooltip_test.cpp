// tooltips_class32: a plain tool shows after the mouse rests on it and goes
// on the virtual clock, a tracking tool shows where its owner says; neither
// ever takes activation.
#include "tests/platform/wm_fixture.h"

namespace {

// make() builds a 400x300 parent at (100,100), a 200x150 pane with id 5 at (20,20) inside it, and
// a tooltip owned by the parent; each test calls make() itself.
class Tooltip_test : public Wm_test {
protected:
    HWND parent_ = nullptr;
    HWND pane_ = nullptr;
    HWND tip_ = nullptr;

    void make()
    {
        parent_ = top(100, 100, 400, 300);
        pane_ = child(parent_, 5, 20, 20, 200, 150);
        // Without WS_VISIBLE the tip starts hidden, and CW_USEDEFAULT leaves its size to the
        // tooltip.
        tip_ = CreateWindowExA(0, TOOLTIPS_CLASSA, "", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
            CW_USEDEFAULT, parent_, nullptr, nullptr, nullptr);
        ASSERT_TRUE(tip_);
        w32test::pump();
    }
    // The tool covers the whole pane: with TTF_IDISHWND, uId is the pane's handle. The text
    // pointer is stored as given, whether it is a literal or LPSTR_TEXTCALLBACKA.
    TTTOOLINFOA tool(UINT flags, const char* text)
    {
        TTTOOLINFOA ti{};
        // TTTOOLINFOA_V2_SIZE rather than sizeof, so the structure is taken without its last,
        // reserved field.
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        ti.uFlags = flags;
        ti.hwnd = pane_;
        ti.uId = reinterpret_cast<UINT_PTR>(pane_);
        ti.lpszText = const_cast<char*>(text);
        return ti;
    }
    // ti is passed by address, so the tooltip reads the caller's structure in place.
    void send(UINT msg, WPARAM wp, TTTOOLINFOA& ti) { SendMessageA(tip_, msg, wp, reinterpret_cast<LPARAM>(&ti)); }
    RECT rect()
    {
        RECT r;
        GetWindowRect(tip_, &r);
        return r;
    }
};

}  // namespace

TEST_F(Tooltip_test, APlainToolShowsAfterTheInitialDelayAndGoesAgain)
{
    make();
    // TTF_SUBCLASS lets the tooltip see the pane's mouse messages itself, so the test relays
    // nothing.
    TTTOOLINFOA ti = tool(TTF_IDISHWND | TTF_SUBCLASS, "ヒント");
    send(TTM_ADDTOOLA, 0, ti);
    ASSERT_EQ(SendMessageA(tip_, TTM_GETTOOLCOUNT, 0, 0), 1);
    HWND active = GetActiveWindow();

    w32test::mouse_move(pane_, 50, 40);
    w32test::pump();
    // The initial delay is 500 ms: at 499 ms nothing shows, and the next 1 ms brings the tip up.
    w32test::advance_clock(499);
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip_)) << "not before the initial delay";
    w32test::advance_clock(1);
    w32test::pump();
    ASSERT_TRUE(IsWindowVisible(tip_));
    POINT cursor{50, 40};
    ClientToScreen(pane_, &cursor);
    // The tip's left edge is at the pointer's screen x.
    EXPECT_EQ(rect().left, cursor.x);
    EXPECT_GT(rect().top, cursor.y) << "below the pointer";
    EXPECT_EQ(GetActiveWindow(), active) << "showing takes no activation";

    // 5000 ms is the default automatic pop delay, as the delay-time test lists.
    w32test::advance_clock(5000);
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip_)) << "gone after the automatic pop delay";

    // Leaving the tool and coming back shows it again; a click hides it.
    w32test::mouse_move(parent_, 300, 250);
    // 200 ms away over the parent, then 500 ms back on the pane, is a full new initial delay.
    w32test::pump();
    w32test::advance_clock(200);
    w32test::pump();
    w32test::mouse_move(pane_, 60, 60);
    w32test::pump();
    w32test::advance_clock(500);
    w32test::pump();
    EXPECT_TRUE(IsWindowVisible(tip_));
    // After a click the tip stays hidden for as long as the pointer stays on the tool.
    w32test::click(pane_, 60, 60);
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip_));
    w32test::advance_clock(1000);
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip_)) << "not again until the mouse comes back";

    // Leaving while the tip is up takes it down.
    w32test::mouse_move(parent_, 300, 250);
    w32test::pump();
    w32test::advance_clock(200);
    w32test::pump();
    w32test::mouse_move(pane_, 70, 70);
    w32test::pump();
    w32test::advance_clock(500);
    w32test::pump();
    ASSERT_TRUE(IsWindowVisible(tip_));
    // Within 100 ms of the pointer leaving, the tip is already down.
    w32test::mouse_move(parent_, 300, 250);
    w32test::pump();
    w32test::advance_clock(100);
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip_));
}

// A window whose one tool covers many parts (the cells of a table) gives
// the tool the text of the part under the pointer on every move.
TEST_F(Tooltip_test, AToolWhoseTextChangesUnderThePointerShowsTheNewTextByThePointer)
{
    make();
    // The text starts empty; each move_to moves first and then sets the text of the part now under
    // the pointer, as a table window would.
    TTTOOLINFOA ti = tool(TTF_IDISHWND | TTF_SUBCLASS, "");
    send(TTM_ADDTOOLA, 0, ti);
    // Every step pumps the move and then sends TTM_UPDATETIPTEXTA, with no pump after it; the
    // checks that follow read the tip straight after the update.
    auto move_to = [&](int x, const char* text) {
        w32test::mouse_move(pane_, x, 40);
        w32test::pump();
        ti.lpszText = const_cast<char*>(text);
        send(TTM_UPDATETIPTEXTA, 0, ti);
    };
    // True when the tip's left edge is at the pointer's screen x and its top is below the
    // pointer's y.
    auto at_pointer = [&](int x) {
        POINT p{x, 40};
        ClientToScreen(pane_, &p);
        return rect().left == p.x && rect().top > p.y;
    };
    move_to(20, "第1節");
    w32test::advance_clock(500);
    w32test::pump();
    ASSERT_TRUE(IsWindowVisible(tip_));
    EXPECT_TRUE(at_pointer(20));

    // At x 24 the text is unchanged, so the tip stays at x 20; at x 40 a new text moves it to x 40
    // without any delay.
    move_to(24, "第1節");
    EXPECT_TRUE(at_pointer(20)) << "the same part: the tip stays where it is";
    move_to(40, "第2節");
    EXPECT_TRUE(IsWindowVisible(tip_));
    EXPECT_TRUE(at_pointer(40)) << "the next part's tip at once, by the pointer";

    // Over a gap without a text the tip goes; the next part's comes after
    // the reshow delay, as another tool's would.
    move_to(60, "");
    // An empty text hides the tip at once; the next text then waits the reshow delay of 100 ms, so
    // 99 ms shows nothing and 100 ms shows it.
    EXPECT_FALSE(IsWindowVisible(tip_));
    move_to(100, "第4節");
    w32test::advance_clock(99);
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip_));
    w32test::advance_clock(1);
    w32test::pump();
    ASSERT_TRUE(IsWindowVisible(tip_));
    EXPECT_TRUE(at_pointer(100));

    // Gone after the automatic pop delay, it stays gone over the same part
    // and comes with the next.
    w32test::advance_clock(5000);
    // After the 5000 ms pop the same text stays hidden even after 1000 ms, while a different text
    // shows after the 100 ms reshow delay.
    w32test::pump();
    ASSERT_FALSE(IsWindowVisible(tip_));
    move_to(104, "第4節");
    w32test::advance_clock(1000);
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip_));
    move_to(140, "第5節");
    w32test::advance_clock(100);
    w32test::pump();
    EXPECT_TRUE(IsWindowVisible(tip_));
    EXPECT_TRUE(at_pointer(140));
}

TEST_F(Tooltip_test, ACallbackTextIsAskedForAndLongTextsWrapAtTheMaximumWidth)
{
    make();
    // LPSTR_TEXTCALLBACKA makes the tooltip ask the pane with TTN_NEEDTEXTA; asked counts one
    // question per show.
    TTTOOLINFOA ti = tool(TTF_IDISHWND | TTF_SUBCLASS, LPSTR_TEXTCALLBACKA);
    send(TTM_ADDTOOLA, 0, ti);
    std::string answer = "短い";
    int asked = 0;
    // The reply points into answer's buffer, and answer is changed between shows to change the
    // text.
    Recorder::handler = [&](HWND h, UINT m, WPARAM, LPARAM lp, LRESULT&) {
        auto* di = reinterpret_cast<NMTTDISPINFOA*>(lp);
        if (h != pane_ || m != WM_NOTIFY || di->hdr.code != TTN_NEEDTEXTA) {
            return false;
        }
        ++asked;
        di->lpszText = const_cast<char*>(answer.c_str());
        return true;
    };
    w32test::mouse_move(pane_, 50, 40);
    w32test::pump();
    w32test::advance_clock(500);
    w32test::pump();
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(IsWindowVisible(tip_));
    RECT first = rect();
    // TTM_ADJUSTRECT with FALSE shrinks the window rectangle to the text rectangle, so line is the
    // height of one line of text.
    SendMessageA(tip_, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&first));
    int line = first.bottom - first.top;

    // The maximum width of 100 pixels goes in lParam; TTM_POP and a 2-pixel move make the tip show
    // again and ask for the text afresh.
    SendMessageA(tip_, TTM_SETMAXTIPWIDTH, 0, 100);
    answer = "長い文章は最大の幅で折り返して何行にもなります";
    SendMessageA(tip_, TTM_POP, 0, 0);
    w32test::mouse_move(pane_, 52, 40);
    w32test::pump();
    w32test::advance_clock(500);
    w32test::pump();
    ASSERT_TRUE(IsWindowVisible(tip_));
    RECT text = rect();
    SendMessageA(tip_, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&text));
    EXPECT_LE(text.right - text.left, 100);
    // The wrapped text must be at most 100 pixels wide and at least three line heights tall.
    EXPECT_GE(text.bottom - text.top, line * 3) << "several lines";

    // An empty reply, with the tip popped and the pointer moved again.
    answer.clear();
    SendMessageA(tip_, TTM_POP, 0, 0);
    w32test::mouse_move(pane_, 54, 40);
    w32test::pump();
    w32test::advance_clock(500);
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip_)) << "an empty text shows nothing";
}

TEST_F(Tooltip_test, ATrackingToolShowsItsTextExactlyWhereItsOwnerSays)
{
    make();
    // TTF_TRACK with TTF_ABSOLUTE puts the tip exactly at the TTM_TRACKPOSITION point, and
    // TTF_TRANSPARENT lets mouse messages pass through it.
    TTTOOLINFOA ti = tool(TTF_IDISHWND | TTF_SUBCLASS | TTF_TRACK | TTF_ABSOLUTE | TTF_TRANSPARENT, "");
    send(TTM_ADDTOOLA, 0, ti);
    // Activated while its text is empty, the tip does not show.
    send(TTM_TRACKACTIVATE, TRUE, ti);
    EXPECT_FALSE(IsWindowVisible(tip_)) << "nothing to show yet";

    ti.lpszText = const_cast<char*>("東京 3 - 1 大阪");
    send(TTM_UPDATETIPTEXTA, 0, ti);
    // An empty rectangle at screen point (300,200); TTM_ADJUSTRECT with TRUE grows it into the
    // window rectangle whose text starts there, so its left and top move up and left of the point.
    RECT at{300, 200, 300, 200};
    SendMessageA(tip_, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&at));
    EXPECT_LT(at.left, 300);
    EXPECT_LT(at.top, 200);
    // MAKELPARAM packs the screen x and y as 16-bit words.
    SendMessageA(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(at.left, at.top));
    // Activating again after the text and the position have been set brings the tip up at that
    // point.
    send(TTM_TRACKACTIVATE, TRUE, ti);
    ASSERT_TRUE(IsWindowVisible(tip_));
    RECT r = rect();
    EXPECT_EQ(r.left, at.left);
    EXPECT_EQ(r.top, at.top);
    RECT back = r;
    // Turning the window rectangle back into a text rectangle returns the original point,
    // (300,200).
    SendMessageA(tip_, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(back.left, 300) << "the text starts at the point";
    EXPECT_EQ(back.top, 200);
    w32test::pump();
    // Pixel (1,1) lies inside the tip's frame and shows the info background colour.
    EXPECT_EQ(w32test::pixel(tip_, 1, 1), GetSysColor(COLOR_INFOBK));

    w32test::mouse_move(pane_, 50, 40);  // hovering does not move a tracking tip
    w32test::pump();
    // 20000 ms is far past any pop delay, yet a tracking tip stays up and where it was put.
    w32test::advance_clock(20000);
    w32test::pump();
    EXPECT_TRUE(IsWindowVisible(tip_));
    EXPECT_EQ(rect().left, at.left);

    ti.lpszText = const_cast<char*>("");
    send(TTM_UPDATETIPTEXTA, 0, ti);
    // With its text emptied and tracking turned off, the tip hides.
    send(TTM_TRACKACTIVATE, FALSE, ti);
    EXPECT_FALSE(IsWindowVisible(tip_));
}

TEST_F(Tooltip_test, DelayTimesFollowTheAutomaticRuleOrAreSetOneByOne)
{
    make();
    // Rows run in order on one tooltip, so each starts from the state the last one left.
    // TTDT_AUTOMATIC 1000 gives initial 1000, autopop ten times that (10000) and reshow a fifth
    // (200). Setting one delay alone leaves the other two unchanged, and -1 brings back 500, 5000
    // and 100.
    struct Case {
        const char* name;
        int which;
        int value;
        int initial, autopop, reshow;
    } cases[] = {
        {"automatic 1000", TTDT_AUTOMATIC, 1000, 1000, 10000, 200},
        {"initial alone", TTDT_INITIAL, 300, 300, 10000, 200},
        {"automatic default", TTDT_AUTOMATIC, -1, 500, 5000, 100},
        {"autopop alone", TTDT_AUTOPOP, 700, 500, 700, 100},
    };
    for (const Case& c : cases) {
        // The value goes in the low word, so -1 is sent as 0xFFFF.
        SendMessageA(tip_, TTM_SETDELAYTIME, static_cast<WPARAM>(c.which), MAKELPARAM(c.value, 0));
        EXPECT_EQ(SendMessageA(tip_, TTM_GETDELAYTIME, TTDT_INITIAL, 0), c.initial) << c.name;
        EXPECT_EQ(SendMessageA(tip_, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), c.autopop) << c.name;
        EXPECT_EQ(SendMessageA(tip_, TTM_GETDELAYTIME, TTDT_RESHOW, 0), c.reshow) << c.name;
    }
    // Both initialisation calls must be accepted; the Ex form must return TRUE for these class
    // sets.
    InitCommonControls();
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_DATE_CLASSES | ICC_WIN95_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&icc));
}
