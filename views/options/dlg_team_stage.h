#pragma once
// The option dialog of one team's record: a group, one of its teams with
// games, and a stage.
#include "views/options/dlg_option.h"

class Team;

class Dlg_team_stage : public Dlg_option {
public:
    explicit Dlg_team_stage(Bcl_wnd* owner);

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    Team* get_team() const { return team_; }
    const Disp_stage& get_stage() const { return stages_[static_cast<std::size_t>(stage_index_)]; }

private:
    void fill_for_group();
    void on_group(WPARAM wParam, LPARAM lParam);
    void on_ok(WPARAM wParam, LPARAM lParam);

    Bcl_combbox group_box_;
    Bcl_combbox team_box_;
    Bcl_combbox stage_box_;
    std::vector<Group*> groups_;
    std::vector<Team*> teams_;
    std::vector<Disp_stage> stages_;
    Team* team_ = nullptr;
    int stage_index_ = 0;
};
