// The picture box: its canvas shown in the window, and every mouse message
// reported to the parent.
#include "tests/message_sequence.h"
#include "tests/window/ctrl_fixture.h"
#include "window/bcl_picbox.h"

namespace {

// One notification as the parent received it: keys holds the header's idFrom, which the test
// compares with the mouse key flags, and code holds the mouse message.
struct Mouse_seen {
    HWND from;
    UINT_PTR keys;
    UINT code;
    int x, y;
};

}  // namespace

class Picbox_test : public Ctrl_test {
protected:
    void SetUp() override
    {
        Ctrl_test::SetUp();
        // Static, so the class is registered once per process and every later SetUp reuses that
        // first result.
        static bool registered = Bcl_picbox().register_class(nullptr);
        ASSERT_TRUE(registered);
        item("PICTUREBOX", 2300, 10, 10, 200, 150);
        ASSERT_TRUE(box_.attach(&host_, 2300));
        seen_.clear();
        // Records only WM_NOTIFY from id 2300, reading lp as Picbox_mouse_info, and returns false
        // so every message still goes on to DefWindowProcA.
        handler = [this](UINT m, WPARAM wp, LPARAM lp, LRESULT&) {
            if (m == WM_NOTIFY && wp == 2300) {
                auto* info = reinterpret_cast<Picbox_mouse_info*>(lp);
                seen_.push_back(Mouse_seen{info->hdr.hwndFrom, info->hdr.idFrom, info->hdr.code, info->x, info->y});
            }
            return false;
        };
    }
    // Drops WM_MOUSEMOVE so a sequence check sees only button messages, whatever moves the clicks
    // bring with them.
    std::vector<UINT> codes() const
    {
        std::vector<UINT> out;
        for (const Mouse_seen& s : seen_) {
            if (s.code != WM_MOUSEMOVE) {
                out.push_back(s.code);
            }
        }
        return out;
    }

    Bcl_picbox box_;
    std::vector<Mouse_seen> seen_;
};

TEST_F(Picbox_test, MouseMessagesReachTheParentWithTheirPointAndKeys)
{
    HWND h = box_.get_hwnd();
    // With capture held, a press at x -3, left of the box, still reaches it and is reported with
    // its negative x.
    SetCapture(h);
    w32test::mouse_down(h, -3, 20);
    w32test::pump();
    ASSERT_FALSE(seen_.empty());
    const Mouse_seen& down = seen_.back();
    EXPECT_EQ(down.from, h);
    EXPECT_EQ(message_name(down.code), "WM_LBUTTONDOWN");
    EXPECT_EQ(down.x, -3) << "outside, to the left, while captured";
    EXPECT_EQ(down.y, 20);
    EXPECT_EQ(down.keys, static_cast<UINT_PTR>(MK_LBUTTON));
    w32test::mouse_up(h, -3, 20);
    ReleaseCapture();

    seen_.clear();
    // A double click and a right click give six codes at most: the second left press stays
    // WM_LBUTTONDOWN rather than a double-click message.
    w32test::double_click(h, 50, 60);
    w32test::click(h, 50, 60, VK_RBUTTON);
    w32test::pump();
    EXPECT_TRUE(message_sequence(
        codes(), {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}))
        << "no double clicks";
}

TEST_F(Picbox_test, PaintingShowsTheCanvas)
{
    box_.set_pen_color(RGB(200, 0, 0));
    box_.set_brush_kind(1);
    box_.rectangle(20, 20, 40, 40);
    w32test::pump();
    // (30, 30) lies inside the rectangle 20..40, filled by brush kind 1 in the pen's red; (60, 30)
    // lies outside and stays white.
    EXPECT_EQ(w32test::pixel(box_.get_hwnd(), 30, 30), RGB(200, 0, 0));
    EXPECT_EQ(w32test::pixel(box_.get_hwnd(), 60, 30), RGB(255, 255, 255));
}
