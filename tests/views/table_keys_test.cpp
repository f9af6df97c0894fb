// A context menu asked for by the keyboard (the menu key, Shift+F10) in the
// table windows: it never opens the menu of whatever cell the mouse pointer
// rests on, while a right click there still does; in a table whose rows the
// keyboard selects, it opens the selected row's menu.
#include <functional>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/views/forecast_fixture.h"
#include "views/grid/view_star.h"
#include "views/grid/view_versus.h"
#include "views/schedule_rank/view_rank.h"
#include "views/schedule_rank/view_schedule.h"
#include "views/view_open.h"

namespace {

void menu_key()
{
    w32test::key(VK_APPS);
}

void shift_f10()
{
    w32test::key_down(VK_SHIFT);
    w32test::key(VK_F10);
    w32test::key_up(VK_SHIFT);
}

class Table_keys_test : public Forecast_views_test {
protected:
    template <class T> T* open(Bcl_cld_creator& creator)
    {
        auto* v = dynamic_cast<T*>(create_view(*frame_, creator));
        w32test::pump();
        return v;
    }

    // How many menus `input` opens (each is dismissed).
    static int menus_opened(const std::function<void()>& input)
    {
        int opened = 0;
        w32test::set_modal_script([&](HWND modal) {
            if (w32test::is_menu_popup(modal)) {
                ++opened;
                w32test::dismiss_menu(modal);
            }
        });
        input();
        w32test::pump();
        w32test::set_modal_script(nullptr);
        return opened;
    }
};

TEST_F(Table_keys_test, AKeyNeverOpensTheMenuOfTheCellUnderThePointer)
{
    small_league();
    Group* g = group();
    Create_view_rank make_rank(g, Disp_stage(), nullptr);
    Create_view_versus make_versus(g, Disp_stage());
    Create_view_star make_star(g, Disp_stage(), 0);
    Create_view_schedule make_schedule(g, Disp_stage(), 0);
    auto probability_task = probability(100);
    struct Case {
        std::string name;
        View* table;
        HWND pane;  // where the pointer rests
        POINT at;
    };
    std::vector<Case> cases;
    auto row_heading = [&](const std::string& name, View* table, Grid_panes& panes) {
        cases.push_back(Case{name, table, panes.get_row_pane().get_hwnd(),
            POINT{panes.get_fixed_width(0) + 10, panes.get_line_height() / 2}});
    };
    auto* rank = open<View_rank>(make_rank);
    ASSERT_NE(rank, nullptr);
    row_heading("the standings", rank, rank->get_panes());
    auto* versus = open<View_versus>(make_versus);
    ASSERT_NE(versus, nullptr);
    row_heading("the versus table", versus, versus->get_panes());
    auto* star = open<View_star>(make_star);
    ASSERT_NE(star, nullptr);
    row_heading("the star table", star, star->get_panes());
    View_probability* chances = open_probability(*probability_task);
    ASSERT_NE(chances, nullptr);
    row_heading("the probabilities", chances, chances->get_panes());
    View_clinch_number* clinch = open_clinch();
    ASSERT_NE(clinch, nullptr);
    row_heading("the clinch numbers", clinch, clinch->get_panes());
    View_elimination_number* elimination = open_elimination();
    ASSERT_NE(elimination, nullptr);
    row_heading("the elimination numbers", elimination, elimination->get_panes());
    auto* schedule = open<View_schedule>(make_schedule);
    ASSERT_NE(schedule, nullptr);
    {
        // A line that holds a game, from the top.
        View_schedule_cld& pane = schedule->get_pane();
        while (pane.get_vert_pos() > 0) {
            pane.scroll_vert(SB_PAGEUP);
        }
        int h = pane.get_line_height();
        int x = schedule->get_columns().get_left(Schedule_columns::score) + 5;
        int y = h / 2;
        while (y < pane.get_client_height() && !pane.get_painter().get_game_at(x, y, h)) {
            y += h;
        }
        ASSERT_LT(y, pane.get_client_height());
        cases.push_back(Case{"the schedule", schedule, pane.get_hwnd(), POINT{x, y}});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendMessageA(frame_->get_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(c.table->get_hwnd()), 0);
        w32test::pump();
        HWND focus = GetFocus();
        ASSERT_TRUE(focus == c.table->get_hwnd() || IsChild(c.table->get_hwnd(), focus)) << "the table has the keys";
        w32test::mouse_move(c.pane, c.at.x, c.at.y);
        w32test::pump();
        EXPECT_EQ(0, menus_opened(menu_key)) << "the menu key";
        EXPECT_EQ(0, menus_opened(shift_f10)) << "Shift+F10";
        EXPECT_EQ(1, menus_opened([&] { w32test::click(c.pane, c.at.x, c.at.y, VK_RBUTTON); })) << "a right click";
    }
}

// A team's record selects its rows by the keyboard too: both keys open the
// selected game's menu, as a right click on it does.
TEST_F(Table_keys_test, InATeamsRecordBothKeysOpenTheSelectedGamesMenu)
{
    small_league();
    View_team* record = team_view(group()->get_team(0));
    ASSERT_NE(record, nullptr);
    HWND list = record->get_list().get_hwnd();
    LVITEMA first{};
    first.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    first.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
    SetFocus(list);
    w32test::pump();
    EXPECT_EQ(1, menus_opened(menu_key)) << "the menu key";
    EXPECT_EQ(1, menus_opened(shift_f10)) << "Shift+F10";
    // With the summary above the list focused, the keys have no row.
    SetFocus(record->get_summary_pane().get_hwnd());
    w32test::pump();
    EXPECT_EQ(0, menus_opened(shift_f10));
}

}  // namespace
