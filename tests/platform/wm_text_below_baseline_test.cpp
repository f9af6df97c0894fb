// What hangs below the baseline is drawn wherever the layer draws text of
// its own: the underscore of "a_g" (which a file name often holds) and the
// descender of its "g", in a caption, a message box and a pop-up menu.
#include "tests/platform/wm_fixture.h"

#include <algorithm>
#include <cstdlib>

namespace {

// How far a pixel has gone from the background towards the text's colour
// (0: background, 1: the text's colour), by the channel that differs most.
double ink(COLORREF pixel, COLORREF back, COLORREF text)
{
    double best = 0;
    int most = 0;
    for (int shift : {0, 8, 16}) {
        int b = (back >> shift) & 0xff, t = (text >> shift) & 0xff, p = (pixel >> shift) & 0xff;
        if (std::abs(t - b) > most) {
            most = std::abs(t - b);
            best = static_cast<double>(p - b) / (t - b);
        }
    }
    return best;
}

// "a_g" drawn in `area` of the window's own surface, in a fixed-pitch font
// whose half-width cell is `cell` pixels: the underscore must lie below the
// lowest row of the "a" (which sits on the baseline) as a line of solid
// ink, and the "g" must reach below it too.
void expect_below_baseline(HWND hwnd, RECT area, COLORREF back, COLORREF text, int cell)
{
    HDC dc = GetWindowDC(hwnd);
    auto at = [&](int x, int y) { return ink(GetPixel(dc, x, y), back, text); };
    int left = -1;
    for (int x = area.left; x < area.right && left < 0; ++x) {
        for (int y = area.top; y < area.bottom; ++y) {
            if (at(x, y) > 0.5) {
                left = x;
                break;
            }
        }
    }
    ASSERT_GE(left, 0) << "no text in the area";
    // The glyphs start a pixel or so inside their cells.
    int a_cell = left - 1, under_cell = a_cell + cell, g_cell = a_cell + 2 * cell;
    auto lowest = [&](int from, int to, double strength) {
        int low = -1;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = from; x < to; ++x) {
                if (at(x, y) >= strength) {
                    low = y;
                }
            }
        }
        return low;
    };
    int baseline = lowest(a_cell, under_cell, 0.5);
    ASSERT_GT(baseline, area.top);
    int bar = -1, solid = 0;
    for (int y = baseline + 1; y < area.bottom; ++y) {
        int n = 0;
        for (int x = under_cell; x < g_cell; ++x) {
            n += at(x, y) >= 0.8;
        }
        if (n > solid) {
            solid = n, bar = y;
        }
    }
    EXPECT_GE(solid, cell - 2) << "the underscore is a solid line below the baseline";
    EXPECT_GT(bar, baseline);
    EXPECT_GT(lowest(g_cell, g_cell + cell, 0.5), baseline) << "the g hangs below the baseline";
    ReleaseDC(hwnd, dc);
}

}  // namespace

TEST_F(Wm_test, AnUnderscoreAndADescenderShowInACaption)
{
    HWND h = top(10, 10, 300, 120);
    SetWindowTextA(h, "a_g");
    SetActiveWindow(h);
    w32test::pump();
    int frame = GetSystemMetrics(SM_CXFRAME);
    RECT caption{frame, frame, 120, frame + GetSystemMetrics(SM_CYCAPTION) - 1};
    expect_below_baseline(h, caption, GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_CAPTIONTEXT), 6);
}

TEST_F(Wm_test, AnUnderscoreAndADescenderShowInAMessageBox)
{
    bool checked = false;
    w32test::set_modal_script([&](HWND box) {
        HWND text = w32test::find_child(box, "Static", "a_g");
        ASSERT_TRUE(text);
        RECT r;
        GetWindowRect(text, &r);
        RECT b;
        GetWindowRect(box, &b);
        r = RECT{r.left - b.left, r.top - b.top, r.right - b.left, r.bottom - b.top};
        expect_below_baseline(box, r, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT), 6);
        checked = true;
        w32test::key(VK_RETURN);
    });
    MessageBoxA(nullptr, "a_g", "Korvalo", MB_OK);
    EXPECT_TRUE(checked);
}

TEST_F(Wm_test, AnUnderscoreAndADescenderShowInAMenu)
{
    HWND h = top(10, 10, 300, 200);
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "a_g");
    bool checked = false;
    w32test::set_modal_script([&](HWND popup) {
        w32test::pump();
        RECT item = w32test::menu_item_rect(popup, 0);  // on the screen
        RECT p;
        GetWindowRect(popup, &p);
        item = RECT{item.left - p.left, item.top - p.top, item.right - p.left, item.bottom - p.top};
        expect_below_baseline(popup, item, GetSysColor(COLOR_MENU), GetSysColor(COLOR_MENUTEXT), 6);
        checked = true;
        w32test::dismiss_menu(popup);
    });
    TrackPopupMenu(menu, TPM_LEFTALIGN, 50, 50, 0, h, nullptr);
    DestroyMenu(menu);
    EXPECT_TRUE(checked);
}
