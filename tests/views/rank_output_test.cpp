// The standings in a text file and on paper: the file byte for byte against
// golden files (games behind, adjustment lines, names cut to the column),
// a file that cannot be written, and the pages on a recording printer
// (rows split over pages, the fit choices, the line height's floor).

#include <fstream>
#include <memory>
#include <sstream>

#include "model/print_info.h"
#include "platform/testing.h"
#include "support/table_hosts.h"
#include "tests/standings/standings_fixture.h"
#include "tests/written_files.h"
#include "views/schedule_rank/cld_painter_rank.h"
#include "window/bcl_printer.h"

namespace {

using table_hosts::Grid_host;

std::string scratch(const char* name)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string("/tmp/korvalo_rank_output_") + info->name() + "_" + name;
}

class Rank_output_test : public Standings_test {
protected:
    void SetUp() override
    {
        Standings_test::SetUp();
        w32test::use_null_backend();
        w32test::reset();
        // 300 dpi: 12-point lines are 50 units; a B5 landscape page holds
        // 2000 units down, 40 lines.
        w32test::set_printers({{"Laser", "lpt:", true, 300}});
    }
    void TearDown() override
    {
        host_.reset();
        w32test::reset();
        Standings_test::TearDown();
    }

    Grid_host& open(const Sort* rule = nullptr)
    {
        host_ = std::make_unique<Grid_host>(group(), Disp_stage(), rule);
        w32test::pump();
        return *host_;
    }

    // Three teams with the win percentage first (unless `points_only`), an
    // adjustment each way, and a name longer than its column.
    void small_league(bool points_only)
    {
        // "A" and then full-width characters: the name column of 20 ends in
        // the middle of the tenth.
        const std::string long_name = "Aボルシアメンヒェングラートバッハ";
        make_group({"東京", long_name, "Osaka"},
            points_only ? std::initializer_list<int>{0} : std::initializer_list<int>{2, 0});
        set_games({played("東京-" + long_name + " 2:0"), played("Osaka-東京 1:1"), played(long_name + "-Osaka 3:1"),
            game(long_name + "-東京"), game("東京-Osaka")});
        doc().set_inc_dec_win_pts(team("Osaka"), {{0, -3, "違反"}});
        doc().set_inc_dec_win_pts(team(long_name.c_str()), {{0, 3, "ボーナス"}});
    }

    // N teams called T01, T02, ... without games, with `adjustments`
    // adjustments of the first team.
    void big_league(int n, int adjustments)
    {
        std::vector<std::string> names;
        for (int i = 1; i <= n; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "T%02d", i);
            names.push_back(name);
        }
        make_group(names, {0});
        std::vector<Inc_dec_win_pt> list;
        for (int i = 0; i < adjustments; ++i) {
            list.push_back({0, 1, "調整"});
        }
        if (adjustments > 0) {
            doc().set_inc_dec_win_pts(team("T01"), list);
        }
    }

    // Prints the first `count` pages under `choices` as one job, then closes
    // the printer.
    static void print_job(Grid_host& h, Bcl_printer& printer, const Print_info& choices, int count)
    {
        ASSERT_TRUE(printer.start_doc());
        for (int page = 0; page < count; ++page) {
            if (page > 0) {
                ASSERT_TRUE(printer.new_page());
            }
            h.painter->print_page(printer, choices, page);
        }
        ASSERT_TRUE(printer.end_doc());
        printer.close();
    }

    std::unique_ptr<Grid_host> host_;
};

}  // namespace

TEST_F(Rank_output_test, TheTextFileMatchesItsGoldenFile)
{
    struct Case {
        const char* name;
        bool points_only;
        int chosen_rule;  // -1: the configured order
        const char* golden;
    } cases[] = {
        {"win percentage first: games behind", false, -1, "rank_behind.txt"},
        {"a chosen rule still writes the games behind", false, 0, "rank_chosen_rule.txt"},
        {"points first: no games behind", true, -1, "rank_points.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        small_league(c.points_only);
        Grid_host& h = open(c.chosen_rule < 0 ? nullptr : rule(c.chosen_rule));
        std::string path = scratch(c.golden);
        h.painter->write_file(path.c_str());
        EXPECT_EQ(bytes_of(std::string(KORVALO_FIXTURES "/views/") + c.golden), bytes_of(path));
        std::remove(path.c_str());
    }
}

TEST_F(Rank_output_test, AFileThatCannotBeWrittenRaisesAndKeepsTheOldOne)
{
    small_league(false);
    Grid_host& h = open();
    EXPECT_EQ(Bcl_str("は異常です。"), message_of([&] { h.painter->write_file("/dev/full"); }));
    EXPECT_EQ(Bcl_str("は開けません。"), message_of([&] { h.painter->write_file("/nonexistent/dir/t.txt"); }));

    // A disk that fills up half way: the old file is left as it was.
    std::string path = scratch("full.txt");
    Bcl_str message;
    EXPECT_EQ("old\r\n",
        after_full_disk(path, 100, [&] { message = message_of([&] { h.painter->write_file(path.c_str()); }); }));
    EXPECT_EQ(Bcl_str("は異常です。"), message);
    std::remove(path.c_str());
}

TEST_F(Rank_output_test, FiftyTeamsOnFortyLinePagesTakeTwoPagesDown)
{
    big_league(50, 0);
    Grid_host& h = open();
    Bcl_printer printer;
    printer.set_paper(Bcl_printer::b5_landscape);
    ASSERT_TRUE(printer.open(0));
    Print_info choices;
    ASSERT_EQ(50, h.painter->get_print_line_height(printer, choices));
    ASSERT_EQ(40, printer.get_page_height() / 50);
    EXPECT_EQ(1, h.painter->get_pages_across(printer, 50));
    ASSERT_EQ(2, h.painter->get_print_page_count(printer, choices));
    ASSERT_NO_FATAL_FAILURE(print_job(h, printer, choices, 2));

    ASSERT_EQ(1u, w32test::print_jobs().size());
    const auto& pages = w32test::print_jobs()[0].pages;
    ASSERT_EQ(2u, pages.size());
    // Page 1: the title, the headings, then T01 to T38 from the third line.
    const w32test::Printed_item* title = pages[0].find_text("順位表－G1(総合)");
    ASSERT_NE(nullptr, title);
    EXPECT_EQ(0, title->rect.top);
    ASSERT_NE(nullptr, pages[0].find_text("試合数"));
    EXPECT_EQ(50, pages[0].find_text("試合数")->rect.top);
    ASSERT_NE(nullptr, pages[0].find_text("T01"));
    EXPECT_EQ(100, pages[0].find_text("T01")->rect.top);
    ASSERT_NE(nullptr, pages[0].find_text("T38"));
    EXPECT_EQ(100 + 37 * 50, pages[0].find_text("T38")->rect.top);
    EXPECT_EQ(nullptr, pages[0].find_text("T39"));
    // Page 2: T39 to T50 from the top, without title or headings.
    EXPECT_EQ(nullptr, pages[1].find_text("順位表－G1(総合)"));
    EXPECT_EQ(nullptr, pages[1].find_text("試合数"));
    ASSERT_NE(nullptr, pages[1].find_text("T39"));
    EXPECT_EQ(0, pages[1].find_text("T39")->rect.top);
    ASSERT_NE(nullptr, pages[1].find_text("T50"));
    EXPECT_EQ(11 * 50, pages[1].find_text("T50")->rect.top);
    EXPECT_EQ(50, pages[1].find_text("T50")->font_height);
}

TEST_F(Rank_output_test, AdjustmentLinesGoOnToAPageOfTheirOwn)
{
    // 38 teams fill the first page; the adjustment heading and its two
    // lines start at the top of the second.
    big_league(38, 2);
    Grid_host& h = open();
    Bcl_printer printer;
    printer.set_paper(Bcl_printer::b5_landscape);
    ASSERT_TRUE(printer.open(0));
    Print_info choices;
    ASSERT_EQ(2, h.painter->get_print_page_count(printer, choices));
    ASSERT_NO_FATAL_FAILURE(print_job(h, printer, choices, 2));
    const auto& pages = w32test::print_jobs()[0].pages;
    EXPECT_EQ(nullptr, pages[0].find_text("※勝点増減"));
    EXPECT_EQ((std::vector<std::string>{"※勝点増減", "T01  1  調整", "T01  1  調整"}), pages[1].texts());
    EXPECT_EQ(0, pages[1].items[0].rect.top);
    EXPECT_EQ(100, pages[1].items[2].rect.top);
}

TEST_F(Rank_output_test, TheFitChoicesShrinkOnlyWhatDoesNotFit)
{
    big_league(50, 1);
    Grid_host& h = open();
    Bcl_printer printer;
    printer.set_paper(Bcl_printer::b5_landscape);
    ASSERT_TRUE(printer.open(0));
    struct Case {
        const char* name;
        bool across;
        bool down;
        int line_height;
        int pages;
    } cases[] = {
        {"no fitting", false, false, 50, 2},
        // The table is one page wide already.
        {"across on a table that fits across", true, false, 50, 2},
        // 50 teams, the heading and one adjustment, two lines of title and
        // headings: 2000 / 54.
        {"down", false, true, 2000 / 54, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Print_info choices;
        choices.fit_across = c.across;
        choices.fit_down = c.down;
        EXPECT_EQ(c.line_height, h.painter->get_print_line_height(printer, choices));
        EXPECT_EQ(c.pages, h.painter->get_print_page_count(printer, choices));
    }
    printer.close();

    // A page too small for the table's width at 12 points: the columns
    // shrink to one page across.
    w32test::set_printers({{"Tiny", "lpt:", true, 30}});
    Bcl_printer tiny;
    tiny.set_paper(Bcl_printer::b5_portrait);
    ASSERT_TRUE(tiny.open(0));
    Print_info across;
    EXPECT_GT(h.painter->get_pages_across(tiny, h.painter->get_print_line_height(tiny, across)), 1);
    across.fit_across = true;
    int lh = h.painter->get_print_line_height(tiny, across);
    EXPECT_EQ(1, h.painter->get_pages_across(tiny, lh));

    // However many rows, never below 2 units.
    big_league(300, 0);
    Grid_host& many = open();
    Print_info down;
    down.fit_down = true;
    EXPECT_EQ(2, many.painter->get_print_line_height(tiny, down));
    tiny.close();
}
