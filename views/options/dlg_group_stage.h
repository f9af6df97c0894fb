#pragma once
// The option dialog of the versus grid and the three forecast tables: a
// group and a stage.
#include "views/options/dlg_option.h"

class Dlg_group_stage : public Dlg_option {
public:
    explicit Dlg_group_stage(Bcl_wnd* owner);

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    Group* get_group() const { return group_; }
    const Disp_stage& get_stage() const { return stages_[static_cast<std::size_t>(stage_index_)]; }

private:
    void on_group(WPARAM wParam, LPARAM lParam);
    void on_ok(WPARAM wParam, LPARAM lParam);

    Bcl_combbox group_box_;
    Bcl_combbox stage_box_;
    std::vector<Group*> groups_;
    std::vector<Disp_stage> stages_;
    Group* group_ = nullptr;
    int stage_index_ = 0;
};
