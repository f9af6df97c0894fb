#include <algorithm>
#include <vector>

#include "platform/internal/gdi_seam.h"
#include "platform/internal/surface.h"
#include "tests/platform/gdi_fixture.h"

// A window DC draws into its top-level window's surface at the window's
// origin, only within the visible rectangles, and reports what it changed.
TEST(Gdi_surface_dc, DrawsAtItsOriginWithinItsClipAndMarksDirty)
{
    w32i::Surface s;
    s.resize(20, 10, 0xffffff);
    s.dirty.clear();
    HWND owner = reinterpret_cast<HWND>(0x1234);
    HDC dc = w32i::gdi_create_surface_dc(&s, POINT{5, 2}, {RECT{5, 2, 12, 10}, RECT{14, 2, 20, 4}}, owner);
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(owner, WindowFromDC(dc));
    RECT r{0, 0, 20, 20};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            bool inside = (x >= 5 && x < 12 && y >= 2) || (x >= 14 && y < 4 && y >= 2);
            EXPECT_EQ(inside ? 0u : 0xffffffu, s.row(y)[x]) << x << "," << y;
        }
    }
    ASSERT_FALSE(s.dirty.empty());
    RECT d = s.dirty.back();
    EXPECT_EQ(5, d.left);
    EXPECT_EQ(2, d.top);
    EXPECT_EQ(20, d.right);
    EXPECT_EQ(10, d.bottom);

    // The window moved: the same DC now draws elsewhere.
    w32i::gdi_update_surface_dc(dc, POINT{0, 0}, {RECT{0, 0, 3, 3}});
    SetPixel(dc, 1, 1, RGB(255, 0, 0));
    EXPECT_EQ(0xff0000u, s.row(1)[1]);
    EXPECT_EQ(CLR_INVALID, SetPixel(dc, 4, 1, RGB(255, 0, 0)));

    EXPECT_FALSE(DeleteDC(dc));  // released by the window manager, not deleted
    EXPECT_TRUE(w32i::gdi_delete_surface_dc(dc));
    EXPECT_EQ(nullptr, WindowFromDC(dc));
}

namespace {

bool holds(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right
        && outer.bottom >= inner.bottom;
}

}  // namespace

// What changed is kept as a few rectangles for the backend to present:
// one within another adds nothing, one around others replaces them, and a
// flood of small changes (a window of tables redrawn after an edit) stays
// within the limit, every change inside one of them.
TEST(Gdi_surface_dc, TheChangedAreaStaysAFewRectanglesHoldingEveryChange)
{
    struct Case {
        const char* name;
        std::vector<RECT> changes;
        std::vector<RECT> marked;
    } cases[] = {
        {"one within another", {{0, 0, 10, 10}, {2, 2, 5, 5}}, {{0, 0, 10, 10}}},
        {"one around others", {{2, 2, 5, 5}, {6, 6, 8, 8}, {0, 0, 10, 10}}, {{0, 0, 10, 10}}},
        {"apart", {{0, 0, 2, 2}, {5, 5, 7, 7}}, {{0, 0, 2, 2}, {5, 5, 7, 7}}},
        {"cut to the surface", {{-5, -5, 3, 3}, {90, 90, 200, 200}, {100, 0, 120, 5}},
            {{0, 0, 3, 3}, {90, 90, 100, 100}}},
    };
    auto same = [](const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w32i::Surface s;
        s.resize(100, 100);
        s.dirty.clear();
        for (const RECT& r : c.changes) {
            s.add_dirty(r);
        }
        ASSERT_EQ(c.marked.size(), s.dirty.size());
        for (std::size_t i = 0; i < c.marked.size(); ++i) {
            EXPECT_TRUE(same(c.marked[i], s.dirty[i])) << i;
        }
    }

    w32i::Surface s;
    s.resize(400, 300);
    s.dirty.clear();
    std::vector<RECT> changes;
    for (int i = 0; i < 10000; ++i) {
        LONG x = (i * 37) % 390, y = (i * 53) % 290;
        changes.push_back(RECT{x, y, x + 1 + i % 10, y + 1 + i % 7});
        s.add_dirty(changes.back());
        ASSERT_LE(s.dirty.size(), w32i::Surface::max_dirty) << "after " << i + 1;
    }
    for (const RECT& r : changes) {
        ASSERT_TRUE(std::any_of(s.dirty.begin(), s.dirty.end(), [&](const RECT& d) { return holds(d, r); }))
            << r.left << "," << r.top;
    }
}
