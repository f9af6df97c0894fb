#include "dialogs/dlg_result_round.h"

#include <algorithm>

#include "dialogs/dlg_result_game.h"
#include "dialogs/list_popup.h"
#include "model/data_mgr.h"
#include "model/disp_text.h"
#include "resources/resource.h"
#include "window/bcl_htmlhelp.h"
#include "window/bcl_menu.h"
#include "window/bcl_mover.h"

namespace {

Bcl_str round_entry(const Round& round)
{
    if (!round.is_set()) {
        return "未定";
    }
    return "第" + Bcl_str(static_cast<uint32_t>(round.get_number()), 2) + "節";
}

}  // namespace

Dlg_result_round::Dlg_result_round(Bcl_wnd* parent) : Bcl_dlg(parent, "IDD_RESULT_ROUND")
{
    add_message(WM_SIZE, &Dlg_result_round::on_size);
    add_message(WM_NOTIFY, &Dlg_result_round::on_notify);
    add_message(WM_GETMINMAXINFO, &Dlg_result_round::on_get_min_max_info);
    add_message(WM_HELP, &Dlg_result_round::on_help);
    add_command(IDOK, &Dlg_result_round::on_register);
    add_command(IDCANCEL, &Dlg_result_round::on_close_button);
    add_command(IDC_RESULT_ROUND_ROUND, &Dlg_result_round::on_round_change);
    add_command(IDC_RESULT_ROUND_PREV, &Dlg_result_round::on_prev_round);
    add_command(IDC_RESULT_ROUND_NEXT, &Dlg_result_round::on_next_round);
    add_command(IDC_RESULT_ROUND_GROUP, &Dlg_result_round::on_group_change);
    add_command(ID_LIST_CHANGE, &Dlg_result_round::on_edit);
}

Dlg_result_round::~Dlg_result_round() = default;

Bcl_str Dlg_result_round::get_score_text(const Game& game)
{
    switch (game.get_result()) {
    case RESULT_CANCEL:
        return "  中止  ";
    case RESULT_NONE:
        return "   －   ";
    default: {
        Bcl_str s;
        s.format("%2d － %2d", game.get_home_score(), game.get_away_score());
        return s;
    }
    }
}

// Every game of every group, by round; within a round by date and kick-off
// time in the display mode, equal games in schedule order.
void Dlg_result_round::build_round_map()
{
    games_by_round_.clear();
    Data_mgr& doc = Data_mgr::get_instance();
    for (int i = 0; i < doc.get_game_count(); ++i) {
        Game* g = doc.get_game(i);
        games_by_round_[g->get_round()].push_back(g);
    }
    for (auto& [round, games] : games_by_round_) {
        std::stable_sort(games.begin(), games.end(), [](Game* a, Game* b) { return game_less_by_round(a, b); });
    }
}

void Dlg_result_round::on_init_dialog(WPARAM, LPARAM)
{
    prev_.attach(this, IDC_RESULT_ROUND_PREV);
    round_choice_.attach(this, IDC_RESULT_ROUND_ROUND);
    next_.attach(this, IDC_RESULT_ROUND_NEXT);
    group_choice_.attach(this, IDC_RESULT_ROUND_GROUP);
    list_.attach(this, IDC_RESULT_ROUND_GAMES);
    register_.attach(this, IDOK);

    list_.set_font(9, "ＭＳ 明朝");
    bold_ = list_.get_font();
    bold_.set_style(FW_BOLD, 0, 0, 0);
    list_.set_gridlines(true);
    list_.set_full_row_select(true);
    list_.set_single_select(true);
    for (int width : {30, 100, 70, 100, 30}) {
        list_.add_column(width, "", LVCFMT_LEFT);
    }

    build_round_map();
    // The first round that still has a game to play, or the last round.
    bool passed_open_round = false;
    for (const auto& [round, games] : games_by_round_) {
        rounds_.push_back(round);
        round_choice_.add_string(round_entry(round));
        if (!passed_open_round) {
            current_ = round;
        }
        passed_open_round = passed_open_round
            || std::any_of(games.begin(), games.end(), [](const Game* g) { return g->get_result() == RESULT_NONE; });
    }
    int index = static_cast<int>(std::find(rounds_.begin(), rounds_.end(), current_) - rounds_.begin());
    if (!rounds_.empty()) {
        round_choice_.set_cur_sel(index);
        prev_.enable(index != 0);
        next_.enable(index != static_cast<int>(rounds_.size()) - 1);
    } else {
        prev_.enable(false);
        next_.enable(false);
    }

    Data_mgr& doc = Data_mgr::get_instance();
    std::vector<const Group*> with_games;
    for (int i = 0; i < doc.get_group_count(); ++i) {
        if (doc.get_group(i)->get_game_count() > 0) {
            with_games.push_back(doc.get_group(i));
        }
    }
    if (with_games.size() > 1) {
        group_choice_.add_string("全グループ");
        groups_.push_back(nullptr);
    }
    for (const Group* g : with_games) {
        group_choice_.add_string(g->get_name());
        groups_.push_back(g);
    }
    group_choice_.set_cur_sel(groups_.empty() ? -1 : 0);

    load_round();
    fill_list();

    min_width_ = get_window_width();
    min_height_ = get_window_height();
    auto* filter = new Bcl_layout_frame;
    filter->add(new Bcl_layout_ctrl(*this, IDC_RESULT_ROUND_FILTER), true, false);
    filter->add(new Bcl_layout_ctrl(group_choice_), true, false);
    layout_.add(filter, true, false);
    layout_.add(new Bcl_layout_ctrl(list_), true, true);
    auto* buttons = new Bcl_layout_horz;
    buttons->set_last_stretch();
    buttons->add(new Bcl_layout_ctrl(register_), false, false);
    buttons->add(new Bcl_layout_ctrl(*this, IDCANCEL), false, false);
    buttons->set_last_stretch();
    layout_.add(buttons, true, false);
    layout_.place(0, 0, get_client_width(), get_client_height());
    center();
}

void Dlg_result_round::load_round()
{
    changed_ = false;
    records_.clear();
    auto it = games_by_round_.find(current_);
    if (it != games_by_round_.end()) {
        for (Game* g : it->second) {
            records_.push_back(Dlg_result_round_info{false, g, *g});
        }
    }
    register_.enable(false);
}

bool Dlg_result_round::shown(const Dlg_result_round_info& record) const
{
    int sel = group_choice_.get_cur_sel();
    const Group* filter
        = sel >= 0 && sel < static_cast<int>(groups_.size()) ? groups_[static_cast<std::size_t>(sel)] : nullptr;
    return !filter || record.game.get_home()->get_group() == filter || record.game.get_away()->get_group() == filter;
}

void Dlg_result_round::write_result_cells(int row, const Game& game)
{
    list_.set_item(row, 2, get_score_text(game));
    list_.set_item(row, 4, get_result_mark(&game, game.get_away(), "", ""));
}

void Dlg_result_round::write_row(int row, const Dlg_result_round_info& record, bool insert)
{
    const Game& g = record.game;
    Bcl_str home_mark = get_result_mark(&g, g.get_home(), "", "");
    if (insert) {
        list_.insert_item(row, home_mark, -1, -1);
    } else {
        list_.set_item_text(row, 0, home_mark);
    }
    list_.set_item(row, 1, g.get_home()->get_name());
    list_.set_item(row, 3, g.get_away()->get_name());
    write_result_cells(row, g);
}

void Dlg_result_round::fill_list()
{
    list_.delete_all_items();
    rows_.clear();
    for (int i = 0; i < static_cast<int>(records_.size()); ++i) {
        if (!shown(records_[static_cast<std::size_t>(i)])) {
            continue;
        }
        write_row(list_.get_item_count(), records_[static_cast<std::size_t>(i)], true);
        rows_.push_back(i);
    }
}

int Dlg_result_round::selected_row() const
{
    int row = list_.get_next_item(-1, LVNI_SELECTED);
    return row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1;
}

void Dlg_result_round::on_edit(WPARAM, LPARAM)
{
    int row = selected_row();
    if (row < 0) {
        return;
    }
    Dlg_result_round_info& record = records_[static_cast<std::size_t>(rows_[static_cast<std::size_t>(row)])];
    Dlg_result_game editor(this, record.game);
    if (editor.do_modal() != IDOK) {
        return;
    }
    record.game = editor.get_game();
    record.edited = true;
    changed_ = true;
    list_.set_item_text(row, 0, get_result_mark(&record.game, record.game.get_home(), "", ""));
    write_result_cells(row, record.game);
    register_.enable(true);
}

Bcl_str Dlg_result_round::round_label() const
{
    if (!current_.is_set()) {
        return "節未定";
    }
    return round_entry(current_);
}

bool Dlg_result_round::confirm_changes()
{
    if (!changed_) {
        return true;
    }
    switch (message_box(round_label() + "のデータに変更があります。登録しますか？", "Korvalo", MB_YESNOCANCEL)) {
    case IDYES:
        commit();
        return true;
    case IDNO:
        changed_ = false;  // the records go with the next load or the dialog
        return true;
    default:
        return false;
    }
}

void Dlg_result_round::on_register(WPARAM, LPARAM)
{
    if (!IsWindowEnabled(register_.get_hwnd())) {
        return;  // Enter with nothing to register
    }
    if (message_box(round_label() + "のデータを登録しますか？", "Korvalo", MB_YESNO) == IDYES) {
        commit();
    }
}

// Every record of the round is written back, whatever the group filter
// shows. A game that becomes cancelled (or drawn, with replays on) brings a
// replay without a round, which the "未定" round then lists.
void Dlg_result_round::commit()
{
    Data_mgr& doc = Data_mgr::get_instance();
    for (Dlg_result_round_info& record : records_) {
        doc.set_result(record.stored, record.game);
        record.edited = false;
    }
    std::vector<Game*>& unset = games_by_round_[Round()];
    std::size_t old = unset.size();
    unset.clear();
    for (int i = 0; i < doc.get_game_count(); ++i) {
        if (!doc.get_game(i)->get_round().is_set()) {
            unset.push_back(doc.get_game(i));
        }
    }
    if (old == 0 && !unset.empty()) {
        rounds_.push_back(Round());
        round_choice_.add_string(round_entry(Round()));
        next_.enable(round_choice_.get_cur_sel() != static_cast<int>(rounds_.size()) - 1);
    }
    if (!current_.is_set()) {
        load_round();
        rows_.clear();
        int k = 0;
        for (int i = 0; i < static_cast<int>(records_.size()); ++i) {
            if (!shown(records_[static_cast<std::size_t>(i)])) {
                continue;
            }
            write_row(k, records_[static_cast<std::size_t>(i)], k >= list_.get_item_count());
            rows_.push_back(i);
            ++k;
        }
    }
    list_.invalidate(true);  // no row is bold any more
    register_.enable(false);
    changed_ = false;
    doc.notify(true);
}

void Dlg_result_round::go_to(int index)
{
    current_ = rounds_[static_cast<std::size_t>(index)];
    load_round();
    fill_list();
}

void Dlg_result_round::on_round_change(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) != CBN_SELCHANGE) {
        return;
    }
    if (!confirm_changes()) {
        // The choice shows the round still on display.
        auto it = std::find(rounds_.begin(), rounds_.end(), current_);
        round_choice_.set_cur_sel(static_cast<int>(it - rounds_.begin()));
        return;
    }
    int index = round_choice_.get_cur_sel();
    if (index < 0 || index >= static_cast<int>(rounds_.size())) {
        return;
    }
    prev_.enable(index != 0);
    next_.enable(index != static_cast<int>(rounds_.size()) - 1);
    go_to(index);
}

void Dlg_result_round::on_prev_round(WPARAM, LPARAM)
{
    int a = round_choice_.get_cur_sel();
    if (a < 1 || !confirm_changes()) {
        return;
    }
    prev_.enable(a != 1);
    next_.enable(true);
    round_choice_.set_cur_sel(a - 1);
    go_to(a - 1);
}

void Dlg_result_round::on_next_round(WPARAM, LPARAM)
{
    int a = round_choice_.get_cur_sel();
    if (a < 0 || a + 1 >= static_cast<int>(rounds_.size()) || !confirm_changes()) {
        return;
    }
    prev_.enable(true);
    next_.enable(a + 2 != static_cast<int>(rounds_.size()));
    round_choice_.set_cur_sel(a + 1);
    go_to(a + 1);
}

void Dlg_result_round::on_group_change(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        fill_list();
    }
}

void Dlg_result_round::show_popup(POINT client_point)
{
    Bcl_menu::popup(*this, "IDM_POPUP_LV_EDIT_ONLY", client_point, nullptr);
}

void Dlg_result_round::on_notify(WPARAM wParam, LPARAM lParam)
{
    if (wParam != IDC_RESULT_ROUND_GAMES) {
        return;
    }
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    switch (hdr->code) {
    case NM_RCLICK:
        return on_right_click();
    case NM_DBLCLK:
        return on_edit(0, 0);
    case LVN_KEYDOWN:
        return on_list_key(reinterpret_cast<NMLVKEYDOWN*>(lParam)->wVKey);
    case NM_CUSTOMDRAW:
        return on_custom_draw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
    }
}

void Dlg_result_round::on_right_click()
{
    if (selected_row() >= 0) {
        show_popup(cursor_point(*this));
    }
}

void Dlg_result_round::on_list_key(WORD key)
{
    if (key == VK_APPS && selected_row() >= 0) {
        show_popup(menu_key_point(list_, *this, selected_row()));
    }
}

// Edited rows are drawn in the bold font, the answer given as the dialog's
// message result.
void Dlg_result_round::on_custom_draw(const NMLVCUSTOMDRAW& cd)
{
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) {
        set_window_long(DWL_MSGRESULT, CDRF_NOTIFYITEMDRAW);
    } else if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        std::size_t r = cd.nmcd.dwItemSpec;
        LRESULT answer = CDRF_DODEFAULT;
        if (r < rows_.size() && records_[static_cast<std::size_t>(rows_[r])].edited) {
            SelectObject(cd.nmcd.hdc, bold_.get_handle());
            answer = CDRF_NEWFONT;
        }
        set_window_long(DWL_MSGRESULT, answer);
    }
}

void Dlg_result_round::on_size(WPARAM, LPARAM lParam)
{
    Bcl_mover mover;
    layout_.move(mover, 0, 0, LOWORD(lParam), HIWORD(lParam));
}

void Dlg_result_round::on_get_min_max_info(WPARAM, LPARAM lParam)
{
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize.x = min_width_;
    info->ptMinTrackSize.y = min_height_;
}

void Dlg_result_round::on_help(WPARAM, LPARAM)
{
    Bcl_htmlhelp::get_instance().show_context(help_context);
}

void Dlg_result_round::on_close_button(WPARAM, LPARAM)
{
    if (confirm_changes()) {
        end(0);
    }
}

void Dlg_result_round::close(WPARAM wParam, LPARAM lParam)
{
    if (confirm_changes()) {
        Bcl_dlg::close(wParam, lParam);
    }
}
