#pragma once
// The option dialog of the head-to-head record of two teams. Its lists
// cascade: group, then stage, then the teams with games in that stage, then
// the groups holding their opponents, then those opponents.
#include "views/options/dlg_option.h"

class Team;

class Dlg_vs_team : public Dlg_option {
public:
    explicit Dlg_vs_team(Bcl_wnd* owner);

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    const Disp_stage& get_stage() const { return stages_[static_cast<std::size_t>(stage_index_)]; }
    Team* get_team() const { return team_; }
    Team* get_opponent() const { return opponent_; }

private:
    void fill_for_group();
    void fill_teams();
    void fill_opponent_groups();
    void fill_opponent_teams();
    const Disp_stage& chosen_stage() const;
    Team* chosen_team() const;
    void on_group(WPARAM wParam, LPARAM lParam);
    void on_stage(WPARAM wParam, LPARAM lParam);
    void on_team(WPARAM wParam, LPARAM lParam);
    void on_opponent_group(WPARAM wParam, LPARAM lParam);
    void on_ok(WPARAM wParam, LPARAM lParam);

    Bcl_combbox group_box_;
    Bcl_combbox stage_box_;
    Bcl_combbox team_box_;
    Bcl_combbox opp_group_box_;
    Bcl_combbox opp_team_box_;
    std::vector<Disp_stage> stages_;
    std::vector<Group*> groups_;
    std::vector<Team*> teams_;
    std::vector<Group*> opp_groups_;
    std::vector<Team*> opp_teams_;
    Group* group_ = nullptr;
    int stage_index_ = 0;
    Team* team_ = nullptr;
    Team* opponent_ = nullptr;
};
