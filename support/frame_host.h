#pragma once
// A main window for the table windows without the program around it: an
// MDI frame that opens the schedule, the standings, the record tables, the
// transition chart and the forecasts through the 表示 menu's commands and
// records what the tables ask of it (the menus for the active table, record
// tables, forecast runs).
#include <string>
#include <vector>

#include "app/table/view_frame.h"
#include "model/disp_stage.h"
#include "resources/resource.h"
#include "support/window_classes.h"
#include "views/view_kinds.h"
#include "views/view_open.h"
#include "window/dtpicker/bcl_dtpicker.h"

namespace table_hosts {

// The option dialogs hold date-time pickers: their window class, registered
// once for the whole test program, whichever test comes first.
inline bool register_dtpicker_class()
{
    return dtpicker_class_registered();
}

class Frame_host : public View_frame {
public:
    Frame_host()
    {
        for (const View_kind& kind : get_view_kinds()) {
            add_command(static_cast<uint32_t>(kind.command), &Frame_host::on_view_command);
        }
        set_title("Korvalo - 無題");
    }
    ~Frame_host() override
    {
        if (hwnd_) {
            DestroyWindow(hwnd_);
        }
    }

    bool open(int width = 1000, int height = 700)
    {
        // A class of its own each time: a frame class is registered once.
        static int n = 0;
        std::string name = "KorvaloFrameHost" + std::to_string(++n);
        if (!create(name.c_str(), nullptr, 0, 0, width, height)) {
            return false;
        }
        set_client_area(0, 0);
        return true;
    }
    void command(int id) { SendMessageA(hwnd_, WM_COMMAND, static_cast<WPARAM>(id), 0); }

    void update_menu(Bcl_mdichild* table) override { menus.push_back(table); }
    // The record tables open unless a test says otherwise; the others are
    // the schedule, the standings, the transition chart and the forecasts.
    bool can_open_view(int command) const override
    {
        const View_kind* kind = find_view_kind(command);
        if (!kind) {
            return false;
        }
        if (command == ID_VIEW_TEAM || command == ID_VIEW_VS_TEAM) {
            return records_open;
        }
        return kind->forecast || command == ID_VIEW_SCHEDULE || command == ID_VIEW_RANK
            || command == ID_VIEW_TRANSITION;
    }
    void open_team_view(Team* team, const Disp_stage& stage) override
    {
        team_views.push_back(team);
        team_stages.push_back(stage);
        if (opens_records) {
            ::open_team_view(*this, team, stage);
        }
    }
    void open_vs_team_view(Team* team, Team* opponent, const Disp_stage& stage) override
    {
        vs_team_views.push_back({team, opponent});
        vs_team_stages.push_back(stage);
        if (opens_records) {
            ::open_vs_team_view(*this, team, opponent, stage);
        }
    }
    void run_tasks() override { ++task_runs; }

    bool records_open = true;
    // Whether the record tables asked for open, as the program's frame
    // opens them, besides being recorded.
    bool opens_records = false;
    std::vector<Bcl_mdichild*> menus;
    std::vector<Team*> team_views;
    std::vector<Disp_stage> team_stages;
    std::vector<std::pair<Team*, Team*>> vs_team_views;
    std::vector<Disp_stage> vs_team_stages;
    int task_runs = 0;

private:
    void on_view_command(WPARAM wParam, LPARAM) { run_view_command(*this, LOWORD(wParam)); }
};

}  // namespace table_hosts
