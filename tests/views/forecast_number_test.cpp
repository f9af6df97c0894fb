// The clinch-number and elimination-number tables' cells: a small league's
// against what every outcome of its remaining games shows, and the English
// season cut two rounds before its end against its tasks' own cells, with
// the figures that are not exact underlined on the screen; the headings and
// the content's size.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/standings/number_truth.h"
#include "tests/views/forecast_fixture.h"

namespace {

class Forecast_number_test : public Forecast_views_test {
protected:
    static std::string number_or(int n, const char* none) { return n < 0 ? none : std::to_string(n); }

    // The cells of a table's rows as shown: "○", "×", a number or "△",
    // joined by "|" after the name; "_" after a figure that is underlined.
    static std::string row_text(const Cld_painter_number& p, const Team* team)
    {
        std::string text = team->get_name().c_str();
        const Number_info* row = p.find_results(team);
        if (!row) {
            return text;
        }
        for (const Number_rec& cell : row->cells) {
            text += "|" + std::string(Cld_painter_number::cell_text(cell).c_str()) + (cell.exact ? "" : "_");
        }
        return text;
    }
};

TEST_F(Forecast_number_test, ASmallLeaguesCellsSayWhatEveryOutcomeShows)
{
    small_league();
    View_clinch_number* clinch = open_clinch();
    View_elimination_number* elimination = open_elimination();
    ASSERT_NE(nullptr, clinch);
    ASSERT_NE(nullptr, elimination);
    std::vector<Number_truth> truth = every_outcome_of(group());
    const Ranking& rows = clinch->get_painter().get_ranking();
    ASSERT_EQ(4, rows.get_team_count());
    // Each cell as shown claims something of every outcome; a figure that
    // is not exact (underlined) claims it only of the outcomes examined.
    int claims = 0;
    for (int i = 0; i < 4; ++i) {
        const Team* team = rows.get_team(i);
        EXPECT_EQ(team, elimination->get_painter().get_ranking().get_team(i)) << "both in standings order";
        const Number_truth& t = truth[static_cast<std::size_t>(group()->get_team_index(team))];
        for (const Cld_painter_number* p : {static_cast<const Cld_painter_number*>(&clinch->get_painter()),
                 static_cast<const Cld_painter_number*>(&elimination->get_painter())}) {
            bool wins = p == &clinch->get_painter();
            const Number_info* row = p->find_results(team);
            ASSERT_NE(nullptr, row);
            ASSERT_EQ(3u, row->cells.size());
            for (int r = 1; r <= 3; ++r) {
                const Number_rec& cell = row->cells[static_cast<std::size_t>(r - 1)];
                std::string shown = Cld_painter_number::cell_text(cell).c_str();
                SCOPED_TRACE(std::string(p->make_title().c_str()) + " " + team->get_name().c_str() + " rank "
                    + std::to_string(r) + ": " + shown);
                if (!cell.exact) {
                    continue;
                }
                ++claims;
                int needed = wins ? t.clinch_outright(r) : t.elimination(r);
                if (shown == "○") {
                    EXPECT_TRUE(t.certain(r));
                } else if (shown == "×") {
                    EXPECT_TRUE(wins ? !t.can_reach(r) : t.elimination(r) == 0);
                } else if (shown == "△") {
                    EXPECT_EQ(-1, needed) << "no number within the games left";
                } else {
                    int number = std::stoi(shown);
                    EXPECT_GE(number, 1);
                    EXPECT_LE(number, t.remaining);
                    EXPECT_NE(-1, needed);
                    EXPECT_LE(needed, number) << "the number is enough whatever the others do";
                }
            }
        }
    }
    EXPECT_GT(claims, 12);
    // A (8 points, games against B and D left) is sure of third place at
    // worst and needs both its games to be sure of first; C (2 points) can
    // be out of the top two with one more defeat.
    EXPECT_EQ("A|2|1_|○", row_text(clinch->get_painter(), team("A")));
    EXPECT_EQ("C|×|1|2", row_text(elimination->get_painter(), team("C")));
    EXPECT_EQ("クリンチナンバー－G1(総合)", title(clinch));
    EXPECT_EQ("エリミネーションナンバー－G1(総合)", title(elimination));
    // One column per target rank, n - 1 of them, 10 half characters each.
    Bcl_canvas& canvas = clinch->get_panes().get_body_pane().get_canvas();
    int s = canvas.get_font_height() / 2;
    EXPECT_EQ(30 * s, clinch->get_painter().get_width(canvas));
    EXPECT_EQ(4 * canvas.get_font_height(), clinch->get_painter().get_height(canvas));
}

TEST_F(Forecast_number_test, TheEnglishSeasonCutShowsItsTasksCellsAndUnderlinesWhatIsNotExact)
{
    if (!english_season_cut()) {
        GTEST_SKIP() << "the shared season file is not on this machine";
    }
    View_clinch_number* clinch = open_clinch();
    View_elimination_number* elimination = open_elimination();
    ASSERT_NE(nullptr, clinch);
    auto clinch_task = numbers<Clinch_number_task>();
    auto elimination_task = numbers<Elimination_number_task>();
    int inexact = 0;
    for (auto [view, rows] : {std::pair<Cld_painter_number*, const std::vector<Number_info>*>{
                                  &clinch->get_painter(), &clinch_task->get_results()},
             {&elimination->get_painter(), &elimination_task->get_results()}}) {
        ASSERT_EQ(20, view->get_ranking().get_team_count());
        for (const Number_info& row : *rows) {
            std::string expected = row.team->get_name().c_str();
            for (const Number_rec& cell : row.cells) {
                expected += "|" + std::string(Cld_painter_number::cell_text(cell).c_str()) + (cell.exact ? "" : "_");
                inexact += !cell.exact;
            }
            EXPECT_EQ(expected, row_text(*view, row.team));
        }
    }
    // Two rounds before the end Manchester City, five points clear of
    // Arsenal, need one more win to be champions and are sure of second.
    const Team* city = clinch->get_painter().get_ranking().get_team(0);
    EXPECT_EQ("Manchester City FC", std::string(city->get_name().c_str()));
    EXPECT_EQ(0u, row_text(clinch->get_painter(), city).find("Manchester City FC|1|○|○"));

    // A figure that is not exact is underlined: a line runs across the
    // whole of its text, which no mark of an exact cell has.
    ASSERT_GT(inexact, 0) << "the season has figures the forecast cannot confirm over every outcome";
    for (View_forecast* v : std::vector<View_forecast*>{clinch, elimination}) {
        auto& p = static_cast<Cld_painter_number&>(v->painter());
        Grid_panes& panes = v->get_panes();
        HWND body = panes.get_body_pane().get_hwnd();
        SendMessageA(frame_->get_client(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(v->get_hwnd()), 0);
        w32test::pump();
        int h = panes.get_line_height();
        int s = h / 2;
        for (int i = 0; i < 20; ++i) {
            const Number_info* row = p.find_results(p.get_ranking().get_team(i));
            for (std::size_t k = 0; k < row->cells.size(); ++k) {
                const Number_rec& cell = row->cells[k];
                // "△" has a base as wide as itself; "○" and "×" have none.
                std::string text = Cld_painter_number::cell_text(cell).c_str();
                if (cell.exact && text != "○" && text != "×") {
                    continue;
                }
                int x = 10 * s * static_cast<int>(k + 1) - 1;  // the cell's right edge
                panes.set_horz_pos(std::max(x - 200, 0));
                panes.set_vert_pos(std::max(i * h - 100, 0));
                panes.invalidate();
                w32test::pump();
                int left = x - panes.get_horz_pos();
                int top = i * h - panes.get_vert_pos();
                // The longest run of ink along any pixel line of the cell.
                int width = Cld_painter_number::cell_text(cell).length() * s;
                int longest = 0;
                for (int y = top; y < top + h; ++y) {
                    int run = 0;
                    for (int px = left - width; px <= left; ++px) {
                        COLORREF c = w32test::pixel(body, px, y);
                        run = c != RGB(255, 255, 255) ? run + 1 : 0;
                        longest = std::max(longest, run);
                    }
                }
                SCOPED_TRACE(std::string(p.make_title().c_str()) + " row " + std::to_string(i) + " rank "
                    + std::to_string(k + 1));
                if (!cell.exact) {
                    EXPECT_GE(longest, width - 2) << "underlined";
                } else {
                    EXPECT_LT(longest, width - 2) << "not underlined";
                }
            }
        }
    }
}

}  // namespace
