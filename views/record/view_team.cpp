/*
 * Builds the team record table and the window that holds it. View_team pairs the shared
 * View_record list with a View_team_cld summary pane, which recomputes the team's Record_summary
 * for the stage. Create_view_team makes a view only when the frame is a View_frame. The view sizes
 * its splitter from the note and the adjustments, and once the list opens it selects and scrolls
 * to the first unplayed game.
 */
#include "views/record/view_team.h"

#include "model/disp_text.h"
#include "resources/resource.h"

View_team_cld::View_team_cld(View_team& owner, const Team* team, const Disp_stage& stage)
    : View_record_cld(owner, "ViewTeamCld"), team_(team), stage_(stage)
{}

Record_summary View_team_cld::compute() const
{
    return Record_summary::of_team(team_, stage_);
}

Bcl_mdichild* Create_view_team::create(Bcl_mdi* frame)
{
    auto* tables = dynamic_cast<View_frame*>(frame);
    // A frame of any other type gets no window, and nullptr is returned.
    return tables ? new View_team(*tables, team_, stage_) : nullptr;
}

View_team::View_team(View_frame& frame, Team* team, const Disp_stage& stage)
    : View_record(frame, team, stage, Kind{IDI_VIEW_TEAM, splitter_id, list_id, help_context, "チーム戦績－", true}),
      summary_(*this, team, stage)
{}

View_team::~View_team()
{
    stop_observing();
}

bool View_team::is_same_view(const Team* team, const Disp_stage& stage) const
{
    // A view that is closing matches nothing. The team is compared by address and the stage by
    // value.
    return !is_closing() && team == team_ && stage == stage_;
}

Bcl_str View_team::title_names() const
{
    return team_->get_name();
}

bool View_team::has_games() const
{
    return has_team(team_) && team_->get_game_count(stage_) > 0;
}

int View_team::splitter_position() const
{
    int adjustments = static_cast<int>(team_->get_inc_dec_win_pts(stage_).size());
    // The adjustments count only when there is at least one, and then they add their heading line.
    // For example, a 2-line note and 3 adjustments give 2+4=6 lines, so the splitter sits at
    // 6*16+120=216.
    int lines = count_lines(team_->get_note()) + (adjustments > 0 ? adjustments + 1 : 0);
    return lines * 16 + 120;
}

void View_team::list_opened(int first_unplayed)
{
    Bcl_listview& list = get_list();
    // An empty list has no row to select or scroll to.
    if (list.get_item_count() == 0) {
        return;
    }
    list.select_item(first_unplayed);
    // Posted: the list has its size only once the window is shown, and
    // scrolls as far as that lets it.
    int row_height = list.get_item_count() > 1 ? list.get_item_position(1).y - list.get_item_position(0).y : 0;
    // With a single row the row height is taken as 0, so no scroll is asked for. For example, rows
    // 20 pixels apart with first_unplayed 5 scroll by 100.
    list.post_message(LVM_SCROLL, 0, first_unplayed * row_height);
}

void View_team::activated()
{
    set_focus();
}
