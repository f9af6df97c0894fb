#include <vector>

#include "standings/scenario_builder.h"
#include "tests/standings/forecast_fixture.h"

namespace {

class Scenario_builder_test : public Forecast_test {
protected:
    // Clears the group's tentative results and writes the outcome for w.
    std::vector<std::string> outcome(
        Scenario_builder::Side side, const char* subject, const std::vector<const Team*>& set, int w)
    {
        Group* group = doc().get_group(0);
        Disp_stage all;
        Target_game games;
        split_games_by_teams(group, all, games, team(subject), set);
        doc().clear_tmp_results(group, all);
        Scenario_builder(side, group, all, doc().get_conf().get_sort(0)).make_scenario(games, w, team(subject), set);
        return all_tmp();
    }

    static int position(const Game* g)
    {
        for (int i = 0; i < doc().get_game_count(); ++i) {
            if (doc().get_game(i) == g) {
                return i;
            }
        }
        return -1;
    }
    static std::vector<int> positions(const std::vector<const Game*>& games)
    {
        std::vector<int> list;
        for (const Game* g : games) {
            list.push_back(position(g));
        }
        return list;
    }
};

const auto worst = Scenario_builder::WORST_FOR_SUBJECT;
const auto best = Scenario_builder::BEST_FOR_SUBJECT;

TEST_F(Scenario_builder_test, SplitsTheUnplayedGamesAroundTheSubjectAndTheSet)
{
    make_group({"S", "A", "B", "O", "P"});
    set_games({"S-A", "B-O", "O-P", "A-B 1:0", "O-S", "P-B x", "A-S", "B-A", "P-A"});
    // Leg 0: S-A B-O O-P A-B O-S P-B(cancelled) P-A; leg 1: A-S B-A.
    Target_game games;
    split_games_by_teams(doc().get_group(0), Disp_stage(), games, team("S"), teams({"A", "B"}));
    EXPECT_EQ((std::vector<int>{0, 6}), positions(games.own_vs_member));
    EXPECT_EQ((std::vector<int>{7}), positions(games.member_vs_member));
    EXPECT_EQ((std::vector<int>{4}), positions(games.own_vs_other));
    EXPECT_EQ((std::vector<int>{1, 8}), positions(games.member_vs_other));
    EXPECT_EQ((std::vector<int>{0, 0}), games.own_vs_member_at);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 0}}), games.member_vs_member_at);
    EXPECT_EQ((std::vector<int>{1, 0}), games.member_vs_other_at);

    // Only the legs of the stage: the second leg alone.
    split_games_by_teams(doc().get_group(0), Disp_stage(1, 1), games, team("S"), teams({"A", "B"}));
    EXPECT_EQ((std::vector<int>{6}), positions(games.own_vs_member));
    EXPECT_EQ((std::vector<int>{7}), positions(games.member_vs_member));
    EXPECT_TRUE(games.own_vs_other.empty());
    EXPECT_TRUE(games.member_vs_other.empty());
}

TEST_F(Scenario_builder_test, StageGamesAgreeWithTheStatisticsAndTheSplit)
{
    Group* group = make_group({"S", "A", "B", "C", "O"});
    set_games({"S-A 1:0", "A-B x", "A-B", "B-C", "C-S", "O-A x", "O-A", "S-B", "B-S", "A-C 2:2", "C-A", "O-S", "S-O",
        "B-O 0:1", "A-S", "C-O", "O-C x", "B-A", "A-B"});
    // A cancelled game given a result without a relink: two games of the
    // pair in one leg that are not cancelled.
    Game edited = *doc().get_game(1);
    edited.set_result(1, 1, RESULT_DRAW);
    doc().set_result(doc().get_game(1), edited);
    for (Disp_stage stage : {Disp_stage(), Disp_stage(1, 0), Disp_stage(1, 1), Disp_stage(2, 0)}) {
        SCOPED_TRACE(testing::Message() << "stage " << (stage.is_all() ? "all" : "") << " cycle " << stage.get_cycle()
                                        << " leg " << stage.get_stage());
        Stage_games games(group, stage);
        // Some tentative results, as a search writes them.
        doc().clear_tmp_results(group, stage);
        int k = 0;
        for (int i = 0; i < doc().get_game_count(); ++i) {
            Game* g = doc().get_game(i);
            if (g->get_result() == RESULT_NONE && ++k % 2 == 0) {
                doc().set_tmp_result(g, group, 1, 0, RESULT_NORMAL);
            }
        }
        for (int i = 0; i < group->get_team_count(); ++i) {
            const Team* t = group->get_team(i);
            for (int j = 0; j < group->get_team_count(); ++j) {
                const Team* o = group->get_team(j);
                SCOPED_TRACE(testing::Message() << t->get_name().c_str() << " against " << o->get_name().c_str());
                EXPECT_EQ(t->get_target_valid_game_count(o, stage) - t->get_target_played_count(o, stage),
                    games.unplayed(t, o));
                EXPECT_EQ(t->get_target_valid_game_count(o, stage) - t->get_target_tmp_played_count(o, stage),
                    games.unassigned(t, o));
            }
        }
        for (const auto& [subject, set] : std::vector<std::pair<const char*, std::vector<const Team*>>>{
                 {"S", teams({"A", "B"})}, {"A", teams({"C", "S", "O"})}, {"O", teams({"B"})}, {"C", {}}}) {
            SCOPED_TRACE(subject);
            Target_game walked, held;
            split_games_by_teams(group, stage, walked, team(subject), set);
            split_games_by_teams(games, held, team(subject), set);
            EXPECT_EQ(walked.own_vs_member, held.own_vs_member);
            EXPECT_EQ(walked.member_vs_member, held.member_vs_member);
            EXPECT_EQ(walked.own_vs_other, held.own_vs_other);
            EXPECT_EQ(walked.member_vs_other, held.member_vs_other);
            EXPECT_EQ(walked.own_vs_member_at, held.own_vs_member_at);
            EXPECT_EQ(walked.member_vs_member_at, held.member_vs_member_at);
            EXPECT_EQ(walked.member_vs_other_at, held.member_vs_other_at);
        }
    }
}

TEST_F(Scenario_builder_test, ClinchOutcomeSpendsSurplusWinsOnTheStrongestMemberRecomputedEachTime)
{
    make_group({"S", "A", "B", "O", "P"});
    set_games({"A-O 1:0", "B-O 1:0", "S-O", "S-A", "S-B", "A-S", "B-P", "O-P"});
    // W = 3: S beats O, then A (level with B on points and games, first in
    // the set), then B (A has now played more), and loses the rest to A.
    // B-P is won by the member, O-P between outside teams stays untouched.
    EXPECT_EQ((std::vector<std::string>{"", "", "1:0", "1:0", "1:0", "1:0", "1:0", ""}),
        outcome(worst, "S", teams({"A", "B"}), 3));
    // W = 0: S loses everything.
    EXPECT_EQ((std::vector<std::string>{"", "", "0:1", "0:1", "0:1", "1:0", "1:0", ""}),
        outcome(worst, "S", teams({"A", "B"}), 0));
}

TEST_F(Scenario_builder_test, EliminationOutcomeIsTheMirror)
{
    make_group({"S", "A", "B", "O", "P"});
    set_games({"A-O 1:0", "B-O 1:0", "S-O", "S-A", "S-B", "A-S", "B-P", "O-P"});
    // W = 3 losses: S loses to O, then to the weakest member A (level, first
    // in the set), then to B (A has won and is no longer the weakest); S wins
    // the rest. Members lose to outside teams.
    EXPECT_EQ((std::vector<std::string>{"", "", "0:1", "0:1", "0:1", "0:1", "0:1", ""}),
        outcome(best, "S", teams({"A", "B"}), 3));
    // W = 0: S wins everything.
    EXPECT_EQ((std::vector<std::string>{"", "", "1:0", "1:0", "1:0", "0:1", "0:1", ""}),
        outcome(best, "S", teams({"A", "B"}), 0));
}

TEST_F(Scenario_builder_test, MembersShareOutAPairOfGamesEvenWhenLevellingStopsAtOnce)
{
    make_group({"S", "A", "B", "O"});
    set_games({"A-O 1:0", "B-O 1:0", "A-B", "B-A"});
    // A and B are level: no levelling; the pair phase gives each one win.
    EXPECT_EQ((std::vector<std::string>{"", "", "1:0", "1:0"}), outcome(worst, "S", teams({"A", "B"}), 0));
    EXPECT_EQ((std::vector<std::string>{"", "", "1:0", "1:0"}), outcome(best, "S", teams({"A", "B"}), 0));
}

TEST_F(Scenario_builder_test, WinningPercentageDrawsMemberGamesThatTheSubjectCannotBeatEither)
{
    make_group({"S", "A", "B", "O"}, {2});
    set_games({"O-S 1:0", "A-O 1:0", "B-O 1:0", "A-B", "B-A", "S-O"});
    // Clinch: S (0-1, and 0-2 after losing S-O) is not better than A or B,
    // so both member games are draws.
    EXPECT_EQ((std::vector<std::string>{"", "", "", "0:0", "0:0", "0:1"}), outcome(worst, "S", teams({"A", "B"}), 0));
    // Elimination: S wins S-O (1-1, .500) and is still worse than A and B
    // (1.000): no draw, the pair shares its games.
    EXPECT_EQ((std::vector<std::string>{"", "", "", "1:0", "1:0", "1:0"}), outcome(best, "S", teams({"A", "B"}), 0));
}

TEST_F(Scenario_builder_test, LevellingLiftsTheWeakestMemberByWinsOverTheStrongest)
{
    make_group({"S", "A", "B", "C", "O"});
    set_games({"B-O 1:0", "C-O 1:0", "O-B 0:1", "O-C 0:1", "B-A", "C-A", "C-B"});
    // A 0, B 6, C 6 points: A beats B, then C (B has played more), then the
    // level pair B, C: the home side wins.
    EXPECT_EQ((std::vector<std::string>{"", "", "", "", "0:1", "0:1", "1:0"}),
        outcome(worst, "S", teams({"A", "B", "C"}), 0));
    // Elimination: the strongest (B) loses to the weakest partner (A), then C
    // (now the strongest) to A; the level pair is left to the home side.
    EXPECT_EQ(
        (std::vector<std::string>{"", "", "", "", "0:1", "0:1", "1:0"}), outcome(best, "S", teams({"A", "B", "C"}), 0));
}

TEST_F(Scenario_builder_test, HeadToHeadFirstRuleAssignsEveryGameOnce)
{
    make_group({"S", "A", "B", "C"}, {6, 0});
    set_games({"A-B", "B-C", "C-A", "B-A", "S-A", "A-C"});
    // Leg 0: A-B B-C C-A S-A; leg 1: B-A A-C. The rule names no team: it
    // compares every team level, so the earliest member with a game left
    // against S (A) takes S's win (clinch) or beats S (elimination); the
    // pairs A-B and A-C share their two games (the first one in leg order to
    // the first team of the pair), and B-C, left over, goes to the home side.
    std::vector<std::string> clinch = outcome(worst, "S", teams({"A", "B", "C"}), 2);
    EXPECT_EQ((std::vector<std::string>{"1:0", "1:0", "0:1", "1:0", "1:0", "0:1"}), clinch);
    std::vector<std::string> elimination = outcome(best, "S", teams({"A", "B", "C"}), 2);
    EXPECT_EQ((std::vector<std::string>{"1:0", "1:0", "0:1", "1:0", "0:1", "0:1"}), elimination);
    // Without a win (loss) to give, S loses (wins) its game against A.
    EXPECT_EQ("0:1", outcome(worst, "S", teams({"A", "B", "C"}), 0)[4]);
    EXPECT_EQ("1:0", outcome(best, "S", teams({"A", "B", "C"}), 0)[4]);
}

TEST_F(Scenario_builder_test, GameThatTheCountersMissIsStillAssignedOnce)
{
    make_group({"S", "A", "B", "O"});
    set_games({"A-B x", "A-B", "A-O 1:0"});
    // The cancelled game is given a result without a relink: leg 0 now holds
    // two games of the pair that are not cancelled, and the head-to-head
    // counters see only the first, played one.
    Game edited = *doc().get_game(0);
    edited.set_result(2, 0, RESULT_NORMAL);
    doc().set_result(doc().get_game(0), edited);
    ASSERT_EQ(3, doc().get_game_count());
    // No phase finds a partner for it; it still gets one result, by the same
    // test: the weaker side (B) wins.
    EXPECT_EQ((std::vector<std::string>{"", "0:1", ""}), outcome(worst, "S", teams({"A", "B"}), 0));
    EXPECT_EQ((std::vector<std::string>{"", "0:1", ""}), outcome(best, "S", teams({"A", "B"}), 0));
}

}  // namespace
