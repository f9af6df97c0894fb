// The versus grid's painter in its four panes on the null backend: the
// columns (the group's teams, then the other groups' teams it met), every
// pair's record and marks on the English season and on small leagues (a
// cancelled game and its replay, lotteries, a stage of a four-leg league,
// summaries from eleven legs), and the mouse: selection, drag, tips,
// pop-up menus and their commands, double clicks.
#include <memory>

#include "model/team.h"
#include "tests/standings/standings_fixture.h"
#include "tests/views/grid_fixture.h"
#include "tests/window/text_pixels.h"
#include "views/grid/cld_painter_versus.h"

namespace {

using grid_hosts::Grid_host;

class Versus_painter_test : public Standings_test {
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

    Grid_host& open(Group* g, const Disp_stage& stage = Disp_stage())
    {
        host_ = std::make_unique<Grid_host>(grid_hosts::versus(g, stage));
        w32test::pump();
        return *host_;
    }
    Cld_painter_versus& painter() { return static_cast<Cld_painter_versus&>(*host_->painter); }

    std::string cell(const char* row, const char* column)
    {
        return painter().cell_text(team(row), team(column)).c_str();
    }
    std::string columns()
    {
        std::string out;
        for (const Team* t : painter().get_columns()) {
            out += (out.empty() ? "" : " ") + std::string(t->get_name().c_str());
        }
        return out;
    }

    // The point of a leg slot of the body, in its client coordinates.
    POINT slot_point(int row, int column, int slot)
    {
        int u = host_->unit();
        int n = painter().get_leg_count();
        int c = n <= 10 ? 2 * n + 1 : painter().get_summary_width() + 2;
        return POINT{(column * c + 2 * slot) * u + 1, row * host_->line_height() + 1};
    }
    int row_of(const char* name)
    {
        for (int i = 0; i < painter().get_ranking().get_team_count(); ++i) {
            if (painter().get_ranking().get_team(i) == team(name)) {
                return i;
            }
        }
        return -1;
    }
    int column_of(const char* name)
    {
        const auto& c = painter().get_columns();
        for (std::size_t k = 0; k < c.size(); ++k) {
            if (c[k] == team(name)) {
                return static_cast<int>(k);
            }
        }
        return -1;
    }

    std::unique_ptr<Grid_host> host_;
};

}  // namespace

TEST_F(Versus_painter_test, TheEnglishSeasonShowsEveryPairsTwoMeetings)
{
    const std::string stem = KORVALO_SHARED_DATA "/leagues/england-2022-23";
    if (!readable(stem + ".csv")) {
        GTEST_SKIP() << "the shared season file " << stem << ".csv is not on this machine";
    }
    load(stem + ".csv", {0, 3, 4});
    open(group());
    Cld_painter_versus& p = painter();
    EXPECT_EQ("対戦表－G1(総合)", std::string(p.make_title().c_str()));
    EXPECT_EQ(2, p.get_leg_count());
    EXPECT_EQ(3, p.get_header_line_count()) << "the names stand upright over two legs";
    ASSERT_EQ(20u, p.get_columns().size());
    EXPECT_EQ(p.get_ranking().get_team(0), p.get_columns()[0]) << "the columns follow the standings";
    EXPECT_EQ("Manchester City FC", std::string(p.get_columns()[0]->get_name().c_str()));
    struct Case {
        const char* row;
        const char* column;
        const char* marks;
    } cases[] = {
        // Arsenal 1-3 City in February, City 4-1 Arsenal in April.
        {"Manchester City FC", "Arsenal FC", "○○"},
        {"Arsenal FC", "Manchester City FC", "●●"},
        // United 2-1 Liverpool in August, Liverpool 7-0 United in March.
        {"Manchester United FC", "Liverpool FC", "○●"},
        {"Liverpool FC", "Manchester United FC", "●○"},
        {"Arsenal FC", "Arsenal FC", "××"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.marks, cell(c.row, c.column)) << c.row << " - " << c.column;
    }
    const Opponent_game_result* r = p.get_result(team("Manchester City FC"), team("Arsenal FC"));
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(2, r->games);
    EXPECT_EQ(2, r->played);
    EXPECT_EQ(2, r->wins);
    EXPECT_EQ(0, r->losses);
    EXPECT_EQ(nullptr, p.get_result(team("Arsenal FC"), team("Arsenal FC")));
    EXPECT_EQ(380, p.get_game_count());
    int u = host_->unit();
    EXPECT_EQ(20 * 5 * u, p.get_width(host_->canvas(Pane::right_down)));
    EXPECT_EQ(20 * host_->line_height(), p.get_height(host_->canvas(Pane::right_down)));
}

TEST_F(Versus_painter_test, TheColumnsAreTheGroupThenTheOtherGroupsTeamsItMet)
{
    make_groups({{"A", "B", "C"}, {"D", "E", "F"}}, rules_conf({0}));
    set_games({
        game("A-B", RESULT_NORMAL, 1, 0),
        game("B-C", RESULT_NORMAL, 2, 0),
        game("C-A", RESULT_DRAW, 1, 1),
        // F beats E in its own group and ranks above it; both met A.
        game("F-E", RESULT_NORMAL, 3, 0),
        game("A-E", RESULT_NORMAL, 1, 0),
        game("F-A"),
        // D met B only in a cancelled game: no column.
        game("B-D", RESULT_CANCEL),
    });
    open(doc().get_group(0));
    EXPECT_EQ("A B C F E", columns()) << "the own group in its standings, then F before E in theirs";
    EXPECT_EQ("×", cell("B", "F")) << "B never met F";
    EXPECT_EQ("○", cell("A", "E"));
    EXPECT_EQ("－", cell("A", "F"));
    EXPECT_EQ(nullptr, painter().get_result(team("B"), team("D")));
    EXPECT_EQ(1, painter().get_leg_count());
    EXPECT_EQ(3, painter().get_header_line_count());
}

TEST_F(Versus_painter_test, AReplayTakesTheCancelledGamesPlaceAndLotteriesAreWinsOrLosses)
{
    make_groups({{"A", "B", "C"}});
    set_games({
        // Leg 0: A-B cancelled and replayed; A-C decided by lot for the away
        // team; B-C after extra time.
        game("A-B", RESULT_CANCEL),
        game("A-C", RESULT_LOTTERY_AWAY, 1, 1),
        game("B-C", RESULT_EXTRA, 2, 1),
        game("A-B", RESULT_NORMAL, 0, 2),
        // Leg 1: B-A cancelled without a replay; C-A by lot for C at home.
        game("C-A", RESULT_LOTTERY_HOME, 0, 0),
        game("C-B"),
        game("B-A", RESULT_CANCEL),
    });
    open(group());
    struct Case {
        const char* row;
        const char* column;
        const char* marks;
    } cases[] = {
        {"A", "B", "●  "},
        {"B", "A", "○  "},
        {"A", "C", "▼▼"},
        {"C", "A", "▽▽"},
        {"B", "C", "□－"},
        {"C", "B", "■－"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.marks, cell(c.row, c.column)) << c.row << " - " << c.column;
    }
    const Opponent_game_result* r = painter().get_result(team("C"), team("A"));
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(2, r->wins) << "a lottery is a win, never a draw";
    EXPECT_EQ(0, r->draws);
    r = painter().get_result(team("B"), team("C"));
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(2, r->games);
    EXPECT_EQ(1, r->played) << "the game not yet played is left";
}

TEST_F(Versus_painter_test, ALegWithoutAGameOfThePairStaysEmpty)
{
    make_groups({{"A", "B", "C"}});
    set_games({
        game("A-B", RESULT_NORMAL, 2, 1),
        game("B-C", RESULT_NORMAL, 2, 1),
        game("C-A", RESULT_NORMAL, 2, 1),
        game("B-A", RESULT_NORMAL, 2, 1),
        // C and B meet only once; A-C's second game was cancelled.
        game("A-C", RESULT_CANCEL),
    });
    open(group());
    EXPECT_EQ(2, painter().get_leg_count());
    EXPECT_EQ("○  ", cell("B", "C"));
    EXPECT_EQ("○  ", cell("C", "A"));
    EXPECT_EQ("○●", cell("A", "B"));
}

TEST_F(Versus_painter_test, AStageOfAFourLegLeagueShowsItsOwnTwoLegs)
{
    make_groups({{"Ａアルファ", "Ｂブラボー"}});
    set_games({
        game("Ａアルファ-Ｂブラボー", RESULT_NORMAL, 1, 0),
        game("Ｂブラボー-Ａアルファ", RESULT_NORMAL, 1, 0),
        game("Ａアルファ-Ｂブラボー", RESULT_DRAW, 1, 1),
        game("Ｂブラボー-Ａアルファ"),
    });
    open(group(), Disp_stage(2, 1));
    EXPECT_EQ(2, painter().get_leg_count());
    EXPECT_EQ(2, painter().get_first_leg());
    EXPECT_EQ("△－", cell("Ａアルファ", "Ｂブラボー"));
    EXPECT_EQ(2, painter().get_game_count());

    // The whole season of four legs: one heading line, names cut to eight.
    open(group());
    EXPECT_EQ(4, painter().get_leg_count());
    EXPECT_EQ(1, painter().get_header_line_count());
    EXPECT_EQ("○●△－", cell("Ａアルファ", "Ｂブラボー"));
}

TEST_F(Versus_painter_test, FromElevenLegsACellIsASummaryThatWidensPastNinetyNine)
{
    make_groups({{"A", "B", "C"}});
    struct Case {
        int wins;
        int losses;
        int draws;
        int left;
        const char* text;
        int width;
    } cases[] = {
        {3, 2, 1, 5, " 3勝 2敗 1分(残 5)", 18},
        {100, 0, 0, 0, "100勝 0敗 0分(残 0)", 19},
    };
    for (const Case& c : cases) {
        std::vector<Game> games;
        auto add = [&](int count, RESULT kind, int home, int away) {
            for (int i = 0; i < count; ++i) {
                games.push_back(game("A-B", kind, home, away));
            }
        };
        add(c.wins, RESULT_NORMAL, 1, 0);
        add(c.losses, RESULT_NORMAL, 0, 1);
        add(c.draws, RESULT_DRAW, 0, 0);
        add(c.left, RESULT_NONE, 0, 0);
        games.push_back(game("A-C", RESULT_NORMAL, 1, 0));
        doc().set_games(games);
        open(group());
        EXPECT_GE(painter().get_leg_count(), 11);
        EXPECT_EQ(c.width, painter().get_summary_width());
        EXPECT_EQ(c.text, cell("A", "B"));
        std::string none;
        for (int i = 0; i < c.width / 2; ++i) {
            none += "×";
        }
        EXPECT_EQ(std::string(c.width - none.size(), ' ') + none, cell("C", "B")) << "a pair that never met";
        EXPECT_EQ(1, painter().get_header_line_count());
    }
}

TEST_F(Versus_painter_test, TheBodyShowsTheMarksInTheRowsColours)
{
    make_groups({{"A", "B"}});
    set_games({game("A-B", RESULT_NORMAL, 1, 0), game("B-A")});
    team("A")->set_color(RGB(200, 0, 0));
    open(group());
    Grid_host& h = *host_;
    h.recompute();
    w32test::pump();
    // Row 0 is A: its "×" against itself and its "○" stand in red.
    HWND body = h.pane(Pane::right_down);
    int lh = h.line_height();
    // Smoothed strokes: a red ink is far more red than green or blue.
    auto has_red = [&](int x0, int x1, int y0) {
        for (int y = y0; y < y0 + lh; ++y) {
            for (int x = x0; x < x1; ++x) {
                COLORREF c = w32test::pixel(body, x, y);
                if (GetRValue(c) > GetGValue(c) + 80 && GetRValue(c) > GetBValue(c) + 80) {
                    return true;
                }
            }
        }
        return false;
    };
    int u = h.unit();
    EXPECT_TRUE(has_red(0, 2 * u, 0));
    EXPECT_TRUE(has_red(5 * u, 7 * u, 0));
    EXPECT_FALSE(has_red(9 * u, 10 * u, 0)) << "the gap after the last column stays blank";
    EXPECT_FALSE(has_red(0, 10 * u, lh)) << "B's row is black";
}

TEST_F(Versus_painter_test, ClicksSelectRowsAndADragSelectsNothing)
{
    make_groups({{"A", "B", "C"}});
    set_games({game("A-B", RESULT_NORMAL, 1, 0), game("B-C", RESULT_NORMAL, 1, 0), game("A-C")});
    Grid_host& h = open(group());
    int lh = h.line_height();
    HWND rows = h.pane(Pane::left_down);
    HWND body = h.pane(Pane::right_down);
    auto selected = [&] {
        std::string out;
        for (int i = 0; i < 3; ++i) {
            out += painter().is_selected(i) ? "1" : "0";
        }
        return out;
    };
    auto ctrl_click = [&](HWND pane, int x, int y) {
        w32test::key_down(VK_CONTROL);
        w32test::click(pane, x, y);
        w32test::key_up(VK_CONTROL);
        w32test::pump();
    };
    w32test::click(rows, 20, lh + 1);
    w32test::pump();
    EXPECT_EQ("010", selected());
    ctrl_click(body, 5, 2 * lh + 1);
    EXPECT_EQ("011", selected());
    ctrl_click(body, 5, lh + 1);
    EXPECT_EQ("001", selected());
    w32test::click(body, 5, 2 * lh + 1);
    w32test::pump();
    EXPECT_EQ("000", selected()) << "a click on the only selected row clears it";
    w32test::click(rows, 20, 1);
    w32test::pump();
    w32test::click(h.pane(Pane::right_up), 5, 1);
    w32test::pump();
    EXPECT_EQ("000", selected()) << "a click in the column headings clears the selection";
    w32test::click(rows, 20, 1);
    w32test::pump();
    ctrl_click(rows, 20, 10 * lh);
    EXPECT_EQ("100", selected()) << "Ctrl below the rows changes nothing";

    // A drag moves the content and selects nothing.
    w32test::mouse_down(body, 5, 2 * lh + 1);
    w32test::mouse_move(body, 3, 2 * lh - 5);
    w32test::mouse_up(body, 3, 2 * lh - 5);
    w32test::pump();
    EXPECT_EQ("100", selected());
    EXPECT_FALSE(painter().is_dragging());
}

TEST_F(Versus_painter_test, PopUpsAndDoubleClicksFindTheirPairAndGame)
{
    make_groups({{"A", "B", "C"}});
    set_games({
        game("A-B", RESULT_NORMAL, 1, 0),
        game("A-C"),
        game("B-C", RESULT_CANCEL),
        game("B-A"),
    });
    Grid_host& h = open(group());
    ASSERT_EQ("A B C", columns());
    HWND body = h.pane(Pane::right_down);
    HWND rows = h.pane(Pane::left_down);
    int a = row_of("A");
    int b = row_of("B");

    // A played game: 対戦成績 (default), 試合詳細, 削除 greyed.
    POINT played = slot_point(a, column_of("B"), 0);
    grid_hosts::Menu_seen seen = grid_hosts::right_click(body, played.x, played.y);
    EXPECT_TRUE(seen.opened);
    EXPECT_EQ((std::vector<UINT>{ID_TABLE_VS_TEAM_RECORD, ID_TABLE_GAME_DETAIL, ID_TABLE_DELETE_GAME}), seen.ids);
    EXPECT_EQ((std::vector<UINT>{ID_TABLE_DELETE_GAME}), seen.greyed);
    EXPECT_EQ(static_cast<int>(ID_TABLE_VS_TEAM_RECORD), seen.default_id);
    // A game not yet played may be deleted.
    POINT ahead = slot_point(a, column_of("B"), 1);
    seen = grid_hosts::right_click(body, ahead.x, ahead.y);
    EXPECT_TRUE(seen.greyed.empty());
    // The pair's cell without a game in that slot, and a pair met only in a
    // cancelled game: 対戦成績 alone.
    POINT cancelled = slot_point(b, column_of("C"), 0);
    seen = grid_hosts::right_click(body, cancelled.x, cancelled.y);
    EXPECT_EQ((std::vector<UINT>{ID_TABLE_VS_TEAM_RECORD}), seen.ids);
    EXPECT_EQ(-1, seen.default_id);
    // A team against itself, the rank column and the gap: no menu.
    POINT self = slot_point(a, column_of("A"), 0);
    EXPECT_FALSE(grid_hosts::right_click(body, self.x, self.y).opened);
    EXPECT_FALSE(grid_hosts::right_click(rows, 2, 1).opened);
    int gap_x = 5 * h.unit() - 2;
    EXPECT_FALSE(grid_hosts::right_click(body, gap_x, played.y).opened);

    // The commands: the pair's record, the game's detail, the deletion.
    grid_hosts::choose(body, played.x, played.y, ID_TABLE_VS_TEAM_RECORD);
    ASSERT_EQ(1u, h.vs_records.size());
    EXPECT_EQ(std::make_pair(team("A"), team("B")), h.vs_records[0]);
    grid_hosts::choose(body, played.x, played.y, ID_TABLE_GAME_DETAIL);
    ASSERT_EQ(1u, h.details.size());
    EXPECT_EQ(team("A"), h.details[0]->get_home());
    EXPECT_EQ(RESULT_NORMAL, h.details[0]->get_result());
    // Double clicks: the pair's record (also for the cancelled pair), the
    // team's record over its name.
    w32test::double_click(body, cancelled.x, cancelled.y);
    w32test::double_click(rows, 5 * h.unit() + 5, b * h.line_height() + 1);
    w32test::pump();
    EXPECT_EQ(std::make_pair(team("B"), team("C")), h.vs_records.back());
    ASSERT_EQ(1u, h.team_records.size());
    EXPECT_EQ(team("B"), h.team_records[0]);
    grid_hosts::choose(rows, 5 * h.unit() + 5, a * h.line_height() + 1, ID_TABLE_TEAM_RECORD);
    ASSERT_EQ(2u, h.team_records.size());
    EXPECT_EQ(team("A"), h.team_records[1]);

    // Without the record tables the menus grey them and double clicks do nothing.
    h.records_open = false;
    seen = grid_hosts::right_click(body, played.x, played.y);
    EXPECT_EQ((std::vector<UINT>{ID_TABLE_VS_TEAM_RECORD, ID_TABLE_DELETE_GAME}), seen.greyed);
    w32test::double_click(body, played.x, played.y);
    w32test::pump();
    EXPECT_EQ(2u, h.vs_records.size());
    h.records_open = true;

    // 削除 deletes the game at once and reruns the forecasts.
    int games = doc().get_game_count();
    grid_hosts::choose(body, ahead.x, ahead.y, ID_TABLE_DELETE_GAME);
    EXPECT_EQ(games - 1, doc().get_game_count());
    EXPECT_EQ(1, h.task_runs);
}

TEST_F(Versus_painter_test, TipsShowNamesAsTheyStandAmpersandsAndAll)
{
    const std::string brighton = "Brighton & Hove Albion FC";
    const std::string doubled = "Research && Development Town";
    make_groups({{brighton, doubled, "Arsenal"}});
    // A name set one character below the other, as the upright tip holds it.
    auto upright = [](const std::string& name) {
        std::string out;
        for (char ch : name) {
            out += (out.empty() ? "" : "\n") + std::string(1, ch);
        }
        return out;
    };
    struct Case {
        const char* name;
        const std::string& team;
        int meetings;
        Pane pane;
    } cases[] = {
        {"the row heading of Brighton", brighton, 2, Pane::left_down},
        {"the row heading of a doubled ampersand", doubled, 2, Pane::left_down},
        {"the upright column heading of Brighton", brighton, 2, Pane::right_up},
        {"the upright column heading of a doubled ampersand", doubled, 2, Pane::right_up},
        {"the cut column heading of Brighton", brighton, 3, Pane::right_up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Game> games;
        for (int i = 0; i < c.meetings; ++i) {
            for (const std::string& other : {doubled, std::string("Arsenal")}) {
                games.push_back(game(i % 2 ? other + "-" + brighton : brighton + "-" + other, RESULT_NORMAL, 1, 0));
            }
        }
        doc().set_games(games);
        Grid_host& h = open(group());
        ASSERT_EQ(c.meetings, painter().get_leg_count());
        int u = h.unit();
        POINT at{(5 + 10) * u, row_of(c.team.c_str()) * h.line_height() + 3};
        std::string want = c.team;
        if (c.pane == Pane::right_up) {
            // Over the upright name's first half-width, or the cut name's start.
            int legs = c.meetings <= 2 ? c.meetings - 1 : 0;
            at = POINT{(column_of(c.team.c_str()) * (2 * c.meetings + 1) + legs) * u + u / 2, 2};
            want = c.meetings <= 2 ? upright(c.team) : c.team;
        }
        w32test::mouse_move(h.pane(c.pane), at.x, at.y);
        w32test::pump();
        EXPECT_EQ("", text_pixels::tip_differs(h.panes.get_pane(c.pane).get_tooltip().get_hwnd(), want));
    }
}

TEST_F(Versus_painter_test, AColumnHeadingCutShortShowsTheWholeNameInATip)
{
    make_groups({{"Arsenal", "B", "C"}});
    struct Case {
        const char* name;
        int meetings;
        // Where the mouse rests, in half-widths from the column's left edge.
        int at;
        bool tip;
    } cases[] = {
        // Two legs: the upright name stands in the middle half-widths 1 and
        // 2; "Arsenal" shows its first three characters only.
        {"upright, over the name", 2, 1, true},
        {"upright, over the name's second half-width", 2, 2, true},
        {"upright, beside the name", 2, 3, false},
        // Three legs: "Arsenal" fits six columns cut.
        {"cut on one line", 3, 0, true},
        {"cut on one line, in the gap", 3, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Game> games;
        for (int i = 0; i < c.meetings; ++i) {
            games.push_back(game(i % 2 ? "B-Arsenal" : "Arsenal-B"));
            games.push_back(game(i % 2 ? "C-B" : "B-C"));
        }
        doc().set_games(games);
        Grid_host& h = open(group());
        ASSERT_EQ(c.meetings, painter().get_leg_count());
        HWND heads = h.pane(Pane::right_up);
        HWND tip = h.panes.get_pane(Pane::right_up).get_tooltip().get_hwnd();
        int u = h.unit();
        int k = column_of("Arsenal");
        int width = 2 * c.meetings + 1;
        w32test::mouse_move(heads, (k * width + c.at) * u + u / 2, 2);
        w32test::pump();
        EXPECT_EQ(c.tip, IsWindowVisible(tip) != 0);
        // A short name ("B") never gets one.
        w32test::mouse_move(heads, (column_of("B") * width + 1) * u + u / 2, 2);
        w32test::pump();
        EXPECT_FALSE(IsWindowVisible(tip));
    }
}
