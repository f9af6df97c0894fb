/*
 * Paints the clinch-number or elimination-number table on the screen: the constructor picks the
 * title prefix by kind, `paint_right_up` draws one heading per target rank and `paint_right_down`
 * draws each team's cells, all in columns of ten half-width characters. The cells come from
 * `results_`, a copy of the task's rows that is searched by team pointer rather than by index, so
 * the rows can follow the current ranking order. `apply_results` recomputes the standings before
 * it swaps in new rows, and `keep_results_of` drops the rows of teams that are gone. The two
 * subclasses differ only in the task they create for a rerun.
 */
#include "views/forecast/cld_painter_number.h"

#include <algorithm>

#include "app/table/grid_panes.h"
#include "app/table/team_rows.h"
#include "model/team.h"
#include "window/bcl_canvas.h"

namespace {

// Every column is 10 half-width characters wide.
constexpr int column_width = 10;

}  // namespace

Cld_painter_number::Cld_painter_number(Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage,
    Kind kind, const std::vector<Number_info>& results)
    : Cld_painter_forecast(
        owner, panes, group, stage, kind == Kind::clinch ? "クリンチナンバー－" : "エリミネーションナンバー－"),
      kind_(kind),
      results_(results)
{}

Cld_painter_number::~Cld_painter_number() = default;

const char* Cld_painter_number::heading_format() const
{
    return kind_ == Kind::clinch ? "%d位決定" : "%d位消滅";
}

// The tests run in a fixed order, so a cell that is both done and reachable shows "○" and never
// its number; only a reachable cell that is neither done nor impossible shows the figure.
Bcl_str Cld_painter_number::cell_text(const Number_rec& cell, const char* number_format)
{
    if (cell.done) {
        return "○";
    }
    if (cell.impossible) {
        return "×";
    }
    if (cell.reachable) {
        return format_number(number_format, cell.number);
    }
    return "△";
}

const Number_info* Cld_painter_number::find_results(const Team* team) const
{
    // Linear search by pointer; if a team had two rows, the first one wins.
    for (const Number_info& row : results_) {
        if (row.team == team) {
            return &row;
        }
    }
    return nullptr;
}

int Cld_painter_number::get_width(Bcl_canvas& canvas)
{
    // n teams give n - 1 target ranks. For example, with font height 16 and 6 teams this is 10 * 8
    // * 5 = 400; the max keeps the width at 0 rather than negative when there are no teams.
    return column_width * (canvas.get_font_height() / 2) * std::max(team_count() - 1, 0);
}

void Cld_painter_number::paint_right_up(Bcl_wnd& pane, Bcl_canvas& canvas)
{
    int h = canvas.get_font_height();
    int s = h / 2;
    prepare_canvas(canvas, pane, get_width(canvas), h);
    for (int r = 1; r < team_count(); ++r) {
        Bcl_str heading = format_number(heading_format(), r);
        // x = (10r - length) half-widths, so the heading ends at the right edge of column r. A
        // 7-unit heading in column 1 starts at 3s and ends at 10s.
        canvas.draw_text((column_width * r - heading.length()) * s, 0, heading, 0, DT_SINGLELINE | DT_NOCLIP);
    }
}

void Cld_painter_number::paint_right_down(Bcl_wnd& pane, Bcl_canvas& canvas)
{
    int h = canvas.get_font_height();
    int s = h / 2;
    prepare_canvas(canvas, pane, get_width(canvas), get_height(canvas));
    Team_row_style style(canvas, ranking_, rows_);
    for (int i = 0; i < team_count(); ++i) {
        const Team* team = ranking_.get_team(i);
        // The row's weight is kept so that the font can be put back after an underlined cell.
        int weight = style.set(i);
        const Number_info* row = find_results(team);
        // A team without a result row still gets its row heading from the fixed pane, but its
        // cells stay blank.
        if (!row) {
            continue;
        }
        // A row from before the group gained a team has no cell for the new
        // last target rank.
        int cells = std::min(team_count() - 1, static_cast<int>(row->cells.size()));
        for (int r = 1; r <= cells; ++r) {
            const Number_rec& cell = row->cells[static_cast<std::size_t>(r - 1)];
            // An unconfirmed figure is drawn underlined.
            if (!cell.exact) {
                canvas.set_font_style(weight, 0, 1, 0);
            }
            // Cell r - 1 holds target rank r; it is right-aligned in a box one column wide that
            // starts at column r - 1.
            canvas.draw_text(column_width * s * (r - 1), i * h, cell_text(cell), column_width * s,
                DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
            // The underline is reset at once so that it does not carry over to the next cell or
            // row.
            if (!cell.exact) {
                canvas.set_font_style(weight, 0, 0, 0);
            }
        }
    }
}

void Cld_painter_number::apply_results(const std::vector<Number_info>& results)
{
    // `compute()` runs first so that the ranking is current before the new rows are looked up by
    // team.
    compute();
    results_ = results;
    set_stale(false);
}

void Cld_painter_number::keep_results_of(const std::set<const Team*>& kept)
{
    // Erase-remove: rows whose team is not in `kept` are dropped, and the rest keep their order.
    results_.erase(std::remove_if(results_.begin(), results_.end(),
                       [&](const Number_info& row) { return kept.count(row.team) == 0; }),
        results_.end());
}

Cld_painter_clinch_number::Cld_painter_clinch_number(Table_owner& owner, Grid_panes& panes,
    Task_receiver<Clinch_number_task>* receiver, Group* group, const Disp_stage& stage, const Clinch_number_task& task)
    : Cld_painter_number(owner, panes, group, stage, Kind::clinch, task.get_results()), receiver_(receiver)
{}

std::unique_ptr<Task> Cld_painter_clinch_number::create_task()
{
    return std::make_unique<Clinch_number_task>(receiver_, group_, stage_);
}

Cld_painter_elimination_number::Cld_painter_elimination_number(Table_owner& owner, Grid_panes& panes,
    Task_receiver<Elimination_number_task>* receiver, Group* group, const Disp_stage& stage,
    const Elimination_number_task& task)
    : Cld_painter_number(owner, panes, group, stage, Kind::elimination, task.get_results()), receiver_(receiver)
{}

std::unique_ptr<Task> Cld_painter_elimination_number::create_task()
{
    return std::make_unique<Elimination_number_task>(receiver_, group_, stage_);
}
