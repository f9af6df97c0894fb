// The transition chart of a 20-team double round robin on the null
// backend: building its series by date and by round, the rank axis over its
// 38 rounds (one ranking a round), and one scrolled frame of the chart
// window. Goals: under 50 ms for each series, under 4 ms a frame.
#include <memory>

#include "bench/bench.h"
#include "platform/testing.h"
#include "support/forecast_league.h"
#include "support/frame_host.h"
#include "views/transition/view_transition.h"

namespace {

// Round r's games spread over three days from April, as a weekend's are.
void spread_over_weekends()
{
    Data_mgr& doc = Data_mgr::get_instance();
    std::vector<Game> games;
    for (int i = 0; i < doc.get_game_count(); ++i) {
        Game g = *doc.get_game(i);
        Bcl_date day(2024, 4, 1);
        for (int k = 0; k < g.get_round().get_number() * 7 + i % 3; ++k) {
            day++;
        }
        g.set_date(Date(day));
        games.push_back(g);
    }
    doc.set_games(games);
}

// The chart's list: every team shown.
struct All_shown final : Transition_team_list {
    explicit All_shown(const Group* g) : group(g) {}
    int get_team_count() const override { return group->get_team_count(); }
    const Team* get_team(int index) const override { return group->get_team(index); }
    bool is_shown(int) const override { return true; }
    COLORREF get_color(int index) const override { return View_transition::get_default_color(index); }
    const Group* group;
};

template <class Axis> double rebuild_ms(Axis& axis, int times)
{
    double t0 = bench::now_s();
    for (int k = 0; k < times; ++k) {
        axis.rebuild();
    }
    return (bench::now_s() - t0) * 1000 / times;
}

}  // namespace

KORVALO_BENCH(tables_transition)
{
    w32test::use_null_backend();
    w32test::reset();
    Group* group = forecast_league::make_league(20, 2, 1.0, 7);
    spread_over_weekends();
    All_shown list(group);
    const int times = 20;

    Transition_win_pt_axis points;
    Transition_date_axis by_date(list, group, Disp_stage(), points);
    bench::report("tables.transition.20.keys_by_date", static_cast<double>(by_date.get_series().size()), "keys");
    bench::report("tables.transition.20.series_by_date_ms", rebuild_ms(by_date, times), "ms");
    Transition_round_axis by_round(list, group, Disp_stage(), points);
    bench::report("tables.transition.20.series_by_round_ms", rebuild_ms(by_round, times), "ms");
    Transition_rank_axis ranks(group);
    Transition_round_axis rank_by_round(list, group, Disp_stage(), ranks);
    bench::report("tables.transition.20.rank_axis_38_rounds_ms", rebuild_ms(rank_by_round, times), "ms");

    // The chart window by date, as the 表示 command opens it; a frame is a
    // line of scrolling down or across and the panes' repaint.
    table_hosts::Frame_host frame;
    if (!frame.open(1000, 700)) {
        return;
    }
    Create_view_transition creator(group, Disp_stage(), Transition_horz_axis::by_date, Transition_vert_axis::points);
    double t0 = bench::now_s();
    auto* chart = dynamic_cast<View_transition*>(create_view(frame, creator));
    w32test::pump();
    double t1 = bench::now_s();
    if (!chart) {
        return;
    }
    bench::report("tables.transition.20.open_ms", (t1 - t0) * 1000, "ms");
    Grid_panes& panes = chart->get_chart().get_panes();
    const int frames = 400;
    double t2 = bench::now_s();
    for (int k = 0; k < frames; ++k) {
        if (k % 2) {
            panes.get_pane(Pane::right_up).scroll_vert(k % 40 < 20 ? SB_LINEDOWN : SB_LINEUP);
        } else {
            panes.get_pane(Pane::right_down).scroll_horz(k % 40 < 20 ? SB_LINERIGHT : SB_LINELEFT);
        }
        w32test::pump();
    }
    double t3 = bench::now_s();
    bench::report("tables.transition.20.scrolled_frame_ms", (t3 - t2) * 1000 / frames, "ms");
    // A check box changed: the lines drawn anew.
    double t4 = bench::now_s();
    for (int k = 0; k < 20; ++k) {
        chart->get_list().set_check(k, k % 2 == 0);
        w32test::pump();
    }
    double t5 = bench::now_s();
    bench::report("tables.transition.20.redrawn_lines_ms", (t5 - t4) * 1000 / 20, "ms");
}
