#include <random>
#include <string>

#include "standings/ranking.h"
#include "standings/ranking_tmp.h"
#include "tests/standings/minmax_fixture.h"

using Ranking_tmp_test = Minmax_test;

namespace {

std::vector<int> ranks_of(const Ranking_tmp& r, const std::vector<const Team*>& teams)
{
    std::vector<int> ranks;
    for (const Team* t : teams) {
        ranks.push_back(r.get_rank(t));
    }
    return ranks;
}

std::vector<const Team*> teams_of(const Group* g)
{
    std::vector<const Team*> teams;
    for (int i = 0; i < g->get_team_count(); ++i) {
        teams.push_back(g->get_team(i));
    }
    return teams;
}

// "A 1 B 2": A first, B second.
std::string order_of(const Ranking& r)
{
    std::string out;
    for (int i = 0; i < r.get_team_count(); ++i) {
        out += std::string(r.get_team(i)->get_name().c_str()) + " " + std::to_string(r.get_rank_at(i)) + " ";
    }
    return out;
}

std::string order_of(const Ranking_tmp& r, const Group* g)
{
    // Ranking_tmp lists level teams in the group's order, as Ranking does:
    // list the group's teams by rank, stably.
    std::vector<std::pair<int, const Team*>> entries;
    for (const Team* t : teams_of(g)) {
        entries.push_back({r.get_rank(t), t});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (const auto& [rank, t] : entries) {
        out += std::string(t->get_name().c_str()) + " " + std::to_string(rank) + " ";
    }
    return out;
}

}  // namespace

// Whole-group mode is the standings: without tentative results of the actual
// ones, with them of the same results entered as actual ones, under every rule.
TEST_F(Ranking_tmp_test, WholeGroupMatchesTheStandings)
{
    const std::vector<std::vector<int>> rule_lists = {
        {0, 6, 9, 3},
        {0, 1, 2},
        {2, 8, 7},
        {0, 3, 4, 5},
        {6, 10, 11, 12, 13},
        {1, 6, 0, 9},
        {12, 5, 13},
        {0, 7, 3, 6, 4},
        {},
        {8},
    };
    const char* names[] = {"A", "B", "C", "D", "E", "F"};
    std::mt19937 rng(5);
    for (int round = 0; round < 60; ++round) {
        doc().reset();
        const int n = 2 + static_cast<int>(rng() % 5);
        std::vector<std::string> teams(names, names + n);
        make_groups({teams}, plain_conf());
        std::vector<Game> games;
        for (int m = 0; m < 2; ++m) {
            for (int i = 0; i < n; ++i) {
                for (int j = i + 1; j < n; ++j) {
                    games.push_back(m == 0 ? game(teams[i] + "-" + teams[j]) : game(teams[j] + "-" + teams[i]));
                }
            }
        }
        std::shuffle(games.begin(), games.end(), rng);
        // Played, tentative or open, with a few scores.
        std::vector<int> state(games.size());
        std::vector<std::pair<int, int>> scores(games.size());
        for (size_t k = 0; k < games.size(); ++k) {
            state[k] = static_cast<int>(rng() % 3);
            scores[k] = {static_cast<int>(rng() % 3), static_cast<int>(rng() % 3)};
            if (state[k] == 0) {
                const auto [h, a] = scores[k];
                games[k].set_result(h, a, h == a ? RESULT_DRAW : RESULT_NORMAL);
            }
        }
        doc().set_games(games);
        if (rng() % 2 == 0) {
            const char* adjusted = names[rng() % n];
            adjust(adjusted, static_cast<int>(rng() % 5) - 2);
        }
        set_rules(rule_lists[round % rule_lists.size()]);
        const Disp_stage stage = rng() % 3 == 0 ? Disp_stage(1, 1) : Disp_stage();
        doc().clear_tmp_results(group(), stage);
        EXPECT_EQ(order_of(Ranking(group(), stage)), order_of(Ranking_tmp(group(), stage), group()))
            << "round " << round << " without tentative results";
        for (size_t k = 0; k < games.size(); ++k) {
            if (state[k] == 1) {
                const auto [h, a] = scores[k];
                const RESULT kind = h == a ? RESULT_DRAW : RESULT_NORMAL;
                doc().set_tmp_result(stored(static_cast<int>(k)), group(), h, a, kind);
            }
        }
        const Ranking_tmp tentative(group(), stage);
        for (size_t k = 0; k < games.size(); ++k) {
            if (state[k] == 1) {
                const auto [h, a] = scores[k];
                Game edited = *stored(static_cast<int>(k));
                edited.set_result(h, a, h == a ? RESULT_DRAW : RESULT_NORMAL);
                doc().set_result(stored(static_cast<int>(k)), edited);
            }
        }
        EXPECT_EQ(order_of(Ranking(group(), stage)), order_of(tentative, group())) << "round " << round;
    }
}

// Subset mode, points then goal difference: B and C level on points, B with
// a game left, stay level although their goal differences differ (the
// tentative result does not decide it); once the game is played the goal
// difference separates them. In whole-group mode the tentative score counts.
TEST_F(Ranking_tmp_test, SubsetGoalRulesWaitForTheGamesLeft)
{
    make_groups({{"A", "B", "C"}, {"X"}}, plain_conf());
    set_games({game("B-A", RESULT_NORMAL, 3, 0), game("C-A", RESULT_NORMAL, 1, 0), game("B-X")});
    set_rules({0, 3});
    doc().clear_tmp_results(group(), Disp_stage());
    doc().set_tmp_result(stored(2), group(), 0, 1, RESULT_NORMAL);
    const std::vector<const Team*> bc{team("B"), team("C")};
    EXPECT_EQ((std::vector<int>{1, 1}), ranks_of(Ranking_tmp(bc, Disp_stage()), bc));
    EXPECT_EQ((std::vector<int>{1, 2}), ranks_of(Ranking_tmp(group(), Disp_stage()), bc));

    Game played = *stored(2);
    played.set_result(0, 1, RESULT_NORMAL);
    doc().set_result(stored(2), played);
    doc().clear_tmp_results(group(), Disp_stage());
    EXPECT_EQ((std::vector<int>{1, 2}), ranks_of(Ranking_tmp(bc, Disp_stage()), bc));
}

// B beat C; both level on points with games left. A head-to-head rule is
// compared in subset mode, but not after a goal rule that had to leave them
// level: the goals of the games left would come first.
TEST_F(Ranking_tmp_test, SubsetStopsAfterAGoalRuleLeftTeamsLevel)
{
    make_groups({{"A", "B", "C"}}, plain_conf());
    set_games({game("B-C", RESULT_NORMAL, 1, 0), game("C-A", RESULT_NORMAL, 3, 0), game("A-B"), game("C-B")});
    doc().clear_tmp_results(group(), Disp_stage());
    const std::vector<const Team*> bc{team("B"), team("C")};
    struct Case {
        std::vector<int> rules;
        std::vector<int> subset;
        std::vector<int> whole;
    } cases[] = {
        {{0, 6}, {1, 2}, {1, 2}},
        {{0, 3, 6}, {1, 1}, {2, 1}},
        {{0, 9, 6}, {1, 1}, {1, 2}},
        {{0, 7, 9}, {1, 2}, {1, 2}},
    };
    for (const Case& c : cases) {
        set_rules(c.rules);
        EXPECT_EQ(c.subset, ranks_of(Ranking_tmp(bc, Disp_stage()), bc)) << c.rules.size() << c.rules[1];
        EXPECT_EQ(c.whole, ranks_of(Ranking_tmp(group(), Disp_stage()), bc)) << c.rules.size() << c.rules[1];
    }
}

// Away goals: only games in which a team plays away count as left. C's only
// game left against the others is at home, so C is compared with D, which has
// none left; B still has an away game left and is compared with nobody.
TEST_F(Ranking_tmp_test, SubsetAwayGoalsCountOnlyAwayGamesAsLeft)
{
    make_groups({{"B", "C", "D"}}, plain_conf());
    set_games(
        {game("B-C", RESULT_DRAW, 0, 0), game("C-D", RESULT_DRAW, 1, 1), game("D-B", RESULT_DRAW, 2, 2), game("C-B")});
    doc().clear_tmp_results(group(), Disp_stage());
    set_rules({0, 13});
    const std::vector<const Team*> teams{team("B"), team("C"), team("D")};
    EXPECT_EQ((std::vector<int>{1, 2, 1}), ranks_of(Ranking_tmp(teams, Disp_stage()), teams));
    EXPECT_EQ((std::vector<int>{1, 3, 2}), ranks_of(Ranking_tmp(group(), Disp_stage()), teams));
}

TEST_F(Ranking_tmp_test, ListsOfNoneOrOneTeamAndUnknownTeams)
{
    make_groups({{"A", "B"}}, plain_conf());
    set_rules({0, 6});
    const Ranking_tmp none(std::vector<const Team*>{}, Disp_stage());
    const Ranking_tmp one(std::vector<const Team*>{team("B")}, Disp_stage());
    EXPECT_EQ(1, one.get_rank(team("B")));
    for (const Ranking_tmp* r : {&none, &one}) {
        EXPECT_EQ(Bcl_str("Ranking_tmp::get_rank no team"), message_of([&] { r->get_rank(team("A")); }));
    }
}
