#include <functional>

#include "standings/max_ranking_visitor.h"
#include "standings/min_ranking_visitor.h"
#include "tests/standings/minmax_fixture.h"

using Minmax_visitor_test = Minmax_test;

namespace {

// Runs one rule over the teams with S as subject and the whole list as the
// head-to-head team list; gives the result and the level flags in order.
template <class Visitor> std::pair<int, std::vector<bool>> run(int rule_number, const std::vector<const Team*>& teams)
{
    Visitor v{Disp_stage()};
    v.set_subject(teams[0]);
    for (const Team* t : teams) {
        v.add_team(t);
        v.add_target(t);
    }
    Sort_mgr::get_instance().get_sort(rule_number)->accept(v);
    std::vector<bool> level;
    for (int k = 0; k < v.get_team_count(); ++k) {
        level.push_back(v.is_level(k));
    }
    return {v.get_result(), level};
}

}  // namespace

// S first in every list. A win is worth 3.
TEST_F(Minmax_visitor_test, PointsAtTheSubjectsBestAndWorst)
{
    make_groups({{"S", "T", "U", "V", "X"}}, plain_conf());
    // Two games left for S, one for U, none for T and V.
    set_games({game("S-X"), game("X-S"), game("U-X")});
    adjust("S", 10);
    adjust("T", 16);
    adjust("U", 17);
    adjust("V", 9);
    const std::vector<const Team*> teams{team("S"), team("T"), team("U"), team("V")};
    // Best: S 16; T level, U ahead, V behind.
    EXPECT_EQ((std::pair<int, std::vector<bool>>{2, {false, true, false, false}}), run<Max_ranking_visitor>(0, teams));
    // Worst: S 10; T 16 and U 20 ahead, V 9 behind.
    EXPECT_EQ((std::pair<int, std::vector<bool>>{3, {false, false, false, false}}), run<Min_ranking_visitor>(0, teams));
    adjust("T", 10);
    EXPECT_EQ((std::pair<int, std::vector<bool>>{3, {false, true, false, false}}), run<Min_ranking_visitor>(0, teams));
}

// Win percentage: a subject with no decided game and one game left can reach
// 1.0; a team at 1 win, 1 loss with 2 games left can fall to 0.25.
TEST_F(Minmax_visitor_test, WinPercentageEnds)
{
    make_groups({{"S", "T", "U", "V"}}, plain_conf());
    set_games(
        {game("S-V"), game("T-U", RESULT_NORMAL, 1, 0), game("V-T", RESULT_NORMAL, 1, 0), game("T-V"), game("U-T")});
    const std::vector<const Team*> st{team("S"), team("T")};
    EXPECT_EQ(1, run<Max_ranking_visitor>(2, st).first);
    // At its worst S has 0 (one loss) and T can reach 3 / 4.
    EXPECT_EQ(2, run<Min_ranking_visitor>(2, st).first);
}

// Goals: a subject with a game left is ahead of every team on goals scored at
// its best and behind every team on goals against at its worst; a rival with
// a game left can end with any goal difference.
TEST_F(Minmax_visitor_test, GoalRulesWithGamesLeft)
{
    make_groups({{"S", "T", "U"}}, plain_conf());
    set_games({game("S-U", RESULT_NORMAL, 1, 0), game("T-U", RESULT_NORMAL, 9, 0), game("S-T"), game("U-T")});
    const std::vector<const Team*> teams{team("S"), team("T"), team("U")};
    for (int rule : {3, 4, 9, 11}) {
        EXPECT_EQ(1, run<Max_ranking_visitor>(rule, teams).first) << rule;
        EXPECT_EQ(3, run<Min_ranking_visitor>(rule, teams).first) << rule;
    }
    // Goals against: S keeps its own at best; with a game left it can concede any number at worst.
    EXPECT_EQ(1, run<Max_ranking_visitor>(5, teams).first);
    EXPECT_EQ(3, run<Min_ranking_visitor>(5, teams).first);
}

TEST_F(Minmax_visitor_test, SubjectAloneAllLevelAndChecks)
{
    make_groups({{"S", "T", "U"}}, plain_conf());
    set_games({game("S-T", RESULT_DRAW, 1, 1), game("T-U", RESULT_DRAW, 1, 1), game("U-S", RESULT_DRAW, 1, 1)});
    EXPECT_EQ((std::pair<int, std::vector<bool>>{1, {false}}), run<Max_ranking_visitor>(6, {team("S")}));
    const std::vector<const Team*> teams{team("S"), team("T"), team("U")};
    EXPECT_EQ((std::pair<int, std::vector<bool>>{1, {false, true, true}}), run<Max_ranking_visitor>(0, teams));
    EXPECT_EQ((std::pair<int, std::vector<bool>>{3, {false, true, true}}), run<Min_ranking_visitor>(0, teams));

    Max_ranking_visitor v{Disp_stage()};
    v.set_subject(team("S"));
    v.add_team(team("T"));
    EXPECT_EQ(Bcl_str("no team"), message_of([&] { rule(0)->accept(v); }));
    EXPECT_THROW(v.get_team(1), Invalid_err_exception);
    EXPECT_THROW(v.is_level(1), Invalid_err_exception);
    EXPECT_EQ(team("T"), v.get_team(0));
}
