// The clinch and elimination tables searched row by row on several threads:
// every cell and the tentative results left in the document are those of
// the search on one thread, cell after cell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/data_mgr.h"
#include "standings/clinch_number_task.h"
#include "standings/elimination_number_task.h"
#include "tests/standings/random_league.h"
#include "tests/standings/tmp_state.h"

namespace {

struct Tables {
    std::vector<Number_info> clinch;
    std::vector<Number_info> elimination;
    std::vector<int> clinch_left;
    std::vector<int> elimination_left;
};

Tables run_tables(uint64_t seed, int threads)
{
    random_league::League league = random_league::make_league(seed, seed % 5 == 4);
    Tables run;
    Clinch_number_task clinch(nullptr, league.group, league.stage);
    clinch.set_threads(threads);
    clinch.run();
    EXPECT_EQ(clinch.get_total(), clinch.get_done()) << seed;
    run.clinch = clinch.get_results();
    run.clinch_left = tmp_state();
    Elimination_number_task elimination(nullptr, league.group, league.stage);
    elimination.set_threads(threads);
    elimination.run();
    EXPECT_EQ(elimination.get_total(), elimination.get_done()) << seed;
    run.elimination = elimination.get_results();
    run.elimination_left = tmp_state();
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
