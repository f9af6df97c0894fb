/*
 * Tests the registry of sort rules and the team searches those rules offer. The registry is the
 * single Sort_mgr instance: each rule number maps to a rule object with a name, a target flag, a
 * forecast flag and a visitor dispatch, and the number maps back from the object. Numbers outside
 * the range and rule objects the registry does not hold raise Invalid_err_exception.
 * Sort_search_test builds one group in which every team plays only a filler team X, makes some
 * results tentative through Data_mgr, and checks min/max search, compare, get_difference and the
 * two-team comparisons; rules 3 to 13 return only null, 0 or false there.
 */
#include <string>
#include <vector>

#include "model/sort_mgr.h"
#include "model/team.h"
#include "tests/model/model_fixture.h"

using Sort_test = Model_test;

namespace {

// An unknown number throws Invalid_err_exception instead of returning null, as the refusal test
// below expects.
const Sort* rule(int number)
{
    return Sort_mgr::get_instance().get_sort(number);
}

// Going through the C string gives a std::string, so EXPECT_EQ against a literal compares text
// rather than pointers.
std::string message(const Exception& e)
{
    return e.get_message().c_str();
}

// Tells which visit ran, by rule number.
struct Recording_visitor final : Const_sort_visitor {
    // Each visit appends its own rule number, so one accept on rule k must leave exactly {k}; a
    // wrong or repeated dispatch shows up as a different vector.
    std::vector<int> calls;
    void visit(const Sort_win_pt&) override { calls.push_back(0); }
    void visit(const Sort_win&) override { calls.push_back(1); }
    void visit(const Sort_win_percent&) override { calls.push_back(2); }
    void visit(const Sort_diff_score&) override { calls.push_back(3); }
    void visit(const Sort_score&) override { calls.push_back(4); }
    void visit(const Sort_lost_score&) override { calls.push_back(5); }
    void visit(const Sort_target_win_pt&) override { calls.push_back(6); }
    void visit(const Sort_target_win&) override { calls.push_back(7); }
    void visit(const Sort_target_win_percent&) override { calls.push_back(8); }
    void visit(const Sort_target_diff_score&) override { calls.push_back(9); }
    void visit(const Sort_target_double_diff_score&) override { calls.push_back(10); }
    void visit(const Sort_target_score&) override { calls.push_back(11); }
    void visit(const Sort_target_lost_score&) override { calls.push_back(12); }
    void visit(const Sort_target_away_score&) override { calls.push_back(13); }
};

}  // namespace

TEST_F(Sort_test, RegistryHoldsTheFourteenRulesInNumberOrder)
{
    // The index of a row is the rule number; target is what is_target must return and forecast is
    // what can_forecast must return.
    struct Row {
        const char* name;
        bool target;
        bool forecast;
    } rows[] = {
        {"勝ち点", false, true},
        {"勝ち数", false, true},
        {"勝率", false, true},
        {"得失点差", false, false},
        {"得点", false, false},
        {"失点", false, false},
        {"当該チーム間成績（勝ち点）", true, true},
        {"当該チーム間成績（勝ち数）", true, false},
        {"当該チーム間成績（勝率）", true, false},
        {"当該チーム間成績（得失点差）", true, false},
        {"当該チーム間成績（アウェイ２倍得失点差）", true, false},
        {"当該チーム間成績（得点）", true, false},
        {"当該チーム間成績（失点）", true, false},
        {"当該チーム間成績（アウェイ得点）", true, false},
    };
    const Sort_mgr& mgr = Sort_mgr::get_instance();
    // ASSERT rather than EXPECT, because the loop reads rows and registry entries up to index 13.
    ASSERT_EQ(14, mgr.get_sort_count());
    for (int k = 0; k < 14; ++k) {
        const Sort* s = mgr.get_sort(k);
        EXPECT_EQ(Bcl_str(rows[k].name), s->get_name()) << k;
        EXPECT_EQ(rows[k].target, s->is_target()) << k;
        EXPECT_EQ(rows[k].forecast, s->can_forecast()) << k;
        // get_sort_index must undo get_sort for every registered rule.
        EXPECT_EQ(k, mgr.get_sort_index(s)) << k;
        Recording_visitor visitor;
        s->accept(visitor);
        EXPECT_EQ(std::vector<int>{k}, visitor.calls) << k;
    }
    // The full-width parentheses and digit are CP932 double-byte characters.
    EXPECT_EQ(std::string("\x93\x96\x8a\x59\x83\x60\x81\x5b\x83\x80\x8a\xd4\x90\xac\x90\xd1\x81\x69\x83\x41\x83\x45"
                          "\x83\x46\x83\x43\x82\x51\x94\x7b\x93\xbe\x8e\xb8\x93\x5f\x8d\xb7\x81\x6a"),
        rule(10)->get_name().c_str());
}

TEST_F(Sort_test, RegistryRefusesUnknownNumbersAndRules)
{
    const Sort_mgr& mgr = Sort_mgr::get_instance();
    // 14 is one past the last rule and -1 is below the first; both raise with the same message.
    for (int number : {14, -1}) {
        try {
            mgr.get_sort(number);
            ADD_FAILURE() << number;
        } catch (const Invalid_err_exception& e) {
            EXPECT_EQ("Sortのidx異常", message(e));
        }
    }
    // A rule of a registered type that the registry does not hold fails the index lookup just like
    // nullptr, so the lookup depends on the object itself, not only on its type.
    Sort_win_pt stranger;
    for (const Sort* s : {static_cast<const Sort*>(&stranger), static_cast<const Sort*>(nullptr)}) {
        try {
            mgr.get_sort_index(s);
            ADD_FAILURE();
        } catch (const Invalid_err_exception& e) {
            EXPECT_EQ("指定のSortがありません", message(e));
        }
    }
}

// The search operations of the first three rules, over actual plus tentative
// results. Every team plays only the filler team X.
class Sort_search_test : public Model_test {
protected:
    // A team's games against X: wins 1:0, losses 0:1, draws 0:0; `tentative`
    // of them (taken from the end) carry a tentative result instead.
    struct Record {
        // Team name in the single group; the team plays every game at home against X.
        const char* name;
        // Wins 1:0, losses 0:1 and draws 0:0, scheduled in that order.
        int win;
        int lost;
        int draw;
        // How many of the team's last scheduled games carry their result as tentative instead of
        // entered.
        int tentative;
        // Points added through an adjustment with leg field 0, which the whole-season selection
        // counts.
        int adjustment;
    };

    // Results are cleared and kept aside first, the games are stored, and only then are tentative
    // results set on the document's own stored games, found by schedule position.
    void build(std::initializer_list<Record> records)
    {
        std::vector<std::string> names;
        for (const Record& r : records) {
            names.push_back(r.name);
        }
        names.push_back("X");
        make_groups({names});
        std::vector<Game> games;
        // Each entry pairs a final schedule position with a copy of the game that still carries
        // the intended result.
        std::vector<std::pair<int, Game>> tentative;
        for (const Record& r : records) {
            std::string pair = std::string(r.name) + "-X";
            std::vector<Game> own;
            for (int i = 0; i < r.win; ++i) {
                own.push_back(game(pair, RESULT_NORMAL, 1, 0));
            }
            for (int i = 0; i < r.lost; ++i) {
                own.push_back(game(pair, RESULT_NORMAL, 0, 1));
            }
            for (int i = 0; i < r.draw; ++i) {
                own.push_back(game(pair, RESULT_DRAW, 0, 0));
            }
            for (int i = 0; i < r.tentative; ++i) {
                // Counting from the end of own means that, for example, tentative 2 with draws
                // last turns the last two draws into tentative draws.
                Game& g = own[own.size() - 1 - i];
                // games.size() is where own will start in the schedule, so adding own.size() - 1 -
                // i gives the game's final position; e.g. 6 earlier games and 8 own games put i =
                // 0 at position 13.
                tentative.emplace_back(static_cast<int>(games.size() + own.size() - 1 - i), g);
                // The stored game must have no result, because a tentative result counts only
                // where none is entered.
                g.clear_result();
            }
            games.insert(games.end(), own.begin(), own.end());
        }
        doc().set_games(games);
        Group* group = doc().get_group(0);
        for (const auto& [index, g] : tentative) {
            doc().set_tmp_result(stored(index), group, g.get_home_score(), g.get_away_score(), g.get_result());
        }
        for (const Record& r : records) {
            if (r.adjustment != 0) {
                // Only teams with a nonzero adjustment get a list set.
                doc().set_inc_dec_win_pts(team(r.name), {Inc_dec_win_pt{0, r.adjustment, "adj"}});
            }
        }
    }

    static std::vector<const Team*> teams(std::initializer_list<const char*> names)
    {
        std::vector<const Team*> out;
        for (const char* n : names) {
            out.push_back(team(n));
        }
        return out;
    }

    // A search that returns null prints "null" instead of dereferencing it.
    static std::string name_of(const Team* t) { return t ? t->get_name().c_str() : "null"; }

    // A default Disp_stage is the whole-season selection, so every figure covers all legs.
    Disp_stage all_;
};

// Points: A 3·3+1 = 10 in 6 games, B 2·3+4 = 10 in 8, C 3+2+5 adjustment = 10 in 6. compare sees
// only points, but the searches break the tie by games played: B, with the most games, is the
// minimum. A and C tie on that as well, so the maximum is whichever is listed first.
TEST_F(Sort_search_test, PointsPreferFewerGamesPlayedAmongLevelTeams)
{
    // 10 points each: A in 6 games, B in 8, C in 6; part of it tentative.
    build({{"A", 3, 2, 1, 2, 0}, {"B", 2, 2, 4, 3, 0}, {"C", 1, 3, 2, 0, 5}});
    const Sort* points = rule(0);
    ASSERT_EQ(10, team("A")->get_tmp_win_pt(all_));
    ASSERT_EQ(10, team("B")->get_tmp_win_pt(all_));
    ASSERT_EQ(10, team("C")->get_tmp_win_pt(all_));
    ASSERT_EQ(8, team("B")->get_tmp_played_count(all_));
    std::vector<const Team*> abc = teams({"A", "B", "C"});
    EXPECT_EQ("B", name_of(points->get_min_team(all_, abc)));
    EXPECT_EQ("A", name_of(points->get_max_team(all_, abc)));
    EXPECT_EQ("C", name_of(points->get_max_team(all_, teams({"C", "A", "B"}))));
    EXPECT_EQ(0, points->compare(all_, team("A"), team("B")));
    // An empty team list gives null from both searches.
    EXPECT_EQ(nullptr, points->get_min_team(all_, {}));
    EXPECT_EQ(nullptr, points->get_max_team(all_, {}));
}

// A 10, B 4 and C 5 points. get_difference divides the point gap by the 3 points of a win and
// truncates: A–B 6/3 = 2, B–A -2, A–C 5/3 = 1.
TEST_F(Sort_search_test, PointsDifferenceCountsWholeWins)
{
    // 10, 4 and 5 points with a win worth 3.
    build({{"A", 3, 0, 1, 1, 0}, {"B", 1, 0, 1, 0, 0}, {"C", 1, 0, 2, 1, 0}});
    const Sort* points = rule(0);
    EXPECT_EQ(2, points->get_difference(all_, team("A"), team("B")));
    EXPECT_EQ(-2, points->get_difference(all_, team("B"), team("A")));
    EXPECT_EQ(1, points->get_difference(all_, team("A"), team("C")));
    EXPECT_EQ(1, points->compare(all_, team("A"), team("B")));
    EXPECT_EQ(-1, points->compare(all_, team("C"), team("A")));
}

// With a win worth 0 points, get_difference returns 0 both ways, while compare still orders A
// ahead of B.
TEST_F(Sort_search_test, PointsDifferenceIsZeroWhenAWinIsWorthNothing)
{
    // A new competition gives 0 points for a win; the 6-point gap from draws
    // cannot be counted in wins.
    Conf conf = points_conf();
    conf.set_win_pt(0);
    make_groups({{"A", "B", "X"}}, conf);
    set_games({game("A-X", RESULT_DRAW, 0, 0), game("B-X", RESULT_NORMAL, 1, 0)});
    doc().set_inc_dec_win_pts(team("A"), {Inc_dec_win_pt{0, 5, "adj"}});
    ASSERT_EQ(6, team("A")->get_tmp_win_pt(all_));
    ASSERT_EQ(0, team("B")->get_tmp_win_pt(all_));
    EXPECT_EQ(0, rule(0)->get_difference(all_, team("A"), team("B")));
    EXPECT_EQ(0, rule(0)->get_difference(all_, team("B"), team("A")));
    EXPECT_EQ(1, rule(0)->compare(all_, team("A"), team("B")));
}

// Wins: A 5, B 4, C 5. Percentage: A 5/8, B 4/8, C 5/9. Games behind for A–C is ((5-5)+(4-3))/2 =
// 0.5, truncated to 0, the same as the win difference; A–B gives ((5-4)+(4-3))/2 = 1.
TEST_F(Sort_search_test, WinsAndPercentageCountGamesBehind)
{
    // a 5-3, b 4-4, c 5-4 (one result of each tentative).
    build({{"A", 5, 3, 0, 1, 0}, {"B", 4, 4, 0, 1, 0}, {"C", 5, 4, 0, 1, 0}});
    struct Case {
        const char* a;
        const char* b;
        int behind;
    } cases[] = {{"A", "B", 1}, {"A", "C", 0}, {"B", "A", -1}, {"C", "A", 0}};
    for (int number : {1, 2}) {
        for (const Case& c : cases) {
            EXPECT_EQ(c.behind, rule(number)->get_difference(all_, team(c.a), team(c.b)))
                << number << " " << c.a << c.b;
        }
    }
    // A and C are level on wins, but A's 0.625 beats C's 0.556 on percentage.
    EXPECT_EQ(0, rule(1)->compare(all_, team("A"), team("C")));
    EXPECT_EQ(1, rule(2)->compare(all_, team("A"), team("C")));
    EXPECT_EQ("B", name_of(rule(1)->get_min_team(all_, teams({"A", "B", "C"}))));
    EXPECT_EQ("A", name_of(rule(1)->get_max_team(all_, teams({"A", "B", "C"}))));
    EXPECT_EQ(nullptr, rule(1)->get_max_team(all_, {}));
    EXPECT_EQ(nullptr, rule(2)->get_min_team(all_, {}));
}

// A team without decided games (D only draws, N nothing) ranks level with L at 0%. Ties on
// percentage are broken by wins (S 6 against F 3 at 0.75). When wins are level as well, the first
// listed team is returned: D from {D, L}, L from {L, N, D}.
TEST_F(Sort_search_test, PercentageIgnoresDrawsAndBreaksLevelsByWins)
{
    // D: only draws; L: only losses; F 3-1 and S 6-2 (both 0.75); N: no game.
    build(
        {{"D", 0, 0, 2, 1, 0}, {"L", 0, 2, 0, 0, 0}, {"F", 3, 1, 0, 0, 0}, {"S", 6, 2, 0, 2, 0}, {"N", 0, 0, 0, 0, 0}});
    const Sort* percent = rule(2);
    EXPECT_EQ(0, percent->compare(all_, team("D"), team("L")));
    EXPECT_EQ(0, percent->compare(all_, team("N"), team("L")));
    EXPECT_EQ("D", name_of(percent->get_min_team(all_, teams({"D", "L"}))));
    EXPECT_EQ("L", name_of(percent->get_min_team(all_, teams({"L", "N", "D"}))));
    EXPECT_EQ(0, percent->compare(all_, team("F"), team("S")));
    EXPECT_EQ("S", name_of(percent->get_max_team(all_, teams({"F", "S"}))));
    EXPECT_EQ("F", name_of(percent->get_min_team(all_, teams({"S", "F"}))));
    EXPECT_EQ("F", name_of(percent->get_max_team(all_, teams({"D", "F", "L"}))));
}

// compare_le_both is true only when the first team's percentage is at most both others;
// compare_ge_both only when it is at least both. H and K are at 0.5, T at 0.75 and Z at 0.25; K's
// last loss is tentative.
TEST_F(Sort_search_test, PercentageComparesOneTeamWithBothTeamsOfAGame)
{
    // H 2-2 (0.5), K 1-1 (0.5), T 3-1 (0.75), Z 1-3 (0.25).
    build({{"H", 2, 2, 0, 0, 0}, {"K", 1, 1, 0, 1, 0}, {"T", 3, 1, 0, 0, 0}, {"Z", 1, 3, 0, 0, 0}});
    const Sort* percent = rule(2);
    const Team* h = team("H");
    EXPECT_TRUE(percent->compare_le_both(all_, h, team("K"), team("T")));
    EXPECT_FALSE(percent->compare_le_both(all_, h, team("K"), team("Z")));
    EXPECT_TRUE(percent->compare_ge_both(all_, h, team("K"), team("Z")));
    EXPECT_FALSE(percent->compare_ge_both(all_, h, team("T"), team("Z")));
    // Once the first comparison fails the second team is not looked at.
    EXPECT_FALSE(percent->compare_le_both(all_, h, team("Z"), nullptr));
    EXPECT_FALSE(percent->compare_ge_both(all_, h, team("T"), nullptr));
    // The points and wins rules return false from both checks even where the percentage rule
    // returns true.
    for (int number : {0, 1}) {
        EXPECT_FALSE(rule(number)->compare_le_both(all_, h, team("K"), team("T"))) << number;
        EXPECT_FALSE(rule(number)->compare_ge_both(all_, h, team("K"), team("Z"))) << number;
    }
}

// A wins 3 and B loses 3, so any rule that really compared them would return a nonzero or non-null
// answer.
TEST_F(Sort_search_test, OtherRulesLeaveTheSearchesToTheVisitors)
{
    build({{"A", 3, 0, 0, 0, 0}, {"B", 0, 3, 0, 0, 0}});
    std::vector<const Team*> ab = teams({"A", "B"});
    for (int number = 3; number < 14; ++number) {
        const Sort* s = rule(number);
        EXPECT_EQ(nullptr, s->get_min_team(all_, ab)) << number;
        EXPECT_EQ(nullptr, s->get_max_team(all_, ab)) << number;
        EXPECT_EQ(0, s->compare(all_, ab[0], ab[1])) << number;
        EXPECT_EQ(0, s->get_difference(all_, ab[0], ab[1])) << number;
        EXPECT_FALSE(s->compare_le_both(all_, ab[1], ab[0], ab[0])) << number;
        EXPECT_FALSE(s->compare_ge_both(all_, ab[0], ab[1], ab[1])) << number;
    }
}
