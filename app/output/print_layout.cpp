/*
 * Converts a table's screen widths into printer units, all measured in half-width characters of
 * the printed line height.
 */
#include "app/output/print_layout.h"

#include <algorithm>

#include "model/disp_text.h"
#include "window/bcl_printer.h"

int normal_line_height(const Bcl_printer& printer)
{
    // For example, 49 units for 12 points give 50, and 50 stays 50.
    return (printer.points_to_units(12) + 1) / 2 * 2;
}

std::vector<Print_column> lay_out_print_columns(
    int page_width, int line_height, const Row_heading_widths& heading, const std::vector<int>& widths)
{
    const int half = half_width(line_height);
    // The unit is at least 1, so a zero unit cannot divide by zero.
    const int screen_half = std::max(heading.screen_half, 1);
    std::vector<Print_column> columns;
    int page = 0;
    // For example, a 40-pixel rank column with an 8-pixel unit and a 50-unit line (half 25) prints
    // 125 wide.
    int x = std::min(heading.rank * half / screen_half, page_width);
    columns.push_back({Print_column::rank, 0, 0, x});
    int width = std::min(heading.name * half / screen_half, page_width);
    count_page_break(x, width, page_width, page);
    columns.push_back({Print_column::name, page, x, width});
    x += width;
    for (int k = 0; k < static_cast<int>(widths.size()); ++k) {
        width = widths[static_cast<std::size_t>(k)] * half;
        count_page_break(x, width, page_width, page);
        columns.push_back({k, page, x, width});
        x += width + half;
    }
    return columns;
}
