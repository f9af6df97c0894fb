#pragma once
// What the chart's pane, its bitmap and its printed pages draw alike, on a
// canvas or a printer: the keys' labels under the key axis, and each shown
// team's line through its points with a dot at each. Points of several
// teams that fall on one place of a column are spread apart so that every
// dot shows.
#include <map>
#include <utility>
#include <vector>

#include "views/transition/transition_horz_axis.h"
#include "views/transition/transition_vert_axis.h"

namespace chart_strokes {

constexpr UINT text_format = DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;

// Where the lines go: the columns are the series records drawn, left to
// right; column k's points stand at x0 + k * dx; a value's point at the
// middle of its row, row_top(row) + half; dots of `radius`. The c-th point
// at one place of a column (c from 2) moves by (c / 2) * (1 - (c % 2) *
// spread) down, so the second lies just below the first, the third above.
struct Line_layout {
    std::vector<int> columns;
    int x0 = 0;
    int dx = 0;
    int top_y = 0;
    int row_height = 0;
    int half = 0;
    int radius = 0;
    int spread = 0;
};

// The records the choices' range keeps (all of them without choices).
inline std::vector<int> all_columns(const Transition_horz_axis& axis)
{
    std::vector<int> columns(axis.get_series().size());
    for (std::size_t k = 0; k < columns.size(); ++k) {
        columns[k] = static_cast<int>(k);
    }
    return columns;
}

template <class Surface>
void draw_key_label(Surface& surface, const Transition_horz_axis::Key_label& label, int x, int y, int line_height)
{
    if (label.vertical.length() > 0) {
        surface.draw_vertical_text(x, y, label.vertical, 2, text_format);
        return;
    }
    for (std::size_t i = 0; i < label.lines.size(); ++i) {
        surface.draw_text(x, y + static_cast<int>(i) * line_height, label.lines[i], 0, text_format);
    }
}

template <class Surface>
void draw_team_lines(
    Surface& surface, const Transition_horz_axis& axis, const Transition_team_list& list, const Line_layout& layout)
{
    const Transition_vert_axis& vert = axis.get_vert_axis();
    const int top = vert.get_top_index();
    const auto& series = axis.get_series();
    // Points already placed at (column, unmoved y).
    std::map<std::pair<int, int>, int> placed;
    surface.set_brush_kind(1);
    for (int i = 0; i < list.get_team_count(); ++i) {
        if (!list.is_shown(i)) {
            continue;
        }
        const Team* team = list.get_team(i);
        surface.set_pen_color(list.get_color(i));
        bool has_previous = false;
        int px = 0;
        int py = 0;
        for (std::size_t k = 0; k < layout.columns.size(); ++k) {
            const Transition_key_data& key = series[static_cast<std::size_t>(layout.columns[k])];
            auto value = key.values.find(team);
            if (!key.has_result || value == key.values.end()) {
                continue;
            }
            const int x = layout.x0 + static_cast<int>(k) * layout.dx;
            const int y = layout.top_y + (top - vert.get_index(value->second)) * layout.row_height + layout.half;
            const int c = ++placed[{static_cast<int>(k), y}];
            const int moved = y + c / 2 * (1 - c % 2 * layout.spread);
            surface.circle(x, moved, layout.radius);
            if (has_previous) {
                surface.line(px, py, x, moved);
            }
            has_previous = true;
            px = x;
            py = moved;
        }
    }
}

}  // namespace chart_strokes
