/*
 * Shows every team's points adjustments in one list view and edits them as copies in entries_,
 * which stays in step with the list row for row: row i always shows entries_[i]. Loading appends
 * in document order. Adding, or changing an entry's leg, goes through insert_sorted, which keeps
 * group, team and leg order. Deleting removes the row and the entry together. Change and delete
 * act on the selected row, whether reached by a button, a double click, the right-click menu or
 * the menu key.
 */
#include "dialogs/dlg_penalty_list.h"

#include <memory>

#include "dialogs/dialog_layout.h"
#include "dialogs/dlg_penalty.h"
#include "dialogs/list_popup.h"
#include "model/data_mgr.h"
#include "resources/resource.h"
#include "window/bcl_menu.h"

namespace {

// Equal only when both hold the same adjustments in the same order; the same entries in another
// order count as different, so OK would write that team.
bool same(const std::vector<Inc_dec_win_pt>& a, const std::vector<Inc_dec_win_pt>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].stage != b[i].stage || a[i].win_pt != b[i].win_pt || a[i].reason != b[i].reason) {
            return false;
        }
    }
    return true;
}

}  // namespace

Dlg_penalty_list::Dlg_penalty_list(Bcl_wnd* parent) : Bcl_resizable_dlg(parent, "IDD_PENALTY_LIST", help_context)
{
    add_message(WM_NOTIFY, &Dlg_penalty_list::on_notify);
    add_command(IDOK, &Dlg_penalty_list::on_ok);
    add_command(IDCANCEL, &Dlg_penalty_list::on_cancel);
    add_command(ID_LIST_ADD, &Dlg_penalty_list::on_add);
    add_command(ID_LIST_CHANGE, &Dlg_penalty_list::on_change);
    add_command(ID_LIST_DELETE, &Dlg_penalty_list::on_delete);
}

Dlg_penalty_list::~Dlg_penalty_list() = default;

void Dlg_penalty_list::on_init_dialog(WPARAM, LPARAM)
{
    list_.attach(this, IDC_PENALTY_LIST);
    list_.set_gridlines(true);
    list_.set_full_row_select(true);
    list_.add_column(100, "グループ", LVCFMT_LEFT);
    list_.add_column(100, "チーム", LVCFMT_LEFT);
    list_.add_column(60, "ステージ", LVCFMT_LEFT);
    list_.add_column(80, "勝点増減", LVCFMT_LEFT);
    list_.add_column(100, "備考", LVCFMT_LEFT);

    // Starts empty so that row indexes and entry indexes agree; each adjustment is then shown and
    // stored at the end, keeping the two in step.
    entries_.clear();
    Data_mgr& doc = Data_mgr::get_instance();
    for (int g = 0; g < doc.get_group_count(); ++g) {
        Group* group = doc.get_group(g);
        for (int t = 0; t < group->get_team_count(); ++t) {
            Team* team = group->get_team(t);
            for (const Inc_dec_win_pt& adj : team->get_inc_dec_win_pts()) {
                Inc_dec_win_pt_info entry{team, adj.stage, adj.win_pt, adj.reason};
                insert_row(static_cast<int>(entries_.size()), entry);
                entries_.push_back(entry);
            }
        }
    }

    layout_.add(std::make_unique<Bcl_layout_ctrl>(list_), true, true);
    layout_.add(make_button_row(*this), true, false);
    place_layout();
    center();
}

// Example: a team's whole-season adjustment (leg 0) goes before its leg 1, and any team of group 0
// before any of group 1. Two entries of one team and leg are equal, so neither goes before the
// other.
bool Dlg_penalty_list::is_before(const Inc_dec_win_pt_info& a, const Inc_dec_win_pt_info& b)
{
    Data_mgr& doc = Data_mgr::get_instance();
    int ga = doc.get_group_index(a.team->get_group()), gb = doc.get_group_index(b.team->get_group());
    if (ga != gb) {
        return ga < gb;
    }
    if (a.team != b.team) {
        return a.team->get_group()->get_team_index(a.team) < b.team->get_group()->get_team_index(b.team);
    }
    return a.stage < b.stage;
}

void Dlg_penalty_list::insert_sorted(const Inc_dec_win_pt_info& entry)
{
    // Walks past every entry that the new one is not before, so a new entry lands after those
    // equal to it: adding leg 3 to a team holding legs 1 and 3 puts it after the existing leg 3.
    std::size_t at = 0;
    while (at < entries_.size() && !is_before(entry, entries_[at])) {
        ++at;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), entry);
    insert_row(static_cast<int>(at), entry);
}

void Dlg_penalty_list::insert_row(int row, const Inc_dec_win_pt_info& entry)
{
    list_.insert_item(row, entry.team->get_group()->get_name(), -1, -1);
    list_.set_item(row, 1, entry.team->get_name());
    write_cells(row, entry);
}

void Dlg_penalty_list::write_cells(int row, const Inc_dec_win_pt_info& entry)
{
    // Leg 0 shows as "総合"; the points always carry a sign, so 3 reads "+3" and -2 reads "-2".
    list_.set_item(row, 2, entry.stage == 0 ? Bcl_str("総合") : Bcl_str(static_cast<uint32_t>(entry.stage), 2));
    Bcl_str points;
    points.format("%+d", entry.points);
    list_.set_item(row, 3, points);
    list_.set_item(row, 4, entry.note);
}

int Dlg_penalty_list::selected_row() const
{
    // Searches from -1, that is from the top; the result is -1 when nothing is selected, which
    // every handler treats as no row.
    return list_.get_next_item(-1, LVNI_SELECTED);
}

void Dlg_penalty_list::on_add(WPARAM, LPARAM)
{
    // Without set_data the editor starts a new adjustment; on OK it enters the working list in its
    // sorted place.
    Dlg_penalty dlg(this);
    if (dlg.do_modal() != IDOK) {
        return;
    }
    insert_sorted(Inc_dec_win_pt_info{dlg.get_team(), dlg.get_stage(), dlg.get_win_pt(), dlg.get_note()});
}

void Dlg_penalty_list::on_change(WPARAM, LPARAM)
{
    int row = selected_row();
    // A double click and the menu key reach here with no selection too; then nothing happens.
    if (row < 0 || row >= static_cast<int>(entries_.size())) {
        return;
    }
    Inc_dec_win_pt_info& entry = entries_[static_cast<std::size_t>(row)];
    Dlg_penalty dlg(this);
    dlg.set_data(entry.team, entry.stage, entry.points, entry.note);
    if (dlg.do_modal() != IDOK) {
        return;
    }
    // Same leg: the entry keeps its place, so points and note are updated in place and only the
    // cells are rewritten; the team cannot differ, as the editor keeps it.
    if (dlg.get_stage() == entry.stage) {
        entry.points = dlg.get_win_pt();
        entry.note = dlg.get_note();
        write_cells(row, entry);
        return;
    }
    // Another leg: the entry moves to the place its leg gives it.
    list_.delete_item(row);
    // The row and the entry go together, so the two are in step again before insert_sorted looks
    // for the new place.
    entries_.erase(entries_.begin() + row);
    insert_sorted(Inc_dec_win_pt_info{dlg.get_team(), dlg.get_stage(), dlg.get_win_pt(), dlg.get_note()});
}

void Dlg_penalty_list::on_delete(WPARAM, LPARAM)
{
    int row = selected_row();
    if (row < 0 || row >= static_cast<int>(entries_.size())) {
        return;
    }
    list_.delete_item(row);
    entries_.erase(entries_.begin() + row);
}

void Dlg_penalty_list::show_popup(POINT client_point)
{
    bool chosen = selected_row() >= 0;
    Bcl_menu::popup(*this, "IDM_POPUP_LV", client_point, [chosen](Bcl_menu& menu) {
        menu.enable_item(ID_LIST_CHANGE, chosen);
        menu.enable_item(ID_LIST_DELETE, chosen);
    });
}

void Dlg_penalty_list::on_notify(WPARAM wParam, LPARAM lParam)
{
    // For WM_NOTIFY, wParam is the sending control's identifier; notifications from other controls
    // are ignored.
    if (wParam != IDC_PENALTY_LIST) {
        return;
    }
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    switch (hdr->code) {
    case NM_RCLICK:
        return show_popup(cursor_point(*this));
    case NM_DBLCLK:
        return on_change(0, 0);
    case LVN_KEYDOWN:
        // For LVN_KEYDOWN the header is the start of an NMLVKEYDOWN, which carries the virtual
        // key.
        return on_list_key(reinterpret_cast<NMLVKEYDOWN*>(lParam)->wVKey);
    }
}

void Dlg_penalty_list::on_list_key(WORD key)
{
    if (key == VK_APPS) {
        // The menu key opens the same menu as a right click, placed by menu_key_point from the
        // list and the selected row, which is -1 when none is selected.
        show_popup(menu_key_point(list_, *this, selected_row()));
    }
}

// Every team gets the working entries that name it, in their order; only
// the teams whose adjustments differ are written, and the observers hear
// of it once, so an OK that changed nothing leaves the document unmodified.
void Dlg_penalty_list::on_ok(WPARAM, LPARAM)
{
    Data_mgr& doc = Data_mgr::get_instance();
    bool changed = false;
    for (int g = 0; g < doc.get_group_count(); ++g) {
        Group* group = doc.get_group(g);
        for (int t = 0; t < group->get_team_count(); ++t) {
            Team* team = group->get_team(t);
            std::vector<Inc_dec_win_pt> list;
            for (const Inc_dec_win_pt_info& e : entries_) {
                if (e.team == team) {
                    list.push_back(Inc_dec_win_pt{e.stage, e.points, e.note});
                }
            }
            if (same(list, team->get_inc_dec_win_pts())) {
                continue;
            }
            doc.set_inc_dec_win_pts(team, list);
            changed = true;
        }
    }
    if (changed) {
        doc.notify(true);
    }
    end(IDOK);
}

void Dlg_penalty_list::on_cancel(WPARAM, LPARAM)
{
    end(0);
}
