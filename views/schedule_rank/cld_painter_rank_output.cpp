// The standings on paper and in a text file. Both show the games behind
// whenever the first configured rule is the win percentage, also in a table
// ranked by a chosen rule, and take the rank and name columns' widths from
// the window's header.
#include <algorithm>

#include "app/output/print_layout.h"
#include "app/output/text_writer.h"
#include "app/table/grid_panes.h"
#include "model/disp_text.h"
#include "model/print_info.h"
#include "views/schedule_rank/cld_painter_rank.h"
#include "window/bcl_font.h"
#include "window/bcl_printer.h"

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr UINT free_format = DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;

// Builds a run of spaces. A count of zero or less gives an empty string.
Bcl_str blanks(int count)
{
    Bcl_str s;
    for (int i = 0; i < count; ++i) {
        s += ' ';
    }
    return s;
}

// The printed columns after the rank and the name: the heading, the width
// in half-width characters, and where in the column the heading and the
// figures stand.
struct Figure_column {
    const char* heading;
    int width;
    int heading_at;
    int figure_at;
};
// The entries follow the order of the cells from get_cells, with the games behind at index 10 and
// the final rank last.
constexpr Figure_column figure_columns[] = {
    {"試合数", 6, 0, 2},
    {"残り", 4, 0, 0},
    {"勝点", 4, 0, 0},
    {"勝ち", 4, 0, 0},
    {"負け", 4, 0, 0},
    {"引分", 4, 0, 0},
    {"勝率", 5, 1, 0},
    {"得点", 4, 0, 0},
    {"失点", 4, 0, 0},
    {"得失点差", 8, 0, 4},
    {"ゲーム差", 10, 2, 0},
    {"最終順位", 8, 0, 1},
};
// This is the index of the games behind in figure_columns, which is left out when that column is
// not shown.
constexpr int games_behind_column = 10;

// The figure columns printed, in order: the games behind only when shown.
std::vector<int> printed_figures(bool behind)
{
    std::vector<int> figures;
    for (int k = 0; k < static_cast<int>(std::size(figure_columns)); ++k) {
        if (k != games_behind_column || behind) {
            figures.push_back(k);
        }
    }
    return figures;
}

// In the text file each figure follows the blanks that make it as wide as
// its heading.
constexpr const char* figure_lead[] = {"  ", " ", " ", " ", " ", " ", " ", " ", " ", "     ", " ", "  "};

}  // namespace

void Cld_painter_rank::write_file(const Bcl_str& path) const
{
    // The games behind follow the first configured rule only, so the file shows them even when a
    // rule was chosen, unlike the screen.
    bool behind = is_win_percent_first();
    Text_writer out(path);
    out.line(make_title());
    Bcl_str heading
        = blanks(rank_columns() + name_columns()) + "試合数 残り 勝点 勝ち 負け 引分  勝率 得点 失点 得失点差";
    if (behind) {
        heading += "   ゲーム差";
    }
    out.line(heading + " 最終順位");
    for (int i = 0; i < team_count(); ++i) {
        Bcl_str line = file_row_heading(i);
        std::vector<Cell> cells = get_cells(i, behind);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Without the games behind the final rank takes its place.
            std::size_t column = !behind && c + 1 == cells.size() ? std::size(figure_lead) - 1 : c;
            line += Bcl_str(figure_lead[column]) + cells[c].text;
        }
        out.line(line);
    }
    // Here the points are written without a sign, and the colours are dropped.
    for (const auto& adjustment : get_adjustment_lines(false)) {
        out.line(adjustment.first);
    }
    out.commit();
}

std::vector<Print_column> Cld_painter_rank::print_columns(int page_width, int line_height) const
{
    std::vector<int> widths;
    for (int k : printed_figures(is_win_percent_first())) {
        widths.push_back(figure_columns[k].width);
    }
    // The figure widths, in half-width characters, are passed after the row-heading widths.
    return lay_out_print_columns(page_width, line_height, row_heading_widths(), widths);
}

int Cld_painter_rank::get_pages_across(Bcl_printer& printer, int line_height) const
{
    std::vector<Print_column> columns = print_columns(printer.get_page_width(), line_height);
    // Pages are counted from 0, so the last column's page plus one gives the count.
    return columns.back().page + 1;
}

// The title and the headings, then the teams and the adjustment lines as
// one run of rows.
Pager Cld_painter_rank::pager(const Bcl_printer& printer, int line_height) const
{
    return Pager(printer.get_page_height(), line_height, {2, team_count() + adjustment_line_count(), 0});
}

int Cld_painter_rank::get_pages_down(Bcl_printer& printer, int line_height) const
{
    return pager(printer, line_height).pages_down();
}

int Cld_painter_rank::get_print_line_height(Bcl_printer& printer, const Print_info& choices) const
{
    int lh = normal_line_height(printer);
    if (choices.fit_across && get_pages_across(printer, lh) > 1) {
        // Keeping screen_half at least 1 stops the divisions below from dividing by zero.
        int screen_half = std::max(half_width(panes_.get_line_height()), 1);
        // The content width in half units is each fixed pane's width in screen half units plus a
        // gap, then the fixed run of figure columns and their gaps.
        int cols = panes_.get_fixed_width(0) / screen_half + 1 + panes_.get_fixed_width(1) / screen_half + 1 + 56 + 9;
        if (is_win_percent_first()) {
            // Eleven more units are added when the 10-wide games-behind column and its gap are
            // printed.
            cols += 11;
        }
        // The height is two half units per column unit, so the whole width fits one page. For
        // example, a 4800-wide page and 120 units give 2*40=80.
        lh = 2 * (printer.get_page_width() / cols);
    }
    // The fit-down choice may shrink the height further so that the rows fit the pages down.
    return pager(printer, lh).fitted_line_height(choices.fit_down);
}

int Cld_painter_rank::get_print_page_count(Bcl_printer& printer, const Print_info& choices) const
{
    int lh = get_print_line_height(printer, choices);
    return get_pages_across(printer, lh) * get_pages_down(printer, lh);
}

void Cld_painter_rank::print_heading(Bcl_printer& printer, int column_page, int line_height, int page_width) const
{
    const int half = half_width(line_height);
    // The title prints on the first column page only, while the headings print on every page of
    // the top row.
    if (column_page == 0) {
        printer.draw_text(0, 0, make_title(), 0, free_format);
    }
    const std::vector<int> figures = printed_figures(is_win_percent_first());
    for (const Print_column& c : print_columns(page_width, line_height)) {
        // Columns with a negative index carry no figure heading.
        if (c.index < 0 || c.page != column_page) {
            continue;
        }
        const Figure_column& f = figure_columns[figures[static_cast<std::size_t>(c.index)]];
        // The headings go on the second line, one line height down.
        printer.draw_text(c.x + f.heading_at * half, line_height, f.heading, 0, free_format);
    }
    printer.set_text_color(black);
}

void Cld_painter_rank::print_page(Bcl_printer& printer, const Print_info& choices, int page) const
{
    const int lh = get_print_line_height(printer, choices);
    const int half = half_width(lh);
    const int page_width = printer.get_page_width();
    const int across = get_pages_across(printer, lh);
    // Pages are counted across first. For example, with 3 pages across, page 4 is column page 1 of
    // page row 1.
    const int column_page = page % across;
    const int row_page = page / across;
    printer.set_font(Bcl_font(lh, "ＭＳ 明朝", 0));

    // Only the top page row carries the title and the headings, the two lines the pager sets
    // before the rows.
    if (row_page == 0) {
        print_heading(printer, column_page, lh, page_width);
    }
    const Pager pages = pager(printer, lh);
    const Row_span rows = pages.rows_on(row_page);
    const bool behind = is_win_percent_first();
    const std::vector<Print_column> columns = print_columns(page_width, lh);
    const std::vector<int> figures = printed_figures(behind);
    // The pager's rows run over the teams and then the adjustments. Team rows stop at team_count,
    // and the rest are drawn below.
    for (int i = rows.first; i < std::min(rows.end, team_count()); ++i) {
        const int y = pages.row_y(row_page, i);
        print_row_heading(printer, columns, column_page, i, y);
        std::vector<Cell> cells = get_cells(i, behind);
        for (const Print_column& c : columns) {
            if (c.index < 0 || c.page != column_page) {
                continue;
            }
            const auto k = static_cast<std::size_t>(c.index);
            // The figure's offset inside its column is in half units. Cell k matches column k
            // because both follow printed_figures.
            int at = c.x + figure_columns[figures[k]].figure_at * half;
            printer.draw_text(at, y, cells[k].text, 0, DT_SINGLELINE | DT_NOCLIP);
        }
    }
    // The adjustment lines print on the first column page only, starting at x 0.
    if (column_page == 0) {
        printer.set_font_style(FW_NORMAL, 0, 0, 0);
        int row = team_count();
        for (const auto& [text, color] : get_adjustment_lines(false)) {
            // Row numbers continue past the teams, so only the rows within this page row's span
            // are drawn.
            if (row >= rows.first && row < rows.end) {
                printer.set_text_color(color);
                printer.draw_text(0, pages.row_y(row_page, row), text, 0, free_format);
            }
            ++row;
        }
    }
    printer.set_text_color(black);
    printer.set_font_style(FW_NORMAL, 0, 0, 0);
}
