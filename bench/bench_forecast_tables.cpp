// The forecast tables on the null backend, on a 20-team league at half
// season: the forecast's own run, then opening the table from the finished
// task, a rebuild from a finished task (what the task manager's rerun asks
// of the table), and a scrolled frame.
#include <cstdio>
#include <memory>
#include <string>

#include "bench/bench.h"
#include "platform/testing.h"
#include "support/forecast_league.h"
#include "support/frame_host.h"
#include "views/forecast/view_clinch_number.h"
#include "views/forecast/view_elimination_number.h"
#include "views/forecast/view_probability.h"

namespace {

// Opening, rebuilding and scrolling one table of a finished task; the task
// is run first and timed apart.
template <class Task_kind, class Creator, class View_kind>
void measure(const char* name, table_hosts::Frame_host& frame, Group* group, Task_kind& task)
{
    std::string prefix = std::string("tables.forecast.") + name;
    double t0 = bench::now_s();
    task.run();
    double t1 = bench::now_s();
    bench::report((prefix + ".forecast_ms").c_str(), (t1 - t0) * 1000, "ms");

    // Opening: the table takes the results over and computes its rows,
    // then makes its window and panes and draws them.
    Creator creator(group, Disp_stage(), &task);
    double t2 = bench::now_s();
    auto* view = dynamic_cast<View_kind*>(frame.add_child(creator));
    double t8 = bench::now_s();
    if (!view || !view->create_window()) {
        std::printf("%s: the table did not open\n", name);
        return;
    }
    w32test::pump();
    double t3 = bench::now_s();
    bench::report((prefix + ".open_ms").c_str(), (t3 - t2) * 1000, "ms");
    bench::report((prefix + ".open.take_results_ms").c_str(), (t8 - t2) * 1000, "ms");
    // The table's own drawing of its four panes, as on every layout.
    const int draws = 20;
    double t9 = bench::now_s();
    for (int k = 0; k < draws; ++k) {
        view->get_panes().refresh_all();
    }
    double t10 = bench::now_s();
    bench::report((prefix + ".draw_panes_ms").c_str(), (t10 - t9) * 1000 / draws, "ms");

    const int rebuilds = 20;
    double t4 = bench::now_s();
    for (int k = 0; k < rebuilds; ++k) {
        view->apply_task(&task);
        w32test::pump();
    }
    double t5 = bench::now_s();
    bench::report((prefix + ".rebuild_ms").c_str(), (t5 - t4) * 1000 / rebuilds, "ms");

    // A small window, so that the body scrolls both ways.
    SendMessageA(frame.get_client(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(view->get_hwnd()), 0);
    MoveWindow(view->get_hwnd(), 0, 0, 520, 260, TRUE);
    w32test::pump();
    const int frames = 200;
    View_cld_right_down& body = view->get_panes().get_body_pane();
    double t6 = bench::now_s();
    for (int k = 0; k < frames; ++k) {
        if (k % 2 == 0) {
            body.scroll_vert(k % 40 < 20 ? SB_LINEDOWN : SB_LINEUP);
        } else {
            body.scroll_horz(k % 40 < 20 ? SB_LINERIGHT : SB_LINELEFT);
        }
        w32test::pump();
    }
    double t7 = bench::now_s();
    bench::report((prefix + ".scrolled_frame_ms").c_str(), (t7 - t6) * 1000 / frames, "ms");
    DestroyWindow(view->get_hwnd());
    w32test::pump();
}

}  // namespace

KORVALO_BENCH(tables_forecast)
{
    w32test::use_null_backend();
    w32test::reset();
    Group* group = forecast_league::make_league(20, 2, 0.5, 3);
    auto frame = std::make_unique<table_hosts::Frame_host>();
    if (!frame->open(1000, 700)) {
        std::printf("tables_forecast: no frame\n");
        return;
    }
    w32test::pump();
    {
        Probability_task task(nullptr, group, Disp_stage());
        task.set_draw_percent(5);
        task.set_trials(10000);
        task.set_seed(1);
        measure<Probability_task, Create_view_probability, View_probability>("probability", *frame, group, task);
    }
    {
        Clinch_number_task task(nullptr, group, Disp_stage());
        measure<Clinch_number_task, Create_view_clinch_number, View_clinch_number>("clinch", *frame, group, task);
    }
    {
        Elimination_number_task task(nullptr, group, Disp_stage());
        measure<Elimination_number_task, Create_view_elimination_number, View_elimination_number>(
            "elimination", *frame, group, task);
    }
    frame.reset();
    w32test::reset();
}
