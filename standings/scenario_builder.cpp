#include "standings/scenario_builder.h"

#include <algorithm>
#include <functional>

#include "model/data_mgr.h"
#include "model/game.h"
#include "model/group.h"
#include "model/sort.h"
#include "model/team.h"

namespace {

// The team's position in the set, or -1.
int position(const std::vector<const Team*>& set, const Team* t)
{
    auto it = std::find(set.begin(), set.end(), t);
    return it == set.end() ? -1 : static_cast<int>(it - set.begin());
}

// Files one unplayed game by its teams: whether each is s, and each one's
// position in the set (-1 outside it).
void add_game(Target_game& games, const Game* g, bool home_is_s, bool away_is_s, int home, int away)
{
    if (home_is_s || away_is_s) {
        int other = home_is_s ? away : home;
        if (other >= 0) {
            games.own_vs_member.push_back(g);
            games.own_vs_member_at.push_back(other);
        } else {
            games.own_vs_other.push_back(g);
        }
    } else if (home >= 0 && away >= 0) {
        games.member_vs_member.push_back(g);
        games.member_vs_member_at.push_back({home, away});
    } else if (home >= 0 || away >= 0) {
        games.member_vs_other.push_back(g);
        games.member_vs_other_at.push_back(home >= 0 ? home : away);
    }
}

// The first game of the list between a and b, either way round, or the end.
std::vector<const Game*>::iterator find_pair(std::vector<const Game*>& games, const Team* a, const Team* b)
{
    return std::find_if(games.begin(), games.end(), [a, b](const Game* g) {
        return (g->get_home() == a && g->get_away() == b) || (g->get_home() == b && g->get_away() == a);
    });
}

bool by_team(const std::pair<const Team*, int>& a, const std::pair<const Team*, int>& b)
{
    return std::less<const Team*>()(a.first, b.first);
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
            int home = position(set, g->get_home());
            int away = position(set, g->get_away());
            add_game(games, g, g->get_home() == s, g->get_away() == s, home, away);
        }
    }
}

Stage_games::Stage_games(const Group* group, const Disp_stage& stage)
    : stage(stage), team_count(group->get_team_count())
{
    for (int i = 0; i < team_count; ++i) {
        index.push_back({group->get_team(i), i});
    }
    std::sort(index.begin(), index.end(), by_team);
    int first = get_first_selected_stage(group, stage);
    int count = get_selected_stage_count(group, stage);
    for (int m = first; m < first + count; ++m) {
        for (int i = 0, n = group->get_stage_game_count(m); i < n; ++i) {
            const Game* g = group->get_game(m, i);
            if (g->get_result() == RESULT_NONE) {
                open.push_back({g, index_of(g->get_home()), index_of(g->get_away())});
            }
        }
    }
    pairs.resize(static_cast<size_t>(team_count) * team_count);
    for (int i = 0; i < team_count; ++i) {
        const Team* t = group->get_team(i);
        for (int j = 0; j < team_count; ++j) {
            std::vector<const Game*>& list = pairs[static_cast<size_t>(i) * team_count + j];
            for (int m = 0; m < t->get_stage_count(); ++m) {
                if (!stage.contains(m)) {
                    continue;
                }
                if (const Game* g = t->get_target_game(group->get_team(j), m)) {
                    list.push_back(g);
                }
            }
        }
    }
}

int Stage_games::index_of(const Team* t) const
{
    auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(t, -1), by_team);
    return it != index.end() && it->first == t ? it->second : -1;
}

const std::vector<const Game*>* Stage_games::find(const Team* t, const Team* o) const
{
    int i = index_of(t);
    int j = index_of(o);
    if (i < 0 || j < 0) {
        return nullptr;
    }
    return &pairs[static_cast<size_t>(i) * team_count + j];
}

int Stage_games::unassigned(int t, int o) const
{
    int n = 0;
    for (const Game* g : pairs[static_cast<size_t>(t) * team_count + o]) {
        n += !Game::is_played(g->get_result()) &&
             !(g->get_result() == RESULT_NONE && Game::is_played(g->get_tmp_result()));
    }
    return n;
}

int Stage_games::unplayed(const Team* t, const Team* o) const
{
    const std::vector<const Game*>* list = find(t, o);
    if (!list) {
        return t->get_target_valid_game_count(o, stage) - t->get_target_played_count(o, stage);
    }
    int n = 0;
    for (const Game* g : *list) {
        n += !Game::is_played(g->get_result());
    }
    return n;
}

int Stage_games::unassigned(const Team* t, const Team* o) const
{
    const std::vector<const Game*>* list = find(t, o);
    if (!list) {
        return t->get_target_valid_game_count(o, stage) - t->get_target_tmp_played_count(o, stage);
    }
    return unassigned(index_of(t), index_of(o));
}

void split_games_by_teams(const Stage_games& stage_games, Target_game& games, const Team* s,
                          const std::vector<const Team*>& set)
{
    // Emptied, not replaced: a search splits for every set it tests.
    games.own_vs_member.clear();
    games.member_vs_member.clear();
    games.own_vs_other.clear();
    games.member_vs_other.clear();
    games.own_vs_member_at.clear();
    games.member_vs_member_at.clear();
    games.member_vs_other_at.clear();
    // Per group index: the position in the set, or -1.
    std::vector<int> at(stage_games.get_team_count(), -1);
    for (size_t i = 0; i < set.size(); ++i) {
        int g = stage_games.index_of(set[i]);
        if (g >= 0) {
            at[g] = static_cast<int>(i);
        }
    }
    int subject = stage_games.index_of(s);
    for (const Stage_games::Open& o : stage_games.get_open_games()) {
        int home = o.home >= 0 ? at[o.home] : position(set, o.game->get_home());
        int away = o.away >= 0 ? at[o.away] : position(set, o.game->get_away());
        bool home_is_s = subject >= 0 ? o.home == subject : o.game->get_home() == s;
        bool away_is_s = subject >= 0 ? o.away == subject : o.game->get_away() == s;
        add_game(games, o.game, home_is_s, away_is_s, home, away);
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

Scenario_builder::Scenario_builder(Side side, Group* group, const Disp_stage& stage, const Sort* rule,
                                   const Stage_games* games_of_stage)
    : side(side), group(group), stage(stage), rule(rule), stage_games(games_of_stage)
{
    if (!stage_games) {
        own_stage_games = std::make_unique<Stage_games>(group, stage);
        stage_games = own_stage_games.get();
    }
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

void Scenario_builder::set_member_vs_other(const Target_game& games, const std::vector<const Team*>& set) const
{
    for (size_t k = 0; k < games.member_vs_other.size(); ++k) {
        const Game* g = games.member_vs_other[k];
        const Team* member = set[games.member_vs_other_at[k]];
        const Team* other = g->get_home() == member ? g->get_away() : g->get_home();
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
            int left = stage_games->unplayed(s, m);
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

namespace {

// The games among members still to assign, in list order, kept per pair of
// members (set positions) so that the first game of a pair and the number a
// pair has left come without a search. A pair's games that the head-to-head
// statistics count as unassigned are always among these, so a pair with
// fewer games here needs no statistic.
class Games_left {
public:
    Games_left(const std::vector<const Game*>& games, const std::vector<std::pair<int, int>>& at, size_t size)
        : games(games), size(size), taken(games.size(), false), start(size * size + 1, 0), heads(size * size, 0),
          order(games.size())
    {
        // The games' list positions grouped by pair, each pair in list order.
        std::vector<size_t> keys(games.size());
        for (size_t k = 0; k < games.size(); ++k) {
            keys[k] = key(at[k].first, at[k].second);
            ++start[keys[k] + 1];
        }
        for (size_t k = 0; k < size * size; ++k) {
            start[k + 1] += start[k];
        }
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (size_t k = 0; k < games.size(); ++k) {
            order[fill[keys[k]]++] = static_cast<int>(k);
        }
        left = games.size();
    }

    bool empty() const { return left == 0; }
    int between(size_t i, size_t j) const
    {
        size_t k = key(i, j);
        return start[k + 1] - start[k] - heads[k];
    }
    // The first game still left between the members at positions i and j,
    // either way round, or null; take() removes it.
    const Game* first(size_t i, size_t j) const
    {
        size_t k = key(i, j);
        int at = start[k] + heads[k];
        return at < start[k + 1] ? games[order[at]] : nullptr;
    }
    void take(size_t i, size_t j)
    {
        size_t k = key(i, j);
        taken[order[start[k] + heads[k]]] = true;
        ++heads[k];
        --left;
    }
    // The games left, in list order.
    std::vector<const Game*> rest() const
    {
        std::vector<const Game*> list;
        for (size_t k = 0; k < games.size(); ++k) {
            if (!taken[k]) {
                list.push_back(games[k]);
            }
        }
        return list;
    }

private:
    size_t key(size_t i, size_t j) const { return i < j ? i * size + j : j * size + i; }

    const std::vector<const Game*>& games;
    size_t size;
    std::vector<bool> taken;
    std::vector<int> start;
    std::vector<int> heads;
    std::vector<int> order;
    size_t left;
};

}  // namespace

void Scenario_builder::set_member_vs_member(const Target_game& games, const Team* s,
                                            const std::vector<const Team*>& set) const
{
    std::vector<int> group_index;
    for (const Team* m : set) {
        group_index.push_back(stage_games->index_of(m));
    }
    auto position = [&](const Team* t) {
        return static_cast<size_t>(std::find(set.begin(), set.end(), t) - set.begin());
    };
    Games_left copy(games.member_vs_member, games.member_vs_member_at, set.size());
    // A member's games against another that the statistics count as
    // unassigned are always among the games left between them; where the two
    // counts agree at the start, every game taken lowers both, so the count
    // of games left answers without a statistic.
    std::vector<char> counts_agree(set.size() * set.size(), 1);
    auto statistic = [&](size_t i, size_t j) {
        return group_index[i] >= 0 && group_index[j] >= 0 ? stage_games->unassigned(group_index[i], group_index[j])
                                                           : stage_games->unassigned(set[i], set[j]);
    };
    for (size_t i = 0; i < set.size(); ++i) {
        for (size_t j = 0; j < set.size(); ++j) {
            if (i != j && copy.between(i, j) > 0) {
                counts_agree[i * set.size() + j] = statistic(i, j) == copy.between(i, j);
            }
        }
    }
    auto unassigned = [&](size_t i, size_t j) {
        return counts_agree[i * set.size() + j] ? copy.between(i, j) : statistic(i, j);
    };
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
    // The members other than the one at position x with a game still to
    // assign against it.
    std::vector<const Team*> partners;
    auto find_partners = [&](size_t x) -> const std::vector<const Team*>& {
        partners.clear();
        for (size_t v = 0; v < set.size(); ++v) {
            if (v != x && unassigned(v, x) >= 1) {
                partners.push_back(set[v]);
            }
        }
        return partners;
    };
    // Assigns the first game left between x and its partner; false when
    // there is none.
    auto play = [&](const Team* x) {
        size_t xi = x ? position(x) : set.size();
        if (xi == set.size()) {
            return false;
        }
        const Team* z = partner_of(find_partners(xi));
        size_t zi = z ? position(z) : set.size();
        const Game* g = zi < set.size() ? copy.first(xi, zi) : nullptr;
        if (!g) {
            return false;
        }
        assign(g, s);
        copy.take(xi, zi);
        a.take(x, 1);
        a.take(z, 1);
        return true;
    };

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
        if (rule->get_difference(stage, stronger, weaker) < 1 || !play(x)) {
            break;
        }
    }

    // Pairs with two or more games left share them out, one win each.
    for (size_t i = 0; i < set.size(); ++i) {
        for (size_t j = 0; j < set.size(); ++j) {
            int n = unassigned(i, j);
            while (n >= 2) {
                for (const Team* winner : {set[i], set[j]}) {
                    if (const Game* g = copy.first(i, j)) {
                        if (draw_test(s, g)) {
                            draw(g);
                        } else {
                            win(g, winner);
                        }
                        copy.take(i, j);
                    }
                }
                a.take(set[i], 2);
                a.take(set[j], 2);
                n -= 2;
            }
        }
    }

    // The rest, one game at a time from the focus team; an iteration that
    // assigns nothing ends the phase.
    while (!copy.empty() && play(focus(a.teams))) {
    }

    // What no phase could pair (a first rule that names no team, or counters
    // that disagree with the games): each game once, by the same test.
    for (const Game* g : copy.rest()) {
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
