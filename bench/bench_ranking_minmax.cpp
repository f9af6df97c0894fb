/*
 * Times building the attainable ranks of a group for leagues of 6 to 100 teams under three sets of
 * ranking rules. build_league resets the document and fills it with a seeded random double round
 * robin, and measure then constructs Ranking_minmax repeatedly, reading one team's minimum rank
 * each time. Each league size replaces the document of the last, and the document is reset after
 * the largest.
 */
#include "bench/bench.h"

#include <random>
#include <string>
#include <vector>

#include "model/data_mgr.h"
#include "model/sort_mgr.h"
#include "standings/ranking_minmax.h"

namespace {

// A double round robin of n teams with two thirds of the games played
// (random scores, 3 points a win, 1 a draw), ranked under `rules`.
void build_league(int n, const std::vector<int>& rules)
{
    Data_mgr& doc = Data_mgr::get_instance();
    doc.reset();
    Conf conf;
    conf.set_lottery(false);
    conf.set_extra_time(false);
    conf.set_win_pt(3);
    conf.set_draw_pt(1);
    for (int number : rules) {
        conf.insert_sort(conf.get_sort_count(), Sort_mgr::get_instance().get_sort(number));
    }
    Group_info group;
    group.name = "G";
    for (int i = 0; i < n; ++i) {
        Team_info t;
        t.name = ("T" + std::to_string(i)).c_str();
        group.teams.push_back(t);
    }
    doc.set_conf(conf, {group});
    const Group* g = doc.get_group(0);
    // Seeded by the team count, so each size gets the same league under every rule set.
    std::mt19937 rng(static_cast<unsigned>(n));
    std::vector<Game> games;
    for (int leg = 0; leg < 2; ++leg) {
        for (int i = 0; i < n; ++i) {
            // Each pair meets once per leg with home and away swapped, n x (n - 1) games in all,
            // 380 for 20 teams.
            for (int j = i + 1; j < n; ++j) {
                Game game;
                Team* home = g->get_team(leg == 0 ? i : j);
                Team* away = g->get_team(leg == 0 ? j : i);
                game.set_teams(home, away);
                // About two games in three get a result; the rest stay unplayed and leave the
                // ranks open.
                if (rng() % 3 != 0) {
                    // Scores run from 0 to 3 goals a side.
                    const int h = static_cast<int>(rng() % 4);
                    const int a = static_cast<int>(rng() % 4);
                    game.set_result(h, a, h == a ? RESULT_DRAW : RESULT_NORMAL);
                }
                games.push_back(game);
            }
        }
    }
    doc.set_games(games);
}

void measure(const char* label, const std::vector<int>& rules)
{
    for (int n : {6, 18, 20, 50, 100}) {
        build_league(n, rules);
        Group* g = Data_mgr::get_instance().get_group(0);
        // Fewer repetitions on larger leagues: 200 up to 20 teams, 20 up to 50, and 5 at 100.
        const int runs = n <= 20 ? 200 : (n <= 50 ? 20 : 5);
        int sum = 0;
        const double t0 = bench::now_s();
        for (int k = 0; k < runs; ++k) {
            Ranking_minmax r(g, Disp_stage());
            // The team asked about rotates with k, so the runs spread over the group.
            sum += r.get_min_rank(g->get_team(k % n));
        }
        const double t1 = bench::now_s();
        bench::keep(sum);
        const std::string name = "standings.ranking_minmax." + std::string(label) + "." + std::to_string(n) + "_teams";
        // Microseconds per construction of the attainable ranks.
        bench::report(name.c_str(), (t1 - t0) * 1e6 / runs, "us");
    }
    Data_mgr::get_instance().reset();
}

}  // namespace

// The standings table rebuilds the attainable ranks on the interface thread
// after every change of the data.
KORVALO_BENCH(standings_ranking_minmax)
{
    measure("points", {0});
    measure("points_h2h_points_h2h_diff_diff", {0, 6, 9, 3});
    measure("h2h_points_first", {6});
}
