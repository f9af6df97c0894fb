// Scroll bars: the window's own bars in its frame, and the SCROLLBAR control.
#include "tests/platform/wm_fixture.h"

namespace {

// One scroll notification: `to` is the window that received it, `code` and `pos` come from the low
// and high words of wParam, and `from` is lParam.
struct Scroll_seen {
    HWND to;
    UINT msg;
    int code;
    int pos;
    LPARAM from;
};

std::vector<Scroll_seen> scrolls()
{
    std::vector<Scroll_seen> out;
    // Keeps the log's order, so the code sequences compared below are in the order sent.
    for (const Seen& s : Recorder::log) {
        if (s.msg == WM_VSCROLL || s.msg == WM_HSCROLL) {
            // The cast sign-extends the 16-bit position.
            out.push_back(Scroll_seen{s.hwnd, s.msg, LOWORD(s.wp), static_cast<short>(HIWORD(s.wp)), s.lp});
        }
    }
    return out;
}

std::vector<int> codes(const std::vector<Scroll_seen>& v)
{
    std::vector<int> c;
    for (const Scroll_seen& s : v) {
        c.push_back(s.code);
    }
    return c;
}

}  // namespace

TEST_F(Wm_test, WindowScrollBarsKeepTheirPositionInRangeAndHideWhenNothingScrolls)
{
    HWND h = CreateWindowExA(
        0, "Recorder", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    RECT c;
    GetClientRect(h, &c);
    // The vertical bar takes its width out of the client area.
    EXPECT_EQ(c.right, 200 - GetSystemMetrics(SM_CXVSCROLL));

    // A range of 0..99 gives 100 positions; less a page of 30, the highest position is 70, so 90
    // is clamped and 70 is returned.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 30, 90, 0};
    EXPECT_EQ(SetScrollInfo(h, SB_VERT, &si, TRUE), 70) << "at most the count of positions less the page";
    SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(h, SB_VERT, &got);
    EXPECT_EQ(got.nMax, 99);
    EXPECT_EQ(got.nPage, 30u);
    // With no drag, the track position equals the clamped position.
    EXPECT_EQ(got.nTrackPos, 70);

    Recorder::log.clear();
    // A page of 120 covers all 100 positions, so the bar goes away and the client area widens,
    // which sends `WM_SIZE`.
    SCROLLINFO page{sizeof page, SIF_PAGE, 0, 0, 120, 0, 0};
    EXPECT_EQ(SetScrollInfo(h, SB_VERT, &page, TRUE), 0);
    EXPECT_FALSE(GetWindowLongPtrA(h, GWL_STYLE) & WS_VSCROLL) << "the page covers everything";
    GetClientRect(h, &c);
    EXPECT_EQ(c.right, 200);
    // The log was cleared just before the page change, so only messages caused by it are searched.
    auto msgs = Recorder::messages(h);
    EXPECT_NE(std::find(msgs.begin(), msgs.end(), WM_SIZE), msgs.end());

    // With `SIF_DISABLENOSCROLL`, the same page leaves the bar shown but disabled instead of
    // removing it.
    page.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(h, SB_VERT, &page, TRUE);
    EXPECT_TRUE(GetWindowLongPtrA(h, GWL_STYLE) & WS_VSCROLL) << "kept, disabled";
    ShowScrollBar(h, SB_VERT, FALSE);
    EXPECT_FALSE(GetWindowLongPtrA(h, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(Wm_test, ScrollBarGesturesSendTheirCodesAndEndScroll)
{
    // The window, and so the bar, is 216 high, with 16-high arrows. So y 210 is on the down arrow,
    // y 5 on the up arrow, and y 150 on the track below the thumb, which sits at the top for
    // position 0.
    HWND h = CreateWindowExA(
        0, "Recorder", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 200, 216, nullptr, nullptr, nullptr, nullptr);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 0, 0};
    SetScrollInfo(h, SB_VERT, &si, TRUE);
    w32test::pump();
    // The bar: x 184..199, arrows 16 high at both ends, the track between.
    int x = 192;
    // Each gesture clears the log first, so the returned codes belong to that gesture alone.
    auto press = [&](int y) {
        Recorder::log.clear();
        w32test::mouse_screen(WM_MOUSEMOVE, x, y);
        w32test::mouse_screen(WM_LBUTTONDOWN, x, y);
        w32test::mouse_screen(WM_LBUTTONUP, x, y);
        w32test::pump();
        return codes(scrolls());
    };
    EXPECT_EQ(press(210), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(press(5), (std::vector<int>{SB_LINEUP, SB_ENDSCROLL}));
    EXPECT_EQ(press(150), (std::vector<int>{SB_PAGEDOWN, SB_ENDSCROLL}));
    // The log now holds only the last press, so only its notifications are checked for the
    // receiver.
    for (const Scroll_seen& s : scrolls()) {
        EXPECT_EQ(s.to, h);
    }

    // Holding an arrow repeats until the button comes up; the owner moves the position.
    Recorder::log.clear();
    int downs = 0;
    // Each line-down moves the position by one; the fourth releases the button, which ends the
    // repeat.
    Recorder::handler = [&](HWND w, UINT m, WPARAM wp, LPARAM, LRESULT&) {
        if (m == WM_VSCROLL && LOWORD(wp) == SB_LINEDOWN) {
            SetScrollPos(w, SB_VERT, GetScrollPos(w, SB_VERT) + 1, TRUE);
            if (++downs == 4) {
                w32test::mouse_screen(WM_LBUTTONUP, x, 210);
            }
        }
        return false;
    };
    w32test::mouse_screen(WM_LBUTTONDOWN, x, 210);
    w32test::pump();
    EXPECT_EQ(downs, 4);
    // Four increments from 0 give 4.
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 4);
    EXPECT_EQ(codes(scrolls()).back(), SB_ENDSCROLL);

    // Dragging the thumb: tracking positions, then where it was let go.
    Recorder::handler = [&](HWND w, UINT m, WPARAM wp, LPARAM, LRESULT&) {
        if (m == WM_VSCROLL && LOWORD(wp) == SB_THUMBTRACK) {
            SCROLLINFO t{sizeof t, SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
            GetScrollInfo(w, SB_VERT, &t);
            // While tracking, the track position follows the drag but `nPos` stays put.
            EXPECT_EQ(t.nTrackPos, static_cast<short>(HIWORD(wp)));
            EXPECT_EQ(t.nPos, 0) << "the position waits for the owner";
        }
        return false;
    };
    SetScrollPos(h, SB_VERT, 0, TRUE);
    Recorder::log.clear();
    w32test::mouse_screen(WM_LBUTTONDOWN, x, 20);  // the thumb sits at the top of the track
    w32test::mouse_screen(WM_MOUSEMOVE, x, 60);
    // y 500 is past the bar's end, so the thumb stops at its last position.
    w32test::mouse_screen(WM_MOUSEMOVE, x, 500);
    w32test::mouse_screen(WM_LBUTTONUP, x, 500);
    w32test::pump();
    auto s = scrolls();
    ASSERT_GE(s.size(), 4u);
    EXPECT_EQ(s[0].code, SB_THUMBTRACK);
    EXPECT_GT(s[0].pos, 0);
    // Range 0..99 with a page of 20 gives a last position of 80. The third-from-last entry is the
    // final track, before the thumb-position and end-scroll notifications.
    EXPECT_EQ(s[s.size() - 3].pos, 80) << "dragged past the end: the last position";
    EXPECT_EQ(s[s.size() - 2].code, SB_THUMBPOSITION);
    EXPECT_EQ(s[s.size() - 2].pos, 80);
    EXPECT_EQ(s.back().code, SB_ENDSCROLL);
}

TEST_F(Wm_test, ScrollBarControlsNotifyTheirParent)
{
    HWND p = top();
    HWND bar = child(p, 70, 10, 10, 16, 100, SBS_VERT, "SCROLLBAR");
    ASSERT_TRUE(bar);
    // Range 0..9 gives 10 positions; less a page of 3, the highest position is 7, so 8 becomes 7.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 9, 3, 8, 0};
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, TRUE), 7);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 7);
    int lo = -1, hi = -1;
    GetScrollRange(bar, SB_CTL, &lo, &hi);
    EXPECT_EQ(hi, 9);
    w32test::pump();
    Recorder::log.clear();
    // The click is expected on the bar's down arrow, as the `SB_LINEDOWN` check shows.
    w32test::click(bar, 8, 95);
    w32test::pump();
    auto s = scrolls();
    ASSERT_EQ(s.size(), 2u);
    // A scroll bar control notifies its parent, with its own handle in lParam.
    EXPECT_EQ(s[0].to, p);
    EXPECT_EQ(s[0].code, SB_LINEDOWN);
    EXPECT_EQ(s[0].from, reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(s[1].code, SB_ENDSCROLL);
}
