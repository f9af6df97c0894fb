#pragma once
// How the versus grid and the star table are laid out on paper: the title
// on line 0, the column headings on the lines below it, then one line per
// team. Across a page the rank, the name and the columns stand from left to
// right, each column followed by half a character of gap; a piece that
// would cross the page's right edge starts the next column page. The rank
// stands only on the first column page, the title and the headings only on
// the first row page.
#include <vector>

#include "app/output/pager.h"
#include "app/output/print_layout.h"
#include "foundation/bcl_str.h"

class Bcl_printer;
struct Print_info;

struct Grid_print {
    Row_heading_widths heading{0, 0, 1};
    // Each printed column's width in half-width characters, without its gap.
    std::vector<int> columns;
    int rows = 0;
    // Heading lines between the title and the first team.
    int heading_lines = 1;

    int pages_across(int page_width, int line_height) const;
    // The title and the heading lines above a line per team.
    Pager pager(int page_height, int line_height) const;
    // 12 points rounded up to an even number of printer units, shrunk to
    // fit one page across and then one page down when the choices ask and
    // the table needs more; never below 2.
    int line_height(Bcl_printer& printer, const Print_info& choices) const;
    // Where a page's printing starts: its line height and half of it, its
    // place among the column and row pages, and the columns laid out once.
    struct Page {
        int line_height;
        int half;
        int column_page;
        int row_page;
        std::vector<Print_column> columns;
    };
    // The page numbered `page` (row pages of column pages): the font set in
    // the line height and, on the first page, the title drawn on line 0.
    Page start_page(Bcl_printer& printer, const Print_info& choices, int page, const Bcl_str& title) const;
};
