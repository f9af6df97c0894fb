#pragma once
// The option dialog of the transition chart: a group, a stage and the two
// axes.
#include "views/options/dlg_option.h"

class Dlg_transition : public Dlg_option {
public:
    explicit Dlg_transition(Bcl_wnd* owner);

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    Group* get_group() const { return group_; }
    const Disp_stage& get_stage() const { return stages_[static_cast<std::size_t>(stage_index_)]; }
    // 0 dates, 1 rounds, 2 rounds considering dates.
    int get_horz_axis() const { return horz_axis_; }
    // 0 points, 1 rank, 2 wins minus losses.
    int get_vert_axis() const { return vert_axis_; }

private:
    void on_group(WPARAM wParam, LPARAM lParam);
    void on_ok(WPARAM wParam, LPARAM lParam);

    Bcl_combbox group_box_;
    Bcl_combbox stage_box_;
    Bcl_combbox horz_box_;
    Bcl_combbox vert_box_;
    std::vector<Group*> groups_;
    std::vector<Disp_stage> stages_;
    Group* group_ = nullptr;
    int stage_index_ = 0;
    int horz_axis_ = 1;
    int vert_axis_ = 1;
};
