#include "views/forecast/cld_painter_probability.h"

#include <algorithm>

#include "app/table/dlg_progress.h"
#include "app/table/grid_panes.h"
#include "app/table/team_rows.h"
#include "dialogs/dlg_probability_condition.h"
#include "model/data_mgr.h"
#include "model/team.h"
#include "window/bcl_canvas.h"

namespace {

constexpr UINT line_format = DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
// Each rank's column is 7 half-width characters: 6 for its figure and a gap.
constexpr int column_step = 7;
constexpr int figure_width = 6;

// Only 50, 60 and 70 have a label; any other value leaves the text after "有利度：" empty.
const char* advantage_text(int advantage)
{
    switch (advantage) {
    case 50:
        return "なし（50%）";
    case 60:
        return "小（60%）";
    case 70:
        return "大（70%）";
    default:
        return "";
    }
}

const char* yes_no(bool on)
{
    return on ? "する" : "しない";
}

}  // namespace

Cld_painter_probability::Cld_painter_probability(Table_owner& owner, Grid_panes& panes, Bcl_wnd& window,
    Task_receiver<Probability_task>* receiver, Group* group, const Disp_stage& stage, const Probability_task& task)
    : Cld_painter_forecast(owner, panes, group, stage, "確率－"),
      window_(window),
      receiver_(receiver),
      results_(task.get_results()),
      conditions_(task.get_conditions())
{}

Cld_painter_probability::~Cld_painter_probability() = default;

std::vector<Bcl_str> Cld_painter_probability::condition_lines() const
{
    // The home team's word is read from the global configuration each time, so the lines follow
    // any change to it.
    const Conf& conf = Data_mgr::get_instance().get_conf();
    return {
        format_number("引き分け確率：%d％", conditions_.draw_percent),
        conf.get_home_name() + "有利度：" + advantage_text(conditions_.advantage),
        Bcl_str("現在成績考慮：") + yes_no(conditions_.use_record),
        Bcl_str("過去対戦成績考慮：") + yes_no(conditions_.use_head_to_head),
        format_number("試行回数：%d回", conditions_.trials),
    };
}

const Probability_info* Cld_painter_probability::find_results(const Team* team) const
{
    for (const Probability_info& row : results_) {
        if (row.team == team) {
            return &row;
        }
    }
    return nullptr;
}

Bcl_str Cld_painter_probability::cell_text(const Team* team, int rank) const
{
    const Probability_info* row = find_results(team);
    // A row from before the group gained a team has no figure for the new
    // last rank.
    if (!row || rank < 1 || rank > static_cast<int>(row->counts.size()) || conditions_.trials <= 0) {
        return Bcl_str();
    }
    // For example, a count of 1234 out of 10000 trials gives 12.34, printed as " 12.3%"; every
    // trial gives "100.0%".
    double share = static_cast<double>(row->counts[static_cast<std::size_t>(rank - 1)]) / conditions_.trials * 100;
    Bcl_str text;
    text.format("%5.1f%%", share);
    return text;
}

int Cld_painter_probability::get_width(Bcl_canvas& canvas)
{
    const Conf& conf = Data_mgr::get_instance().get_conf();
    // The widest form the advantage line can take, with both the home and away words, is measured
    // so that the pane does not need to widen when the words change.
    int b = (conf.get_home_name() + "有利度：" + conf.get_home_name() + " 5:" + conf.get_away_name() + " 5").length();
    // The condition lines are never cut, however short the two words.
    for (const Bcl_str& line : condition_lines()) {
        b = std::max(b, line.length());
    }
    // For example, with 6 teams, b = 30 and font height 16, the width is max(42, 31) * 8 = 336.
    return std::max(column_step * team_count(), b + 1) * (canvas.get_font_height() / 2);
}

void Cld_painter_probability::paint_right_up(Bcl_wnd& pane, Bcl_canvas& canvas)
{
    int h = canvas.get_font_height();
    int v = h / 2;
    // Seven lines high, matching `get_header_line_count`.
    prepare_canvas(canvas, pane, get_width(canvas), 7 * h);
    int y = 0;
    for (const Bcl_str& line : condition_lines()) {
        canvas.draw_text(0, y, line, 0, line_format);
        y += h;
    }
    for (int rank = 1; rank <= team_count(); ++rank) {
        Bcl_str heading = format_number("%d位", rank);
        canvas.draw_text((column_step * rank - heading.length()) * v, 6 * h, heading, 0, line_format);
    }
}

void Cld_painter_probability::paint_right_down(Bcl_wnd& pane, Bcl_canvas& canvas)
{
    int h = canvas.get_font_height();
    int v = h / 2;
    prepare_canvas(canvas, pane, get_width(canvas), get_height(canvas));
    Team_row_style style(canvas, ranking_, rows_);
    for (int i = 0; i < team_count(); ++i) {
        const Team* team = ranking_.get_team(i);
        style.set(i);
        for (int rank = 1; rank <= team_count(); ++rank) {
            Bcl_str text = cell_text(team, rank);
            // An empty text (no row, or no figure for this rank) draws nothing.
            if (text.length() > 0) {
                // The figure box starts one half-width in and is 6 wide, so it ends at 7·rank, the
                // same edge as its heading.
                int x = (column_step * (rank - 1) + 1) * v;
                canvas.draw_text(x, i * h, text, figure_width * v, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
            }
        }
    }
}

std::unique_ptr<Task> Cld_painter_probability::create_task()
{
    auto task = std::make_unique<Probability_task>(receiver_, group_, stage_);
    // A rerun from the task manager or the refresh button keeps the table's current conditions.
    task->set_conditions(conditions_);
    return task;
}

void Cld_painter_probability::apply_task(const Probability_task& task)
{
    // The standings are recomputed before the rows are replaced, as in the number tables.
    compute();
    results_ = task.get_results();
    set_stale(false);
}

void Cld_painter_probability::keep_results_of(const std::set<const Team*>& kept)
{
    results_.erase(std::remove_if(results_.begin(), results_.end(),
                       [&](const Probability_info& row) { return kept.count(row.team) == 0; }),
        results_.end());
}

void Cld_painter_probability::change_condition()
{
    // The dialog opens with the table's current conditions already filled in.
    Dlg_probability_condition dialog(&window_);
    dialog.set_conditions(conditions_);
    if (dialog.do_modal() != IDOK) {
        return;
    }
    const Probability_conditions& chosen = dialog.get_conditions();
    Probability_task task(receiver_, group_, stage_);
    task.set_conditions(chosen);
    Dlg_progress progress(&window_);
    progress.add_task(&task);
    int code = progress.do_modal();
    // Waiting makes sure the run has stopped before its state is checked or the local task goes
    // out of scope.
    task.wait();
    // A cancelled run changes nothing: the old conditions stay with the old
    // figures.
    if (code != IDOK || !task.is_finished()) {
        return;
    }
    // The conditions are stored before the results are handed on, so they match the new figures
    // whichever path applies them.
    conditions_ = chosen;
    // Without a receiver, the table applies the results to itself.
    if (receiver_) {
        receiver_->apply_task(&task);
    } else {
        apply_task(task);
    }
}
