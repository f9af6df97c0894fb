/*
 * Tests how games are filed into the legs of each group and into each team's records, and how a
 * record's counters follow results. A game goes into the first leg in which its pair has no game
 * other than a cancelled one, and a game between two groups is filed in each of them.
 * file_by_scanning states that rule by scanning every leg, and filed reads the filing the model
 * built. Both give schedule positions, so a random test can compare them. Other tests cover result
 * counters, tentative results, rounds within a leg, points adjustments and the messages for bad
 * indexes.
 */
#include "tests/model/model_fixture.h"

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

using Legs_test = Model_test;

namespace {

// Takes the game by value and returns it cancelled, so it can sit inline in a list of games.
Game cancelled(Game g)
{
    g.set_cancel();
    return g;
}

}  // namespace

TEST_F(Legs_test, GamesGoIntoTheFirstLegWhereThePairHasNotMet)
{
    make_groups({{"A", "B", "C", "D"}});
    // A cancelled game never blocks its pair: in "first cancelled" the B-A joins the cancelled A-B
    // in leg 0 and the next A-B opens leg 1, and in "cancelled twice" both cancels and one A-B
    // share leg 0.
    struct Case {
        const char* name;
        std::vector<Game> games;
        std::vector<int> legs;
    } cases[] = {
        {"three meetings", {game("A-B"), game("B-A"), game("A-B")}, {0, 1, 2}},
        {"first cancelled", {cancelled(game("A-B")), game("B-A"), game("A-B")}, {0, 0, 1}},
        {"other pairs", {game("A-B"), game("C-D"), game("B-A"), game("C-A")}, {0, 0, 1, 0}},
        {"cancelled twice", {cancelled(game("A-B")), cancelled(game("B-A")), game("A-B"), game("A-B")}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        // set_games replaces the whole schedule, so each case starts from fresh legs.
        doc().set_games(c.games);
        const Group* group = doc().get_group(0);
        std::vector<int> legs;
        for (int i = 0; i < doc().get_game_count(); ++i) {
            legs.push_back(group->get_stage_index(stored(i)));
        }
        EXPECT_EQ(c.legs, legs) << c.name;
        // Every game in these schedules belongs to the one group, so the group's count equals the
        // schedule's size.
        EXPECT_EQ(static_cast<int>(c.games.size()), group->get_game_count()) << c.name;
    }
}

TEST_F(Legs_test, TeamRecordsHoldACancelledGameWithItsReplay)
{
    make_groups({{"A", "B", "C"}});
    // A cancelled game is no meeting: the one after the A-C meeting of leg 0
    // goes with the next meeting into record 1.
    set_games({cancelled(game("A-B")), game("A-B"), game("A-C"), game("B-A"), cancelled(game("A-C"))});
    // A's record 0 holds the cancelled A-B, A-B and A-C, and record 1 holds B-A and the cancelled
    // A-C. Each record counts one cancel, and record 0 has no played game because none of these
    // games has a result.
    const Team* a = team("A");
    ASSERT_EQ(2, a->get_stage_count());
    ASSERT_EQ(3, a->get_stage_game_count(0));
    EXPECT_EQ(stored(0), a->get_game(0, 0));
    EXPECT_EQ(stored(1), a->get_game(0, 1));
    EXPECT_EQ(stored(2), a->get_game(0, 2));
    ASSERT_EQ(2, a->get_stage_game_count(1));
    EXPECT_EQ(stored(3), a->get_game(1, 0));
    EXPECT_EQ(stored(4), a->get_game(1, 1));
    EXPECT_EQ(1, stage(a, 0).cancel_count);
    EXPECT_EQ(1, stage(a, 1).cancel_count);
    EXPECT_EQ(0, stage(a, 0).played_count);

    const Team* c = team("C");
    EXPECT_EQ(2, c->get_stage_count());
    // An out-of-range record index gives 0 games rather than throwing.
    EXPECT_EQ(0, c->get_stage_game_count(5));
    EXPECT_EQ(0, c->get_stage_game_count(-1));
}

TEST_F(Legs_test, CrossGroupGameIsInALegOfEachGroup)
{
    make_groups({{"A", "B"}, {"C", "D"}});
    // A-C and C-A link the two groups; C-A is 1-1 with RESULT_NORMAL.
    set_games({game("A-B"), game("C-D"), game("A-C", RESULT_NORMAL, 2, 0), game("C-A", RESULT_NORMAL, 1, 1)});
    Group* g1 = doc().get_group(0);
    Group* g2 = doc().get_group(1);
    // Each group holds its own pair's game and both games between the groups, 3 in all.
    EXPECT_EQ(3, g1->get_game_count());
    EXPECT_EQ(3, g2->get_game_count());
    EXPECT_EQ(0, g1->get_stage_index(stored(2)));
    EXPECT_EQ(0, g2->get_stage_index(stored(2)));
    EXPECT_EQ(1, g1->get_stage_index(stored(3)));
    // C-D is no game of group 1's teams, so asking for its leg there throws.
    EXPECT_THROW(g1->get_stage_index(stored(1)), Invalid_err_exception);

    // Each group counts the game for its own team only, once.
    const Stage& a0 = stage(team("A"), 0);
    EXPECT_EQ(1, a0.played_count);
    EXPECT_EQ(3, a0.win_pt);
    EXPECT_EQ(2, a0.score);
    const Stage& c0 = stage(team("C"), 0);
    EXPECT_EQ(1, c0.lost);
    EXPECT_EQ(0, c0.score);
    EXPECT_EQ(2, c0.lost_score);
    // 1-1 as a normal result counts as a loss for both sides.
    EXPECT_EQ(1, stage(team("A"), 1).lost);
    EXPECT_EQ(1, stage(team("C"), 1).lost);
}

namespace {

// Legs and leg records as the rules state them, by looking at every leg: a
// game goes into the first leg in which its pair has no game that is not
// cancelled, and into each of its teams' first record in which the team has
// no such game against its opponent. Games are schedule positions.
struct Reference_filing {
    // Per group, the legs in order, each as the schedule positions of its games.
    std::vector<std::vector<std::vector<int>>> legs;  // group, leg, games
    // Per team, in group and then team order, the records, each as schedule positions.
    std::vector<std::vector<std::vector<int>>> records;  // team, record, games
};

Reference_filing file_by_scanning(const Data_mgr& doc)
{
    // A cancelled game does not count when deciding whether a pair has met.
    auto counts = [&doc](int i) { return doc.get_game(i)->get_result() != RESULT_CANCEL; };
    // The pair is ordered by pointer, so A-B and B-A are one pair, and a team against itself gives
    // the same team twice.
    auto pair_of = [&doc](int i) {
        const Game* g = doc.get_game(i);
        return std::pair<const Team*, const Team*>(std::minmax(g->get_home(), g->get_away(), std::less<const Team*>()));
    };
    Reference_filing out;
    std::vector<const Team*> teams;
    for (int k = 0; k < doc.get_group_count(); ++k) {
        const Group* group = doc.get_group(k);
        std::vector<std::vector<int>> legs;
        for (int i = 0; i < doc.get_game_count(); ++i) {
            const Game* g = doc.get_game(i);
            // Both teams are checked, so a game between two groups is filed in each group it
            // touches.
            if (g->get_home()->get_group() != group && g->get_away()->get_group() != group) {
                continue;
            }
            // Takes the first leg with no counting game of the same pair, opening a new leg at the
            // end if there is none; cancelled games thus share a leg with the games that follow
            // them.
            auto leg = std::find_if(legs.begin(), legs.end(), [&](const std::vector<int>& games) {
                return std::none_of(
                    games.begin(), games.end(), [&](int j) { return counts(j) && pair_of(j) == pair_of(i); });
            });
            if (leg == legs.end()) {
                legs.emplace_back();
                leg = legs.end() - 1;
            }
            leg->push_back(i);
        }
        out.legs.push_back(legs);
        for (int t = 0; t < group->get_team_count(); ++t) {
            const Team* team = group->get_team(t);
            std::vector<std::vector<int>> records;
            // Records are built by walking the legs in order, so a team's games reach its records
            // in leg order and, within a leg, in schedule order.
            for (const std::vector<int>& leg : legs) {
                for (int i : leg) {
                    const Game* g = doc.get_game(i);
                    if (g->get_home() != team && g->get_away() != team) {
                        continue;
                    }
                    // For a game against itself the opponent is the team, so any counting game in
                    // a record blocks it and the game goes to a record without one.
                    const Team* opponent = g->get_home() == team ? g->get_away() : g->get_home();
                    auto record = std::find_if(records.begin(), records.end(), [&](const std::vector<int>& games) {
                        return std::none_of(games.begin(), games.end(), [&](int j) {
                            const Game* o = doc.get_game(j);
                            return counts(j) && (o->get_home() == opponent || o->get_away() == opponent);
                        });
                    });
                    if (record == records.end()) {
                        records.emplace_back();
                        record = records.end() - 1;
                    }
                    record->push_back(i);
                }
            }
            out.records.push_back(records);
        }
    }
    return out;
}

Reference_filing filed(const Data_mgr& doc)
{
    // Maps a stored game back to its schedule position; -1 means the filing holds a game that is
    // not in the schedule, which then fails the comparison.
    auto position = [&doc](const Game* g) {
        for (int i = 0; i < doc.get_game_count(); ++i) {
            if (doc.get_game(i) == g) {
                return i;
            }
        }
        return -1;
    };
    Reference_filing out;
    for (int k = 0; k < doc.get_group_count(); ++k) {
        const Group* group = doc.get_group(k);
        // Sized from the model's own counts, so an extra or missing leg shows up as a difference.
        std::vector<std::vector<int>> legs(group->get_stage_count());
        for (int m = 0; m < group->get_stage_count(); ++m) {
            for (int n = 0; n < group->get_stage_game_count(m); ++n) {
                legs[m].push_back(position(group->get_game(m, n)));
            }
        }
        out.legs.push_back(legs);
        for (int t = 0; t < group->get_team_count(); ++t) {
            const Team* team = group->get_team(t);
            std::vector<std::vector<int>> records(team->get_stage_count());
            for (int m = 0; m < team->get_stage_count(); ++m) {
                for (int n = 0; n < team->get_stage_game_count(m); ++n) {
                    records[m].push_back(position(team->get_game(m, n)));
                }
            }
            out.records.push_back(records);
        }
    }
    return out;
}

}  // namespace

TEST_F(Legs_test, FilingGivesWhatLookingAtEveryLegGives)
{
    // Seeded schedules of few teams, so that pairs meet many times, with
    // cancelled games, games between the groups and teams playing themselves.
    make_groups({{"A", "B", "C"}, {"D", "E"}});
    const char* names[] = {"A", "B", "C", "D", "E"};
    // The fixed seed makes the 200 schedules the same on every run.
    std::mt19937 random(1313);
    for (int round = 0; round < 200; ++round) {
        std::vector<Game> games;
        // 1 to 40 games among five teams, so pairs meet often; both names are drawn from all five,
        // so games between the groups and games against oneself both occur.
        int count = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            std::string pair = std::string(names[random() % 5]) + "-" + names[random() % 5];
            // About a third of the games are cancelled, and the rest split about evenly between no
            // result and a 1-0 normal result.
            RESULT kind = random() % 3 == 0 ? RESULT_CANCEL : random() % 2 == 0 ? RESULT_NONE : RESULT_NORMAL;
            games.push_back(game(pair, kind, 1, 0));
        }
        doc().set_games(games);
        Reference_filing expected = file_by_scanning(doc());
        Reference_filing got = filed(doc());
        // ASSERT stops at the first schedule that differs, and the message names it.
        ASSERT_EQ(expected.legs, got.legs) << "schedule " << round;
        ASSERT_EQ(expected.records, got.records) << "schedule " << round;
    }
}

TEST_F(Legs_test, CountersFollowAResultSetAndRemoved)
{
    make_groups({{"A", "B"}}, points_conf(true));
    set_games({game("A-B"), game("B-A")});
    Game* first = stored(0);
    Team* a = team("A");
    Team* b = team("B");
    // A loses 1-2 in extra time yet takes 1 point; in the lottery cases the winner takes 2 and the
    // loser 1; and 4-0 with no result counts nothing.
    struct Case {
        RESULT kind;
        int home, away;
        std::vector<int> a_counts;  // cancel, played, points, win, lost, draw, for, against
        std::vector<int> b_counts;
    } cases[] = {
        {RESULT_NORMAL, 2, 1, {0, 1, 3, 1, 0, 0, 2, 1}, {0, 1, 0, 0, 1, 0, 1, 2}},
        {RESULT_EXTRA, 1, 2, {0, 1, 1, 0, 1, 0, 1, 2}, {0, 1, 2, 1, 0, 0, 2, 1}},
        {RESULT_LOTTERY_HOME, 1, 1, {0, 1, 2, 1, 0, 0, 1, 1}, {0, 1, 1, 0, 1, 0, 1, 1}},
        {RESULT_LOTTERY_AWAY, 0, 0, {0, 1, 1, 0, 1, 0, 0, 0}, {0, 1, 2, 1, 0, 0, 0, 0}},
        {RESULT_NONE, 4, 0, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    auto counts = [](const Stage& s) {
        return std::vector<int>{s.cancel_count, s.played_count, s.win_pt, s.win, s.lost, s.draw, s.score, s.lost_score};
    };
    const std::vector<int> zero(8, 0);
    for (const Case& c : cases) {
        // Each case edits a copy and passes it to set_result, with the stored game as the target.
        Game edited = *first;
        edited.set_result(c.home, c.away, c.kind);
        doc().set_result(first, edited);
        EXPECT_EQ(c.a_counts, counts(stage(a, 0))) << c.kind;
        EXPECT_EQ(c.b_counts, counts(stage(b, 0))) << c.kind;
        // B-A in leg 1 has no result, so A's record 1 stays at zero throughout.
        EXPECT_EQ(zero, counts(stage(a, 1))) << c.kind;

        // Clearing must take back every counter the case added, so both records are at zero before
        // the next case.
        edited.clear_result();
        doc().set_result(first, edited);
        EXPECT_EQ(zero, counts(stage(a, 0))) << c.kind;
        EXPECT_EQ(zero, counts(stage(b, 0))) << c.kind;
    }
    // Setting results never adds or removes games.
    EXPECT_EQ(2, doc().get_game_count());
}

TEST_F(Legs_test, ResultsFindTheRecordThatHoldsTheGameAfterEveryRelink)
{
    make_groups({{"A", "B", "C"}});
    set_games({game("A-B"), game("B-A"), game("A-C"), game("C-A")});
    // Reordered by a relink: the games change legs and places in the records.
    doc().move_game(stored(3), stored(0));
    doc().move_game(stored(2), stored(0));
    // set_games takes copies, after which stored(i) names the newly stored games.
    doc().set_games({*stored(0), *stored(1), *stored(2), *stored(3)});
    for (int i = 0; i < 4; ++i) {
        Game* g = stored(i);
        Game edited = *g;
        edited.set_result(1, 0, RESULT_NORMAL);
        doc().set_result(g, edited);
        for (Team* t : {g->get_home(), g->get_away()}) {
            int leg = 0;
            // Only the team's first two records are searched, and these four games must fall
            // within them.
            while (leg < t->get_stage_count() && leg < 2) {
                const std::vector<const Game*>& games = stage(t, leg).games;
                if (std::find(games.begin(), games.end(), g) != games.end()) {
                    break;
                }
                ++leg;
            }
            ASSERT_LT(leg, t->get_stage_count());
            // The record's played count must equal its games with a normal result, which shows
            // that each set_result reached the record that holds the game.
            EXPECT_EQ(std::count_if(stage(t, leg).games.begin(), stage(t, leg).games.end(),
                          [](const Game* x) { return x->get_result() == RESULT_NORMAL; }),
                stage(t, leg).played_count);
        }
    }
    expect_as_relinked();

    // A copy is no game of any record, whatever it was copied from.
    Game copy = *stored(0);
    // A copy equal in content is refused by all three calls, so records find a game by its address
    // and not by its content.
    EXPECT_THROW(team("A")->add_result(&copy), Invalid_err_exception);
    EXPECT_THROW(team("A")->add_tmp_result(&copy), Invalid_err_exception);
    EXPECT_THROW(team("A")->remove_result(&copy), Invalid_err_exception);
}

TEST_F(Legs_test, GroupQueriesCountTheGamesAndRefuseABadIndexWithItsMessage)
{
    make_groups({{"A", "B", "C"}});
    Group* group = doc().get_group(0);
    // A group with no games has no legs, yet asking for leg 0's game count gives 0 rather than
    // throwing.
    EXPECT_EQ(0, group->get_stage_count());
    EXPECT_EQ(0, group->get_game_count());
    EXPECT_EQ(0, group->get_stage_game_count(0));
    EXPECT_EQ(0, team("A")->get_stage_count());
    EXPECT_EQ(0, team("A")->get_stage_game_count(0));

    // Each call must fail with the given message; the two null lookups carry an empty one.
    struct Case {
        std::function<void()> call;
        const char* text;
    } cases[] = {
        {[&] { group->get_game(0, 0); }, "stage異常"},
        {[&] { group->get_team(3); }, "Teamのidx異常"},
        {[&] { group->get_team(-1); }, "Teamのidx異常"},
        {[&] { group->get_team_index(nullptr); }, ""},
        {[&] { team("A")->get_game(0, 0); }, "stage異常"},
        {[&] { doc().get_group(1); }, "Groupのidx異常"},
        {[&] { doc().get_group_index(nullptr); }, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bcl_str(c.text), message_of(c.call)) << c.text;
    }

    set_games({game("A-B")});
    // With one game, position 1 of leg 0 is past its end.
    EXPECT_THROW(group->get_game(0, 1), Invalid_err_exception);
    EXPECT_THROW(team("A")->get_game(0, 1), Invalid_err_exception);
    EXPECT_EQ(team("B"), group->get_team_by_name("B"));
    // Team names are matched case-sensitively, so "b" finds nothing.
    EXPECT_EQ(nullptr, group->get_team_by_name("b"));
    EXPECT_EQ(2, group->get_team_index(team("C")));
}

TEST_F(Legs_test, StageRoundIsThePlaceAmongTheStagesRounds)
{
    make_groups({{"A", "B", "C", "D"}});
    auto round_game = [](const char* pair, int round) {
        Game g = game(pair);
        g.set_round(Round(round));
        return g;
    };
    // Leg 0 holds rounds 1 and 2, as all four of its pairs differ; B-A, D-C, C-A and D-B repeat
    // pairs, so leg 1 holds rounds 12, 14 and 15.
    set_games({round_game("A-B", 1), round_game("C-D", 1), round_game("A-C", 2), round_game("B-D", 2),
        round_game("B-A", 12), round_game("D-C", 12), round_game("C-A", 14), round_game("D-B", 15)});
    const Group* group = doc().get_group(0);
    ASSERT_EQ(2, group->get_stage_count());
    Disp_stage second(1, 1);
    // The result is a round's 1-based place within the selected leg: 14 is the second of 12, 14
    // and 15, and 13, which leg 1 lacks, throws.
    EXPECT_EQ(2, group->get_stage_round(second, 14));
    EXPECT_EQ(1, group->get_stage_round(second, 12));
    EXPECT_EQ(2, group->get_stage_round(Disp_stage(1, 0), 2));
    EXPECT_THROW(group->get_stage_round(Disp_stage(1, 0), 14), Invalid_err_exception);
    EXPECT_THROW(group->get_stage_round(second, 13), Invalid_err_exception);

    // With two legs, Disp_stage(2, 1) gives first leg 2 and a count of 2, and the empty Disp_stage
    // gives leg 0 and both legs.
    EXPECT_EQ(2, get_first_selected_stage(group, Disp_stage(2, 1)));
    EXPECT_EQ(2, get_selected_stage_count(group, Disp_stage(2, 1)));
    EXPECT_EQ(0, get_first_selected_stage(group, Disp_stage()));
    EXPECT_EQ(2, get_selected_stage_count(group, Disp_stage()));
}

TEST_F(Legs_test, ThePointsAdjustmentsListedAreThoseOfTheSelectedLegs)
{
    make_groups({{"A", "B"}});
    // Each entry holds a number, the points and a text.
    std::vector<Inc_dec_win_pt> list{{0, -3, "a"}, {1, 1, "b"}, {2, -2, "c"}, {-1, 5, "d"}};
    doc().set_inc_dec_win_pts(team("A"), list);
    auto points = [](const Disp_stage& s) {
        std::vector<int> out;
        for (const Inc_dec_win_pt& a : team("A")->get_inc_dec_win_pts(s)) {
            out.push_back(a.win_pt);
        }
        return out;
    };
    // Entry 0 is listed only when no leg is selected, and entry -1 in none of these views; entry k
    // from 1 up shows for leg k-1, so legs 0 and 1 give 1 and -2.
    EXPECT_EQ((std::vector<int>{-3, 1, -2}), points(Disp_stage()));
    EXPECT_EQ((std::vector<int>{1}), points(Disp_stage(1, 0)));
    EXPECT_EQ((std::vector<int>{-2}), points(Disp_stage(1, 1)));
    EXPECT_EQ((std::vector<int>{1, -2}), points(Disp_stage(2, 0)));
    // The full list keeps all four entries, and setting it marks the document modified.
    EXPECT_EQ(4u, team("A")->get_inc_dec_win_pts().size());
    EXPECT_TRUE(doc().is_modified());
}

TEST_F(Legs_test, TentativeResultsCountInTheirLegAndClearingResetsOnlyTheChosenLeg)
{
    make_groups({{"A", "B"}, {"C", "D"}});
    set_games({game("A-B"), game("C-D"), game("B-A"), game("D-C")});
    Group* group = doc().get_group(0);
    // Tentative results are set per group; stored(1) is a game of the other group.
    doc().set_tmp_result(stored(0), group, 2, 0, RESULT_NORMAL);
    doc().set_tmp_result(stored(2), group, 1, 1, RESULT_DRAW);
    doc().set_tmp_result(stored(1), doc().get_group(1), 1, 0, RESULT_NORMAL);
    const Stage& a0 = stage(team("A"), 0);
    EXPECT_EQ(1, a0.tmp_played_count);
    EXPECT_EQ(1, a0.tmp_win);
    EXPECT_EQ(3, a0.tmp_win_pt);
    EXPECT_EQ(2, a0.tmp_score);
    EXPECT_EQ(1, stage(team("B"), 0).tmp_lost);
    EXPECT_EQ(1, stage(team("A"), 1).tmp_draw);

    // Clearing stage 0 clears the kinds of all the group's games, but only
    // the leg-0 counters.
    doc().clear_tmp_results(group, Disp_stage(1, 0));
    EXPECT_EQ(RESULT_NONE, stored(0)->get_tmp_result());
    EXPECT_EQ(RESULT_NONE, stored(2)->get_tmp_result());
    // The other group's tentative kind survives the clearing.
    EXPECT_EQ(RESULT_NORMAL, stored(1)->get_tmp_result());
    EXPECT_EQ(0, stage(team("A"), 0).tmp_played_count);
    EXPECT_EQ(0, stage(team("A"), 0).tmp_win_pt);
    // A's leg-1 draw still counts, and C's leg-0 win in the other group is untouched.
    EXPECT_EQ(1, stage(team("A"), 1).tmp_played_count);
    EXPECT_EQ(1, stage(team("C"), 0).tmp_win);
}
