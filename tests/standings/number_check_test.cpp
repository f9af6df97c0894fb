// The flow bound of Number_check against the greedy outcomes of the scenario
// builder: whatever the bound settles for every outcome holds for the greedy
// one too, so the searches may take its word instead of building that outcome.

#include <vector>

#include "standings/number_check.h"
#include "standings/number_task.h"
#include "standings/ranking_tmp.h"
#include "support/forecast_league.h"
#include "tests/standings/forecast_fixture.h"

namespace {

using Number_check_test = Forecast_test;

// The verdict the searches draw from the greedy outcome for w.
bool greedy_hit(Scenario_builder::Side side, Group* group, const Target_game& games, int w, const Team* s,
    const std::vector<const Team*>& set)
{
    Disp_stage all;
    Data_mgr& doc = Data_mgr::get_instance();
    // The group's tentative results are cleared so that the ranking below rests only on what the
    // builder writes.
    doc.clear_tmp_results(group, all);
    // The builder writes the greedy outcome for w as tentative results, under the configuration's
    // first rule.
    Scenario_builder(side, group, all, doc.get_conf().get_sort(0)).make_scenario(games, w, s, set);
    // The ranking covers only the set and the subject; the group's other teams are not in it.
    std::vector<const Team*> ranked = set;
    ranked.push_back(s);
    Ranking_tmp ranking(ranked, all);
    int q = ranking.get_rank(s);
    // On the best side the verdict holds when the subject ranks second or lower, so it misses
    // first place even in this outcome.
    if (side == Scenario_builder::BEST_FOR_SUBJECT) {
        return q >= 2;
    }
    // On the worst side, level counts the set teams that share the subject's rank q. The verdict
    // holds when the lowest place of that tie, q + level, is above last. With 3 teams in the set,
    // q 2 and one level team give 3 < 4, which is true, while q 3 and one level team give 4 < 4,
    // which is false.
    int level = 0;
    for (const Team* m : set) {
        level += ranking.get_rank(m) == q;
    }
    return q + level < static_cast<int>(set.size()) + 1;
}

TEST_F(Number_check_test, WhatTheBoundSettlesTheGreedyOutcomeShows)
{
    // Number_check reads only the first rule of each list, taken as get_sort(0) of the
    // configuration.
    const std::vector<std::vector<int>> rule_lists = {{0}, {1}, {2}, {0, 6}, {2, 8}};
    Random_generator random(99);
    int settled = 0;
    int tried = 0;
    for (int league = 0; league < 60; ++league) {
        int teams = 4 + random.next() % 5;
        const std::vector<int>& rules = rule_lists[league % rule_lists.size()];
        // The seed is 500 + league, and the third argument runs from 0.00 to 0.79 in steps of
        // 0.01.
        Group* group = forecast_league::make_league(teams, 2, (random.next() % 80) / 100.0, 500 + league, rules);
        Disp_stage all;
        for (int k = 0; k < 20; ++k) {
            const Team* s = group->get_team(random.next() % teams);
            std::vector<const Team*> set;
            for (int i = 0; i < teams; ++i) {
                // The subject is left out; every other team joins the set with chance one half,
                // and empty sets are skipped.
                if (group->get_team(i) != s && random.next() % 2) {
                    set.push_back(group->get_team(i));
                }
            }
            if (set.empty()) {
                continue;
            }
            Target_game games;
            split_games_by_teams(group, all, games, s, set);
            int remaining = s->get_valid_game_count(all) - s->get_played_count(all);
            for (auto side : {Scenario_builder::WORST_FOR_SUBJECT, Scenario_builder::BEST_FOR_SUBJECT}) {
                Number_check check(side, all, doc().get_conf().get_sort(0));
                // Every w from 0 to the subject's remaining games, with both ends included.
                for (int w = 0; w <= remaining; ++w) {
                    ++tried;
                    for (bool thorough : {false, true}) {
                        // Each confirmation, in either mode, must agree with the greedy outcome;
                        // tried counts each w once, while settled may count it twice.
                        if (check.confirms(games, w, remaining, s, set, thorough)) {
                            ++settled;
                            EXPECT_TRUE(greedy_hit(side, group, games, w, s, set))
                                << "league " << league << " w " << w << " thorough " << thorough;
                        }
                    }
                }
            }
        }
    }
    // The bound does settle a good part of them.
    EXPECT_GT(settled, tried / 4);
}

// The searches check from the stage's games (figures and head-to-head counts
// by group index, counts kept from set to set): the same answers as from the
// teams and the split, over the sets of walks and every W.
TEST_F(Number_check_test, TheStageGamesGiveTheAnswersOfTheTeams)
{
    const std::vector<std::vector<int>> rule_lists = {{0}, {1}, {2}, {0, 6}};
    Random_generator random(7);
    int confirmed = 0;
    int tried = 0;
    for (int league = 0; league < 24; ++league) {
        int teams = 5 + random.next() % 6;
        Group* group = forecast_league::make_league(
            teams, 2, (random.next() % 90) / 100.0, 900 + league, rule_lists[league % rule_lists.size()]);
        Disp_stage all;
        // One Stage_games per league, shared by the indexed checker and the counter on both sides.
        Stage_games stage_games(group, all);
        const Sort* rule = doc().get_conf().get_sort(0);
        for (auto side : {Scenario_builder::WORST_FOR_SUBJECT, Scenario_builder::BEST_FOR_SUBJECT}) {
            Number_check by_teams(side, all, rule);
            Number_check by_index(side, all, rule, &stage_games);
            Games_counter counter(stage_games);
            const Team* s = group->get_team(random.next() % teams);
            std::vector<const Team*> pool;
            for (int i = 0; i < teams; ++i) {
                if (group->get_team(i) != s) {
                    pool.push_back(group->get_team(i));
                }
            }
            int remaining = s->get_valid_game_count(all) - s->get_played_count(all);
            // slots runs from 1 to teams - 1, which is the size of the pool.
            int slots = 1 + random.next() % (teams - 1);
            bool capped = false;
            walk_sets({}, pool, slots, 40, capped, [&](const std::vector<const Team*>& set) {
                Target_game games;
                split_games_by_teams(group, all, games, s, set);
                // Counts for the subject and this set; if they are null, the w loop below does not
                // run and the failure is reported here.
                const Target_counts* counts = counter.count(s, set);
                EXPECT_NE(counts, nullptr);
                for (int w = 0; counts && w <= remaining; ++w) {
                    for (bool thorough : {false, true}) {
                        ++tried;
                        bool expected = by_teams.confirms(games, w, remaining, s, set, thorough);
                        confirmed += expected;
                        // The two checkers get the same subject, set, w and mode, and differ only
                        // in taking games or counts.
                        EXPECT_EQ(expected, by_index.confirms(*counts, w, remaining, s, set, thorough))
                            << "league " << league << " w " << w << " thorough " << thorough;
                    }
                }
                return true;
            });
        }
    }
    // Together with the next check, this makes sure the comparison covers both confirmed and
    // unconfirmed answers.
    EXPECT_GT(confirmed, tried / 10);
    EXPECT_LT(confirmed, tried);
}

TEST_F(Number_check_test, OtherFirstRulesSettleNothing)
{
    Group* group = forecast_league::make_league(6, 2, 0.5, 3, {6, 0});
    Disp_stage all;
    const Team* s = group->get_team(0);
    std::vector<const Team*> set{group->get_team(1), group->get_team(2)};
    Target_game games;
    split_games_by_teams(group, all, games, s, set);
    int remaining = s->get_valid_game_count(all) - s->get_played_count(all);
    // With the list {6, 0}, get_sort(0) is rule 6, so the checker works under that rule.
    Number_check check(Scenario_builder::WORST_FOR_SUBJECT, all, doc().get_conf().get_sort(0));
    for (int w = 0; w <= remaining; ++w) {
        EXPECT_FALSE(check.confirms(games, w, remaining, s, set));
    }
}

}  // namespace
