// The versus grid and the star table (by round) on the null backend, in a
// 20-team double round robin and in a group of 100 teams: opening, the
// rebuild after one result (recompute, scroll ranges, four panes drawn),
// one scrolled frame, and the memory the versus grid of 100 teams takes.
#include <memory>
#include <string>

#include "bench/bench.h"
#include "platform/testing.h"
#include "support/forecast_league.h"
#include "support/grid_host.h"

KORVALO_BENCH(tables_grid)
{
    w32test::use_null_backend();
    struct League {
        const char* name;
        int teams;
        int legs;
    } leagues[] = {{"20", 20, 2}, {"100", 100, 1}};
    struct Table {
        const char* name;
        bool versus;
    } tables[] = {{"versus", true}, {"star", false}};
    for (const Table& table : tables) {
        for (const League& league : leagues) {
            w32test::reset();
            Group* group = forecast_league::make_league(league.teams, league.legs, 0.5, 3);
            std::string stem = "tables." + std::string(table.name) + "." + league.name;
            long before = bench::rss_kb("VmRSS:");
            bench::reset_peak();
            double t0 = bench::now_s();
            auto host = std::make_unique<grid_hosts::Grid_host>(
                table.versus ? grid_hosts::versus(group) : grid_hosts::star(group, 0), 900, 600);
            w32test::pump();
            double t1 = bench::now_s();
            bench::report((stem + ".open_ms").c_str(), (t1 - t0) * 1000, "ms");
            long peak = bench::rss_kb("VmHWM:");
            bench::report((stem + ".peak_memory_mb").c_str(), (peak - before) / 1024.0, "MB");

            // One result entered, then what the table does on the notification.
            Data_mgr& doc = Data_mgr::get_instance();
            const int results = 20;
            double t2 = bench::now_s();
            for (int k = 0; k < results; ++k) {
                Game* g = doc.get_game(doc.get_game_count() - 1 - k);
                Game edited = *g;
                edited.set_result(1 + k % 3, k % 2, RESULT_NORMAL);
                doc.set_result(g, edited);
                host->recompute();
                w32test::pump();
            }
            double t3 = bench::now_s();
            bench::report((stem + ".rebuild_after_result_ms").c_str(), (t3 - t2) * 1000 / results, "ms");

            // Scrolled frames: a position change and the four panes' copies.
            MoveWindow(host->get_hwnd(), 0, 0, 500, 300, TRUE);
            w32test::pump();
            const int frames = 200;
            double t4 = bench::now_s();
            for (int k = 0; k < frames; ++k) {
                host->panes.get_body_pane().scroll_horz(k % 20 < 10 ? SB_LINERIGHT : SB_LINELEFT);
                host->panes.get_body_pane().scroll_vert(k % 20 < 10 ? SB_LINEDOWN : SB_LINEUP);
                w32test::pump();
            }
            double t5 = bench::now_s();
            bench::report((stem + ".scrolled_frame_ms").c_str(), (t5 - t4) * 1000 / frames, "ms");
            host.reset();
        }
    }
}
