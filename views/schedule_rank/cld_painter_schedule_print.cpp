// The schedule on paper: the screen's columns scaled to the printed line,
// a column that does not fit beside the ones before it starting the next
// page across, and the lines of the games in the print range down the pages.
#include <algorithm>

#include "app/output/print_layout.h"
#include "model/data_mgr.h"
#include "views/schedule_rank/cld_painter_schedule.h"
#include "window/bcl_font.h"
#include "window/bcl_printer.h"

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr UINT heading_format = DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;

using Column = Schedule_columns::Column;

// The columns of a printed game line in order; the time zone only in
// local-time display.
std::vector<Column> printed_columns()
{
    std::vector<Column> columns{
        Schedule_columns::lead1, Schedule_columns::lead2, Schedule_columns::lead3, Schedule_columns::time_of_day};
    if (Data_mgr::get_instance().is_local_time()) {
        columns.push_back(Schedule_columns::zone);
    }
    for (Column c : {Schedule_columns::home_mark, Schedule_columns::home_group, Schedule_columns::home_team,
             Schedule_columns::score, Schedule_columns::away_group, Schedule_columns::away_team,
             Schedule_columns::away_mark, Schedule_columns::comment}) {
        columns.push_back(c);
    }
    return columns;
}

// Walks columns across the pages: where each one starts and on which page.
class Page_columns {
public:
    Page_columns(int page_width, int font_height, int h)
        : page_width_(page_width), half_(half_width(font_height)), screen_half_(std::max(half_width(h), 1))
    {}
    // A screen width on paper.
    int scaled(int width) const { return std::min(width * half_ / screen_half_, page_width_); }
    // Places the next column of that screen width; its x and page are then
    // x() and page().
    void place(int width)
    {
        int w = scaled(width);
        x_ = next_;
        if (x_ + w > page_width_) {
            ++page_;
            x_ = 0;
        }
        next_ = x_ + w;
    }
    int x() const { return x_; }
    int page() const { return page_; }
    int half() const { return half_; }

private:
    int page_width_;
    int half_;
    int screen_half_;
    int x_ = 0;
    int next_ = 0;
    int page_ = 0;
};

}  // namespace

int Cld_painter_schedule::get_pages_across(Bcl_printer& printer, int font_height, int h) const
{
    Page_columns pages(printer.get_page_width(), font_height, h);
    for (int c = 0; c < Schedule_columns::column_count; ++c) {
        pages.place(columns_.get_width(static_cast<Column>(c)));
    }
    return pages.page() + 1;
}

// The title, then the heading and game lines of the walk.
Pager Cld_painter_schedule::pager(const Bcl_printer& printer, int font_height, int lines)
{
    return Pager(printer.get_page_height(), font_height, {1, std::max(lines - 1, 0), 0});
}

int Cld_painter_schedule::get_pages_down(Bcl_printer& printer, int font_height, int lines) const
{
    return pager(printer, font_height, lines).pages_down();
}

int Cld_painter_schedule::get_print_font_height(Bcl_printer& printer, const Print_info& choices, int lines, int h) const
{
    int lh = normal_line_height(printer);
    if (choices.fit_across && get_pages_across(printer, lh, h) > 1) {
        int screen_half = std::max(half_width(h), 1);
        int c = columns_.get_total_width() / screen_half + 1;
        lh = printer.get_page_width() / c * 2;
    }
    return pager(printer, lh, lines).fitted_line_height(choices.fit_down);
}

int Cld_painter_schedule::get_print_page_count(Bcl_printer& printer, const Print_info& choices, int h) const
{
    int lines = get_print_line_count(choices);
    int f = get_print_font_height(printer, choices, lines, h);
    return get_pages_across(printer, f, h) * get_pages_down(printer, f, lines);
}

void Cld_painter_schedule::print_game_row(
    Bcl_printer& printer, int column_page, int font_height, int y, const Game* g, const Group* row_group, int h) const
{
    Page_columns pages(printer.get_page_width(), font_height, h);
    for (Column c : printed_columns()) {
        int width = columns_.get_width(c);
        pages.place(width);
        int w = pages.scaled(width);
        if (c <= Schedule_columns::lead3 || pages.page() != column_page || w <= pages.half()) {
            continue;
        }
        COLORREF color = black;
        Bcl_str text = cell_text(g, row_group, c, color);
        if (text.length() == 0) {
            continue;
        }
        printer.set_text_color(color);
        printer.draw_text(pages.x(), y, text, c == Schedule_columns::comment ? w : w - pages.half(), cell_format_of(c));
        if (color != black) {
            printer.set_text_color(black);
        }
    }
}

void Cld_painter_schedule::print_page(Bcl_printer& printer, const Print_info& choices, int page, int h) const
{
    const int lines = get_print_line_count(choices);
    const int f = get_print_font_height(printer, choices, lines, h);
    const int across = get_pages_across(printer, f, h);
    const int column_page = page % across;
    const int row_page = page / across;
    const Row_span rows = pager(printer, f, lines).rows_on(row_page);
    printer.set_font(Bcl_font(f, "ＭＳ 明朝", 0));
    printer.set_text_color(black);

    // The title stands on the very first page only, and the lines of the
    // first page row's other pages start at their top.
    int y = 0;
    if (page == 0) {
        printer.draw_text(0, 0, make_title(), 0, heading_format);
        y = f;
    }
    walk(games_in_range(choices), Data_mgr::get_instance().get_time_mode(), [&](const Line& line, int index) {
        if (index < rows.first) {
            return true;
        }
        if (index >= rows.end) {
            return false;
        }
        if (line.kind == game_line) {
            print_game_row(printer, column_page, f, y, line.game, line.row_group, h);
        } else {
            Page_columns pages(printer.get_page_width(), f, h);
            for (int c = 0; c <= line.level; ++c) {
                pages.place(columns_.get_width(static_cast<Column>(Schedule_columns::lead1 + c)));
            }
            if (pages.page() == column_page) {
                printer.draw_text(pages.x(), y, get_heading_text(line), 0, heading_format);
            }
        }
        y += f;
        return true;
    });
    printer.set_text_color(black);
}
