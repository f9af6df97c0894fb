// The toolbar and status bar wrappers: which picture each button gets, the
// tooltip texts they answer, and the part edges of a stretching status bar.
#include <gtest/gtest.h>

#include "platform/testing.h"
#include "tests/window/wnd_fixture.h"
#include "window/bcl_statusbar.h"
#include "window/bcl_toolbar.h"

namespace {

// A host window for the bars. The class is registered only on the first make in the process,
// because the static keeps the result. Every later make reuses that result, and make fails
// whenever that one registration failed.
class Host : public Bcl_wnd {
public:
    bool make()
    {
        static bool registered = register_class("BarsHost", nullptr, false);
        class_name_ = "BarsHost";
        return registered && create(nullptr, 0, 0, 600, 300);
    }
};

// Each test gets a fresh 600 by 300 host in SetUp. The bars are created as its children, so their
// sizes follow its client area.
class Bars_test : public Wnd_test {
protected:
    void SetUp() override
    {
        Wnd_test::SetUp();
        ASSERT_TRUE(host_.make());
    }
    // Makes the host's client area `width` wide.
    void size_host(int width)
    {
        RECT r = host_.get_window_rect();
        // The code takes the outer width as right - left + 1. Frame is whatever that exceeds the
        // client width by, and adding it back gives an outer width whose client area is exactly
        // `width`. Example: 616 outer and 600 client give a frame of 16, so size_host(500) moves
        // the window to 516 wide. The height stays 300.
        int frame = (r.right - r.left + 1) - host_.get_client_width();
        MoveWindow(host_.get_hwnd(), 0, 0, width + frame, 300, TRUE);
    }
    Host host_;
};

// Sends the toolbar the tooltip request for `command` and hands back the filled structure. Because
// the structure starts zeroed, lpszText stays nullptr unless the bar sets it.
NMTTDISPINFOA ask(const Bcl_toolbar& bar, int command)
{
    NMTTDISPINFOA info{};
    info.hdr.code = TTN_NEEDTEXTA;
    info.hdr.idFrom = static_cast<UINT_PTR>(command);
    bar.on_notify(&info.hdr);
    return info;
}

}  // namespace

TEST_F(Bars_test, UserButtonsTakeTheStripsPicturesInTheOrderTheyAreAdded)
{
    Bcl_toolbar bar;
    ASSERT_TRUE(bar.create(&host_, 4001));
    // The strip loaded here supplies the user buttons' pictures. They take its indices in the
    // order they are added, so the second user button gets 16 even though a standard button and a
    // separator come between.
    bar.add_bitmap(3700, 17);
    bar.add_user_button(3810, TBSTATE_ENABLED, TBSTYLE_BUTTON, "勝点増減設定");
    bar.add_button(STD_FILENEW, 3800, TBSTATE_ENABLED, TBSTYLE_BUTTON, "新規");
    bar.add_separator();
    bar.add_user_button(3811, 0, TBSTYLE_CHECK, "日程登録");
    const auto& b = bar.get_buttons();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].iBitmap, 15);  // the first picture of the strip, after the fifteen standard ones
    EXPECT_EQ(b[1].iBitmap, STD_FILENEW);
    EXPECT_EQ(b[2].fsStyle, TBSTYLE_SEP);
    EXPECT_EQ(b[3].iBitmap, 16);
    // Until apply_buttons, the buttons exist only in the list. The control's count then includes
    // the separator, hence 4.
    bar.apply_buttons();
    EXPECT_EQ(SendMessageA(bar.get_hwnd(), TB_BUTTONCOUNT, 0, 0), 4);
    bar.enable_button(3811, true);
    // Enabling and checking are separate calls, and the control's state keeps both flags.
    bar.check_button(3811, true);
    EXPECT_EQ(SendMessageA(bar.get_hwnd(), TB_GETSTATE, 3811, 0), TBSTATE_ENABLED | TBSTATE_CHECKED);

    NMTTDISPINFOA answered = ask(bar, 3800);
    ASSERT_NE(answered.lpszText, nullptr);
    EXPECT_STREQ(answered.lpszText, "新規");
    EXPECT_EQ(ask(bar, 0).lpszText, nullptr) << "a separator has no text";
    EXPECT_EQ(ask(bar, 3899).lpszText, nullptr);
    // Adding another button with command 3800 changes the tooltip text the bar answers for that
    // command.
    bar.add_button(STD_FILEOPEN, 3800, TBSTATE_ENABLED, TBSTYLE_BUTTON, "開く");
    EXPECT_STREQ(ask(bar, 3800).lpszText, "開く") << "a second text replaces the first";
}

// Each case runs set_parts at width at_set and then asks edges_for(now). For "wider", the 300
// pixels gained go to the two stretching parts, 150 each, so the edges are 100, 100+200+150 = 450
// and 450+200+150 = 800. For "truncated", the 1 pixel gained gives half a pixel each, which
// truncates to 0. For "narrower", each stretching part loses 100. With fixed parts only, nothing
// moves. When the bar was 100 wide against parts of 300, growing to 400 leaves the edges at the
// set widths.
TEST_F(Bars_test, StretchingPartsShareTheChangeOfWidth)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> parts;
        int at_set;  // the bar's width at set_parts
        int now;
        std::vector<int> edges;
    } cases[] = {
        {"wider", {{100, true}, {200, false}, {200, false}}, 500, 800, {100, 450, 800}},
        {"truncated each on its own", {{100, true}, {200, false}, {200, false}}, 500, 501, {100, 300, 500}},
        {"narrower", {{100, true}, {200, false}, {200, false}}, 500, 300, {100, 200, 300}},
        {"fixed parts only", {{100, true}, {50, true}}, 500, 800, {100, 150}},
        {"no width to share", {{100, true}, {200, false}}, 100, 400, {100, 300}},
    };
    // Each case builds its own bar and destroys its window at the end, so no case sees another's
    // parts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bcl_statusbar bar;
        for (auto [w, fixed] : c.parts) {
            bar.add_part(w, fixed);
        }
        // The bar is as wide as its parent's client area.
        size_host(c.at_set);
        ASSERT_TRUE(bar.create(&host_, 7, 0, 0, 0, 0));
        ASSERT_EQ(bar.get_client_width(), c.at_set);
        bar.set_parts();
        // edges_for only computes edges for the given width. It does not resize the bar.
        EXPECT_EQ(bar.edges_for(c.now), c.edges);
        DestroyWindow(bar.get_hwnd());
    }
}

// With both halves stretching, the last edge after resize must land on the bar's new width. The
// text set before the resize must still be there.
TEST_F(Bars_test, TheStatusBarFollowsItsParentAndShowsItsTexts)
{
    // Two halves of the parent's width, as the print preview has them.
    size_host(600);
    Bcl_statusbar bar;
    bar.add_part(300, false);
    bar.add_part(300, false);
    ASSERT_TRUE(bar.create(&host_, 7, 0, 0, 0, 0));
    bar.set_parts();
    bar.set_part_text(1, "2/5ページ");
    size_host(900);
    bar.resize();
    int edges[2] = {};
    // SB_GETPARTS fills one right edge for each of the two parts.
    SendMessageA(bar.get_hwnd(), SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    EXPECT_EQ(edges[1], bar.get_client_width());
    EXPECT_EQ(bar.get_client_width(), host_.get_client_width());
    char text[32];
    SendMessageA(bar.get_hwnd(), SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "2/5ページ");
}
