// The probability task against the simulation played through the document:
// every trial clears the group's tentative results, writes one for each open
// game through the document and ranks the group with Ranking_tmp. The task
// plays the same draws on arrays of its own; its counts and the tentative
// results it leaves behind must be the same, trial for trial.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/data_mgr.h"
#include "standings/probability_task.h"
#include "standings/ranking_tmp.h"
#include "support/forecast_league.h"
#include "tests/standings/random_league.h"
#include "tests/standings/tmp_state.h"

namespace {

struct Conditions {
    int draw_percent;
    int advantage;
    bool record;
    bool head_to_head;
};

using Counts = std::vector<std::vector<int32_t>>;

// The task's draws (its histogram, game model and home shares) played
// through the document, each block of trials from its own stream of the
// seed. The task has run, so its histogram is built.
Counts through_document(const Probability_task& task, Group* group, const Disp_stage& stage, int trials, uint64_t seed)
{
    Data_mgr& doc = Data_mgr::get_instance();
    std::vector<std::pair<Game*, long double>> open;
    int first = get_first_selected_stage(group, stage);
    int count = get_selected_stage_count(group, stage);
    for (int m = first; m < first + count; ++m) {
        for (int i = 0; i < group->get_stage_game_count(m); ++i) {
            const Game* g = group->get_game(m, i);
            if (g->get_result() == RESULT_NONE) {
                long double x = task.home_win_share(g->get_home(), g->get_away());
                open.emplace_back(const_cast<Game*>(g), x);
            }
        }
    }
    const int n = group->get_team_count();
    Counts counts(n, std::vector<int32_t>(n, 0));
    Random_generator random(seed);
    const int d = task.get_draw_percent();
    for (int trial = 0; trial < trials; ++trial) {
        if (trial % Probability_task::trials_per_block == 0) {
            random.set_seed(
                Random_generator::stream_seed(seed, static_cast<uint64_t>(trial / Probability_task::trials_per_block)));
        }
        doc.clear_tmp_results(group, stage);
        for (const auto& [g, x] : open) {
            int m = (random.next() * 100) >> 15;
            if (m < d) {
                int goals = task.draw_score(random);
                doc.set_tmp_result(g, group, goals, goals, RESULT_DRAW);
                continue;
            }
            int w = task.winner_score(random);
            int l = task.loser_score(random, w);
            bool home = m < x * (100 - d) + d;
            doc.set_tmp_result(g, group, home ? w : l, home ? l : w, RESULT_NORMAL);
        }
        Ranking_tmp ranking(group, stage);
        for (int i = 0; i < n; ++i) {
            ++counts[i][ranking.get_rank(group->get_team(i)) - 1];
        }
    }
    return counts;
}

// Runs the task and the simulation through the document on the league the
// document holds; both must give the same counts and leave the same
// tentative results.
void expect_same(Group* group, const Disp_stage& stage, const Conditions& c, int trials, uint64_t seed,
    const std::string& label, int threads = 0)
{
    Probability_task task(nullptr, group, stage);
    task.set_threads(threads);
    task.set_draw_percent(c.draw_percent);
    task.set_advantage(c.advantage);
    task.set_use_record(c.record);
    task.set_use_head_to_head(c.head_to_head);
    task.set_trials(trials);
    task.set_seed(seed);
    task.run();
    ASSERT_TRUE(task.is_finished()) << label;
    std::vector<int> left_by_task = tmp_state();
    Counts expected = through_document(task, group, stage, trials, seed);
    for (int i = 0; i < group->get_team_count(); ++i) {
        ASSERT_EQ(expected[i], task.get_results()[i].counts) << label << " team " << i;
    }
    EXPECT_EQ(tmp_state(), left_by_task) << label;
}

const Conditions conditions[] = {
    {25, 60, true, true},
    {0, 50, false, false},
    {40, 70, true, false},
    {100, 60, false, true},
};

}  // namespace

// Rule orders led by whole-team rules (packed into one key) or by
// head-to-head ones, on leagues of 6 to 34 teams from none to every game
// played.
TEST(Probability_counts_test, SameCountsAsThroughTheDocumentOverRuleOrdersAndSeasons)
{
    const std::vector<int> orders[] = {
        {0, 3, 4},
        {0, 6, 9, 11, 3, 4},
        {2, 1, 5, 4},
        {0, 7, 8, 10, 12, 13, 3},
        {6, 9, 0, 3},
        {1, 5, 0},
        {0, 13, 10, 2},
        {4, 12, 6, 0},
    };
    const struct {
        int teams;
        int legs;
        double played;
    } seasons[] = {{6, 2, 0.0}, {9, 3, 0.35}, {12, 2, 0.5}, {15, 1, 0.8}, {21, 2, 0.95}, {7, 2, 1.0}, {34, 1, 0.6}};
    uint64_t seed = 1;
    for (size_t o = 0; o < std::size(orders); ++o) {
        for (const Conditions& c : conditions) {
            for (const auto& s : seasons) {
                ++seed;
                Group* group = forecast_league::make_league(s.teams, s.legs, s.played, seed, orders[o]);
                std::string label = "order " + std::to_string(o) + " teams " + std::to_string(s.teams) + " played "
                    + std::to_string(s.played) + " draw " + std::to_string(c.draw_percent);
                expect_same(group, Disp_stage(), c, 25, seed, label);
            }
        }
    }
}

// Seeded leagues with extra-time and lottery results, cancelled games and
// replays, points adjustments, a second group, games between the groups, a
// game of a team against itself, and stage selections.
TEST(Probability_counts_test, SameCountsAsThroughTheDocumentOnIrregularLeagues)
{
    for (uint64_t seed = 1; seed <= 240; ++seed) {
        random_league::League league = random_league::make_league(seed, seed % 4 == 0);
        const Conditions& c = conditions[seed % std::size(conditions)];
        expect_same(league.group, league.stage, c, 20, seed, "league " + std::to_string(seed));
    }
}

// Blocks of trials drawn from streams of the seed: the counts and the last
// trial's tentative results are the same on any number of threads, a last
// block cut short included.
TEST(Probability_counts_test, SameCountsOnOneTwoAndEightThreads)
{
    const Conditions c = {25, 60, true, true};
    for (int trials : {450, 801}) {
        for (int threads : {1, 2, 8}) {
            Group* group = forecast_league::make_league(8, 2, 0.3, 13, {0, 6, 9, 3});
            expect_same(group, Disp_stage(), c, trials, 17,
                "trials " + std::to_string(trials) + " threads " + std::to_string(threads), threads);
        }
    }
}

// Scores far outside the usual: a histogram key beyond 16 bits and negative
// goals, which widen the packed key.
TEST(Probability_counts_test, SameCountsWithScoresBeyondTheDrawTables)
{
    for (int huge : {40000, 300}) {
        Group* group = forecast_league::make_league(7, 4, 0.6, 5, {0, 3, 4});
        Data_mgr& doc = Data_mgr::get_instance();
        int changed = 0;
        for (int i = 0; i < doc.get_game_count() && changed < 2; ++i) {
            Game* g = doc.get_game(i);
            if (Game::is_played(g->get_result())) {
                Game edited = *g;
                edited.set_result(changed == 0 ? huge : 2, changed == 0 ? 1 : -3, RESULT_NORMAL);
                doc.set_result(g, edited);
                ++changed;
            }
        }
        expect_same(group, Disp_stage(), conditions[0], 60, 9, "huge " + std::to_string(huge));
    }
}

// Histograms whose draws do not fit plain steps of the draw tables: keys so
// rare that several of them change the draw within a few values of u, and so
// many distinct scores that the draws walk the histogram instead.
TEST(Probability_counts_test, SameCountsWithRareScoresAndWithScoresOfEveryKind)
{
    const struct {
        const char* label;
        int teams, legs;
        double played;
        int edited;  // games given scores of their own
    } cases[] = {{"rare", 20, 2, 0.6, 4}, {"many", 12, 4, 0.5, 132}};
    for (const auto& c : cases) {
        Group* group = forecast_league::make_league(c.teams, c.legs, c.played, 3, {0, 3, 4});
        Data_mgr& doc = Data_mgr::get_instance();
        int changed = 0;
        for (int i = 0; i < doc.get_game_count() && changed < c.edited; ++i) {
            Game* g = doc.get_game(i);
            if (Game::is_played(g->get_result())) {
                // Rare: 7, 9, 11 and 13 goals once each among some 450 sides.
                int home = c.edited == 4 ? 7 + 2 * changed : changed;
                int away = changed % 3;
                Game edited = *g;
                edited.set_result(home, away, home == away ? RESULT_DRAW : RESULT_NORMAL);
                doc.set_result(g, edited);
                ++changed;
            }
        }
        ASSERT_EQ(changed, c.edited) << c.label;
        for (int k : {0, 2}) {
            expect_same(group, Disp_stage(), conditions[k], 40, 11, c.label);
        }
    }
}
