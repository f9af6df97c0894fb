// The table windows plugged into the program's main window: the 表示
// commands open the tables through their option dialogs, the same choice
// focuses the open table, the menus follow the active table, the commands
// of tables the program does not have stay greyed, a team's pop-up command
// and double click open its record, and a table's own edit reruns the
// stale forecasts.
#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/table/dlg_progress.h"
#include "app/table/task_mgr.h"
#include "resources/resource.h"
#include "support/frame_host.h"
#include "tests/app/step_view.h"
#include "tests/views/views_fixture.h"
#include "views/record/view_team.h"
#include "views/schedule_rank/view_rank.h"
#include "views/schedule_rank/view_schedule.h"
#include "views/view_commands.h"
#include "views/view_kinds.h"

namespace {

class Main_window_tables_test : public Views_test {
protected:
    void SetUp() override
    {
        Views_test::SetUp();
        ASSERT_TRUE(table_hosts::register_dtpicker_class());
        make_groups({{"A", "B", "C"}});
        set_games({at("A-B", 1, "2024-04-06", "18:00", 9, RESULT_NORMAL, 1, 0), at("B-C", 2, "2024-04-13", "18:00"),
            at("C-A", 3, "2024-04-20", "18:00")});
        window_ = std::make_unique<Main_window>();
        window_->set_table_commands(&tables_);
        ASSERT_TRUE(window_->create_frame(nullptr));
        window_->update_menu(nullptr);
        w32test::pump();
    }
    void TearDown() override
    {
        w32test::set_modal_script(nullptr);
        w32test::reset();
        window_.reset();
        UnregisterClassA(Main_window::class_name, nullptr);
        Views_test::TearDown();
    }

    void command(int id)
    {
        w32test::set_modal_script([](HWND d) { w32test::click_text(d, "ＯＫ"); });
        SendMessageA(window_->get_hwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        w32test::pump();
        w32test::set_modal_script(nullptr);
    }
    bool greyed(int id) const
    {
        return (GetMenuState(GetMenu(window_->get_hwnd()), static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) != 0;
    }
    bool button(int id) const
    {
        return SendMessageA(window_->get_toolbar().get_hwnd(), TB_ISBUTTONENABLED, static_cast<WPARAM>(id), 0) != 0;
    }
    Bcl_mdichild* active() const { return window_->get_active_child(); }

    View_commands tables_;
    std::unique_ptr<Main_window> window_;
};

TEST_F(Main_window_tables_test, TheViewMenuOpensTheTablesAndFocusesOneThatIsOpen)
{
    for (int id = ID_VIEW_SCHEDULE; id <= ID_VIEW_ELIMINATION; ++id) {
        SCOPED_TRACE(id);
        bool forecast = id >= ID_VIEW_PROBABILITY;
        bool offered = id == ID_VIEW_SCHEDULE || id == ID_VIEW_RANK || id == ID_VIEW_VERSUS || id == ID_VIEW_STAR
            || id == ID_VIEW_TEAM || id == ID_VIEW_VS_TEAM || id == ID_VIEW_TRANSITION || forecast;
        EXPECT_EQ(!offered, greyed(id));
        // Without a first rule that allows forecasts their buttons stay off.
        EXPECT_EQ(offered && !forecast, button(id));
    }
    EXPECT_TRUE(greyed(ID_FILE_PRINT)) << "no table yet";

    command(ID_VIEW_RANK);
    auto* rank = dynamic_cast<View_rank*>(active());
    ASSERT_NE(nullptr, rank);
    EXPECT_TRUE(rank->is_maximized()) << "the first table opens maximized";
    EXPECT_EQ("順位表－G1(総合)", w32test::text_of(rank->get_hwnd()));
    EXPECT_FALSE(greyed(ID_FILE_PRINT));
    EXPECT_FALSE(greyed(ID_FILE_OUTPUT));
    EXPECT_FALSE(greyed(ID_VIEW_PROBABILITY)) << "with a maximized table too";
    EXPECT_FALSE(greyed(ID_VIEW_TEAM));

    command(ID_VIEW_SCHEDULE);
    auto* schedule = dynamic_cast<View_schedule*>(active());
    ASSERT_NE(nullptr, schedule);
    EXPECT_TRUE(schedule->is_maximized());
    command(ID_VIEW_RANK);
    EXPECT_EQ(rank, active()) << "the open table gets the focus";
    EXPECT_EQ(2u, window_->get_children().size());

    // The document's edits reach the tables after the main window: with no
    // game left both close, and the menus go back to no table.
    while (doc().get_game_count() > 0) {
        doc().delete_game(stored(0));
    }
    doc().notify(true);
    w32test::pump();
    EXPECT_TRUE(window_->get_children().empty());
    EXPECT_TRUE(greyed(ID_FILE_PRINT));
}

TEST_F(Main_window_tables_test, ATeamsPopUpCommandAndDoubleClickOpenItsRecord)
{
    command(ID_VIEW_RANK);
    auto* rank = dynamic_cast<View_rank*>(active());
    ASSERT_NE(nullptr, rank);
    command(ID_VIEW_SCHEDULE);
    auto* schedule = dynamic_cast<View_schedule*>(active());
    ASSERT_NE(nullptr, schedule);

    // A team's name in each table: the standings' first row, the home team
    // of the schedule's first game (below a round and a date heading).
    View_cld& rows = rank->get_panes().get_pane(Pane::left_down);
    View_schedule_cld& pane = schedule->get_pane();
    int sh = pane.get_line_height();
    int team_x = schedule->get_columns().get_left(Schedule_columns::home_team) + 5;
    Team* first_home = pane.get_painter().get_team_at(team_x, 2 * sh + 1, sh);
    ASSERT_NE(nullptr, first_home);
    struct Case {
        const char* name;
        Bcl_mdichild* table;
        HWND hwnd;
        int x;
        int y;
        const Team* team;
    } cases[] = {
        {"standings", rank, rows.get_hwnd(), rank->get_panes().get_fixed_width(0) + 10, rows.get_line_height() / 2,
            rank->get_painter().get_ranking().get_team(0)},
        {"schedule", schedule, pane.get_hwnd(), team_x, 2 * sh + 1, first_home},
    };
    std::vector<const Team*> opened;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendMessageA(window_->get_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(c.table->get_hwnd()), 0);
        w32test::pump();
        ASSERT_EQ(c.table, active());
        // A record open already gets the focus instead.
        bool open = std::find(opened.begin(), opened.end(), c.team) != opened.end();
        opened.push_back(c.team);
        std::size_t after = window_->get_children().size() + (open ? 0 : 1);
        UINT state = static_cast<UINT>(-1);
        w32test::set_modal_script([&](HWND modal) {
            ASSERT_TRUE(w32test::is_menu_popup(modal));
            state = GetMenuState(w32test::menu_of_popup(modal), ID_TABLE_TEAM_RECORD, MF_BYCOMMAND);
            w32test::choose_menu_item(modal, "チーム戦績");
        });
        w32test::click(c.hwnd, c.x, c.y, VK_RBUTTON);
        w32test::pump();
        w32test::set_modal_script(nullptr);
        EXPECT_FALSE(state & MF_GRAYED);
        auto* record = dynamic_cast<View_team*>(active());
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(c.team, record->get_team());
        EXPECT_EQ(
            "チーム戦績－" + std::string(c.team->get_name().c_str()) + "(総合)", w32test::text_of(record->get_hwnd()));
        EXPECT_EQ(after, window_->get_children().size());

        // From the table again, a double click finds the record open.
        SendMessageA(window_->get_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(c.table->get_hwnd()), 0);
        w32test::pump();
        w32test::double_click(c.hwnd, c.x, c.y);
        w32test::pump();
        EXPECT_EQ(record, active());
        EXPECT_EQ(after, window_->get_children().size());
    }
}

TEST_F(Main_window_tables_test, AGameDeletedFromTheScheduleRerunsTheStaleForecastsUnderTheMainWindow)
{
    command(ID_VIEW_SCHEDULE);
    auto* schedule = dynamic_cast<View_schedule*>(active());
    ASSERT_NE(nullptr, schedule);
    View_schedule_cld& pane = schedule->get_pane();
    int h = pane.get_line_height();
    int score_x = schedule->get_columns().get_left(Schedule_columns::score) + 5;
    // A line of a game still to play, as the pane shows it now.
    int y = 0;
    Game* g = nullptr;
    for (; y < pane.get_client_height() && !(g && g->get_result() == RESULT_NONE); y += h) {
        g = pane.get_painter().get_game_at(score_x, pane.get_vert_pos() + y + 1, h);
    }
    ASSERT_TRUE(g && g->get_result() == RESULT_NONE);
    y -= h;

    // A forecast table that the deletion leaves stale.
    Step_log log;
    Step_view stale(*window_, "stale", "確率", 2, &log);
    Task_mgr::get_instance().add_view(&stale);
    std::vector<std::string> modals;
    w32test::set_modal_script(w32test::in_turn({
        [&](HWND menu) {
            modals.push_back("menu");
            w32test::choose_menu_item(menu, "削除");
        },
        [&](HWND d) {
            modals.push_back(w32test::text_of(d));
            EXPECT_EQ(window_->get_hwnd(), GetWindow(d, GW_OWNER));
            ASSERT_TRUE(stale.last->allow(2));
            w32test::pump_for(Dlg_progress::tick_ms);
        },
    }));
    w32test::click(pane.get_hwnd(), score_x, y + 1, VK_RBUTTON);
    w32test::pump();
    w32test::set_modal_script(nullptr);
    EXPECT_EQ(2, doc().get_game_count());
    EXPECT_EQ((std::vector<std::string>{"menu", "確率"}), modals);
    EXPECT_EQ(std::vector<std::string>{"stale"}, log.completed);
    EXPECT_TRUE(Task_mgr::get_instance().get_views().empty());
}

// The table of kinds against the resources: every item of 表示 is a kind's
// command, whose toolbar button stands in the item's place with the item's
// text as its tip, and the toolbar's strip holds one picture for each of
// the program's buttons.
TEST_F(Main_window_tables_test, TheViewMenusItemsAndTheToolbarsTableButtonsAreTheKindsCommands)
{
    HMENU view = GetSubMenu(GetMenu(window_->get_hwnd()), 2);
    std::vector<std::pair<int, std::string>> items;
    for (int k = 0; k < GetMenuItemCount(view); ++k) {
        char text[64] = "";
        GetMenuStringA(view, static_cast<UINT>(k), text, sizeof text, MF_BYPOSITION);
        items.push_back({static_cast<int>(GetMenuItemID(view, k)), text});
        EXPECT_NE(nullptr, find_view_kind(items.back().first)) << text;
    }
    EXPECT_EQ(static_cast<std::size_t>(View_kind::count), items.size());

    std::vector<std::pair<int, std::string>> buttons;
    std::vector<int> pictures;
    for (const TBBUTTON& b : window_->get_toolbar().get_buttons()) {
        if (b.idCommand >= ID_EDIT_PENALTY) {
            pictures.push_back(b.iBitmap);
        }
        if (!find_view_kind(b.idCommand)) {
            continue;
        }
        NMTTDISPINFOA info{};
        info.hdr.code = TTN_NEEDTEXTA;
        info.hdr.idFrom = static_cast<UINT_PTR>(b.idCommand);
        SendMessageA(window_->get_hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        buttons.push_back({b.idCommand, info.lpszText ? info.lpszText : ""});
    }
    EXPECT_EQ(items, buttons);

    auto* strip = static_cast<HBITMAP>(LoadImageA(nullptr, MAKEINTRESOURCEA(IDB_TOOLBAR), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(nullptr, strip);
    BITMAP size{};
    GetObjectA(strip, sizeof size, &size);
    DeleteObject(strip);
    ASSERT_EQ(16, size.bmHeight);
    ASSERT_FALSE(pictures.empty());
    std::vector<int> in_turn(static_cast<std::size_t>(size.bmWidth / 16));
    std::iota(in_turn.begin(), in_turn.end(), pictures.front());
    EXPECT_EQ(in_turn, pictures);
}

}  // namespace
