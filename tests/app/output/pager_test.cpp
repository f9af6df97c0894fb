// How a printed table runs down its pages: lines to a page, page rows, the
// rows of each page row, the repeated row of a chart, and the line height
// fitted to one page down.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/output/pager.h"

namespace {

// The lines a page holds, then each page row as its first line and its
// rows: "L4 | 0:[0,2) 4:[2,5)".
std::string described(const Pager& pager)
{
    // Lines per page first, then for each page row its first line, counted over the table's own
    // lines (heading, rows, lines below), and the half-open span of rows it holds. A repeated
    // chart row makes two page rows start from the same line.
    std::string text = "L" + std::to_string(pager.lines_per_page()) + " |";
    for (int r = 0; r < pager.pages_down(); ++r) {
        const Row_span rows = pager.rows_on(r);
        text += " " + std::to_string(pager.first_line(r)) + ":[" + std::to_string(rows.first) + ","
            + std::to_string(rows.end) + ")";
    }
    return text;
}

// The first field is the least number of lines a page takes. The second repeats the last row of a
// page row at the top of the next.
constexpr Page_rules chart{2, true};

}  // namespace

TEST(Pager, TheLinesRunDownThePageRows)
{
    struct Case {
        const char* name;
        int page_height;
        int line_height;
        Page_lines lines;
        Page_rules rules;
        const char* expected;
    };
    const Case cases[] = {
        {"one page", 100, 10, {2, 5, 0}, {}, "L10 | 0:[0,5)"},
        {"the first page exactly full", 100, 10, {2, 8, 0}, {}, "L10 | 0:[0,8)"},
        {"one line over", 100, 10, {2, 9, 0}, {}, "L10 | 0:[0,8) 10:[8,9)"},
        {"two pages exactly full", 100, 10, {2, 18, 0}, {}, "L10 | 0:[0,8) 10:[8,18)"},
        {"a part line at the page's foot is no line", 109, 10, {2, 9, 0}, {}, "L10 | 0:[0,8) 10:[8,9)"},
        {"lines below the rows take pages of their own", 100, 10, {2, 8, 3}, {}, "L10 | 0:[0,8) 10:[8,8)"},
        {"a heading longer than a page", 30, 10, {5, 2, 0}, {}, "L3 | 0:[0,0) 3:[0,1) 6:[1,2)"},
        {"a line higher than the page still prints a line a page", 5, 10, {2, 2, 0}, {},
            "L1 | 0:[0,0) 1:[0,0) 2:[0,1) 3:[1,2)"},
        {"or two where the table asks for two", 5, 10, {2, 2, 0}, {2, false}, "L2 | 0:[0,0) 2:[0,2)"},
        {"a line height of 0 counts as 1", 3, 0, {1, 4, 0}, {}, "L3 | 0:[0,2) 3:[2,4)"},
        {"no lines at all: one empty page", 100, 10, {0, 0, 0}, {}, "L10 | 0:[0,0)"},
        // A chart: the last row of a page row opens the next one again
        // while rows follow it; the lines below are never repeated.
        {"a chart on one page", 100, 10, {3, 5, 2}, chart, "L10 | 0:[0,5)"},
        {"a chart's rows go on with the last row again", 40, 10, {3, 5, 2}, chart, "L4 | 0:[0,1) 3:[0,4) 6:[3,5)"},
        {"a chart ending at a page's foot is not repeated", 40, 10, {2, 2, 3}, chart, "L4 | 0:[0,2) 4:[2,2)"},
        {"a heading filling its page: the chart starts the next", 40, 10, {4, 2, 1}, chart, "L4 | 0:[0,0) 4:[0,2)"},
        {"the lines below run on over several pages", 20, 10, {1, 2, 6}, chart,
            "L2 | 0:[0,1) 1:[0,2) 3:[2,2) 5:[2,2) 7:[2,2)"},
        {"a chart page never holds fewer than two lines", 5, 10, {1, 3, 0}, chart, "L2 | 0:[0,1) 1:[0,2) 2:[1,3)"},
        {"a page of one line cannot repeat it", 10, 10, {0, 3, 0}, {1, true}, "L1 | 0:[0,1) 1:[1,2) 2:[2,3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, described(Pager(c.page_height, c.line_height, c.lines, c.rules)));
    }
}

TEST(Pager, EveryLineStandsOnAPageRowOfTheCountAndNoneBeyond)
{
    // What a table prints must agree with the pages it counts: each line on
    // one page row (a repeated chart row on two), the last page row not
    // empty, and nothing after it.
    for (const Page_rules& rules : {Page_rules{}, chart}) {
        // Each page height is an exact number of lines of height 10, from one to seven. The tables
        // have heading-only, row-only and below-only shares, and one has no rows.
        for (int lines_per_page = 1; lines_per_page <= 7; ++lines_per_page) {
            for (const Page_lines& lines : {Page_lines{0, 9, 0}, Page_lines{2, 13, 0}, Page_lines{3, 6, 5},
                     Page_lines{8, 1, 1}, Page_lines{1, 0, 6}}) {
                const Pager pager(10 * lines_per_page, 10, lines, rules);
                SCOPED_TRACE(described(pager) + (rules.repeat_last_row ? " chart" : ""));
                const int pages = pager.pages_down();
                const int total = lines.heading + lines.rows + lines.below;
                for (int line = 0; line < total; ++line) {
                    int held = 0;
                    // y stays -1 when no page row holds the line, so an unheld line also fails the
                    // check on y.
                    int y = -1;
                    for (int r = 0; r < pages; ++r) {
                        if (pager.holds(r, line)) {
                            ++held;
                            y = pager.line_y(r, line);
                        }
                    }
                    // The page row one past the count must hold nothing.
                    EXPECT_FALSE(pager.holds(pages, line)) << "line " << line;
                    const bool row = line >= lines.heading && line < lines.heading + lines.rows;
                    EXPECT_GE(held, 1) << "line " << line;
                    // Only a chart's rows may stand twice, as the last row of one page row and the
                    // first of the next.
                    EXPECT_LE(held, rules.repeat_last_row && row ? 2 : 1) << "line " << line;
                    EXPECT_GE(y, 0) << "line " << line;
                    // The bound is lines_per_page() lines of 10 rather than the page height,
                    // because a chart page of height 10 still lays out two lines.
                    EXPECT_LT(y, pager.lines_per_page() * 10) << "line " << line;
                }
                // The last page row starts on a line that exists, so it is never empty. max lets a
                // table of no lines start its one page row at 0.
                EXPECT_LT(pager.first_line(pages - 1), std::max(total, 1));
            }
        }
    }
}

TEST(Pager, FittingDownShrinksTheLineOnlyWhereTheLinesNeedMoreThanOnePage)
{
    struct Case {
        const char* name;
        int page_height;
        int line_height;
        Page_lines lines;
        Page_rules rules;
        bool fit_down;
        int expected;
    };
    // All lines count, but a chart's repeats do not. 2+19 lines give 1000/21 = 47, and 4+30+6 give
    // 1000/40 = 25. 5002 lines give 0, which is raised to 2.
    const Case cases[] = {
        {"not asked", 1000, 50, {2, 40, 0}, {}, false, 50},
        {"asked, the table fits already", 1000, 50, {2, 18, 0}, {}, true, 50},
        {"asked, one line over", 1000, 50, {2, 19, 0}, {}, true, 1000 / 21},
        {"every line counts, the heading and those below", 1000, 50, {8, 30, 3}, {}, true, 1000 / 41},
        {"a chart is fitted whole, without repeats", 1000, 50, {4, 30, 6}, chart, true, 1000 / 40},
        {"however many lines, never below two", 1000, 50, {2, 5000, 0}, {}, true, 2},
        {"a line below two is raised to two", 1000, 1, {2, 3, 0}, {}, false, 2},
        {"so is one of 0, without dividing by it", 1000, 0, {2, 3000, 0}, {}, true, 2},
        {"and a table without lines is left as it is", 1000, 50, {0, 0, 0}, {}, true, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pager pager(c.page_height, c.line_height, c.lines, c.rules);
        const int fitted = pager.fitted_line_height(c.fit_down);
        EXPECT_EQ(c.expected, fitted);
        // At the floor the lines may still overflow, as 5002 lines of 2 do, so only heights above
        // it are checked. For example, 21 lines of 47 fill 987 of 1000.
        if (c.fit_down && fitted > Pager::min_line_height) {
            EXPECT_EQ(1, Pager(c.page_height, fitted, c.lines, c.rules).pages_down());
        }
    }
}
