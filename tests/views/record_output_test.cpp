// The record tables in a text file and on paper: the files byte for byte
// against golden files (a team with its note and adjustments, one with "&"
// in its name and a reason in local time, a head-to-head record across two
// groups), files that cannot be written, and the pages on a recording
// printer (the layout of the lines, "中止" under the score, a reason with
// "&", a summary longer than a page, the fit choices) and on the PDF
// printer, read back with pdftotext.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/output/print_command.h"
#include "foundation/cp932.h"
#include "model/print_info.h"
#include "resources/resource.h"
#include "tests/pdf_tools.h"
#include "tests/views/frame_fixture.h"
#include "tests/views/pdf_printing.h"
#include "tests/views/table_outputs.h"
#include "tests/views/views_fixture.h"
#include "tests/written_files.h"
#include "window/bcl_printer.h"

namespace {

class Record_output_test : public With_frame<Views_test> {
protected:
    void SetUp() override
    {
        With_frame<Views_test>::SetUp();
        // 300 dpi: 12-point lines are 50 units; a B5 landscape page holds
        // 2000 units down, 40 lines.
        w32test::set_printers({{"Laser", "lpt:", true, 300}});
    }

    // 東京's season: every kind of result, a cancelled game, a game without
    // a round, a long comment and an opponent's name longer than its column
    // (a half-width letter first, so that the column ends in the middle of a
    // double-byte character); a note of two lines and three adjustments.
    static void tokyo()
    {
        const std::string fukuoka = "F福岡ボルシアメンヒェングラートバッハ";
        make_groups({{"東京", "大阪", "名古屋", fukuoka}}, ranked_conf(true));
        Game first = at("東京-大阪", 1, "2024-03-02", "14:00", 9, RESULT_NORMAL, 2, 1);
        first.set_comment("晴れ");
        Game third = at("東京-" + fukuoka, 3, "2024-03-16", "13:00", 9, RESULT_DRAW, 0, 0);
        third.set_comment("前半\n後半\r\n延長なし\n");
        Game sixth = at(fukuoka + "-東京", 6, "2024-04-06", "", 9);
        sixth.set_comment("アウェイ遠征、チャーター便で移動予定");
        set_games({
            first,
            at("名古屋-" + fukuoka, 1, "2024-03-02", "14:00", 9, RESULT_NORMAL, 3, 0),
            at("名古屋-東京", 2, "2024-03-09", "19:00", 9, RESULT_EXTRA, 1, 2),
            at("大阪-" + fukuoka, 2, "2024-03-09", "19:00", 9, RESULT_DRAW, 1, 1),
            third,
            at("大阪-名古屋", 3, "2024-03-16", "13:00", 9, RESULT_NORMAL, 0, 1),
            at("大阪-東京", 4, "2024-03-23", "", 9, RESULT_CANCEL),
            at("東京-名古屋", 5, "2024-03-30", "15:00", 9, RESULT_LOTTERY_AWAY, 1, 1),
            sixth,
            at("東京-大阪", 0, "", "", 9),
        });
        team("東京")->set_note("都内のクラブ\r\n2024年昇格\r\n");
        doc().set_inc_dec_win_pts(team("東京"), {{0, -3, "違反"}, {1, 2, "返還"}, {0, 0, "記録"}});
    }

    // "C&D" with a reason holding "&", under home and away words of two
    // bytes; kick-offs abroad.
    static void ampersand()
    {
        Conf conf = ranked_conf(true);
        conf.set_home_name("ホ");
        conf.set_away_name("ア");
        make_groups({{"C&D", "X"}}, conf);
        set_games({
            at("C&D-X", 1, "2024-05-01", "20:00", 1, RESULT_NORMAL, 3, 1),
            at("X-C&D", 2, "2024-05-08", "", -3),
        });
        doc().set_inc_dec_win_pts(team("C&D"), {{0, -1, "罰金&勝点剥奪"}});
    }

    // A of G1 against X of G2: a win at home, a draw away, a cancelled game.
    static void two_groups()
    {
        make_groups({{"A", "B"}, {"X", "Y"}}, ranked_conf(true));
        set_games({
            at("A-B", 1, "2024-06-01", "12:00", 9, RESULT_NORMAL, 1, 0),
            at("X-Y", 1, "2024-06-01", "12:00", 9, RESULT_NORMAL, 0, 2),
            at("A-X", 2, "2024-06-08", "18:00", 9, RESULT_NORMAL, 1, 0),
            at("X-A", 3, "2024-06-15", "18:00", 9, RESULT_DRAW, 2, 2),
            at("A-X", 4, "2024-06-22", "18:00", 9, RESULT_CANCEL),
        });
    }

    // Prints every page of the table under `choices` as one job on the
    // recording printer, B5 landscape unless said otherwise.
    static const w32test::Print_job& print(
        View_record& v, const Print_info& choices = Print_info(), int paper = Bcl_printer::b5_landscape)
    {
        return table_hosts::print_every_page(v, paper, choices);
    }

    // The line (from 0) a text stands on, at 50 units a line; -1 when absent.
    static int line_of(const w32test::Printed_page& page, const std::string& text)
    {
        const w32test::Printed_item* item = page.find_text(text);
        return item ? static_cast<int>(item->rect.top / 50) : -1;
    }
};

}  // namespace

TEST_F(Record_output_test, TheTextFilesMatchTheirGoldenFiles)
{
    struct Case {
        const char* name;
        void (*league)();
        const char* team;
        const char* opponent;
        int time_mode;
        const char* golden;
    } cases[] = {
        {"a team with a note and adjustments", tokyo, "東京", nullptr, 0, "record_team.txt"},
        {"an ampersand in a name and a reason, in local time", ampersand, "C&D", nullptr, 1, "record_team_local.txt"},
        {"a head-to-head record across two groups", two_groups, "A", "X", 0, "record_vs_team.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc().reset();
        c.league();
        doc().set_time_mode(c.time_mode);
        View_record* v
            = c.opponent ? static_cast<View_record*>(vs_view(team(c.team), team(c.opponent))) : team_view(team(c.team));
        ASSERT_NE(nullptr, v);
        EXPECT_EQ(Output_scope::none, v->get_output_scope().get_kind());
        std::string path = temp_path(c.golden);
        // The dialog's choices play no part.
        Print_info choices;
        choices.first_round = 2;
        choices.last_round = 2;
        v->write_file(path.c_str(), choices);
        EXPECT_EQ(read_file(std::string(KORVALO_FIXTURES "/views/") + c.golden), read_file(path));
        std::remove(path.c_str());
        DestroyWindow(v->get_hwnd());
        w32test::pump();
    }
}

TEST_F(Record_output_test, TheFileFollowsTheListsOrderAndColumnWidths)
{
    tokyo();
    // The first round's game put off until after the sixth.
    Game* first = stored(0);
    Game later = *first;
    later.set_date(Date(Bcl_date(2024, 4, 10)));
    doc().change_game_schedule(first, later);
    View_team* v = team_view(team("東京"));
    ASSERT_NE(nullptr, v);
    // By date, 日付 narrowed to 11 columns (the weekday cut off), 備考 to
    // none.
    HWND header = reinterpret_cast<HWND>(v->get_list().send_message(LVM_GETHEADER, 0, 0));
    int x = v->get_list().get_column_width(0) + v->get_list().get_column_width(1) / 2;
    w32test::click(header, x, 5);
    w32test::pump();
    ASSERT_EQ(1, v->get_sort_column());
    v->get_list().send_message(LVM_SETCOLUMNWIDTH, 1, 11 * 8 + 7);
    v->get_list().send_message(LVM_SETCOLUMNWIDTH, 7, 0);
    std::string path = temp_path("sorted.txt");
    v->write_file(path.c_str(), Print_info());
    std::string text = read_file(path);
    std::remove(path.c_str());
    std::size_t table = text.find("節                   日付        時間    対戦相手");
    ASSERT_NE(std::string::npos, table);
    std::string games = text.substr(table);
    // Cells joined by one blank; the comment's empty cell keeps its blank.
    std::size_t r1
        = games.find("\r\n第1節                2024/ 4/10( 14:00   大阪                 ホーム     ○     2-1    \r\n");
    std::size_t r6
        = games.find("\r\n第6節                2024/ 4/ 6(         F福岡ボルシアメンヒ  アウェイ                 \r\n");
    std::size_t none = games.find("\r\n節未定                                   大阪");
    ASSERT_NE(std::string::npos, r1);
    ASSERT_NE(std::string::npos, r6);
    ASSERT_NE(std::string::npos, none);
    EXPECT_LT(r6, r1);
    EXPECT_LT(r1, none) << "the undated game last";
}

TEST_F(Record_output_test, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept)
{
    tokyo();
    View_team* v = team_view(team("東京"));
    ASSERT_NE(nullptr, v);
    EXPECT_EQ(Bcl_str("は開けません。"), message_of([&] { v->write_file("/nonexistent/dir/t.txt", Print_info()); }));
    EXPECT_EQ(Bcl_str("は異常です。"), message_of([&] { v->write_file("/dev/full", Print_info()); }));

    // A disk that fills up half way.
    std::string path = temp_path("full.txt");
    Bcl_str message;
    EXPECT_EQ("old\r\n",
        after_full_disk(path, 200, [&] { message = message_of([&] { v->write_file(path.c_str(), Print_info()); }); }));
    EXPECT_EQ(Bcl_str("は異常です。"), message);
    std::remove(path.c_str());
}

TEST_F(Record_output_test, APageHoldsTheSummaryAndTheTableLineByLine)
{
    tokyo();
    View_team* v = team_view(team("東京"));
    ASSERT_NE(nullptr, v);
    const w32test::Print_job& job = print(*v);
    ASSERT_EQ(1u, job.pages.size());
    const w32test::Printed_page& page = job.pages[0];
    // Note N = 2, adjustments A = 4: the table's headings on line N + A + 8.
    struct Case {
        const char* text;
        int line;
        int x;  // in half units of 25
    } cases[] = {
        {"チーム戦績－東京(総合)", 0, 0},
        {"都内のクラブ", 1, 2},
        {"2024年昇格", 2, 2},
        {"試合数", 3, 10},
        {"勝率", 3, 10 + 32 + 1},
        {"得失点差", 3, 10 + 48},
        {"ホーム", 4, 0},
        {"アウェイ", 5, 0},
        {"合計", 6, 0},
        {"※勝点増減", 7, 0},
        {"-3  違反", 8, 0},
        {"2  返還", 9, 0},
        {"0  記録", 10, 0},
        {"節", 14, 0},
        {"対戦相手", 14, 20 + 1 + 18 + 1 + 7 + 1},
        {"第1節", 15, 0},
        {"節未定", 21, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const w32test::Printed_item* item = page.find_text(c.text);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(c.line * 50, item->rect.top);
        EXPECT_EQ(c.x * 25, item->rect.left);
        EXPECT_EQ(50, item->font_height);
    }
    // The rank line two lines below the last adjustment.
    std::vector<int> rank_lines;
    for (const w32test::Printed_item& item : page.items) {
        if (item.text.rfind("順位 ", 0) == 0) {
            rank_lines.push_back(static_cast<int>(item.rect.top / 50));
        }
    }
    EXPECT_EQ(std::vector<int>{12}, rank_lines);
    // The cancelled game: "中止" under 得点, nothing under 結果.
    const w32test::Printed_item* cancelled = page.find_text("中止");
    ASSERT_NE(nullptr, cancelled);
    EXPECT_EQ(18 * 50, cancelled->rect.top);
    const w32test::Printed_item* score = page.find_text("2-1");
    ASSERT_NE(nullptr, score);
    EXPECT_EQ(score->rect.left, cancelled->rect.left);
}

TEST_F(Record_output_test, AReasonWithAnAmpersandPrintsAsItStands)
{
    ampersand();
    View_team* v = team_view(team("C&D"));
    ASSERT_NE(nullptr, v);
    const w32test::Print_job& job = print(*v);
    ASSERT_EQ(1u, job.pages.size());
    EXPECT_NE(nullptr, job.pages[0].find_text("-1  罰金&勝点剥奪"));
    EXPECT_NE(nullptr, job.pages[0].find_text("チーム戦績－C&D(総合)"));
}

TEST_F(Record_output_test, ASummaryLongerThanAPageGoesOnDownTheNextPage)
{
    tokyo();
    // 45 note lines: the title and 39 of them on the first page row.
    std::string note;
    for (int i = 1; i <= 45; ++i) {
        note += "メモ" + std::to_string(i) + "\r\n";
    }
    team("東京")->set_note(note.c_str());
    doc().notify(true);
    View_team* v = team_view(team("東京"));
    ASSERT_NE(nullptr, v);
    const w32test::Print_job& job = print(*v);
    // 45 + 4 + 9 lines before the 7 games: 65 lines, two page rows.
    ASSERT_EQ(2u, job.pages.size());
    EXPECT_EQ(39, line_of(job.pages[0], "メモ39"));
    EXPECT_EQ(0, line_of(job.pages[1], "メモ40"));
    EXPECT_EQ(5, line_of(job.pages[1], "メモ45"));
    EXPECT_EQ(6, line_of(job.pages[1], "試合数"));
    EXPECT_EQ(9, line_of(job.pages[1], "合計"));
    EXPECT_EQ(10, line_of(job.pages[1], "※勝点増減"));
    EXPECT_EQ(17, line_of(job.pages[1], "節"));
    EXPECT_EQ(18, line_of(job.pages[1], "第1節"));
    EXPECT_EQ(nullptr, job.pages[0].find_text("合計"));
}

TEST_F(Record_output_test, TheFitChoicesShrinkOnlyWhatDoesNotFit)
{
    two_groups();
    View_vs_team* v = vs_view(team("A"), team("X"));
    ASSERT_NE(nullptr, v);
    Bcl_printer printer;
    printer.set_paper(Bcl_printer::b5_landscape);
    ASSERT_TRUE(printer.open(0));
    Print_info fit;
    fit.fit_across = true;
    fit.fit_down = true;
    EXPECT_EQ(50, v->get_print_line_height(printer, fit)) << "a record that fits keeps twelve points";
    EXPECT_EQ(1, v->get_print_page_count(printer, fit));

    // A comment column as wide as a page: a column page of its own.
    v->get_list().send_message(LVM_SETCOLUMNWIDTH, 6, 2000);
    Print_info none;
    EXPECT_EQ(2, v->get_pages_across(printer, 50));
    EXPECT_EQ(2, v->get_print_page_count(printer, none));
    Print_info across;
    across.fit_across = true;
    int b = v->get_print_line_height(printer, across);
    EXPECT_LT(b, 50);
    EXPECT_EQ(0, b % 2);
    EXPECT_EQ(1, v->get_pages_across(printer, b));
    printer.close();

    // Many games of the pair down a short page: fit down gives every line
    // a place on one page row.
    DestroyWindow(v->get_hwnd());
    w32test::pump();
    doc().reset();
    make_groups({{"A", "B"}, {"X", "Y"}}, ranked_conf(true));
    std::vector<Game> games;
    for (int r = 1; r <= 60; ++r) {
        games.push_back(r % 2 ? at("A-X", r, "2024-06-01", "18:00") : at("X-A", r, "2024-06-01", "18:00"));
    }
    doc().set_games(games);
    View_vs_team* many = vs_view(team("A"), team("X"));
    ASSERT_NE(nullptr, many);
    ASSERT_TRUE(printer.open(0));
    EXPECT_EQ(2, many->get_pages_down(printer, 50));
    Print_info down;
    down.fit_down = true;
    EXPECT_EQ(2000 / 67, many->get_print_line_height(printer, down));
    EXPECT_EQ(1, many->get_print_page_count(printer, down));
    printer.close();
    const w32test::Print_job& job = print(*many);
    ASSERT_EQ(2u, job.pages.size());
    EXPECT_EQ(7, line_of(job.pages[0], "第1節")) << "the first game row on line 7";
    EXPECT_EQ(39, line_of(job.pages[0], "第33節"));
    EXPECT_EQ(0, line_of(job.pages[1], "第34節"));
    EXPECT_EQ(-1, line_of(job.pages[1], "試合数"));
}

TEST_F(Record_output_test, APrinterTooCoarseForTwelvePointsPrintsAtTwoUnitsUnderAnyFit)
{
    // One dot an inch: twelve points come to no unit at all, and the
    // printed line is the smallest there is, fitted or not.
    two_groups();
    View_vs_team* v = vs_view(team("A"), team("X"));
    ASSERT_NE(nullptr, v);
    w32test::set_printers({{"Coarse", "lpt:", true, 1}});
    Bcl_printer printer;
    printer.set_paper(Bcl_printer::b5_landscape);
    ASSERT_TRUE(printer.open(0));
    for (int fits = 0; fits < 4; ++fits) {
        SCOPED_TRACE(fits);
        Print_info choices;
        choices.fit_across = fits & 1;
        choices.fit_down = fits & 2;
        EXPECT_EQ(2, v->get_print_line_height(printer, choices));
        EXPECT_EQ(
            v->get_pages_across(printer, 2) * v->get_pages_down(printer, 2), v->get_print_page_count(printer, choices));
    }
    printer.close();
}

TEST_F(Record_output_test, TheTeamRecordPrintsToAPdfFile)
{
    tokyo();
    View_team* v = team_view(team("東京"));
    ASSERT_NE(nullptr, v);
    w32test::set_printers({});
    std::string pdf = temp_path("record.pdf");
    std::remove(pdf.c_str());
    print_to_pdf(*v, *v, 0, pdf);  // A4 landscape
    pdf_tools::Info info = pdf_tools::info(pdf);
    EXPECT_EQ(1, info.pages);
    std::string text = pdf_tools::page_text(pdf, 1);
    for (const char* expected : {"チーム戦績－東京(総合)", "都内のクラブ", "試合数", "得失点差", "※勝点増減", "違反",
             "節未定", "中止", "2024/ 3/ 2(土)"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(std::string::npos, text.find(utf8(expected)));
    }
    std::remove(pdf.c_str());
}
