// The probability table's figures and panes: a small league's shares of
// every rank against the exact probabilities over every outcome of its
// remaining games, the English season cut two rounds before its end against
// the task's own counts, the condition lines and the content's width, and
// the row selection, drag and team record of the mouse.
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/standings/every_outcome.h"
#include "tests/views/forecast_fixture.h"

namespace {

class Forecast_probability_test : public Forecast_views_test {};

// The share a cell shows, in percent.
double shown(const Bcl_str& cell)
{
    return std::atof(cell.c_str());
}

TEST_F(Forecast_probability_test, TheSharesOfASmallLeagueMatchTheExactProbabilities)
{
    // Four games left; the points alone rank, level teams share a rank.
    small_league();
    const int trials = 100000;
    const int draw_percent = 10;
    auto task = probability(trials, 20240601, draw_percent);
    View_probability* v = open_probability(*task);
    ASSERT_NE(nullptr, v);
    const Cld_painter_probability& p = v->get_painter();

    // A game of the simulation draws u in 0..32767 and reads u / 32768 as a
    // share of 100: a draw below the draw chance, a home win below the home
    // side's limit (half the rest with no advantage: 55 for a draw chance
    // of 10), else an away win.
    auto below = [](int k) { return static_cast<double>((k * 32768 + 99) / 100) / 32768; };
    const double draw = below(draw_percent);
    const double home = below(55) - draw;
    const double away = 1 - below(55);

    std::vector<Game*> open;
    for (int i = 0; i < doc().get_game_count(); ++i) {
        if (doc().get_game(i)->get_result() == RESULT_NONE) {
            open.push_back(doc().get_game(i));
        }
    }
    ASSERT_EQ(4u, open.size());
    std::map<const Team*, std::vector<double>> exact;
    for (int t = 0; t < 4; ++t) {
        exact[group()->get_team(t)].assign(4, 0.0);
    }
    const std::vector<Outcome> options{{RESULT_NORMAL, 1, 0}, {RESULT_NORMAL, 0, 1}, {RESULT_DRAW, 0, 0}};
    play_every_outcome(open, options, [&] {
        double chance = 1;
        for (const Game* g : open) {
            chance *= g->get_result() == RESULT_DRAW ? draw : g->get_home_score() > 0 ? home : away;
        }
        Ranking ranking(group(), Disp_stage());
        for (auto& [team, shares] : exact) {
            shares[static_cast<std::size_t>(ranking.get_rank(team) - 1)] += chance;
        }
    });

    // Rows in the standings' order: A 8, B 7, D 4, C 2 points.
    const Ranking& rows = p.get_ranking();
    ASSERT_EQ(4, rows.get_team_count());
    EXPECT_EQ("A B D C",
        std::string(rows.get_team(0)->get_name().c_str()) + " " + rows.get_team(1)->get_name().c_str() + " "
            + rows.get_team(2)->get_name().c_str() + " " + rows.get_team(3)->get_name().c_str());
    for (int i = 0; i < 4; ++i) {
        const Team* team = rows.get_team(i);
        for (int rank = 1; rank <= 4; ++rank) {
            SCOPED_TRACE(std::string(team->get_name().c_str()) + " rank " + std::to_string(rank));
            double expected = exact[team][static_cast<std::size_t>(rank - 1)] * 100;
            // Five standard deviations of the count, and the rounding to a
            // tenth.
            double sigma = std::sqrt(expected * (100 - expected) / trials);
            Bcl_str cell = p.cell_text(team, rank);
            EXPECT_EQ(6, cell.length()) << cell.c_str();
            EXPECT_NEAR(expected, shown(cell), 5 * sigma + 0.05) << cell.c_str();
        }
    }
    // An impossible place reads 0.0%: C (2 points, 8 at most) is never
    // first, and A (8 points) never has three teams ahead of it.
    EXPECT_EQ("  0.0%", std::string(p.cell_text(team("C"), 1).c_str()));
    EXPECT_EQ("  0.0%", std::string(p.cell_text(team("A"), 4).c_str()));
}

TEST_F(Forecast_probability_test, TheEnglishSeasonCutTwoRoundsBeforeItsEndShowsTheTasksCounts)
{
    if (!english_season_cut()) {
        GTEST_SKIP() << "the shared season file is not on this machine";
    }
    auto task = probability(2000, 11, 5);
    View_probability* v = open_probability(*task);
    ASSERT_NE(nullptr, v);
    const Cld_painter_probability& p = v->get_painter();
    // The same stream again: the table shows exactly the counts of the run.
    auto again = probability(2000, 11, 5);
    const Ranking standings(group(), Disp_stage());
    ASSERT_EQ(20, p.get_ranking().get_team_count());
    for (int i = 0; i < 20; ++i) {
        const Team* team = p.get_ranking().get_team(i);
        EXPECT_EQ(standings.get_team(i), team);
        const Probability_info* row = nullptr;
        for (const Probability_info& r : again->get_results()) {
            row = r.team == team ? &r : row;
        }
        ASSERT_NE(nullptr, row);
        for (int rank = 1; rank <= 20; ++rank) {
            Bcl_str text;
            text.format("%5.1f%%", static_cast<double>(row->counts[static_cast<std::size_t>(rank - 1)]) / 2000 * 100);
            EXPECT_EQ(text, p.cell_text(team, rank)) << team->get_name().c_str() << " " << rank;
        }
    }
    // Manchester City lead, five points clear of Arsenal, and never finish
    // below second.
    const Team* city = p.get_ranking().get_team(0);
    EXPECT_EQ("Manchester City FC", std::string(city->get_name().c_str()));
    EXPECT_GT(shown(p.cell_text(city, 1)), 50);
    EXPECT_NEAR(100, shown(p.cell_text(city, 1)) + shown(p.cell_text(city, 2)), 0.11);
    EXPECT_EQ("確率－G1(総合)", title(v));
}

TEST_F(Forecast_probability_test, TheConditionLinesSayTheSettingsAndTheContentFitsTheLongest)
{
    struct Case {
        const char* name;
        std::vector<std::string> teams;
        const char* home;
        const char* away;
        int columns;  // half-width characters
    } cases[] = {
        // "ホーム有利度：ホーム 5:アウェイ 5" is 33 bytes.
        {"three teams: the conditions", {"A", "B", "C"}, "ホーム", "アウェイ", 34},
        {"eight teams: the ranks", {"A", "B", "C", "D", "E", "F", "G", "H"}, "ホーム", "アウェイ", 56},
        // Short words never cut the longest line, 過去対戦成績考慮：しない.
        {"short words", {"A", "B", "C"}, "H", "A", 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_group(c.teams, {0});
        doc().get_conf().set_home_name(c.home);
        doc().get_conf().set_away_name(c.away);
        doc().set_games({game("A-B"), game("B-C")});
        auto task = probability(300);
        View_probability* v = open_probability(*task);
        ASSERT_NE(nullptr, v);
        Bcl_canvas& canvas = v->get_panes().get_pane(Pane::right_up).get_canvas();
        EXPECT_EQ(c.columns * (canvas.get_font_height() / 2), v->get_painter().get_width(canvas));
        std::vector<std::string> lines;
        for (const Bcl_str& line : v->get_painter().condition_lines()) {
            lines.push_back(line.c_str());
        }
        EXPECT_EQ((std::vector<std::string>{"引き分け確率：10％", std::string(c.home) + "有利度：なし（50%）",
                      "現在成績考慮：しない", "過去対戦成績考慮：しない", "試行回数：300回"}),
            lines);
        // Closed before the next competition replaces this one.
        DestroyWindow(v->get_hwnd());
        w32test::pump();
    }
}

TEST_F(Forecast_probability_test, ClicksSelectRowsDragsScrollAndANameOpensItsRecord)
{
    small_league();
    auto task = probability(100);
    View_probability* v = open_probability(*task);
    Grid_panes& panes = v->get_panes();
    const Cld_painter_probability& p = v->get_painter();
    int h = panes.get_line_height();
    int name_x = panes.get_fixed_width(0) + 5;
    HWND rows = panes.get_pane(Pane::left_down).get_hwnd();
    HWND body = panes.get_body_pane().get_hwnd();
    HWND headings = panes.get_pane(Pane::right_up).get_hwnd();
    HWND corner = panes.get_pane(Pane::left_up).get_hwnd();
    auto click = [](HWND w, int x, int y, bool ctrl = false) {
        w32test::advance_clock(GetDoubleClickTime() + 1);
        if (ctrl) {
            w32test::key_down(VK_CONTROL);
        }
        w32test::click(w, x, y);
        if (ctrl) {
            w32test::key_up(VK_CONTROL);
        }
        w32test::pump();
    };
    auto selection = [&] { return std::vector<int>(p.get_selection().begin(), p.get_selection().end()); };

    click(rows, name_x, h + 2);
    EXPECT_EQ(std::vector<int>{1}, selection());
    click(body, 10, 2 * h + 2);
    EXPECT_EQ(std::vector<int>{2}, selection()) << "another row alone";
    click(body, 10, 2 * h + 2);
    EXPECT_TRUE(selection().empty()) << "the only selected row again";
    click(rows, name_x, 2, true);
    click(body, 10, 3 * h + 2, true);
    EXPECT_EQ((std::vector<int>{0, 3}), selection());
    click(rows, name_x, 2, true);
    EXPECT_EQ(std::vector<int>{3}, selection()) << "Ctrl+click takes it out";
    click(headings, 10, 2, true);
    click(body, 10, 10 * h, true);
    EXPECT_EQ(std::vector<int>{3}, selection()) << "with Ctrl, outside the rows changes nothing";
    click(corner, 150, 60);
    EXPECT_TRUE(selection().empty()) << "without Ctrl it clears the selection";

    // A drag in the body scrolls; its release selects nothing. In the corner
    // it does nothing, and the release there is a click.
    SetWindowPos(v->get_hwnd(), nullptr, 0, 0, 320, 200, SWP_NOMOVE | SWP_NOZORDER);
    SendMessageA(frame_->get_client(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(v->get_hwnd()), 0);
    SetWindowPos(v->get_hwnd(), nullptr, 0, 0, 320, 200, SWP_NOMOVE | SWP_NOZORDER);
    w32test::pump();
    click(rows, name_x, 2);
    w32test::mouse_down(body, 60, 20);
    w32test::mouse_move(body, 30, 15);
    w32test::mouse_up(body, 30, 15);
    w32test::pump();
    EXPECT_EQ(30, panes.get_horz_pos());
    EXPECT_EQ(std::vector<int>{0}, selection());
    // (Below the 条件変更 button.)
    w32test::mouse_down(corner, 150, 80);
    w32test::mouse_move(corner, 110, 60);
    w32test::mouse_up(corner, 110, 60);
    w32test::pump();
    EXPECT_EQ(30, panes.get_horz_pos());
    EXPECT_TRUE(selection().empty());

    // A double click or チーム戦績 on a name opens the team's record; on the
    // rank column or in the body nothing opens, and no menu shows there.
    for (auto [pane, x] : {std::pair<HWND, int>{rows, name_x}, {rows, 5}, {body, 10}}) {
        w32test::advance_clock(GetDoubleClickTime() + 1);
        w32test::double_click(pane, x, h + 2);
        w32test::pump();
    }
    EXPECT_EQ(std::vector<Team*>{team("B")}, frame_->team_views);
    int menus = 0;
    w32test::set_modal_script([&](HWND menu) {
        ++menus;
        w32test::choose_menu_item(menu, "チーム戦績");
    });
    w32test::click(rows, name_x, 2 * h + 2, VK_RBUTTON);
    w32test::pump();
    w32test::click(body, 10, 2 * h + 2, VK_RBUTTON);
    w32test::pump();
    w32test::set_modal_script(nullptr);
    EXPECT_EQ(1, menus);
    EXPECT_EQ((std::vector<Team*>{team("B"), team("D")}), frame_->team_views);
}

}  // namespace
