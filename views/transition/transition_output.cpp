// The chart as a picture: one bitmap file of the whole chart over the
// chosen range, and the printed pages of the same picture split across by
// key columns and down by lines. From the top: the title, one legend line
// per shown team, a blank line, the rows of the scale, a blank line under
// the key axis and the keys' labels; across: the scale, then three half
// lines per key.
#include <algorithm>

#include "app/output/print_layout.h"
#include "model/exception.h"
#include "model/print_info.h"
#include "model/team.h"
#include "views/transition/chart_strokes.h"
#include "views/transition/transition_horz_axis.h"
#include "views/transition/transition_vert_axis.h"
#include "window/bcl_bmp.h"
#include "window/bcl_canvas.h"
#include "window/bcl_font.h"
#include "window/bcl_printer.h"

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
// Half units of the scale column and of a key column.
constexpr int scale_units = 6;
constexpr int key_units = 3;

}  // namespace

Bcl_str Chart_size_err_exception::get_message() const
{
    Bcl_str text;
    text.format("の画像は%lld×%lldピクセルになり、大きすぎて作れません。", width_, height_);
    return text;
}

std::vector<int> Transition_horz_axis::get_columns_in_range(const Print_info& choices) const
{
    std::vector<int> columns;
    for (std::size_t k = 0; k < series_.size(); ++k) {
        if (is_in_range(series_[k], choices)) {
            columns.push_back(static_cast<int>(k));
        }
    }
    return columns;
}

int Transition_horz_axis::get_shown_count() const
{
    int shown = 0;
    for (int i = 0; i < list_.get_team_count(); ++i) {
        shown += list_.is_shown(i) ? 1 : 0;
    }
    return shown;
}

Page_lines Transition_horz_axis::get_chart_lines() const
{
    return {get_shown_count() + 2, vert_axis_.get_top_index() + 1, get_label_line_count() + 1};
}

int Transition_horz_axis::get_chart_line_count() const
{
    const Page_lines lines = get_chart_lines();
    return lines.heading + lines.rows + lines.below;
}

// The chart's rows join up across page rows: a page row that goes on with
// them starts with the last row of the page row before. A page holds two
// lines at the least, so that the rows always move on.
Pager Transition_horz_axis::pager(const Bcl_printer& printer, int line_height) const
{
    return Pager(printer.get_page_height(), line_height, get_chart_lines(), {2, true});
}

long long Transition_horz_axis::get_bitmap_width(int h, const Print_info& choices) const
{
    long long units
        = std::max<long long>(key_units * count_keys_in_range(choices) + scale_units, make_title().length());
    return units * half_width(h);
}

long long Transition_horz_axis::get_bitmap_height(int h) const
{
    return static_cast<long long>(get_chart_line_count()) * h;
}

void Transition_horz_axis::write_file(Bcl_wnd& chart_pane, const Bcl_str& path, const Print_info& choices) const
{
    int h = 0;
    {
        Bcl_canvas scratch;
        scratch.create(&chart_pane, 1, 1);
        h = scratch.get_font_height();
    }
    const long long width = get_bitmap_width(h, choices);
    const long long height = get_bitmap_height(h);
    if (width > max_bitmap_side || height > max_bitmap_side || width * height > max_bitmap_pixels) {
        throw Chart_size_err_exception(width, height);
    }
    const int half = half_width(h);
    const int top = vert_axis_.get_top_index();
    const std::vector<int> columns = get_columns_in_range(choices);
    const int n = static_cast<int>(columns.size());

    Bcl_canvas canvas;
    if (!canvas.create(&chart_pane, static_cast<int>(width), static_cast<int>(height))) {
        return;
    }
    canvas.draw_text(0, 0, make_title(), 0, chart_strokes::text_format);
    int y = h;
    for (int i = 0; i < list_.get_team_count(); ++i) {
        if (!list_.is_shown(i)) {
            continue;
        }
        canvas.set_pen_color(list_.get_color(i));
        canvas.line(0, y + half, 2 * h, y + half);
        canvas.draw_text(2 * h, y, list_.get_team(i)->get_name(), 0, chart_strokes::text_format);
        y += h;
    }
    canvas.set_pen_color(black);
    const int y0 = y + h;
    const int yb = y0 + (top + 1) * h;
    canvas.line(scale_units * half, y0, scale_units * half, yb);
    vert_axis_.paint_scale(chart_pane, canvas, -y0, true);
    canvas.line(scale_units * half, yb, scale_units * half + key_units * n * half, yb);
    for (int k = 0; k < n; ++k) {
        chart_strokes::draw_key_label(canvas, get_key_label(series_[static_cast<std::size_t>(columns[k])], false),
            scale_units * half + key_units * k * half, yb + h, h);
    }
    chart_strokes::Line_layout layout;
    layout.columns = columns;
    layout.x0 = (scale_units + 1) * half;
    layout.dx = key_units * half;
    layout.top_y = y0;
    layout.row_height = h;
    layout.half = half;
    layout.radius = half / 4;
    layout.spread = half / 4;
    chart_strokes::draw_team_lines(canvas, *this, list_, layout);
    canvas.set_pen_color(black);

    std::unique_ptr<Bcl_bmp> bitmap = canvas.copy_to_bitmap(0, 0, static_cast<int>(width), static_cast<int>(height));
    switch (bitmap->write(path)) {
    case Bcl_bmp::Written::not_opened:
        throw File_open_err_exception();
    case Bcl_bmp::Written::not_written:
        throw File_err_exception();
    case Bcl_bmp::Written::done:
    case Bcl_bmp::Written::failed_shown:
        break;
    }
}

int Transition_horz_axis::get_pages_across(Bcl_printer& printer, int line_height, const Print_info& choices) const
{
    const int half = std::max(half_width(line_height), 1);
    const int units = printer.get_page_width() / half;
    // A page too narrow for a key column still shows one per page.
    const int step = std::max(units / key_units - 1, 1);
    const int n = count_keys_in_range(choices);
    int last = (units - scale_units) / key_units - 1;
    int pages = 1;
    while (last + 1 < n) {
        last += step;
        ++pages;
    }
    return pages;
}

int Transition_horz_axis::get_pages_down(Bcl_printer& printer, int line_height) const
{
    return pager(printer, line_height).pages_down();
}

int Transition_horz_axis::get_print_line_height(Bcl_printer& printer, const Print_info& choices) const
{
    int lh = normal_line_height(printer);
    if (choices.fit_across && get_pages_across(printer, lh, choices) > 1) {
        lh = 2 * (printer.get_page_width() / (key_units * count_keys_in_range(choices) + scale_units));
    }
    return pager(printer, lh).fitted_line_height(choices.fit_down);
}

int Transition_horz_axis::get_print_page_count(Bcl_printer& printer, const Print_info& choices) const
{
    const int lh = get_print_line_height(printer, choices);
    return get_pages_across(printer, lh, choices) * get_pages_down(printer, lh);
}

void Transition_horz_axis::print_page(Bcl_printer& printer, const Print_info& choices, int page) const
{
    const int lh = get_print_line_height(printer, choices);
    printer.set_font(Bcl_font(lh, "ＭＳ 明朝", 0));
    printer.set_text_color(black);
    printer.set_pen_color(black);
    const int across = get_pages_across(printer, lh, choices);
    const int c = page % across;
    const int r = page / across;
    const Pager pages = pager(printer, lh);

    if (page == 0) {
        printer.draw_text(0, 0, make_title(), 0, chart_strokes::text_format);
    }
    if (c == 0) {
        print_legend(printer, pages, r);
    }
    // A page row that the title, legend and blank line fill holds no more.
    if (get_chart_lines().heading >= pages.first_line(r) + pages.lines_per_page()) {
        return;
    }
    print_chart(printer, choices, pages, c, r);
}

void Transition_horz_axis::print_legend(Bcl_printer& printer, const Pager& pages, int r) const
{
    // The legend runs on from one page row to the next, a line a team below
    // the title.
    const int lh = pages.line_height();
    const int half = half_width(lh);
    int line = 1;
    for (int i = 0; i < list_.get_team_count(); ++i) {
        if (!list_.is_shown(i)) {
            continue;
        }
        if (pages.holds(r, line)) {
            const int y = pages.line_y(r, line);
            printer.set_pen_color(list_.get_color(i));
            printer.line(0, y + half, 2 * lh, y + half);
            printer.draw_text(2 * lh, y, list_.get_team(i)->get_name(), 0, chart_strokes::text_format);
        }
        ++line;
    }
    printer.set_pen_color(black);
}

void Transition_horz_axis::print_chart(
    Bcl_printer& printer, const Print_info& choices, const Pager& pages, int c, int r) const
{
    const int lh = pages.line_height();
    const int half = half_width(lh);
    const int units = printer.get_page_width() / half;
    const int top = vert_axis_.get_top_index();
    int xoff = 0;
    if (c >= 1) {
        const int first = (units - scale_units) / key_units - 1 + (units / key_units - 1) * (c - 1);
        xoff = (key_units * first + scale_units) * half;
    }
    // The chart's top row at y0, above the page once the chart began on an
    // earlier page row; s the row at the page's top.
    const int y0 = pages.row_y(r, 0);
    const int s = std::max(pages.first_line(r) - get_chart_lines().heading, 0);
    const int yb = y0 + (top + 1) * lh;
    if (c == 0) {
        printer.line(scale_units * half, y0, scale_units * half, yb);
        if (s <= top) {
            vert_axis_.print_scale(printer, lh, y0, top - s);
        }
    }
    const std::vector<int> columns = get_columns_in_range(choices);
    const int n = static_cast<int>(columns.size());
    printer.line(scale_units * half - xoff, yb, scale_units * half + key_units * n * half - xoff, yb);
    for (int k = 0; k < n; ++k) {
        chart_strokes::draw_key_label(printer, get_key_label(series_[static_cast<std::size_t>(columns[k])], false),
            scale_units * half + key_units * k * half - xoff, yb + lh, lh);
    }
    chart_strokes::Line_layout layout;
    layout.columns = columns;
    layout.x0 = (scale_units + 1) * half - xoff;
    layout.dx = key_units * half;
    layout.top_y = y0;
    layout.row_height = lh;
    layout.half = half;
    layout.radius = half / 4;
    layout.spread = half / 4;
    chart_strokes::draw_team_lines(printer, *this, list_, layout);
    printer.set_pen_color(black);
}
