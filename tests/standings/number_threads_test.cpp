// The clinch and elimination tables searched row by row on several threads,
// and with the greedy outcome judged before the check over all outcomes
// where a cell has more sets than it tests: every cell and the tentative
// results left in the document are those of the search on one thread, cell
// after cell, every set checked first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/data_mgr.h"
#include "standings/clinch_number_task.h"
#include "standings/elimination_number_task.h"
#include "support/forecast_league.h"
#include "tests/standings/random_league.h"
#include "tests/standings/tmp_state.h"

namespace {

struct Tables {
    std::vector<Number_info> clinch;
    std::vector<Number_info> elimination;
    std::vector<int> clinch_left;
    std::vector<int> elimination_left;
};

// Runs both tables of the group over the stage; settle: every set checked
// over all outcomes first.
Tables run_tables(Group* group, const Disp_stage& stage, int threads, bool settle = false)
{
    Tables run;
    Clinch_number_task clinch(nullptr, group, stage);
    clinch.set_threads(threads);
    clinch.set_settle_every_set(settle);
    clinch.run();
    EXPECT_EQ(clinch.get_total(), clinch.get_done());
    run.clinch = clinch.get_results();
    run.clinch_left = tmp_state();
    Elimination_number_task elimination(nullptr, group, stage);
    elimination.set_threads(threads);
    elimination.set_settle_every_set(settle);
    elimination.run();
    EXPECT_EQ(elimination.get_total(), elimination.get_done());
    run.elimination = elimination.get_results();
    run.elimination_left = tmp_state();
    return run;
}

Tables run_tables(uint64_t seed, int threads)
{
    random_league::League league = random_league::make_league(seed, seed % 5 == 4);
    Tables run = run_tables(league.group, league.stage, threads);
    Data_mgr::get_instance().reset();
    return run;
}

void expect_same_cells(const std::vector<Number_info>& a, const std::vector<Number_info>& b, const std::string& label)
{
    ASSERT_EQ(a.size(), b.size()) << label;
    for (size_t row = 0; row < a.size(); ++row) {
        ASSERT_EQ(a[row].cells.size(), b[row].cells.size()) << label;
        for (size_t k = 0; k < a[row].cells.size(); ++k) {
            const Number_rec& x = a[row].cells[k];
            const Number_rec& y = b[row].cells[k];
            EXPECT_TRUE(x.done == y.done && x.reachable == y.reachable && x.impossible == y.impossible
                && x.exact == y.exact && x.number == y.number)
                << label << " row " << row << " rank " << k + 1;
        }
    }
}

}  // namespace

// Seeded leagues of 3 to 13 teams with head-to-head rules, stage
// selections, a second group and games between the groups.
TEST(Number_threads_test, SameCellsAndTentativeResultsOnOneTwoAndEightThreads)
{
    for (uint64_t seed : {1, 4, 7, 9, 14, 23, 31, 38, 44, 59, 61, 77}) {
        Tables alone = run_tables(seed, 1);
        for (int threads : {2, 8}) {
            std::string label = "seed " + std::to_string(seed) + " threads " + std::to_string(threads);
            Tables shared = run_tables(seed, threads);
            expect_same_cells(alone.clinch, shared.clinch, label + " clinch");
            expect_same_cells(alone.elimination, shared.elimination, label + " elimination");
            EXPECT_EQ(alone.clinch_left, shared.clinch_left) << label;
            EXPECT_EQ(alone.elimination_left, shared.elimination_left) << label;
        }
    }
}

// Leagues of 14 to 16 teams, where most cells have more sets than they test,
// under points, wins and winning percentage, with head-to-head rules, at
// several points of the season.
TEST(Number_threads_test, JudgingTheGreedyOutcomeFirstChangesNoCellAndNoOutcomeLeft)
{
    const struct {
        int teams;
        double played;
        std::vector<int> rules;
        uint64_t seed;
    } leagues[] = {
        {16, 0.5, {0, 6, 3}, 3},
        {15, 0.3, {0, 3, 4}, 8},
        {16, 0.7, {1, 7, 3}, 12},
        {14, 0.5, {2, 3}, 5},
        {15, 0.6, {0, 9, 6}, 21},
    };
    for (const auto& l : leagues) {
        Group* group = forecast_league::make_league(l.teams, 2, l.played, l.seed, l.rules);
        std::string label = std::to_string(l.teams) + " teams, seed " + std::to_string(l.seed);
        Tables settled = run_tables(group, Disp_stage(), 1, true);
        for (int threads : {1, 4}) {
            std::string run = label + " threads " + std::to_string(threads);
            Tables judged = run_tables(group, Disp_stage(), threads);
            expect_same_cells(settled.clinch, judged.clinch, run + " clinch");
            expect_same_cells(settled.elimination, judged.elimination, run + " elimination");
            EXPECT_EQ(settled.clinch_left, judged.clinch_left) << run;
            EXPECT_EQ(settled.elimination_left, judged.elimination_left) << run;
        }
        Data_mgr::get_instance().reset();
    }
}
