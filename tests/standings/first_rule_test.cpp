// First_rule against the rules themselves: for each of the fourteen rules,
// on seeded random leagues with tentative results written, the same team
// chosen as the weakest and the strongest of every list, and the same
// comparisons, gaps and draw tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/data_mgr.h"
#include "model/sort.h"
#include "model/sort_mgr.h"
#include "standings/first_rule.h"
#include "tests/standings/random_league.h"

namespace {

TEST(First_rule_test, AnswersAsTheRuleItself)
{
    Data_mgr& doc = Data_mgr::get_instance();
    const Sort_mgr& sorts = Sort_mgr::get_instance();
    // Forty seeds: the league comes from 2000 + seed and the dice from the seed itself, so a case
    // named in a failure label runs the same way again.
    for (uint64_t seed = 0; seed < 40; ++seed) {
        random_league::League league = random_league::make_league(2000 + seed);
        Group* group = league.group;
        const Disp_stage& stage = league.stage;
        random_league::Dice dice(seed);
        // Tentative results for some of the games left, as a search writes them.
        doc.clear_tmp_results(group, stage);
        for (int i = 0; i < doc.get_game_count(); ++i) {
            Game* g = doc.get_game(i);
            bool mine = group->has_team(g->get_home()) || group->has_team(g->get_away());
            // Only games of the group's teams that still have no actual result get one, each on a
            // roll of dice.chance(60).
            if (mine && g->get_result() == RESULT_NONE && dice.chance(60)) {
                // Kind 0 writes a 1:0 home win, kind 1 a 0:1 away win and kind 2 a 0:0 draw.
                int kind = dice.below(3);
                doc.set_tmp_result(
                    g, group, kind == 0 ? 1 : 0, kind == 1 ? 1 : 0, kind == 2 ? RESULT_DRAW : RESULT_NORMAL);
            }
        }
        int n = group->get_team_count();
        std::vector<const Team*> all;
        for (int i = 0; i < n; ++i) {
            all.push_back(group->get_team(i));
        }
        // Number -1 runs First_rule with no rule, where the rule side of every check expects no
        // team, 0 or false.
        for (int number = -1; number < sorts.get_sort_count(); ++number) {
            const Sort* rule = number < 0 ? nullptr : sorts.get_sort(number);
            First_rule first(rule, stage);
            // Figures are read once per team, indexed as in all, after the tentative results are
            // written, so they include them.
            std::vector<First_rule::Figures> figures;
            for (const Team* t : all) {
                figures.push_back(first.read(t));
            }
            std::string label = "seed " + std::to_string(2000 + seed) + " rule " + std::to_string(number);
            // weakest and strongest answer an index into all, and a negative one means no team.
            auto team_at = [&](int i) { return i < 0 ? nullptr : all[i]; };
            for (int trial = 0; trial < 20; ++trial) {
                std::vector<int> list;
                std::vector<const Team*> teams;
                for (int i = 0; i < n; ++i) {
                    // Each team joins with chance 50, so a list can be empty or hold a single
                    // team.
                    if (dice.chance(50)) {
                        list.push_back(i);
                    }
                }
                // Odd trials reverse the list, so the rule and First_rule are compared on the same
                // teams in both orders.
                if (trial % 2 == 1) {
                    std::reverse(list.begin(), list.end());
                }
                for (int i : list) {
                    teams.push_back(all[i]);
                }
                EXPECT_EQ(rule ? rule->get_min_team(stage, teams) : nullptr, team_at(first.weakest(list, figures)))
                    << label;
                EXPECT_EQ(rule ? rule->get_max_team(stage, teams) : nullptr, team_at(first.strongest(list, figures)))
                    << label;

                // The three indices are drawn independently and may coincide, so a team is also
                // compared with itself.
                int x = dice.below(n), a = dice.below(n), b = dice.below(n);
                EXPECT_EQ(rule ? rule->compare(stage, all[a], all[b]) : 0, first.compare(figures[a], figures[b]))
                    << label;
                EXPECT_EQ(
                    rule ? rule->get_difference(stage, all[a], all[b]) : 0, first.difference(figures[a], figures[b]))
                    << label;
                EXPECT_EQ(rule && rule->compare_le_both(stage, all[x], all[a], all[b]),
                    first.le_both(figures[x], figures[a], figures[b]))
                    << label;
                EXPECT_EQ(rule && rule->compare_ge_both(stage, all[x], all[a], all[b]),
                    first.ge_both(figures[x], figures[a], figures[b]))
                    << label;
            }
        }
    }
    // Resets the shared document so that later tests do not see this league.
    doc.reset();
}

}  // namespace
