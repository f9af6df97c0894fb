#include "platform/internal/gdi_seam.h"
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
