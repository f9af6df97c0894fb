// Batched window positioning: nothing moves before the batch ends, then
// every move in order; a window that is not one drops the whole batch.
#include "tests/platform/wm_fixture.h"

namespace {

// Converts h's screen rectangle into its parent's client coordinates: MapWindowPoints maps both
// corners as two POINTs, so a child made at (0,0) with size 10 reads back as (0,0,10,10).
RECT in_parent(HWND h)
{
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Compares field by field, since RECT has no equality operator.
bool same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST_F(Wm_test, ABatchMovesItsWindowsOnlyWhenItEnds)
{
    HWND p = top();
    HWND a = child(p, 1, 0, 0, 10, 10);
    HWND b = child(p, 2, 20, 0, 10, 10);
    HDWP batch = BeginDeferWindowPos(1);  // the count is only a hint
    ASSERT_NE(batch, nullptr);
    batch = DeferWindowPos(batch, a, nullptr, 5, 6, 30, 40, SWP_NOZORDER);
    batch = DeferWindowPos(batch, b, nullptr, 50, 60, 70, 80, SWP_NOZORDER);
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(same(in_parent(a), RECT{0, 0, 10, 10})) << "not before the batch ends";
    // Clearing here leaves in the log only what EndDeferWindowPos sends, so the WM_SIZE order
    // below belongs to the batch alone.
    Recorder::log.clear();
    EXPECT_TRUE(EndDeferWindowPos(batch));
    // DeferWindowPos takes width and height, so a's rectangle is (5, 6, 5+30, 6+40) = (5,6,35,46)
    // and b's is (50,60,120,140).
    EXPECT_TRUE(same(in_parent(a), RECT{5, 6, 35, 46}));
    EXPECT_TRUE(same(in_parent(b), RECT{50, 60, 120, 140}));
    std::vector<HWND> sized;
    for (const Seen& s : Recorder::log) {
        if (s.msg == WM_SIZE) {
            sized.push_back(s.hwnd);
        }
    }
    EXPECT_EQ(sized, (std::vector<HWND>{a, b})) << "in the order given";
    EXPECT_FALSE(EndDeferWindowPos(batch)) << "an ended batch is gone";
}

TEST_F(Wm_test, AWindowThatIsNotOneDropsTheBatch)
{
    HWND p = top();
    HWND a = child(p, 1, 0, 0, 10, 10);
    HWND gone = child(p, 2, 0, 0, 10, 10);
    DestroyWindow(gone);
    HDWP batch = BeginDeferWindowPos(2);
    batch = DeferWindowPos(batch, a, nullptr, 5, 5, 10, 10, SWP_NOZORDER);
    // The destroyed handle makes DeferWindowPos return null; the earlier handle is then ended to
    // show the batch is gone and a never moved.
    EXPECT_EQ(DeferWindowPos(batch, gone, nullptr, 0, 0, 1, 1, SWP_NOZORDER), nullptr);
    EXPECT_FALSE(EndDeferWindowPos(batch));
    EXPECT_TRUE(same(in_parent(a), RECT{0, 0, 10, 10}));
    HDWP empty = BeginDeferWindowPos(0);
    EXPECT_TRUE(EndDeferWindowPos(empty)) << "an empty batch opens and closes";
}
