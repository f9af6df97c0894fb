#include "standings/scenario_builder.h"

#include <algorithm>

#include "model/data_mgr.h"
#include "model/game.h"
#include "model/group.h"
#include "model/sort.h"
#include "model/team.h"

namespace {

bool is_member(const std::vector<const Team*>& set, const Team* t)
{
    return std::find(set.begin(), set.end(), t) != set.end();
}

// The first game of the list between a and b, either way round, or the end.
std::vector<const Game*>::iterator find_pair(std::vector<const Game*>& games, const Team* a, const Team* b)
{
    return std::find_if(games.begin(), games.end(), [a, b](const Game* g) {
        return (g->get_home() == a && g->get_away() == b) || (g->get_home() == b && g->get_away() == a);
    });
}

}  // namespace

void split_games_by_teams(Group* group, const Disp_stage& stage, Target_game& games, const Team* s,
                          const std::vector<const Team*>& set)
{
    games = Target_game();
    int first = get_first_selected_stage(group, stage);
    int count = get_selected_stage_count(group, stage);
    for (int m = first; m < first + count; ++m) {
        for (int i = 0, n = group->get_stage_game_count(m); i < n; ++i) {
            const Game* g = group->get_game(m, i);
            if (g->get_result() != RESULT_NONE) {
                continue;
            }
            bool home_in = is_member(set, g->get_home());
            bool away_in = is_member(set, g->get_away());
            if (g->get_home() == s) {
                (away_in ? games.own_vs_member : games.own_vs_other).push_back(g);
            } else if (g->get_away() == s) {
                (home_in ? games.own_vs_member : games.own_vs_other).push_back(g);
            } else if (home_in && away_in) {
                games.member_vs_member.push_back(g);
            } else if (home_in || away_in) {
                games.member_vs_other.push_back(g);
            }
        }
    }
}

void Scenario_builder::Candidates::add(const Team* t, int count)
{
    teams.push_back(t);
    left.push_back(count);
}

void Scenario_builder::Candidates::take(const Team* t, int count)
{
    auto it = std::find(teams.begin(), teams.end(), t);
    if (it == teams.end()) {
        return;
    }
    size_t i = it - teams.begin();
    left[i] -= count;
    if (left[i] <= 0) {
        teams.erase(it);
        left.erase(left.begin() + i);
    }
}

Scenario_builder::Scenario_builder(Side side, Group* group, const Disp_stage& stage, const Sort* rule)
    : side(side), group(group), stage(stage), rule(rule)
{
}

void Scenario_builder::win(const Game* g, const Team* winner) const
{
    // Tentative results are written through the document, which owns the game.
    Game* game = const_cast<Game*>(g);
    if (g->get_home() == winner) {
        Data_mgr::get_instance().set_tmp_result(game, group, 1, 0, RESULT_NORMAL);
    } else {
        Data_mgr::get_instance().set_tmp_result(game, group, 0, 1, RESULT_NORMAL);
    }
}

void Scenario_builder::draw(const Game* g) const
{
    Data_mgr::get_instance().set_tmp_result(const_cast<Game*>(g), group, 0, 0, RESULT_DRAW);
}

bool Scenario_builder::draw_test(const Team* s, const Game* g) const
{
    if (!rule) {
        return false;
    }
    return side == WORST_FOR_SUBJECT ? rule->compare_le_both(stage, s, g->get_home(), g->get_away())
                                     : rule->compare_ge_both(stage, s, g->get_home(), g->get_away());
}

void Scenario_builder::assign(const Game* g, const Team* s) const
{
    if (draw_test(s, g)) {
        draw(g);
    } else if (rule && rule->compare(stage, g->get_home(), g->get_away()) == 1) {
        win(g, g->get_away());
    } else {
        win(g, g->get_home());
    }
}

const Team* Scenario_builder::weakest(const std::vector<const Team*>& teams) const
{
    return rule ? rule->get_min_team(stage, teams) : nullptr;
}

const Team* Scenario_builder::strongest(const std::vector<const Team*>& teams) const
{
    return rule ? rule->get_max_team(stage, teams) : nullptr;
}

std::vector<const Team*> Scenario_builder::partners(const Team* x, const std::vector<const Team*>& set) const
{
    std::vector<const Team*> list;
    for (const Team* v : set) {
        if (v != x && v->get_target_valid_game_count(x, stage) - v->get_target_tmp_played_count(x, stage) >= 1) {
            list.push_back(v);
        }
    }
    return list;
}

void Scenario_builder::set_member_vs_other(const Target_game& games, const std::vector<const Team*>& set) const
{
    for (const Game* g : games.member_vs_other) {
        bool home_in = is_member(set, g->get_home());
        const Team* member = home_in ? g->get_home() : g->get_away();
        const Team* other = home_in ? g->get_away() : g->get_home();
        win(g, side == WORST_FOR_SUBJECT ? member : other);
    }
}

int Scenario_builder::set_own_vs_other(const Target_game& games, int w, const Team* s) const
{
    for (const Game* g : games.own_vs_other) {
        const Team* other = g->get_home() == s ? g->get_away() : g->get_home();
        // Clinch: s wins the first w games; elimination: s loses the first w.
        bool first_w = w > 0;
        if (first_w) {
            --w;
        }
        bool s_wins = side == WORST_FOR_SUBJECT ? first_w : !first_w;
        win(g, s_wins ? s : other);
    }
    return w;
}

void Scenario_builder::set_own_vs_member(const Target_game& games, int w, const Team* s,
                                         const std::vector<const Team*>& set) const
{
    std::vector<const Game*> copy = games.own_vs_member;
    if (w > 0) {
        Candidates candidates;
        for (const Team* m : set) {
            int left = s->get_target_valid_game_count(m, stage) - s->get_target_played_count(m, stage);
            if (left >= 1) {
                candidates.add(m, left);
            }
        }
        for (int i = 0; i < w; ++i) {
            // Clinch: s beats the strongest member; elimination: the weakest beats s.
            const Team* t = side == WORST_FOR_SUBJECT ? strongest(candidates.teams) : weakest(candidates.teams);
            if (!t) {
                continue;
            }
            auto it = find_pair(copy, s, t);
            if (it == copy.end()) {
                continue;
            }
            win(*it, side == WORST_FOR_SUBJECT ? s : t);
            copy.erase(it);
            candidates.take(t, 1);
        }
    }
    for (const Game* g : copy) {
        const Team* member = g->get_home() == s ? g->get_away() : g->get_home();
        win(g, side == WORST_FOR_SUBJECT ? member : s);
    }
}

void Scenario_builder::set_member_vs_member(const Target_game& games, const Team* s,
                                            const std::vector<const Team*>& set) const
{
    std::vector<const Game*> copy = games.member_vs_member;
    Candidates a;
    for (const Team* m : set) {
        int left = m->get_valid_game_count(stage) - m->get_tmp_played_count(stage);
        if (left >= 1) {
            a.add(m, left);
        }
    }
    bool worst = side == WORST_FOR_SUBJECT;
    // The team a phase works on (clinch: the weakest, lifted by wins over the
    // strongest; elimination: the strongest, held down by losses to the
    // weakest) and the partner it is paired with.
    auto focus = [&](const std::vector<const Team*>& teams) { return worst ? weakest(teams) : strongest(teams); };
    auto partner_of = [&](const std::vector<const Team*>& teams) { return worst ? strongest(teams) : weakest(teams); };

    // Levelling: while the gap between the strongest and the weakest candidate
    // is a win or more. An iteration that assigns nothing ends the phase.
    while (!copy.empty()) {
        const Team* x = focus(a.teams);
        const Team* y = partner_of(a.teams);
        if (x == y) {
            break;
        }
        const Team* stronger = worst ? y : x;
        const Team* weaker = worst ? x : y;
        if (rule->get_difference(stage, stronger, weaker) < 1) {
            break;
        }
        const Team* z = partner_of(partners(x, set));
        auto it = z ? find_pair(copy, x, z) : copy.end();
        if (it == copy.end()) {
            break;
        }
        assign(*it, s);
        copy.erase(it);
        a.take(x, 1);
        a.take(z, 1);
    }

    // Pairs with two or more games left share them out, one win each.
    for (const Team* ta : set) {
        for (const Team* tb : set) {
            int n = ta->get_target_valid_game_count(tb, stage) - ta->get_target_tmp_played_count(tb, stage);
            while (n >= 2) {
                auto it = find_pair(copy, ta, tb);
                if (it != copy.end()) {
                    if (draw_test(s, *it)) {
                        draw(*it);
                    } else {
                        win(*it, ta);
                    }
                    copy.erase(it);
                }
                it = find_pair(copy, ta, tb);
                if (it != copy.end()) {
                    if (draw_test(s, *it)) {
                        draw(*it);
                    } else {
                        win(*it, tb);
                    }
                    copy.erase(it);
                }
                a.take(ta, 2);
                a.take(tb, 2);
                n -= 2;
            }
        }
    }

    // The rest, one game at a time from the focus team; an iteration that
    // assigns nothing ends the phase.
    while (!copy.empty()) {
        const Team* x = focus(a.teams);
        const Team* z = x ? partner_of(partners(x, set)) : nullptr;
        auto it = z ? find_pair(copy, x, z) : copy.end();
        if (it == copy.end()) {
            break;
        }
        assign(*it, s);
        copy.erase(it);
        a.take(x, 1);
        a.take(z, 1);
    }

    // What no phase could pair (a first rule that names no team, or counters
    // that disagree with the games): each game once, by the same test.
    for (const Game* g : copy) {
        assign(g, s);
    }
}

void Scenario_builder::make_scenario(const Target_game& games, int w, const Team* s,
                                     const std::vector<const Team*>& set) const
{
    set_member_vs_other(games, set);
    int left = set_own_vs_other(games, w, s);
    set_own_vs_member(games, left, s, set);
    set_member_vs_member(games, s, set);
}
