#pragma once
// A window that holds a team table's header and four panes with its painter
// as the table window holds them, without the frame around it: fixed rank
// and name columns of 5u and 20u, the panes laid out on every size, and
// what the painter asked of its window (the records of teams and pairs,
// game details, forecast reruns). The hosts of the standings, versus and
// star painters start here.
#include <utility>
#include <vector>

#include "app/output/print_layout.h"
#include "app/table/cld_painter_team_table.h"
#include "app/table/grid_panes.h"
#include "app/table/table_owner.h"
#include "window/bcl_header.h"

class Panes_host : public Bcl_wnd, public Table_owner {
public:
    ~Panes_host() override { DestroyWindow(hwnd_); }

    void on_create(WPARAM, LPARAM) override
    {
        panes.create(this, painter_);
        int half = half_width(panes.get_line_height());
        panes.get_header().add_item(5 * half, "", HDF_STRING);
        panes.get_header().add_item(20 * half, "", HDF_STRING);
    }
    void arrange() { panes.layout(get_client_width(), get_client_height(), painter_->get_header_line_count()); }

    bool can_open_view(int) const override { return records_open; }
    void open_team_record(const Team* team, Disp_stage) override { team_records.push_back(const_cast<Team*>(team)); }
    void open_vs_team_record(const Team* team, const Team* opponent, Disp_stage) override
    {
        vs_records.push_back({const_cast<Team*>(team), const_cast<Team*>(opponent)});
    }
    // A game's detail, which the table window follows with a rerun of the
    // forecasts: task_runs counts the reruns asked for on their own.
    void show_game_detail(Game* game, const Group*, Disp_stage) override { details.push_back(game); }
    void run_tasks() override { ++task_runs; }

    Grid_panes panes;
    bool records_open = true;
    std::vector<Team*> team_records;
    std::vector<std::pair<Team*, Team*>> vs_records;
    std::vector<Game*> details;
    int task_runs = 0;

protected:
    Panes_host(int header_id, const char* name) : panes(header_id), host_class_(name)
    {
        add_message(WM_SIZE, &Panes_host::on_size);
    }
    // From the derived host's constructor, once its painter is made. A
    // class is registered by its first window only: a second registration
    // fails with a message box.
    void open(Cld_painter_team_table* painter, int width, int height)
    {
        painter_ = painter;
        WNDCLASSA known{};
        if (!GetClassInfoA(nullptr, host_class_, &known)) {
            register_class(host_class_, nullptr, false);
        }
        class_name_ = host_class_;
        style_ = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        create(nullptr, 0, 0, width, height);
        arrange();
    }

private:
    void on_size(WPARAM, LPARAM)
    {
        if (painter_ && panes.get_header().get_item_count() == 2) {
            arrange();
        }
    }

    const char* host_class_;
    Cld_painter_team_table* painter_ = nullptr;
};
