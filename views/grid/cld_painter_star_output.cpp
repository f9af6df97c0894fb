// The star table on paper and in a text file, within the range of rounds
// (or of dates) the choices give: the columns outside it are left out.
#include <algorithm>

#include "app/output/text_writer.h"
#include "app/table/grid_panes.h"
#include "model/disp_text.h"
#include "model/group.h"
#include "model/print_info.h"
#include "model/team.h"
#include "views/grid/cld_painter_star.h"
#include "window/bcl_font.h"
#include "window/bcl_printer.h"

// A column without a round is included only when the choices include undecided games.
bool Cld_painter_star_round::takes_part(const Star_column& column, const Print_info& choices) const
{
    return column.round.is_set() ? round_in_range(column.round, choices) : choices.include_undecided;
}

bool Cld_painter_star_date::takes_part(const Star_column& column, const Print_info& choices) const
{
    return column.date.is_set() ? date_in_range(column.date, choices) : choices.include_undecided;
}

Bcl_str Cld_painter_star_round::get_file_heading(const Star_column& column, int line) const
{
    if (!column.round.is_set()) {
        // Each heading line takes its two-column piece of the text, padded to width 2.
        return pad_left_align(Bcl_str("  未定").mid(2 * line, 2), 2);
    }
    // The round's own number, also in a table of one stage.
    long long power = 1;
    for (int i = line + 1; i < get_header_line_count(); ++i) {
        power *= 10;
    }
    int number = column.round.get_number();
    if (power == 1 || number >= power) {
        return get_full_width_digit(number / power);
    }
    return "  ";
}

Bcl_str Cld_painter_star_date::get_file_heading(const Star_column& column, int line) const
{
    // Unset dates use a text with the same five two-column pieces as a formatted date.
    Bcl_str text = "  未定    ";
    if (column.date.is_set()) {
        const Bcl_date& d = column.date.get_date();
        text.format("%2d／%2d／%2d", d.get_year() % 100, d.get_month(), d.get_day());
    }
    return pad_left_align(text.mid(2 * line, 2), 2);
}

void Cld_painter_star_round::write_file(const Bcl_str& path, const Print_info& choices) const
{
    // Blank space over the rank and name columns of the rows.
    const int heading = rank_columns() + name_columns();
    const int count = static_cast<int>(columns_.size());
    Text_writer out(path);
    out.line(make_title());
    for (int line = 0; line < get_header_line_count(); ++line) {
        Bcl_str text = pad_left_align("", heading);
        for (int c = 0; c < count; ++c) {
            if (!takes_part(columns_[c], choices)) {
                continue;
            }
            text += get_file_heading(columns_[c], line);
            if (c + 1 < count) {
                // The two-column heading piece plus 2 × largest − 1 blanks matches a cell's 2 ×
                // largest columns plus its one-space gap.
                text += pad_left_align("", 2 * columns_[c].largest - 1);
            }
        }
        out.line(text);
    }
    for (int i = 0; i < team_count(); ++i) {
        Bcl_str text = file_row_heading(i);
        for (int c = 0; c < count; ++c) {
            if (!takes_part(columns_[c], choices)) {
                continue;
            }
            // Columns outside the range are skipped in the rows exactly as in the headings, which
            // keeps both aligned.
            text += cell_text(i, c);
            if (c + 1 < count) {
                text += " ";
            }
        }
        out.line(text);
    }
    out.commit();
}

Grid_print Cld_painter_star_round::print_layout(const Print_info& choices, std::vector<int>& printed) const
{
    Grid_print layout;
    // printed maps each layout column back to its index in columns_.
    layout.heading = row_heading_widths();
    printed.clear();
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (takes_part(columns_[c], choices)) {
            printed.push_back(static_cast<int>(c));
            // Two units per game of the column's widest cell.
            layout.columns.push_back(2 * columns_[c].largest);
        }
    }
    layout.rows = team_count();
    layout.heading_lines = get_header_line_count();
    return layout;
}

int Cld_painter_star_round::get_print_line_height(Bcl_printer& printer, const Print_info& choices) const
{
    std::vector<int> printed;
    // Only the layout is needed here, so the index map is discarded.
    return print_layout(choices, printed).line_height(printer, choices);
}

int Cld_painter_star_round::get_pages_across(Bcl_printer& printer, int line_height, const Print_info& choices) const
{
    std::vector<int> printed;
    return print_layout(choices, printed).pages_across(printer.get_page_width(), line_height);
}

int Cld_painter_star_round::get_pages_down(Bcl_printer& printer, int line_height) const
{
    // The lines down the page whatever the columns.
    Grid_print layout;
    layout.rows = team_count();
    layout.heading_lines = get_header_line_count();
    return layout.pager(printer.get_page_height(), line_height).pages_down();
}

int Cld_painter_star_round::get_print_page_count(Bcl_printer& printer, const Print_info& choices) const
{
    int lh = get_print_line_height(printer, choices);
    // Every column page is printed for every row page.
    return get_pages_across(printer, lh, choices) * get_pages_down(printer, lh);
}

void Cld_painter_star_round::print_page(Bcl_printer& printer, const Print_info& choices, int page) const
{
    std::vector<int> printed;
    const Grid_print layout = print_layout(choices, printed);
    const Grid_print::Page start = layout.start_page(printer, choices, page, make_title());
    const int lh = start.line_height;
    const int half = start.half;
    // Column headings are printed only on the first row page.
    if (start.row_page == 0) {
        for (const Print_column& p : start.columns) {
            if (p.index < 0 || p.page != start.column_page) {
                continue;
            }
            // The headings one line lower than on the screen, under the title.
            for (const Heading_text& t : get_heading(columns_[printed[p.index]])) {
                if (t.upright) {
                    printer.draw_vertical_text(p.x, (t.line + 1) * lh, t.text, 2, DT_NOPREFIX | DT_NOCLIP);
                } else {
                    printer.draw_text(p.x, (t.line + 1) * lh, t.text, 0, DT_NOPREFIX | DT_NOCLIP);
                }
            }
        }
    }
    print_rows(printer, layout, start, [&](int i, const Team* t, const Print_column& p, int row_y) {
        // Same placement as on screen: the k-th game starts 2k half-widths into the column.
        if (const Star_team* s = cells_[i][printed[p.index]]) {
            for (std::size_t k = 0; k < s->games.size(); ++k) {
                printer.draw_text(
                    p.x + 2 * half * static_cast<int>(k), row_y, get_star_mark(s->games[k], t), 0, DT_NOCLIP);
            }
        }
    });
}
