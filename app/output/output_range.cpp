/*
 * Gathers the games of a scope, the sorted distinct rounds or dates they carry, and whether any of
 * them is decided or undecided. fill_defaults turns this into the initial choices, and
 * rounds_up_to and rounds_from give the decided round numbers on one side of a bound.
 */
#include "app/output/output_range.h"

#include <set>

#include "model/data_mgr.h"

std::vector<const Game*> Output_range::collect_games(const Output_scope& scope)
{
    std::vector<const Game*> games;
    const Data_mgr& doc = Data_mgr::get_instance();
    const Group* group = scope.get_group();
    // Without a group, every game in the document is taken.
    if (!group) {
        for (int i = 0; i < doc.get_game_count(); ++i) {
            games.push_back(doc.get_game(i));
        }
        return games;
    }
    Disp_stage stage = scope.get_stage();
    int first = get_first_selected_stage(group, stage);
    int count = get_selected_stage_count(group, stage);
    // Takes count stages from first, stopping at the group's last stage even if count goes past
    // it.
    for (int leg = first; leg < first + count && leg < group->get_stage_count(); ++leg) {
        for (int i = 0; i < group->get_stage_game_count(leg); ++i) {
            games.push_back(group->get_game(leg, i));
        }
    }
    return games;
}

Date Output_range::shown_date(const Game& g)
{
    return g.get_date_in_mode(Data_mgr::get_instance().get_time_mode());
}

Output_range::Output_range(const Output_scope& scope) : kind_(scope.get_kind())
{
    if (kind_ != Output_scope::by_round && kind_ != Output_scope::by_date) {
        return;
    }
    std::set<Round> rounds;
    std::set<Date> dates;
    for (const Game* g : collect_games(scope)) {
        bool decided;
        if (kind_ == Output_scope::by_round) {
            decided = g->get_round().is_set();
            rounds.insert(g->get_round());
        } else {
            Date date = shown_date(*g);
            decided = date.is_set();
            dates.insert(date);
        }
        (decided ? has_decided_ : has_undecided_) = true;
    }
    // The sets make the values sorted and distinct.
    rounds_.assign(rounds.begin(), rounds.end());
    dates_.assign(dates.begin(), dates.end());
}

void Output_range::fill_defaults(Print_info& choices) const
{
    choices.include_undecided = has_undecided_;
    // With no decided game the range fields are left as they were.
    if (!has_decided_) {
        return;
    }
    if (kind_ == Output_scope::by_round) {
        choices.first_round = rounds_.front().get_number();
        // When the last value is unset, the one before it is used: rounds 1, 3 and an unset round
        // give 1 to 3. has_decided_ ensures that value exists.
        const Round& last = rounds_.back().is_set() ? rounds_.back() : rounds_[rounds_.size() - 2];
        choices.last_round = last.get_number();
    } else if (kind_ == Output_scope::by_date) {
        choices.first_date = dates_.front().get_date();
        const Date& last = dates_.back().is_set() ? dates_.back() : dates_[dates_.size() - 2];
        choices.last_date = last.get_date();
    }
}

std::vector<int> Output_range::rounds_up_to(int last) const
{
    std::vector<int> out;
    for (const Round& r : rounds_) {
        // Unset rounds are skipped; for example, rounds 1, 3 and 5 with last 3 give 1 and 3.
        if (r.is_set() && r.get_number() <= last) {
            out.push_back(r.get_number());
        }
    }
    return out;
}

std::vector<int> Output_range::rounds_from(int first) const
{
    std::vector<int> out;
    for (const Round& r : rounds_) {
        if (r.is_set() && r.get_number() >= first) {
            out.push_back(r.get_number());
        }
    }
    return out;
}
