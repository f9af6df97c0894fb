// The chart on the screen: the key header under the chart, the scale at its
// left, the teams' lines, the tooltip over a point and the content sizes.
// Every measure follows the canvas font's height h: a key column is three
// half lines wide and a row of the scale one line high.
#include "app/output/print_layout.h"
#include "model/team.h"
#include "views/transition/chart_strokes.h"
#include "views/transition/transition_horz_axis.h"
#include "views/transition/transition_vert_axis.h"
#include "window/bcl_canvas.h"

namespace {

// The dots' radius and the pixel by which coinciding points move apart.
constexpr int marker_radius = 2;
constexpr int screen_spread = 2;
// How far from a key's centre line, or from a row's middle, the tooltip
// still finds it.
constexpr int tip_margin = 2;

}  // namespace

int Transition_horz_axis::get_width(const Bcl_canvas& canvas) const
{
    return half_width(canvas.get_font_height()) * 3 * (static_cast<int>(series_.size()) + 1);
}

int Transition_horz_axis::get_height(const Bcl_canvas& canvas) const
{
    return canvas.get_font_height() * (vert_axis_.get_top_index() + 1);
}

void Transition_horz_axis::paint_header(Bcl_wnd& pane, Bcl_canvas& canvas) const
{
    const int h = canvas.get_font_height();
    const int w = half_width(h) * 3;
    canvas.create(&pane, get_width(canvas), get_header_line_count() * h);
    const int n = static_cast<int>(series_.size());
    canvas.line(0, 0, n * w, 0);
    for (int k = 0; k < n; ++k) {
        chart_strokes::draw_key_label(canvas, get_key_label(series_[static_cast<std::size_t>(k)], true), k * w, h, h);
    }
}

void Transition_horz_axis::paint_scale(Bcl_wnd& pane, Bcl_canvas& canvas) const
{
    vert_axis_.paint_scale(pane, canvas, 0, false);
}

void Transition_horz_axis::paint_chart(Bcl_wnd& pane, Bcl_canvas& canvas) const
{
    const int h = canvas.get_font_height();
    canvas.create(&pane, get_width(canvas), get_height(canvas));
    canvas.clear();
    chart_strokes::Line_layout layout;
    layout.columns = chart_strokes::all_columns(*this);
    layout.x0 = half_width(h);
    layout.dx = 3 * half_width(h);
    layout.row_height = h;
    layout.half = half_width(h);
    layout.radius = marker_radius;
    layout.spread = screen_spread;
    chart_strokes::draw_team_lines(canvas, *this, list_, layout);
}

Bcl_str Transition_horz_axis::get_tooltip_text(const Bcl_canvas& canvas, int x, int y, int pane_height) const
{
    const int h = canvas.get_font_height();
    const int half = half_width(h);
    const int w = 3 * half;
    const int n = static_cast<int>(series_.size());
    // Within the margin of a key's centre line, which lies half a line
    // into its column.
    if (w <= 0 || x < 0 || (x + 2 * half + tip_margin) % w > 2 * tip_margin) {
        return Bcl_str();
    }
    const int k = x / w;
    if (k >= n || !series_[static_cast<std::size_t>(k)].has_result) {
        return Bcl_str();
    }
    const int top = vert_axis_.get_top_index();
    int row = 0;
    if ((top + 1) * h < pane_height) {
        // The chart stands on the pane's lower edge.
        if ((pane_height + half - y + tip_margin) % h > 2 * tip_margin) {
            return Bcl_str();
        }
        row = (pane_height - y) / h;
    } else {
        if (y < 0 || (y + half + tip_margin) % h > 2 * tip_margin) {
            return Bcl_str();
        }
        row = top - y / h;
    }
    const int value = vert_axis_.get_value_at(row);
    const Transition_key_data& key = series_[static_cast<std::size_t>(k)];
    Bcl_str names;
    for (int i = 0; i < list_.get_team_count(); ++i) {
        const Team* team = list_.get_team(i);
        auto found = key.values.find(team);
        if (!list_.is_shown(i) || found == key.values.end() || found->second != value) {
            continue;
        }
        if (names.length() > 0) {
            names += "\n";
        }
        names += team->get_name();
    }
    if (names.length() == 0) {
        return Bcl_str();
    }
    return get_key_text(key) + "\n" + vert_axis_.get_value_text(row) + "\n" + names;
}
