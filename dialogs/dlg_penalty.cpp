/*
 * A modal dialog for one team's points adjustment: group and team, the leg or the whole season,
 * sign and amount, and a note. set_data supplies the values on_init_dialog shows. A non-null team
 * edits an existing adjustment, with group and team locked; null starts a new one with whole
 * season and minus chosen. check_ok re-runs on changes of group, whole-season box, leg and amount.
 * on_ok checks the leg against the group's leg count before writing the results into team_,
 * stage_, points_ and note_.
 */
#include "dialogs/dlg_penalty.h"

#include <cstdlib>
#include <memory>

#include "dialogs/dialog_layout.h"
#include "model/data_mgr.h"
#include "resources/resource.h"

Dlg_penalty::Dlg_penalty(Bcl_wnd* parent)
    : Bcl_resizable_dlg(parent, "IDD_PENALTY", help_context, Min_track_size::fixed_height)
{
    add_command(IDOK, &Dlg_penalty::on_ok);
    add_command(IDCANCEL, &Dlg_penalty::on_cancel);
    add_command(IDC_PENALTY_GROUP, &Dlg_penalty::on_group_change);
    add_command(IDC_PENALTY_WHOLE, &Dlg_penalty::on_all_click);
    add_command(IDC_PENALTY_LEG, &Dlg_penalty::on_stage_change);
    add_command(IDC_PENALTY_POINTS, &Dlg_penalty::on_win_pt_change);
}

Dlg_penalty::~Dlg_penalty() = default;

void Dlg_penalty::set_data(Team* team, int stage, int points, const Bcl_str& note)
{
    team_ = team;
    stage_ = stage;
    points_ = points;
    note_ = note;
}

void Dlg_penalty::on_init_dialog(WPARAM, LPARAM)
{
    group_choice_.attach(this, IDC_PENALTY_GROUP);
    team_choice_.attach(this, IDC_PENALTY_TEAM);
    whole_season_.attach(this, IDC_PENALTY_WHOLE);
    stage_field_.attach(this, IDC_PENALTY_LEG);
    sign_.attach(this, IDC_PENALTY_SIGN);
    amount_.attach(this, IDC_PENALTY_POINTS);
    note_field_.attach(this, IDC_PENALTY_NOTE);
    ok_.attach(this, IDOK);
    stage_field_.set_limits(maximum, false);
    amount_.set_limits(maximum, false);
    // Index 0 is plus and 1 is minus; both the edit branch and on_ok depend on this order.
    sign_.add_string("＋");
    sign_.add_string("－");

    Data_mgr& doc = Data_mgr::get_instance();
    for (int i = 0; i < doc.get_group_count(); ++i) {
        group_choice_.add_string(doc.get_group(i)->get_name());
    }
    if (team_) {
        // The team's own group is selected first, so fill_teams can list that group and select the
        // team.
        group_choice_.set_cur_sel(doc.get_group_index(team_->get_group()));
        fill_teams(team_);
        // Stage 0 means the whole season, which is shown by the check box instead of a number.
        if (stage_ != 0) {
            stage_field_.set_text(Bcl_str(static_cast<uint32_t>(stage_), 2));
        } else {
            whole_season_.set_check(true);
            stage_field_.enable(false);
        }
        // An adjustment never moves to another team.
        group_choice_.enable(false);
        team_choice_.enable(false);
        // Zero and negative points select minus. For points_ = -3 the sign is minus and the amount
        // field shows 3.
        sign_.set_cur_sel(points_ > 0 ? 0 : 1);
        amount_.set_text(Bcl_str(static_cast<uint32_t>(std::abs(points_)), 2));
        note_field_.set_text(note_);
        check_ok();
    } else {
        group_choice_.set_cur_sel(doc.get_group_count() > 0 ? 0 : -1);
        fill_teams(nullptr);
        whole_season_.set_check(true);
        stage_field_.enable(false);
        sign_.set_cur_sel(1);
        // A new adjustment has no amount yet, so OK starts disabled without calling check_ok.
        ok_.enable(false);
    }

    layout_.add(std::make_unique<Bcl_layout_ctrl>(group_choice_), true, false);
    layout_.add(std::make_unique<Bcl_layout_ctrl>(team_choice_), true, false);
    layout_.add(std::make_unique<Bcl_layout_ctrl>(note_field_), true, false);
    layout_.add(make_button_row(*this), true, false);
    place_layout();
    center();
}

void Dlg_penalty::fill_teams(const Team* team)
{
    // The list is cleared first, so an invalid group or one with no teams leaves it empty.
    team_choice_.reset_content();
    int g = group_choice_.get_cur_sel();
    Data_mgr& doc = Data_mgr::get_instance();
    if (g < 0 || g >= doc.get_group_count()) {
        return;
    }
    Group* group = doc.get_group(g);
    // selected stays 0 when team is null or not in this group, so the first team is chosen; an
    // empty group leaves no selection.
    int selected = 0;
    for (int i = 0; i < group->get_team_count(); ++i) {
        team_choice_.add_string(group->get_team(i)->get_name());
        if (group->get_team(i) == team) {
            selected = i;
        }
    }
    team_choice_.set_cur_sel(group->get_team_count() > 0 ? selected : -1);
}

void Dlg_penalty::check_ok()
{
    bool whole = whole_season_.is_checked();
    int stage = stage_field_.get_text().to_int(2);
    int g = group_choice_.get_cur_sel();
    Data_mgr& doc = Data_mgr::get_instance();
    // A team counts as chosen only when the group index is valid and a team is selected.
    bool team_chosen = g >= 0 && g < doc.get_group_count() && team_choice_.get_cur_sel() >= 0;
    // Any leg from 1 is taken, also one whose games are not scheduled yet:
    // the adjustment counts once the group has that leg.
    ok_.enable(team_chosen && (whole || stage != 0) && amount_.get_text().to_int(2) != 0);
}

void Dlg_penalty::on_ok(WPARAM, LPARAM)
{
    if (!IsWindowEnabled(ok_.get_hwnd())) {
        return;  // Enter does nothing either while the adjustment is incomplete
    }
    // The group index is usable here because check_ok enabled OK only after checking it.
    Group* group = Data_mgr::get_instance().get_group(group_choice_.get_cur_sel());
    int stage = whole_season_.is_checked() ? 0 : stage_field_.get_text().to_int(2);
    // Example: if the group has 2 legs and 4 is entered, the user is asked first; No keeps the
    // dialog open with nothing stored.
    if (stage > group->get_stage_count() && !confirm_unscheduled_stage(stage, group->get_stage_count())) {
        return;
    }
    // The team is read at OK; when editing it is the original team, because both choices are
    // disabled.
    team_ = group->get_team(team_choice_.get_cur_sel());
    stage_ = stage;
    // The field holds the amount without a sign. The sign box negates it: amount 3 with minus
    // gives -3.
    points_ = amount_.get_text().to_int(2);
    if (sign_.get_cur_sel() == 1) {
        points_ = -points_;
    }
    note_ = note_field_.get_text();
    end(IDOK);
}

// A leg the group does not have yet is taken, but never silently: the
// adjustment stays out of the standings until that leg's games exist.
bool Dlg_penalty::confirm_unscheduled_stage(int stage, int stage_count)
{
    Bcl_str text;
    text.format("ステージ%dの試合はまだありません（現在%dステージ）。\n"
                "この勝点増減は、そのステージの試合が登録されるまで順位に反映されません。\n"
                "登録しますか？",
        stage, stage_count);
    // Only Yes lets on_ok go on and store the adjustment.
    return message_box(text, "Korvalo", MB_YESNO | MB_ICONWARNING) == IDYES;
}

void Dlg_penalty::on_cancel(WPARAM, LPARAM)
{
    // The dialog ends with 0, so IDOK is returned only by on_ok.
    end(0);
}

void Dlg_penalty::on_group_change(WPARAM wParam, LPARAM)
{
    // Only a new selection refills the teams, which then starts at the group's first team.
    if (HIWORD(wParam) != CBN_SELCHANGE) {
        return;
    }
    fill_teams(nullptr);
    check_ok();
}

void Dlg_penalty::on_all_click(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) != BN_CLICKED) {
        return;
    }
    // The leg field can be used only while the whole-season box is unchecked.
    stage_field_.enable(!whole_season_.is_checked());
    check_ok();
}

void Dlg_penalty::on_stage_change(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == EN_CHANGE) {
        check_ok();
    }
}

void Dlg_penalty::on_win_pt_change(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == EN_CHANGE) {
        check_ok();
    }
}
