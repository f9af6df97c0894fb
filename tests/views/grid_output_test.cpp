// The versus grid and the star table in text files and on paper: the files
// byte for byte against golden files (two legs, four legs, summaries; the
// three star orders, a range of rounds or dates), files that cannot be
// written, and the pages on a recording printer and the PDF printer (rows
// and columns over several pages, both fit choices, the headings of a
// stage).
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/output/print_command.h"
#include "foundation/cp932.h"
#include "model/print_info.h"
#include "support/frame_host.h"
#include "tests/pdf_tools.h"
#include "tests/standings/standings_fixture.h"
#include "tests/views/grid_fixture.h"
#include "tests/views/views_fixture.h"
#include "tests/written_files.h"
#include "window/bcl_printer.h"

namespace {

using grid_hosts::Grid_host;

class Grid_output_test : public grid_hosts::Grid_test {
protected:
    void SetUp() override
    {
        Grid_test::SetUp();
        // 300 dpi: 12-point lines are 50 units; a B5 landscape page holds
        // 2000 units down, 40 lines.
        w32test::set_printers({{"Laser", "lpt:", true, 300}});
    }

    // Three teams over two legs, a name longer than the name column, the
    // second meetings still to come.
    void two_legs()
    {
        Conf conf = points_conf();
        conf.insert_sort(0, Sort_mgr::get_instance().get_sort(0));
        make_groups({{"東京", "ボルシアメンヒェングラートバッハ", "Osaka"}}, conf);
        set_games({
            game("東京-ボルシアメンヒェングラートバッハ", RESULT_NORMAL, 2, 0),
            game("Osaka-東京", RESULT_LOTTERY_AWAY, 1, 1),
            game("ボルシアメンヒェングラートバッハ-Osaka", RESULT_EXTRA, 3, 2),
            game("ボルシアメンヒェングラートバッハ-東京"),
            game("東京-Osaka", RESULT_CANCEL),
            game("Osaka-ボルシアメンヒェングラートバッハ", RESULT_DRAW, 0, 0),
        });
    }

    void star_league() { Grid_test::star_league(12, 13); }

    // A against B twelve times (summaries), three of them to come, and once
    // against C; or A and B four times each (four legs) with C once.
    void many_legs(int meetings)
    {
        Conf conf = points_conf();
        conf.insert_sort(0, Sort_mgr::get_instance().get_sort(0));
        make_groups({{"Ａアルファ", "Ｂブラボーチャーリー", "C"}}, conf);
        std::vector<Game> games;
        for (int i = 0; i < meetings; ++i) {
            RESULT kind = i < meetings - 3 ? (i % 3 == 0 ? RESULT_DRAW : RESULT_NORMAL) : RESULT_NONE;
            games.push_back(
                game(i % 2 ? "Ｂブラボーチャーリー-Ａアルファ" : "Ａアルファ-Ｂブラボーチャーリー", kind, i % 4, 1));
        }
        games.push_back(game("C-Ａアルファ", RESULT_NORMAL, 0, 3));
        doc().set_games(games);
    }

    // N teams T01, T02 ... (N even) in one group, each pair meeting once,
    // every game still to come: N - 1 rounds in which every team plays once.
    void big_league(int n)
    {
        std::vector<std::string> names;
        for (int i = 1; i <= n; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "T%02d", i);
            names.push_back(name);
        }
        make_groups({names});
        std::vector<Game> games;
        for (int r = 0; r < n - 1; ++r) {
            for (int k = 0; k < n / 2; ++k) {
                int home = k == 0 ? 0 : 1 + (r + k - 1) % (n - 1);
                int away = 1 + (r + n - 2 - k) % (n - 1);
                games.push_back(at(names[home] + "-" + names[away], r + 1, "2024-04-06", ""));
            }
        }
        doc().set_games(games);
    }

    static Print_info rounds(int first, int last, bool undecided)
    {
        Print_info choices;
        choices.first_round = first;
        choices.last_round = last;
        choices.include_undecided = undecided;
        return choices;
    }
    static Print_info dates(const Bcl_date& first, const Bcl_date& last, bool undecided)
    {
        Print_info choices;
        choices.first_date = first;
        choices.last_date = last;
        choices.include_undecided = undecided;
        return choices;
    }

    // The first `count` pages under `choices` as one job.
    void print_job(Bcl_printer& printer, const Print_info& choices, int count)
    {
        ASSERT_TRUE(printer.start_doc());
        for (int page = 0; page < count; ++page) {
            if (page > 0) {
                ASSERT_TRUE(printer.new_page());
            }
            host_->painter->print_page(printer, choices, page);
        }
        ASSERT_TRUE(printer.end_doc());
        printer.close();
    }
};

}  // namespace

TEST_F(Grid_output_test, TheTextFilesMatchTheirGoldenFiles)
{
    Group* (*g)() = [] { return Data_mgr::get_instance().get_group(0); };
    struct Case {
        const char* golden;
        std::function<void()> league;
        std::function<Grid_host::Factory()> table;
        Print_info choices;
    } cases[] = {
        {"versus_two_legs.txt", [&] { two_legs(); }, [&] { return grid_hosts::versus(g()); }, Print_info()},
        {"versus_stage.txt", [&] { two_legs(); }, [&] { return grid_hosts::versus(g(), Disp_stage(1, 1)); },
            Print_info()},
        {"versus_four_legs.txt", [&] { many_legs(4); }, [&] { return grid_hosts::versus(g()); }, Print_info()},
        {"versus_summary.txt", [&] { many_legs(12); }, [&] { return grid_hosts::versus(g()); }, Print_info()},
        {"star_round.txt", [&] { star_league(); }, [&] { return grid_hosts::star(g(), 0); }, rounds(1, 99, true)},
        {"star_round_date.txt", [&] { star_league(); }, [&] { return grid_hosts::star(g(), 2); },
            rounds(12, 13, false)},
        {"star_date.txt", [&] { star_league(); }, [&] { return grid_hosts::star(g(), 1); },
            dates(Bcl_date(2024, 4, 6), Bcl_date(2024, 4, 24), true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        doc().reset();
        c.league();
        open(c.table());
        std::string path = temp_path(c.golden);
        host_->painter->write_file(path.c_str(), c.choices);
        EXPECT_EQ(bytes_of(std::string(KORVALO_FIXTURES "/views/") + c.golden), bytes_of(path));
        std::remove(path.c_str());
    }
}

TEST_F(Grid_output_test, AFileThatCannotBeWrittenRaisesAndKeepsTheOldOne)
{
    two_legs();
    for (int order : {-1, 0}) {
        SCOPED_TRACE(order);
        open(order < 0 ? grid_hosts::versus(doc().get_group(0)) : grid_hosts::star(doc().get_group(0), order));
        Cld_painter_grid& p = *host_->painter;
        Print_info all = rounds(0, 999, true);
        EXPECT_EQ(Bcl_str("は異常です。"), message_of([&] { p.write_file("/dev/full", all); }));
        EXPECT_EQ(Bcl_str("は開けません。"), message_of([&] { p.write_file("/nonexistent/dir/t.txt", all); }));
        // A disk that fills up half way: the old file is left as it was.
        std::string path = temp_path("full.txt");
        Bcl_str message;
        EXPECT_EQ("old\r\n",
            after_full_disk(path, 60, [&] { message = message_of([&] { p.write_file(path.c_str(), all); }); }));
        EXPECT_EQ(Bcl_str("は異常です。"), message);
        std::remove(path.c_str());
    }
}

TEST_F(Grid_output_test, RowsAndColumnsRunOverPagesAcrossThenDown)
{
    // Forty teams, one meeting each: 40 columns of three half-widths at 25
    // units, after a rank of 125 and a name of 500, make two pages across
    // (3625 units on a narrower page); 40 rows, the title and three heading lines make two
    // pages down (40 lines each).
    big_league(40);
    open(grid_hosts::versus(doc().get_group(0)));
    auto& p = static_cast<Cld_painter_versus&>(*host_->painter);
    Bcl_printer printer;
    printer.set_paper(Bcl_printer::b5_landscape);
    ASSERT_TRUE(printer.open(0));
    Print_info choices;
    ASSERT_EQ(50, p.get_print_line_height(printer, choices));
    EXPECT_EQ(2, p.get_pages_across(printer, 50));
    EXPECT_EQ(2, p.get_pages_down(printer, 50));
    ASSERT_EQ(4, p.get_print_page_count(printer, choices));
    ASSERT_NO_FATAL_FAILURE(print_job(printer, choices, 4));
    const auto& pages = w32test::print_jobs()[0].pages;
    ASSERT_EQ(4u, pages.size());
    const int lh = 50;
    const int half = 25;
    // Page 0: the title, the upright names from line 1, the rows from line 4.
    const w32test::Printed_item* title = pages[0].find_text("対戦表－G1(総合)");
    ASSERT_NE(nullptr, title);
    EXPECT_EQ(0, title->rect.top);
    const w32test::Printed_item* first = pages[0].find_text("T01");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(4 * lh, first->rect.top);
    EXPECT_EQ(125, first->rect.left) << "the name after the rank";
    EXPECT_NE(nullptr, pages[0].find_text("T36"));
    EXPECT_EQ(nullptr, pages[0].find_text("T37")) << "40 lines: the title, three headings, 36 teams";
    // The first column's mark of T02 against T01, from the left of the
    // first column (125 + 500).
    int marks_on_first = 0;
    for (const auto& item : pages[0].items) {
        if (item.text == "－" && item.rect.top == 5 * lh) {
            ++marks_on_first;
            EXPECT_EQ(0, (item.rect.left - 625) % (3 * half));
        }
    }
    EXPECT_GT(marks_on_first, 0);
    // Page 1: the columns that did not fit, from the left edge; no rank,
    // no name, no title, but the headings.
    EXPECT_EQ(nullptr, pages[1].find_text("対戦表－G1(総合)"));
    EXPECT_EQ(nullptr, pages[1].find_text("T01"));
    bool at_left = false;
    for (const auto& item : pages[1].items) {
        at_left = at_left || (item.text == "－" && item.rect.left == 0);
    }
    EXPECT_TRUE(at_left);
    // Page 2: T37 to T40 from the top, with their names.
    const w32test::Printed_item* next = pages[2].find_text("T37");
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(0, next->rect.top);
    EXPECT_NE(nullptr, pages[2].find_text("T40"));
    EXPECT_EQ(nullptr, pages[2].find_text("T01"));
}

TEST_F(Grid_output_test, ThePrintedTitleShowsTheGroupsNameAsItStands)
{
    struct Case {
        const char* name;
        const char* group;
        bool star;
        const char* title;
    } cases[] = {
        {"versus, an ampersand between words", "Kent & Sussex", false, "対戦表－Kent & Sussex(総合)"},
        {"versus, two ampersands", "R&&D", false, "対戦表－R&&D(総合)"},
        {"star, an ampersand before a letter", "A&B", true, "星取表－A&B(総合・節順)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_.reset();
        doc().reset();
        star_league();
        doc().get_group(0)->set_name(c.group);
        open(c.star ? grid_hosts::star(doc().get_group(0), 0) : grid_hosts::versus(doc().get_group(0)));
        ASSERT_EQ(c.title, std::string(host_->painter->make_title().c_str()));
        Bcl_printer printer;
        ASSERT_TRUE(printer.open(0));
        ASSERT_NO_FATAL_FAILURE(print_job(printer, Print_info(), 1));
        const w32test::Printed_item* title = w32test::print_jobs().back().pages.at(0).find_text(c.title);
        ASSERT_NE(nullptr, title);
        EXPECT_EQ(0, title->rect.left);
        EXPECT_FALSE(title->underline);
    }
}

TEST_F(Grid_output_test, TheFitChoicesShrinkOnlyWhatDoesNotFit)
{
    big_league(40);
    struct Case {
        const char* name;
        bool across;
        bool down;
        int line_height;
        int pages;
    };
    // Columns of three half-widths, 40 in the versus grid (one per team) and
    // 39 in the star table (one per round), after a rank and a name of 5
    // and 20: 5 + 1 + 20 + 1 + 40 * 3 - 1 = 146 (143) on the page's width.
    // Down: 40 teams, the title and three heading lines.
    for (int order : {-1, 0}) {
        SCOPED_TRACE(order);
        open(order < 0 ? grid_hosts::versus(doc().get_group(0)) : grid_hosts::star(doc().get_group(0), order));
        Bcl_printer printer;
        printer.set_paper(Bcl_printer::b5_landscape);
        ASSERT_TRUE(printer.open(0));
        const int across = 2 * (printer.get_page_width() / (order < 0 ? 146 : 143));
        const int down = printer.get_page_height() / 44;
        ASSERT_LT(across, down) << "the width shrinks the lines more than the rows";
        const Case cases[] = {
            {"no fitting", false, false, 50, 4},
            {"across", true, false, across, 1},
            {"down", false, true, down, 2},
            {"both: the rows fit once the width is fitted", true, true, across, 1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Print_info choices = rounds(0, 999, true);
            choices.fit_across = c.across;
            choices.fit_down = c.down;
            EXPECT_EQ(c.line_height, host_->painter->get_print_line_height(printer, choices));
            EXPECT_EQ(c.pages, host_->painter->get_print_page_count(printer, choices));
        }
    }
}

TEST_F(Grid_output_test, AStagesPagesNumberItsRoundsFromOneAndItsFileWithTheSeasons)
{
    star_league();
    // The stage of the first meetings: rounds 1, 12 and 13.
    open(grid_hosts::star(doc().get_group(0), 0, Disp_stage(1, 0)));
    Bcl_printer printer;
    printer.set_paper(Bcl_printer::b5_landscape);
    ASSERT_TRUE(printer.open(0));
    Print_info choices = rounds(1, 99, false);
    ASSERT_EQ(1, host_->painter->get_print_page_count(printer, choices));
    ASSERT_NO_FATAL_FAILURE(print_job(printer, choices, 1));
    const auto& page = w32test::print_jobs()[0].pages[0];
    // Rounds 1, 12 and 13 are the stage's first, second and third: "１",
    // "２", "３" on the bottom heading line (line 3), under the title.
    std::vector<std::string> bottom;
    for (const auto& item : page.items) {
        if (item.rect.top == 3 * 50 && item.text.size() == 2) {
            bottom.push_back(item.text);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"１", "２", "３"}), bottom);
    std::string path = temp_path("stage.txt");
    host_->painter->write_file(path.c_str(), choices);
    std::string text = bytes_of(path);
    std::remove(path.c_str());
    // The file heads the same columns with the season's numbers: 12 and 13
    // have their "１" on the second heading line.
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    std::getline(lines, line);
    EXPECT_NE(std::string::npos, line.find("１"));
}

TEST_F(Grid_output_test, TheVersusGridPrintsToAPdfFile)
{
    w32test::set_printers({});
    ASSERT_TRUE(table_hosts::register_dtpicker_class());
    two_legs();
    Grid_host& h = open(grid_hosts::versus(doc().get_group(0)));
    grid_hosts::Grid_output table(h);
    std::string pdf = temp_path("versus.pdf");
    std::remove(pdf.c_str());
    w32test::set_modal_script(w32test::in_turn({
        [&](HWND d) {
            HWND printers = w32test::find_control(d, IDC_PRINT_PRINTER);
            int last = static_cast<int>(w32test::combo_entries(printers).size()) - 1;
            ASSERT_GE(last, 0);
            w32test::choose_entry(d, IDC_PRINT_PRINTER, last);
            w32test::press_button(d, IDOK);
        },
        [&](HWND chooser) { w32test::choose_file(chooser, pdf); },
    }));
    run_print_command(h, table);
    w32test::set_modal_script(nullptr);
    pdf_tools::Info info = pdf_tools::info(pdf);
    EXPECT_EQ(1, info.pages);
    std::string text = pdf_tools::page_text(pdf, 1);
    EXPECT_NE(std::string::npos, text.find(utf8("対戦表－G1(総合)")));
    EXPECT_NE(std::string::npos, text.find(utf8("東京")));
    EXPECT_NE(std::string::npos, text.find("Osaka"));
    EXPECT_NE(std::string::npos, text.find(utf8("○")));
    EXPECT_NE(std::string::npos, text.find(utf8("×")));
    std::remove(pdf.c_str());
}
