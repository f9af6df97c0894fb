#pragma once
// The option dialog of the standings: a group, a stage and the ranking
// method, the competition's order of rules ("総合") or one rule alone.
#include "views/options/dlg_option.h"

class Sort;

class Dlg_rank : public Dlg_option {
public:
    explicit Dlg_rank(Bcl_wnd* owner);

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    Group* get_group() const { return group_; }
    const Disp_stage& get_stage() const { return stages_[static_cast<std::size_t>(stage_index_)]; }
    // Null: the configured order of rules.
    const Sort* get_sort() const { return sorts_[static_cast<std::size_t>(sort_index_)]; }

private:
    void on_group(WPARAM wParam, LPARAM lParam);
    void on_ok(WPARAM wParam, LPARAM lParam);

    Bcl_combbox group_box_;
    Bcl_combbox stage_box_;
    Bcl_combbox sort_box_;
    std::vector<Group*> groups_;
    std::vector<Disp_stage> stages_;
    std::vector<const Sort*> sorts_;
    Group* group_ = nullptr;
    int stage_index_ = 0;
    int sort_index_ = 0;
};
