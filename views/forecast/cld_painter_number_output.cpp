// The clinch-number and elimination-number tables in a text file and on
// paper: the title, the target ranks' headings and a line per team, every
// heading and cell 11 characters wide so that the columns line up.
#include <algorithm>

#include "app/output/print_layout.h"
#include "app/output/text_writer.h"
#include "model/disp_text.h"
#include "model/print_info.h"
#include "model/team.h"
#include "views/forecast/cld_painter_number.h"
#include "window/bcl_font.h"
#include "window/bcl_printer.h"

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
// DT_NOPREFIX makes "&" in a title or name print as it is, not as an underline marker.
constexpr UINT free_format = DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
// The title and the headings stand above the first team.
constexpr int header_lines = 2;

// A cell of the file: ten characters, the mark or number at their right,
// then a blank, or "*" where the figure is not borne out by every outcome.
Bcl_str file_cell(const Number_rec& cell)
{
    // True exactly when `cell_text` yields the figure. The figure gets 6 blanks plus "%4d" to make
    // 10 characters, and a mark gets 8 blanks, taking the mark as two half-width columns.
    bool number = !cell.done && !cell.impossible && cell.reachable;
    Bcl_str text = Bcl_str(number ? "      " : "        ") + Cld_painter_number::cell_text(cell, "%4d");
    // For example, an unconfirmed 12 gives six blanks, "  12" and "*", 11 characters in all.
    return text + (cell.exact ? " " : "*");
}

}  // namespace

std::vector<Print_column> Cld_painter_number::columns_at(int page_width, int line_height) const
{
    // One column per target rank, n - 1 in all, each 10 half-width characters wide.
    return print_columns(page_width, line_height, team_count() - 1, 10);
}

void Cld_painter_number::write_file(const Bcl_str& path) const
{
    Text_writer out(path);
    out.line(make_title());
    // Blanks as wide as the rank and name columns, so that the rank headings stand over their
    // cells.
    Bcl_str heading = pad_left_align("", rank_columns() + name_columns());
    // The leading blank makes each heading as wide as a file cell, 10 characters plus the blank or
    // "*".
    const char* heading_cell = kind_ == Kind::clinch ? " %4d位決定" : " %4d位消滅";
    for (int r = 1; r < team_count(); ++r) {
        heading += format_number(heading_cell, r);
    }
    out.line(heading);
    for (int i = 0; i < team_count(); ++i) {
        Bcl_str line = file_row_heading(i);
        // A team without results gets a line with only its rank and name.
        if (const Number_info* row = find_results(ranking_.get_team(i))) {
            // A row that is shorter than n - 1 cells stops early, and any cells beyond n - 1 are
            // ignored.
            int cells = std::min(team_count() - 1, static_cast<int>(row->cells.size()));
            for (int r = 1; r <= cells; ++r) {
                line += file_cell(row->cells[static_cast<std::size_t>(r - 1)]);
            }
        }
        out.line(line);
    }
    out.commit();
}

int Cld_painter_number::get_pages_across(Bcl_printer& printer, int line_height) const
{
    // The last column lies on the last page across, so its page index plus one is the number of
    // pages across.
    return columns_at(printer.get_page_width(), line_height).back().page + 1;
}

Pager Cld_painter_number::pager(const Bcl_printer& printer, int line_height) const
{
    // The pager reserves `header_lines` above the team rows.
    return Pager(printer.get_page_height(), line_height, {header_lines, team_count(), 0});
}

int Cld_painter_number::get_pages_down(Bcl_printer& printer, int line_height) const
{
    return pager(printer, line_height).pages_down();
}

int Cld_painter_number::get_print_line_height(Bcl_printer& printer, const Print_info& choices) const
{
    int lh = normal_line_height(printer);
    // The line height shrinks only when fit-across is chosen and the normal height would need more
    // than one page across.
    if (choices.fit_across && get_pages_across(printer, lh) > 1) {
        // The widths are counted in half-width characters: rank + 1, name + 1 and 11 per target
        // rank, less the final gap. With rank 3, name 12 and 6 teams, this is 4 + 13 + 55 - 1 =
        // 71, so a 4970-unit page gives 4970 / 71 * 2 = 140, because a line is two half-widths
        // high.
        int columns = (rank_columns() + 1) + (name_columns() + 1) + 11 * (team_count() - 1) - 1;
        lh = printer.get_page_width() / std::max(columns, 1) * 2;
    }
    // Fit-down can then shrink the chosen height further.
    return pager(printer, lh).fitted_line_height(choices.fit_down);
}

int Cld_painter_number::get_print_page_count(Bcl_printer& printer, const Print_info& choices) const
{
    int d = get_print_line_height(printer, choices);
    // Both counts use the same final line height as `print_page`, so the page numbers agree.
    return get_pages_across(printer, d) * get_pages_down(printer, d);
}

void Cld_painter_number::print_header(Bcl_printer& printer, int column_page, int line_height, int page_width) const
{
    // The title is printed only on the leftmost page of the first row of pages.
    if (column_page == 0) {
        printer.draw_text(0, 0, make_title(), 0, free_format);
    }
    const char* heading = kind_ == Kind::clinch ? "%4d位決定" : "%4d位消滅";
    for (const Print_column& c : columns_at(page_width, line_height)) {
        // Only the rank columns on this page across get a heading; column index 0 is target rank
        // 1.
        if (c.index >= 0 && c.page == column_page) {
            // The headings go on the second line, just under the title.
            printer.draw_text(c.x, line_height, format_number(heading, c.index + 1), 0, free_format);
        }
    }
    printer.set_text_color(black);
}

void Cld_painter_number::print_page(Bcl_printer& printer, const Print_info& choices, int page) const
{
    const int d = get_print_line_height(printer, choices);
    const int half = half_width(d);
    const int page_width = printer.get_page_width();
    const int across = get_pages_across(printer, d);
    // Pages run across first. With across = 2, page 3 is the right-hand column page of the second
    // row of pages.
    const int column_page = page % across;
    const int row_page = page / across;
    printer.set_font(Bcl_font(d, "ＭＳ 明朝", 0));

    if (row_page == 0) {
        print_header(printer, column_page, d, page_width);
    }
    const Pager pages = pager(printer, d);
    const Row_span rows = pages.rows_on(row_page);
    const std::vector<Print_column> columns = columns_at(page_width, d);
    for (int i = rows.first; i < rows.end; ++i) {
        const int y = pages.row_y(row_page, i);
        print_row_heading(printer, columns, column_page, i, y);
        const Number_info* row = find_results(ranking_.get_team(i));
        for (const Print_column& c : columns) {
            // A cell is skipped if the team has no row, the column is not a rank column, the row
            // lacks that cell, or the column is on another page across.
            if (!row || c.index < 0 || c.index >= static_cast<int>(row->cells.size()) || c.page != column_page) {
                continue;
            }
            const Number_rec& cell = row->cells[static_cast<std::size_t>(c.index)];
            Bcl_str text = cell_text(cell);
            bool mark = cell.done || cell.impossible || !cell.reachable;
            // A mark starts 8 half-widths in and so ends at 10; a figure starts at 10 minus its
            // length, so "12" starts at 8 and "5" at 9, and all of them end at the column's right
            // edge.
            int x = mark ? c.x + 8 * half : c.x + (10 - text.length()) * half;
            // An unconfirmed figure is underlined on paper, as it is on the screen.
            if (!cell.exact) {
                printer.set_font_style(FW_NORMAL, 0, 1, 0);
            }
            printer.draw_text(x, y, text, 0, DT_NOCLIP);
            if (!cell.exact) {
                printer.set_font_style(FW_NORMAL, 0, 0, 0);
            }
        }
    }
    // The colour and style are put back to plain black for whatever is printed next.
    printer.set_text_color(black);
    printer.set_font_style(FW_NORMAL, 0, 0, 0);
}
