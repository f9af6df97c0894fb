#pragma once
// What may be done to the tie-break rules of the settings dialog's working
// copy, and doing it. The first rule is never a head-to-head rule (the
// standings need a rule over every team to start from), no rule stands
// twice, and the last rule is never deleted. Rows count from 0; `selected`
// is the list's selected row, -1 for none.
#include <vector>

#include "model/conf.h"
#include "model/sort.h"

class Rule_order {
public:
    explicit Rule_order(Conf& conf) : conf_(conf) {}

    int count() const { return conf_.get_sort_count(); }
    const Sort* at(int row) const { return conf_.get_sort(row); }

    // The pop-up menu: none when nothing is selected and no rule is left to add.
    bool shows_menu(int selected) const;
    // Where a rule added now goes: before the selected row, else at the end.
    int add_place(int selected) const { return selected >= 0 ? selected : count(); }
    bool can_add(int selected) const { return !add_candidates(selected).empty(); }
    bool can_change(int selected) const;
    bool can_delete(int selected) const;
    bool can_drag(int row) const;
    // A drop of row `dragged` on row `target`: it lands before a target
    // above it and after one below it.
    bool can_drop(int dragged, int target) const;

    // In rule-number order: the rules not in the list (for a change, the
    // selected rule as well), without head-to-head rules for the first place.
    std::vector<const Sort*> add_candidates(int selected) const;
    std::vector<const Sort*> change_candidates(int selected) const;

    void add(int place, const Sort* rule) { conf_.insert_sort(place, rule); }
    void change(int row, const Sort* rule) { conf_.set_sort(row, rule); }
    void remove(int row) { conf_.erase_sort(row); }
    void move(int from, int to);

private:
    bool contains(const Sort* rule) const;
    bool valid(int row) const { return row >= 0 && row < count(); }
    // With row `row` gone, the first rule would be head-to-head.
    bool leaves_target_first(int row) const;

    Conf& conf_;
};
