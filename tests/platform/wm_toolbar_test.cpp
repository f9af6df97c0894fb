// The toolbar: buttons in a row along the parent's top edge with pictures
// from the standard strip and the program's bitmap, clicks as commands,
// check buttons, greyed disabled buttons, and tooltips asked of the parent.
#include "tests/platform/wm_fixture.h"

namespace {

// Matches pure black only; dark grey or blended pixels do not count.
bool black(COLORREF c)
{
    return c == RGB(0, 0, 0);
}

// Counts the black pixels of r in h's client coordinates, with the right and bottom edges
// excluded; an empty or inverted rectangle gives 0.
int count_black(HWND h, RECT r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            n += black(w32test::pixel(h, x, y));
        }
    }
    return n;
}

// Each test starts with a 600x300 parent at (50,50) holding one toolbar with five items, and with
// the recorder log emptied so that only the test's own messages are seen.
class Toolbar_test : public Wm_test {
protected:
    void SetUp() override
    {
        Wm_test::SetUp();
        parent_ = top(50, 50, 600, 300);
        // The bar is created with no size (0,0,0,0), so its placement along the parent's top is
        // left to the toolbar itself.
        bar_ = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, 0, 0, 0, 0, parent_,
            reinterpret_cast<HMENU>(4001), nullptr, nullptr);
        ASSERT_NE(bar_, nullptr);
        // This must come before TB_ADDBITMAP and TB_ADDBUTTONSA so that the bar reads the TBBUTTON
        // array below with this build's structure size.
        SendMessageA(bar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        TBADDBITMAP std_strip{HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
        // The result is the index of the strip's first picture in the bar's image list; the first
        // test expects 0.
        std_base_ = static_cast<int>(SendMessageA(bar_, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&std_strip)));
        HBITMAP strip = static_cast<HBITMAP>(LoadImageA(nullptr, MAKEINTRESOURCEA(3700), IMAGE_BITMAP, 0, 0, 0));
        TBADDBITMAP own{nullptr, reinterpret_cast<UINT_PTR>(strip)};
        // wParam 17 is the number of pictures in the loaded strip, whose handle goes in nID
        // because hInst is null; the returned base is expected to be 15.
        own_base_ = static_cast<int>(SendMessageA(bar_, TB_ADDBITMAP, 17, reinterpret_cast<LPARAM>(&own)));
        // Index 0 is an enabled push button (3800) and 1 a disabled one (3807, state 0); 2 is a
        // separator; 3 is a check button created checked (3824) and 4 an unchecked one (3825).
        // Each picture is an offset from one of the two bases.
        TBBUTTON buttons[] = {
            {std_base_ + STD_FILENEW, 3800, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
            {std_base_ + STD_PRINT, 3807, 0, TBSTYLE_BUTTON, {}, 0, 0},
            {0, 0, 0, TBSTYLE_SEP, {}, 0, 0},
            {own_base_ + 14, 3824, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_CHECK, {}, 0, 0},
            {own_base_ + 15, 3825, TBSTATE_ENABLED, TBSTYLE_CHECK, {}, 0, 0},
        };
        // The count of 5 must match the array length, since the bar reads that many TBBUTTONs.
        SendMessageA(bar_, TB_ADDBUTTONSA, 5, reinterpret_cast<LPARAM>(buttons));
        // Lets creation and first-paint messages run before the log is cleared, so tests see none
        // of them.
        w32test::pump();
        Recorder::log.clear();
    }
    RECT item(int index)
    {
        // TB_GETITEMRECT counts by position with separators included, so item(2) is the separator
        // and item(3) the first check button; the result is in bar client coordinates, and r stays
        // zero if the call fails.
        RECT r{};
        SendMessageA(bar_, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        return r;
    }
    void click_item(int index)
    {
        RECT r = item(index);
        // Clicks the centre; for example, a rectangle of 0..23 by 2..24 gives (11,13).
        w32test::click(bar_, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        w32test::pump();
    }
    std::vector<WPARAM> commands()
    {
        // Gathers the parent's WM_COMMAND wParams in log order, checking while it walks that each
        // one carries the bar's handle in lParam.
        std::vector<WPARAM> out;
        for (const Seen& s : Recorder::log) {
            if (s.hwnd == parent_ && s.msg == WM_COMMAND) {
                EXPECT_EQ(reinterpret_cast<HWND>(s.lp), bar_);
                out.push_back(s.wp);
            }
        }
        return out;
    }

    HWND parent_ = nullptr;
    HWND bar_ = nullptr;
    // Both stay -1 until SetUp stores the TB_ADDBITMAP results.
    int std_base_ = -1;
    int own_base_ = -1;
};

}  // namespace

TEST_F(Toolbar_test, ButtonsStandInARowAlongTheParentsTop)
{
    EXPECT_EQ(std_base_, 0);
    EXPECT_EQ(own_base_, 15);  // after the fifteen standard pictures
    EXPECT_EQ(SendMessageA(bar_, TB_BUTTONCOUNT, 0, 0), 5);
    RECT r, pc;
    GetWindowRect(bar_, &r);
    // Maps both corners of r from screen coordinates to the parent's client coordinates, so a bar
    // along the top reads left 0 and top 0.
    MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&r), 2);
    GetClientRect(parent_, &pc);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, pc.right);
    EXPECT_GE(r.bottom - r.top, 26);
    RECT a = item(0), b = item(1), sep = item(2), c = item(3);
    // Neighbouring items touch exactly; the separator's own width is the only space between items
    // 1 and 3.
    EXPECT_EQ(a.right, b.left);
    EXPECT_EQ(b.right, sep.left);
    EXPECT_EQ(sep.right, c.left);
    EXPECT_GT(c.left - b.right, 0) << "the separator is a gap";
    EXPECT_EQ(a.bottom - a.top, b.bottom - b.top);

    // A wider parent: the bar follows when it is told its parent's new size.
    MoveWindow(parent_, 50, 50, 800, 300, TRUE);
    // Moving the parent alone does not resize the bar; with lParam 0 the bar must take the new
    // width from its parent, which is the width checked below.
    SendMessageA(bar_, WM_SIZE, SIZE_RESTORED, 0);
    GetWindowRect(bar_, &r);
    GetClientRect(parent_, &pc);
    EXPECT_EQ(r.right - r.left, pc.right);
}

TEST_F(Toolbar_test, ClicksSendCommandsAndCheckButtonsStayDown)
{
    // Only items 0 and 4 reach the parent; BN_CLICKED is 0, so each expected wParam is just the
    // command id in the low word.
    click_item(0);
    click_item(1);  // disabled: nothing
    click_item(4);
    EXPECT_EQ(commands(), (std::vector<WPARAM>{MAKEWPARAM(3800, BN_CLICKED), MAKEWPARAM(3825, BN_CLICKED)}));
    // The click on item 4 checked it, and item 3, which is not grouped with it, keeps its checked
    // state.
    EXPECT_TRUE(SendMessageA(bar_, TB_ISBUTTONCHECKED, 3825, 0));
    EXPECT_TRUE(SendMessageA(bar_, TB_ISBUTTONCHECKED, 3824, 0)) << "the other check button is the parent's to release";

    // Pressed, then released outside the button: no command.
    Recorder::log.clear();
    RECT r = item(0);
    // Pressed 5 pixels inside item 0, then dragged and released 40 pixels below the bar, outside
    // the button.
    w32test::mouse_down(bar_, r.left + 5, r.top + 5);
    w32test::mouse_move(bar_, r.left + 5, r.bottom + 40);
    w32test::mouse_up(bar_, r.left + 5, r.bottom + 40);
    w32test::pump();
    EXPECT_TRUE(commands().empty());

    // State changes by command.
    EXPECT_TRUE(SendMessageA(bar_, TB_ENABLEBUTTON, 3807, TRUE));
    // Enabling 3807 and unchecking 3824 each leave TBSTATE_ENABLED as the only state bit; the
    // unknown id 9999 gives -1 from TB_GETSTATE and FALSE from TB_ENABLEBUTTON.
    EXPECT_TRUE(SendMessageA(bar_, TB_CHECKBUTTON, 3824, FALSE));
    EXPECT_EQ(SendMessageA(bar_, TB_GETSTATE, 3807, 0), TBSTATE_ENABLED);
    EXPECT_EQ(SendMessageA(bar_, TB_GETSTATE, 3824, 0), TBSTATE_ENABLED);
    EXPECT_EQ(SendMessageA(bar_, TB_GETSTATE, 9999, 0), -1);
    EXPECT_FALSE(SendMessageA(bar_, TB_ENABLEBUTTON, 9999, TRUE));
    // The log has held only this test's messages since the last clear, and the drag produced none,
    // so 3807 is the only command.
    click_item(1);
    EXPECT_EQ(commands(), (std::vector<WPARAM>{MAKEWPARAM(3807, BN_CLICKED)}));
}

TEST_F(Toolbar_test, PicturesAreDrawnAndGreyedWhenDisabled)
{
    // The new-file and printer pictures have black outlines; the printer's
    // button is disabled, so its picture shows none.
    RECT a = item(0), b = item(1);
    // The 3-pixel inset keeps each button's border out of the count, so more than 20 black pixels
    // can only come from the picture itself.
    EXPECT_GT(count_black(bar_, RECT{a.left + 3, a.top + 3, a.right - 3, a.bottom - 3}), 20);
    EXPECT_EQ(count_black(bar_, RECT{b.left + 3, b.top + 3, b.right - 3, b.bottom - 3}), 0);
    SendMessageA(bar_, TB_ENABLEBUTTON, 3807, TRUE);
    // Lets the bar repaint the newly enabled button before it is read again.
    w32test::pump();
    EXPECT_GT(count_black(bar_, RECT{b.left + 3, b.top + 3, b.right - 3, b.bottom - 3}), 20);
    // The checked button's face is lighter than a raised one's.
    RECT on = item(3), off = item(4);
    // One row is read 3 pixels below each top, at the same offsets from each left edge, and the
    // white pixels on it are counted; the checked item 3 must have more than item 4.
    int light_on = 0, light_off = 0;
    for (int x = on.left + 3; x < on.right - 3; ++x) {
        light_on += w32test::pixel(bar_, x, on.top + 3) == RGB(255, 255, 255);
        light_off += w32test::pixel(bar_, x - on.left + off.left, off.top + 3) == RGB(255, 255, 255);
    }
    EXPECT_GT(light_on, light_off);
}

TEST_F(Toolbar_test, TooltipsAskTheParentForTheButtonsText)
{
    // The bar owns this tooltip because it was created with TBSTYLE_TOOLTIPS.
    HWND tip = reinterpret_cast<HWND>(SendMessageA(bar_, TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tip, nullptr);
    std::vector<UINT_PTR> asked;
    // Answers TTN_NEEDTEXTA only when it comes to the parent, recording the id asked for;
    // returning false leaves every other message to normal handling.
    Recorder::handler = [&](HWND h, UINT m, WPARAM, LPARAM lp, LRESULT& r) {
        auto* di = reinterpret_cast<NMTTDISPINFOA*>(lp);
        if (h != parent_ || m != WM_NOTIFY || di->hdr.code != TTN_NEEDTEXTA) {
            return false;
        }
        asked.push_back(di->hdr.idFrom);
        // The text is static so that the pointer handed back stays valid after the handler
        // returns.
        static char text[] = "現地時間";
        di->lpszText = text;
        r = 0;
        return true;
    };
    RECT r = item(4);
    // Rests on item 4 for 1000 virtual milliseconds, past the initial delay; the id asked for is
    // that button's command id, 3825.
    w32test::mouse_move(bar_, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    w32test::pump();
    w32test::advance_clock(1000);
    w32test::pump();
    EXPECT_EQ(asked, (std::vector<UINT_PTR>{3825}));
    EXPECT_TRUE(IsWindowVisible(tip));
    // Over a button whose text the parent leaves unanswered, no tip shows.
    Recorder::handler = nullptr;
    // With no handler left, the parent answers nothing; TTM_POP first hides the earlier tip, so
    // the next check starts from hidden.
    SendMessageA(tip, TTM_POP, 0, 0);
    r = item(0);
    w32test::mouse_move(bar_, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    w32test::pump();
    w32test::advance_clock(1000);
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip));
}
