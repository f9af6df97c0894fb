/*
 * Runs the transition chart dialog with group, stage and two axis lists. A group change refills
 * the stages. OK maps each axis entry through a table to the kind that get_horz_axis and
 * get_vert_axis report, then ends with 1.
 */
#include "views/options/dlg_transition.h"

#include "resources/resource.h"

namespace {

// The kinds behind the entries, which list the most used first.
constexpr int horz_kinds[] = {1, 0, 2};
// Entry 0 gives kind 1, entry 1 kind 0 and entry 2 kind 2. For example, "日付" (entry 1) on the
// horizontal list stores 0, dates, and "順位" (entry 0) on the vertical list stores 1, rank.
constexpr int vert_kinds[] = {1, 0, 2};

}  // namespace

Dlg_transition::Dlg_transition(Bcl_wnd* owner) : Dlg_option(owner, "IDD_TRANSITION", 22)
{
    add_command(IDC_TRANSITION_GROUP, &Dlg_transition::on_group);
    add_command(IDOK, &Dlg_transition::on_ok);
}

void Dlg_transition::on_init_dialog(WPARAM, LPARAM)
{
    group_box_.attach(this, IDC_TRANSITION_GROUP);
    stage_box_.attach(this, IDC_TRANSITION_STAGE);
    horz_box_.attach(this, IDC_TRANSITION_HORZ);
    vert_box_.attach(this, IDC_TRANSITION_VERT);
    fill_groups(group_box_, groups_, false);
    fill_stages(stage_box_, stages_, groups_.empty() ? nullptr : groups_[0]);
    fill_texts(horz_box_, {"節", "日付", "節（日付考慮）"});
    fill_texts(vert_box_, {"順位", "勝点", "勝数－敗数"});
    finish_init({&group_box_, &stage_box_, &horz_box_, &vert_box_});
}

void Dlg_transition::on_group(WPARAM wParam, LPARAM)
{
    if (is_sel_change(wParam)) {
        fill_stages(stage_box_, stages_, groups_[static_cast<std::size_t>(get_index(group_box_))]);
    }
}

void Dlg_transition::on_ok(WPARAM, LPARAM)
{
    group_ = groups_[static_cast<std::size_t>(get_index(group_box_))];
    stage_index_ = get_index(stage_box_);
    horz_axis_ = horz_kinds[get_index(horz_box_)];
    vert_axis_ = vert_kinds[get_index(vert_box_)];
    end(1);
}
