// Following an edit on the null backend: the sample season in the main
// window with one table of every kind but the forecasts open side by side
// (the schedule by round and by date, the standings, the versus and star
// tables, a team's record, a pair's record and the transition chart), one
// result entered as the result dialogs enter it (the document's edit, then
// one notification), until every window has recomputed and painted.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "bench/bench.h"
#include "model/data_mgr.h"
#include "model/exception.h"
#include "model/team.h"
#include "platform/testing.h"
#include "support/frame_host.h"
#include "views/grid/view_star.h"
#include "views/grid/view_versus.h"
#include "views/record/view_team.h"
#include "views/record/view_vs_team.h"
#include "views/schedule_rank/view_rank.h"
#include "views/schedule_rank/view_schedule.h"
#include "views/transition/view_transition.h"
#include "views/view_commands.h"
#include "views/view_open.h"

namespace {

// The last game of the season with a result: its clubs are the record
// tables', and every table shows it.
Game* last_played_game()
{
    Data_mgr& doc = Data_mgr::get_instance();
    for (int i = doc.get_game_count() - 1; i >= 0; --i) {
        Game* g = doc.get_game(i);
        if (Game::is_played(g->get_result())) {
            return g;
        }
    }
    return nullptr;
}

// One table of each kind, side by side in the main window.
bool open_tables(Main_window& window, Game& game)
{
    Group* group = game.get_home()->get_group();
    Disp_stage all;
    Create_view_schedule by_round(group, all, 0);
    Create_view_schedule by_date(group, all, 1);
    Create_view_rank standings(group, all, nullptr);
    Create_view_versus versus(group, all);
    Create_view_star star(group, all, 0);
    Create_view_team team(game.get_home(), all);
    Create_view_vs_team pair(game.get_home(), game.get_away(), all);
    Create_view_transition chart(group, all, Transition_horz_axis::by_round, Transition_vert_axis::rank);
    Bcl_cld_creator* creators[] = {&by_round, &by_date, &standings, &versus, &star, &team, &pair, &chart};
    for (Bcl_cld_creator* creator : creators) {
        if (!create_view(window, *creator)) {
            return false;
        }
    }
    SendMessageA(window.get_client(), WM_MDITILE, MDITILE_VERTICAL, 0);
    w32test::pump();
    return get_views(window).size() == std::size(creators);
}

}  // namespace

KORVALO_BENCH(follow_edit)
{
    w32test::use_null_backend();
    w32test::reset();
    Data_mgr& doc = Data_mgr::get_instance();
    try {
        doc.load(KORVALO_SAMPLES "/premier-league-2022-23.vtr");
    } catch (const Exception& e) {
        std::fprintf(stderr, "follow_edit: %s\n", e.get_message().c_str());
        return;
    }
    Game* game = last_played_game();
    if (!game) {
        return;
    }
    View_commands tables;
    auto window = std::make_unique<Main_window>();
    window->set_table_commands(&tables);
    if (!window->create_frame(nullptr)) {
        return;
    }
    // The whole screen of the null backend, 1280 x 1024.
    MoveWindow(window->get_hwnd(), 0, 0, 1280, 1024, TRUE);
    if (!open_tables(*window, *game)) {
        std::fprintf(stderr, "follow_edit: the tables did not open\n");
        return;
    }

    // The game's score goes back and forth between its own and a draw, so
    // that every edit changes the standings.
    Game played = *game;
    Game drawn = *game;
    drawn.set_result(1, 1, RESULT_DRAW);
    auto enter = [&](int k) {
        doc.set_result(game, k % 2 == 0 ? drawn : played);
        doc.notify(true);
        w32test::pump();
    };
    // The first edit draws every glyph and sizes every canvas: not timed.
    enter(0);
    enter(1);
    // The middle time of the edits, less moved than the mean by a machine
    // busy with other work, and the slowest.
    const int edits = 21;
    std::vector<double> times;
    for (int k = 0; k < edits; ++k) {
        double a = bench::now_s();
        enter(k);
        times.push_back((bench::now_s() - a) * 1000);
    }
    std::sort(times.begin(), times.end());
    bench::report("follow.edit_eight_tables_ms", times[times.size() / 2], "ms");
    bench::report("follow.edit_eight_tables_slowest_ms", times.back(), "ms");
    window.reset();
    w32test::reset();
    doc.reset();
}
