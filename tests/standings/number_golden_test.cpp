// The clinch and elimination tables of seeded random leagues against the
// tables recorded in tests/fixtures/standings/number_golden.txt, so that work
// on the searches' speed cannot change a single cell, a mark of an inexact
// cell or the tentative results the tasks leave in the document.
//
// To record the file again (only when a change of the results is intended):
//   KORVALO_RECORD_NUMBER_GOLDEN=1 ./tests_standings --gtest_filter='Number_golden*'

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/data_mgr.h"
#include "model/sort_mgr.h"
#include "standings/clinch_number_task.h"
#include "standings/elimination_number_task.h"
#include "standings/random_generator.h"
#include "tests/standings/random_league.h"
#include "tests/standings/tmp_state.h"

namespace {

const char* golden_path = KORVALO_FIXTURES "/standings/number_golden.txt";

std::string cell_text(const Number_rec& c)
{
    std::string t = c.impossible ? "x" : c.done ? "ok" : !c.reachable ? "-" : std::to_string(c.number);
    return c.exact ? t : t + "?";
}

std::string table_text(const std::vector<Number_info>& rows)
{
    std::string text;
    for (const Number_info& row : rows) {
        text += row.team->get_name().c_str();
        text += ":";
        for (size_t k = 0; k < row.cells.size(); ++k) {
            text += (k ? "," : "") + cell_text(row.cells[k]);
        }
        text += ";";
    }
    return text.empty() ? "." : text;
}

// A digest of the document's tentative state (tmp_state).
std::string tmp_digest()
{
    uint64_t h = 1469598103934665603ULL;
    for (int64_t v : tmp_state()) {
        for (int b = 0; b < 8; ++b) {
            h ^= static_cast<uint64_t>(v >> (8 * b)) & 0xFF;
            h *= 1099511628211ULL;
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The first cases are regular leagues; the rest have games between the
// groups and a game of a team against itself.
const uint64_t regular_cases = 240;
const uint64_t case_count = 280;

// One line of the golden file: the seed, the clinch table and the tentative
// state after it, then the elimination table (run next on the same
// document) and the state after that.
std::string run_case(uint64_t seed)
{
    random_league::League league = random_league::make_league(seed, seed >= regular_cases);
    std::ostringstream out;
    out << seed;
    {
        Clinch_number_task task(nullptr, league.group, league.stage);
        task.run();
        EXPECT_EQ(task.get_total(), task.get_done()) << "seed " << seed;
        out << " " << table_text(task.get_results()) << " " << tmp_digest();
    }
    {
        Elimination_number_task task(nullptr, league.group, league.stage);
        task.run();
        EXPECT_EQ(task.get_total(), task.get_done()) << "seed " << seed;
        out << " " << table_text(task.get_results()) << " " << tmp_digest();
    }
    Data_mgr::get_instance().reset();
    return out.str();
}

TEST(Number_golden_test, TablesOfRandomLeaguesAreUnchanged)
{
    if (std::getenv("KORVALO_RECORD_NUMBER_GOLDEN")) {
        std::ofstream file(golden_path);
        ASSERT_TRUE(file) << golden_path;
        for (uint64_t seed = 0; seed < case_count; ++seed) {
            file << run_case(seed) << "\n";
        }
        return;
    }
    std::ifstream file(golden_path);
    ASSERT_TRUE(file) << golden_path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(case_count, lines.size());
    for (uint64_t seed = 0; seed < case_count; ++seed) {
        EXPECT_EQ(lines[seed], run_case(seed));
    }
}

}  // namespace
