// The splitter: where the bar goes as the window changes size and as the
// mouse drags it, and its panes' notifications passed to its parent.
#include "tests/window/ctrl_fixture.h"
#include "window/bcl_vsplit.h"

class Vsplit_test : public Ctrl_test {
protected:
    void SetUp() override
    {
        Ctrl_test::SetUp();
        // Room for the tallest splitter of the tests.
        SetWindowPos(host_.get_hwnd(), nullptr, 0, 0, 500, 700, SWP_NOMOVE | SWP_NOZORDER);
        // The host was first grown to 500 by 700 so that later resizes up to 600 rows fit. The
        // splitter starts at 400 by 300, child 3000 of the host.
        ASSERT_TRUE(split_.create(&host_, 3000, 0, 0, 400, 300));
        upper_.create(&split_, 1, 0, 0, 10, 10);
        lower_.create(&split_, 2, 0, 0, 10, 10);
        // 300 is the bar position the splitter remembers and returns to once the window is tall
        // enough.
        split_.set_panes(&upper_, &lower_, 300);
    }
    void resize(int height)
    {
        // Only the height changes; the width stays 400, and pump lets the size messages run before
        // the checks.
        SetWindowPos(split_.get_hwnd(), nullptr, 0, 0, 400, height, SWP_NOMOVE | SWP_NOZORDER);
        w32test::pump();
    }
    RECT pane(const Bcl_wnd& w) const
    {
        RECT r;
        GetWindowRect(w.get_hwnd(), &r);
        // Converts the pane's screen rectangle into the splitter's client coordinates, so top and
        // bottom compare directly with the bar position.
        MapWindowPoints(nullptr, split_.get_hwnd(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    Bcl_vsplit split_;
    Bcl_edit upper_;
    Bcl_edit lower_;
};

TEST_F(Vsplit_test, AShrinkingWindowPushesTheBarUpAndGrowingBringsItBack)
{
    struct Step {
        int height;
        int position;
    } steps[] = {{200, 186}, {250, 236}, {400, 300}, {500, 300}, {14, 0}, {15, 1}, {600, 300}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.height);
        resize(s.height);
        EXPECT_EQ(split_.get_position(), s.position);
        RECT u = pane(upper_), l = pane(lower_);
        EXPECT_EQ(u.top, 0);
        EXPECT_EQ(u.bottom, s.position);
        EXPECT_EQ(u.right, 400);
        EXPECT_EQ(l.top, s.position + 4);
        EXPECT_EQ(l.bottom, s.height);
    }
}

TEST_F(Vsplit_test, DraggingTheBarMovesItWithinTheWindowOnly)
{
    resize(400);
    HWND h = split_.get_hwnd();
    // The press at 302 falls on the bar (300 to 304); moving 50 rows up puts the bar at 250.
    w32test::mouse_down(h, 100, 302);
    w32test::mouse_move(h, 100, 252);
    w32test::pump();
    EXPECT_EQ(split_.get_position(), 250);
    EXPECT_EQ(pane(lower_).top, 254);
    w32test::mouse_move(h, 100, 12);  // would bring the bar to 10
    w32test::pump();
    // The move toward 10 is refused and the bar stays at 250; the move toward 390 below is refused
    // the same way.
    EXPECT_EQ(split_.get_position(), 250);
    w32test::mouse_move(h, 100, 392);  // to 390: within 14 rows of the bottom
    w32test::pump();
    EXPECT_EQ(split_.get_position(), 250);
    w32test::mouse_move(h, 100, 202);
    w32test::pump();
    // The offset is taken from the press point, so 202 gives 200 once the move is within range.
    EXPECT_EQ(split_.get_position(), 200) << "the start point stayed, so the bar catches up";
    w32test::mouse_up(h, 100, 202);
    w32test::mouse_move(h, 100, 100);
    w32test::pump();
    EXPECT_EQ(split_.get_position(), 200) << "released";
    EXPECT_EQ(GetCapture(), nullptr);

    // At 150 the press misses the bar, now at 200 to 204, so no drag starts.
    w32test::mouse_down(h, 100, 150);  // not on the bar
    w32test::mouse_move(h, 100, 120);
    w32test::pump();
    EXPECT_EQ(split_.get_position(), 200);
    w32test::mouse_up(h, 100, 120);
}

TEST_F(Vsplit_test, ADragWhileCollapsedForgetsTheRememberedPlace)
{
    resize(200);
    EXPECT_EQ(split_.get_position(), 186);
    HWND h = split_.get_hwnd();
    w32test::mouse_down(h, 100, 187);
    w32test::mouse_move(h, 100, 157);
    w32test::mouse_up(h, 100, 157);
    w32test::pump();
    // The bar had been pushed to 186; a drag of 30 rows up gives 156, and that becomes the
    // position kept on growing.
    EXPECT_EQ(split_.get_position(), 156);
    resize(500);
    EXPECT_EQ(split_.get_position(), 156) << "not back to 300";
}

TEST_F(Vsplit_test, PaneNotificationsReachTheParentButNotItsAnswer)
{
    std::vector<std::pair<WPARAM, LPARAM>> seen;
    handler = [&](UINT m, WPARAM wp, LPARAM lp, LRESULT& r) {
        if (m != WM_NOTIFY) {
            return false;
        }
        seen.emplace_back(wp, lp);
        // The handler answers 5, but the splitter's own result is expected to be 0, so the
        // parent's answer is not passed back.
        r = 5;
        return true;
    };
    NMHDR hdr{upper_.get_hwnd(), 1, NM_CLICK};
    LRESULT r = SendMessageA(split_.get_hwnd(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&hdr));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, 1u);
    EXPECT_EQ(seen[0].second, reinterpret_cast<LPARAM>(&hdr));
    EXPECT_EQ(r, 0);
}
