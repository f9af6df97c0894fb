#pragma once
// The option dialog of the schedule (table kind 0) and the star table (kind
// 3): a group, a stage and the order. Only the schedule offers all groups;
// only the star table offers the order by round considering date.
#include "views/options/dlg_option.h"

class Dlg_group_stage_order : public Dlg_option {
public:
    // The schedule's number among the kinds of table.
    static constexpr int schedule_kind = 0;

    Dlg_group_stage_order(Bcl_wnd* owner, int view_kind);

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    // Null: all groups.
    Group* get_group() const { return group_; }
    const Disp_stage& get_stage() const { return stages_[static_cast<std::size_t>(stage_index_)]; }
    // 0 by round, 1 by date, 2 by round considering date.
    int get_order() const { return order_; }

private:
    void on_group(WPARAM wParam, LPARAM lParam);
    void on_ok(WPARAM wParam, LPARAM lParam);

    Bcl_combbox group_box_;
    Bcl_combbox stage_box_;
    Bcl_combbox order_box_;
    std::vector<Group*> groups_;
    std::vector<Disp_stage> stages_;
    Group* group_ = nullptr;
    int stage_index_ = 0;
    int order_ = 0;
    int view_kind_;
};
