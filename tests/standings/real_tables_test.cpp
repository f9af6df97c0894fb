#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "standings_fixture.h"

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

    static std::vector<std::string> split(const std::string& line)
    {
        std::vector<std::string> items;
        std::istringstream in(line);
        std::string item;
        while (std::getline(in, item, ',')) {
            items.push_back(item);
        }
        return items;
    }

    static bool readable(const std::string& path) { return std::ifstream(path).good(); }

    // Builds the competition of `csv` (round, date, time, home, away, home
    // goals, away goals; a header line first) with its teams in alphabetical
    // order, under the given rules; 3 points a win, 1 a draw.
    static void load(const std::string& csv, std::initializer_list<int> rules)
    {
        std::ifstream in(csv);
        std::string line;
        std::getline(in, line);
        std::vector<std::vector<std::string>> records;
        std::vector<std::string> names;
        while (std::getline(in, line)) {
            if (line.empty()) {
                continue;
            }
            std::vector<std::string> r = split(line);
            EXPECT_EQ(7u, r.size()) << line;
            records.push_back(r);
            for (int side : {3, 4}) {
                if (std::find(names.begin(), names.end(), r[side]) == names.end()) {
                    names.push_back(r[side]);
                }
            }
        }
        std::sort(names.begin(), names.end());
        make_group(names, rules);
        std::vector<Game> games;
        for (const std::vector<std::string>& r : records) {
            int home = std::stoi(r[5]);
            int away = std::stoi(r[6]);
            Game g = game(r[3] + "-" + r[4], home == away ? RESULT_DRAW : RESULT_NORMAL, home, away);
            g.set_round(Round(std::stoi(r[0])));
            g.set_date(Date(
                Bcl_date(std::stoi(r[1].substr(0, 4)), std::stoi(r[1].substr(5, 2)), std::stoi(r[1].substr(8, 2)))));
            games.push_back(g);
        }
        doc().set_games(games);
    }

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
