// Where the print preview puts the page and its scroll bars.
#include <gtest/gtest.h>

#include <string>

#include "app/output/preview_fit.h"

namespace {

std::string str(const RECT& r)
{
    // Written as left,top,right,bottom, the form the cases compare against.
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
        + std::to_string(r.bottom);
}

}  // namespace

TEST(Preview_fit, BaseSizeFollowsTheDesktopWidth)
{
    Preview_base portrait = preview_base(false, 1024);
    EXPECT_EQ(portrait.height, 614);
    EXPECT_EQ(portrait.width, 429);
    // Landscape swaps the two portrait sides. The short side is about 0.7 of the long one, the
    // ratio the zoom-1 cases fit to.
    Preview_base landscape = preview_base(true, 1024);
    EXPECT_EQ(landscape.width, 614);
    EXPECT_EQ(landscape.height, 429);
}

TEST(Preview_fit, EachZoomPlacesThePageAndShowsOnlyTheBarsItNeeds)
{
    const int top = 60;
    struct Case {
        const char* name;
        int zoom;
        bool landscape;
        int width;
        int height;
        const char* page;
        bool hbar;
        bool vbar;
        const char* hbar_rect;
        const char* vbar_rect;
    };
    // The area runs from y = top to top + height, and each bar is 17 wide. Zoom 2 portrait draws
    // 858 by 1228, which is taller than 700, so a vertical bar takes 983-1000 and the page is
    // centred in the 983 left at (983 - 858) / 2 = 62. Zoom 2 landscape at 1200 draws 1228 wide,
    // so the horizontal bar takes 17 off the height. The 883 left still hold 858, so there is no
    // vertical bar and the page sits at 60 + 12.
    const Case cases[] = {
        {"zoom 1, landscape in a tall window: full width, centred down", 1, true, 800, 900, "0,230,800,790", false,
            false, "", ""},
        {"zoom 1, landscape in a low window: full height", 1, true, 1000, 500, "143,60,857,560", false, false, "", ""},
        {"zoom 1, portrait in a wide window: full height (0.7 x 700 truncates to 489), centred across", 1, false, 1000,
            700, "255,60,744,760", false, false, "", ""},
        {"zoom 1, portrait in a narrow window: full width", 1, false, 400, 900, "0,224,400,795", false, false, "", ""},
        {"zoom 2, portrait wider than the window is tall: a vertical bar only, centred across", 2, false, 1000, 700,
            "62,60,920,760", false, true, "", "983,60,1000,760"},
        {"zoom 3, portrait: both bars", 3, false, 1000, 700, "0,60,983,743", true, true, "0,743,983,760",
            "983,60,1000,743"},
        {"zoom 2, landscape in a large window: no bar, centred both ways", 2, true, 1400, 900, "86,81,1314,939", false,
            false, "", ""},
        {"zoom 2, landscape a little too wide: the horizontal bar only", 2, true, 1200, 900, "0,72,1200,930", true,
            false, "0,943,1200,960", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preview_area area{c.width, top, c.height, 17, 17};
        Preview_fit f = fit_preview(c.zoom, c.landscape, area, preview_base(c.landscape, 1024));
        EXPECT_EQ(str(f.page), c.page);
        EXPECT_EQ(f.hbar, c.hbar);
        EXPECT_EQ(f.vbar, c.vbar);
        if (c.hbar) {
            EXPECT_EQ(str(f.hbar_rect), c.hbar_rect);
        }
        if (c.vbar) {
            EXPECT_EQ(str(f.vbar_rect), c.vbar_rect);
        }
        // Zoom 1 is fitted to the window instead, so its drawn width is not compared.
        if (c.zoom > 1) {
            EXPECT_EQ(f.drawn_width, preview_base(c.landscape, 1024).width * c.zoom);
        }
    }
}
