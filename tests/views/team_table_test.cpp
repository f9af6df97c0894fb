// What every table whose rows are a group's teams does alike, whatever its
// kind: a team's name opens its record at the table's stage (by a double
// click and by the pop-up menu), only where the frame can open the record
// table, a selected row is bold in its team's colour, a double click on a
// divider of the header fits the column to what the rows hold, and a
// column dragged shut shows nothing on paper or in the text file.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "model/print_info.h"
#include "resources/resource.h"
#include "tests/views/forecast_fixture.h"
#include "tests/views/table_outputs.h"
#include "tests/written_files.h"
#include "views/grid/view_star.h"
#include "views/grid/view_versus.h"
#include "views/schedule_rank/view_rank.h"

namespace {

// A printed text as the comparison of two prints reads it.
using Printed_text = std::tuple<int, int, std::string, COLORREF>;  // top, left, text, colour

std::vector<Printed_text> texts_of(const w32test::Print_job& job)
{
    std::vector<Printed_text> texts;
    for (std::size_t page = 0; page < job.pages.size(); ++page) {
        for (const w32test::Printed_item& item : job.pages[page].items) {
            if (item.kind == w32test::Printed_item::Kind::text) {
                // Pages one above the other, so that one list holds them all.
                int top = static_cast<int>(page) * 100000 + static_cast<int>(item.rect.top);
                texts.emplace_back(top, static_cast<int>(item.rect.left), item.text, item.color);
            }
        }
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

// "%d." with or without blanks before it.
bool is_rank_text(const std::string& text)
{
    std::size_t digits = text.find_first_not_of(' ');
    return digits != std::string::npos && text.size() - digits >= 2 && text.back() == '.'
        && std::all_of(
            text.begin() + static_cast<long>(digits), text.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> lines_of(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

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

TEST_F(Team_table_test, ASelectedRowIsBoldInItsTeamsColourInEveryKind)
{
    for (const Table& t : open_every_kind()) {
        SCOPED_TRACE(t.name);
        ASSERT_NE(nullptr, t.view);
        View_team_table& v = *t.view;
        bring_up(v);
        Grid_panes& panes = v.get_panes();
        int h = panes.get_line_height();
        int rows = v.get_table_painter().get_ranking().get_team_count();
        // The second row's team in red, the others black: its ink is told
        // from theirs by its hue, also where the text's edges are blended.
        const_cast<Team*>(v.get_table_painter().get_ranking().get_team(1))->set_color(RGB(200, 0, 0));
        panes.refresh_all();
        w32test::pump();
        // Each row of the row headings and of the body: its pixels, and how
        // many of them are red.
        struct Row {
            std::vector<COLORREF> pixels;
            int red = 0;
        };
        auto seen = [&](Pane kind) {
            View_cld& pane = panes.get_pane(kind);
            std::vector<Row> lines(static_cast<std::size_t>(rows));
            for (int y = 0; y < rows * h; ++y) {
                Row& line = lines[static_cast<std::size_t>(y / h)];
                for (int x = 0; x < pane.get_client_width(); ++x) {
                    COLORREF c = w32test::pixel(pane.get_hwnd(), x, y);
                    line.pixels.push_back(c);
                    line.red += GetRValue(c) > GetGValue(c) ? 1 : 0;
                }
            }
            return lines;
        };
        const Pane kinds[] = {Pane::left_down, Pane::right_down};
        std::vector<std::vector<Row>> before;
        for (Pane kind : kinds) {
            before.push_back(seen(kind));
        }
        HWND heading = panes.get_row_pane().get_hwnd();
        POINT at = name_of_row(v, 1);
        w32test::click(heading, at.x, at.y);
        w32test::pump();
        ASSERT_TRUE(v.get_table_painter().is_selected(1));
        for (std::size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE(k == 0 ? "row headings" : "body");
            std::vector<Row> now = seen(kinds[k]);
            for (std::size_t row = 0; row < now.size(); ++row) {
                EXPECT_EQ(row == 1, now[row].pixels != before[k][row].pixels) << "row " << row;
                EXPECT_EQ(row == 1, now[row].red > 0) << "row " << row;
            }
            // Bold: more red than before.
            EXPECT_GT(now[1].red, before[k][1].red);
        }
        // A click below the rows clears the selection: every row as before.
        w32test::click(heading, at.x, rows * h + h / 2);
        w32test::pump();
        ASSERT_FALSE(v.get_table_painter().is_selected(1));
        for (std::size_t k = 0; k < 2; ++k) {
            std::vector<Row> now = seen(kinds[k]);
            for (std::size_t row = 0; row < now.size(); ++row) {
                EXPECT_TRUE(now[row].pixels == before[k][row].pixels) << "row " << row;
            }
        }
    }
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

// The rank column, the name column or both dragged shut: the pages print
// what they printed with the columns open, less what stood in the closed
// ones, every text right of them moved left by their printed widths and
// still in its colour; the text file drops their characters from each line
// of the table.
TEST_F(Team_table_test, AClosedColumnShowsNothingOnPaperOrInTheFileInEveryKind)
{
    struct Case {
        const char* name;
        bool rank_closed;
        bool name_closed;
    };
    const Case cases[] = {
        {"the name column closed", false, true},
        {"the rank column closed", true, false},
        {"both closed", true, true},
    };
    Print_info all;
    all.first_round = 0;
    all.last_round = 999;
    all.first_date = Bcl_date(2000, 1, 1);
    all.last_date = Bcl_date(2099, 12, 31);
    all.include_undecided = true;
    const std::vector<Table> tables = open_every_kind();
    // Each team in a colour of its own, which its cells keep.
    for (int i = 0; i < group()->get_team_count(); ++i) {
        group()->get_team(i)->set_color(RGB(60 * i, 0, 200 - 60 * i));
    }
    for (const Table& t : tables) {
        ASSERT_NE(nullptr, t.view);
        View_team_table& v = *t.view;
        Grid_panes& panes = v.get_panes();
        const int w0 = panes.get_fixed_width(0);
        const int w1 = panes.get_fixed_width(1);
        const int hs = (panes.get_line_height() + 1) / 2;
        // At 300 dpi a 12-point line is 50 units, half of it 25.
        const int rank_units = w0 * 25 / hs;
        const int name_units = w1 * 25 / hs;
        const int rank_chars = w0 / hs;
        const int name_chars = w1 / hs;
        ASSERT_GT(rank_chars, 0);
        ASSERT_GT(name_chars, 0);
        const std::string path
            = ::testing::TempDir() + "korvalo_team_table_closed_" + std::to_string(getpid()) + "_" + t.name + ".txt";
        auto print = [&] { return texts_of(table_hosts::print_every_page(v, Bcl_printer::a4_landscape, all)); };
        auto file = [&] {
            v.write_file(path.c_str(), all);
            std::vector<std::string> lines = lines_of(bytes_of(path));
            std::remove(path.c_str());
            return lines;
        };
        const std::vector<Printed_text> open_print = print();
        const std::vector<std::string> open_file = file();
        ASSERT_GT(open_file.size(), 2u);

        for (const Case& c : cases) {
            SCOPED_TRACE(t.name + ", " + c.name);
            header_notify(v, t.header_id, HDN_ENDTRACKA, 0, c.rank_closed ? 0 : w0);
            header_notify(v, t.header_id, HDN_ENDTRACKA, 1, c.name_closed ? 0 : w1);
            ASSERT_EQ(c.rank_closed ? 0 : w0, panes.get_fixed_width(0));
            ASSERT_EQ(c.name_closed ? 0 : w1, panes.get_fixed_width(1));

            const int name_shift = c.rank_closed ? rank_units : 0;
            const int cell_shift = name_shift + (c.name_closed ? name_units : 0);
            std::vector<Printed_text> expected;
            for (auto [top, left, text, color] : open_print) {
                if (left < rank_units && is_rank_text(text)) {
                    if (c.rank_closed) {
                        continue;
                    }
                } else if (left >= rank_units && left < rank_units + name_units) {
                    if (c.name_closed) {
                        continue;
                    }
                    left -= name_shift;
                } else if (left >= rank_units + name_units) {
                    left -= cell_shift;
                }
                expected.emplace_back(top, left, text, color);
            }
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(expected, print());

            const std::size_t cut_at = c.rank_closed ? 0 : static_cast<std::size_t>(rank_chars);
            const std::size_t cut
                = static_cast<std::size_t>((c.rank_closed ? rank_chars : 0) + (c.name_closed ? name_chars : 0));
            const std::size_t heading = static_cast<std::size_t>(rank_chars + name_chars);
            std::vector<std::string> expected_file;
            for (std::string line : open_file) {
                bool table_line = line.size() >= heading
                    && (line.find_first_not_of(' ') >= heading || is_rank_text(line.substr(0, rank_chars)));
                if (table_line) {
                    line.erase(cut_at, cut);
                }
                expected_file.push_back(line);
            }
            EXPECT_EQ(expected_file, file());
        }
    }
}

}  // namespace
