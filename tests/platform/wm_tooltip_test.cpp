// tooltips_class32: a plain tool shows after the mouse rests on it and goes
// on the virtual clock, a tracking tool shows where its owner says; neither
// ever takes activation.
#include "tests/platform/wm_fixture.h"

namespace {

class Tooltip_test : public Wm_test {
protected:
    HWND parent = nullptr;
    HWND pane = nullptr;
    HWND tip = nullptr;

    void make()
    {
        parent = top(100, 100, 400, 300);
        pane = child(parent, 5, 20, 20, 200, 150);
        tip = CreateWindowExA(0, TOOLTIPS_CLASSA, "", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
            CW_USEDEFAULT, parent, nullptr, nullptr, nullptr);
        ASSERT_TRUE(tip);
        w32test::pump();
    }
    TTTOOLINFOA tool(UINT flags, const char* text)
    {
        TTTOOLINFOA ti{};
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        ti.uFlags = flags;
        ti.hwnd = pane;
        ti.uId = reinterpret_cast<UINT_PTR>(pane);
        ti.lpszText = const_cast<char*>(text);
        return ti;
    }
    void send(UINT msg, WPARAM wp, TTTOOLINFOA& ti) { SendMessageA(tip, msg, wp, reinterpret_cast<LPARAM>(&ti)); }
    RECT rect()
    {
        RECT r;
        GetWindowRect(tip, &r);
        return r;
    }
};

}  // namespace

TEST_F(Tooltip_test, APlainToolShowsAfterTheInitialDelayAndGoesAgain)
{
    make();
    TTTOOLINFOA ti = tool(TTF_IDISHWND | TTF_SUBCLASS, "ヒント");
    send(TTM_ADDTOOLA, 0, ti);
    ASSERT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    HWND active = GetActiveWindow();

    w32test::mouse_move(pane, 50, 40);
    w32test::pump();
    w32test::advance_clock(499);
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip)) << "not before the initial delay";
    w32test::advance_clock(1);
    w32test::pump();
    ASSERT_TRUE(IsWindowVisible(tip));
    POINT cursor{50, 40};
    ClientToScreen(pane, &cursor);
    EXPECT_EQ(rect().left, cursor.x);
    EXPECT_GT(rect().top, cursor.y) << "below the pointer";
    EXPECT_EQ(GetActiveWindow(), active) << "showing takes no activation";

    w32test::advance_clock(5000);
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip)) << "gone after the automatic pop delay";

    // Leaving the tool and coming back shows it again; a click hides it.
    w32test::mouse_move(parent, 300, 250);
    w32test::pump();
    w32test::advance_clock(200);
    w32test::pump();
    w32test::mouse_move(pane, 60, 60);
    w32test::pump();
    w32test::advance_clock(500);
    w32test::pump();
    EXPECT_TRUE(IsWindowVisible(tip));
    w32test::click(pane, 60, 60);
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip));
    w32test::advance_clock(1000);
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip)) << "not again until the mouse comes back";

    // Leaving while the tip is up takes it down.
    w32test::mouse_move(parent, 300, 250);
    w32test::pump();
    w32test::advance_clock(200);
    w32test::pump();
    w32test::mouse_move(pane, 70, 70);
    w32test::pump();
    w32test::advance_clock(500);
    w32test::pump();
    ASSERT_TRUE(IsWindowVisible(tip));
    w32test::mouse_move(parent, 300, 250);
    w32test::pump();
    w32test::advance_clock(100);
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(Tooltip_test, ACallbackTextIsAskedForAndLongTextsWrapAtTheMaximumWidth)
{
    make();
    TTTOOLINFOA ti = tool(TTF_IDISHWND | TTF_SUBCLASS, LPSTR_TEXTCALLBACKA);
    send(TTM_ADDTOOLA, 0, ti);
    std::string answer = "短い";
    int asked = 0;
    Recorder::handler = [&](HWND h, UINT m, WPARAM, LPARAM lp, LRESULT&) {
        auto* di = reinterpret_cast<NMTTDISPINFOA*>(lp);
        if (h != pane || m != WM_NOTIFY || di->hdr.code != TTN_NEEDTEXTA) {
            return false;
        }
        ++asked;
        di->lpszText = const_cast<char*>(answer.c_str());
        return true;
    };
    w32test::mouse_move(pane, 50, 40);
    w32test::pump();
    w32test::advance_clock(500);
    w32test::pump();
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(IsWindowVisible(tip));
    RECT first = rect();
    SendMessageA(tip, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&first));
    int line = first.bottom - first.top;

    SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 100);
    answer = "長い文章は最大の幅で折り返して何行にもなります";
    SendMessageA(tip, TTM_POP, 0, 0);
    w32test::mouse_move(pane, 52, 40);
    w32test::pump();
    w32test::advance_clock(500);
    w32test::pump();
    ASSERT_TRUE(IsWindowVisible(tip));
    RECT text = rect();
    SendMessageA(tip, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&text));
    EXPECT_LE(text.right - text.left, 100);
    EXPECT_GE(text.bottom - text.top, line * 3) << "several lines";

    answer.clear();
    SendMessageA(tip, TTM_POP, 0, 0);
    w32test::mouse_move(pane, 54, 40);
    w32test::pump();
    w32test::advance_clock(500);
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip)) << "an empty text shows nothing";
}

TEST_F(Tooltip_test, ATrackingToolShowsItsTextExactlyWhereItsOwnerSays)
{
    make();
    TTTOOLINFOA ti = tool(TTF_IDISHWND | TTF_SUBCLASS | TTF_TRACK | TTF_ABSOLUTE | TTF_TRANSPARENT, "");
    send(TTM_ADDTOOLA, 0, ti);
    send(TTM_TRACKACTIVATE, TRUE, ti);
    EXPECT_FALSE(IsWindowVisible(tip)) << "nothing to show yet";

    ti.lpszText = const_cast<char*>("東京 3 - 1 大阪");
    send(TTM_UPDATETIPTEXTA, 0, ti);
    RECT at{300, 200, 300, 200};
    SendMessageA(tip, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&at));
    EXPECT_LT(at.left, 300);
    EXPECT_LT(at.top, 200);
    SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.left, at.top));
    send(TTM_TRACKACTIVATE, TRUE, ti);
    ASSERT_TRUE(IsWindowVisible(tip));
    RECT r = rect();
    EXPECT_EQ(r.left, at.left);
    EXPECT_EQ(r.top, at.top);
    RECT back = r;
    SendMessageA(tip, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(back.left, 300) << "the text starts at the point";
    EXPECT_EQ(back.top, 200);
    w32test::pump();
    EXPECT_EQ(w32test::pixel(tip, 1, 1), GetSysColor(COLOR_INFOBK));

    w32test::mouse_move(pane, 50, 40);  // hovering does not move a tracking tip
    w32test::pump();
    w32test::advance_clock(20000);
    w32test::pump();
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(rect().left, at.left);

    ti.lpszText = const_cast<char*>("");
    send(TTM_UPDATETIPTEXTA, 0, ti);
    send(TTM_TRACKACTIVATE, FALSE, ti);
    EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(Tooltip_test, DelayTimesFollowTheAutomaticRuleOrAreSetOneByOne)
{
    make();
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
        SendMessageA(tip, TTM_SETDELAYTIME, static_cast<WPARAM>(c.which), MAKELPARAM(c.value, 0));
        EXPECT_EQ(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), c.initial) << c.name;
        EXPECT_EQ(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), c.autopop) << c.name;
        EXPECT_EQ(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_RESHOW, 0), c.reshow) << c.name;
    }
    InitCommonControls();
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_DATE_CLASSES | ICC_WIN95_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&icc));
}
