/*
 * The dialog for entering one game of the schedule: its round, the venue's time zone, the date and
 * time both at the venue and in Japan, the home and away teams chosen by group, and a note. The
 * game is given through set_game or set_new_game before the dialog opens; on_init_dialog fills the
 * controls from it, and on_ok writes the controls back into it only when the round is complete and
 * both teams are chosen. The venue and Japan pickers mirror each other through the entered zone,
 * so editing either side recomputes the other. Each team list holds just the chosen team until it
 * gets the focus, when it is refilled with its group's teams minus the other side's team.
 */
#include "dialogs/dlg_schedule_game.h"

#include <memory>

#include "dialogs/dialog_layout.h"
#include "dialogs/venue_time.h"
#include "model/data_mgr.h"
#include "model/group.h"
#include "model/team.h"
#include "resources/resource.h"

namespace {

// Upper limit handed to the round edit's set_limits.
constexpr int round_maximum = 65535;
// Index of the "UTC－" entry in the sign list, the second string added in on_init_dialog.
constexpr int sign_minus = 1;

// A time zone is kept as a time of day with noon standing for UTC+0: 21:00 is UTC+09:00 and 07:00
// is UTC−05:00. It is also the largest offset the zone picker accepts.
const Bcl_time noon(12, 0, 0, 0);

// Picker times can carry seconds; the game and the conversions use only hours and minutes.
Bcl_time hours_minutes(const Bcl_time& t)
{
    return Bcl_time(t.get_hour(), t.get_minute(), 0, 0);
}

// The team at an index of a group, none when the group has no such team.
Team* team_of(const Group* group, int index)
{
    return group && index < group->get_team_count() ? group->get_team(index) : nullptr;
}

}  // namespace

// Each team list has one handler for both its focus and its selection-change notifications.
Dlg_schedule_game::Dlg_schedule_game(Bcl_wnd* owner) : Bcl_resizable_dlg(owner, "IDD_SCHEDULE_GAME", help_context)
{
    add_message(WM_NOTIFY, &Dlg_schedule_game::on_notify);
    add_command(IDOK, &Dlg_schedule_game::on_ok);
    add_command(IDCANCEL, &Dlg_schedule_game::on_cancel);
    add_command(IDC_SCHEDULE_GAME_ROUND_CHECK, &Dlg_schedule_game::on_round_check);
    add_command(IDC_SCHEDULE_GAME_ROUND, &Dlg_schedule_game::on_round_change);
    add_command(IDC_SCHEDULE_GAME_ZONE_SIGN, &Dlg_schedule_game::on_zone_sign);
    add_command(IDC_SCHEDULE_GAME_HOME_GROUP, &Dlg_schedule_game::on_home_group);
    add_command(IDC_SCHEDULE_GAME_HOME_TEAM, &Dlg_schedule_game::on_home_team_focus);
    add_command(IDC_SCHEDULE_GAME_AWAY_GROUP, &Dlg_schedule_game::on_away_group);
    add_command(IDC_SCHEDULE_GAME_AWAY_TEAM, &Dlg_schedule_game::on_away_team_focus);
}

Dlg_schedule_game::~Dlg_schedule_game() = default;

// Must come before the dialog opens, since on_init_dialog reads game_.
void Dlg_schedule_game::set_game(const Game& game)
{
    game_ = game;
}

void Dlg_schedule_game::set_new_game(
    const Round& round, const Date& date, bool has_time, const Bcl_time& time, const Bcl_time& zone)
{
    game_ = Game(round, date, has_time, time, zone);
}

void Dlg_schedule_game::on_init_dialog(WPARAM, LPARAM)
{
    round_check_.attach(this, IDC_SCHEDULE_GAME_ROUND_CHECK);
    round_edit_.attach(this, IDC_SCHEDULE_GAME_ROUND);
    zone_sign_.attach(this, IDC_SCHEDULE_GAME_ZONE_SIGN);
    zone_picker_.attach(this, IDC_SCHEDULE_GAME_ZONE);
    local_date_picker_.attach(this, IDC_SCHEDULE_GAME_LOCAL_DATE);
    local_time_picker_.attach(this, IDC_SCHEDULE_GAME_LOCAL_TIME);
    japan_date_picker_.attach(this, IDC_SCHEDULE_GAME_JAPAN_DATE);
    japan_time_picker_.attach(this, IDC_SCHEDULE_GAME_JAPAN_TIME);
    home_label_.attach(this, IDC_SCHEDULE_GAME_HOME_WORD);
    home_group_list_.attach(this, IDC_SCHEDULE_GAME_HOME_GROUP);
    home_team_list_.attach(this, IDC_SCHEDULE_GAME_HOME_TEAM);
    away_label_.attach(this, IDC_SCHEDULE_GAME_AWAY_WORD);
    away_group_list_.attach(this, IDC_SCHEDULE_GAME_AWAY_GROUP);
    away_team_list_.attach(this, IDC_SCHEDULE_GAME_AWAY_TEAM);
    note_edit_.attach(this, IDC_SCHEDULE_GAME_NOTE);
    ok_button_.attach(this, IDOK);
    round_edit_.set_limits(round_maximum, false);

    zone_sign_.add_string("UTC＋");
    zone_sign_.add_string("UTC－");
    zone_picker_.set_format("HH:mm");
    zone_picker_.set_max_time(noon);
    local_date_picker_.set_format("yyyy/MM/dd(ddd)");
    japan_date_picker_.set_format("yyyy/MM/dd(ddd)");
    local_time_picker_.set_format("HH:mm");
    japan_time_picker_.set_format("HH:mm");

    // An unset round leaves the box unchecked and the edit empty and disabled.
    bool has_round = game_.get_round().is_set();
    round_check_.set_check(has_round);
    if (has_round) {
        round_edit_.set_text(Bcl_str(static_cast<uint32_t>(game_.get_round().get_number()), 2));
    }
    round_edit_.enable(has_round);

    // Splits the stored zone into sign and offset: 07:00 gives "UTC－" with 05:00, 21:00 gives
    // "UTC＋" with 09:00.
    const Bcl_time& zone = game_.get_time_zone();
    if (zone < noon) {
        zone_sign_.set_cur_sel(sign_minus);
        zone_picker_.set_time(noon - zone);
    } else {
        zone_sign_.set_cur_sel(0);
        zone_picker_.set_time(zone - noon);
    }

    // Both date pickers are checked or unchecked together; the Japan picker shows the game's Japan
    // date, which may differ from the venue date.
    bool has_date = game_.get_date().is_set();
    local_date_picker_.set_check(has_date);
    japan_date_picker_.set_check(has_date);
    if (has_date) {
        local_date_picker_.set_date(game_.get_date().get_date());
        japan_date_picker_.set_date(game_.get_jst_date().get_date());
    }
    local_time_picker_.set_check(game_.has_time());
    japan_time_picker_.set_check(game_.has_time());
    if (game_.has_time()) {
        local_time_picker_.set_time(game_.get_time());
        japan_time_picker_.set_time(game_.get_jst_time());
    }

    const Conf& conf = Data_mgr::get_instance().get_conf();
    home_label_.set_text(conf.get_home_name());
    away_label_.set_text(conf.get_away_name());

    // A new game starts with the first two teams of the first group, as far
    // as that group has them.
    Team* home = game_.get_home();
    Team* away = game_.get_away();
    if (!home) {
        Data_mgr& doc = Data_mgr::get_instance();
        const Group* first = doc.get_group_count() > 0 ? doc.get_group(0) : nullptr;
        home = team_of(first, 0);
        away = team_of(first, 1);
    }
    // The group list selects the team's group, while the team list holds only that team until it
    // gets the focus.
    fill_groups(home_side(), home);
    fill_groups(away_side(), away);
    show_team(home_side(), home);
    show_team(away_side(), away);

    note_edit_.set_text(game_.get_comment());

    // Once a game has a result its teams can no longer be changed here.
    if (game_.get_result() != RESULT_NONE) {
        home_group_list_.enable(false);
        home_team_list_.enable(false);
        away_group_list_.enable(false);
        away_team_list_.enable(false);
    }
    // Runs after the teams are shown, because it reads the chosen teams.
    update_ok();

    auto home_row = std::make_unique<Bcl_layout_horz>();
    home_row->add(std::make_unique<Bcl_layout_ctrl>(home_label_), true, false);
    home_row->add(std::make_unique<Bcl_layout_ctrl>(home_group_list_), true, false);
    home_row->add(std::make_unique<Bcl_layout_ctrl>(home_team_list_), true, false);
    layout_.add(std::move(home_row), true, false);
    auto away_row = std::make_unique<Bcl_layout_horz>();
    away_row->add(std::make_unique<Bcl_layout_ctrl>(away_label_), true, false);
    away_row->add(std::make_unique<Bcl_layout_ctrl>(away_group_list_), true, false);
    away_row->add(std::make_unique<Bcl_layout_ctrl>(away_team_list_), true, false);
    layout_.add(std::move(away_row), true, false);
    layout_.add(std::make_unique<Bcl_layout_ctrl>(note_edit_), true, true);
    layout_.add(make_button_row(*this), true, false);
    place_layout();
    center();
}

// Teams.

Team* Dlg_schedule_game::chosen_team(const Side& side)
{
    // The selection indexes offered, which mirrors the list's strings; no selection (-1) or an
    // out-of-range index gives no team.
    int i = side.teams.get_cur_sel();
    return i >= 0 && i < static_cast<int>(side.offered.size()) ? side.offered[static_cast<size_t>(i)] : nullptr;
}

// The team alone in the side's team list, selected (an empty list for none).
void Dlg_schedule_game::show_team(const Side& side, Team* team)
{
    side.teams.reset_content();
    side.offered.clear();
    if (!team) {
        return;
    }
    side.offered.push_back(team);
    side.teams.add_string(team->get_name());
    side.teams.set_cur_sel(0);
}

void Dlg_schedule_game::fill_groups(const Side& side, Team* team)
{
    Data_mgr& doc = Data_mgr::get_instance();
    side.groups.reset_content();
    // Without a team, or when its group is not found, the first group is selected; with no groups
    // at all nothing is selected.
    int selected = 0;
    for (int i = 0; i < doc.get_group_count(); ++i) {
        side.groups.add_string(doc.get_group(i)->get_name());
        if (team && team->get_group() == doc.get_group(i)) {
            selected = i;
        }
    }
    side.groups.set_cur_sel(doc.get_group_count() > 0 ? selected : -1);
}

// A group chosen: its first team, or its second when the first is the other
// side's team.
void Dlg_schedule_game::choose_group(const Side& side, const Side& other)
{
    Data_mgr& doc = Data_mgr::get_instance();
    int g = side.groups.get_cur_sel();
    // An out-of-range selection gives no group and so an empty team list, which disables OK.
    const Group* group = g >= 0 && g < doc.get_group_count() ? doc.get_group(g) : nullptr;
    Team* team = team_of(group, 0);
    // If the group's only team is the other side's, team_of(group, 1) gives none and the list
    // stays empty.
    if (team && team == chosen_team(other)) {
        team = team_of(group, 1);
    }
    show_team(side, team);
    update_ok();
}

// The full list, made only when the list gets the focus: the group's teams
// but the other side's, the current one selected.
void Dlg_schedule_game::offer_teams(const Side& side, const Side& other)
{
    Team* current = chosen_team(side);
    Team* opposite = chosen_team(other);
    Data_mgr& doc = Data_mgr::get_instance();
    int g = side.groups.get_cur_sel();
    const Group* group = g >= 0 && g < doc.get_group_count() ? doc.get_group(g) : nullptr;
    side.teams.reset_content();
    side.offered.clear();
    // With teams A, B, C, the other side on B and the current team C, the list becomes A, C and C
    // is selected at index 1. A current team outside the group leaves the first one selected.
    int selected = 0;
    for (int i = 0; group && i < group->get_team_count(); ++i) {
        Team* t = group->get_team(i);
        if (t == opposite) {
            continue;
        }
        if (t == current) {
            selected = static_cast<int>(side.offered.size());
        }
        side.offered.push_back(t);
        side.teams.add_string(t->get_name());
    }
    side.teams.set_cur_sel(side.offered.empty() ? -1 : selected);
    update_ok();
}

void Dlg_schedule_game::on_home_group(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        choose_group(home_side(), away_side());
    }
}

void Dlg_schedule_game::on_home_team_focus(WPARAM wParam, LPARAM)
{
    // Refilling on focus lets the user pick any team of the group without the list showing the
    // other side's team.
    if (HIWORD(wParam) == CBN_SETFOCUS) {
        offer_teams(home_side(), away_side());
    } else if (HIWORD(wParam) == CBN_SELCHANGE) {
        update_ok();
    }
}

void Dlg_schedule_game::on_away_group(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        choose_group(away_side(), home_side());
    }
}

void Dlg_schedule_game::on_away_team_focus(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == CBN_SETFOCUS) {
        offer_teams(away_side(), home_side());
    } else if (HIWORD(wParam) == CBN_SELCHANGE) {
        update_ok();
    }
}

// Times.

Bcl_time Dlg_schedule_game::entered_zone() const
{
    Bcl_time offset = hours_minutes(zone_picker_.get_time());
    // The reverse of the split in on_init_dialog: "UTC－" with 05:00 gives 07:00, "UTC＋" with 09:00
    // gives 21:00.
    return zone_sign_.get_cur_sel() == sign_minus ? noon - offset : noon + offset;
}

void Dlg_schedule_game::update_japan_time()
{
    // The time is converted only when a time is checked; with a date alone, the date is copied
    // unchanged, since a day cannot be shifted without a time.
    Day_time at{local_date_picker_.get_date(), hours_minutes(local_time_picker_.get_time())};
    if (local_time_picker_.is_checked()) {
        at = to_japan_time(at.date, at.time, entered_zone());
    }
    // The check state follows the local side whatever it is, so clearing the local date clears the
    // Japan date too.
    japan_date_picker_.set_check(local_date_picker_.is_checked());
    if (local_date_picker_.is_checked()) {
        japan_date_picker_.set_date(at.date);
    }
    japan_time_picker_.set_check(local_time_picker_.is_checked());
    if (local_time_picker_.is_checked()) {
        japan_time_picker_.set_time(at.time);
    }
}

void Dlg_schedule_game::update_local_time()
{
    // The mirror of update_japan_time: the Japan values drive the venue ones through the same
    // zone.
    Day_time at{japan_date_picker_.get_date(), hours_minutes(japan_time_picker_.get_time())};
    if (japan_time_picker_.is_checked()) {
        at = to_venue_time(at.date, at.time, entered_zone());
    }
    local_date_picker_.set_check(japan_date_picker_.is_checked());
    if (japan_date_picker_.is_checked()) {
        local_date_picker_.set_date(at.date);
    }
    local_time_picker_.set_check(japan_time_picker_.is_checked());
    if (japan_time_picker_.is_checked()) {
        local_time_picker_.set_time(at.time);
    }
}

void Dlg_schedule_game::on_notify(WPARAM wParam, LPARAM lParam)
{
    // Only date and time changes matter; wParam carries the control's id.
    if (reinterpret_cast<const NMHDR*>(lParam)->code != DTN_DATETIMECHANGE) {
        return;
    }
    switch (wParam) {
    // A new zone keeps the venue time and moves the Japan time.
    case IDC_SCHEDULE_GAME_ZONE:
    case IDC_SCHEDULE_GAME_LOCAL_DATE:
    case IDC_SCHEDULE_GAME_LOCAL_TIME:
        update_japan_time();
        break;
    case IDC_SCHEDULE_GAME_JAPAN_DATE:
    case IDC_SCHEDULE_GAME_JAPAN_TIME:
        update_local_time();
        break;
    default:
        break;
    }
}

void Dlg_schedule_game::on_zone_sign(WPARAM, LPARAM)
{
    // Any command from the sign list recomputes the Japan side with the new sign.
    update_japan_time();
}

// The round and OK.

bool Dlg_schedule_game::round_complete() const
{
    // A checked round needs a non-zero number; an unchecked round is always complete.
    return !round_check_.is_checked() || round_edit_.get_text().to_int(2) != 0;
}

void Dlg_schedule_game::update_ok()
{
    // OK needs a complete round and a team on each side.
    ok_button_.enable(round_complete() && chosen_team(home_side()) && chosen_team(away_side()));
}

void Dlg_schedule_game::on_round_check(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) != BN_CLICKED) {
        return;
    }
    round_edit_.enable(round_check_.is_checked());
    update_ok();
}

void Dlg_schedule_game::on_round_change(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == EN_CHANGE) {
        update_ok();
    }
}

void Dlg_schedule_game::on_ok(WPARAM, LPARAM)
{
    Team* home = chosen_team(home_side());
    Team* away = chosen_team(away_side());
    if (!round_complete() || !home || !away) {
        return;  // OK is disabled; Enter does nothing either
    }
    // Only the venue date and time are stored; the Japan pickers are not read, as they only mirror
    // the venue values through the zone.
    game_.set_round(round_check_.is_checked() ? Round(round_edit_.get_text().to_int(2)) : Round());
    game_.set_time_zone(entered_zone());
    game_.set_date(local_date_picker_.is_checked() ? Date(local_date_picker_.get_date()) : Date());
    if (local_time_picker_.is_checked()) {
        game_.set_time(hours_minutes(local_time_picker_.get_time()));
    } else {
        game_.clear_time();
    }
    game_.set_teams(home, away);
    game_.set_comment(note_edit_.get_text());
    // game_ holds the edited values only when the dialog ends with IDOK; cancelling leaves it as
    // it was given.
    end(IDOK);
}

void Dlg_schedule_game::on_cancel(WPARAM, LPARAM)
{
    end(0);
}
