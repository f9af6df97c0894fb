// The versus grid and star table windows in an MDI frame on the null
// backend: opened through 表示 - 対戦表 and 星取表 and their option
// dialogs, found again by the lookup, and following the document:
// recomputed and retitled, the headings' height following the legs or the
// rounds, the dates regrouped by the display mode, closed after the
// notification that leaves their stage without a game.
#include <memory>

#include "model/sort_mgr.h"
#include "resources/resource.h"
#include "tests/views/frame_fixture.h"
#include "tests/views/grid_fixture.h"
#include "tests/views/help_pages.h"
#include "tests/views/views_fixture.h"
#include "views/grid/view_star.h"
#include "views/grid/view_versus.h"

namespace {

class Grid_window_test : public With_frame<Views_test> {
protected:
    // Two groups: G1 a double round robin of three teams over six rounds,
    // the first two played; G2 two games.
    void league()
    {
        Conf conf = points_conf();
        conf.insert_sort(0, Sort_mgr::get_instance().get_sort(0));
        make_groups({{"A", "B", "C"}, {"E", "F"}}, conf);
        set_games({
            at("A-B", 1, "2024-04-06", "18:00", 9, RESULT_NORMAL, 2, 0),
            at("C-A", 2, "2024-04-13", "18:00", 9, RESULT_DRAW, 1, 1),
            at("B-C", 3, "2024-04-20", "18:00"),
            at("B-A", 4, "2024-04-27", "18:00"),
            at("A-C", 5, "2024-05-04", "18:00"),
            at("C-B", 6, "2024-05-11", "18:00"),
            at("E-F", 1, "2024-04-06", "13:00"),
            at("F-E", 2, "2024-04-13", "13:00"),
        });
    }

    static int upper_height(View_grid& v) { return v.get_panes().get_pane(Pane::right_up).get_client_height(); }
};

}  // namespace

TEST_F(Grid_window_test, TheCommandsOpenTheTablesAndFocusOneThatShowsTheChoiceAlready)
{
    league();
    command(ID_VIEW_VERSUS);
    ASSERT_EQ(1, table_count());
    auto* versus = dynamic_cast<View_versus*>(active());
    ASSERT_NE(nullptr, versus);
    EXPECT_EQ("対戦表－G1(総合)", title(versus));
    EXPECT_TRUE(versus->is_observing());
    int u = (versus->get_panes().get_line_height() + 1) / 2;
    EXPECT_EQ(5 * u, versus->get_preferred_rank_width());
    EXPECT_EQ(20 * u, versus->get_preferred_name_width());

    // The three orders of the star table are three tables.
    command(ID_VIEW_STAR);
    command(ID_VIEW_STAR, [](HWND d) { w32test::choose_entry(d, IDC_GROUP_STAGE_ORDER_ORDER, 1); });
    command(ID_VIEW_STAR, [](HWND d) { w32test::choose_entry(d, IDC_GROUP_STAGE_ORDER_ORDER, 2); });
    ASSERT_EQ(4, table_count());
    EXPECT_EQ("星取表－G1(総合・節順（日付考慮）)", title(active()));
    command(ID_VIEW_STAR, [](HWND d) { w32test::choose_entry(d, IDC_GROUP_STAGE_ORDER_ORDER, 1); });
    EXPECT_EQ(4, table_count());
    EXPECT_EQ("星取表－G1(総合・日付順)", title(active()));
    command(ID_VIEW_STAR);
    EXPECT_EQ("星取表－G1(総合・節順)", title(active()));

    // The same group and stage focus the versus grid; another stage is
    // another table.
    command(ID_VIEW_VERSUS);
    EXPECT_EQ(4, table_count());
    EXPECT_EQ(versus, active());
    command(ID_VIEW_VERSUS, [](HWND d) { w32test::choose_entry(d, IDC_GROUP_STAGE_STAGE, 1); });
    EXPECT_EQ(5, table_count());
    EXPECT_EQ("対戦表－G1(1対戦毎1ステージ)", title(active()));
    ASSERT_FALSE(frame_->menus.empty());
    EXPECT_EQ(active(), frame_->menus.back());
}

TEST_F(Grid_window_test, TheTablesFollowTheDocumentAndCloseAfterTheNotification)
{
    league();
    Group* g1 = doc().get_group(0);
    Create_view_versus make_versus(g1, Disp_stage());
    auto* versus = dynamic_cast<View_versus*>(create_view(*frame_, make_versus));
    Create_view_star make_round(g1, Disp_stage(), 0);
    auto* by_round = dynamic_cast<View_star*>(create_view(*frame_, make_round));
    Create_view_star make_date(g1, Disp_stage(), 1);
    auto* by_date = dynamic_cast<View_star*>(create_view(*frame_, make_date));
    Create_view_star make_leg(g1, Disp_stage(1, 1), 0);
    auto* second_leg = dynamic_cast<View_star*>(create_view(*frame_, make_leg));
    ASSERT_TRUE(versus && by_round && by_date && second_leg);
    w32test::pump();
    int h = versus->get_panes().get_line_height();
    EXPECT_EQ(3 * h, upper_height(*versus)) << "two legs: the names stand upright";
    EXPECT_EQ(3 * h, upper_height(*by_round));
    EXPECT_EQ(5 * h, upper_height(*by_date));

    // A result recomputes the versus grid.
    Game edited = *stored(2);
    edited.set_result(1, 0, RESULT_NORMAL);
    doc().set_result(stored(2), edited);
    doc().notify(true);
    w32test::pump();
    EXPECT_EQ("○－", std::string(versus->get_painter().cell_text(team("B"), team("C")).c_str()));

    // A third meeting puts the names on one line; a round of four digits
    // gives the star table a fourth heading line.
    std::vector<Game> games;
    for (int i = 0; i < doc().get_game_count(); ++i) {
        games.push_back(*stored(i));
    }
    games.push_back(at("A-B", 1000, "2024-06-01", "18:00"));
    doc().set_games(games);
    doc().notify(true);
    w32test::pump();
    EXPECT_EQ(h, upper_height(*versus));
    EXPECT_EQ(4 * h, upper_height(*by_round));

    // Local time moves a game played late abroad to the day before.
    auto& date_painter = dynamic_cast<Cld_painter_star_round&>(by_date->get_painter());
    std::size_t japan = date_painter.get_columns().size();
    games.push_back(at("B-C", 7, "2024-05-11", "20:00", -3));
    doc().set_games(games);
    doc().notify(true);
    w32test::pump();
    EXPECT_EQ(japan + 1, date_painter.get_columns().size()) << "05-12 in Japan time";
    doc().set_time_mode(1);
    doc().notify(false);
    w32test::pump();
    EXPECT_EQ(japan, date_painter.get_columns().size()) << "05-11 in the venue's time";
    doc().set_time_mode(0);

    // A renamed group retitles them.
    std::vector<Group_info> records;
    for (int i = 0; i < doc().get_group_count(); ++i) {
        Group* g = doc().get_group(i);
        Group_info record{g, true, i == 0 ? Bcl_str("J1") : g->get_name(), {}};
        for (int t = 0; t < g->get_team_count(); ++t) {
            record.teams.push_back(Team_info{g->get_team(t), g->get_team(t)->get_name(), 0, ""});
        }
        records.push_back(record);
    }
    Conf conf = doc().get_conf();
    doc().set_conf(conf, records);
    doc().notify(true);
    w32test::pump();
    EXPECT_EQ("対戦表－J1(総合)", title(versus));
    EXPECT_EQ("星取表－J1(総合・日付順)", title(by_date));

    // Deleting the second meetings empties the second leg's table: open
    // when the notification returns, gone after.
    for (int i = doc().get_game_count() - 1; i >= 0; --i) {
        const Game* g = stored(i);
        if (g1->has_team(g->get_home()) && g1->get_stage_index(g) >= 1) {
            doc().delete_game(stored(i));
        }
    }
    doc().notify(true);
    EXPECT_TRUE(is_open(second_leg));
    w32test::pump();
    EXPECT_FALSE(is_open(second_leg));
    EXPECT_EQ(3, table_count());

    // No game of the group left: all three close.
    for (int i = doc().get_game_count() - 1; i >= 0; --i) {
        if (g1->has_team(stored(i)->get_home())) {
            doc().delete_game(stored(i));
        }
    }
    doc().notify(true);
    w32test::pump();
    EXPECT_EQ(0, table_count());
}

TEST_F(Grid_window_test, DeletingTheStagesLastGameFromTheTablesOwnMenuClosesIt)
{
    make_groups({{"A", "B"}});
    set_games({at("A-B", 1, "2024-04-06", "18:00", 9, RESULT_NORMAL, 1, 0), at("B-A", 2, "2024-04-13", "18:00")});
    Group* g = doc().get_group(0);
    struct Case {
        const char* name;
        bool versus;
    } cases[] = {{"versus grid", true}, {"star table", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View* v = nullptr;
        if (c.versus) {
            Create_view_versus make(g, Disp_stage(1, 1));
            v = create_view(*frame_, make);
        } else {
            Create_view_star make(g, Disp_stage(1, 1), 0);
            v = create_view(*frame_, make);
        }
        ASSERT_NE(nullptr, v);
        w32test::pump();
        auto* grid = dynamic_cast<View_grid*>(v);
        int u = (grid->get_panes().get_line_height() + 1) / 2;
        // B-A is the stage's only game: row 0 is A (it won the first
        // leg), and its game is the first mark of the B column (or of the
        // first round's column).
        int x = c.versus ? 3 * u + 1 : 1;
        HWND body = grid->get_panes().get_pane(Pane::right_down).get_hwnd();
        int runs = frame_->task_runs;
        grid_hosts::choose(body, x, 1, ID_TABLE_DELETE_GAME);
        EXPECT_EQ(runs + 1, frame_->task_runs);
        w32test::pump();
        EXPECT_FALSE(is_open(v));
        set_games({at("A-B", 1, "2024-04-06", "18:00", 9, RESULT_NORMAL, 1, 0), at("B-A", 2, "2024-04-13", "18:00")});
    }
}

TEST_F(Grid_window_test, HelpOpensEachTablesOwnPage)
{
    league();
    Opened_help_pages opened;
    ASSERT_TRUE(Opened_help_pages::ready());
    Group* g1 = doc().get_group(0);
    Create_view_versus make_versus(g1, Disp_stage());
    Create_view_star make_star(g1, Disp_stage(), 2);
    const struct {
        Bcl_cld_creator* creator;
        const char* page;
    } cases[] = {{&make_versus, "versus.html"}, {&make_star, "star.html"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        View* v = create_view(*frame_, *c.creator);
        ASSERT_NE(nullptr, v);
        opened.pages.clear();
        SendMessageA(v->get_hwnd(), WM_HELP, 0, 0);
        ASSERT_EQ(1u, opened.pages.size());
        EXPECT_EQ(c.page, opened.pages[0]);
    }
}
