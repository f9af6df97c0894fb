#include <string>
#include <thread>
#include <vector>

#include "standings/clinch_number_task.h"
#include "standings/elimination_number_task.h"
#include "support/forecast_league.h"
#include "tests/standings/forecast_fixture.h"

namespace {

const int THREAD_PRIORITY_NORMAL = 0;

std::string text(const Number_rec& c)
{
    std::string t = c.impossible ? "x" : c.done ? "ok" : !c.reachable ? "-" : std::to_string(c.number);
    return c.exact ? t : t + "?";
}

class Number_task_test : public Forecast_test {
protected:
    // Every row as "team: cell cell ...", in row order.
    static std::vector<std::string> table(const std::vector<Number_info>& rows)
    {
        std::vector<std::string> lines;
        for (const Number_info& row : rows) {
            std::string line = std::string(row.team->get_name().c_str()) + ":";
            for (const Number_rec& c : row.cells) {
                line += " " + text(c);
            }
            lines.push_back(line);
        }
        return lines;
    }

    static std::vector<std::string> clinch_table()
    {
        Clinch_number_task task(nullptr, doc().get_group(0), Disp_stage());
        task.run();
        EXPECT_TRUE(task.is_finished());
        EXPECT_EQ(task.get_total(), task.get_done());
        return table(task.get_results());
    }

    static std::vector<std::string> elimination_table()
    {
        Elimination_number_task task(nullptr, doc().get_group(0), Disp_stage());
        task.run();
        EXPECT_TRUE(task.is_finished());
        EXPECT_EQ(task.get_total(), task.get_done());
        return table(task.get_results());
    }
};

TEST_F(Number_task_test, TablesOfASmallLeague)
{
    make_group({"A", "B", "C", "D"});
    // Points: C 6, D 4, B 1, A 0; left: D-C, B-A.
    set_games({"D-A 1:0", "C-B 2:0", "B-D 0:0", "C-A 3:0", "D-C", "B-A"});
    // Rows in standings order; x: out of reach, ok: certain, -: not even
    // with every game won.
    EXPECT_EQ((std::vector<std::string>{"C: 1 ok ok", "D: 1 ok ok", "B: x - 1", "A: x x 1"}), clinch_table());
    // Rows from the last place up. B can still share rank 2 with D (4 points
    // each when B beats A and D loses to C): one loss ends that. Teams that
    // are sure of rank r and better count for s, so that share is found.
    EXPECT_EQ((std::vector<std::string>{"A: x x 1", "B: x 1 1", "D: 1 ok ok", "C: 1 ok ok"}), elimination_table());
}

TEST_F(Number_task_test, RowsFollowTheStandingsAndGroupsOfOneOrTwoTeams)
{
    make_group({"A"});
    Clinch_number_task one(nullptr, doc().get_group(0), Disp_stage());
    EXPECT_EQ(0, one.get_total());
    one.run();
    EXPECT_TRUE(one.is_finished());
    ASSERT_EQ(1u, one.get_results().size());
    EXPECT_TRUE(one.get_results()[0].cells.empty());

    make_group({"A", "B"});
    set_games({"A-B 0:1", "B-A"});
    // A can draw level by winning the return game, and never pass B: no
    // number of wins secures first place, and one loss rules it out.
    EXPECT_EQ((std::vector<std::string>{"B: ok", "A: -"}), clinch_table());
    EXPECT_EQ((std::vector<std::string>{"A: 1", "B: ok"}), elimination_table());

    set_games({"A-B", "B-A"});
    // After one win the rival can still draw level: two wins secure first
    // place, two losses rule it out.
    EXPECT_EQ((std::vector<std::string>{"A: 2", "B: 2"}), clinch_table());
    EXPECT_EQ((std::vector<std::string>{"B: 2", "A: 2"}), elimination_table());
}

TEST_F(Number_task_test, SubjectWithoutGamesLeft)
{
    make_group({"A", "B", "C"});
    // A has played everything: 3 points, C 3, B 0; B-C left.
    set_games({"A-B 1:0", "A-C 0:1", "B-C"});
    // Rank 1 for A: C may win B-C, so no number of wins (none left) secures
    // it, and no loss ends it: B beating C leaves A, B and C level on 3.
    std::vector<std::string> clinch = clinch_table();
    std::vector<std::string> elimination = elimination_table();
    auto row = [](const std::vector<std::string>& rows, const std::string& team) {
        for (const std::string& r : rows) {
            if (r.rfind(team + ":", 0) == 0) {
                return r;
            }
        }
        return std::string();
    };
    EXPECT_EQ("A: - ok", row(clinch, "A"));
    EXPECT_EQ("A: - ok", row(elimination, "A"));
}

TEST_F(Number_task_test, EveryGroupOfRivalsThatCouldStayLevelIsTriedForElimination)
{
    make_group({"T01", "T02", "T03", "T04"});
    // T03 6, T04 4, T02 1, T01 0; left: T04-T03, T02-T01. T03 and T04 are
    // sure of rank 2 or better, yet T02 reaches rank 2 level with T04 when it
    // beats T01 and T04 loses to T03. Only sets with T04 show it.
    set_games({"T04-T01 1:0", "T03-T02 2:0", "T02-T04 0:0", "T03-T01 3:0", "T04-T03", "T02-T01"});
    Elimination_number_task task(nullptr, doc().get_group(0), Disp_stage());
    task.run();
    const Number_info& t02 = task.get_results()[1];
    ASSERT_EQ(team("T02"), t02.team);
    EXPECT_EQ("1", text(t02.cells[1]));
}

TEST_F(Number_task_test, GreedyOutcomeThatMissesTheWorstCaseIsNotExact)
{
    make_group({"T01", "T02", "T03", "T04", "T05"});
    set_games({"T05-T02 3:3", "T03-T04 2:2", "T03-T01 2:3", "T05-T04 0:2", "T02-T04 1:0", "T05-T01 1:0", "T05-T03 0:1",
        "T02-T01 0:3", "T04-T01 0:2", "T02-T03 1:3", "T02-T05 2:2", "T04-T03 3:2", "T01-T03 1:3", "T04-T05 1:1",
        "T04-T02", "T01-T05", "T03-T05", "T01-T02", "T01-T04", "T03-T02"});
    // T03 (10 points) loses both its games and finishes last when T05 beats
    // T01 and T01, T02, T04 beat one another in turn; the outcome built for
    // rank 4 misses that cycle and finds T03 safe without a win.
    Clinch_number_task task(nullptr, doc().get_group(0), Disp_stage());
    task.run();
    const Number_info& t03 = task.get_results()[0];
    ASSERT_EQ(team("T03"), t03.team);
    EXPECT_EQ("ok?", text(t03.cells[3]));
}

TEST_F(Number_task_test, HeadToHeadPointsFirstEnds)
{
    make_group({"A", "B", "C", "D"}, {6, 0});
    set_games({"A-B 1:0", "C-D", "A-C", "B-D", "A-D", "B-C", "D-A", "C-B"});
    Clinch_number_task clinch(nullptr, doc().get_group(0), Disp_stage());
    clinch.run();
    Elimination_number_task elimination(nullptr, doc().get_group(0), Disp_stage());
    elimination.run();
    for (const std::vector<Number_info>* rows : {&clinch.get_results(), &elimination.get_results()}) {
        ASSERT_EQ(4u, rows->size());
        for (const Number_info& row : *rows) {
            for (const Number_rec& c : row.cells) {
                // Nothing confirms a claim under this rule: every number the
                // search gives is marked not exact.
                if (!c.impossible && !c.done && c.reachable) {
                    EXPECT_FALSE(c.exact);
                }
            }
        }
    }
}

TEST_F(Number_task_test, HeadToHeadPointsFirstCountsTheWinsAgainstRivals)
{
    make_group({"A", "B", "C"}, {6, 0});
    // Every team starts level, so head-to-head points are the points of all
    // the group's games: A 3, B 3, C 0; left A-C and B-A. A is first alone
    // after winning both; after one win it may only share first place with
    // B (level head to head and on points), and one win secures rank 2.
    set_games({"A-B 1:0", "B-C 1:0", "A-C", "B-A"});
    std::vector<std::string> clinch = clinch_table();
    ASSERT_EQ(3u, clinch.size());
    EXPECT_EQ("A: 2? 1?", clinch[0]);
    // B can at best share first place: no number of wins secures it. The
    // set and B are ranked on their own games, not the group's, but the
    // group's standings over the same outcome (B beats A, A beats C) leave
    // B level with A too, so the verdict is exact.
    EXPECT_EQ("B: - ok?", clinch[1]);
    std::vector<std::string> elimination = elimination_table();
    ASSERT_EQ(3u, elimination.size());
    // Two losses leave A behind B (6 to 3) and, level with C on 3, behind C
    // head to head; after one it still has at least a share of first place.
    EXPECT_EQ("A: 2? 2?", elimination[2]);
}

TEST_F(Number_task_test, HeadToHeadLaterRanksEveryTeamLevelNotOnlyTheRivals)
{
    // Wins, then wins head to head. Wins: T04 2, T01 1, T02 0, T03 0; left
    // T04-T03 and T02-T01.
    make_group({"T01", "T02", "T03", "T04"}, {1, 7});
    set_games({"T04-T01 3:2", "T03-T02 1:1", "T02-T04 0:2", "T03-T01 1:3", "T04-T03", "T02-T01"});
    // Beating T01 secures second place for T02 in every outcome: when T03
    // beats T04, T01, T02 and T03 are level on one win, and head to head
    // T03 drops out and T02 stays ahead of T01. Ranked against the rivals
    // T04 and T03 alone, T02 only shares second place with T03 (their game
    // was drawn), so the search finds no number of wins; the group's
    // standings over that outcome disagree, and the cell is not exact. The
    // other cells out of reach are borne out by the group's standings.
    EXPECT_EQ(
        (std::vector<std::string>{"T04: ok? ok ok", "T01: - 1 ok?", "T02: x -? 1?", "T03: x - -"}), clinch_table());
}

TEST_F(Number_task_test, SetsAreWalkedInOrderAndCappedAfterFiveHundredAndOne)
{
    std::vector<const Team*> pool;
    std::vector<Team> teams(13);
    for (Team& t : teams) {
        pool.push_back(&t);
    }
    std::vector<const Team*> fixed{&teams[0]};
    auto walk = [&](int size, int slots, int stop_after, bool& capped) {
        std::vector<std::vector<int>> seen;
        std::vector<const Team*> from(pool.begin() + 1, pool.begin() + 1 + size);
        int n = walk_sets(fixed, from, slots, 500, capped, [&](const std::vector<const Team*>& set) {
            std::vector<int> positions;
            for (const Team* t : set) {
                positions.push_back(static_cast<int>(t - &teams[0]));
            }
            seen.push_back(positions);
            return static_cast<int>(seen.size()) < stop_after;
        });
        EXPECT_EQ(static_cast<size_t>(n), seen.size());
        return seen;
    };
    bool capped = false;
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 1, 2}, {0, 1, 3}, {0, 1, 4}, {0, 2, 3}, {0, 2, 4}, {0, 3, 4}}),
        walk(4, 2, 1000, capped));
    EXPECT_FALSE(capped);
    EXPECT_EQ(462u, walk(11, 5, 1000, capped).size());  // every set: C(11, 5)
    EXPECT_FALSE(capped);
    EXPECT_EQ(501u, walk(12, 6, 1000, capped).size());  // C(12, 6) = 924
    EXPECT_TRUE(capped);
    EXPECT_EQ(3u, walk(12, 6, 3, capped).size());
    EXPECT_FALSE(capped);
    EXPECT_EQ(0u, walk(2, 3, 1000, capped).size());
}

struct Clinch_receiver final : Task_receiver<Clinch_number_task> {
    void apply_task(const Clinch_number_task* task) override { rows.push_back(task->get_results().size()); }
    std::vector<size_t> rows;
};

TEST_F(Number_task_test, CancelLeavesTheCellInProgressAndHandsNothingOver)
{
    Group* group = forecast_league::make_league(10, 2, 0.2, 3);
    Clinch_receiver table;
    int n = group->get_team_count();
    // Every cell from the one in progress on keeps its first state, and a
    // cancelled task hands nothing over.
    auto check_cancelled = [&](Clinch_number_task& task) {
        int64_t done = task.get_done();
        EXPECT_LT(done, task.get_total());
        EXPECT_FALSE(task.is_finished());
        task.on_complete();
        EXPECT_TRUE(table.rows.empty());
        for (int64_t c = done; c < task.get_total(); ++c) {
            const Number_rec& cell = task.get_results()[c % n].cells[c / n];
            EXPECT_TRUE(!cell.done && cell.reachable && !cell.impossible && cell.exact && cell.number == 0) << c;
        }
    };

    // Cancelled before it starts: the worker stops at its first check.
    {
        Clinch_number_task task(&table, group, Disp_stage());
        EXPECT_EQ(90, task.get_total());
        task.cancel();
        task.start(THREAD_PRIORITY_NORMAL, 0);
        task.wait();
        check_cancelled(task);
    }
    // Cancelled while it runs. The worker may outrun this thread on a busy
    // machine and finish first; a few tries make a cancel in mid-run certain
    // in practice without depending on timing for the verdict.
    bool cancelled_in_run = false;
    for (int attempt = 0; attempt < 50 && !cancelled_in_run; ++attempt) {
        Clinch_number_task task(&table, group, Disp_stage());
        task.start(THREAD_PRIORITY_NORMAL, 0);
        while (task.get_done() < 12) {
            std::this_thread::yield();
        }
        task.cancel();
        task.wait();
        if (task.get_done() == task.get_total()) {
            continue;
        }
        cancelled_in_run = true;
        check_cancelled(task);
    }
    EXPECT_TRUE(cancelled_in_run);

    Clinch_number_task finished(&table, group, Disp_stage());
    finished.start(THREAD_PRIORITY_NORMAL, 0);
    finished.wait();
    EXPECT_EQ(finished.get_total(), finished.get_done());
    finished.on_complete();
    EXPECT_EQ(std::vector<size_t>{10}, table.rows);
    EXPECT_TRUE(finished.get_title() == "クリンチナンバー");
    EXPECT_TRUE(Elimination_number_task(nullptr, group, Disp_stage()).get_title() == "エリミネーションナンバー");
}

}  // namespace
