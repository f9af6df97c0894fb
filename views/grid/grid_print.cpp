/*
 * Turns a Grid_print's widths into column pages, a line height and each page's start, with
 * lay_out_print_columns deciding which column page each piece lands on.
 */
#include "views/grid/grid_print.h"

#include <algorithm>
#include <utility>

#include "app/output/print_layout.h"
#include "model/print_info.h"
#include "window/bcl_font.h"
#include "window/bcl_printer.h"

int Grid_print::pages_across(int page_width, int line_height) const
{
    return lay_out_print_columns(page_width, line_height, heading, columns).back().page + 1;
}

Grid_print::Page Grid_print::start_page(
    Bcl_printer& printer, const Print_info& choices, int page, const Bcl_str& title) const
{
    const int lh = line_height(printer, choices);
    std::vector<Print_column> laid = lay_out_print_columns(printer.get_page_width(), lh, heading, columns);
    const int across = laid.back().page + 1;
    printer.set_font(Bcl_font(lh, "ＭＳ 明朝", 0));
    if (page == 0) {
        printer.draw_text(0, 0, title, 0, DT_NOCLIP | DT_NOPREFIX);
    }
    // Pages count across first: with 3 column pages, page 4 is column page 1 of row page 1.
    return Page{lh, half_width(lh), page % across, page / across, std::move(laid)};
}

Pager Grid_print::pager(int page_height, int line_height) const
{
    return Pager(page_height, line_height, {heading_lines + 1, rows, 0});
}

int Grid_print::line_height(Bcl_printer& printer, const Print_info& choices) const
{
    int lh = normal_line_height(printer);
    int page_width = printer.get_page_width();
    if (choices.fit_across && pages_across(page_width, lh) > 1) {
        int screen_half = std::max(heading.screen_half, 1);
        // Everything across is counted in half-widths: rank and name converted from screen pixels
        // along with their gaps, and each column plus one; the line height is two half-widths.
        // Example: 37 half-widths on a 3700-wide page give 200.
        int cols = heading.rank / screen_half + 1 + heading.name / screen_half + 1 - 1;
        for (int c : columns) {
            cols += c + 1;
        }
        lh = 2 * (page_width / std::max(cols, 1));
    }
    return pager(printer.get_page_height(), lh).fitted_line_height(choices.fit_down);
}
