/*
 * Runs the head-to-head dialog as a cascade of five lists whose refill methods chain.
 * fill_for_group refills the stages and then the teams, fill_teams refills the opponent groups,
 * and fill_opponent_groups refills the opponent teams. Each change handler enters the cascade at
 * the list after the one that changed. Every list opens at entry 0 except the opponent group list.
 * OK stores the group, stage index, team and opponent, with null where a list is empty.
 */
#include "views/options/dlg_vs_team.h"

#include "model/data_mgr.h"
#include "resources/resource.h"

Dlg_vs_team::Dlg_vs_team(Bcl_wnd* owner) : Dlg_option(owner, "IDD_VS_TEAM", 24)
{
    add_command(IDC_VS_TEAM_GROUP, &Dlg_vs_team::on_group);
    add_command(IDC_VS_TEAM_STAGE, &Dlg_vs_team::on_stage);
    add_command(IDC_VS_TEAM_TEAM, &Dlg_vs_team::on_team);
    add_command(IDC_VS_TEAM_OPP_GROUP, &Dlg_vs_team::on_opponent_group);
    add_command(IDOK, &Dlg_vs_team::on_ok);
}

void Dlg_vs_team::on_init_dialog(WPARAM, LPARAM)
{
    group_box_.attach(this, IDC_VS_TEAM_GROUP);
    stage_box_.attach(this, IDC_VS_TEAM_STAGE);
    team_box_.attach(this, IDC_VS_TEAM_TEAM);
    opp_group_box_.attach(this, IDC_VS_TEAM_OPP_GROUP);
    opp_team_box_.attach(this, IDC_VS_TEAM_OPP_TEAM);
    // A group with legs is a group with games.
    fill_groups(group_box_, groups_, false);
    fill_for_group();
    finish_init({&group_box_, &stage_box_, &team_box_, &opp_group_box_, &opp_team_box_});
}

// Reads the stage list's current entry live, so the team and opponent fills use the stage just
// picked rather than one stored on OK.
const Disp_stage& Dlg_vs_team::chosen_stage() const
{
    return stages_[static_cast<std::size_t>(get_index(stage_box_))];
}

Team* Dlg_vs_team::chosen_team() const
{
    return teams_.empty() ? nullptr : teams_[static_cast<std::size_t>(get_index(team_box_))];
}

void Dlg_vs_team::fill_for_group()
{
    fill_stages(
        stage_box_, stages_, groups_.empty() ? nullptr : groups_[static_cast<std::size_t>(get_index(group_box_))]);
    fill_teams();
}

// Keeps only the group's teams with at least one game in the chosen stage, so changing the stage
// can change which teams appear.
void Dlg_vs_team::fill_teams()
{
    const Group* group = groups_.empty() ? nullptr : groups_[static_cast<std::size_t>(get_index(group_box_))];
    const Disp_stage& stage = chosen_stage();
    team_box_.reset_content();
    teams_.clear();
    for (int i = 0; group && i < group->get_team_count(); ++i) {
        Team* team = group->get_team(i);
        if (team->get_game_count(stage) > 0) {
            teams_.push_back(team);
            team_box_.add_string(team->get_name());
        }
    }
    team_box_.set_cur_sel(0);
    fill_opponent_groups();
}

// Lists, in document order, every group with at least one team that met the chosen team in the
// stage. The team's own group is preselected when it is among them; otherwise the selection stays
// at entry 0.
void Dlg_vs_team::fill_opponent_groups()
{
    const Disp_stage& stage = chosen_stage();
    const Team* team = chosen_team();
    opp_group_box_.reset_content();
    opp_groups_.clear();
    const Data_mgr& doc = Data_mgr::get_instance();
    int selected = 0;
    for (int g = 0; team && g < doc.get_group_count(); ++g) {
        Group* group = doc.get_group(g);
        bool met = false;
        for (int i = 0; i < group->get_team_count() && !met; ++i) {
            met = group->get_team(i)->get_target_game_count(team, stage) > 0;
        }
        if (!met) {
            continue;
        }
        if (group == team->get_group()) {
            selected = static_cast<int>(opp_groups_.size());
        }
        opp_groups_.push_back(group);
        opp_group_box_.add_string(group->get_name());
    }
    opp_group_box_.set_cur_sel(selected);
    fill_opponent_teams();
}

// Needs opp_groups_ filled first. It reads the opponent group list's current entry, so it serves
// both the cascade and a change of opponent group.
void Dlg_vs_team::fill_opponent_teams()
{
    const Disp_stage& stage = chosen_stage();
    const Team* team = chosen_team();
    const Group* group
        = opp_groups_.empty() ? nullptr : opp_groups_[static_cast<std::size_t>(get_index(opp_group_box_))];
    opp_team_box_.reset_content();
    opp_teams_.clear();
    for (int i = 0; team && group && i < group->get_team_count(); ++i) {
        Team* opponent = group->get_team(i);
        // The chosen team itself is skipped, even in its own group.
        if (opponent != team && opponent->get_target_game_count(team, stage) > 0) {
            opp_teams_.push_back(opponent);
            opp_team_box_.add_string(opponent->get_name());
        }
    }
    opp_team_box_.set_cur_sel(0);
}

void Dlg_vs_team::on_group(WPARAM wParam, LPARAM)
{
    if (is_sel_change(wParam)) {
        fill_for_group();
    }
}

void Dlg_vs_team::on_stage(WPARAM wParam, LPARAM)
{
    if (is_sel_change(wParam)) {
        fill_teams();
    }
}

void Dlg_vs_team::on_team(WPARAM wParam, LPARAM)
{
    if (is_sel_change(wParam)) {
        fill_opponent_groups();
    }
}

void Dlg_vs_team::on_opponent_group(WPARAM wParam, LPARAM)
{
    if (is_sel_change(wParam)) {
        fill_opponent_teams();
    }
}

void Dlg_vs_team::on_ok(WPARAM, LPARAM)
{
    group_ = groups_.empty() ? nullptr : groups_[static_cast<std::size_t>(get_index(group_box_))];
    stage_index_ = get_index(stage_box_);
    team_ = chosen_team();
    opponent_ = opp_teams_.empty() ? nullptr : opp_teams_[static_cast<std::size_t>(get_index(opp_team_box_))];
    end(1);
}
