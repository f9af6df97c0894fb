// The standings painter in a grid of four panes on the null backend: every
// column's figures and formats on real leagues against their published
// tables, the games behind, the best and worst final rank, the adjustment
// lines, and the mouse: selection, drag scrolling, the tooltip of a cut name
// and the team's pop-up menu.
#include <memory>

#include "app/table/grid_panes.h"
#include "platform/testing.h"
#include "resources/resource.h"
#include "support/table_hosts.h"
#include "tests/standings/standings_fixture.h"
#include "views/schedule_rank/cld_painter_rank.h"
#include "window/bcl_canvas.h"

namespace {

using table_hosts::Grid_host;

class Rank_painter_test : public Standings_test {
protected:
    void SetUp() override
    {
        Standings_test::SetUp();
        w32test::use_null_backend();
        w32test::reset();
    }
    void TearDown() override
    {
        host_.reset();
        w32test::reset();
        Standings_test::TearDown();
    }

    Grid_host& open(const Sort* rule = nullptr, const Disp_stage& stage = Disp_stage())
    {
        host_ = std::make_unique<Grid_host>(group(), stage, rule);
        w32test::pump();
        return *host_;
    }

    // A row's cells joined by "|", the team's name first.
    static std::string row(const Cld_painter_rank& p, int i, bool behind)
    {
        std::string out = p.get_ranking().get_team(i)->get_name().c_str();
        for (const Cld_painter_rank::Cell& c : p.get_cells(i, behind)) {
            out += std::string("|") + c.text.c_str();
        }
        return out;
    }

    std::unique_ptr<Grid_host> host_;
};

TEST_F(Rank_painter_test, TheEnglishSeasonShowsThePublishedTable)
{
    const std::string stem = KORVALO_SHARED_DATA "/leagues/england-2022-23";
    if (!readable(stem + ".csv")) {
        GTEST_SKIP() << "the shared season file " << stem << ".csv is not on this machine";
    }
    load(stem + ".csv", {0, 3, 4});
    Grid_host& h = open();
    const Cld_painter_rank& p = *h.painter;
    EXPECT_FALSE(p.shows_games_behind());
    // Played, remaining, points, wins, losses, draws, win percentage, goals
    // for and against, goal difference, final rank (the season is over).
    struct Case {
        int row;
        const char* cells;
    } cases[] = {
        {0, "Manchester City FC|  38|   0|  89|  28|   5|   5| .848|  94|  33|  61|      1"},
        {1, "Arsenal FC|  38|   0|  84|  26|   6|   6| .812|  88|  43|  45|      2"},
        {2, "Manchester United FC|  38|   0|  75|  23|   9|   6| .718|  58|  43|  15|      3"},
        {8, "Brentford FC|  38|   0|  59|  15|   9|  14| .625|  58|  46|  12|      9"},
        {19, "Southampton FC|  38|   0|  25|   6|  25|   7| .193|  36|  73| -37|     20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cells, row(p, c.row, false)) << c.row;
    }
    EXPECT_EQ("順位表－G1(総合)", std::string(p.make_title().c_str()));
    EXPECT_EQ(380, p.get_game_count());
}

TEST_F(Rank_painter_test, WithTheWinPercentageFirstTheGamesBehindAreShown)
{
    const std::string stem = KORVALO_SHARED_DATA "/leagues/england-2022-23";
    if (!readable(stem + ".csv")) {
        GTEST_SKIP() << "the shared season file " << stem << ".csv is not on this machine";
    }
    load(stem + ".csv", {2, 0});
    Grid_host& h = open();
    const Cld_painter_rank& p = *h.painter;
    ASSERT_TRUE(p.shows_games_behind());
    // Wins minus losses 23, 20, 14 (Manchester City, Arsenal, Newcastle
    // United by win percentage .848, .812, .791).
    EXPECT_EQ(
        "Manchester City FC|  38|   0|  89|  28|   5|   5| .848|  94|  33|  61|----(----)|      1", row(p, 0, true));
    EXPECT_EQ("Arsenal FC|  38|   0|  84|  26|   6|   6| .812|  88|  43|  45| 1.5( 1.5)|      2", row(p, 1, true));
    EXPECT_EQ(
        "Newcastle United FC|  38|   0|  71|  19|   5|  14| .791|  68|  33|  35| 3.0( 4.5)|      3", row(p, 2, true));
    int u = (h.panes.get_line_height() + 1) / 2;
    EXPECT_EQ(78 * u, h.painter->get_width(h.panes.get_pane(Pane::right_down).get_canvas()));

    // A chosen rule hides them on the screen, but the content keeps its width.
    Grid_host& chosen = open(rule(0));
    EXPECT_FALSE(chosen.painter->shows_games_behind());
    EXPECT_EQ(78 * u, chosen.painter->get_width(chosen.panes.get_pane(Pane::right_down).get_canvas()));
    EXPECT_EQ("順位表－G1(総合・勝ち点順)", std::string(chosen.painter->make_title().c_str()));
}

TEST_F(Rank_painter_test, TheEuroGroupShowsItsPublishedOrderAndFinalRanks)
{
    load(KORVALO_FIXTURES "/leagues/euro-2016-group-e.csv", {0, 6, 9, 11, 3, 4});
    Grid_host& h = open();
    const Cld_painter_rank& p = *h.painter;
    EXPECT_EQ("Italy|   3|   0|   6|   2|   1|   0| .666|   3|   1|   2|      1", row(p, 0, false));
    EXPECT_EQ("Belgium|   3|   0|   6|   2|   1|   0| .666|   4|   2|   2|      2", row(p, 1, false));
    EXPECT_EQ("Republic of Ireland|   3|   0|   4|   1|   1|   1| .500|   2|   4|  -2|      3", row(p, 2, false));
    EXPECT_EQ("Sweden|   3|   0|   1|   0|   2|   1| .000|   1|   3|  -2|      4", row(p, 3, false));
}

TEST_F(Rank_painter_test, RowsShowFinalRankRangesAndGapsAndAdjustmentsGetLinesOfTheirOwn)
{
    make_group({"A", "B", "C"}, {2, 0});
    set_games({played("A-B 1:0"), played("A-C 2:0"), played("B-C 3:1"), game("C-A"), game("C-B"), game("B-A")});
    doc().set_inc_dec_win_pts(team("C"), {{0, -3, "違反"}, {0, 0, "訂正"}});
    doc().set_inc_dec_win_pts(team("A"), {{0, 2, "ボーナス"}});
    Grid_host& h = open();
    const Cld_painter_rank& p = *h.painter;
    // A 2-0 (.1000), B 1-1, C 0-2, with three games to play: A can still
    // finish anywhere from 1st to 2nd, C cannot rise above 2nd.
    EXPECT_EQ("A|   2|   2|   8|   2|   0|   0|1.000|   3|   0|   3|----(----)|  1-  2", row(p, 0, true));
    EXPECT_EQ("B|   2|   2|   3|   1|   1|   0| .500|   3|   2|   1| 1.0( 1.0)|  1-  3", row(p, 1, true));
    EXPECT_EQ("C|   2|   2|  -3|   0|   2|   0| .000|   1|   5|  -4| 1.0( 2.0)|  2-  3", row(p, 2, true));
    // Adjustment lines in the group's order, signed on the screen.
    auto lines = p.get_adjustment_lines(true);
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ("※勝点増減", std::string(lines[0].first.c_str()));
    EXPECT_EQ("A  +2  ボーナス", std::string(lines[1].first.c_str()));
    EXPECT_EQ("C  -3  違反", std::string(lines[2].first.c_str()));
    EXPECT_EQ("C  +0  訂正", std::string(lines[3].first.c_str()));
    EXPECT_EQ("C  0  訂正", std::string(p.get_adjustment_lines(false)[3].first.c_str()));
    int line = h.panes.get_line_height();
    EXPECT_EQ(line * 7, h.painter->get_height(h.panes.get_pane(Pane::right_down).get_canvas()));
}

TEST_F(Rank_painter_test, GamesBehindAndFinalRankTextsKeepTheirWidthsAndShowDashesWhenAhead)
{
    struct Case {
        const char* name;
        int above, first, own;
        const char* text;
    } cases[] = {
        {"a gap of 3 above and 20 to the first", 5, 22, 2, " 1.5(10.0)"},
        {"level with the row above", 2, 2, 2, " 0.0( 0.0)"},
        {"better than the row above and the first", 0, 1, 3, "----(----)"},
        {"better than the row above only", 0, 9, 3, "----( 3.0)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, std::string(Cld_painter_rank::games_behind_text(c.above, c.first, c.own, false).c_str()))
            << c.name;
    }
    EXPECT_EQ("----(----)", std::string(Cld_painter_rank::games_behind_text(0, 0, 0, true).c_str()));
    EXPECT_EQ("      3", std::string(Cld_painter_rank::final_rank_text(3, 3).c_str()));
    EXPECT_EQ("  2-  5", std::string(Cld_painter_rank::final_rank_text(2, 5).c_str()));
}

TEST_F(Rank_painter_test, ClicksSelectRowsAndADragScrollsWithoutSelecting)
{
    load(KORVALO_FIXTURES "/leagues/euro-2016-group-e.csv", {0, 6, 9, 11, 3, 4});
    Grid_host& h = open();
    Cld_painter_rank& p = *h.painter;
    HWND row_pane = h.panes.get_pane(Pane::left_down).get_hwnd();
    HWND body = h.panes.get_pane(Pane::right_down).get_hwnd();
    int line = h.panes.get_line_height();
    auto click = [](HWND w, int x, int y) {
        w32test::click(w, x, y);
        w32test::pump();
    };
    click(row_pane, 20, line + 2);
    EXPECT_TRUE(p.is_selected(1));
    w32test::key_down(VK_CONTROL);
    w32test::click(body, 20, 2 * line + 2);
    w32test::key_up(VK_CONTROL);
    w32test::pump();
    EXPECT_TRUE(p.is_selected(1));
    EXPECT_TRUE(p.is_selected(2));
    click(body, 20, line + 2);  // a plain click: that row alone
    EXPECT_FALSE(p.is_selected(2));
    click(body, 20, line + 2);  // again: cleared
    EXPECT_FALSE(p.is_selected(1));
    click(body, 20, 2 * line + 2);
    click(body, 20, 20 * line);  // below the last row
    EXPECT_FALSE(p.is_selected(2));

    // A small window: the body scrolls; a drag moves it and selects nothing.
    MoveWindow(h.get_hwnd(), 0, 0, 300, 120, TRUE);
    w32test::pump();
    w32test::mouse_down(body, 50, 20);
    w32test::mouse_move(body, 20, 18);
    w32test::mouse_up(body, 20, 18);
    w32test::pump();
    EXPECT_EQ(30, h.panes.get_horz_pos());
    EXPECT_EQ(2, h.panes.get_vert_pos());
    EXPECT_FALSE(p.is_selected(0));
    EXPECT_FALSE(p.is_selected(1));

    // Keys scroll the body; Esc without a drag changes nothing.
    w32test::key(VK_RIGHT);
    w32test::key(VK_ESCAPE);
    w32test::pump();
    EXPECT_EQ(40, h.panes.get_horz_pos());
    w32test::key(VK_LEFT);
    w32test::key(VK_LEFT);
    w32test::key(VK_LEFT);
    w32test::key(VK_LEFT);
    w32test::key(VK_LEFT);
    w32test::pump();
    EXPECT_EQ(0, h.panes.get_horz_pos()) << "clamped at the left edge";
}

TEST_F(Rank_painter_test, ACutNameGetsATipAndTheTeamMenuOpensItsRecord)
{
    make_group({"VeryLongClubNameOfTheNorth", "B"}, {0});
    set_games({played("VeryLongClubNameOfTheNorth-B 1:0")});
    Grid_host& h = open();
    int u = (h.panes.get_line_height() + 1) / 2;
    h.panes.get_header().set_width(1, 6 * u);
    h.panes.refresh_all();
    h.panes.set_active(true);
    HWND row_pane = h.panes.get_pane(Pane::left_down).get_hwnd();
    int line = h.panes.get_line_height();
    HWND tip = h.panes.get_pane(Pane::left_down).get_tooltip().get_hwnd();
    w32test::mouse_move(row_pane, 5 * u + 10, 3);
    w32test::pump();
    EXPECT_TRUE(IsWindowVisible(tip));
    // The tip lies over the cell, under the pointer: the next move reaches
    // the system over the tip's own window and is still the cell's.
    POINT p{5 * u + 11, 3};
    ClientToScreen(row_pane, &p);
    ScreenToClient(tip, &p);
    RECT covered;
    GetClientRect(tip, &covered);
    ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < covered.right && p.y < covered.bottom);
    w32test::mouse_move(tip, p.x, p.y);
    w32test::pump();
    EXPECT_TRUE(IsWindowVisible(tip)) << "a one-pixel move keeps the tip";
    w32test::mouse_move(row_pane, 5 * u + 10, line + 3);  // "B" fits
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip));

    // The pop-up over a name opens the team record; over the rank column no
    // menu opens.
    std::vector<std::string> menus;
    w32test::set_modal_script([&](HWND popup) {
        menus.push_back("menu");
        w32test::choose_menu_item(popup, "チーム戦績");
    });
    w32test::click(row_pane, 5 * u + 10, line + 3, VK_RBUTTON);
    w32test::pump();
    ASSERT_EQ(1u, h.team_records.size());
    EXPECT_EQ(team("B"), h.team_records[0]);
    w32test::click(row_pane, 3, line + 3, VK_RBUTTON);
    w32test::pump();
    EXPECT_EQ(1u, menus.size());
    // A double click on the name opens it as well.
    w32test::double_click(row_pane, 5 * u + 10, 3);
    w32test::pump();
    ASSERT_EQ(2u, h.team_records.size());
    EXPECT_EQ(team("VeryLongClubNameOfTheNorth"), h.team_records[1]);
}

}  // namespace
