#include <random>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "model/data_mgr.h"
#include "model/sort_mgr.h"
#include "standings/ranking.h"

namespace {

// A 20-team double round robin with seeded random scores, under the given
// rules; win 3, draw 1. Many teams end level on points, so the tie-breaks run.
void build_season(std::initializer_list<int> rules)
{
    Data_mgr& doc = Data_mgr::get_instance();
    doc.reset();
    Conf conf;
    conf.set_win_pt(3);
    conf.set_draw_pt(1);
    for (int number : rules) {
        conf.insert_sort(conf.get_sort_count(), Sort_mgr::get_instance().get_sort(number));
    }
    Group_info group;
    group.name = "League";
    const int n = 20;
    for (int i = 0; i < n; ++i) {
        Team_info t;
        t.name = ("Team " + std::to_string(i)).c_str();
        group.teams.push_back(t);
    }
    doc.set_conf(conf, {group});
    Group* g = doc.get_group(0);
    std::mt19937 random(2022);
    std::vector<Game> games;
    for (int leg = 0; leg < 2; ++leg) {
        for (int h = 0; h < n; ++h) {
            for (int a = 0; a < n; ++a) {
                if (h == a) {
                    continue;
                }
                Game game;
                game.set_teams(g->get_team(leg ? a : h), g->get_team(leg ? h : a));
                int x = static_cast<int>(random() % 3);
                int y = static_cast<int>(random() % 3);
                game.set_result(x, y, x == y ? RESULT_DRAW : RESULT_NORMAL);
                games.push_back(game);
            }
        }
    }
    doc.set_games(games);
}

void run(const char* name, int count, Ranking (*make)(const Group*))
{
    const Group* group = Data_mgr::get_instance().get_group(0);
    int total = 0;
    double t0 = bench::now_s();
    for (int i = 0; i < count; ++i) {
        Ranking r = make(group);
        total += r.get_rank_at(19);
    }
    double t1 = bench::now_s();
    bench::keep(total);
    bench::report(name, (t1 - t0) * 1e6 / count, "us");
}

}  // namespace

// The standings table, the transition chart (once per round) and the
// forecast tables build one ranking at a time, many times over.
KORVALO_BENCH(standings_ranking)
{
    build_season({0, 3, 4});
    run("standings.ranking_20_teams.points_gd_goals.us_per_op", 2000,
        [](const Group* g) { return Ranking(g, Disp_stage()); });
    run("standings.ranking_20_teams.up_to_round.us_per_op", 200,
        [](const Group* g) { return Ranking(g, Disp_stage(), Round(19)); });
    build_season({0, 6, 9, 11, 3, 4});
    run("standings.ranking_20_teams.head_to_head.us_per_op", 2000,
        [](const Group* g) { return Ranking(g, Disp_stage()); });
    // One head-to-head rule alone: the whole group is one level group.
    run("standings.ranking_20_teams.head_to_head_goal_difference_alone.us_per_op", 200,
        [](const Group* g) { return Ranking(g, Disp_stage(), Sort_mgr::get_instance().get_sort(9)); });
    Data_mgr::get_instance().reset();
}
