// The status bar: it follows its parent's bottom edge, shows its parts'
// texts in sunken boxes, and its size grip sizes the top-level window.
#include "tests/platform/wm_fixture.h"

namespace {

bool dark(COLORREF c)
{
    // A colour is dark when its three channels sum below 288, an average under 96.
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96;
}

// Whether any pixel of the rectangle (client coordinates of h) is dark.
bool has_ink(HWND h, RECT r)
{
    // Scans row by row and returns at the first dark pixel.
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            if (dark(w32test::pixel(h, x, y))) {
                return true;
            }
        }
    }
    return false;
}

// Fixture: a top-level parent and a status bar with a size grip, created at zero size so that
// CCS_BOTTOM must place it.
class Statusbar_test : public Wm_test {
protected:
    void SetUp() override
    {
        Wm_test::SetUp();
        parent_ = top(100, 100, 500, 300);
        bar_ = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | CCS_BOTTOM | SBARS_SIZEGRIP, 0, 0, 0, 0,
            parent_, reinterpret_cast<HMENU>(7), nullptr, nullptr);
        w32test::pump();
    }
    // The bar's rectangle in the parent's client coordinates, with both corners mapped.
    RECT placed()
    {
        RECT r;
        GetWindowRect(bar_, &r);
        MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    HWND parent_ = nullptr;
    HWND bar_ = nullptr;
};

}  // namespace

TEST_F(Statusbar_test, ItLiesAlongTheParentsBottomEdgeAfterEveryResize)
{
    ASSERT_NE(bar_, nullptr);
    RECT pc, r = placed();
    GetClientRect(parent_, &pc);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, pc.right);
    EXPECT_EQ(r.bottom, pc.bottom);
    EXPECT_GE(r.bottom - r.top, 20);
    // After the parent moves, the test sends WM_SIZE to the bar itself, and the bar must then fill
    // the new bottom edge.
    MoveWindow(parent_, 100, 100, 640, 420, TRUE);
    SendMessageA(bar_, WM_SIZE, SIZE_RESTORED, 0);
    GetClientRect(parent_, &pc);
    r = placed();
    EXPECT_EQ(r.right, pc.right);
    EXPECT_EQ(r.bottom, pc.bottom);
}

TEST_F(Statusbar_test, PartsHoldTheirTextsAndDrawThem)
{
    // Right edges of the parts; -1 runs the last part to the bar's end.
    int edges[] = {100, 250, -1};
    EXPECT_TRUE(SendMessageA(bar_, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges)));
    int back[3] = {};
    EXPECT_EQ(SendMessageA(bar_, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(back)), 3);
    EXPECT_EQ(back[1], 250);
    SendMessageA(bar_, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>("1/3ページ"));
    char text[64];
    LRESULT r = SendMessageA(bar_, SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "1/3ページ");
    // The low word of SB_GETTEXTA's result is the text's length in chars of the narrow string.
    EXPECT_EQ(LOWORD(r), std::string("1/3ページ").size());
    // Index 5 is past the three parts, so the call fails.
    EXPECT_EQ(SendMessageA(bar_, SB_SETTEXTA, 5, reinterpret_cast<LPARAM>("x")), FALSE);
    w32test::pump();
    RECT part1, part0;
    SendMessageA(bar_, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&part1));
    SendMessageA(bar_, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part0));
    EXPECT_EQ(part1.left, 100);
    // Insets of 3 pixels skip the sunken border, so only text counts as ink; part 0 has no text.
    EXPECT_TRUE(has_ink(bar_, RECT{part1.left + 3, part1.top + 3, part1.right - 3, part1.bottom - 3}));
    EXPECT_FALSE(has_ink(bar_, RECT{part0.left + 3, part0.top + 3, part0.right - 3, part0.bottom - 3}));
    // The window text is the first part's.
    SetWindowTextA(bar_, "準備完了");
    SendMessageA(bar_, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "準備完了");
}

TEST_F(Statusbar_test, TheGripSizesTheTopLevelWindow)
{
    RECT before, grip;
    GetWindowRect(parent_, &before);
    GetWindowRect(bar_, &grip);
    // 4 pixels inside the bar's bottom-right corner, where the size grip lies.
    POINT at{grip.right - 4, grip.bottom - 4};
    // Runs once the sizing loop is entered: it drags 60 right and 40 down, then releases, which
    // ends the loop.
    w32test::set_modal_script([&](HWND) {
        w32test::mouse_screen(WM_MOUSEMOVE, at.x + 60, at.y + 40);
        w32test::mouse_screen(WM_LBUTTONUP, at.x + 60, at.y + 40);
    });
    w32test::mouse_screen(WM_MOUSEMOVE, at.x, at.y);
    w32test::mouse_screen(WM_LBUTTONDOWN, at.x, at.y);
    w32test::pump();
    RECT after;
    GetWindowRect(parent_, &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left + 60);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 40);
    // Sizing from the bottom-right corner leaves the left edge where it was.
    EXPECT_EQ(after.left, before.left);
}
