// What every table whose rows are a group's teams does alike, whatever its
// kind: a team's name opens its record at the table's stage (by a double
// click and by the pop-up menu), only where the frame can open the record
// table, and a double click on a divider of the header fits the column to
// what the rows hold.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/views/forecast_fixture.h"
#include "views/grid/view_star.h"
#include "views/grid/view_versus.h"
#include "views/schedule_rank/view_rank.h"

namespace {

class Team_table_test : public Forecast_views_test {
protected:
    struct Table {
        std::string name;
        View_team_table* view;
        int header_id;
    };

    // One table of each kind over the small league.
    std::vector<Table> open_every_kind()
    {
        small_league();
        probability_ = probability(100);
        std::vector<Table> tables;
        Create_view_rank rank(group(), Disp_stage(), nullptr);
        tables.push_back({"standings", open(rank), View_rank::header_id});
        Create_view_versus versus(group(), Disp_stage());
        tables.push_back({"versus", open(versus), View_versus::header_id});
        Create_view_star star(group(), Disp_stage(), 1);
        tables.push_back({"star", open(star), View_star::header_id});
        tables.push_back({"probability", open_probability(*probability_), View_probability::header_id});
        tables.push_back({"clinch", open_clinch(), View_clinch_number::header_id});
        tables.push_back({"elimination", open_elimination(), View_elimination_number::header_id});
        for (const Table& t : tables) {
            EXPECT_NE(nullptr, t.view) << t.name;
        }
        return tables;
    }

    View_team_table* open(Bcl_cld_creator& creator)
    {
        auto* v = dynamic_cast<View_team_table*>(create_view(*frame_, creator));
        w32test::pump();
        return v;
    }

    // The table on top, where the mouse reaches it.
    void bring_up(View_team_table& v)
    {
        SendMessageA(frame_->get_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(v.get_hwnd()), 0);
        w32test::pump();
    }

    // A point on the name of the row in the row headings.
    static POINT name_of_row(View_team_table& v, int row)
    {
        Grid_panes& panes = v.get_panes();
        int h = panes.get_line_height();
        return POINT{panes.get_fixed_width(0) + 10, row * h + h / 2};
    }

    // Whether the team's pop-up menu over that point offers チーム戦績;
    // `choose` picks it.
    static bool record_item_enabled(HWND pane, POINT at, bool choose)
    {
        bool enabled = false;
        w32test::set_modal_script([&](HWND popup) {
            if (!w32test::is_menu_popup(popup)) {
                return;
            }
            UINT state = GetMenuState(w32test::menu_of_popup(popup), ID_TABLE_TEAM_RECORD, MF_BYCOMMAND);
            enabled = (state & MF_GRAYED) == 0;
            if (!choose || !w32test::choose_menu_command(popup, ID_TABLE_TEAM_RECORD)) {
                w32test::dismiss_menu(popup);
            }
        });
        w32test::click(pane, at.x, at.y, VK_RBUTTON);
        w32test::pump();
        w32test::set_modal_script(nullptr);
        return enabled;
    }

    static void divider_double_click(View_team_table& v, int header_id, int item)
    {
        header_notify(v, header_id, HDN_DIVIDERDBLCLICKA, item, 0);
    }

    std::unique_ptr<Probability_task> probability_;
};

TEST_F(Team_table_test, ANameOpensItsTeamsRecordInEveryKind)
{
    for (const Table& t : open_every_kind()) {
        SCOPED_TRACE(t.name);
        ASSERT_NE(nullptr, t.view);
        View_team_table& v = *t.view;
        bring_up(v);
        const Team* second = v.get_table_painter().get_ranking().get_team(1);
        HWND rows = v.get_panes().get_row_pane().get_hwnd();
        POINT at = name_of_row(v, 1);
        frame_->team_views.clear();
        frame_->team_stages.clear();
        w32test::double_click(rows, at.x, at.y);
        w32test::pump();
        EXPECT_TRUE(record_item_enabled(rows, at, true));
        EXPECT_EQ((std::vector<Team*>{const_cast<Team*>(second), const_cast<Team*>(second)}), frame_->team_views);
        EXPECT_EQ((std::vector<Disp_stage>{Disp_stage(), Disp_stage()}), frame_->team_stages);
        // The rank column opens nothing.
        w32test::double_click(rows, 2, at.y);
        w32test::pump();
        EXPECT_EQ(2u, frame_->team_views.size());
    }
}

TEST_F(Team_table_test, WithoutTheRecordTableNoKindOpensOne)
{
    frame_->records_open = false;
    for (const Table& t : open_every_kind()) {
        SCOPED_TRACE(t.name);
        ASSERT_NE(nullptr, t.view);
        bring_up(*t.view);
        HWND rows = t.view->get_panes().get_row_pane().get_hwnd();
        POINT at = name_of_row(*t.view, 0);
        w32test::double_click(rows, at.x, at.y);
        w32test::pump();
        EXPECT_FALSE(record_item_enabled(rows, at, false));
    }
    EXPECT_TRUE(frame_->team_views.empty());
}

TEST_F(Team_table_test, ADividerDoubleClickFitsTheColumnToTheRowsInEveryKind)
{
    for (const Table& t : open_every_kind()) {
        SCOPED_TRACE(t.name);
        ASSERT_NE(nullptr, t.view);
        View_team_table& v = *t.view;
        bring_up(v);
        Grid_panes& panes = v.get_panes();
        int preferred = v.get_preferred_name_width();
        divider_double_click(v, t.header_id, 1);
        int name_fit = v.get_table_painter().get_name_text_width();
        EXPECT_GT(name_fit, 0);
        EXPECT_LT(name_fit, preferred) << "one letter and a blank";
        EXPECT_EQ(name_fit, panes.get_fixed_width(1));
        divider_double_click(v, t.header_id, 0);
        EXPECT_EQ(v.get_table_painter().get_rank_text_width(), panes.get_fixed_width(0));
        EXPECT_EQ(v.get_table_painter().get_rank_text_width(), v.get_preferred_rank_width());
    }
}

}  // namespace
