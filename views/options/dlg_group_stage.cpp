/*
 * Runs the group-and-stage dialog. Init fills the group list and the first group's stages, and a
 * group change refills the stages. OK stores the chosen group and stage index and ends with 1.
 */
#include "views/options/dlg_group_stage.h"

#include "resources/resource.h"

Dlg_group_stage::Dlg_group_stage(Bcl_wnd* owner) : Dlg_option(owner, "IDD_GROUP_STAGE", 21)
{
    add_command(IDC_GROUP_STAGE_GROUP, &Dlg_group_stage::on_group);
    add_command(IDOK, &Dlg_group_stage::on_ok);
}

void Dlg_group_stage::on_init_dialog(WPARAM, LPARAM)
{
    group_box_.attach(this, IDC_GROUP_STAGE_GROUP);
    stage_box_.attach(this, IDC_GROUP_STAGE_STAGE);
    fill_groups(group_box_, groups_, false);
    // Null when no group has games, which leaves "総合" as the only stage.
    fill_stages(stage_box_, stages_, groups_.empty() ? nullptr : groups_[0]);
    finish_init({&group_box_, &stage_box_});
}

void Dlg_group_stage::on_group(WPARAM wParam, LPARAM)
{
    if (is_sel_change(wParam)) {
        fill_stages(stage_box_, stages_, groups_[static_cast<std::size_t>(get_index(group_box_))]);
    }
}

void Dlg_group_stage::on_ok(WPARAM, LPARAM)
{
    group_ = groups_[static_cast<std::size_t>(get_index(group_box_))];
    stage_index_ = get_index(stage_box_);
    end(1);
}
