/*
 * Sets up the forecast painters' rows: compute ranks the group's teams and records each team's
 * address and name, and follow_teams later checks the group against that record to decide whether
 * to prune results and recompute.
 */
#include "views/forecast/cld_painter_forecast.h"

#include <algorithm>

#include "model/group.h"
#include "model/team.h"

Bcl_str format_number(const char* format, int value)
{
    Bcl_str text;
    text.format(format, value);
    return text;
}

Cld_painter_forecast::Cld_painter_forecast(
    Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage, const char* title_prefix)
    : Cld_painter_team_table(owner, panes, group, stage), title_prefix_(title_prefix)
{
    // Rows exist from construction, so a new painter needs no separate compute call.
    compute();
}

Cld_painter_forecast::~Cld_painter_forecast() = default;

void Cld_painter_forecast::compute()
{
    // The ranking is rebuilt before members_, so both describe the same team list.
    ranking_ = Ranking(group_, stage_);
    members_.clear();
    for (int i = 0; i < group_->get_team_count(); ++i) {
        const Team* team = group_->get_team(i);
        members_.push_back({team, team->get_name()});
    }
}

bool Cld_painter_forecast::follow_teams()
{
    // Only the addresses and the names kept are compared: a team that left
    // is never read, and one made anew where a deleted one stood does not
    // pass for it unless it bears its name.
    int n = group_->get_team_count();
    // With unequal sizes `same` starts false and && stops evaluating, so members_[i] is never
    // indexed past its end.
    bool same = n == static_cast<int>(members_.size());
    std::set<const Team*> kept;
    for (int i = 0; i < n; ++i) {
        const Team* team = group_->get_team(i);
        // A team counts as kept if it appears anywhere in the old record, even at another index,
        // under an unchanged name.
        auto it = std::find_if(members_.begin(), members_.end(),
            [&](const Member& m) { return m.team == team && m.name == team->get_name(); });
        if (it != members_.end()) {
            kept.insert(team);
        }
        same = same && members_[static_cast<std::size_t>(i)].team == team
            && members_[static_cast<std::size_t>(i)].name == team->get_name();
    }
    if (same) {
        return false;
    }
    // Results are pruned before compute rebuilds the rows.
    keep_results_of(kept);
    compute();
    return true;
}

bool Cld_painter_forecast::is_same_view(const Group* group, const Disp_stage& stage) const
{
    return group == group_ && stage == stage_;
}

Bcl_str Cld_painter_forecast::make_title() const
{
    return title_prefix_ + group_->get_name() + "(" + stage_.get_label() + ")";
}

std::vector<Print_column> Cld_painter_forecast::print_columns(
    int page_width, int line_height, int figures, int width) const
{
    // A negative figure count gives no figure columns; figures = -2 yields an empty width list.
    return lay_out_print_columns(
        page_width, line_height, row_heading_widths(), std::vector<int>(std::max(figures, 0), width));
}
