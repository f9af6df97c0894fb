// The settings dialog's two lists: the tie-break rules (917) and the
// groups (919), their pop-up menu, the rule, group and team dialogs they
// open, and dragging rules into another order. Nothing here touches the
// document; OK of the dialog writes the result.
#include "dialogs/dlg_conf.h"
#include "dialogs/dlg_group.h"
#include "dialogs/dlg_sort.h"
#include "dialogs/list_popup.h"
#include "resources/resource.h"
#include "window/bcl_menu.h"

// Routes the notifications of the two lists by control id and keeps that id in notify_id_, so that
// the Add, Change and Delete commands arriving later from the pop-up menu act on the list that
// raised the last notification. Rule edits ask rules_ where a rule may be added, changed, deleted,
// dragged or dropped, then change the list view row for row to match it. Group edits work on
// groups_, whose order is the list's row order. A drag is begun by LVN_BEGINDRAG, followed by
// mouse moves and timer ticks, ended by the left button coming up, and cancelled by the right
// button or Escape.
void Dlg_conf::on_notify(WPARAM, LPARAM lParam)
{
    const auto& hdr = *reinterpret_cast<const NMHDR*>(lParam);
    // This is stored before anything else runs, because a later ID_LIST_* command carries no list
    // id. A notification from any other control also overwrites it, and then none of the three
    // commands acts.
    notify_id_ = static_cast<int>(hdr.idFrom);
    if (notify_id_ == IDC_CONF_SORTS) {
        on_rule_notify(hdr, lParam);
    } else if (notify_id_ == IDC_CONF_GROUPS) {
        on_group_notify(hdr, lParam);
    } else {
        set_unhandled();
    }
}

void Dlg_conf::on_rule_notify(const NMHDR& hdr, LPARAM lParam)
{
    switch (hdr.code) {
    case NM_RCLICK:
        show_rule_menu(cursor_point(*this));
        break;
    case NM_DBLCLK:
        change_rule();
        break;
    case LVN_KEYDOWN: {
        WORD key = reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey;
        if (key == VK_APPS) {
            // The menu key opens the menu at a point taken from the selected row rather than the
            // cursor; menu_key_point receives -1 when no row is selected.
            show_rule_menu(menu_key_point(rule_list_, *this, rule_list_.get_next_item(-1, LVNI_SELECTED)));
        } else {
            // Other keys are passed to on_key_down, so Escape pressed while the rule list has
            // focus cancels a drag.
            on_key_down(key, 0);
        }
        break;
    }
    case LVN_BEGINDRAG:
        begin_drag();
        break;
    default:
        break;
    }
}

void Dlg_conf::on_group_notify(const NMHDR& hdr, LPARAM lParam)
{
    switch (hdr.code) {
    case NM_RCLICK:
        show_group_menu(cursor_point(*this));
        break;
    case NM_DBLCLK:
        change_group();
        break;
    case LVN_KEYDOWN:
        // The group list has no dragging, so only the menu key matters here and other keys are not
        // passed on.
        if (reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey == VK_APPS) {
            show_group_menu(menu_key_point(group_list_, *this, group_list_.get_next_item(-1, LVNI_SELECTED)));
        }
        break;
    default:
        break;
    }
}

// The commands act on the list that opened the menu.
void Dlg_conf::on_add(WPARAM, LPARAM)
{
    if (notify_id_ == IDC_CONF_SORTS) {
        add_rule();
    } else if (notify_id_ == IDC_CONF_GROUPS) {
        add_group();
    }
}

void Dlg_conf::on_change(WPARAM, LPARAM)
{
    if (notify_id_ == IDC_CONF_SORTS) {
        change_rule();
    } else if (notify_id_ == IDC_CONF_GROUPS) {
        change_group();
    }
}

void Dlg_conf::on_delete(WPARAM, LPARAM)
{
    if (notify_id_ == IDC_CONF_SORTS) {
        delete_rule();
    } else if (notify_id_ == IDC_CONF_GROUPS) {
        delete_group();
    }
}

void Dlg_conf::show_rule_menu(POINT client_point)
{
    // s is -1 when nothing is selected; rules_ decides from it both whether the menu opens at all
    // and which of its items are enabled.
    int s = rule_list_.get_next_item(-1, LVNI_SELECTED);
    if (!rules_.shows_menu(s)) {
        return;
    }
    Bcl_menu::popup(*this, "IDM_POPUP_LV", client_point, [&](Bcl_menu& menu) {
        menu.enable_item(ID_LIST_ADD, rules_.can_add(s));
        menu.enable_item(ID_LIST_CHANGE, rules_.can_change(s));
        menu.enable_item(ID_LIST_DELETE, rules_.can_delete(s));
    });
}

void Dlg_conf::add_rule()
{
    int s = rule_list_.get_next_item(-1, LVNI_SELECTED);
    // The insertion place and the candidates are both taken from the selection at the moment the
    // command runs, before the dialog opens.
    int place = rules_.add_place(s);
    Dlg_sort dlg(this);
    for (const Sort* rule : rules_.add_candidates(s)) {
        dlg.add_sort(rule);
    }
    if (dlg.do_modal() != IDOK) {
        return;
    }
    rules_.add(place, dlg.get_sort());
    rule_list_.insert_item(place, dlg.get_sort()->get_name(), -1, -1);
    // This also brings the following row into view when there is one: with 3 rules and place 1,
    // the count becomes 4 and row 2 is made visible.
    if (place + 1 < rules_.count()) {
        rule_list_.ensure_visible(place + 1, false);
    }
    check_ok();
}

void Dlg_conf::change_rule()
{
    int s = rule_list_.get_next_item(-1, LVNI_SELECTED);
    if (!rules_.can_change(s)) {
        return;
    }
    Dlg_sort dlg(this);
    for (const Sort* rule : rules_.change_candidates(s)) {
        dlg.add_sort(rule);
    }
    // The dialog opens with the current rule already chosen.
    dlg.set_sort(rules_.at(s));
    if (dlg.do_modal() != IDOK) {
        return;
    }
    // The model and the row change at the same index, so row s keeps naming rules_.at(s).
    rules_.change(s, dlg.get_sort());
    rule_list_.set_item_text(s, 0, dlg.get_sort()->get_name());
}

void Dlg_conf::delete_rule()
{
    int s = rule_list_.get_next_item(-1, LVNI_SELECTED);
    if (!rules_.can_delete(s)) {
        return;
    }
    // The rule is removed before the row, and both use the same index s.
    rules_.remove(s);
    rule_list_.delete_item(s);
}

void Dlg_conf::show_group_menu(POINT client_point)
{
    int s = group_list_.get_next_item(-1, LVNI_SELECTED);
    int count = static_cast<int>(groups_.size());
    // With no selection and the list full, Add, Change and Delete would all be disabled, so no
    // menu is shown.
    if (s < 0 && count >= max_groups) {
        return;
    }
    // Delete is allowed only for a selected row inside groups_ whose group has no games.
    bool deletable = s >= 0 && s < count && !groups_[static_cast<std::size_t>(s)].has_games;
    Bcl_menu::popup(*this, "IDM_POPUP_LV", client_point, [&](Bcl_menu& menu) {
        menu.enable_item(ID_LIST_ADD, count < max_groups);
        menu.enable_item(ID_LIST_CHANGE, s >= 0);
        menu.enable_item(ID_LIST_DELETE, deletable);
    });
}

void Dlg_conf::add_group()
{
    // The limit is checked here as well as in the menu.
    if (static_cast<int>(groups_.size()) >= max_groups) {
        return;
    }
    // A new group starts from a default record and is appended at the end, so after the push its
    // row is size() - 1.
    Dlg_group dlg(this, Group_info{});
    if (dlg.do_modal() != IDOK) {
        return;
    }
    groups_.push_back(dlg.get_group_info());
    int row = static_cast<int>(groups_.size()) - 1;
    group_list_.insert_item(row, groups_.back().name, -1, -1);
    group_list_.select_item(row);
    group_list_.ensure_visible(row, false);
    check_ok();
}

void Dlg_conf::change_group()
{
    int s = group_list_.get_next_item(-1, LVNI_SELECTED);
    if (s < 0 || s >= static_cast<int>(groups_.size())) {
        return;
    }
    // Dlg_group edits its own copy, so groups_ changes only after OK.
    Dlg_group dlg(this, groups_[static_cast<std::size_t>(s)]);
    if (dlg.do_modal() != IDOK) {
        return;
    }
    groups_[static_cast<std::size_t>(s)] = dlg.get_group_info();
    group_list_.set_item_text(s, 0, groups_[static_cast<std::size_t>(s)].name);
}

// A group that had a game stays: the document never drops a game.
void Dlg_conf::delete_group()
{
    int s = group_list_.get_next_item(-1, LVNI_SELECTED);
    if (s < 0 || s >= static_cast<int>(groups_.size()) || groups_[static_cast<std::size_t>(s)].has_games) {
        return;
    }
    groups_.erase(groups_.begin() + s);
    group_list_.delete_item(s);
    check_ok();
}

void Dlg_conf::begin_drag()
{
    int s = rule_list_.get_next_item(-1, LVNI_SELECTED);
    // A drag starts only from the selected rule, only when no drag is running, and only if rules_
    // lets that rule move.
    if (!drag_.is_dragging() && rules_.can_drag(s)) {
        drag_.begin(s);
    }
}

void Dlg_conf::on_mouse_move(WPARAM, LPARAM)
{
    if (!drag_.is_dragging()) {
        return;
    }
    LVHITTESTINFO hit = rule_list_.hit_test(drag_.mouse());
    // target is -1 off the rows; track receives the row under the mouse and whether rules_ would
    // accept a drop there.
    int target = (hit.flags & LVHT_ONITEM) ? hit.iItem : -1;
    drag_.track(target, target >= 0 && rules_.can_drop(drag_.get_dragged(), target));
}

// The further the mouse is above or below the list, the faster it scrolls.
void Dlg_conf::on_timer(WPARAM wParam, LPARAM)
{
    // Only drag_'s own timer ticks cause scrolling.
    if (!drag_.is_timer(wParam)) {
        return;
    }
    // The mouse position is in list client coordinates. At y = -30 the list scrolls by -30; with h
    // = 200 and y = 215 it scrolls by 15; between 0 and h it does not scroll.
    int y = drag_.mouse().y, h = rule_list_.get_client_height();
    if (y < 0) {
        rule_list_.scroll(0, y);
    } else if (y > h) {
        rule_list_.scroll(0, y - h);
    }
}

// The rule dragged is the one grabbed, and the drop is checked again as
// it lands: no drop ever puts a head-to-head rule first.
void Dlg_conf::on_lbutton_up(WPARAM, LPARAM)
{
    if (!drag_.is_dragging()) {
        return;
    }
    // from is read before drop() is called.
    int from = drag_.get_dragged();
    int to = drag_.drop();
    if (to < 0 || !rules_.can_drop(from, to)) {
        return;
    }
    // The name is read before move, because after the move index from holds a different rule.
    Bcl_str name = rules_.at(from)->get_name();
    rules_.move(from, to);
    // The row is deleted and reinserted at to, the same indices given to rules_.move.
    rule_list_.delete_item(from);
    rule_list_.insert_item(to, name, -1, -1);
    rule_list_.select_item(to);
}

void Dlg_conf::on_rbutton_down(WPARAM, LPARAM)
{
    // A right click during a drag abandons it without moving anything.
    drag_.cancel();
}

void Dlg_conf::on_key_down(WPARAM wParam, LPARAM)
{
    if (wParam == VK_ESCAPE) {
        drag_.cancel();
    }
}
