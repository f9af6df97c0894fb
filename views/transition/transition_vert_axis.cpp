/*
 * Turns the vertical axis's values into scale labels and draws them, on a canvas for the screen or
 * bitmap and on printer pages, and computes each kind's values. The points and wins-minus-losses
 * axes pass every value through their range, so the scale grows to fit what the series asked for.
 * The rank axis keeps the ranking of the key last asked about and reuses it until the key, its
 * kind or a reset changes that.
 */
#include "views/transition/transition_vert_axis.h"

#include <algorithm>

#include "app/output/print_layout.h"
#include "model/group.h"
#include "model/team.h"
#include "window/bcl_canvas.h"
#include "window/bcl_printer.h"

namespace {

constexpr UINT label_format = DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;

// Rounds towards negative infinity, unlike C++ truncation: floor_div(-3, 5) is -1 where -3 / 5 is
// 0, so multiples of 5 below negative values come out right.
int floor_div(int a, int b)
{
    int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// `first`, every multiple of 5 strictly between the two in order from
// `first` towards `last`, and `last`.
std::vector<int> labels_between(int first, int last)
{
    std::vector<int> values{first};
    if (first > last) {
        // Starts at the greatest multiple of 5 strictly below `first`: first 25, last 3 gives 25,
        // 20, 15, 10, 5, 3.
        for (int m = floor_div(first - 1, 5) * 5; m > last; m -= 5) {
            values.push_back(m);
        }
    } else {
        // Starts at the least multiple of 5 strictly above `first`: first 1, last 18 (an 18-team
        // rank scale) gives 1, 5, 10, 15, 18.
        for (int m = (floor_div(first, 5) + 1) * 5; m < last; m += 5) {
            values.push_back(m);
        }
    }
    values.push_back(last);
    return values;
}

}  // namespace

std::vector<int> Transition_vert_axis::get_label_values() const
{
    // For ranks the top row's value 1 is below the bottom value, so this list ascends.
    return labels_between(get_value_at(get_top_index()), get_bottom_value());
}

Bcl_str Transition_vert_axis::get_label(int value) const
{
    Bcl_str text;
    text.format("%4d", value);
    return text;
}

Bcl_str Transition_vert_axis::get_value_text(int row) const
{
    Bcl_str text;
    text.format("%d", get_value_at(row));
    return text + get_unit();
}

void Transition_vert_axis::paint_scale(Bcl_wnd& window, Bcl_canvas& canvas, int shift, bool labels_only) const
{
    const int h = canvas.get_font_height();
    const int top = get_top_index();
    if (!labels_only) {
        const int w = half_width(h) * 6;
        canvas.create(&window, w, (top + 1) * h);
        canvas.clear();
        canvas.line(w - 1, 0, w - 1, (top + 1) * h);
    }
    for (int value : get_label_values()) {
        // Row r lies (top - r) * h below the canvas top, so the top row is at 0; write_file passes
        // a negative shift to lower the labels to the chart's first row.
        canvas.draw_text(0, (top - get_index(value)) * h - shift, get_label(value), 0, label_format);
    }
}

void Transition_vert_axis::print_scale(Bcl_printer& printer, int row_height, int top_y, int top_row) const
{
    // The chart's top row may lie above the page when it began on an earlier page row; labels then
    // start at the page top, where top_row is shown.
    top_y = std::max(top_y, 0);
    const int rows = row_height > 0 ? (printer.get_page_height() - top_y) / row_height : 0;
    const int hi = get_value_at(top_row);
    // Ends at the last row that fits on the page, or at the axis's bottom when all rows fit:
    // top_row 30 with 20 rows fitting ends at row 11.
    const int lo = top_row >= rows ? get_value_at(top_row - rows + 1) : get_bottom_value();
    for (int value : labels_between(hi, lo)) {
        int distance = top_row - get_index(value);
        printer.draw_text(0, top_y + row_height * distance, get_label(value), 0, label_format);
    }
}

int Transition_win_pt_axis::get_value_by_date(const Team* team, const Disp_stage& stage, const Date& date)
{
    return range_.note(team->get_win_pt_by_date(stage, date));
}

int Transition_win_pt_axis::get_value_by_round(const Team* team, const Disp_stage& stage, const Round& round)
{
    return range_.note(team->get_win_pt_by_round(stage, round));
}

int Transition_win_pt_axis::get_value_by_round_date(
    const Team* team, const Disp_stage& stage, const Round& round, const Date& date)
{
    return range_.note(team->get_win_pt_by_round_date(stage, round, date));
}

int Transition_diff_win_axis::get_value_by_date(const Team* team, const Disp_stage& stage, const Date& date)
{
    return range_.note(team->get_win_by_date(stage, date) - team->get_lost_by_date(stage, date));
}

int Transition_diff_win_axis::get_value_by_round(const Team* team, const Disp_stage& stage, const Round& round)
{
    return range_.note(team->get_win_by_round(stage, round) - team->get_lost_by_round(stage, round));
}

int Transition_diff_win_axis::get_value_by_round_date(
    const Team* team, const Disp_stage& stage, const Round& round, const Date& date)
{
    return range_.note(
        team->get_win_by_round_date(stage, round, date) - team->get_lost_by_round_date(stage, round, date));
}

Transition_rank_axis::Transition_rank_axis(const Group* group) : group_(group) {}

int Transition_rank_axis::team_count() const
{
    return group_->get_team_count();
}

Bcl_str Transition_rank_axis::get_label(int value) const
{
    Bcl_str text;
    text.format("%3d位", value);
    return text;
}

int Transition_rank_axis::get_value_by_date(const Team* team, const Disp_stage& stage, const Date& date)
{
    // Recomputes only for another date or a ranking of another kind; the flags keep a
    // round-and-date ranking from passing for a date one with the same date.
    if (!(valid_ && date_valid_ && !round_valid_ && date_ == date)) {
        ranking_ = Ranking(group_, stage, date);
        ++ranking_count_;
        valid_ = true;
        date_valid_ = true;
        round_valid_ = false;
        date_ = date;
    }
    return ranking_.get_rank(team);
}

int Transition_rank_axis::get_value_by_round(const Team* team, const Disp_stage& stage, const Round& round)
{
    if (!(valid_ && round_valid_ && !date_valid_ && round_ == round)) {
        ranking_ = Ranking(group_, stage, round);
        ++ranking_count_;
        valid_ = true;
        round_valid_ = true;
        date_valid_ = false;
        round_ = round;
    }
    return ranking_.get_rank(team);
}

int Transition_rank_axis::get_value_by_round_date(
    const Team* team, const Disp_stage& stage, const Round& round, const Date& date)
{
    if (!(valid_ && round_valid_ && date_valid_ && round_ == round && date_ == date)) {
        ranking_ = Ranking(group_, stage, round, date);
        ++ranking_count_;
        valid_ = true;
        round_valid_ = true;
        date_valid_ = true;
        round_ = round;
        date_ = date;
    }
    return ranking_.get_rank(team);
}
