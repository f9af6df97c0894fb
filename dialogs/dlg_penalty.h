#pragma once
// The editor of one points adjustment: the group and team, the leg or the
// whole season, the signed number of points and the reason. It hands its
// values back through getters after OK and touches nothing itself.
#include "model/team.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_resizable_dlg.h"
#include "window/edit_num.h"

class Dlg_penalty : public Bcl_resizable_dlg {
public:
    // A new adjustment.
    explicit Dlg_penalty(Bcl_wnd* parent);
    ~Dlg_penalty() override;

    // Before do_modal: the adjustment to change (its team stays).
    void set_data(Team* team, int stage, int points, const Bcl_str& note);
    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    // After OK: the team, the leg (0: the whole season), the points, the note.
    Team* get_team() const { return team_; }
    int get_stage() const { return stage_; }
    int get_win_pt() const { return points_; }
    const Bcl_str& get_note() const { return note_; }

    static constexpr int help_context = 13;
    static constexpr int maximum = 65535;

private:
    void on_ok(WPARAM wParam, LPARAM lParam);
    void on_cancel(WPARAM wParam, LPARAM lParam);
    void on_group_change(WPARAM wParam, LPARAM lParam);
    void on_all_click(WPARAM wParam, LPARAM lParam);
    void on_stage_change(WPARAM wParam, LPARAM lParam);
    void on_win_pt_change(WPARAM wParam, LPARAM lParam);

    // The team choice: the members of the group chosen, `team` (or the
    // first) selected.
    void fill_teams(const Team* team);
    // OK only for a complete adjustment: a team, a leg other than 0 (or the
    // whole season) and points other than 0.
    void check_ok();
    bool confirm_unscheduled_stage(int stage, int stage_count);

    Bcl_combbox group_choice_;
    Bcl_combbox team_choice_;
    Bcl_button whole_season_;
    Edit_num stage_field_;
    Bcl_combbox sign_;
    Edit_num amount_;
    Bcl_edit note_field_;
    Bcl_button ok_;
    Team* team_ = nullptr;
    int stage_ = 0;
    int points_ = 0;
    Bcl_str note_;
};
