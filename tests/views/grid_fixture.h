#pragma once
// The grid host (support/grid_host.h) in the tests: its pop-up menus, its
// print and file output, and a fixture around it.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/output/output_table.h"
#include "model/data_mgr.h"
#include "model/sort_mgr.h"
#include "platform/testing.h"
#include "resources/resource.h"
#include "support/grid_host.h"
#include "tests/views/views_fixture.h"
#include "views/grid/view_star.h"

namespace grid_hosts {

// What a pop-up menu offered: its items' texts, the greyed ones, the default.
struct Menu_seen {
    bool opened = false;
    std::vector<UINT> ids;
    std::vector<UINT> greyed;
    int default_id = -1;
};

// Right-clicks the pane at (x, y) and dismisses the menu, noting it.
inline Menu_seen right_click(HWND pane, int x, int y)
{
    Menu_seen seen;
    w32test::set_modal_script([&](HWND popup) {
        if (!w32test::is_menu_popup(popup)) {
            return;
        }
        seen.opened = true;
        HMENU m = w32test::menu_of_popup(popup);
        for (int i = 0; i < GetMenuItemCount(m); ++i) {
            UINT id = GetMenuItemID(m, i);
            UINT state = GetMenuState(m, id, MF_BYCOMMAND);
            seen.ids.push_back(id);
            if (state & MF_GRAYED) {
                seen.greyed.push_back(id);
            }
            if (state & MF_DEFAULT) {
                seen.default_id = static_cast<int>(id);
            }
        }
        w32test::dismiss_menu(popup);
    });
    w32test::click(pane, x, y, VK_RBUTTON);
    w32test::pump();
    w32test::set_modal_script(nullptr);
    return seen;
}

// Right-clicks the pane at (x, y) and chooses the menu's command; a greyed
// command cannot be chosen, and the menu is dismissed.
inline void choose(HWND pane, int x, int y, UINT command)
{
    w32test::set_modal_script([&](HWND popup) {
        if (!w32test::choose_menu_command(popup, command)) {
            w32test::dismiss_menu(popup);
        }
    });
    w32test::click(pane, x, y, VK_RBUTTON);
    w32test::pump();
    w32test::set_modal_script(nullptr);
}

}  // namespace grid_hosts

namespace grid_hosts {

// The host as its table window answers the print and file-output commands.
class Grid_output final : public Output_table {
public:
    explicit Grid_output(Grid_host& host) : host_(host) {}
    Output_scope get_output_scope() override { return host_.painter->get_output_scope(); }
    bool is_text_output() override { return true; }
    void write_file(const Bcl_str& path, const Print_info& choices) override
    {
        host_.painter->write_file(path, choices);
    }
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) override
    {
        return host_.painter->get_print_page_count(printer, choices);
    }
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) override
    {
        host_.painter->print_page(printer, choices, page);
    }

private:
    Grid_host& host_;
};

}  // namespace grid_hosts

namespace grid_hosts {

// A test of the painters in their host, the document reset around it.
class Grid_test : public Views_test {
protected:
    void TearDown() override
    {
        host_.reset();
        Views_test::TearDown();
    }

    Grid_host& open(const Grid_host::Factory& make)
    {
        host_ = std::make_unique<Grid_host>(make);
        w32test::pump();
        return *host_;
    }

    // Four teams ranked by points: round `second`'s B-D postponed by two
    // weeks, B-C cancelled in round `third`, C-A without a round, D-B
    // without a date, B-A without either.
    static void star_league(int second = 2, int third = 3)
    {
        Conf conf = points_conf();
        conf.insert_sort(0, Sort_mgr::get_instance().get_sort(0));
        make_groups({{"A", "B", "C", "D"}}, conf);
        set_games({
            at("A-B", 1, "2024-04-06", "18:00", 9, RESULT_NORMAL, 1, 0),
            at("C-D", 1, "2024-04-06", "18:00", 9, RESULT_DRAW, 0, 0),
            at("A-C", second, "2024-04-13", "18:00", 9, RESULT_EXTRA, 2, 1),
            at("B-D", second, "2024-04-27", "18:00"),
            at("A-D", third, "2024-04-20", "18:00", 9, RESULT_LOTTERY_HOME, 0, 0),
            at("B-C", third, "2024-04-20", "18:00", 9, RESULT_CANCEL),
            at("C-A", 0, "2024-04-24", "19:00"),
            at("D-B", third, "", ""),
            at("B-A", 0, "", ""),
        });
    }

    std::unique_ptr<Grid_host> host_;
};

}  // namespace grid_hosts
