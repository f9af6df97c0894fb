// The forecast tables in text files and on paper: the three files byte for
// byte against golden files, a file that cannot be written (reported, the
// old one left), the pages on a recording printer (the probability table's
// eight heading lines and its rows split over page rows, the number tables'
// pages across and down, the fit choices, figures that are not exact
// underlined), and a table printed to a PDF file through the print command.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/output/output_command.h"
#include "app/output/print_command.h"
#include "foundation/cp932.h"
#include "model/exception.h"
#include "model/print_info.h"
#include "resources/resource.h"
#include "tests/pdf_tools.h"
#include "tests/views/forecast_fixture.h"
#include "tests/views/pdf_printing.h"
#include "tests/views/table_outputs.h"
#include "tests/written_files.h"
#include "window/bcl_printer.h"

namespace {

class Forecast_output_test : public Forecast_views_test {
protected:
    std::string scratch(const std::string& name) const
    {
        return ::testing::TempDir() + "korvalo_forecast_output_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid()) + "_"
            + name;
    }

    // N teams called T01, T02, ... without a game.
    static void big_league(int n)
    {
        std::vector<std::string> names;
        for (int i = 1; i <= n; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "T%02d", i);
            names.push_back(name);
        }
        make_group(names, {0});
    }

    // Every page of the table under the choices, as one job; the job.
    static const w32test::Print_job& print(View& table, int paper, const Print_info& choices = Print_info())
    {
        return table_hosts::print_every_page(table, paper, choices);
    }
};

TEST_F(Forecast_output_test, TheTextFilesMatchTheirGoldenFiles)
{
    small_league();
    doc().get_conf().set_home_name("本拠");
    auto task = probability(1000, 3, 10);
    View_probability* p = open_probability(*task);
    View_forecast* tables[] = {p, open_clinch(), open_elimination()};
    const char* goldens[] = {"forecast_probability.txt", "forecast_clinch.txt", "forecast_elimination.txt"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(goldens[k]);
        std::string path = scratch(goldens[k]);
        tables[k]->write_file(path.c_str(), Print_info());
        EXPECT_EQ(bytes_of(std::string(KORVALO_FIXTURES "/views/") + goldens[k]), bytes_of(path));
        std::remove(path.c_str());
    }
}

TEST_F(Forecast_output_test, NotExactFiguresAreMarkedInTheFileAndUnderlinedOnPaper)
{
    if (!english_season_cut()) {
        GTEST_SKIP() << "the shared season file is not on this machine";
    }
    View_clinch_number* clinch = open_clinch();
    View_elimination_number* elimination = open_elimination();
    int all_inexact = 0;
    for (View_forecast* v : std::vector<View_forecast*>{clinch, elimination}) {
        auto& p = static_cast<Cld_painter_number&>(v->painter());
        SCOPED_TRACE(p.make_title().c_str());
        int inexact = 0;
        std::string marks;
        for (int i = 0; i < 20; ++i) {
            for (const Number_rec& cell : p.find_results(p.get_ranking().get_team(i))->cells) {
                inexact += !cell.exact;
                marks += cell.exact ? ' ' : '*';
            }
        }
        // In the file each cell is 11 characters, its mark the last.
        std::string path = scratch("numbers.txt");
        v->write_file(path.c_str(), Print_info());
        std::istringstream lines(bytes_of(path));
        std::remove(path.c_str());
        std::string line;
        std::getline(lines, line);
        std::getline(lines, line);
        std::string found;
        for (int i = 0; i < 20 && std::getline(lines, line); ++i) {
            ASSERT_EQ('\r', line.back());
            line.pop_back();
            // The rank and name columns are 5 and 20 characters wide.
            ASSERT_EQ(25u + 11u * 19u, line.size()) << line;
            for (std::size_t c = 0; c < 19; ++c) {
                found += line[25 + 11 * c + 10];
            }
        }
        EXPECT_EQ(marks, found);

        // On paper each underlined figure is one that is not exact.
        const w32test::Print_job& job = print(*v, Bcl_printer::a4_landscape);
        int underlined = 0;
        for (const w32test::Printed_page& page : job.pages) {
            for (const w32test::Printed_item& item : page.items) {
                underlined += item.kind == w32test::Printed_item::Kind::text && item.underline;
            }
        }
        EXPECT_EQ(inexact, underlined);
        all_inexact += inexact;
    }
    EXPECT_GT(all_inexact, 0) << "the season has figures the forecast cannot confirm over every outcome";
}

TEST_F(Forecast_output_test, AFileThatCannotBeWrittenIsReportedAndTheOldOneStays)
{
    small_league();
    View_clinch_number* clinch = open_clinch();
    std::vector<std::string> boxes;
    auto run = [&](const std::string& target) { boxes = table_hosts::output_to(*clinch, *clinch, target); };
    run("/dev/full");
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ("/dev/fullは異常です。|Korvalo", boxes.back());
    // A file that cannot be made at all (the chooser itself refuses a
    // folder that is not there).
    try {
        clinch->write_file("/nonexistent/folder/clinch.txt", Print_info());
        ADD_FAILURE() << "written";
    } catch (const Exception& e) {
        EXPECT_EQ("は開けません。", std::string(e.get_message().c_str()));
    }

    std::string txt = scratch("clinch.txt");
    EXPECT_EQ("old\r\n", after_full_disk(txt, 100, [&] { run(txt); }));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(txt + "は異常です。|Korvalo", boxes.back());
    run(txt);
    EXPECT_EQ(0u, bytes_of(txt).find("クリンチナンバー－G1(総合)\r\n"));
    std::remove(txt.c_str());
}

TEST_F(Forecast_output_test, TheProbabilityTablePrintsItsHeadingLinesAndSplitsItsRows)
{
    // 300 dpi: 12-point lines of 50 units, 40 lines on a B5 landscape page.
    for (int n : {30, 40}) {
        SCOPED_TRACE(n);
        big_league(n);
        auto task = probability(10);
        View_probability* v = open_probability(*task);
        ASSERT_NE(nullptr, v);
        const Cld_painter_probability& p = v->get_painter();
        Bcl_printer printer;
        printer.set_paper(Bcl_printer::b5_landscape);
        ASSERT_TRUE(printer.open(0));
        ASSERT_EQ(50, p.get_print_line_height(printer, Print_info()));
        ASSERT_EQ(40, printer.get_page_height() / 50);
        int across = p.get_pages_across(printer, 50);
        EXPECT_EQ(n == 30 ? 1 : 2, p.get_pages_down(printer, 50));
        printer.close();

        const w32test::Print_job& job = print(*v, Bcl_printer::b5_landscape);
        ASSERT_EQ(static_cast<std::size_t>(across * (n == 30 ? 1 : 2)), job.pages.size());
        const w32test::Printed_page& first = job.pages[0];
        const char* heading[] = {"確率－G1(総合)", "引き分け確率：10％", "ホーム有利度：なし（50%）",
            "現在成績考慮：しない", "過去対戦成績考慮：しない", "試行回数：10回"};
        for (int line = 0; line < 6; ++line) {
            const w32test::Printed_item* item = first.find_text(heading[line]);
            ASSERT_NE(nullptr, item) << heading[line];
            EXPECT_EQ(line * 50, item->rect.top);
        }
        ASSERT_NE(nullptr, first.find_text("   1位"));
        EXPECT_EQ(7 * 50, first.find_text("   1位")->rect.top);
        ASSERT_NE(nullptr, first.find_text("T01"));
        EXPECT_EQ(8 * 50, first.find_text("T01")->rect.top);
        // Nobody plays: every team shares first place in every season.
        ASSERT_NE(nullptr, first.find_text("100.0%"));
        EXPECT_EQ(8 * 50, first.find_text("100.0%")->rect.top);
        EXPECT_EQ(nullptr, first.find_text("T33"));
        if (n == 40) {
            // The second page row starts with the 33rd team, without headings.
            const w32test::Printed_page& below = job.pages[static_cast<std::size_t>(across)];
            ASSERT_NE(nullptr, below.find_text("T33"));
            EXPECT_EQ(0, below.find_text("T33")->rect.top);
            EXPECT_EQ(nullptr, below.find_text("確率－G1(総合)"));
            EXPECT_EQ(nullptr, below.find_text("   1位"));
        }
        // The last page across: the last ranks' headings, no title, no names.
        ASSERT_GT(across, 1);
        const w32test::Printed_page& right = job.pages[static_cast<std::size_t>(across - 1)];
        EXPECT_EQ(nullptr, right.find_text("確率－G1(総合)"));
        EXPECT_EQ(nullptr, right.find_text("T01"));
        EXPECT_NE(nullptr, right.find_text(format_number("%4d位", n).c_str()));
        EXPECT_EQ(nullptr, first.find_text(format_number("%4d位", n).c_str()));
        DestroyWindow(v->get_hwnd());
        w32test::pump();
    }
}

TEST_F(Forecast_output_test, TheNumberTablesSplitOverPagesAcrossAndDownAndFitWhenAsked)
{
    big_league(50);
    View_clinch_number* v = open_clinch();
    ASSERT_NE(nullptr, v);
    Cld_painter_number& p = v->get_painter();
    Bcl_printer printer;
    printer.set_paper(Bcl_printer::b5_landscape);
    ASSERT_TRUE(printer.open(0));
    int across = p.get_pages_across(printer, 50);
    ASSERT_GT(across, 1);
    EXPECT_EQ(2, p.get_pages_down(printer, 50)) << "52 lines on pages of 40";
    // Fit down: the title, the headings and 50 rows on one page.
    Print_info down;
    down.fit_down = true;
    EXPECT_EQ(printer.get_page_height() / 52, p.get_print_line_height(printer, down));
    EXPECT_EQ(across > 1 ? p.get_pages_across(printer, printer.get_page_height() / 52) : 1,
        p.get_print_page_count(printer, down));
    // Fit across: one page wide.
    Print_info fit_across;
    fit_across.fit_across = true;
    int d = p.get_print_line_height(printer, fit_across);
    EXPECT_LT(d, 50);
    EXPECT_EQ(1, p.get_pages_across(printer, d));
    printer.close();

    const w32test::Print_job& job = print(*v, Bcl_printer::b5_landscape);
    ASSERT_EQ(static_cast<std::size_t>(2 * across), job.pages.size());
    // Page 0: title and headings, T01 on the third line; page 1 the right
    // part of the first page row, headings only; page `across` the left
    // part of the second, from the 39th team on.
    const w32test::Printed_page& first = job.pages[0];
    ASSERT_NE(nullptr, first.find_text("クリンチナンバー－G1(総合)"));
    ASSERT_NE(nullptr, first.find_text("   1位決定"));
    EXPECT_EQ(50, first.find_text("   1位決定")->rect.top);
    ASSERT_NE(nullptr, first.find_text("T01"));
    EXPECT_EQ(100, first.find_text("T01")->rect.top);
    ASSERT_NE(nullptr, first.find_text("○")) << "every team level: every rank certain";
    const w32test::Printed_page& right = job.pages[1];
    EXPECT_EQ(nullptr, right.find_text("クリンチナンバー－G1(総合)"));
    EXPECT_EQ(nullptr, right.find_text("T01"));
    EXPECT_EQ(nullptr, right.find_text("   1位決定"));
    const w32test::Printed_page& below = job.pages[static_cast<std::size_t>(across)];
    EXPECT_EQ(nullptr, below.find_text("クリンチナンバー－G1(総合)"));
    ASSERT_NE(nullptr, below.find_text("T39"));
    EXPECT_EQ(0, below.find_text("T39")->rect.top);
    EXPECT_EQ(nullptr, below.find_text("   1位決定"));
}

TEST_F(Forecast_output_test, TheEliminationTablePrintsToAPdfFile)
{
    small_league();
    View_elimination_number* v = open_elimination();
    std::string pdf = scratch("elimination.pdf");
    std::remove(pdf.c_str());
    w32test::set_printers({});
    print_to_pdf(*v, *v, 0, pdf);  // A4 landscape
    pdf_tools::Info info = pdf_tools::info(pdf);
    EXPECT_EQ(1, info.pages);
    EXPECT_NEAR(info.width_pt, 297 / 25.4 * 72, 1);
    std::string text = pdf_tools::page_text(pdf, 1);
    EXPECT_NE(std::string::npos, text.find(utf8("エリミネーションナンバー－G1(総合)")));
    EXPECT_NE(std::string::npos, text.find(utf8("3位消滅")));
    for (const char* name : {"A", "B", "C", "D"}) {
        EXPECT_NE(std::string::npos, text.find(name));
    }
    std::remove(pdf.c_str());
}

}  // namespace
