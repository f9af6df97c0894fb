// A record table on paper: the title and summary, then the game list as a
// table, one sequence of lines down the page rows. Columns stand side by
// side; one that does not fit beside those before it starts the next page
// across. A summary longer than a page (a long note) goes on down the next
// page row, as the game rows do: every line is printed.
#include <algorithm>

#include "app/output/pager.h"
#include "app/output/print_layout.h"
#include "model/disp_text.h"
#include "model/print_info.h"
#include "views/record/view_record.h"
#include "window/bcl_font.h"
#include "window/bcl_printer.h"

namespace {

// The summary's ten columns in half units: their widths, and where in the
// column the heading and the figure stand.
constexpr int summary_width[Record_summary::figure_count] = {6, 4, 4, 4, 4, 4, 5, 4, 4, 8};
constexpr int heading_at[Record_summary::figure_count] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
constexpr int figure_at[Record_summary::figure_count] = {2, 0, 0, 0, 0, 0, 0, 0, 0, 4};
// The summary's width in half units besides its label column: the ten
// columns and the nine gaps between them.
constexpr int summary_span = 58;

constexpr UINT as_is = DT_NOPREFIX | DT_NOCLIP;
constexpr UINT own = DT_NOCLIP;
constexpr UINT cell = DT_END_ELLIPSIS | DT_SINGLELINE;

struct Placed {
    int page;
    int x;
    int width;
};

// Lays columns of these widths from `x` on, each one half unit after the
// one before; a column that would cross the page's right edge starts the
// next page across at its left edge.
std::vector<Placed> place(const std::vector<int>& widths, int x, int half, int page_width)
{
    std::vector<Placed> placed;
    int page = 0;
    for (int w : widths) {
        count_page_break(x, w, page_width, page);
        placed.push_back({page, x, w});
        x += w + half;
    }
    return placed;
}

}  // namespace

// The lines before the game table: the title, the note, the headings and
// three rows, the adjustments, an empty line, the rank line and another
// empty line, and the table's headings; the head-to-head table has no
// note, adjustments or rank.
int View_record::count_summary_lines()
{
    const Record_summary& s = get_summary_pane().get_summary();
    if (!s.has_rank) {
        return 7;
    }
    return static_cast<int>(s.note_lines.size()) + s.adjustment_line_count() + 9;
}

// The summary and the game table's headings, then a row per game: one run
// of lines down the page rows.
Pager View_record::pager(const Bcl_printer& printer, int line_height)
{
    return Pager(printer.get_page_height(), line_height, {count_summary_lines(), list_.get_item_count(), 0});
}

// What one print measures: the line height and half unit, the pages down,
// and the columns of the summary and of the game table as laid at that
// height.
struct View_record::Print_layout {
    int line_height;
    int half;
    int page_width;
    Pager pages;
    std::vector<Placed> summary;
    std::vector<Placed> table;
    int across;

    Print_layout(View_record& view, Bcl_printer& printer, int height)
        : line_height(height),
          half(half_width(height)),
          page_width(printer.get_page_width()),
          pages(view.pager(printer, height))
    {
        std::vector<int> widths;
        for (int w : summary_width) {
            widths.push_back(w * half);
        }
        int label = view.get_summary_pane().get_summary().label_width() + 2;
        summary = place(widths, label * half, half, page_width);
        widths.clear();
        int screen_half = std::max(half_width(view.list_.get_font_height()), 1);
        for (int c = 0; c < view.list_.get_column_count(); ++c) {
            widths.push_back(std::min(view.list_.get_column_width(c) * half / screen_half, page_width));
        }
        table = place(widths, 0, half, page_width);
        across = std::max(summary.back().page, table.empty() ? 0 : table.back().page) + 1;
    }
};

int View_record::get_pages_across(Bcl_printer& printer, int line_height)
{
    return Print_layout(*this, printer, line_height).across;
}

int View_record::get_pages_down(Bcl_printer& printer, int line_height)
{
    return pager(printer, line_height).pages_down();
}

int View_record::get_print_line_height(Bcl_printer& printer, const Print_info& choices)
{
    int lh = normal_line_height(printer);
    if (choices.fit_across && get_pages_across(printer, lh) > 1) {
        int screen_half = std::max(half_width(list_.get_font_height()), 1);
        int columns = list_.get_column_count();
        int pixels = 0;
        for (int c = 0; c < columns; ++c) {
            pixels += list_.get_column_width(c);
        }
        int label = get_summary_pane().get_summary().label_width();
        int span = std::max(label + summary_span, pixels / screen_half + columns);
        lh = std::max(printer.get_page_width() / span * 2, 2);
    }
    return pager(printer, lh).fitted_line_height(choices.fit_down);
}

int View_record::get_print_page_count(Bcl_printer& printer, const Print_info& choices)
{
    if (closing_) {
        return 0;
    }
    int b = get_print_line_height(printer, choices);
    return get_pages_across(printer, b) * get_pages_down(printer, b);
}

void View_record::print_page(Bcl_printer& printer, const Print_info& choices, int page)
{
    if (closing_) {
        return;
    }
    const Print_layout layout(*this, printer, get_print_line_height(printer, choices));
    const int column_page = page % layout.across;
    const int page_row = page / layout.across;
    const int half = layout.half;
    printer.set_font(Bcl_font(layout.line_height, "ＭＳ 明朝", 0));
    printer.set_text_color(RGB(0, 0, 0));
    // A text on line n of the whole print, on its column page.
    auto text = [&](int line, int on_page, int x, const Bcl_str& s, int width, UINT format) {
        if (on_page == column_page && layout.pages.holds(page_row, line) && s.length() > 0) {
            printer.draw_text(x, layout.pages.line_y(page_row, line), s, width, format);
        }
    };

    const Record_summary& summary = get_summary_pane().get_summary();
    const int notes = static_cast<int>(summary.note_lines.size());
    text(0, 0, 0, make_title(), 0, as_is);
    for (int i = 0; i < notes; ++i) {
        text(1 + i, 0, 2 * half, summary.note_lines[static_cast<std::size_t>(i)], 0, as_is);
    }
    for (int k = 0; k < Record_summary::figure_count; ++k) {
        const Placed& c = layout.summary[static_cast<std::size_t>(k)];
        text(notes + 1, c.page, c.x + heading_at[k] * half, Record_summary::headings[k], 0, own);
    }
    for (int r = 0; r < 3; ++r) {
        const Record_row& row = summary.rows[r];
        int line = notes + 2 + r;
        text(line, 0, 0, row.label, 0, r < 2 ? as_is : own);
        for (int k = 0; k < Record_summary::figure_count; ++k) {
            const Placed& c = layout.summary[static_cast<std::size_t>(k)];
            text(line, c.page, c.x + figure_at[k] * half, row.figure(k), 0, own);
        }
    }
    if (summary.has_rank) {
        int line = notes + 5;
        if (!summary.adjustments.empty()) {
            text(line, 0, 0, "※勝点増減", 0, own);
            for (const Inc_dec_win_pt& a : summary.adjustments) {
                // The reason as the user wrote it, "&" and all.
                text(++line, 0, 0, Record_summary::adjustment_text(a, false), 0, as_is);
            }
        }
        text(notes + summary.adjustment_line_count() + 6, 0, 0, summary.rank_line(), 0, own);
    }

    const int first = count_summary_lines();
    const std::vector<Record_column> columns = get_list_columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Placed& p = layout.table[c];
        text(first - 1, p.page, p.x, get_heading(columns[c]), p.width, cell);
    }
    const Row_span rows = layout.pages.rows_on(page_row);
    for (int row = rows.first; row < rows.end; ++row) {
        const Game* g = get_row_game(row);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Placed& p = layout.table[c];
            UINT format = is_free_text(columns[c]) ? cell | DT_NOPREFIX : cell;
            text(first + row, p.page, p.x, get_cell(columns[c], g, team_, stage_, Cancel_mark::in_score), p.width,
                format);
        }
    }
}
