/*
 * Edits a copy of one group record in a modal dialog: the name in an edit box and the teams in a
 * three-column list whose rows follow the order of info_.teams. Add, change and delete are reached
 * through the pop-up menu, a double click or the menu key; each opens the team dialog where needed
 * and then changes info_.teams and its row together. check_ok runs whenever the name or the team
 * count can change. The colour column is painted by custom draw. Only OK copies the edit box's
 * text into info_.name.
 */
#include "dialogs/dlg_group.h"

#include <memory>

#include "dialogs/dialog_layout.h"
#include "dialogs/dlg_team.h"
#include "dialogs/list_popup.h"
#include "model/disp_stage.h"
#include "model/disp_text.h"
#include "model/team.h"
#include "resources/resource.h"
#include "window/bcl_menu.h"

namespace {

// These are column indexes, in the order on_init_dialog adds the columns.
constexpr int col_name = 0, col_color = 1, col_note = 2;

}  // namespace

Dlg_group::Dlg_group(Bcl_wnd* parent, const Group_info& info)
    : Bcl_resizable_dlg(parent, "IDD_GROUP", help_context), info_(info)
{
    add_message(WM_NOTIFY, &Dlg_group::on_notify);
    add_command(IDOK, &Dlg_group::on_ok);
    add_command(IDCANCEL, &Dlg_group::on_cancel);
    add_command(IDC_GROUP_NAME, &Dlg_group::on_name);
    add_command(ID_LIST_ADD, &Dlg_group::on_add);
    add_command(ID_LIST_CHANGE, &Dlg_group::on_change);
    add_command(ID_LIST_DELETE, &Dlg_group::on_delete);
}

Dlg_group::~Dlg_group() = default;

void Dlg_group::on_init_dialog(WPARAM, LPARAM)
{
    name_edit_.attach(this, IDC_GROUP_NAME);
    list_.attach(this, IDC_GROUP_TEAMS);
    ok_button_.attach(this, IDOK);
    name_edit_.set_text(info_.name);

    list_.set_gridlines(true);
    list_.set_full_row_select(true);
    // The name column gets what the two fixed columns (50 and 100) plus 30 leave: in a 400-pixel
    // list it is 220 wide.
    list_.add_column(list_.get_client_width() - 180, "チーム名", LVCFMT_LEFT);
    list_.add_column(50, "色", LVCFMT_LEFT);
    list_.add_column(100, "概要", LVCFMT_LEFT);
    for (std::size_t i = 0; i < info_.teams.size(); ++i) {
        insert_row(static_cast<int>(i), info_.teams[i]);
    }
    // This runs once before any edit, so a group opened with fewer than two teams starts with OK
    // disabled.
    check_ok();

    layout_.add(std::make_unique<Bcl_layout_ctrl>(name_edit_), true, false);
    layout_.add(std::make_unique<Bcl_layout_ctrl>(list_), true, true);
    layout_.add(make_button_row(*this), true, false);
    place_layout();
    center();
}

void Dlg_group::check_ok()
{
    ok_button_.enable(name_edit_.get_text().length() > 0 && info_.teams.size() >= 2);
}

void Dlg_group::insert_row(int row, const Team_info& team)
{
    // The row is inserted with the name, then write_row fills all three columns, the same path
    // on_change uses.
    list_.insert_item(row, team.name, -1, -1);
    write_row(row, team);
}

void Dlg_group::write_row(int row, const Team_info& team)
{
    list_.set_item(row, col_name, team.name);
    // The colour cell holds no text; its swatch comes from custom_draw.
    list_.set_item(row, col_color, "");
    list_.set_item(row, col_note, join_lines(team.note));
}

int Dlg_group::selected_row() const
{
    return list_.get_next_item(-1, LVNI_SELECTED);
}

bool Dlg_group::can_delete(int row) const
{
    if (row < 0 || row >= static_cast<int>(info_.teams.size())) {
        return false;
    }
    const Team* team = info_.teams[static_cast<std::size_t>(row)].team;
    // A record with no team pointer can always be deleted; otherwise the team's games are counted
    // with a default Disp_stage.
    return !team || team->get_game_count(Disp_stage()) == 0;
}

void Dlg_group::show_popup(POINT client_point)
{
    int row = selected_row();
    int count = static_cast<int>(info_.teams.size());
    // With no selection and the list full, no menu item could be enabled, so the menu is not
    // shown.
    if (row < 0 && count >= max_teams) {
        return;
    }
    Bcl_menu::popup(*this, "IDM_POPUP_LV", client_point, [&](Bcl_menu& menu) {
        menu.enable_item(ID_LIST_ADD, count < max_teams);
        menu.enable_item(ID_LIST_CHANGE, row >= 0);
        menu.enable_item(ID_LIST_DELETE, can_delete(row));
    });
}

LRESULT Dlg_group::custom_draw(const NMLVCUSTOMDRAW& draw) const
{
    return list_.draw_color_column(draw, col_color, [this](std::size_t row, COLORREF& color) {
        // For a row outside info_.teams the callback returns false and gives no colour.
        if (row >= info_.teams.size()) {
            return false;
        }
        color = static_cast<COLORREF>(info_.teams[row].color);
        return true;
    });
}

void Dlg_group::on_notify(WPARAM wParam, LPARAM lParam)
{
    if (wParam != IDC_GROUP_TEAMS) {
        set_unhandled();
        return;
    }
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    switch (hdr->code) {
    case NM_CUSTOMDRAW:
        // A dialog procedure's return value is not the notification's result, so the custom-draw
        // result has to be placed in DWLP_MSGRESULT.
        set_window_long(DWLP_MSGRESULT, custom_draw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam)));
        break;
    case NM_RCLICK:
        show_popup(cursor_point(*this));
        break;
    case NM_DBLCLK:
        // A double click runs the Change command on the current selection.
        on_change(0, 0);
        break;
    case LVN_KEYDOWN:
        if (reinterpret_cast<NMLVKEYDOWN*>(lParam)->wVKey == VK_APPS) {
            show_popup(menu_key_point(list_, *this, selected_row()));
        }
        break;
    default:
        break;
    }
}

void Dlg_group::on_name(WPARAM wParam, LPARAM)
{
    // Only text changes in the name box re-check OK.
    if (HIWORD(wParam) == EN_CHANGE) {
        check_ok();
    }
}

void Dlg_group::on_add(WPARAM, LPARAM)
{
    if (static_cast<int>(info_.teams.size()) >= max_teams) {
        return;
    }
    // A new team starts with an empty name, colour 0 and an empty note.
    Dlg_team dlg(this, "", 0, "");
    if (dlg.do_modal() != IDOK) {
        return;
    }
    Team_info team;
    team.name = dlg.get_name();
    team.color = dlg.get_color();
    team.note = dlg.get_note();
    info_.teams.push_back(team);
    int row = static_cast<int>(info_.teams.size()) - 1;
    insert_row(row, team);
    list_.select_item(row);
    list_.ensure_visible(row, false);
    check_ok();
}

void Dlg_group::on_change(WPARAM, LPARAM)
{
    int row = selected_row();
    if (row < 0 || row >= static_cast<int>(info_.teams.size())) {
        return;
    }
    // This is a reference, but the record is changed only after OK.
    Team_info& team = info_.teams[static_cast<std::size_t>(row)];
    Dlg_team dlg(this, team.name, team.color, team.note);
    if (dlg.do_modal() != IDOK) {
        return;
    }
    team.name = dlg.get_name();
    team.color = dlg.get_color();
    team.note = dlg.get_note();
    write_row(row, team);
}

void Dlg_group::on_delete(WPARAM, LPARAM)
{
    int row = selected_row();
    if (!can_delete(row)) {
        return;
    }
    // The row and the record are removed at the same index.
    list_.delete_item(row);
    info_.teams.erase(info_.teams.begin() + row);
    check_ok();
}

void Dlg_group::on_ok(WPARAM, LPARAM)
{
    // The name is read only here, so Cancel leaves the record's name as it was given.
    info_.name = name_edit_.get_text();
    end(IDOK);
}

void Dlg_group::on_cancel(WPARAM, LPARAM)
{
    // The dialog ends with 0 rather than IDCANCEL; the callers here only test for IDOK.
    end(0);
}
