/*
 * Result entry shared by the by-round and by-date dialogs. It keeps a working copy of each loaded
 * game in records_ and lists the records that pass the group filter; rows_ maps each list row to
 * its record. A subclass initialises in a fixed order: attach_common, fill_groups, load_records,
 * fill_list, then finish_init. Edits go only to the copies, and changed_ marks copies not yet
 * registered, which confirm_changes guards. A subclass's commit chains write_back, optionally
 * rewrite_rows, and end_commit, and custom draw shows edited records in bold.
 */
#include "dialogs/dlg_result_list.h"

#include <memory>

#include "dialogs/dialog_layout.h"
#include "dialogs/dlg_result_game.h"
#include "dialogs/list_popup.h"
#include "model/data_mgr.h"
#include "model/disp_text.h"
#include "resources/resource.h"
#include "window/bcl_menu.h"

// The group choice's command id comes from Items, so each template's own combo box reaches
// on_group_change; ID_LIST_CHANGE is sent by the popup menu's edit item.
Dlg_result_list::Dlg_result_list(Bcl_wnd* parent, const Bcl_str& template_name, const Items& items)
    : Bcl_resizable_dlg(parent, template_name, help_context), items_(items)
{
    add_message(WM_NOTIFY, &Dlg_result_list::on_notify);
    add_command(IDOK, &Dlg_result_list::on_register);
    add_command(IDCANCEL, &Dlg_result_list::on_close_button);
    add_command(static_cast<uint32_t>(items.group_choice), &Dlg_result_list::on_group_change);
    add_command(ID_LIST_CHANGE, &Dlg_result_list::on_edit);
}

Dlg_result_list::~Dlg_result_list() = default;

// A cancelled game and a game without a result get fixed texts; any other result formats both
// scores with width 2, so home 3 and away 10 give " 3 － 10".
Bcl_str Dlg_result_list::get_score_text(const Game& game)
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

// bold_ copies the list's font after set_font and only then turns bold, so edited rows keep the
// same face and size. The five headerless columns are filled by write_row: home mark, home name,
// score, away name, away mark.
void Dlg_result_list::attach_common()
{
    group_choice_.attach(this, items_.group_choice);
    list_.attach(this, items_.list);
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
}

// With more than one group holding games, "全グループ" first; then every
// group that holds a game.
void Dlg_result_list::fill_groups()
{
    // groups_ gets one entry for each entry added to the group choice, in the same order, so a
    // choice index can look up its group directly.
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
    // With no group holding a game nothing is selected, and shown() then treats the filter as
    // absent.
    group_choice_.set_cur_sel(groups_.empty() ? -1 : 0);
}

void Dlg_result_list::finish_init()
{
    auto filter = std::make_unique<Bcl_layout_frame>();
    filter->add(std::make_unique<Bcl_layout_ctrl>(*this, items_.filter_frame), true, false);
    filter->add(std::make_unique<Bcl_layout_ctrl>(group_choice_), true, false);
    layout_.add(std::move(filter), true, false);
    layout_.add(std::make_unique<Bcl_layout_ctrl>(list_), true, true);
    layout_.add(make_button_row(*this), true, false);
    place_layout();
    center();
}

// Each record keeps the document's pointer for write_back and a copy for editing. Earlier copies
// and the changed_ flag are dropped, so callers ask confirm_changes before loading other games.
void Dlg_result_list::load_records(const std::vector<Game*>* games)
{
    changed_ = false;
    records_.clear();
    if (games) {
        for (Game* g : *games) {
            records_.push_back(Dlg_result_info{false, g, *g});
        }
    }
    enable_button(register_, false);
}

// A selection of -1 or one past groups_ gives a null filter, like the all-groups entry, and every
// record is shown; otherwise a game passes when either team belongs to the chosen group.
bool Dlg_result_list::shown(const Dlg_result_info& record) const
{
    int sel = group_choice_.get_cur_sel();
    const Group* filter
        = sel >= 0 && sel < static_cast<int>(groups_.size()) ? groups_[static_cast<std::size_t>(sel)] : nullptr;
    return !filter || record.game.get_home()->get_group() == filter || record.game.get_away()->get_group() == filter;
}

// Only the cells a result edit can change: the score in column 2 and the away mark in column 4;
// column 0 holds the home mark as item text and is written by the callers.
void Dlg_result_list::write_result_cells(int row, const Game& game)
{
    list_.set_item(row, 2, get_score_text(game));
    list_.set_item(row, 4, get_result_mark(&game, game.get_away(), "", ""));
}

// With insert the home mark becomes the new item's text at row; without it the existing row at
// that index is overwritten, which rewrite_rows relies on.
void Dlg_result_list::write_row(int row, const Dlg_result_info& record, bool insert)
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

// Rows are appended in record order, so rows_[r] is the record of list row r; with four records of
// which only 1 and 3 pass the filter, rows_ becomes {1, 3}.
void Dlg_result_list::fill_list()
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

// A selected row that rows_ does not cover counts as no selection, so callers may index rows_ with
// the result.
int Dlg_result_list::selected_row() const
{
    int row = list_.get_next_item(-1, LVNI_SELECTED);
    return row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1;
}

// The editor works on its own copy of the record's copy; only OK puts the entry into the record,
// marks it edited and enables registering. Names stay as they are, so only the marks and the score
// are rewritten.
void Dlg_result_list::on_edit(WPARAM, LPARAM)
{
    int row = selected_row();
    if (row < 0) {
        return;
    }
    Dlg_result_info& record = records_[static_cast<std::size_t>(rows_[static_cast<std::size_t>(row)])];
    Dlg_result_game editor(this, record.game);
    if (editor.do_modal() != IDOK) {
        return;
    }
    record.game = editor.get_game();
    record.edited = true;
    changed_ = true;
    list_.set_item_text(row, 0, get_result_mark(&record.game, record.game.get_home(), "", ""));
    write_result_cells(row, record.game);
    enable_button(register_, true);
}

// WM_NEXTDLGCTL with both parameters zero moves the focus to the next tab stop before the button
// is greyed.
void Dlg_result_list::enable_button(Bcl_button& button, bool on)
{
    if (!on && GetFocus() == button.get_hwnd()) {
        send_message(WM_NEXTDLGCTL, 0, FALSE);
    }
    button.enable(on);
}

// Yes registers at once through the subclass's commit; No only clears the flag; Cancel returns
// false, and the caller then keeps the current records and display.
bool Dlg_result_list::confirm_changes()
{
    if (!changed_) {
        return true;
    }
    switch (message_box(current_label() + "のデータに変更があります。登録しますか？", "Korvalo", MB_YESNOCANCEL)) {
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

void Dlg_result_list::on_register(WPARAM, LPARAM)
{
    if (!IsWindowEnabled(register_.get_hwnd())) {
        return;  // Enter with nothing to register
    }
    if (message_box(current_label() + "のデータを登録しますか？", "Korvalo", MB_YESNO) == IDYES) {
        commit();
    }
}

// Every record is written back, whatever the group filter shows.
void Dlg_result_list::write_back()
{
    // The records' edited flags clear here, but the bold rows stay on screen until end_commit
    // invalidates the list.
    Data_mgr& doc = Data_mgr::get_instance();
    for (Dlg_result_info& record : records_) {
        doc.set_result(record.stored, record.game);
        record.edited = false;
    }
}

// load_records replaces the records, then the visible ones are written over the existing rows from
// the top; a row is inserted only once k passes the rows the list already has.
void Dlg_result_list::rewrite_rows(const std::vector<Game*>* games)
{
    load_records(games);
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

// The rows plain again and 登録 greyed are painted before the observers
// are told: left to the message loop, they would show one at a time after
// the open tables have followed the round.
void Dlg_result_list::end_commit()
{
    list_.invalidate(true);  // no row is bold any more
    enable_button(register_, false);
    changed_ = false;
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The document's observers learn of the new results once, after the dialog has repainted.
    Data_mgr::get_instance().notify(true);
}

void Dlg_result_list::on_group_change(WPARAM wParam, LPARAM)
{
    // A group change only refilters the same records, so edits survive it and no question is
    // asked.
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        fill_list();
    }
}

void Dlg_result_list::show_popup(POINT client_point)
{
    Bcl_menu::popup(*this, "IDM_POPUP_LV_EDIT_ONLY", client_point, nullptr);
}

void Dlg_result_list::on_other_notify(WPARAM, LPARAM) {}

// The WM_NOTIFY wParam is the sending control's id; only the list's notifications are handled
// here.
void Dlg_result_list::on_notify(WPARAM wParam, LPARAM lParam)
{
    if (wParam != static_cast<WPARAM>(items_.list)) {
        on_other_notify(wParam, lParam);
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

void Dlg_result_list::on_right_click()
{
    if (selected_row() >= 0) {
        show_popup(cursor_point(*this));
    }
}

void Dlg_result_list::on_list_key(WORD key)
{
    // VK_APPS is the keyboard's menu key; the popup is placed at the selected row rather than at
    // the mouse.
    if (key == VK_APPS && selected_row() >= 0) {
        show_popup(menu_key_point(list_, *this, selected_row()));
    }
}

// Edited rows are drawn in the bold font, the answer given as the dialog's
// message result.
void Dlg_result_list::on_custom_draw(const NMLVCUSTOMDRAW& cd)
{
    // A dialog answers custom draw through DWL_MSGRESULT: the prepaint stage asks for one
    // notification per item.
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) {
        set_window_long(DWL_MSGRESULT, CDRF_NOTIFYITEMDRAW);
    } else if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        // dwItemSpec is the list row being drawn; CDRF_NEWFONT tells the list the bold font was
        // selected into its device context.
        std::size_t r = cd.nmcd.dwItemSpec;
        LRESULT answer = CDRF_DODEFAULT;
        if (r < rows_.size() && records_[static_cast<std::size_t>(rows_[r])].edited) {
            SelectObject(cd.nmcd.hdc, bold_.get_handle());
            answer = CDRF_NEWFONT;
        }
        set_window_long(DWL_MSGRESULT, answer);
    }
}

// IDCANCEL, whether from the Esc key or a cancel button, ends the dialog only when confirm_changes
// allows it.
void Dlg_result_list::on_close_button(WPARAM, LPARAM)
{
    if (confirm_changes()) {
        end(0);
    }
}

void Dlg_result_list::close(WPARAM wParam, LPARAM lParam)
{
    if (confirm_changes()) {
        Bcl_dlg::close(wParam, lParam);
    }
}
