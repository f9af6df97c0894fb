/*
 * A dialog that edits a working copy of the document's settings and groups, and writes both back
 * only on OK. on_init_dialog attaches the controls and copies the settings. It then fills the
 * choices, point fields, zone and lists before laying them out. Which point fields are shown
 * depends on the extra-time and lot choices. A change of either therefore first stores the typed
 * points under the old flags, then relabels the fields, then records the new flag. OK stores
 * points, replay, zone and words, passes settings and groups to the document together and notifies
 * it.
 */
#include "dialogs/dlg_conf.h"

#include <cstdlib>
#include <memory>

#include "dialogs/dialog_layout.h"
#include "model/data_mgr.h"
#include "model/group.h"
#include "model/team.h"
#include "resources/resource.h"

namespace {

// The stored zone's zero offset. A zone before noon is behind UTC and one after is ahead; it is
// also the time edit's maximum, so a size never exceeds 12:00.
const Bcl_time noon(12, 0, 0, 0);

Bcl_str number_text(int value)
{
    Bcl_str s;
    s.format("%d", value);
    return s;
}

// A signed decimal read as far as it goes; 0 without a leading number.
int read_number(const Bcl_edit& edit)
{
    return static_cast<int>(std::strtol(edit.get_text().c_str(), nullptr, 10));
}

// The b and c field pairs are reused for extra-time, lot or draw points depending on the choices,
// so each showing sets the label as well as the value.
void show_field(Bcl_ctrl& label, const char* text, Edit_num& edit, int value)
{
    label.set_text(text);
    label.show();
    edit.set_text(number_text(value));
    edit.show();
}

void hide_field(Bcl_ctrl& label, Edit_num& edit)
{
    label.hide();
    edit.hide();
}

}  // namespace

// Only the handler table is filled here; the controls are attached later, in on_init_dialog.
Dlg_conf::Dlg_conf(Bcl_wnd* parent)
    : Bcl_resizable_dlg(parent, "IDD_CONF", help_context), drag_(*this, rule_list_, drag_timer_id), rules_(conf_)
{
    add_message(WM_NOTIFY, &Dlg_conf::on_notify);
    add_message(WM_MOUSEMOVE, &Dlg_conf::on_mouse_move);
    add_message(WM_LBUTTONUP, &Dlg_conf::on_lbutton_up);
    add_message(WM_RBUTTONDOWN, &Dlg_conf::on_rbutton_down);
    add_message(WM_KEYDOWN, &Dlg_conf::on_key_down);
    add_message(WM_TIMER, &Dlg_conf::on_timer);
    add_command(IDOK, &Dlg_conf::on_ok);
    add_command(IDCANCEL, &Dlg_conf::on_cancel);
    add_command(IDC_CONF_EXTRA_TIME, &Dlg_conf::on_extra_time);
    add_command(IDC_CONF_LOTTERY, &Dlg_conf::on_lottery);
    // Both words share one handler, which rechecks OK on each text change.
    add_command(IDC_CONF_HOME_WORD, &Dlg_conf::on_word);
    add_command(IDC_CONF_AWAY_WORD, &Dlg_conf::on_word);
    add_command(ID_LIST_ADD, &Dlg_conf::on_add);
    add_command(ID_LIST_CHANGE, &Dlg_conf::on_change);
    add_command(ID_LIST_DELETE, &Dlg_conf::on_delete);
}

Dlg_conf::~Dlg_conf() = default;

// conf_ must be copied before show_choices and update_points read it. update_points must follow
// show_choices because it reads the combo selections set there.
void Dlg_conf::on_init_dialog(WPARAM, LPARAM)
{
    attach_controls();
    conf_ = Data_mgr::get_instance().get_conf();
    show_choices();
    update_points();
    show_zone();
    fill_lists();
    home_word_.set_text(conf_.get_home_name());
    away_word_.set_text(conf_.get_away_name());
    // The word check waits for the first edit; until then OK needs only a sort rule and a group.
    ok_button_.enable(conf_.get_sort_count() > 0 && !groups_.empty());
    build_layout();
    center();
}

void Dlg_conf::attach_controls()
{
    extra_time_.attach(this, IDC_CONF_EXTRA_TIME);
    lottery_.attach(this, IDC_CONF_LOTTERY);
    replay_.attach(this, IDC_CONF_REPLAY);
    struct Field {
        Bcl_ctrl& label;
        int label_id;
        Edit_num& edit;
        int edit_id;
    } fields[] = {{win_label_, IDC_CONF_WIN_LABEL, win_, IDC_CONF_WIN},
        {win_b_label_, IDC_CONF_WIN_B_LABEL, win_b_, IDC_CONF_WIN_B},
        {win_c_label_, IDC_CONF_WIN_C_LABEL, win_c_, IDC_CONF_WIN_C},
        {loss_label_, IDC_CONF_LOSS_LABEL, loss_, IDC_CONF_LOSS},
        {loss_b_label_, IDC_CONF_LOSS_B_LABEL, loss_b_, IDC_CONF_LOSS_B},
        {loss_c_label_, IDC_CONF_LOSS_C_LABEL, loss_c_, IDC_CONF_LOSS_C}};
    // Each of the six label and edit pairs is attached the same way, and every point edit gets the
    // same limits.
    for (Field& f : fields) {
        f.label.attach(this, f.label_id);
        f.edit.attach(this, f.edit_id);
        f.edit.set_limits(255, true);
    }
    zone_sign_.attach(this, IDC_CONF_ZONE_SIGN);
    zone_.attach(this, IDC_CONF_ZONE);
    rule_list_.attach(this, IDC_CONF_SORTS);
    group_list_.attach(this, IDC_CONF_GROUPS);
    home_word_.attach(this, IDC_CONF_HOME_WORD);
    away_word_.attach(this, IDC_CONF_AWAY_WORD);
    ok_button_.attach(this, IDOK);
}

// Extra time and the lot cannot change once a game has a result: the kinds
// of result already entered depend on them.
void Dlg_conf::show_choices()
{
    // Index 0 is あり and 1 is なし in both boxes; update_points, on_extra_time and on_lottery all
    // test for selection 0.
    for (Bcl_combbox* box : {&extra_time_, &lottery_}) {
        box->add_string("あり");
        box->add_string("なし");
    }
    extra_time_.set_cur_sel(conf_.is_extra_time() ? 0 : 1);
    lottery_.set_cur_sel(conf_.is_lottery() ? 0 : 1);
    if (Data_mgr::get_instance().has_result()) {
        extra_time_.enable(false);
        lottery_.enable(false);
    }
    replay_.set_check(conf_.is_replay());
}

// The zone is held as 12:00 plus the offset; the dialog shows the sign and
// the size, UTC±0:00 as "UTC＋" 00:00.
void Dlg_conf::show_zone()
{
    // Selection 0 is ahead of UTC and 1 is behind; on_ok reads the same order.
    zone_sign_.add_string("UTC＋");
    zone_sign_.add_string("UTC－");
    zone_.set_format("HH:mm");
    zone_.set_max_time(noon);
    Bcl_time z = conf_.get_time_zone();
    // A stored 09:00 is less than noon, so it shows as sign 1 (UTC－) with size 03:00. A stored
    // 21:00 shows as sign 0 with size 09:00.
    bool behind = z < noon;
    zone_sign_.set_cur_sel(behind ? 1 : 0);
    zone_.set_time(behind ? noon - z : z - noon);
}

void Dlg_conf::fill_lists()
{
    for (Bcl_listview* list : {&rule_list_, &group_list_}) {
        list->set_gridlines(true);
        list->set_full_row_select(true);
        // One column 20 narrower than the list's window width, the same width set_column_widths
        // restores after a resize.
        list->add_column(list->get_window_width() - 20, "", LVCFMT_LEFT);
    }
    // rules_ presents the sort rules of conf_, which on_init_dialog loaded just before.
    for (int i = 0; i < rules_.count(); ++i) {
        rule_list_.insert_item(i, rules_.at(i)->get_name(), -1, -1);
    }
    Data_mgr& doc = Data_mgr::get_instance();
    // Each group is copied into groups_ with its teams' names, colours and notes. The list row
    // index equals the groups_ index, and set_conf receives these copies on OK.
    for (int g = 0; g < doc.get_group_count(); ++g) {
        Group* group = doc.get_group(g);
        Group_info info;
        info.group = group;
        info.has_games = group->get_game_count() > 0;
        info.name = group->get_name();
        for (int t = 0; t < group->get_team_count(); ++t) {
            Team* team = group->get_team(t);
            info.teams.push_back(
                Team_info{team, team->get_name(), static_cast<int32_t>(team->get_color()), team->get_note()});
        }
        group_list_.insert_item(g, info.name, -1, -1);
        groups_.push_back(info);
    }
}

void Dlg_conf::build_layout()
{
    layout_.add(std::make_unique<Bcl_layout_ctrl>(rule_list_), true, true);
    layout_.add(std::make_unique<Bcl_layout_ctrl>(*this, IDC_CONF_GROUP_LABEL), false, false);
    layout_.add(std::make_unique<Bcl_layout_ctrl>(group_list_), true, true);
    auto words = std::make_unique<Bcl_layout_horz>();
    words->add(std::make_unique<Bcl_layout_ctrl>(home_word_), true, false);
    words->add(std::make_unique<Bcl_layout_ctrl>(away_word_), true, false);
    layout_.add(std::move(words), true, false);
    layout_.add(make_button_row(*this), true, false);
    place_layout();
}

// Reads the combo boxes, not conf_'s flags. The b row holds extra-time points when extra time is
// on, else lot points when the lot is on, else the draw. The c row is used only with extra time:
// lot points if the lot is also on, otherwise the draw. For example, extra time on and the lot off
// gives extra-time points in b and the draw alone in win_c_.
void Dlg_conf::update_points()
{
    bool extra = extra_time_.get_cur_sel() == 0;
    bool lottery = lottery_.get_cur_sel() == 0;
    win_.set_text(number_text(conf_.get_win_pt()));
    loss_.set_text(number_text(conf_.get_lost_pt()));
    if (extra) {
        show_field(win_b_label_, "延長勝ち", win_b_, conf_.get_extra_win_pt());
        show_field(loss_b_label_, "延長勝ち", loss_b_, conf_.get_extra_lost_pt());
    } else if (lottery) {
        show_field(win_b_label_, "抽選勝ち", win_b_, conf_.get_lottery_win_pt());
        show_field(loss_b_label_, "抽選勝ち", loss_b_, conf_.get_lottery_lost_pt());
    } else {
        show_field(win_b_label_, "引き分け", win_b_, conf_.get_draw_pt());
        hide_field(loss_b_label_, loss_b_);
    }
    if (extra && lottery) {
        show_field(win_c_label_, "抽選勝ち", win_c_, conf_.get_lottery_win_pt());
        show_field(loss_c_label_, "抽選勝ち", loss_c_, conf_.get_lottery_lost_pt());
    } else if (extra) {
        show_field(win_c_label_, "引き分け", win_c_, conf_.get_draw_pt());
        hide_field(loss_c_label_, loss_c_);
    } else {
        hide_field(win_c_label_, win_c_);
        hide_field(loss_c_label_, loss_c_);
    }
}

// By the flags the settings hold, not by the combo boxes: a change of
// choice stores what was typed under the old ones first.
void Dlg_conf::store_points()
{
    conf_.set_win_pt(read_number(win_));
    conf_.set_lost_pt(read_number(loss_));
    // Mirrors update_points' layout under the stored flags. With extra time and no lot the draw is
    // read from win_c_; with neither it is read from win_b_.
    bool extra = conf_.is_extra_time(), lottery = conf_.is_lottery();
    if (extra) {
        conf_.set_extra_win_pt(read_number(win_b_));
        conf_.set_extra_lost_pt(read_number(loss_b_));
        if (lottery) {
            conf_.set_lottery_win_pt(read_number(win_c_));
            conf_.set_lottery_lost_pt(read_number(loss_c_));
        } else {
            conf_.set_draw_pt(read_number(win_c_));
        }
    } else if (lottery) {
        conf_.set_lottery_win_pt(read_number(win_b_));
        conf_.set_lottery_lost_pt(read_number(loss_b_));
    } else {
        conf_.set_draw_pt(read_number(win_b_));
    }
}

// The order matters. Points are stored under the old flag, the fields are refilled from the new
// selection, and the flag is set last, so the next store reads the same layout update_points just
// drew.
void Dlg_conf::on_extra_time(WPARAM, LPARAM)
{
    store_points();
    update_points();
    conf_.set_extra_time(extra_time_.get_cur_sel() == 0);
}

void Dlg_conf::on_lottery(WPARAM, LPARAM)
{
    // The same three steps as on_extra_time, for the lot.
    store_points();
    update_points();
    conf_.set_lottery(lottery_.get_cur_sel() == 0);
}

void Dlg_conf::on_word(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == EN_CHANGE) {
        check_ok();
    }
}

void Dlg_conf::check_ok()
{
    Bcl_str home = home_word_.get_text(), away = away_word_.get_text();
    // OK needs a sort rule, a group, and two non-empty words that differ; home and away both set
    // to the same word leave it disabled.
    ok_button_.enable(
        conf_.get_sort_count() > 0 && !groups_.empty() && home.length() > 0 && away.length() > 0 && home != away);
}

void Dlg_conf::set_column_widths()
{
    for (Bcl_listview* list : {&rule_list_, &group_list_}) {
        list->set_column(0, LVCFMT_LEFT, list->get_window_width() - 20, "");
    }
}

void Dlg_conf::on_layout_moved()
{
    set_column_widths();
}

// store_points relies on conf_'s flags, which on_extra_time and on_lottery keep in step with the
// boxes.
void Dlg_conf::on_ok(WPARAM, LPARAM)
{
    store_points();
    conf_.set_replay(replay_.is_checked());
    Bcl_time size = zone_.get_time();
    // The zone is rebuilt as noon plus or minus the size: UTC－ 03:00 gives 09:00, and UTC＋ 05:30
    // gives 17:30.
    conf_.set_time_zone(zone_sign_.get_cur_sel() == 1 ? noon - size : size + noon);
    conf_.set_home_name(home_word_.get_text());
    conf_.set_away_name(away_word_.get_text());
    Data_mgr& doc = Data_mgr::get_instance();
    doc.set_conf(conf_, groups_);
    doc.notify(true);
    end(IDOK);
}

// Esc held while a rule is dragged ends the drag, not the dialog.
void Dlg_conf::on_cancel(WPARAM, LPARAM)
{
    // A negative GetKeyState value means Esc is down at this message. Otherwise the dialog closes
    // with 0 and nothing is written to the document.
    if (drag_.is_dragging() && GetKeyState(VK_ESCAPE) < 0) {
        drag_.cancel();
        return;
    }
    end(0);
}
