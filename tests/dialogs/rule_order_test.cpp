// What may be done to the settings dialog's tie-break rules: the cases of
// the rule menu and of dragging, and random sequences of every operation
// the dialog offers, after each of which the first rule is still not a
// head-to-head rule (once it was not), no rule stands twice and the last
// rule is still there.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "dialogs/rule_order.h"
#include "model/sort_mgr.h"

namespace {

const Sort* rule(int number)
{
    return Sort_mgr::get_instance().get_sort(number);
}

// Each rule is inserted at the current count, so the Conf keeps the rules in the vector's order.
Conf with_rules(const std::vector<int>& numbers)
{
    Conf conf;
    for (int n : numbers) {
        conf.insert_sort(conf.get_sort_count(), rule(n));
    }
    return conf;
}

// Rules are turned back into their numbers through get_sort_index, so the expectations can be
// written as plain integer vectors.
std::vector<int> numbers_of(const std::vector<const Sort*>& rules)
{
    std::vector<int> out;
    for (const Sort* r : rules) {
        out.push_back(Sort_mgr::get_instance().get_sort_index(r));
    }
    return out;
}

std::vector<int> numbers_of(const Rule_order& order)
{
    std::vector<int> out;
    for (int i = 0; i < order.count(); ++i) {
        out.push_back(Sort_mgr::get_instance().get_sort_index(order.at(i)));
    }
    return out;
}

// In the cases below, numbers 0 to 5 act as whole-team rules and 6 to 13 as head-to-head rules.
const std::vector<int> all_rules = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
const std::vector<int> whole_team_rules = {0, 1, 2, 3, 4, 5};

}  // namespace

// A selection of -1 means no row. With {0, 6}, deleting row 0 would leave 6 first, so it is
// refused. Adding at row 0 of {0} is limited to whole-team rules because the new rule would stand
// first, while adding with nothing selected goes to the end and allows any missing rule.
TEST(Rule_order_test, TheMenuOffersWhatKeepsTheFirstRuleFreeOfHeadToHeadRules)
{
    struct Case {
        const char* name;
        std::vector<int> rules;
        int selected;
        bool menu;
        bool add;
        bool change;
        bool remove;
        std::vector<int> add_candidates;
    } cases[] = {
        {"a new competition: only adding, whole-team rules", {}, -1, true, true, false, false, whole_team_rules},
        {"all fourteen and nothing selected: no menu", all_rules, -1, false, false, false, false, {}},
        {"all fourteen and a row selected: no adding", all_rules, 3, true, false, true, true, {}},
        {"a single rule cannot be deleted", {0}, 0, true, true, true, false, {1, 2, 3, 4, 5}},
        {"nothing selected adds at the end, head-to-head allowed", {0}, -1, true, true, false, false,
            {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"the first rule before a head-to-head one stays", {0, 6}, 0, true, true, true, false, {1, 2, 3, 4, 5}},
        {"the head-to-head rule itself may go", {0, 6}, 1, true, true, true, true,
            {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13}},
        {"every whole-team rule in: nothing to add first", {0, 1, 2, 3, 4, 5}, 0, true, false, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Conf conf = with_rules(c.rules);
        Rule_order order(conf);
        EXPECT_EQ(order.shows_menu(c.selected), c.menu);
        EXPECT_EQ(order.can_add(c.selected), c.add);
        EXPECT_EQ(order.can_change(c.selected), c.change);
        EXPECT_EQ(order.can_delete(c.selected), c.remove);
        EXPECT_EQ(numbers_of(order.add_candidates(c.selected)), c.add_candidates);
    }
}

TEST(Rule_order_test, ChangingOffersTheRuleItselfAndTheMissingOnes)
{
    Conf conf = with_rules({0, 6, 3});
    Rule_order order(conf);
    // For row 0 only whole-team rules are offered: rule 0 itself plus the missing 1, 2, 4 and 5.
    // Rule 3 is already present. Row 1 also offers itself (6) and every missing head-to-head rule,
    // but not 0 or 3, which are used.
    EXPECT_EQ(numbers_of(order.change_candidates(0)), (std::vector<int>{0, 1, 2, 4, 5}));
    EXPECT_EQ(numbers_of(order.change_candidates(1)), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // A file whose first rule is head-to-head and holds every whole-team
    // rule leaves nothing to change the first rule to.
    Conf old = with_rules({6, 0, 1, 2, 3, 4, 5});
    // Even rule 6 itself is not offered at row 0, because it is head-to-head.
    EXPECT_TRUE(Rule_order(old).change_candidates(0).empty());
}

// Dropping onto a later row lands after the target, and onto an earlier row before it. In {0, 6,
// 1}, row 0 cannot be dragged at all because 6 would move up first. A head-to-head first rule that
// is already there stays as long as it is not the one moved.
TEST(Rule_order_test, DropsLandBeforeOrAfterTheTargetAndNeverPutAHeadToHeadRuleFirst)
{
    struct Case {
        const char* name;
        std::vector<int> rules;
        int from;
        int to;
        bool drag;
        bool drop;
        std::vector<int> after;
    } cases[] = {
        {"A onto C: after C", {0, 1, 2}, 0, 2, true, true, {1, 2, 0}},
        {"C onto A: before A", {0, 1, 2}, 2, 0, true, true, {2, 0, 1}},
        {"onto itself: nothing", {0, 1, 2}, 1, 1, true, false, {0, 1, 2}},
        {"a head-to-head rule onto the first row", {0, 6}, 1, 0, true, false, {0, 6}},
        {"the first rule away from a head-to-head second", {0, 6, 1}, 0, 2, false, false, {0, 6, 1}},
        {"the first rule away from a whole-team second", {0, 1, 6}, 0, 2, true, true, {1, 6, 0}},
        {"below a head-to-head first rule of an old file", {6, 0, 1}, 2, 1, true, true, {6, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Conf conf = with_rules(c.rules);
        Rule_order order(conf);
        EXPECT_EQ(order.can_drag(c.from), c.drag);
        EXPECT_EQ(order.can_drop(c.from, c.to), c.drop);
        // move runs only when the drop is allowed, so each refused case expects its starting order
        // unchanged.
        if (order.can_drop(c.from, c.to)) {
            order.move(c.from, c.to);
        }
        EXPECT_EQ(numbers_of(order), c.after);
    }
}

// Any operation the dialog allows, at any row, in any order: adding at the
// selected row or the end, changing, deleting, and dropping any row on any
// row (the selection may change while a rule is dragged).
TEST(Rule_order_test, RandomSequencesKeepTheFirstRuleFreeOfHeadToHeadRules)
{
    // Each seed gives a repeatable run of 60 random steps, and SCOPED_TRACE names the seed of any
    // failure.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        // Half the runs start from an old file's order, possibly with a
        // head-to-head rule first.
        std::vector<int> start;
        if (seed % 2 == 0) {
            std::vector<int> shuffled = all_rules;
            std::shuffle(shuffled.begin(), shuffled.end(), random);
            // Even seeds start from the first 0 to 7 rules of a shuffled list. Odd seeds start
            // empty.
            start.assign(shuffled.begin(), shuffled.begin() + pick(8));
        }
        Conf conf = with_rules(start);
        Rule_order order(conf);
        // Starting with a head-to-head rule first is allowed, as from an old file. The check only
        // applies once the first rule is not head-to-head (see the last step).
        bool sound = order.count() == 0 || !order.at(0)->is_target();
        for (int step = 0; step < 60; ++step) {
            int n = order.count();
            // The selection ranges from -1 (no row) to the last row, and each of the four
            // operations is equally likely.
            int selected = pick(n + 1) - 1;
            switch (pick(4)) {
            case 0:
                // As the dialog does, adding is tried only when the menu would show and adding is
                // allowed.
                if (order.shows_menu(selected) && order.can_add(selected)) {
                    std::vector<const Sort*> c = order.add_candidates(selected);
                    order.add(order.add_place(selected), c[static_cast<std::size_t>(pick(static_cast<int>(c.size())))]);
                }
                break;
            case 1:
                // Change candidates can be empty, as with the old file above, so they are checked
                // before one is picked.
                if (order.can_change(selected) && !order.change_candidates(selected).empty()) {
                    std::vector<const Sort*> c = order.change_candidates(selected);
                    order.change(selected, c[static_cast<std::size_t>(pick(static_cast<int>(c.size())))]);
                }
                break;
            case 2:
                if (order.can_delete(selected)) {
                    order.remove(selected);
                }
                break;
            default:
                // pick takes a remainder by n, so an empty order must not reach it.
                if (n > 0) {
                    int from = pick(n), to = pick(n);
                    if (order.can_drop(from, to)) {
                        order.move(from, to);
                    }
                }
                break;
            }
            // An order that had a rule before the step must still have one after it, because the
            // last rule cannot be deleted.
            if (n > 0) {
                ASSERT_GT(order.count(), 0) << "step " << step << ": the last rule went";
            }
            // The rules are compared as pointers, so the same rule appearing twice shows up as a
            // failed insert.
            std::set<const Sort*> seen;
            for (int i = 0; i < order.count(); ++i) {
                ASSERT_TRUE(seen.insert(order.at(i)).second) << "step " << step << ": a rule twice";
            }
            bool target_first = order.count() > 0 && order.at(0)->is_target();
            if (sound) {
                ASSERT_FALSE(target_first) << "step " << step << ": a head-to-head rule first";
            }
            // Once the first rule is not head-to-head, sound stays true for the rest of the run.
            sound = sound || !target_first;
        }
    }
}
