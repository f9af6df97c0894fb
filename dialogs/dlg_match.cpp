#include "dialogs/dlg_match.h"

#include <memory>

#include "dialogs/dialog_layout.h"
#include "dialogs/dlg_result_game.h"
#include "dialogs/dlg_schedule_game.h"
#include "model/data_mgr.h"
#include "model/disp_text.h"
#include "model/exception.h"
#include "model/team.h"
#include "resources/resource.h"

namespace {

Bcl_str group_name(const Team* team)
{
    return team && team->get_group() ? team->get_group()->get_name() : Bcl_str();
}

Bcl_str team_name(const Team* team)
{
    return team ? team->get_name() : Bcl_str();
}

Bcl_str score_text(const Game& game)
{
    RESULT kind = game.get_result();
    if (kind == RESULT_CANCEL) {
        return "中止";
    }
    if (!Game::is_played(kind)) {
        return "－";
    }
    Bcl_str s;
    s.format("%2d － %2d", game.get_home_score(), game.get_away_score());
    return s;
}

}  // namespace

Dlg_match::Dlg_match(Bcl_wnd* parent, Game* game, Group* group, Disp_stage* stage)
    : Bcl_resizable_dlg(parent, "IDD_MATCH", help_context),
      game_(game),
      group_(group),
      stage_(stage ? *stage : Disp_stage())
{
    add_command(IDC_MATCH_SCHEDULE, &Dlg_match::on_change_schedule);
    add_command(IDC_MATCH_RESULT, &Dlg_match::on_enter_result);
    add_command(IDCANCEL, &Dlg_match::on_close);
}

Dlg_match::~Dlg_match() = default;

void Dlg_match::on_init_dialog(WPARAM, LPARAM)
{
    for (int i = 0; i < field_count; ++i) {
        fields_[i].attach(this, first_field + i);
    }
    // A mark is one full-width character in a field little wider: no margins.
    for (int id : {IDC_MATCH_HOME_MARK, IDC_MATCH_AWAY_MARK}) {
        field(id).send_message(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(0, 0));
    }
    show_schedule(*game_);
    show_result(*game_);

    auto teams = std::make_unique<Bcl_layout_horz>();
    teams->add(std::make_unique<Bcl_layout_ctrl>(field(IDC_MATCH_HOME_MARK)), false, false);
    auto home = std::make_unique<Bcl_layout_vert>();
    home->add(std::make_unique<Bcl_layout_ctrl>(field(IDC_MATCH_HOME_GROUP)), true, false);
    home->add(std::make_unique<Bcl_layout_ctrl>(field(IDC_MATCH_HOME_TEAM)), true, false);
    teams->add(std::move(home), true, false);
    teams->add(std::make_unique<Bcl_layout_ctrl>(field(IDC_MATCH_SCORE)), false, false);
    auto away = std::make_unique<Bcl_layout_vert>();
    away->add(std::make_unique<Bcl_layout_ctrl>(field(IDC_MATCH_AWAY_GROUP)), true, false);
    away->add(std::make_unique<Bcl_layout_ctrl>(field(IDC_MATCH_AWAY_TEAM)), true, false);
    teams->add(std::move(away), true, false);
    teams->add(std::make_unique<Bcl_layout_ctrl>(field(IDC_MATCH_AWAY_MARK)), false, false);
    layout_.add(std::move(teams), true, false);
    layout_.add(std::make_unique<Bcl_layout_ctrl>(field(IDC_MATCH_NOTE)), true, true);
    layout_.add(make_button_row(*this, {IDC_MATCH_SCHEDULE, IDC_MATCH_RESULT, IDCANCEL}), true, false);
    place_layout();
    center();
}

// A round that the table's stage does not hold (a change of schedule may
// move the game out of it) has no label within the stage: the plain label
// then, never an error.
Bcl_str Dlg_match::round_label(const Round& round) const
{
    if (group_ || stage_.is_all()) {
        try {
            return get_round_label(round, group_, stage_);
        } catch (const Exception&) {}
    }
    return get_round_label(round, group_, Disp_stage());
}

void Dlg_match::show_schedule(const Game& game)
{
    const Data_mgr& doc = Data_mgr::get_instance();
    field(IDC_MATCH_ROUND).set_text(round_label(game.get_round()));
    field(IDC_MATCH_DATE).set_text(get_date_label(game.get_date_in_mode(doc.get_time_mode())));
    Bcl_str time;
    if (game.has_time()) {
        Bcl_time t = game.get_time_in_mode(doc.get_time_mode());
        time.format("%2d:%02d", t.get_hour(), t.get_minute());
    }
    field(IDC_MATCH_TIME).set_text(time);
    field(IDC_MATCH_ZONE).set_text(doc.is_local_time() ? get_time_zone_label(game.get_time_zone()) : Bcl_str());
    field(IDC_MATCH_HOME_GROUP).set_text(group_name(game.get_home()));
    field(IDC_MATCH_HOME_TEAM).set_text(team_name(game.get_home()));
    field(IDC_MATCH_AWAY_GROUP).set_text(group_name(game.get_away()));
    field(IDC_MATCH_AWAY_TEAM).set_text(team_name(game.get_away()));
    field(IDC_MATCH_NOTE).set_text(game.get_comment());
}

void Dlg_match::show_result(const Game& game)
{
    field(IDC_MATCH_HOME_MARK).set_text(get_result_mark(&game, game.get_home(), "", ""));
    field(IDC_MATCH_SCORE).set_text(score_text(game));
    field(IDC_MATCH_AWAY_MARK).set_text(get_result_mark(&game, game.get_away(), "", ""));
    field(IDC_MATCH_NOTE).set_text(game.get_comment());
}

// Each edit is applied before the fields are refreshed from the stored game:
// the round label of the new round is formed only once the game holds it.
void Dlg_match::on_change_schedule(WPARAM, LPARAM)
{
    Dlg_schedule_game editor(this);
    editor.set_game(*game_);
    if (editor.do_modal() != IDOK) {
        return;
    }
    Data_mgr& doc = Data_mgr::get_instance();
    doc.change_game_schedule(game_, editor.get_game());
    show_schedule(*game_);
    show_now();
    doc.notify(true);
}

void Dlg_match::on_enter_result(WPARAM, LPARAM)
{
    Dlg_result_game editor(this, *game_);
    if (editor.do_modal() != IDOK) {
        return;
    }
    Data_mgr& doc = Data_mgr::get_instance();
    doc.set_result(game_, editor.get_game());
    show_result(*game_);
    show_now();
    doc.notify(true);
}

// Left to the message loop, the fields would paint one at a time after the
// notification, each shown on its own, with the open tables' work and
// repaints in between: a new mark beside the old score for as long as they
// take. Painted here together, the dialog shows the whole edit before the
// tables start on it.
void Dlg_match::show_now()
{
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Dlg_match::on_close(WPARAM, LPARAM)
{
    end(0);
}
