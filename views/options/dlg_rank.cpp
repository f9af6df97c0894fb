/*
 * Runs the standings dialog with a group list, a stage list and a ranking method list. The method
 * list's index 0 is null, meaning the configured order of rules, and each rule not marked as a
 * target follows it. A group change refills the stages; OK stores the three choices and ends with
 * 1.
 */
#include "views/options/dlg_rank.h"

#include "model/sort_mgr.h"
#include "resources/resource.h"

Dlg_rank::Dlg_rank(Bcl_wnd* owner) : Dlg_option(owner, "IDD_RANK", 20)
{
    add_command(IDC_RANK_GROUP, &Dlg_rank::on_group);
    add_command(IDOK, &Dlg_rank::on_ok);
}

void Dlg_rank::on_init_dialog(WPARAM, LPARAM)
{
    group_box_.attach(this, IDC_RANK_GROUP);
    stage_box_.attach(this, IDC_RANK_STAGE);
    sort_box_.attach(this, IDC_RANK_SORT);
    fill_groups(group_box_, groups_, false);
    fill_stages(stage_box_, stages_, groups_.empty() ? nullptr : groups_[0]);
    // Head-to-head rules rank only level teams, so they cannot rank alone.
    sort_box_.reset_content();
    // sorts_ stays parallel to the list's entries: slot 0 holds null and matches "総合", so get_sort
    // can index it by the selected entry.
    sorts_.assign(1, nullptr);
    sort_box_.add_string("総合");
    const Sort_mgr& rules = Sort_mgr::get_instance();
    for (int i = 0; i < rules.get_sort_count(); ++i) {
        const Sort* rule = rules.get_sort(i);
        if (rule->is_target()) {
            continue;
        }
        sorts_.push_back(rule);
        sort_box_.add_string(rule->get_name());
    }
    sort_box_.set_cur_sel(0);
    finish_init({&group_box_, &stage_box_, &sort_box_});
}

void Dlg_rank::on_group(WPARAM wParam, LPARAM)
{
    if (is_sel_change(wParam)) {
        fill_stages(stage_box_, stages_, groups_[static_cast<std::size_t>(get_index(group_box_))]);
    }
}

void Dlg_rank::on_ok(WPARAM, LPARAM)
{
    group_ = groups_[static_cast<std::size_t>(get_index(group_box_))];
    stage_index_ = get_index(stage_box_);
    sort_index_ = get_index(sort_box_);
    end(1);
}
