/*
 * Unit tests of Ranking_minmax. Each test builds a league through the Minmax_test fixture, sets
 * the rule list and compares a team's best rank (get_max_rank) and worst rank (get_min_rank) with
 * fixed values. Bounds pairs the two so one comparison checks both and a failure prints them
 * together. Cases cover open and cross-group games, a head-to-head run behind leading teams, no
 * rules, empty and one-team groups, the single-rule constructor and assignment.
 */
#include <string>

#include "standings/ranking_minmax.h"
#include "tests/standings/minmax_fixture.h"

using Ranking_minmax_test = Minmax_test;

namespace {

struct Bounds {
    int best;
    int worst;
    bool operator==(const Bounds&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Bounds& b)
{
    return out << "best " << b.best << " worst " << b.worst;
}

// Best comes from get_max_rank and worst from get_min_rank, since the smallest rank number is the
// best.
Bounds bounds(const Ranking_minmax& r, const Team* t)
{
    return {r.get_max_rank(t), r.get_min_rank(t)};
}

}  // namespace

// A 10 points with 2 games left, B 12 with 1, C 5 with none; a win is worth 3.
// A's second game is against a team of the other group.
TEST_F(Ranking_minmax_test, PointsWithGamesLeftAndACrossGroupGame)
{
    make_groups({{"A", "B", "C"}, {"X"}}, plain_conf());
    set_games({game("A-B"), game("X-A"), game("B-C", RESULT_NORMAL, 0, 1), game("C-A", RESULT_NORMAL, 0, 1)});
    adjust("A", 7);
    adjust("B", 12);
    adjust("C", 2);
    // The asserts pin the starting points. A's 7 plus its win at C makes 10, B keeps 12 after
    // losing to C, and C's 2 plus that win makes 5.
    ASSERT_EQ(10, team("A")->get_win_pt(Disp_stage()));
    ASSERT_EQ(12, team("B")->get_win_pt(Disp_stage()));
    ASSERT_EQ(5, team("C")->get_win_pt(Disp_stage()));
    set_rules({0});
    Ranking_minmax r(group(), Disp_stage());
    // A reaches 16 by winning both games, passing B's 15 at most. B passes A by winning A-B. C has
    // no game left and cannot reach either, so it stays third.
    EXPECT_EQ((Bounds{1, 2}), bounds(r, team("A")));
    EXPECT_EQ((Bounds{1, 2}), bounds(r, team("B")));
    EXPECT_EQ((Bounds{3, 3}), bounds(r, team("C")));
    // X is alone in its group, so it is first whatever X-A gives.
    EXPECT_EQ(1, Ranking_minmax(group(1), Disp_stage()).get_max_rank(team("X")));
}

// A, B and C level on points behind two teams, no game left; among them
// A-B 1-1, B-C 1-0 and A-C 3-0 (or 1-0).
TEST_F(Ranking_minmax_test, HeadToHeadRunWithTeamsAhead)
{
    for (int a_c : {3, 1}) {
        doc().reset();
        make_groups({{"D", "A", "B", "C", "E"}}, plain_conf());
        set_games(
            {game("A-B", RESULT_DRAW, 1, 1), game("A-C", RESULT_NORMAL, a_c, 0), game("B-C", RESULT_NORMAL, 1, 0)});
        adjust("C", 4);
        adjust("D", 10);
        adjust("E", 9);
        set_rules({0, 6, 9});
        Ranking_minmax r(group(), Disp_stage());
        const std::string label = "A-C " + std::to_string(a_c) + "-0";
        // Head to head, A and B each have the draw and a win over C. At 3-0 A's difference of +3
        // beats B's +1. At 1-0 both are +1, so they share third.
        if (a_c == 3) {
            EXPECT_EQ((Bounds{3, 3}), bounds(r, team("A"))) << label;
            EXPECT_EQ((Bounds{4, 4}), bounds(r, team("B"))) << label;
        } else {
            EXPECT_EQ((Bounds{3, 3}), bounds(r, team("A"))) << label;
            EXPECT_EQ((Bounds{3, 3}), bounds(r, team("B"))) << label;
        }
        EXPECT_EQ((Bounds{5, 5}), bounds(r, team("C"))) << label;
        EXPECT_EQ((Bounds{1, 1}), bounds(r, team("D"))) << label;
        EXPECT_EQ((Bounds{2, 2}), bounds(r, team("E"))) << label;
    }
}

// With an empty rule list nothing separates teams, so every team is first at best and at worst,
// even though A beat B.
TEST_F(Ranking_minmax_test, NoRulesLeavesEveryTeamFirst)
{
    make_groups({{"A", "B", "C"}}, plain_conf());
    set_games({game("A-B", RESULT_NORMAL, 2, 0), game("B-C")});
    set_rules({});
    Ranking_minmax r(group(), Disp_stage());
    for (const char* name : {"A", "B", "C"}) {
        EXPECT_EQ((Bounds{1, 1}), bounds(r, team(name))) << name;
    }
}

TEST_F(Ranking_minmax_test, EmptyGroupAndGroupOfOne)
{
    // Group 0 has no teams, so asking it for any team's bound fails with a message naming the
    // method. A default-built Ranking_minmax also throws on a null team.
    make_groups({{}, {"A"}}, plain_conf());
    set_rules({0, 6});
    Ranking_minmax empty(group(0), Disp_stage());
    EXPECT_EQ(Bcl_str("Ranking_minmax::get_min_rank no team"), message_of([&] { empty.get_min_rank(team("A")); }));
    EXPECT_EQ(Bcl_str("Ranking_minmax::get_max_rank no team"), message_of([&] { empty.get_max_rank(team("A")); }));
    Ranking_minmax none;
    EXPECT_THROW(none.get_max_rank(nullptr), Invalid_err_exception);
    Ranking_minmax one(group(1), Disp_stage());
    EXPECT_EQ((Bounds{1, 1}), bounds(one, team("A")));
}

// The one-rule form ranks by that rule alone; a copy keeps the bounds.
TEST_F(Ranking_minmax_test, SingleRuleFormIgnoresTheConfiguredOrder)
{
    make_groups({{"A", "B", "C"}}, plain_conf());
    set_games({game("A-B", RESULT_NORMAL, 2, 0), game("B-C", RESULT_NORMAL, 1, 0), game("C-A", RESULT_NORMAL, 1, 0)});
    set_rules({0, 4});
    Ranking_minmax by_order(group(), Disp_stage());
    // The cycle leaves all three level on points. Under goals scored (rule 4), A's 2 leads B's and
    // C's 1 each.
    EXPECT_EQ((Bounds{1, 1}), bounds(by_order, team("A")));
    EXPECT_EQ((Bounds{2, 2}), bounds(by_order, team("B")));
    Ranking_minmax by_points;
    // The three-argument form with rule 0 ranks on points alone, where the cycle leaves all three
    // level.
    by_points = Ranking_minmax(group(), Disp_stage(), rule(0));
    for (const char* name : {"A", "B", "C"}) {
        EXPECT_EQ((Bounds{1, 1}), bounds(by_points, team(name))) << name;
    }
    // Rule 4 alone puts A first on its two goals and leaves B and C level second.
    const Ranking_minmax copy = Ranking_minmax(group(), Disp_stage(), rule(4));
    EXPECT_EQ((Bounds{1, 1}), bounds(copy, team("A")));
    EXPECT_EQ((Bounds{2, 2}), bounds(copy, team("C")));
}
