/*
 * Checks Probability_task on small groups built through the Forecast_test fixture against
 * expectations worked out by hand. Replica redoes the game model draw by draw, so the tests can
 * check the histogram the task builds, the order in which it uses random draws and the tentative
 * results the last trial leaves. Other tests cover the home share arithmetic, shares outside 0 to
 * 1, groups with no open games, zero trials, stage selection, agreement with
 * forecast_league::Flat_season, and the threaded start, cancel and on_complete path into a
 * Task_receiver. Each task is configured before run or start.
 */
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "standings/probability_task.h"
#include "standings/ranking_tmp.h"
#include "support/forecast_league.h"
#include "tests/standings/forecast_fixture.h"

namespace {

const int THREAD_PRIORITY_NORMAL = 0;

// The game model written out once more, draw by draw, to check the task's
// order of random draws: each draw u is the fraction u / 32768.
struct Replica {
    std::map<int, int> histogram;
    Random_generator random;

    Replica(std::map<int, int> counts, uint64_t seed) : histogram(std::move(counts)), random(seed) {}

    // Uses exactly one draw even when no key is eligible, so the draw count per game stays fixed.
    // r is floor(u * total) and the first eligible key whose running sum exceeds r is returned.
    // With builtin, total 100 and u = 0.5: r = 50, the sums are 28 and then 64, so key 1 is
    // returned. When total is 0, fallback is returned.
    int weighted(bool (*eligible)(int, int), int w, int fallback)
    {
        long double u = random.next() / 32768.0L;
        long long total = 0;
        for (auto [k, c] : histogram) {
            total += eligible(k, w) ? c : 0;
        }
        long long r = static_cast<long long>(u * total);
        long long sum = 0;
        for (auto [k, c] : histogram) {
            if (eligible(k, w) && (sum += c) > r) {
                return k;
            }
        }
        return fallback;
    }

    // The tentative result of one game, "h:a" and whether it is a draw.
    std::string play(int draw_percent, long double x)
    {
        // m is uniform over 0..99. A drawn game uses two draws and a decided one uses three: m,
        // the winner's goals and the loser's goals.
        int m = static_cast<int>(random.next() / 32768.0L * 100);
        if (m < draw_percent) {
            int g = weighted([](int, int) { return true; }, 0, 0);
            return std::to_string(g) + ":" + std::to_string(g);
        }
        // Winner goals come from keys above 0, defaulting to 1. Loser goals come from keys below
        // the winner's, defaulting to one fewer.
        int w = weighted([](int k, int) { return k > 0; }, 0, 1);
        int l = weighted([](int k, int won) { return k < won; }, w, w - 1);
        // Given no draw, m is uniform over d..99, so the home side wins with share x. With d = 30
        // and x = 0.5 the threshold is 65: m from 30 to 64 is a home win, which is 35 of the 70
        // values.
        bool home = m < x * (100 - draw_percent) + draw_percent;
        return home ? std::to_string(w) + ":" + std::to_string(l) : std::to_string(l) + ":" + std::to_string(w);
    }
};

// The histogram the task is expected to use when fewer than twenty games are decided; its counts
// sum to 100.
const std::map<int, int> builtin = {{0, 28}, {1, 36}, {2, 23}, {3, 9}, {4, 3}, {5, 1}};

class Probability_task_test : public Forecast_test {
protected:
    // Turns off record and head-to-head, so the home share depends only on the advantage. Returns
    // the task so that run can be chained.
    static Probability_task& configure(
        Probability_task& task, int draw_percent, int advantage, int trials, uint64_t seed)
    {
        task.set_draw_percent(draw_percent);
        task.set_advantage(advantage);
        task.set_use_record(false);
        task.set_use_head_to_head(false);
        task.set_trials(trials);
        task.set_seed(seed);
        return task;
    }

    // Reports a failure and returns an empty vector when the named team has no row.
    static std::vector<int32_t> counts(const Probability_task& task, const char* name)
    {
        for (const Probability_info& row : task.get_results()) {
            if (row.team == team(name)) {
                return row.counts;
            }
        }
        ADD_FAILURE() << name;
        return {};
    }

    // n decided games A-B with the given score, then the open games given.
    static void decided_then(int n, const std::string& score, const std::vector<std::string>& open)
    {
        std::vector<std::string> games;
        for (int i = 0; i < n; ++i) {
            // Alternates the home side so both teams host equally. The decided games come first in
            // the schedule and the open ones follow.
            games.push_back((i % 2 == 0 ? "A-B " : "B-A ") + score);
        }
        games.insert(games.end(), open.begin(), open.end());
        set_games(games);
    }
};

TEST_F(Probability_task_test, BuiltInScoresBelowTwentyDecidedGamesAndTheDrawOrder)
{
    make_group({"A", "B", "C"});
    struct Case {
        int decided;
        std::map<int, int> histogram;
    } cases[] = {{19, builtin}, {20, {{3, 40}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "decided " << c.decided);
        decided_then(c.decided, "3:3", {"A-C", "C-B", "B-A", "C-A"});
        for (uint64_t seed : {1u, 2u, 77u}) {
            for (int draw_percent : {0, 30, 100}) {
                Probability_task task(nullptr, doc().get_group(0), Disp_stage());
                configure(task, draw_percent, 60, 1, seed).run();
                std::vector<std::pair<int, int>> histogram(c.histogram.begin(), c.histogram.end());
                EXPECT_EQ(histogram, task.get_histogram());
                // Seeded with the task's seed. A single trial makes the task's tentative results
                // those of the draws the replica repeats.
                Replica replica(c.histogram, seed);
                // Advantage 60 plus 50 for each of record and head-to-head, which are switched
                // off.
                long double x = (60 + 50 + 50) * (1.0L / 300.0L);
                // Played in leg order: A-C and C-B in leg 0, C-A in leg 1,
                // B-A in the leg after the decided games.
                for (int k : {0, 1, 3, 2}) {
                    // The open games follow the decided ones, so game k of the open list is at
                    // index decided + k.
                    EXPECT_EQ(replica.play(draw_percent, x), tmp(c.decided + k))
                        << c.decided << " seed " << seed << " draw " << draw_percent << " game " << k;
                }
            }
        }
    }
}

TEST_F(Probability_task_test, DrawPercentDecidesDrawsAndKinds)
{
    make_group({"A", "B", "C", "D"});
    set_games({"A-B", "C-D", "A-C", "B-D", "A-D", "B-C"});
    for (int draw_percent : {0, 100}) {
        Probability_task task(nullptr, doc().get_group(0), Disp_stage());
        configure(task, draw_percent, 50, 20, 5).run();
        for (int i = 0; i < doc().get_game_count(); ++i) {
            const Game* g = doc().get_game(i);
            // With 100, every m in 0..99 is below the draw percent, so every game is drawn; with
            // 0, none is.
            EXPECT_EQ(draw_percent == 100 ? RESULT_DRAW : RESULT_NORMAL, g->get_tmp_result()) << i;
            EXPECT_EQ(draw_percent == 100, g->get_tmp_home_score() == g->get_tmp_away_score()) << i;
        }
    }
}

TEST_F(Probability_task_test, HomeShareFromAdvantageRecordAndHeadToHead)
{
    make_group({"A", "B", "C"});
    // A 4-1, B 2-2 (A beat B twice and lost to it once), C 0-3.
    set_games({"A-C 1:0", "A-B 2:0", "B-A 1:0", "A-B 3:1", "A-C 2:0", "B-C 1:0", "C-B"});
    Probability_task task(nullptr, doc().get_group(0), Disp_stage());
    task.set_advantage(60);
    // 60 + 50 + 50 over 300.
    EXPECT_EQ(160.0L / 300, task.home_win_share(team("A"), team("B")));
    task.set_use_record(true);
    // 50 + 2 * ((4 - 1) - (2 - 2)) = 56
    EXPECT_EQ(166 * (1.0L / 300), task.home_win_share(team("A"), team("B")));
    task.set_use_head_to_head(true);
    // 50 + 2 * (2 - 1) = 52
    EXPECT_EQ(168 * (1.0L / 300), task.home_win_share(team("A"), team("B")));
    task.set_advantage(70);
    // With B at home, the record term is 50 + 2 * ((2 - 2) - (4 - 1)) = 44 and the head-to-head
    // term is 50 + 2 * (1 - 2) = 48.
    EXPECT_EQ((70 + 44 + 48) * (1.0L / 300), task.home_win_share(team("B"), team("A")));
}

TEST_F(Probability_task_test, ShareBeyondOneOrBelowZeroDecidesEveryGameThatIsNotDrawn)
{
    make_group({"A", "B"});
    // A 30-0: with the record and the games between them counted, the home
    // side's share is above 1 for A at home and below 0 for B at home.
    std::vector<std::string> games;
    for (int i = 0; i < 30; ++i) {
        games.push_back(i % 2 ? "B-A 0:1" : "A-B 1:0");
    }
    games.push_back("B-A");
    games.push_back("A-B");
    set_games(games);
    Probability_task task(nullptr, doc().get_group(0), Disp_stage());
    configure(task, 0, 70, 200, 9).set_use_record(true);
    task.set_use_head_to_head(true);
    // For A at home the terms are 70 + (50 + 2 * 60) + (50 + 2 * 30) = 350, over 300. For B at
    // home they are 70 - 70 - 10 = -10. So with no draws A wins every open game.
    EXPECT_GT(task.home_win_share(team("A"), team("B")), 1.0L);
    EXPECT_LT(task.home_win_share(team("B"), team("A")), 0.0L);
    task.run();
    EXPECT_EQ((std::vector<int32_t>{200, 0}), counts(task, "A"));
    EXPECT_EQ((std::vector<int32_t>{0, 200}), counts(task, "B"));
    EXPECT_TRUE(task.is_finished());
}

TEST_F(Probability_task_test, WithoutGamesLeftEveryTrialGivesTheActualStandingsAndSharedRanksCountTwice)
{
    make_group({"A", "B", "C", "D"});
    set_games({"A-B 1:1", "C-D 2:0", "A-C 0:1", "B-D 1:0", "A-D 0:0", "B-C 1:0", "A-B x"});
    // Points: A 2, B 7, C 6, D 1.
    Probability_task task(nullptr, doc().get_group(0), Disp_stage());
    // The only game left is cancelled, so each of the 37 trials ranks the decided results alone.
    configure(task, 20, 50, 37, 3).run();
    Ranking_tmp actual(doc().get_group(0), Disp_stage());
    for (const char* name : {"A", "B", "C", "D"}) {
        std::vector<int32_t> expected(4, 0);
        expected[actual.get_rank(team(name)) - 1] = 37;
        EXPECT_EQ(expected, counts(task, name)) << name;
    }
    // The cancelled game is not simulated.
    EXPECT_EQ("", tmp(6));

    set_games({"A-B 1:1", "C-D 1:1"});
    Probability_task level(nullptr, doc().get_group(0), Disp_stage());
    // All four teams are level on every count, so each is counted at the shared first rank in all
    // 5 trials.
    configure(level, 20, 50, 5, 3).run();
    for (const char* name : {"A", "B", "C", "D"}) {
        EXPECT_EQ((std::vector<int32_t>{5, 0, 0, 0}), counts(level, name)) << name;
    }
}

TEST_F(Probability_task_test, OnlyGoallessGamesMakeOneNilWinners)
{
    make_group({"A", "B", "C"});
    // Forty sides with 0 goals leave no key above 0. Winners fall back to 1 and losers to 0.
    decided_then(20, "0:0", {"A-C", "C-B", "B-C", "C-A"});
    Probability_task task(nullptr, doc().get_group(0), Disp_stage());
    configure(task, 0, 50, 3, 4).run();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 40}}), task.get_histogram());
    for (int k = 20; k < 24; ++k) {
        EXPECT_TRUE(tmp(k) == "1:0" || tmp(k) == "0:1") << tmp(k);
    }
}

TEST_F(Probability_task_test, StageSelectsTheLegsPlayedAndCounted)
{
    make_group({"A", "B"});
    // Leg 0: A-B 5:5; leg 1: B-A open; leg 2: A-B open.
    set_games({"A-B 5:5", "B-A", "A-B"});
    // With this selection only the open game at index 1 gets a tentative result, while every trial
    // still adds one count per team.
    Probability_task task(nullptr, doc().get_group(0), Disp_stage(1, 1));
    configure(task, 0, 50, 10, 8).run();
    EXPECT_EQ("", tmp(2));
    EXPECT_NE("", tmp(1));
    int sum = 0;
    for (int32_t c : counts(task, "A")) {
        sum += c;
    }
    EXPECT_EQ(10, sum);
}

TEST_F(Probability_task_test, ZeroTrialsFinishAtOnce)
{
    make_group({"A", "B"});
    set_games({"A-B"});
    Probability_task task(nullptr, doc().get_group(0), Disp_stage());
    // Zero trials give empty progress, a finished state and zero counts of length 2.
    configure(task, 0, 50, 0, 1).run();
    EXPECT_EQ(0, task.get_total());
    EXPECT_EQ(0, task.get_done());
    EXPECT_TRUE(task.is_finished());
    EXPECT_EQ((std::vector<int32_t>{0, 0}), counts(task, "A"));
}

TEST_F(Probability_task_test, AgreesWithTheFlatSimulatorTrialForTrial)
{
    for (double played : {0.0, 0.4, 0.8}) {
        for (bool record : {false, true}) {
            Group* group = forecast_league::make_league(6, 3, played, 11);
            Probability_task task(nullptr, group, Disp_stage());
            configure(task, 25, 60, 300, 21);
            task.set_use_record(record);
            task.set_use_head_to_head(record);
            task.run();
            // Given the same draw percent, advantage, options, trial count and seed, the flat
            // simulator must give the same counts trial for trial.
            forecast_league::Flat_season flat(group, 25, 60, record, record);
            flat.simulate(300, 21);
            for (int i = 0; i < group->get_team_count(); ++i) {
                EXPECT_EQ(flat.get_counts()[i], task.get_results()[i].counts) << played << " team " << i;
            }
        }
    }
}

// Logs the number of result rows at each hand-over, so the test sees how many hand-overs happened.
struct Receiver final : Task_receiver<Probability_task> {
    void apply_task(const Probability_task* task) override { rows.push_back(task->get_results().size()); }
    std::vector<size_t> rows;
};

TEST_F(Probability_task_test, RunsOnAWorkerThreadAndHandsOverOnlyWhenFinished)
{
    make_group({"A", "B", "C"});
    set_games({"A-B", "B-C", "C-A"});
    Receiver table;
    {
        Probability_task task(&table, doc().get_group(0), Disp_stage());
        configure(task, 20, 50, 500, 2);
        task.start(THREAD_PRIORITY_NORMAL, 0);
        // Waits for all trials to be done before joining the thread; on_complete then hands the
        // results to table once.
        while (task.get_done() < task.get_total()) {
            std::this_thread::yield();
        }
        task.wait();
        EXPECT_EQ(500, task.get_done());
        task.on_complete();
    }
    EXPECT_EQ(std::vector<size_t>{3}, table.rows);

    Probability_task endless(&table, doc().get_group(0), Disp_stage());
    configure(endless, 20, 50, 2000000000, 2);
    endless.start(THREAD_PRIORITY_NORMAL, 0);
    // Cancels once at least three trials are done.
    while (endless.get_done() < 3) {
        std::this_thread::yield();
    }
    endless.cancel();
    endless.wait();
    EXPECT_LT(endless.get_done(), endless.get_total());
    int64_t sum = 0;
    for (int32_t c : counts(endless, "A")) {
        sum += c;
    }
    // The counts cover exactly the finished trials, no partial one. on_complete after the cancel
    // hands nothing over, so table keeps its single entry.
    EXPECT_EQ(endless.get_done(), sum);
    endless.on_complete();
    EXPECT_EQ(std::vector<size_t>{3}, table.rows);
}

}  // namespace
