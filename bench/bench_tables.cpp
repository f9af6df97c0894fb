// The standings and schedule tables on the null backend: opening them,
// rebuilding after one result, painting a scrolled frame, and the memory a
// 2,000-game schedule takes.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bench/bench.h"
#include "platform/testing.h"
#include "support/forecast_league.h"
#include "support/frame_host.h"
#include "support/table_hosts.h"
#include "views/schedule_rank/view_schedule.h"

namespace {

// A date and kick-off time for each game: a round every three days from
// April.
void date_the_games()
{
    Data_mgr& doc = Data_mgr::get_instance();
    std::vector<Game> games;
    for (int i = 0; i < doc.get_game_count(); ++i) {
        Game g = *doc.get_game(i);
        Bcl_date day(2024, 4, 1);
        for (int k = 1; k < g.get_round().get_number() * 3; ++k) {
            day++;
        }
        g.set_date(Date(day));
        g.set_time(Bcl_time(18, 0, 0, 0));
        games.push_back(g);
    }
    doc.set_games(games);
}

}  // namespace

KORVALO_BENCH(tables_standings)
{
    w32test::use_null_backend();
    struct League {
        const char* name;
        int teams;
        int legs;
    } leagues[] = {{"20", 20, 2}, {"100", 100, 1}};
    for (const League& league : leagues) {
        w32test::reset();
        Group* group = forecast_league::make_league(league.teams, league.legs, 0.5, 3);
        double t0 = bench::now_s();
        auto host = std::make_unique<table_hosts::Grid_host>(group, Disp_stage(), nullptr, 900, 600);
        w32test::pump();
        double t1 = bench::now_s();
        bench::report(("tables.standings." + std::string(league.name) + ".open_ms").c_str(), (t1 - t0) * 1000, "ms");

        // One result entered, then what the table does on the notification.
        Data_mgr& doc = Data_mgr::get_instance();
        const int results = 20;
        double t2 = bench::now_s();
        for (int k = 0; k < results; ++k) {
            Game* g = doc.get_game(doc.get_game_count() - 1 - k);
            Game edited = *g;
            edited.set_result(1 + k % 3, k % 2, RESULT_NORMAL);
            doc.set_result(g, edited);
            host->painter->compute();
            host->panes.update_scroll_range();
            host->panes.refresh_all();
            w32test::pump();
        }
        double t3 = bench::now_s();
        bench::report(("tables.standings." + std::string(league.name) + ".rebuild_after_result_ms").c_str(),
            (t3 - t2) * 1000 / results, "ms");
        // Of which the standings themselves (ranking and best and worst ranks).
        double t6 = bench::now_s();
        for (int k = 0; k < results; ++k) {
            host->painter->compute();
        }
        double t7 = bench::now_s();
        bench::report(
            ("tables.standings." + std::string(league.name) + ".compute_ms").c_str(), (t7 - t6) * 1000 / results, "ms");

        // Scrolled frames: a position change and the four panes' paints.
        MoveWindow(host->get_hwnd(), 0, 0, 500, 300, TRUE);
        w32test::pump();
        const int frames = 200;
        double t4 = bench::now_s();
        for (int k = 0; k < frames; ++k) {
            host->panes.get_body_pane().scroll_vert(k % 20 < 10 ? SB_LINEDOWN : SB_LINEUP);
            w32test::pump();
        }
        double t5 = bench::now_s();
        bench::report(("tables.standings." + std::string(league.name) + ".scrolled_frame_ms").c_str(),
            (t5 - t4) * 1000 / frames, "ms");
        host.reset();
    }
}

KORVALO_BENCH(tables_schedule)
{
    w32test::use_null_backend();
    struct League {
        const char* name;
        int teams;
        int legs;
    } leagues[] = {{"380", 20, 2}, {"2000", 32, 4}};
    for (const League& league : leagues) {
        w32test::reset();
        Group* group = forecast_league::make_league(league.teams, league.legs, 0.5, 5);
        date_the_games();
        long before = bench::rss_kb("VmRSS:");
        bench::reset_peak();
        double t0 = bench::now_s();
        auto host = std::make_unique<table_hosts::Schedule_host>(group, 0, 1100, 700);
        w32test::pump();
        double t1 = bench::now_s();
        std::string stem = "tables.schedule." + std::string(league.name);
        bench::report((stem + ".games").c_str(), Data_mgr::get_instance().get_game_count(), "games");
        bench::report((stem + ".open_ms").c_str(), (t1 - t0) * 1000, "ms");

        // Down by lines (arrow keys, a drag) and by pages: a frame copies the
        // band drawn already, or draws the band anew when it leaves it.
        struct Motion {
            const char* name;
            int code;
            int frames;
        } motions[] = {{"line", SB_LINEDOWN, 600}, {"page", SB_PAGEDOWN, 100}};
        for (const Motion& m : motions) {
            double worst = 0;
            double t2 = bench::now_s();
            for (int k = 0; k < m.frames; ++k) {
                double a = bench::now_s();
                host->pane.scroll_vert(m.code);
                w32test::pump();
                worst = std::max(worst, bench::now_s() - a);
            }
            double t3 = bench::now_s();
            bench::report((stem + "." + m.name + "_scrolled_frame_ms").c_str(), (t3 - t2) * 1000 / m.frames, "ms");
            bench::report((stem + "." + m.name + "_slowest_frame_ms").c_str(), worst * 1000, "ms");
        }
        long peak = bench::rss_kb("VmHWM:");
        bench::report((stem + ".peak_memory_mb").c_str(), (peak - before) / 1024.0, "MB");
        host.reset();
    }
}

// The schedule table window itself in an MDI frame, as the 表示 command
// opens it: building the table, its window and canvas, and paging to the
// end of a 2,000-game season.
KORVALO_BENCH(tables_schedule_window)
{
    w32test::use_null_backend();
    w32test::reset();
    Group* group = forecast_league::make_league(32, 4, 0.5, 5);
    date_the_games();
    table_hosts::Frame_host frame;
    if (!frame.open(1100, 760)) {
        return;
    }
    long before = bench::rss_kb("VmRSS:");
    bench::reset_peak();
    double t0 = bench::now_s();
    Create_view_schedule creator(group, Disp_stage(), 0);
    auto* table = dynamic_cast<View_schedule*>(create_view(frame, creator));
    w32test::pump();
    double t1 = bench::now_s();
    if (!table) {
        return;
    }
    bench::report("tables.schedule_window.2000.open_ms", (t1 - t0) * 1000, "ms");
    View_schedule_cld& pane = table->get_pane();
    int pages = 0;
    int last = -1;
    double t2 = bench::now_s();
    while (pane.get_vert_pos() != last) {
        last = pane.get_vert_pos();
        pane.scroll_vert(SB_PAGEDOWN);
        w32test::pump();
        ++pages;
    }
    double t3 = bench::now_s();
    bench::report("tables.schedule_window.2000.pages", pages, "pages");
    bench::report("tables.schedule_window.2000.page_frame_ms", (t3 - t2) * 1000 / pages, "ms");
    long peak = bench::rss_kb("VmHWM:");
    bench::report("tables.schedule_window.2000.peak_memory_mb", (peak - before) / 1024.0, "MB");
    DestroyWindow(table->get_hwnd());
}
