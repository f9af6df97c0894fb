/*
 * Runs the team record dialog. Picking a group refills both the team list and the stage list; the
 * team list keeps only that group's teams with games in the default stage. OK stores the chosen
 * team, or null when the list is empty, and the stage index.
 */
#include "views/options/dlg_team_stage.h"

#include "model/group.h"
#include "model/team.h"
#include "resources/resource.h"

Dlg_team_stage::Dlg_team_stage(Bcl_wnd* owner) : Dlg_option(owner, "IDD_TEAM_STAGE", 23)
{
    add_command(IDC_TEAM_STAGE_GROUP, &Dlg_team_stage::on_group);
    add_command(IDOK, &Dlg_team_stage::on_ok);
}

void Dlg_team_stage::on_init_dialog(WPARAM, LPARAM)
{
    group_box_.attach(this, IDC_TEAM_STAGE_GROUP);
    team_box_.attach(this, IDC_TEAM_STAGE_TEAM);
    stage_box_.attach(this, IDC_TEAM_STAGE_STAGE);
    fill_groups(group_box_, groups_, false);
    fill_for_group();
    finish_init({&group_box_, &team_box_, &stage_box_});
}

void Dlg_team_stage::fill_for_group()
{
    // Reads the group list's current entry, so this one method serves both the first fill and
    // every group change. When no group has games the group is null, the team list stays empty and
    // the stages are only "総合".
    const Group* group = groups_.empty() ? nullptr : groups_[static_cast<std::size_t>(get_index(group_box_))];
    team_box_.reset_content();
    teams_.clear();
    for (int i = 0; group && i < group->get_team_count(); ++i) {
        Team* team = group->get_team(i);
        if (team->get_game_count(Disp_stage()) > 0) {
            teams_.push_back(team);
            team_box_.add_string(team->get_name());
        }
    }
    team_box_.set_cur_sel(0);
    fill_stages(stage_box_, stages_, group);
}

void Dlg_team_stage::on_group(WPARAM wParam, LPARAM)
{
    if (is_sel_change(wParam)) {
        fill_for_group();
    }
}

void Dlg_team_stage::on_ok(WPARAM, LPARAM)
{
    team_ = teams_.empty() ? nullptr : teams_[static_cast<std::size_t>(get_index(team_box_))];
    stage_index_ = get_index(stage_box_);
    end(1);
}
