#include "standings/ranking_visitor.h"
#include "tests/standings/standings_fixture.h"

using Ranking_test = Standings_test;

namespace {

const Disp_stage all;

}  // namespace

// Under points and then rule k, with A, B and C level on points (adjusted
// where the games do not make them so) and D far ahead, rule k alone turns
// the group's order A, B, C around. The head-to-head rules count only the
// games among A, B and C: the games against D would give another order.
TEST_F(Ranking_test, EachRuleDecidesAlone)
{
    struct Row {
        int rule;
        std::vector<std::string> games;
        bool level;
    } rows[] = {
        {0, {"C-A 1:0", "C-B 1:0", "B-A 1:0"}, false},
        {1, {"C-A 1:0", "C-B 1:0", "B-A 1:0"}, true},
        // Percentages C 1-0, B 2-1, A 3-3: wins alone would order A, B, C.
        {2,
            {"A-D 1:0", "A-D 1:0", "A-D 1:0", "D-A 1:0", "D-A 1:0", "D-A 1:0", "B-D 1:0", "B-D 1:0", "D-B 1:0",
                "C-D 1:0"},
            true},
        // Difference C +3, B +1, A -4; goals scored would put A first.
        {3, {"A-D 5:9", "B-D 2:1", "C-D 3:0"}, true},
        // Goals C 6, B 4, A 2; the difference would order A, B, C.
        {4, {"A-D 2:0", "B-D 4:3", "C-D 6:6"}, true},
        // Conceded C 0, B 1, A 2: fewer is better.
        {5, {"A-D 5:2", "B-D 2:1", "C-D 0:0"}, true},
        // Among themselves C 6, B 3, A 0 points; A's wins over D do not count.
        {6, {"C-A 1:0", "C-B 1:0", "B-A 1:0", "A-D 1:0", "A-D 1:0", "A-D 1:0"}, true},
        // Wins among themselves C 2, B 1, A 0, while B and C have 6 points each.
        {7, {"C-B 1:0", "B-A 1:0", "C-A 1:0", "A-B 0:0", "A-B 0:0", "A-B 0:0", "A-D 1:0", "A-D 1:0", "A-D 1:0"}, true},
        // Among themselves C 1-0, B 2-1, A 1-3; over the season A 4-3, B 2-1, C 1-2.
        {8, {"C-A 1:0", "B-A 1:0", "A-B 0:1", "A-B 1:0", "A-D 1:0", "A-D 1:0", "A-D 1:0", "C-D 0:1", "C-D 0:1"}, true},
        // Difference among themselves C +2, B 0, A -2; A scored the most of them.
        {9, {"A-B 3:4", "B-C 0:1", "A-C 2:3", "A-D 9:0"}, true},
        // Level on difference (all 0), split by away goals counted twice: C +1, B 0, A -1.
        {10, {"A-B 1:2", "B-A 0:1", "B-C 2:1", "C-B 1:0"}, true},
        // Goals among themselves C 3, B 2, A 1; A's ten against D do not count.
        {11, {"A-B 1:1", "B-C 1:3", "A-D 10:0"}, true},
        // Conceded among themselves C 0, B 1, A 2; C's five against D do not count.
        {12, {"C-B 1:0", "A-C 0:0", "A-B 0:2", "C-D 0:5"}, true},
        // Away goals C 3, B 2, A 1, while A scored the most of them.
        {13, {"B-A 0:1", "C-B 0:2", "A-C 5:3"}, true},
    };
    for (const Row& row : rows) {
        make_group({"A", "B", "C", "D"}, {0, row.rule});
        doc().set_games(games_of(row.games));
        set_points("D", 100);
        if (row.level) {
            for (const char* name : {"A", "B", "C"}) {
                set_points(name, 50);
            }
            EXPECT_EQ("D1 A2 B2 C2", order(Ranking(group(), all, rule(0)))) << row.rule;
        }
        EXPECT_EQ("D1 C2 B3 A4", order(Ranking(group(), all))) << row.rule;
    }
}

// A beat B and C and lost to D; B beat C and D; C beat D. The first pass of
// the head-to-head run gives A and B 6 points, C and D 3; the second compares
// A with B and C with D on their own game alone, where D's win over A no
// longer counts. Goals scored would have put D first.
TEST_F(Ranking_test, HeadToHeadRunsRepeatOnTheGroupsTheySplit)
{
    make_group({"D", "C", "B", "A"}, {0, 6, 4});
    doc().set_games(games_of({"A-B 1:0", "A-C 1:0", "D-A 9:0", "B-C 1:0", "B-D 1:0", "C-D 1:0"}));
    for (const char* name : {"A", "B", "C", "D"}) {
        set_points(name, 10);
    }
    EXPECT_EQ("A1 B2 C3 D4", order(Ranking(group(), all)));
    // One head-to-head rule alone: the whole group is the first level group.
    EXPECT_EQ("A1 B2 C3 D4", order(Ranking(group(), all, rule(6))));
    // Points alone leave all four level in the group's order.
    EXPECT_EQ("D1 C1 B1 A1", order(Ranking(group(), all, rule(0))));
}

// X, Y and Z are level on points; X beats both. Head-to-head points separate
// X and leave Y and Z level; the goal difference of the same pass still
// counts their games against X. Only a pass that leaves them level hands them
// to a pass over their own games.
TEST_F(Ranking_test, LaterRulesOfARunCountTheWholeGroupUntilTheNextPass)
{
    struct Case {
        const char* name;
        std::vector<std::string> games;
        const char* order;
    } cases[] = {
        // Their draw leaves them level among themselves; against X, Y lost by 1 and Z by 5.
        {"decided in the same pass", {"X-Y 1:0", "X-Z 5:0", "Y-Z 2:2"}, "X1 Y2 Z3"},
        // Counting X's games, Y and Z are level on -2; between themselves Y is +1.
        {"decided in the next pass", {"X-Y 3:0", "X-Z 1:0", "Y-Z 2:0", "Z-Y 1:0"}, "X1 Y2 Z3"},
        // Level in every pass.
        {"never decided", {"X-Y 1:0", "X-Z 1:0", "Y-Z 1:1"}, "X1 Z2 Y2"},
    };
    for (const Case& c : cases) {
        make_group({"Z", "Y", "X"}, {0, 6, 9});
        doc().set_games(games_of(c.games));
        for (const char* name : {"X", "Y", "Z"}) {
            set_points(name, 20);
        }
        EXPECT_EQ(c.order, order(Ranking(group(), all))) << c.name;
    }
}

TEST_F(Ranking_test, LevelTeamsShareARankAndKeepTheGroupsOrder)
{
    make_group({"E", "A", "B", "C", "D"}, {0});
    doc().set_games(games_of({"A-E 1:0", "B-E 1:0", "C-E 1:0"}));
    doc().set_inc_dec_win_pts(team("D"), {{0, 2, "bonus"}});
    // E has lost every game; A, B and C have 3 points, D 2.
    Ranking r(group(), all);
    EXPECT_EQ("A1 B1 C1 D4 E5", order(r));
    EXPECT_EQ(4, r.get_rank(team("D")));
    EXPECT_EQ(1, r.get_rank(team("C")));
    // No rule: everybody level.
    make_group({"E", "A", "B"}, {});
    doc().set_games(games_of({"A-E 1:0"}));
    EXPECT_EQ("E1 A1 B1", order(Ranking(group(), all)));
}

TEST_F(Ranking_test, WinningPercentageIgnoresDraws)
{
    make_group({"L", "N", "S", "F", "X"}, {2});
    // F 3-1 (0.75) is ahead of S 6-3 (0.667); N, without a won or lost game,
    // is level with L, who lost every game. X has the rest.
    std::vector<std::string> games{"F-X 1:0", "F-X 1:0", "F-X 1:0", "X-F 1:0", "N-X 0:0", "N-X 2:2", "X-L 1:0"};
    for (int i = 0; i < 6; ++i) {
        games.push_back("S-X 1:0");
    }
    for (int i = 0; i < 3; ++i) {
        games.push_back("X-S 1:0");
    }
    doc().set_games(games_of(games));
    Ranking r(group(), all);
    EXPECT_EQ("F1 S2 X3 L4 N4", order(r));
}

TEST_F(Ranking_test, ATeamWithoutGamesIsRankedOnItsAdjustments)
{
    make_group({"A", "B", "Z", "Y"}, {0, 3});
    doc().set_games(games_of({"A-B 0:1"}));
    doc().set_inc_dec_win_pts(team("Z"), {{0, 2, "bonus"}});
    Ranking r(group(), all);
    EXPECT_EQ("B1 Z2 Y3 A4", order(r));
    // Leg 0 counts no whole-season adjustment.
    EXPECT_EQ("B1 Z2 Y2 A4", order(Ranking(group(), Disp_stage(1, 0))));
}

TEST_F(Ranking_test, StagesCountOnlyTheirOwnLegs)
{
    make_group({"A", "B", "C"}, {0, 3});
    doc().set_games(games_of({"A-B 1:0", "B-C 2:0", "B-A 3:0", "C-B 1:0", "C-A 1:0"}));
    // Leg 0: three wins of 1 goal, B +1 and C -1 over the two;
    // leg 1: B wins by 3 and loses by 1.
    EXPECT_EQ("B1 A2 C3", order(Ranking(group(), Disp_stage(1, 0))));
    EXPECT_EQ("B1 C2 A3", order(Ranking(group(), Disp_stage(1, 1))));
    EXPECT_EQ("B1 C2 A3", order(Ranking(group(), Disp_stage(2, 0))));
    EXPECT_EQ("A1 B1 C1", order(Ranking(group(), Disp_stage(1, 2))));
}

TEST_F(Ranking_test, LimitsCountTheGamesUpToADateARoundOrBoth)
{
    make_group({"A", "B", "C"}, {0, 4});
    auto at = [](Game g, int round, int day, int hour = -1, int zone = 9) {
        g.set_round(Round(round));
        g.set_date(Date(Bcl_date(2010, 5, day)));
        g.set_time_zone(Bcl_time(12 + zone, 0, 0, 0));
        if (hour >= 0) {
            g.set_time(Bcl_time(hour, 0, 0, 0));
        }
        return g;
    };
    // C wins on 5/1 in round 1; B wins 20:00 on 5/1 at a venue at UTC-5 (5/2
    // in Japan) in round 2; A wins 4:0 on 5/3 in round 1.
    doc().set_games({at(played("C-A 1:0"), 1, 1), at(played("B-A 1:0"), 2, 1, 20, -5), at(played("A-B 4:0"), 1, 3)});
    doc().set_inc_dec_win_pts(team("A"), {{0, 1, "bonus"}});
    struct Case {
        const char* name;
        int mode;
        Ranking ranking;
        const char* order;
    };
    std::vector<Case> cases;
    for (int mode : {0, 1}) {
        doc().set_time_mode(mode);
        cases.push_back({"before every game", mode, Ranking(group(), all, Date(Bcl_date(2010, 4, 30))), "A1 B2 C2"});
        cases.push_back({"up to 5/1", mode, Ranking(group(), all, Date(Bcl_date(2010, 5, 1))),
            mode == 0 ? "C1 A2 B3" : "B1 C1 A3"});
        cases.push_back({"up to 5/2", mode, Ranking(group(), all, Date(Bcl_date(2010, 5, 2))), "B1 C1 A3"});
        cases.push_back({"up to round 1", mode, Ranking(group(), all, Round(1)), "A1 C2 B3"});
        cases.push_back(
            {"5/1 up to round 1", mode, Ranking(group(), all, Round(1), Date(Bcl_date(2010, 5, 1))), "C1 A2 B3"});
        cases.push_back({"5/1 up to round 2", mode, Ranking(group(), all, Round(2), Date(Bcl_date(2010, 5, 1))),
            mode == 0 ? "C1 A2 B3" : "B1 C1 A3"});
        cases.push_back(
            {"5/3 up to round 0", mode, Ranking(group(), all, Round(0), Date(Bcl_date(2010, 5, 3))), "B1 C1 A3"});
    }
    doc().set_time_mode(0);
    for (const Case& c : cases) {
        EXPECT_EQ(c.order, order(c.ranking)) << c.name << " in mode " << c.mode;
    }
    EXPECT_EQ("A1 B2 C2", order(Ranking(group(), all)));
}

TEST_F(Ranking_test, EmptyRankingsAndUnknownTeams)
{
    make_groups({{"A", "B"}, {}, {"C"}}, rules_conf({0, 6}));
    doc().set_games(games_of({"A-B 1:0"}));
    EXPECT_EQ(0, Ranking().get_team_count());
    EXPECT_EQ(0, Ranking(doc().get_group(1), all).get_team_count());
    Ranking r(group(), all);
    ASSERT_EQ(2, r.get_team_count());
    Ranking copy;
    copy = r;
    EXPECT_EQ("A1 B2", order(copy));
    try {
        r.get_rank(team("C"));
        ADD_FAILURE();
    } catch (const Invalid_err_exception& e) {
        EXPECT_STREQ("Ranking::get_rank no team", e.get_message().c_str());
    }
}

TEST_F(Ranking_test, VisitorRefusesIndexesOutsideItsRecords)
{
    make_group({"A", "B"}, {0});
    Ranking_visitor visitor;
    visitor.add_team(team("A"));
    EXPECT_EQ(team("A"), visitor.get_team(0));
    EXPECT_EQ(1, visitor.get_rank(0));
    for (int i : {1, -1}) {
        try {
            visitor.get_team(i);
            ADD_FAILURE() << i;
        } catch (const Invalid_err_exception& e) {
            EXPECT_STREQ("", e.get_message().c_str());
        }
        EXPECT_THROW(visitor.get_rank(i), Invalid_err_exception) << i;
    }
}
