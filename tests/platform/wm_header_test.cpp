// SysHeader32: items and their widths, the layout answer, divider tracking
// in which the parent's width is the one taken, heading clicks.
#include "tests/platform/wm_fixture.h"

namespace {

// One WM_NOTIFY as the parent's handler recorded it; the defaulted equality and operator<< let
// EXPECT_EQ compare and print these.
struct Heard {
    UINT code;
    int item;
    int width;  // asked for in the record, -1 without one
    bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Heard& h)
{
    return os << "{" << static_cast<int>(h.code) << "," << h.item << "," << h.width << "}";
}

class Header_test : public Wm_test {
protected:
    HWND parent_ = nullptr;
    HWND hd_ = nullptr;
    std::vector<Heard> heard_;
    int limit_ = 1000;  // the parent keeps every tracked width at or below this

    // Builds a fresh parent and a 300-wide header with id 7 holding items of width 50, 80 and 60,
    // each appended by inserting at 99, beyond the count. The handler is installed only after the
    // inserts, so anything sent while inserting is not heard. It records every WM_NOTIFY and
    // returns false, leaving the default handling in place.
    void make(DWORD style)
    {
        parent_ = top(50, 50, 400, 200);
        hd_ = CreateWindowExA(0, WC_HEADERA, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 300, 24, parent_,
            reinterpret_cast<HMENU>(7), nullptr, nullptr);
        ASSERT_TRUE(hd_);
        for (int w : {50, 80, 60}) {
            insert(99, w, "見出し");
        }
        Recorder::handler = [this](HWND, UINT m, WPARAM, LPARAM lp, LRESULT&) {
            if (m != WM_NOTIFY) {
                return false;
            }
            auto* nm = reinterpret_cast<NMHEADERA*>(lp);
            // pitem may be null, and a width is recorded only when its mask has HDI_WIDTH.
            bool has_width = nm->pitem && (nm->pitem->mask & HDI_WIDTH);
            heard_.push_back(Heard{nm->hdr.code, nm->iItem, has_width ? nm->pitem->cxy : -1});
            if ((nm->hdr.code == HDN_TRACKA || nm->hdr.code == HDN_ENDTRACKA) && has_width) {
                // The record keeps the width asked for before this clamp; the tracking test
                // expects the header to take the clamped value written back here.
                nm->pitem->cxy = std::min(nm->pitem->cxy, limit_);
            }
            return false;
        };
        w32test::pump();
    }
    // Returns what HDM_INSERTITEMA returns, the index the new item got.
    int insert(int pos, int width, const char* text)
    {
        HDITEMA hi{};
        hi.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        hi.cxy = width;
        hi.pszText = const_cast<char*>(text);
        hi.fmt = HDF_STRING;
        return static_cast<int>(
            SendMessageA(hd_, HDM_INSERTITEMA, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(&hi)));
    }
    int width(int i)
    {
        HDITEMA hi{};
        hi.mask = HDI_WIDTH;
        SendMessageA(hd_, HDM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&hi));
        return hi.cxy;
    }
    std::vector<Heard> tracking_heard()
    {
        std::vector<Heard> out;
        for (const Heard& h : heard_) {
            if (h.code == HDN_BEGINTRACKA || h.code == HDN_TRACKA || h.code == HDN_ENDTRACKA) {
                out.push_back(h);
            }
        }
        return out;
    }
};

}  // namespace

// Inserting at 1 gives 50, 30, 80, 60; deleting item 0 leaves 30, 80, 60, so item 1 spans 30 to
// 30+80 = 110. For HDM_LAYOUT the header takes the full width at the top of the area and moves the
// area's top down by its own height.
TEST_F(Header_test, ItemsKeepTheirWidthsInOrder)
{
    make(HDS_BUTTONS);
    EXPECT_EQ(insert(1, 30, "挿入"), 1);
    EXPECT_EQ(SendMessageA(hd_, HDM_GETITEMCOUNT, 0, 0), 4);
    EXPECT_EQ((std::vector<int>{width(0), width(1), width(2), width(3)}), (std::vector<int>{50, 30, 80, 60}));
    SendMessageA(hd_, HDM_DELETEITEM, 0, 0);
    EXPECT_EQ((std::vector<int>{width(0), width(1), width(2)}), (std::vector<int>{30, 80, 60}));
    RECT r{};
    SendMessageA(hd_, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.right, 110);
    char buf[16] = {};
    HDITEMA hi{};
    hi.mask = HDI_TEXT;
    hi.pszText = buf;
    hi.cchTextMax = sizeof buf;
    SendMessageA(hd_, HDM_GETITEMA, 0, reinterpret_cast<LPARAM>(&hi));
    EXPECT_STREQ(buf, "挿入");

    RECT area{0, 0, 300, 200};
    WINDOWPOS wp{};
    HDLAYOUT lay{&area, &wp};
    ASSERT_TRUE(SendMessageA(hd_, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&lay)));
    EXPECT_EQ(wp.x, 0);
    EXPECT_EQ(wp.y, 0);
    EXPECT_EQ(wp.cx, 300);
    EXPECT_GE(wp.cy, 16) << "as high as its text and edges";
    EXPECT_EQ(area.top, wp.cy) << "the area left below it";
}

// The divider after item 0 is at x=50. Dragging to 90 gives 90; at 150 the parent clamps to limit_
// 100, and the release at 170 is clamped too. The recorded widths are the unclamped asks 50, 90,
// 150, 170. The divider after item 1 then sits at 100+80 = 180.
TEST_F(Header_test, DraggingADividerTakesTheWidthTheParentLeaves)
{
    make(HDS_BUTTONS);
    limit_ = 100;
    w32test::mouse_down(hd_, 50, 10);  // the divider after item 0
    w32test::mouse_move(hd_, 90, 10);
    w32test::pump();
    EXPECT_EQ(width(0), 90) << "the heading follows the drag";
    w32test::mouse_move(hd_, 150, 10);
    w32test::pump();
    EXPECT_EQ(width(0), 100) << "up to the parent's limit";
    w32test::mouse_up(hd_, 170, 10);
    w32test::pump();
    EXPECT_EQ(width(0), 100);
    EXPECT_EQ(width(1), 80);
    EXPECT_EQ(tracking_heard(),
        (std::vector<Heard>{
            {HDN_BEGINTRACKA, 0, 50}, {HDN_TRACKA, 0, 90}, {HDN_TRACKA, 0, 150}, {HDN_ENDTRACKA, 0, 170}}));
    EXPECT_EQ(heard_.back().code, static_cast<UINT>(HDN_ITEMCHANGEDA));
    EXPECT_EQ(GetCapture(), nullptr);

    heard_.clear();
    w32test::advance_clock(2000);
    w32test::double_click(hd_, 180, 10);  // the divider after item 1, now at 180
    w32test::pump();
    ASSERT_FALSE(heard_.empty());
    EXPECT_EQ(heard_.back(), (Heard{HDN_DIVIDERDBLCLICKA, 1, -1}));
}

// x=90 lies inside item 1 (50 to 130); only with HDS_BUTTONS must the last notification be
// HDN_ITEMCLICKA for item 1. Each case resets the manager and the record because make builds a new
// parent and header.
TEST_F(Header_test, HeadingsAreButtonsOnlyWithHdsButtons)
{
    struct Case {
        const char* name;
        DWORD style;
        bool clicks;
    } cases[] = {{"buttons", HDS_BUTTONS, true}, {"flat", 0, false}};
    for (const Case& c : cases) {
        w32test::reset();
        heard_.clear();
        make(c.style);
        w32test::click(hd_, 90, 10);
        w32test::pump();
        bool clicked = !heard_.empty() && heard_.back() == Heard{HDN_ITEMCLICKA, 1, -1};
        EXPECT_EQ(clicked, c.clicks) << c.name;
    }
}
