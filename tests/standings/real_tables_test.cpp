#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/standings/standings_fixture.h"

// Real competitions with their published final tables, built from their
// results through the document's own edits and ranked by Ranking.
class Real_tables_test : public Standings_test {
protected:
    struct Row {
        int rank;
        std::string team;
        int points;
        int goal_difference;
        int goals_for;

        bool operator==(const Row&) const = default;
        friend void PrintTo(const Row& r, std::ostream* out)
        {
            *out << r.rank << "," << r.team << "," << r.points << "," << r.goal_difference << "," << r.goals_for;
        }
    };

    // The published table: "rank,team,points,goal_difference,goals_for".
    static std::vector<Row> expected(const std::string& path)
    {
        std::vector<Row> rows;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            std::vector<std::string> r = split(line);
            rows.push_back({std::stoi(r[0]), r[1], std::stoi(r[2]), std::stoi(r[3]), std::stoi(r[4])});
        }
        return rows;
    }

    static std::vector<Row> table(const Ranking& ranking)
    {
        Disp_stage all;
        std::vector<Row> rows;
        for (int i = 0; i < ranking.get_team_count(); ++i) {
            const Team* t = ranking.get_team(i);
            rows.push_back({ranking.get_rank_at(i), t->get_name().c_str(), t->get_win_pt(all),
                t->get_score(all) - t->get_lost_score(all), t->get_score(all)});
        }
        return rows;
    }

    static void expect_published(const std::string& stem, std::initializer_list<int> rules)
    {
        load(stem + ".csv", rules);
        std::vector<Row> want = expected(stem + ".expected");
        ASSERT_FALSE(want.empty()) << stem;
        EXPECT_EQ(want, table(Ranking(group(), Disp_stage()))) << stem;
    }
};

// Points, then head-to-head points, goal difference and goals, then goal
// difference and goals overall.
TEST_F(Real_tables_test, Euro2016GroupEIsDecidedByTheGameBetweenTheLeaders)
{
    expect_published(KORVALO_FIXTURES "/leagues/euro-2016-group-e", {0, 6, 9, 11, 3, 4});
}

// All four level on points; the head-to-head goals of the same pass, still
// counted among all four, put Romania above Belgium.
TEST_F(Real_tables_test, Euro2024GroupEIsDecidedAmongFourLevelTeams)
{
    expect_published(KORVALO_FIXTURES "/leagues/euro-2024-group-e", {0, 6, 9, 11, 3, 4});
}

TEST_F(Real_tables_test, England2022SeasonByPointsGoalDifferenceAndGoals)
{
    const std::string stem = KORVALO_SHARED_DATA "/leagues/england-2022-23";
    if (!readable(stem + ".csv")) {
        GTEST_SKIP() << "the shared season file " << stem << ".csv is not on this machine";
    }
    expect_published(stem, {0, 3, 4});
    EXPECT_EQ(380, doc().get_game_count());
}
