// A context menu asked for by the keyboard (the menu key, Shift+F10) in the
// table windows. Shift+F10 never opens the menu of whatever cell the mouse
// pointer rests on, and neither does the menu key but in the schedule and
// the standings, which open the menu under the pointer as a right click
// there does, once for one key. In a table whose rows the keyboard selects,
// both keys open the selected row's menu.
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
    static int menus_opened(const std::function<void()>& input) { return static_cast<int>(menus_seen(input).size()); }

    // The menus `input` opens (each is dismissed): each one's commands in
    // order, and its default command (0: none).
    struct Menu_seen {
        std::vector<UINT> items;
        UINT default_item = 0;
    };
    static std::vector<Menu_seen> menus_seen(const std::function<void()>& input)
    {
        std::vector<Menu_seen> seen;
        w32test::set_modal_script([&](HWND modal) {
            if (!w32test::is_menu_popup(modal)) {
                return;
            }
            HMENU menu = w32test::menu_of_popup(modal);
            Menu_seen one;
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                UINT id = GetMenuItemID(menu, i);
                one.items.push_back(id);
                if (GetMenuState(menu, id, MF_BYCOMMAND) & MF_DEFAULT) {
                    one.default_item = id;
                }
            }
            seen.push_back(one);
            w32test::dismiss_menu(modal);
        });
        input();
        w32test::pump();
        w32test::set_modal_script(nullptr);
        return seen;
    }

    void activate(const View& table)
    {
        SendMessageA(frame_->get_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(table.get_hwnd()), 0);
        w32test::pump();
    }
};

TEST_F(Table_keys_test, OnlyTheMenuKeyOfTheScheduleAndTheStandingsOpensTheMenuUnderThePointer)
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
        int by_menu_key;  // menus the menu key opens there
    };
    std::vector<Case> cases;
    auto row_heading = [&](const std::string& name, View* table, Grid_panes& panes, int by_menu_key = 0) {
        cases.push_back(Case{name, table, panes.get_row_pane().get_hwnd(),
            POINT{panes.get_fixed_width(0) + 10, panes.get_line_height() / 2}, by_menu_key});
    };
    auto* rank = open<View_rank>(make_rank);
    ASSERT_NE(rank, nullptr);
    row_heading("the standings", rank, rank->get_panes(), 1);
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
        cases.push_back(Case{"the schedule", schedule, pane.get_hwnd(), POINT{x, y}, 1});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        activate(*c.table);
        HWND focus = GetFocus();
        ASSERT_TRUE(focus == c.table->get_hwnd() || IsChild(c.table->get_hwnd(), focus)) << "the table has the keys";
        w32test::mouse_move(c.pane, c.at.x, c.at.y);
        w32test::pump();
        EXPECT_EQ(c.by_menu_key, menus_opened(menu_key)) << "the menu key";
        EXPECT_EQ(0, menus_opened(shift_f10)) << "Shift+F10";
        EXPECT_EQ(1, menus_opened([&] { w32test::click(c.pane, c.at.x, c.at.y, VK_RBUTTON); })) << "a right click";
    }
}

// The menu key in the schedule and the standings opens the menu of what lies
// under the pointer, with the items and default of a right click there, and
// nothing where a right click opens nothing or beside what shows.
TEST_F(Table_keys_test, TheMenuKeyOpensTheScheduleAndStandingsMenusOfWhatIsUnderThePointer)
{
    small_league();
    // Low enough for the schedule to scroll.
    RECT f;
    GetWindowRect(frame_->get_hwnd(), &f);
    MoveWindow(frame_->get_hwnd(), f.left, f.top, f.right - f.left, 300, TRUE);
    w32test::pump();
    Create_view_rank make_rank(group(), Disp_stage(), nullptr);
    Create_view_schedule make_schedule(group(), Disp_stage(), 0);
    auto* rank = open<View_rank>(make_rank);
    ASSERT_NE(rank, nullptr);
    auto* schedule = open<View_schedule>(make_schedule);
    ASSERT_NE(schedule, nullptr);

    View_schedule_cld& lines = schedule->get_pane();
    int h = lines.get_line_height();
    // The first game line that shows whole, and a heading line.
    int game_y = h / 2;
    while (
        game_y < lines.get_client_height() && !lines.get_painter().get_game_at(0, lines.get_vert_pos() + game_y, h)) {
        game_y += h;
    }
    ASSERT_LT(game_y + h / 2, lines.get_client_height());
    int heading_y = game_y - h;
    ASSERT_GE(heading_y, 0);
    ASSERT_TRUE(GetWindowLongPtrA(lines.get_hwnd(), GWL_STYLE) & WS_VSCROLL);
    const Schedule_columns& columns = schedule->get_columns();
    int team_x = columns.get_left(Schedule_columns::home_team) + 5;
    int score_x = columns.get_left(Schedule_columns::score) + 5;
    int bar_x = lines.get_client_width() + GetSystemMetrics(SM_CXVSCROLL) / 2;

    Grid_panes& panes = rank->get_panes();
    int name_x = panes.get_fixed_width(0) + 10;
    int row_y = panes.get_line_height() / 2;

    const std::vector<UINT> team_and_game{
        ID_TABLE_GAME_DETAIL, ID_TABLE_TEAM_RECORD, ID_TABLE_MOVE_UP, ID_TABLE_MOVE_DOWN, ID_TABLE_DELETE_GAME};
    const std::vector<UINT> game{ID_TABLE_GAME_DETAIL, ID_TABLE_MOVE_UP, ID_TABLE_MOVE_DOWN, ID_TABLE_DELETE_GAME};
    struct Case {
        const char* name;
        View* table;
        HWND pane;
        POINT at;
        std::vector<UINT> items;  // empty: no menu
        UINT default_item;
    };
    const Case cases[] = {
        {"the schedule, over a team", schedule, lines.get_hwnd(), {team_x, game_y}, team_and_game,
            ID_TABLE_TEAM_RECORD},
        {"the schedule, over a game's score", schedule, lines.get_hwnd(), {score_x, game_y}, game,
            ID_TABLE_GAME_DETAIL},
        {"the schedule, over a heading", schedule, lines.get_hwnd(), {score_x, heading_y}, {}, 0},
        {"the schedule, over the scroll bar beside a game", schedule, lines.get_hwnd(), {bar_x, game_y}, {}, 0},
        {"the standings, over a team's name", rank, panes.get_row_pane().get_hwnd(), {name_x, row_y},
            {ID_TABLE_TEAM_RECORD}, 0},
        {"the standings, over a team's rank", rank, panes.get_row_pane().get_hwnd(), {2, row_y}, {}, 0},
        {"the standings, over the body", rank, panes.get_body_pane().get_hwnd(), {10, row_y}, {}, 0},
        {"the standings, over the column headings", rank, panes.get_pane(Pane::right_up).get_hwnd(), {10, row_y}, {},
            0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        activate(*c.table);
        w32test::mouse_move(c.pane, c.at.x, c.at.y);
        w32test::pump();
        std::vector<Menu_seen> seen = menus_seen(menu_key);
        if (c.items.empty()) {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        ASSERT_EQ(1u, seen.size()) << "one key, one menu";
        EXPECT_EQ(c.items, seen[0].items);
        EXPECT_EQ(c.default_item, seen[0].default_item);
        EXPECT_EQ(0, menus_opened(shift_f10)) << "Shift+F10";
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
