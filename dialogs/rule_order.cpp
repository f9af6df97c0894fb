/*
 * Reads and edits the working copy's rule list through Conf, and checks each edit against the full
 * rule set from Sort_mgr. The can_ checks and candidate lists are meant to be asked before the
 * matching edit: add, change, remove and move check nothing themselves.
 */
#include "dialogs/rule_order.h"

#include "model/sort_mgr.h"

bool Rule_order::contains(const Sort* rule) const
{
    for (int i = 0; i < count(); ++i) {
        if (at(i) == rule) {
            return true;
        }
    }
    return false;
}

bool Rule_order::leaves_target_first(int row) const
{
    return row == 0 && count() >= 2 && at(1)->is_target();
}

bool Rule_order::shows_menu(int selected) const
{
    // A selection allows change or delete; without one the menu can only add, which needs a rule
    // the list lacks.
    return selected >= 0 || count() < Sort_mgr::get_instance().get_sort_count();
}

bool Rule_order::can_change(int selected) const
{
    return valid(selected);
}

bool Rule_order::can_delete(int selected) const
{
    return valid(selected) && count() >= 2 && !leaves_target_first(selected);
}

bool Rule_order::can_drag(int row) const
{
    return valid(row) && !leaves_target_first(row);
}

// The rule the move makes first is checked, whichever row is dragged, so
// that no drop can put a head-to-head rule first.
bool Rule_order::can_drop(int dragged, int target) const
{
    if (!valid(dragged) || !valid(target) || dragged == target) {
        return false;
    }
    if (dragged != 0 && target != 0) {
        return true;
    }
    // In A, H, B with H head-to-head, dropping row 0 on row 2 would leave H first, so the check on
    // at(1) refuses it.
    return !(target == 0 ? at(dragged) : at(1))->is_target();
}

std::vector<const Sort*> Rule_order::add_candidates(int selected) const
{
    bool first = add_place(selected) == 0;
    std::vector<const Sort*> out;
    const Sort_mgr& rules = Sort_mgr::get_instance();
    for (int n = 0; n < rules.get_sort_count(); ++n) {
        const Sort* rule = rules.get_sort(n);
        if (!contains(rule) && !(first && rule->is_target())) {
            out.push_back(rule);
        }
    }
    return out;
}

std::vector<const Sort*> Rule_order::change_candidates(int selected) const
{
    std::vector<const Sort*> out;
    if (!valid(selected)) {
        return out;
    }
    const Sort_mgr& rules = Sort_mgr::get_instance();
    for (int n = 0; n < rules.get_sort_count(); ++n) {
        const Sort* rule = rules.get_sort(n);
        if ((rule == at(selected) || !contains(rule)) && !(selected == 0 && rule->is_target())) {
            out.push_back(rule);
        }
    }
    return out;
}

void Rule_order::move(int from, int to)
{
    // The rule is taken out first, so `to` counts in the shortened list: from 1 to 3 in A, B, C, D
    // gives A, C, D, B.
    const Sort* rule = at(from);
    conf_.erase_sort(from);
    conf_.insert_sort(to, rule);
}
