// The team record table on the null backend: opening it (its list, its
// summary with the standings and the best and worst ranks) in a league of
// 20 teams and in a group of 100, the first time and again, and one
// scrolled frame of its summary pane, which draws what was taken at the
// last change of the data.
#include <memory>
#include <string>

#include "bench/bench.h"
#include "platform/testing.h"
#include "support/forecast_league.h"
#include "support/frame_host.h"
#include "views/record/view_team.h"

KORVALO_BENCH(tables_team_record)
{
    w32test::use_null_backend();
    w32test::reset();
    table_hosts::Frame_host frame;
    if (!frame.open(1000, 700)) {
        return;
    }
    auto open = [&](Team* team) {
        Create_view_team creator(team, Disp_stage());
        auto* view = dynamic_cast<View_team*>(create_view(frame, creator));
        w32test::pump();
        return view;
    };
    auto close = [](View_team* table) {
        DestroyWindow(table->get_hwnd());
        w32test::pump();
    };
    // The first table of the process pays for what every later one finds
    // ready (fonts, glyphs, window classes): it is not timed.
    Group* group = forecast_league::make_league(4, 2, 0.5, 7);
    if (View_team* first = open(group->get_team(0))) {
        close(first);
    }

    struct League {
        const char* name;
        int teams;
        int legs;
    } leagues[] = {{"20", 20, 2}, {"100", 100, 1}};
    for (const League& league : leagues) {
        group = forecast_league::make_league(league.teams, league.legs, 0.5, 7);
        Team* team = group->get_team(0);
        // A note that makes the summary taller than its pane.
        team->set_note("一\n二\n三\n四\n五\n六\n七\n八\n九\n十");
        std::string stem = "tables.team_record." + std::string(league.name);
        // The first table of a competition also draws its names and dates
        // for the first time (the glyphs are cached for later tables).
        double t0 = bench::now_s();
        View_team* table = open(team);
        double t1 = bench::now_s();
        if (!table) {
            return;
        }
        close(table);
        double t2 = bench::now_s();
        table = open(team);
        double t3 = bench::now_s();
        if (!table) {
            return;
        }
        bench::report((stem + ".games").c_str(), table->get_list().get_item_count(), "games");
        bench::report((stem + ".first_open_ms").c_str(), (t1 - t0) * 1000, "ms");
        bench::report((stem + ".open_ms").c_str(), (t3 - t2) * 1000, "ms");

        // The pane made small, then scrolled a line at a time, down and up.
        View_record_cld& pane = table->get_summary_pane();
        table->get_splitter().set_panes(&pane, &table->get_list(), 60);
        MoveWindow(table->get_splitter().get_hwnd(), 0, 0, 300, 600, TRUE);
        w32test::pump();
        const int frames = 400;
        double t4 = bench::now_s();
        for (int k = 0; k < frames; ++k) {
            SendMessageA(pane.get_hwnd(), WM_VSCROLL, k % 20 < 10 ? SB_LINEDOWN : SB_LINEUP, 0);
            w32test::pump();
        }
        double t5 = bench::now_s();
        bench::report((stem + ".summary_scrolled_frame_ms").c_str(), (t5 - t4) * 1000 / frames, "ms");
        close(table);
    }
}
