/*
 * Runs the group, stage and order dialog for either the schedule or the star table, as view_kind_
 * says. Only the schedule gets the all-groups entry, and it gets just two orders; the other kind
 * gets the third order too. OK keeps the order list's index as the order number.
 */
#include "views/options/dlg_group_stage_order.h"

#include "resources/resource.h"

Dlg_group_stage_order::Dlg_group_stage_order(Bcl_wnd* owner, int view_kind)
    : Dlg_option(owner, "IDD_GROUP_STAGE_ORDER", 19), view_kind_(view_kind)
{
    add_command(IDC_GROUP_STAGE_ORDER_GROUP, &Dlg_group_stage_order::on_group);
    add_command(IDOK, &Dlg_group_stage_order::on_ok);
}

void Dlg_group_stage_order::on_init_dialog(WPARAM, LPARAM)
{
    group_box_.attach(this, IDC_GROUP_STAGE_ORDER_GROUP);
    stage_box_.attach(this, IDC_GROUP_STAGE_ORDER_STAGE);
    order_box_.attach(this, IDC_GROUP_STAGE_ORDER_ORDER);
    // For the schedule, groups_[0] may be null (all groups), so the first stage fill then offers
    // only "総合".
    fill_groups(group_box_, groups_, view_kind_ == schedule_kind);
    fill_stages(stage_box_, stages_, groups_.empty() ? nullptr : groups_[0]);
    if (view_kind_ == schedule_kind) {
        fill_texts(order_box_, {"節順", "日付順"});
    } else {
        fill_texts(order_box_, {"節順", "日付順", "節順（日付考慮）"});
    }
    finish_init({&group_box_, &stage_box_, &order_box_});
}

void Dlg_group_stage_order::on_group(WPARAM wParam, LPARAM)
{
    if (is_sel_change(wParam)) {
        fill_stages(stage_box_, stages_, groups_[static_cast<std::size_t>(get_index(group_box_))]);
    }
}

void Dlg_group_stage_order::on_ok(WPARAM, LPARAM)
{
    group_ = groups_[static_cast<std::size_t>(get_index(group_box_))];
    stage_index_ = get_index(stage_box_);
    order_ = get_index(order_box_);
    end(1);
}
