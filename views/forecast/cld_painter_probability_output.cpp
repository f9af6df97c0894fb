// The probability table in a text file and on paper: the title, the five
// conditions, the rank headings and a line per team, the rank and name
// columns as wide as on the screen.
#include "app/output/print_layout.h"
#include "app/output/text_writer.h"
#include "model/disp_text.h"
#include "model/print_info.h"
#include "model/team.h"
#include "views/forecast/cld_painter_probability.h"
#include "window/bcl_font.h"
#include "window/bcl_printer.h"

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
// DT_NOPREFIX prints "&" in titles and conditions as it is.
constexpr UINT free_format = DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
// Lines above the first team on paper: the title, five conditions, an
// empty line and the rank headings.
constexpr int header_lines = 8;

}  // namespace

std::vector<Print_column> Cld_painter_probability::columns_at(int page_width, int line_height) const
{
    // One column per final rank, n in all, with figures 6 half-width characters wide.
    return print_columns(page_width, line_height, team_count(), 6);
}

void Cld_painter_probability::write_file(const Bcl_str& path) const
{
    Text_writer out(path);
    out.line(make_title());
    // The same condition lines as on the screen, then a blank line as on the screen.
    for (const Bcl_str& line : condition_lines()) {
        out.line(line);
    }
    out.line("");
    Bcl_str heading = pad_left_align("", rank_columns() + name_columns());
    for (int rank = 1; rank <= team_count(); ++rank) {
        // Each heading is a blank plus the heading, matching the blank plus the "%5.1f%%" figure
        // of each cell.
        heading += format_number(" %4d位", rank);
    }
    out.line(heading);
    for (int i = 0; i < team_count(); ++i) {
        Bcl_str line = file_row_heading(i);
        const Team* team = ranking_.get_team(i);
        // A team without results gets only its rank and name; a rank without a figure still adds
        // its single blank.
        if (find_results(team)) {
            for (int rank = 1; rank <= team_count(); ++rank) {
                line += " " + cell_text(team, rank);
            }
        }
        out.line(line);
    }
    out.commit();
}

int Cld_painter_probability::get_pages_across(Bcl_printer& printer, int line_height) const
{
    // The last column's page index plus one is the number of pages across.
    return columns_at(printer.get_page_width(), line_height).back().page + 1;
}

Pager Cld_painter_probability::pager(const Bcl_printer& printer, int line_height) const
{
    return Pager(printer.get_page_height(), line_height, {header_lines, team_count(), 0});
}

int Cld_painter_probability::get_pages_down(Bcl_printer& printer, int line_height) const
{
    return pager(printer, line_height).pages_down();
}

int Cld_painter_probability::get_print_line_height(Bcl_printer& printer, const Print_info& choices) const
{
    int lh = normal_line_height(printer);
    if (choices.fit_across && get_pages_across(printer, lh) > 1) {
        // The widths are counted in half-widths: rank, name and 7 per rank plus one. With rank 3,
        // name 12 and 6 teams this is 58, so a 4970-unit page gives 4970 / 58 * 2 = 170.
        int columns = rank_columns() + name_columns() + 7 * team_count() + 1;
        lh = printer.get_page_width() / columns * 2;
    }
    // Fit-down can shrink the height further.
    return pager(printer, lh).fitted_line_height(choices.fit_down);
}

int Cld_painter_probability::get_print_page_count(Bcl_printer& printer, const Print_info& choices) const
{
    int d = get_print_line_height(printer, choices);
    return get_pages_across(printer, d) * get_pages_down(printer, d);
}

void Cld_painter_probability::print_header(Bcl_printer& printer, int column_page, int line_height, int page_width) const
{
    if (column_page == 0) {
        printer.draw_text(0, 0, make_title(), 0, free_format);
        int y = line_height;
        for (const Bcl_str& line : condition_lines()) {
            printer.draw_text(0, y, line, 0, free_format);
            y += line_height;
        }
    }
    for (const Print_column& c : columns_at(page_width, line_height)) {
        if (c.index >= 0 && c.page == column_page) {
            printer.draw_text(c.x, 7 * line_height, format_number("%4d位", c.index + 1), 0, free_format);
        }
    }
    printer.set_text_color(black);
}

void Cld_painter_probability::print_page(Bcl_printer& printer, const Print_info& choices, int page) const
{
    const int d = get_print_line_height(printer, choices);
    const int page_width = printer.get_page_width();
    const int across = get_pages_across(printer, d);
    // Pages run across first: page = row_page * across + column_page.
    const int column_page = page % across;
    const int row_page = page / across;
    printer.set_font(Bcl_font(d, "ＭＳ 明朝", 0));

    // Only the first row of pages carries the header.
    if (row_page == 0) {
        print_header(printer, column_page, d, page_width);
    }
    const Pager pages = pager(printer, d);
    const Row_span rows = pages.rows_on(row_page);
    const std::vector<Print_column> columns = columns_at(page_width, d);
    for (int i = rows.first; i < rows.end; ++i) {
        const int y = pages.row_y(row_page, i);
        print_row_heading(printer, columns, column_page, i, y);
        for (const Print_column& c : columns) {
            if (c.index >= 0 && c.page == column_page) {
                // Column index 0 is rank 1.
                Bcl_str text = cell_text(ranking_.get_team(i), c.index + 1);
                if (text.length() > 0) {
                    // Drawn left-aligned at the column start; the fixed "%5.1f" width keeps the
                    // decimal points lined up.
                    printer.draw_text(c.x, y, text, 0, free_format);
                }
            }
        }
    }
    // Plain black is restored for whatever is printed next.
    printer.set_text_color(black);
    printer.set_font_style(FW_NORMAL, 0, 0, 0);
}
