// The standings and the schedule through the print and file-output
// commands, as their windows run them: printed to the PDF printer and read
// back with poppler's tools, and written to a file that fails.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/output/output_command.h"
#include "app/output/output_table.h"
#include "app/output/print_command.h"
#include "foundation/cp932.h"
#include "model/print_info.h"
#include "platform/testing.h"
#include "resources/resource.h"
#include "support/frame_host.h"
#include "support/table_hosts.h"
#include "tests/file_size_limit.h"
#include "tests/foundation/test_files.h"
#include "tests/pdf_tools.h"
#include "tests/standings/standings_fixture.h"
#include "tests/views/pdf_printing.h"
#include "tests/views/table_outputs.h"
#include "tests/written_files.h"
#include "views/schedule_rank/cld_painter_rank.h"
#include "window/bcl_printer.h"

namespace {

using table_hosts::Grid_host;
using table_hosts::Rank_output;
using table_hosts::Schedule_host;
using table_hosts::Schedule_output;

class Table_output_test : public Standings_test {
protected:
    void SetUp() override
    {
        Standings_test::SetUp();
        w32test::use_null_backend();
        w32test::reset();
        ASSERT_TRUE(table_hosts::register_dtpicker_class());
        w32test::set_printers({});
        path_ = ::testing::TempDir() + "korvalo_table_output_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid());
    }
    void TearDown() override
    {
        w32test::reset();
        Standings_test::TearDown();
    }

    std::string path_;
};

}  // namespace

TEST_F(Table_output_test, TheStandingsPrintToAPdfFile)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 50; ++i) {
        names.push_back("T" + std::to_string(100 + i).substr(1));
    }
    make_group(names, {0});
    Grid_host host(group(), Disp_stage(), nullptr);
    w32test::pump();
    Rank_output table(host);
    std::string pdf = path_ + ".pdf";
    std::remove(pdf.c_str());
    // B5 landscape at the PDF printer's 600 dpi: 41 lines of 12 points, as in
    // the preview.
    print_to_pdf(host, table, 2, pdf);

    pdf_tools::Info info = pdf_tools::info(pdf);
    EXPECT_EQ(info.pages, 2);
    // The preview shows the same pages as the PDF holds.
    Bcl_printer preview;
    preview.set_paper(2);
    EXPECT_EQ(table.get_print_page_count(preview, Print_info()), info.pages);
    EXPECT_NEAR(info.width_pt, 257 / 25.4 * 72, 1);
    EXPECT_NEAR(info.height_pt, 182 / 25.4 * 72, 1);
    std::string first = pdf_tools::page_text(pdf, 1);
    std::string second = pdf_tools::page_text(pdf, 2);
    EXPECT_NE(first.find(utf8("順位表－G1(総合)")), std::string::npos);
    EXPECT_NE(first.find(utf8("試合数")), std::string::npos);
    EXPECT_NE(first.find("T39"), std::string::npos);
    EXPECT_EQ(first.find("T40"), std::string::npos);
    EXPECT_EQ(second.find(utf8("順位表")), std::string::npos);
    EXPECT_NE(second.find("T50"), std::string::npos);
    // The title stands in ink at the top left of the first page.
    pdf_tools::Picture pic = pdf_tools::picture(pdf, 1, 50);
    ASSERT_GT(pic.width, 0);
    EXPECT_GT(pic.dark_in(0, 0, pic.width / 3, 40), 20);
    std::remove(pdf.c_str());
}

TEST_F(Table_output_test, TheSchedulePrintsToAPdfFile)
{
    make_groups({{"Tigers", "Lions", "Hawks"}});
    std::vector<Game> games;
    for (int r = 1; r <= 3; ++r) {
        Game g = game(r == 2 ? "Lions-Hawks" : "Tigers-Lions");
        g.set_round(Round(r));
        g.set_date(Date(Bcl_date(2024, 4, r * 7)));
        games.push_back(g);
    }
    doc().set_games(games);
    Schedule_host host(doc().get_group(0), 0);
    w32test::pump();
    Schedule_output table(host);
    std::string pdf = path_ + ".pdf";
    std::remove(pdf.c_str());
    print_to_pdf(host, table, 1, pdf);  // A4 portrait

    pdf_tools::Info info = pdf_tools::info(pdf);
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(info.width_pt, 210 / 25.4 * 72, 1);
    EXPECT_NEAR(info.height_pt, 297 / 25.4 * 72, 1);
    std::string text = pdf_tools::page_text(pdf, 1);
    EXPECT_NE(text.find(utf8("日程表－G1(総合・節順)")), std::string::npos);
    EXPECT_NE(text.find(utf8("第3節")), std::string::npos);
    EXPECT_NE(text.find("Hawks"), std::string::npos);
    std::remove(pdf.c_str());
}

TEST_F(Table_output_test, AFailedWriteIsShownAndLeavesTheOldFile)
{
    make_group({"A", "B"}, {0});
    Grid_host host(group(), Disp_stage(), nullptr);
    w32test::pump();
    Rank_output table(host);
    std::vector<std::string> boxes;
    auto run = [&](const std::string& target) { boxes = table_hosts::output_to(host, table, target); };

    run("/dev/full");
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "/dev/fullは異常です。|Korvalo");

    // A disk that fills up half way: the old file stays as it was.
    std::string txt = path_ + ".txt";
    EXPECT_EQ("old\r\n", after_full_disk(txt, 100, [&] { run(txt); }));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), txt + "は異常です。|Korvalo");

    // With room on the disk the table replaces it.
    run(txt);
    EXPECT_EQ(boxes.size(), 1u);  // the question only
    EXPECT_EQ(bytes_of(txt).substr(0, 6), "順位表");
    std::remove(txt.c_str());
}

// The standings printed to a PDF file over an old one on a disk that fills
// up: the file's path and why, as the text file says it, and the old file
// as it was; with room, and under the longest name the folder takes, the
// text file and the PDF file are written.
TEST_F(Table_output_test, APdfOnAFullDiskIsShownAndLeavesTheOldFile)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 20; ++i) {
        names.push_back("Club " + std::to_string(i));
    }
    make_groups({names});
    Grid_host host(group(), Disp_stage(), nullptr);
    w32test::pump();
    Rank_output table(host);
    Scratch_folder scratch("korvalo-table-output");
    const std::string& dir = scratch.get();
    ASSERT_NE(dir, "");
    std::string pdf = dir + "/standings.pdf";
    std::ofstream(pdf, std::ios::binary) << "old";
    std::vector<std::string> boxes;
    {
        File_size_limit full(8192);
        ASSERT_TRUE(full.in_force());
        print_to_pdf(host, table, 0, pdf, &boxes);
    }
    ASSERT_EQ(boxes.size(), 2u);  // the overwrite question, then the failure
    EXPECT_EQ(boxes[1], pdf + "は異常です。|Korvalo");
    EXPECT_EQ(bytes_of(pdf), "old");
    EXPECT_EQ(dir_names(dir), std::vector<std::string>{"standings.pdf"});
    std::remove(pdf.c_str());

    for (const char* extension : {".txt", ".pdf"}) {
        SCOPED_TRACE(extension);
        std::string target = dir + "/" + longest_name(extension);
        boxes.clear();
        if (std::string(extension) == ".txt") {
            boxes = table_hosts::output_to(host, table, target);
        } else {
            print_to_pdf(host, table, 0, target, &boxes);
        }
        EXPECT_TRUE(boxes.empty());
        std::string native = utf8(target);
        EXPECT_EQ(bytes_of(native).substr(0, 4), std::string(extension) == ".txt" ? "順位" : "%PDF");
        EXPECT_EQ(dir_names(dir), std::vector<std::string>{native.substr(dir.size() + 1)});
        std::remove(native.c_str());
    }
}
