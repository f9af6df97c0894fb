/*
 * Builds the head-to-head table. View_vs_team reuses View_record with a View_vs_team_cld pane,
 * which computes the pair's summary for the stage. It keeps only the games where the opponent
 * plays at home or away. Create_view_vs_team makes a view only inside a View_frame.
 */
#include "views/record/view_vs_team.h"

#include "model/game.h"
#include "resources/resource.h"

View_vs_team_cld::View_vs_team_cld(View_vs_team& owner, const Team* team, const Team* opponent, const Disp_stage& stage)
    : View_record_cld(owner, "ViewVsTeamCld"), team_(team), opponent_(opponent), stage_(stage)
{}

Record_summary View_vs_team_cld::compute() const
{
    return Record_summary::of_pair(team_, opponent_, stage_);
}

Bcl_mdichild* Create_view_vs_team::create(Bcl_mdi* frame)
{
    auto* tables = dynamic_cast<View_frame*>(frame);
    return tables ? new View_vs_team(*tables, team_, opponent_, stage_) : nullptr;
}

View_vs_team::View_vs_team(View_frame& frame, Team* team, Team* opponent, const Disp_stage& stage)
    : View_record(frame, team, stage, Kind{IDI_VIEW_VS_TEAM, splitter_id, list_id, help_context, "対戦成績－", false}),
      opponent_(opponent),
      summary_(*this, team, opponent, stage)
{}

View_vs_team::~View_vs_team()
{
    stop_observing();
}

bool View_vs_team::is_same_view(const Team* team, const Team* opponent, const Disp_stage& stage) const
{
    // A closing view matches nothing. Both teams are compared by address, so the team and the
    // opponent must not be swapped.
    return !is_closing() && team == team_ && opponent == opponent_ && stage == stage_;
}

Bcl_str View_vs_team::title_names() const
{
    // The two names are joined by "vs" with no spaces.
    return team_->get_name() + "vs" + opponent_->get_name();
}

bool View_vs_team::shows(const Game* g) const
{
    // Only the opponent's side is checked here. A game shows whether the opponent was the home
    // side or the away side.
    return g->get_home() == opponent_ || g->get_away() == opponent_;
}

bool View_vs_team::has_games() const
{
    // Both teams must still exist, and the team must have at least one target game against the
    // opponent in the stage.
    return has_team(team_) && has_team(opponent_) && team_->get_target_game_count(opponent_, stage_) > 0;
}
