// Outcomes built outside the document (Scenario_builder::build) against the
// same outcomes written into it (Scenario_builder::make_scenario), on seeded
// random leagues: every tentative result and every team's counters, and the
// figures, games left and pair counts that the outcome answers itself; and
// the split's counts taken from the pairs' games against the split itself.
// The figures worked out by pairs (Scenario_figures) against the builder's,
// called once per outcome and called along a search's walk over sets, which
// keeps what neighbouring sets share.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/data_mgr.h"
#include "standings/number_task.h"
#include "standings/scenario_builder.h"
#include "standings/scenario_figures.h"
#include "support/forecast_league.h"
#include "tests/standings/random_league.h"
#include "tests/standings/tmp_state.h"

namespace {

// One Scenario_figures kept along walks over sets, as a search uses it: s
// changes now and then, each set is tried at a few W around the last one,
// now and then a set it cannot serve comes between. Every answer is checked
// against the builder's outcome of the same set and W (the figures of s and
// of every member, and the verdict judged from them), against a
// Scenario_figures used once, and now and then result by result. Returns
// the outcomes compared.
int walk_and_compare(
    Group* group, const Disp_stage& stage, uint64_t seed, int walks, int sets_per_walk, int least_members = 1)
{
    Data_mgr& doc = Data_mgr::get_instance();
    Stage_games stage_games(group, stage);
    int n = group->get_team_count();
    random_league::Dice dice(seed);
    int compared = 0;
    for (auto side : {Scenario_builder::WORST_FOR_SUBJECT, Scenario_builder::BEST_FOR_SUBJECT}) {
        Scenario_builder builder(side, group, stage, doc.get_conf().get_sort(0), &stage_games);
        Scenario_figures kept(side, stage_games, builder.get_first_rule());
        Scenario_outcome built(stage_games);
        Scenario_outcome recorded(stage_games);
        Target_game games;
        for (int walk = 0; walk < walks; ++walk) {
            const Team* s = group->get_team(dice.below(n));
            std::vector<const Team*> pool;
            for (int i = 0; i < n; ++i) {
                if (group->get_team(i) != s) {
                    pool.push_back(group->get_team(i));
                }
            }
            for (size_t i = pool.size(); i > 1; --i) {
                std::swap(pool[i - 1], pool[dice.below(static_cast<int>(i))]);
            }
            int size = static_cast<int>(pool.size());
            int slots = std::min(size, least_members + dice.below(std::max(1, size - least_members + 1)));
            int remaining = s->get_valid_game_count(stage) - s->get_played_count(stage);
            int w = dice.below(remaining + 1);
            int tested = 0;
            bool capped = false;
            walk_sets({}, pool, slots, sets_per_walk - 1, capped, [&](const std::vector<const Team*>& set) {
                if (dice.chance(8) && !set.empty()) {
                    // A set with s or a team twice in it is refused.
                    std::vector<const Team*> wrong = set;
                    wrong.insert(wrong.begin() + dice.below(static_cast<int>(set.size())),
                        dice.chance(50) ? s : set[dice.below(static_cast<int>(set.size()))]);
                    EXPECT_FALSE(kept.compute(w, s, wrong));
                }
                split_games_by_teams(stage_games, games, s, set);
                for (int step : {0, 1, -2}) {
                    w = std::clamp(w + step, 0, remaining);
                    std::string label = "seed " + std::to_string(seed) + " walk " + std::to_string(walk) + " set "
                        + std::to_string(tested) + " w " + std::to_string(w);
                    // The verdict first, which may stop early, then the
                    // whole outcome from the same frame.
                    int verdict = kept.judge(w, s, set);
                    bool answered = kept.compute(w, s, set);
                    EXPECT_EQ(answered, verdict != -2) << label;
                    Scenario_figures once(side, stage_games, builder.get_first_rule());
                    EXPECT_EQ(once.compute(w, s, set), answered) << label;
                    if (!answered) {
                        continue;
                    }
                    if (!builder.build(games, w, s, set, built)) {
                        ADD_FAILURE() << "not built: " << label;
                        continue;
                    }
                    ++compared;
                    auto same = [&](const First_rule::Figures& got, const First_rule::Figures& want) {
                        EXPECT_EQ(want.pt, got.pt) << label;
                        EXPECT_EQ(want.played, got.played) << label;
                        EXPECT_EQ(want.win, got.win) << label;
                        EXPECT_EQ(want.lost, got.lost) << label;
                    };
                    const First_rule& rule = builder.get_first_rule();
                    double own = rule.standing(built.figures(stage_games.index_of(s)));
                    int below = 0, above = 0, level = 0;
                    for (const Team* m : set) {
                        double v = rule.standing(built.figures(stage_games.index_of(m)));
                        below += v < own;
                        above += v > own;
                        level += v == own;
                    }
                    int beyond = side == Scenario_builder::WORST_FOR_SUBJECT ? below : above;
                    EXPECT_EQ(beyond > 0 ? 1 : level == 0 ? 0 : -1, verdict) << label;
                    same(kept.get_subject(), built.figures(stage_games.index_of(s)));
                    same(once.get_subject(), built.figures(stage_games.index_of(s)));
                    for (size_t i = 0; i < set.size(); ++i) {
                        same(kept.get_member(i), built.figures(stage_games.index_of(set[i])));
                        same(once.get_member(i), built.figures(stage_games.index_of(set[i])));
                    }
                    if (dice.chance(15)) {
                        EXPECT_TRUE(kept.compute(w, s, set, &recorded)) << label;
                        for (size_t k = 0; k < stage_games.get_open_games().size(); ++k) {
                            EXPECT_EQ(built.get(static_cast<int>(k)), recorded.get(static_cast<int>(k))) << label;
                        }
                    }
                }
                ++tested;
                return true;
            });
        }
    }
    return compared;
}

TEST(Scenario_outcome_test, OutcomesBuiltOutsideTheDocumentAreThoseWrittenIntoIt)
{
    Data_mgr& doc = Data_mgr::get_instance();
    int built = 0;
    int figured = 0;
    for (uint64_t seed = 0; seed < 80; ++seed) {
        random_league::League league = random_league::make_league(1000 + seed, seed % 4 == 3);
        Group* group = league.group;
        const Disp_stage& stage = league.stage;
        Stage_games stage_games(group, stage);
        int n = group->get_team_count();
        random_league::Dice dice(seed);
        for (auto side : {Scenario_builder::WORST_FOR_SUBJECT, Scenario_builder::BEST_FOR_SUBJECT}) {
            Scenario_builder builder(side, group, stage, doc.get_conf().get_sort(0), &stage_games);
            Scenario_outcome outcome(stage_games);
            Scenario_outcome recorded(stage_games);
            Scenario_figures figures(side, stage_games, builder.get_first_rule());
            for (int trial = 0; trial < 12; ++trial) {
                const Team* s = group->get_team(dice.below(n));
                std::vector<const Team*> set;
                for (int i = 0; i < n; ++i) {
                    if (group->get_team(i) != s && dice.chance(60)) {
                        set.push_back(group->get_team(i));
                    }
                }
                std::reverse(set.begin(), set.end());
                int remaining = s->get_valid_game_count(stage) - s->get_played_count(stage);
                int w = dice.below(remaining + 1);
                Target_game games;
                split_games_by_teams(stage_games, games, s, set);
                std::string label = "seed " + std::to_string(1000 + seed) + " trial " + std::to_string(trial);

                Target_counts counted, from_split;
                count_games_by_teams(games, set.size(), from_split);
                if (count_games_by_teams(stage_games, s, set, counted)) {
                    EXPECT_EQ(from_split.own_vs_member, counted.own_vs_member) << label;
                    EXPECT_EQ(from_split.own_vs_other, counted.own_vs_other) << label;
                    EXPECT_EQ(from_split.vs_other, counted.vs_other) << label;
                    EXPECT_EQ(from_split.vs_subject, counted.vs_subject) << label;
                    EXPECT_EQ(from_split.vs_member, counted.vs_member) << label;
                    EXPECT_EQ(from_split.pairs, counted.pairs) << label;
                } else {
                    EXPECT_FALSE(stage_games.is_regular()) << label;
                }

                bool local = builder.build(games, w, s, set, outcome);
                EXPECT_EQ(stage_games.is_regular() && builder.get_first_rule().is_local(), local) << label;
                if (!local) {
                    continue;
                }
                ++built;
                doc.clear_tmp_results(group, stage);
                outcome.write(group);
                std::vector<int> written = tmp_state();
                for (int i = 0; i < n; ++i) {
                    const Team* t = group->get_team(i);
                    First_rule::Figures f = outcome.figures(i);
                    EXPECT_EQ(t->get_tmp_win_pt(stage), f.pt) << label;
                    EXPECT_EQ(t->get_tmp_played_count(stage), f.played) << label;
                    EXPECT_EQ(t->get_tmp_win(stage), f.win) << label;
                    EXPECT_EQ(t->get_tmp_lost(stage), f.lost) << label;
                    EXPECT_EQ(t->get_valid_game_count(stage) - t->get_tmp_played_count(stage), outcome.left(i))
                        << label;
                    for (int j = 0; j < n; ++j) {
                        EXPECT_EQ(stage_games.unassigned(i, j), outcome.unassigned(i, j)) << label;
                    }
                }

                doc.clear_tmp_results(group, stage);
                builder.make_scenario(games, w, s, set);
                EXPECT_EQ(tmp_state(), written) << label;

                // The same worked out by pairs: the figures of s and the
                // members, and every result on request.
                if (figures.compute(w, s, set)) {
                    ++figured;
                    const First_rule& rule = builder.get_first_rule();
                    EXPECT_EQ(rule.standing(rule.read(s)), rule.standing(figures.get_subject())) << label;
                    EXPECT_EQ(s->get_tmp_played_count(stage), figures.get_subject().played) << label;
                    for (size_t i = 0; i < set.size(); ++i) {
                        First_rule::Figures f = figures.get_member(i);
                        EXPECT_EQ(set[i]->get_tmp_win_pt(stage), f.pt) << label;
                        EXPECT_EQ(set[i]->get_tmp_played_count(stage), f.played) << label;
                        EXPECT_EQ(set[i]->get_tmp_win(stage), f.win) << label;
                        EXPECT_EQ(set[i]->get_tmp_lost(stage), f.lost) << label;
                    }
                    ASSERT_TRUE(figures.compute(w, s, set, &recorded)) << label;
                    doc.clear_tmp_results(group, stage);
                    recorded.write(group);
                    EXPECT_EQ(tmp_state(), written) << label;
                }
            }
        }
    }
    doc.reset();
    // Most leagues are regular and led by a rule answered from figures.
    EXPECT_GT(built, 1000);
    EXPECT_GT(figured, 1000);
}

// One counter carried from set to set, as a search carries it (the sets of a
// walk, the last position advanced first, then sets at random, with s or a
// team twice among them now and then), counts every set as a fresh count
// does, and fails where it fails.
TEST(Scenario_outcome_test, CountsKeptFromSetToSetAreFreshCounts)
{
    int counted = 0;
    for (uint64_t seed = 0; seed < 40; ++seed) {
        random_league::League league = random_league::make_league(3000 + seed, seed % 4 == 3);
        Group* group = league.group;
        Stage_games stage_games(group, league.stage);
        Games_counter counter(stage_games);
        random_league::Dice dice(seed);
        int n = group->get_team_count();
        for (int trial = 0; trial < 6; ++trial) {
            const Team* s = group->get_team(dice.below(n));
            std::vector<const Team*> pool;
            for (int i = 0; i < n; ++i) {
                if (group->get_team(i) != s) {
                    pool.push_back(group->get_team(i));
                }
            }
            int slots = 1 + dice.below(static_cast<int>(pool.size()));
            std::vector<int> index(slots);
            for (int i = 0; i < slots; ++i) {
                index[i] = i;
            }
            for (int step = 0; step < 60; ++step) {
                std::vector<const Team*> set;
                for (int i : index) {
                    set.push_back(pool[i]);
                }
                if (step % 20 == 19) {
                    // Out of the walk: a set at random, s or a team twice.
                    std::shuffle(set.begin(), set.end(), std::mt19937(static_cast<unsigned>(seed * 100 + step)));
                    if (dice.chance(50)) {
                        set[dice.below(slots)] = dice.chance(50) ? s : set[0];
                    }
                }
                std::string label = "seed " + std::to_string(3000 + seed) + " trial " + std::to_string(trial) + " step "
                    + std::to_string(step);
                Target_counts fresh;
                bool counts = count_games_by_teams(stage_games, s, set, fresh);
                const Target_counts* kept = counter.count(s, set);
                ASSERT_EQ(counts, kept != nullptr) << label;
                if (!kept) {
                    continue;
                }
                ++counted;
                EXPECT_EQ(fresh.own_vs_member, kept->own_vs_member) << label;
                EXPECT_EQ(fresh.own_vs_other, kept->own_vs_other) << label;
                EXPECT_EQ(fresh.vs_other, kept->vs_other) << label;
                EXPECT_EQ(fresh.vs_subject, kept->vs_subject) << label;
                EXPECT_EQ(fresh.vs_member, kept->vs_member) << label;
                // The same pairs, by their later member first.
                std::stable_sort(fresh.pairs.begin(), fresh.pairs.end(),
                    [](const auto& a, const auto& b) { return a.first.second < b.first.second; });
                EXPECT_EQ(fresh.pairs, kept->pairs) << label;
                EXPECT_EQ(fresh.member_index, kept->member_index) << label;
                // The next set of the walk.
                int i = slots - 1;
                while (i >= 0 && index[i] == static_cast<int>(pool.size()) - slots + i) {
                    --i;
                }
                if (i < 0) {
                    break;
                }
                ++index[i];
                for (int j = i + 1; j < slots; ++j) {
                    index[j] = index[j - 1] + 1;
                }
            }
        }
    }
    Data_mgr::get_instance().reset();
    EXPECT_GT(counted, 1000);
}

// Along walks over sets, on irregular random leagues (extra time, lots,
// cancelled games and replays, points adjustments, stage choices) and on
// larger leagues under points, wins and winning percentage, some with more
// than 64 members in a set, one with points so far apart that the members
// cannot be kept in buckets by points.
TEST(Scenario_outcome_test, FiguresKeptAlongAWalkOverSetsAreTheBuildersOutcome)
{
    int compared = 0;
    for (uint64_t seed = 0; seed < 60; ++seed) {
        random_league::League league = random_league::make_league(3000 + seed);
        compared += walk_and_compare(league.group, league.stage, seed, 4, 12);
    }
    struct Large {
        int teams;
        int legs;
        double played;
        std::vector<int> rules;
        int least_members;
        int adjustment;
    };
    const Large larges[] = {
        {18, 2, 0.3, {0, 3, 4}, 1, 0},
        {18, 2, 0.6, {1, 0, 3}, 1, 0},
        {18, 2, 0.85, {2, 0, 3}, 1, 0},
        {17, 2, 0.5, {0, 6, 3}, 8, 0},
        {70, 1, 0.5, {0, 3, 4}, 62, 0},
        {16, 2, 0.5, {0, 3, 4}, 2, 5000},
    };
    for (const Large& l : larges) {
        Group* group = forecast_league::make_league(l.teams, l.legs, l.played, 11, l.rules);
        if (l.adjustment != 0) {
            Data_mgr::get_instance().set_inc_dec_win_pts(
                group->get_team(l.teams / 2), {Inc_dec_win_pt{0, l.adjustment, "adj"}});
        }
        compared += walk_and_compare(group, Disp_stage(), 77 + l.teams, 3, 10, l.least_members);
    }
    Data_mgr::get_instance().reset();
    EXPECT_GT(compared, 2500);
}

}  // namespace
