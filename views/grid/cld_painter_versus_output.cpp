// The versus grid on paper and in a text file: the same cells as on the
// screen, the rank and name columns as wide as the window has them.

#include "app/output/text_writer.h"
#include "app/table/grid_panes.h"
#include "model/disp_text.h"
#include "model/group.h"
#include "model/print_info.h"
#include "model/team.h"
#include "views/grid/cld_painter_versus.h"
#include "views/grid/grid_print.h"
#include "window/bcl_font.h"
#include "window/bcl_printer.h"

Grid_print Cld_painter_versus::print_layout() const
{
    Grid_print layout;
    layout.heading = row_heading_widths();
    int n = get_leg_count();
    // Each printed column carries only its cell's width; the layout adds the half-width gap after
    // it.
    layout.columns.assign(columns_.size(), n <= 10 ? 2 * n : summary_width_);
    layout.rows = team_count();
    // Three heading lines while names stand upright, as get_header_line_count gives for fewer than
    // three legs.
    layout.heading_lines = n <= 2 ? 3 : 1;
    return layout;
}

void Cld_painter_versus::write_file(const Bcl_str& path, const Print_info&) const
{
    // The rank and name area has the widths the window's row heading uses.
    const int heading = rank_columns() + name_columns();
    int n = get_leg_count();
    int width = n <= 10 ? 2 * n : summary_width_;
    Text_writer out(path);
    out.line(make_title());
    // Three legs or more: one heading line of names padded to the cell width, separated by the
    // single space the cells use.
    if (n >= 3) {
        Bcl_str line = pad_left_align("", heading);
        for (std::size_t k = 0; k < columns_.size(); ++k) {
            line += (k > 0 ? " " : "") + pad_left_align(columns_[k]->get_name(), width);
        }
        out.line(line);
    } else {
        // The names upright, a character a line over the middle of a cell.
        for (int i = 0; i < 3; ++i) {
            Bcl_str line = pad_left_align("", heading);
            for (std::size_t k = 0; k < columns_.size(); ++k) {
                if (k > 0) {
                    // For two legs a cell is four wide: a leading space and the two-column
                    // character put it over the cell's middle, and two spaces after the previous
                    // column match the one-space separator plus that lead. Example: column 1
                    // starts at 5 and its character fills 6 to 7. One leg needs no lead, since its
                    // cells are two wide.
                    line += n == 2 ? "  " : " ";
                }
                if (n == 2) {
                    line += " ";
                }
                // Line i shows the name's i-th character.
                line += pad_left_align(columns_[k]->get_name().mbs_substr(i, 1), 2);
            }
            out.line(line);
        }
    }
    for (int i = 0; i < team_count(); ++i) {
        Bcl_str line = file_row_heading(i);
        for (std::size_t k = 0; k < columns_.size(); ++k) {
            // Each cell has the same text as on screen, followed by a one-space separator except
            // after the last.
            line += (k > 0 ? " " : "") + cell_text(row_team(i), columns_[k]);
        }
        out.line(line);
    }
    out.commit();
}

int Cld_painter_versus::get_print_line_height(Bcl_printer& printer, const Print_info& choices) const
{
    return print_layout().line_height(printer, choices);
}

int Cld_painter_versus::get_pages_across(Bcl_printer& printer, int line_height) const
{
    return print_layout().pages_across(printer.get_page_width(), line_height);
}

int Cld_painter_versus::get_pages_down(Bcl_printer& printer, int line_height) const
{
    return print_layout().pager(printer.get_page_height(), line_height).pages_down();
}

int Cld_painter_versus::get_print_page_count(Bcl_printer& printer, const Print_info& choices) const
{
    int lh = get_print_line_height(printer, choices);
    // Pages form a grid of column pages by row pages, both at the same line height.
    return get_pages_across(printer, lh) * get_pages_down(printer, lh);
}

void Cld_painter_versus::print_page(Bcl_printer& printer, const Print_info& choices, int page) const
{
    const Grid_print layout = print_layout();
    const Grid_print::Page start = layout.start_page(printer, choices, page, make_title());
    const int lh = start.line_height;
    const int half = start.half;
    const int n = get_leg_count();
    if (start.row_page == 0) {
        for (const Print_column& p : start.columns) {
            // Pieces with a negative index carry no team column; columns of other column pages are
            // skipped.
            if (p.index < 0 || p.page != start.column_page) {
                continue;
            }
            const Bcl_str& text = columns_[p.index]->get_name();
            if (n <= 2) {
                // Upright names start n - 1 half-widths into the column, as on screen.
                printer.draw_vertical_text(p.x + (n - 1) * half, lh, text, 3, DT_NOPREFIX | DT_NOCLIP);
            } else {
                printer.draw_text(p.x, lh, text.left(n <= 10 ? 2 * n : summary_width_), 0, DT_NOPREFIX | DT_NOCLIP);
            }
        }
    }
    print_rows(printer, layout, start, [&](int, const Team* t, const Print_column& p, int row_y) {
        if (n <= 10) {
            for (int j = 0; j < n; ++j) {
                Bcl_str mark = leg_mark(t, columns_[p.index], j);
                if (mark.length() > 0) {
                    // Marks sit two half-widths apart from the column piece's left edge.
                    printer.draw_text(p.x + 2 * half * j, row_y, mark, 0, DT_NOCLIP);
                }
            }
        } else {
            // Summaries are right-aligned in the piece's width.
            printer.draw_text(p.x, row_y, cell_text(t, columns_[p.index]), p.width, DT_SINGLELINE | DT_RIGHT);
        }
    });
}
