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

int Transition_horz_axis::get_chart_line_count() const
{
    return get_shown_count() + vert_axis_.get_top_index() + get_label_line_count() + 4;
}

long long Transition_horz_axis::get_bitmap_width(int h, const Print_info& choices) const
{
    long long units
        = std::max<long long>(key_units * count_keys_in_range(choices) + scale_units, make_title().length());
    return units * ((h + 1) / 2);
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
    const int u = (h + 1) / 2;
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
        canvas.line(0, y + u, 2 * h, y + u);
        canvas.draw_text(2 * h, y, list_.get_team(i)->get_name(), 0, chart_strokes::text_format);
        y += h;
    }
    canvas.set_pen_color(black);
    const int y0 = y + h;
    const int yb = y0 + (top + 1) * h;
    canvas.line(scale_units * u, y0, scale_units * u, yb);
    vert_axis_.paint_scale(chart_pane, canvas, -y0, true);
    canvas.line(scale_units * u, yb, scale_units * u + key_units * n * u, yb);
    for (int k = 0; k < n; ++k) {
        chart_strokes::draw_key_label(canvas, get_key_label(series_[static_cast<std::size_t>(columns[k])], false),
            scale_units * u + key_units * k * u, yb + h, h);
    }
    chart_strokes::Line_layout layout;
    layout.columns = columns;
    layout.x0 = (scale_units + 1) * u;
    layout.dx = key_units * u;
    layout.top_y = y0;
    layout.row_height = h;
    layout.half = u;
    layout.radius = u / 4;
    layout.spread = u / 4;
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
    const int hh = std::max((line_height + 1) / 2, 1);
    const int units = printer.get_page_width() / hh;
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
    const int lines = std::max(printer.get_page_height() / std::max(line_height, 1), 2);
    const int head = get_shown_count() + 2;
    int rows = head / lines;
    int used = head % lines;
    used += vert_axis_.get_top_index() + 1;
    while (used > lines) {
        used -= lines - 1;
        ++rows;
    }
    used += get_label_line_count() + 1;
    return rows + (used - 1) / lines + 1;
}

int Transition_horz_axis::get_print_line_height(Bcl_printer& printer, const Print_info& choices) const
{
    int lh = normal_line_height(printer);
    if (choices.fit_across && get_pages_across(printer, lh, choices) > 1) {
        lh = 2 * (printer.get_page_width() / (key_units * count_keys_in_range(choices) + scale_units));
    }
    if (choices.fit_down && get_pages_down(printer, std::max(lh, 2)) > 1) {
        lh = printer.get_page_height() / get_chart_line_count();
    }
    return std::max(lh, 2);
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
    const int lines = std::max(printer.get_page_height() / lh, 2);

    int y = 0;
    if (page == 0) {
        printer.draw_text(0, 0, make_title(), 0, chart_strokes::text_format);
        y = lh;
    }
    if (c == 0) {
        print_legend(printer, lh, r, lines, y);
    }
    const int head = get_shown_count() + 2;
    if (head >= (r + 1) * lines) {
        return;
    }
    print_chart(printer, choices, lh, c, r, lines);
}

void Transition_horz_axis::print_legend(Bcl_printer& printer, int lh, int r, int lines, int y) const
{
    // The legend runs on from one page row to the next.
    const int hh = (lh + 1) / 2;
    int shown = 0;
    for (int i = 0; i < list_.get_team_count(); ++i) {
        if (!list_.is_shown(i)) {
            continue;
        }
        if (shown >= r * lines - 1 && shown < (r + 1) * lines - 1) {
            printer.set_pen_color(list_.get_color(i));
            printer.line(0, y + hh, 2 * lh, y + hh);
            printer.draw_text(2 * lh, y, list_.get_team(i)->get_name(), 0, chart_strokes::text_format);
            y += lh;
        }
        ++shown;
    }
    printer.set_pen_color(black);
}

void Transition_horz_axis::print_chart(
    Bcl_printer& printer, const Print_info& choices, int lh, int c, int r, int lines) const
{
    const int hh = (lh + 1) / 2;
    const int units = printer.get_page_width() / hh;
    const int top = vert_axis_.get_top_index();
    const int head = get_shown_count() + 2;
    int xoff = 0;
    if (c >= 1) {
        const int first = (units - scale_units) / key_units - 1 + (units / key_units - 1) * (c - 1);
        xoff = (key_units * first + scale_units) * hh;
    }
    // The chart's first page row holds it from line `rem`; each page row
    // after it repeats the last line of the one before while rows go on.
    const int start_row = head / lines;
    const int rem = head % lines;
    int s = 0;
    int y0 = rem * lh;
    if (r > start_row) {
        s = (lines - rem - 1) + (lines - 1) * (r - start_row - 1);
        if (s >= top) {
            ++s;
        }
        y0 = -s * lh;
    }
    const int yb = y0 + (top + 1) * lh;
    if (c == 0) {
        printer.line(scale_units * hh, y0, scale_units * hh, yb);
        if (s <= top) {
            vert_axis_.print_scale(printer, lh, y0, top - s);
        }
    }
    const std::vector<int> columns = get_columns_in_range(choices);
    const int n = static_cast<int>(columns.size());
    printer.line(scale_units * hh - xoff, yb, scale_units * hh + key_units * n * hh - xoff, yb);
    for (int k = 0; k < n; ++k) {
        chart_strokes::draw_key_label(printer, get_key_label(series_[static_cast<std::size_t>(columns[k])], false),
            scale_units * hh + key_units * k * hh - xoff, yb + lh, lh);
    }
    chart_strokes::Line_layout layout;
    layout.columns = columns;
    layout.x0 = (scale_units + 1) * hh - xoff;
    layout.dx = key_units * hh;
    layout.top_y = y0;
    layout.row_height = lh;
    layout.half = hh;
    layout.radius = hh / 4;
    layout.spread = hh / 4;
    chart_strokes::draw_team_lines(printer, *this, list_, layout);
    printer.set_pen_color(black);
}
