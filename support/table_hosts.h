#pragma once
// Windows that hold a table's parts as its table window does, without the
// frame around it: the standings' header and four panes with the painter,
// and the schedule's header and pane. The tests, the benchmarks and the
// end-to-end program drive them.
#include <memory>
#include <vector>

#include "model/data_mgr.h"
#include "support/panes_host.h"
#include "views/schedule_rank/cld_painter_rank.h"
#include "views/schedule_rank/view_schedule_cld.h"
#include "window/bcl_header.h"

namespace table_hosts {

// A window holding the four panes and the painter, laid out as the
// standings table lays them out, with fixed columns of 5u and 20u.
class Grid_host : public Panes_host {
public:
    Grid_host(Group* group, const Disp_stage& stage, const Sort* rule, int width = 800, int height = 500)
        : Panes_host(2700, "RankGridHost")
    {
        painter = std::make_unique<Cld_painter_rank>(*this, panes, group, stage, rule);
        add_message(WM_KEYDOWN, &Grid_host::on_key_down);
        open(painter.get(), width, height);
    }
    void on_key_down(WPARAM wParam, LPARAM) { panes.on_key_down(static_cast<int>(wParam)); }

    std::unique_ptr<Cld_painter_rank> painter;
};

// A window holding the schedule's header and pane as the schedule table
// holds them, recording what the pane asks of its table.
class Schedule_host : public Bcl_wnd, public Schedule_owner, public Table_owner, public Observer {
public:
    Schedule_host(const Group* group, int order, int width = 900, int height = 600)
        : columns(header, group == nullptr), pane(*this, *this, group, Disp_stage(), order)
    {
        add_message(WM_SIZE, &Schedule_host::on_size);
        static bool registered = register_class("ScheduleHost", nullptr, false);
        (void)registered;
        class_name_ = "ScheduleHost";
        style_ = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        create(nullptr, 0, 0, width, height);
        arrange();
        Data_mgr::get_instance().add_observer(this);
    }
    ~Schedule_host() override
    {
        Data_mgr::get_instance().remove_observer(this);
        DestroyWindow(hwnd_);
    }
    void on_create(WPARAM, LPARAM) override
    {
        header.set_style(WS_CHILD | WS_VISIBLE);
        header.create(this, 2800, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
        pane.create(this);
    }
    void arrange()
    {
        header.layout(get_client_width(), get_client_height(), pane.get_horz_pos());
        int top = header.get_window_height();
        MoveWindow(pane.get_hwnd(), 0, top, get_client_width(), get_client_height() - top, TRUE);
    }
    void on_size(WPARAM, LPARAM)
    {
        if (pane.get_hwnd()) {
            arrange();
        }
    }
    void update(bool changed) override
    {
        notices.push_back(changed);
        pane.get_painter().rebuild();
        if (pane.get_painter().get_game_count() > 0) {
            pane.refresh();
        }
    }

    Schedule_columns& get_columns() override { return columns; }
    void place_header() override { arrange(); }
    bool is_active() const override { return true; }
    bool can_open_view(int) const override { return records_open; }
    void open_team_record(const Team* team, Disp_stage) override { records.push_back(const_cast<Team*>(team)); }
    // The schedule asks for no pair's record.
    void open_vs_team_record(const Team*, const Team*, Disp_stage) override {}
    // A game's detail, and the rerun of the forecasts that the table
    // follows it with: task_runs counts every rerun the table makes.
    void show_game_detail(Game* g, const Group*, Disp_stage) override
    {
        details.push_back(g);
        ++task_runs;
    }
    void run_tasks() override { ++task_runs; }

    Bcl_header header;
    Schedule_columns columns;
    View_schedule_cld pane;
    bool records_open = true;
    std::vector<Team*> records;
    std::vector<Game*> details;
    std::vector<bool> notices;
    int task_runs = 0;
};

}  // namespace table_hosts
