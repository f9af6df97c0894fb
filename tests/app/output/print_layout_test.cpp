// The columns of a table laid across printed pages: the rank and name
// columns scaled from the window, the table's columns with their gaps, and
// a column that would cross the page's edge starting the next page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/output/print_layout.h"

namespace {

std::string described(const std::vector<Print_column>& columns)
{
    std::string text;
    for (const Print_column& c : columns) {
        text += "[" + std::to_string(c.index) + " p" + std::to_string(c.page) + " x" + std::to_string(c.x) + " w"
            + std::to_string(c.width) + "]";
    }
    return text;
}

}  // namespace

TEST(Print_layout, TheColumnsStandAcrossThePagesInOrder)
{
    struct Case {
        const char* name;
        int page_width;
        int line_height;
        Row_heading_widths heading;
        std::vector<int> widths;
        const char* expected;
    };
    const Case cases[] = {
        {"one page: the window's widths doubled, a gap after each column", 1000, 20, {30, 60, 5}, {4, 6},
            "[-2 p0 x0 w60][-1 p0 x60 w120][0 p0 x180 w40][1 p0 x230 w60]"},
        {"a column reaching the edge stays", 290, 20, {30, 60, 5}, {4, 6},
            "[-2 p0 x0 w60][-1 p0 x60 w120][0 p0 x180 w40][1 p0 x230 w60]"},
        {"a column crossing the edge starts the next page", 289, 20, {30, 60, 5}, {4, 6},
            "[-2 p0 x0 w60][-1 p0 x60 w120][0 p0 x180 w40][1 p1 x0 w60]"},
        {"a name wider than the page is cut to it", 100, 20, {10, 500, 5}, {2},
            "[-2 p0 x0 w20][-1 p1 x0 w100][0 p2 x0 w20]"},
        {"an odd line height's half rounds up", 1000, 21, {5, 10, 5}, {1},
            "[-2 p0 x0 w11][-1 p0 x11 w22][0 p0 x33 w11]"},
        {"a window without a unit counts it as one", 1000, 2, {3, 4, 0}, {}, "[-2 p0 x0 w3][-1 p0 x3 w4]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, described(lay_out_print_columns(c.page_width, c.line_height, c.heading, c.widths)));
    }
}
