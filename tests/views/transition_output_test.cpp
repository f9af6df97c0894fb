// The transition chart as a bitmap file and on paper: the file decoded
// (its size for the keys in range, the title, the legend, the scale and the
// teams' points in their colours), points of one round in two columns, a
// file that cannot be written and a chart too big for a bitmap, both
// reported through the output command with an old file left alone; the
// printed pages on a recording printer (keys split across pages, the
// legend running on, the fit choices) and one PDF read back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/output/print_command.h"
#include "foundation/cp932.h"
#include "model/print_info.h"
#include "resources/resource.h"
#include "support/frame_host.h"
#include "tests/pdf_tools.h"
#include "tests/views/transition_fixture.h"
#include "tests/written_files.h"
#include "views/transition/view_transition.h"
#include "window/bcl_printer.h"

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF blue = RGB(0, 0, 223);
constexpr COLORREF red = RGB(223, 0, 0);

// A 32-bit bitmap file read back.
struct Bmp {
    bool ok = false;
    std::uint32_t file_size = 0;
    std::uint32_t offset = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    std::string bytes;

    static std::uint32_t u32(const std::string& b, std::size_t at)
    {
        return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8
            | static_cast<std::uint8_t>(b[at + 2]) << 16
            | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
    }
    explicit Bmp(const std::string& path) : bytes(bytes_of(path))
    {
        if (bytes.size() < 54 || bytes.substr(0, 2) != "BM") {
            return;
        }
        file_size = u32(bytes, 2);
        offset = u32(bytes, 10);
        width = static_cast<int>(u32(bytes, 18));
        height = static_cast<int>(u32(bytes, 22));
        depth = static_cast<std::uint8_t>(bytes[28]) | static_cast<std::uint8_t>(bytes[29]) << 8;
        ok = depth == 32 && file_size == bytes.size();
    }
    // Rows are stored bottom-up.
    COLORREF at(int x, int y) const
    {
        std::size_t p = offset + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return RGB(static_cast<std::uint8_t>(bytes[p + 2]), static_cast<std::uint8_t>(bytes[p + 1]),
            static_cast<std::uint8_t>(bytes[p]));
    }
    // Pixels of the area that are neither white nor a team's colour: ink.
    int dark_in(int x0, int y0, int x1, int y1) const
    {
        int n = 0;
        for (int y = y0; y < y1 && y < height; ++y) {
            for (int x = x0; x < x1 && x < width; ++x) {
                COLORREF c = at(x, y);
                n += GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
            }
        }
        return n;
    }
};

class Transition_output_test : public Transition_window_test {
protected:
    void SetUp() override
    {
        Transition_window_test::SetUp();
        path_ = ::testing::TempDir() + "korvalo_transition_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid());
    }
    static Print_info dates(const std::string& first, const std::string& last, bool undecided = false)
    {
        Print_info p;
        p.first_date = day(first);
        p.last_date = day(last);
        p.include_undecided = undecided;
        return p;
    }
    static Print_info rounds(int first, int last, bool undecided = false)
    {
        Print_info p;
        p.first_round = first;
        p.last_round = last;
        p.include_undecided = undecided;
        return p;
    }

    // Prints every page of the view under the choices as one job on the
    // recording printer.
    static void print_all(View* v, Bcl_printer& printer, const Print_info& choices)
    {
        int count = v->get_print_page_count(printer, choices);
        ASSERT_TRUE(printer.start_doc());
        for (int page = 0; page < count; ++page) {
            if (page > 0) {
                ASSERT_TRUE(printer.new_page());
            }
            v->print_page(printer, choices, page);
        }
        ASSERT_TRUE(printer.end_doc());
        printer.close();
    }

    std::string path_;
};

}  // namespace

TEST_F(Transition_output_test, TheBitmapHoldsTitleLegendScaleKeysAndLines)
{
    league();
    View_transition* v = chart(Transition_horz_axis::by_date);
    ASSERT_NE(nullptr, v);
    EXPECT_FALSE(v->is_text_output());
    EXPECT_EQ(Output_scope::by_date, v->get_output_scope().get_kind());
    std::string file = path_ + ".bmp";
    v->write_file(file.c_str(), dates("2024-04-01", "2024-12-31"));
    Bmp bmp(file);
    std::remove(file.c_str());
    ASSERT_TRUE(bmp.ok);
    // Six keys: 3 * 6 + 6 = 24 half units, less than the title's 30 bytes;
    // 4 teams + 10 rows + 9 lines.
    const int h = 16;
    const int u = 8;
    EXPECT_EQ(30 * u, bmp.width);
    EXPECT_EQ((4 + 10 + 9) * h, bmp.height);
    EXPECT_EQ(54u + 4u * bmp.width * bmp.height, bmp.file_size);
    // The title's ink on the first line; the legend's samples in the teams'
    // colours on the next four.
    EXPECT_GT(bmp.dark_in(0, 0, bmp.width, h), 100);
    EXPECT_EQ(blue, bmp.at(h, h + u));
    EXPECT_EQ(red, bmp.at(h, 2 * h + u));
    EXPECT_GT(bmp.dark_in(2 * h, h, bmp.width, 2 * h), 10) << "A's name";
    // The scale line at 6u from the chart's top y0 to the key axis at yb.
    const int y0 = 6 * h;
    const int yb = y0 + 11 * h;
    EXPECT_EQ(black, bmp.at(6 * u, y0 + 3));
    EXPECT_EQ(black, bmp.at(6 * u + 30, yb));
    EXPECT_GT(bmp.dark_in(0, y0, 6 * u, y0 + h), 10) << "the top label";
    EXPECT_GT(bmp.dark_in(6 * u, yb + h, 9 * u, yb + 6 * h), 20) << "the first date's label";
    // Points at x = 7u + 3u k, y in the middle of the value's row.
    auto point = [&](int k, int value) { return POINT{7 * u + 3 * u * k, (10 - value) * h + y0 + u}; };
    EXPECT_EQ(blue, bmp.at(point(2, 7).x, point(2, 7).y));
    EXPECT_EQ(red, bmp.at(point(2, 6).x, point(2, 6).y));
    EXPECT_EQ(white, bmp.at(point(3, 7).x, point(3, 7).y)) << "no result yet";

    // A range of two dates: two columns, the first the 13th.
    v->write_file(file.c_str(), dates("2024-04-13", "2024-04-20"));
    Bmp two(file);
    std::remove(file.c_str());
    ASSERT_TRUE(two.ok);
    EXPECT_EQ(30 * u, two.width);
    EXPECT_EQ(blue, two.at(point(0, 4).x, point(0, 4).y));
    EXPECT_EQ(blue, two.at(point(1, 7).x, point(1, 7).y));
    EXPECT_EQ(white, two.at(point(2, 7).x, point(2, 7).y));
}

TEST_F(Transition_output_test, TheBitmapsSizeFollowsTheKeysTheTeamsAndTheScale)
{
    // Twenty dates, four shown teams and a scale of 31 rows: 66 half units
    // by 43 lines.
    make_group({"A", "B", "C", "D"}, {0});
    std::vector<Game> games;
    for (int d = 1; d <= 20; ++d) {
        char date[32];
        std::snprintf(date, sizeof date, "2024-05-%02d", d);
        games.push_back(dated("C-D 0:0", d, date));
    }
    doc().set_games(games);
    doc().set_inc_dec_win_pts(team("A"), {{0, 26, "調整"}});
    View_transition* v = chart(Transition_horz_axis::by_date);
    ASSERT_EQ(30, v->get_horz_axis().get_vert_axis().get_top_index());
    std::string file = path_ + ".bmp";
    v->write_file(file.c_str(), dates("2024-01-01", "2024-12-31"));
    Bmp bmp(file);
    std::remove(file.c_str());
    ASSERT_TRUE(bmp.ok);
    EXPECT_EQ(528, bmp.width);
    EXPECT_EQ(688, bmp.height);

    // No key in range: the title's width; no team shown: no legend lines.
    for (int i = 0; i < 4; ++i) {
        v->get_list().set_check(i, false);
    }
    v->write_file(file.c_str(), dates("2025-01-01", "2025-12-31"));
    Bmp empty(file);
    std::remove(file.c_str());
    ASSERT_TRUE(empty.ok);
    EXPECT_EQ(30 * 8, empty.width);
    EXPECT_EQ((30 + 9) * 16, empty.height);
}

TEST_F(Transition_output_test, PointsOfOneRoundInTwoColumnsMoveApartOnlyWhereTheyMeet)
{
    // Round 2's game D-F is postponed past round 3: by rounds considering
    // dates round 2 has two columns, 1 and 3. In column 1 A and B meet at 3
    // points; in column 3 C stands alone at 3 points.
    make_group({"A", "B", "C", "D", "E", "F"}, {0});
    doc().set_games({
        dated("A-D 1:0", 1, "2024-04-06"),
        dated("B-E 1:0", 1, "2024-04-06"),
        dated("D-E 0:0", 2, "2024-04-13"),
        dated("A-D 1:0", 3, "2024-04-20"),
        dated("B-E 1:0", 3, "2024-04-20"),
        dated("C-F 1:0", 3, "2024-04-20"),
        dated("D-F 1:0", 2, "2024-04-27"),
    });
    View_transition* v = chart(Transition_horz_axis::by_round_considering_date);
    const auto& series = v->get_horz_axis().get_series();
    ASSERT_EQ(4u, series.size());
    ASSERT_EQ(2, series[1].round.get_number());
    ASSERT_EQ(2, series[3].round.get_number());
    for (int i = 3; i < 6; ++i) {
        v->get_list().set_check(i, false);
    }
    std::string file = path_ + ".bmp";
    v->write_file(file.c_str(), rounds(1, 10));
    Bmp bmp(file);
    std::remove(file.c_str());
    ASSERT_TRUE(bmp.ok);
    const int h = 16;
    const int u = 8;
    ASSERT_EQ(10, v->get_horz_axis().get_vert_axis().get_top_index());
    const int y0 = (1 + 3 + 1) * h;
    auto point = [&](int k, int value) { return POINT{7 * u + 3 * u * k, (10 - value) * h + y0 + u}; };
    // Column 1: B, the second at 3 points, a pixel lower than A.
    POINT ab = point(1, 3);
    EXPECT_EQ(blue, bmp.at(ab.x, ab.y - 2));
    EXPECT_EQ(red, bmp.at(ab.x, ab.y + 2));
    // Column 3, round 2 again: C alone at 3 points stays where it is,
    // although column 1 of the same round had two points at that height.
    POINT c = point(3, 3);
    const COLORREF magenta = RGB(223, 0, 223);
    EXPECT_EQ(magenta, bmp.at(c.x, c.y + 1));
    EXPECT_EQ(white, bmp.at(c.x, c.y - 3));
}

TEST_F(Transition_output_test, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept)
{
    league();
    View_transition* v = chart(Transition_horz_axis::by_round);
    std::string file = path_ + ".bmp";
    // A full disk: the old file stays as it was.
    Bcl_str message;
    EXPECT_EQ("old",
        after_full_disk(
            file, 100, [&] { message = message_of([&] { v->write_file(file.c_str(), rounds(1, 10)); }); }, "old"));
    EXPECT_EQ(Bcl_str("は異常です。"), message);
    // A folder that does not exist.
    EXPECT_EQ(Bcl_str("は開けません。"),
        message_of([&] { v->write_file((path_ + "_missing/chart.bmp").c_str(), rounds(1, 10)); }));
    // Through the output command, a file in a folder where none can be
    // made: the path and the reason in the program's box.
    std::string unwritable = "/proc/korvalo_chart_" + std::to_string(getpid()) + ".bmp";
    std::vector<w32test::Message_box_seen> seen;
    w32test::set_modal_script(w32test::in_turn({
        [&](HWND chooser) {
            ASSERT_TRUE(w32test::is_file_chooser(chooser));
            w32test::choose_file(chooser, unwritable);
        },
        w32test::answer_message_boxes(IDOK, &seen),
    }));
    SendMessageA(v->get_hwnd(), WM_COMMAND, ID_FILE_OUTPUT, 0);
    w32test::set_modal_script(nullptr);
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(unwritable + "は開けません。", seen[0].text);
    EXPECT_EQ("Korvalo", seen[0].caption);
    // And the old file is replaced once one can be written, after the
    // question whether to.
    std::vector<w32test::Message_box_seen> asked;
    w32test::set_modal_script(w32test::in_turn({
        [&](HWND chooser) { w32test::choose_file(chooser, file); },
        w32test::answer_message_boxes(IDYES, &asked),
    }));
    SendMessageA(v->get_hwnd(), WM_COMMAND, ID_FILE_OUTPUT, 0);
    w32test::set_modal_script(nullptr);
    EXPECT_EQ(1u, asked.size());
    EXPECT_EQ("BM", bytes_of(file).substr(0, 2));
    std::remove(file.c_str());
}

TEST_F(Transition_output_test, AChartTooBigForABitmapIsRefusedBeforeAnythingIsDrawn)
{
    // A points adjustment of 60000 makes a scale of 60000 rows: a million
    // pixels high.
    make_group({"A", "B"}, {0});
    doc().set_games({dated("A-B 1:0", 1, "2024-04-06")});
    doc().set_inc_dec_win_pts(team("A"), {{0, 60000, "誤入力"}});
    Axes a(group(), Disp_stage(), Transition_horz_axis::by_round, Transition_vert_axis::points);
    Bcl_wnd host;
    Bcl_wnd::creating_window = &host;
    static bool registered = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Bcl_wnd::window_proc;
        wc.lpszClassName = "TransitionBitmapHost";
        return RegisterClassExA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    host.set_hwnd(CreateWindowExA(
        0, "TransitionBitmapHost", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr));
    Bcl_wnd::creating_window = nullptr;
    std::string file = path_ + ".bmp";
    std::remove(file.c_str());
    Bcl_str message = message_of([&] { a.horz->write_file(host, file.c_str(), rounds(1, 10)); });
    // 28 title bytes of 8 pixels; 2 teams, 60005 rows and 7 lines of 16.
    EXPECT_EQ(Bcl_str("の画像は224×960224ピクセルになり、大きすぎて作れません。"), message);
    EXPECT_FALSE(std::ifstream(file).good());
    DestroyWindow(host.get_hwnd());
}

TEST_F(Transition_output_test, PrintedPagesSplitTheKeysAcrossAndTheLinesDown)
{
    // A hundred dates of two teams, every game cancelled: a key with a
    // result each, and a scale of 6 rows.
    make_group({"A", "B"}, {0});
    std::vector<Game> games;
    for (int d = 0; d < 100; ++d) {
        char text[32];
        int m = 1;
        int dd = 1 + d;
        static const int days[] = {31, 29, 31, 30};
        while (dd > days[m - 1]) {
            dd -= days[m - 1];
            ++m;
        }
        std::snprintf(text, sizeof text, "2024-%02d-%02d", m, dd);
        games.push_back(dated("A-B x", d + 1, text));
    }
    doc().set_games(games);
    View_transition* v = chart(Transition_horz_axis::by_date);
    const Transition_horz_axis& axis = v->get_horz_axis();
    const Print_info all = dates("2024-01-01", "2024-12-31");
    // The preview's A4 page: 60-unit lines, 68 lines and 96 half units a
    // page; the first page holds 30 keys, each further one 32 whose first
    // repeats the last of the page before.
    Bcl_printer preview;
    EXPECT_EQ(60, axis.get_print_line_height(preview, all));
    EXPECT_EQ(4, axis.get_pages_across(preview, 60, all));
    // Title, 2 names and a blank line, 6 rows, a blank line and 5 labels.
    EXPECT_EQ(5, axis.get_vert_axis().get_top_index());
    EXPECT_EQ(1, axis.get_pages_down(preview, 60));
    // Fit across: all hundred keys on one page width; fit down: one page.
    Print_info fit = all;
    fit.fit_across = true;
    EXPECT_EQ(2 * (2892 / 306), axis.get_print_line_height(preview, fit));
    fit.fit_down = true;
    int lh = axis.get_print_line_height(preview, fit);
    EXPECT_EQ(1, axis.get_pages_across(preview, lh, fit));
    EXPECT_EQ(1, axis.get_pages_down(preview, lh));

    // On paper at 300 dpi: 50-unit lines.
    w32test::set_printers({{"Laser", "lpt:", true, 300}});
    Bcl_printer printer;
    ASSERT_TRUE(printer.open(0));
    ASSERT_EQ(50, axis.get_print_line_height(printer, all));
    const int hh = 25;
    const int page_width = printer.get_page_width();
    const int units = page_width / hh;
    const int across = axis.get_pages_across(printer, 50, all);
    ASSERT_NO_FATAL_FAILURE(print_all(v, printer, all));
    const auto& pages = w32test::print_jobs().at(0).pages;
    ASSERT_EQ(static_cast<std::size_t>(v->get_print_page_count(printer, all)), pages.size());
    // The title on the first page only; the legend on the first column.
    EXPECT_NE(nullptr, pages[0].find_text("遷移表－G1(総合・日付・勝ち点)"));
    EXPECT_NE(nullptr, pages[0].find_text("A"));
    EXPECT_EQ(50, pages[0].find_text("A")->rect.top);
    EXPECT_EQ(100, pages[0].find_text("B")->rect.top);
    for (std::size_t p = 1; p < pages.size(); ++p) {
        EXPECT_EQ(nullptr, pages[p].find_text("遷移表－G1(総合・日付・勝ち点)")) << p;
    }
    EXPECT_EQ(nullptr, pages[1].find_text("A"));
    // The second page starts with the last key of the first at its left edge.
    const int last_on_first = (units - 6) / 3 - 1;
    const Transition_key_data& key = axis.get_series()[static_cast<std::size_t>(last_on_first)];
    char day_text[8];
    std::snprintf(day_text, sizeof day_text, "%2d", key.date.get_date().get_day());
    bool at_left = false;
    for (const auto& item : pages[1].items) {
        at_left |= item.kind == w32test::Printed_item::Kind::text && item.text == day_text && item.rect.left == 0;
    }
    EXPECT_TRUE(at_left) << day_text;
    EXPECT_GE(across, 3);
    // The teams' dots in their colours, one a key.
    int blue_dots = 0;
    for (const auto& item : pages[0].items) {
        blue_dots
            += item.kind == w32test::Printed_item::Kind::ellipse && item.color == blue && item.rect.right <= page_width;
    }
    EXPECT_EQ(last_on_first + 1, blue_dots);
}

TEST_F(Transition_output_test, TheLegendRunsOnToTheNextPageRow)
{
    // Eighty teams: the title and 67 names fill the first page row of 68
    // lines; the other 13 names, the blank line and the chart follow.
    std::vector<std::string> names;
    for (int i = 0; i < 80; ++i) {
        names.push_back("T" + std::to_string(100 + i));
    }
    make_group(names, {0});
    doc().set_games({dated("T100-T101 1:0", 1, "2024-04-06")});
    View_transition* v = chart(Transition_horz_axis::by_round);
    const Transition_horz_axis& axis = v->get_horz_axis();
    Bcl_printer preview;
    const Print_info all = rounds(1, 10);
    ASSERT_EQ(1, axis.get_pages_across(preview, 60, all));
    // 82 lines of title, legend and blank line; 6 rows; 4 label lines.
    EXPECT_EQ(2, axis.get_pages_down(preview, 60));
    w32test::set_printers({{"Laser", "lpt:", true, 600}});
    Bcl_printer printer;
    printer.set_paper(Bcl_printer::a4_portrait);
    ASSERT_TRUE(printer.open(0));
    const int lh = axis.get_print_line_height(printer, all);
    const int per_page = printer.get_page_height() / lh;
    ASSERT_NO_FATAL_FAILURE(print_all(v, printer, all));
    const auto& pages = w32test::print_jobs().at(0).pages;
    ASSERT_GE(pages.size(), 2u);
    // Page row 0: the names T100 to the one on its last line.
    std::string last_first = "T" + std::to_string(100 + per_page - 2);
    std::string first_second = "T" + std::to_string(100 + per_page - 1);
    ASSERT_NE(nullptr, pages[0].find_text(last_first));
    EXPECT_EQ((per_page - 1) * lh, pages[0].find_text(last_first)->rect.top);
    EXPECT_EQ(nullptr, pages[0].find_text(first_second));
    ASSERT_NE(nullptr, pages[1].find_text(first_second));
    EXPECT_EQ(0, pages[1].find_text(first_second)->rect.top);
}

TEST_F(Transition_output_test, TheKeyLabelsRunOnOverThePageRowsTheyNeed)
{
    // A printer of one dot an inch: 2-unit lines, three to a page. Title,
    // two names and a blank line; six rows, each page row that goes on
    // with them repeating the last; a blank line and five label lines,
    // which take two page rows after the chart's last.
    make_group({"A", "B"}, {0});
    doc().set_games({dated("A-B x", 1, "2024-04-06")});
    View_transition* v = chart(Transition_horz_axis::by_date);
    const Transition_horz_axis& axis = v->get_horz_axis();
    const Print_info all = dates("2024-01-01", "2024-12-31");
    w32test::set_printers({{"Coarse", "lpt:", true, 1}});
    Bcl_printer printer;
    printer.set_paper(Bcl_printer::b5_landscape);
    ASSERT_TRUE(printer.open(0));
    const int lh = axis.get_print_line_height(printer, all);
    ASSERT_EQ(2, lh);
    ASSERT_EQ(3, printer.get_page_height() / lh);
    ASSERT_EQ(5, axis.get_vert_axis().get_top_index());
    ASSERT_EQ(1, axis.get_pages_across(printer, lh, all));
    ASSERT_EQ(6, axis.get_pages_down(printer, lh));
    ASSERT_NO_FATAL_FAILURE(print_all(v, printer, all));
    const auto& pages = w32test::print_jobs().at(0).pages;
    ASSERT_EQ(6u, pages.size());
    // The key's label lines that stand on a page (the key's column is six
    // half units in), page after page: each once, none lost.
    std::string labels;
    for (const auto& page : pages) {
        for (const auto& item : page.items) {
            if (item.kind == w32test::Printed_item::Kind::text && item.rect.left == 6 && item.rect.top >= 0
                && item.rect.top < 3 * lh) {
                labels += "[" + item.text + "]";
            }
        }
    }
    EXPECT_EQ("[24][／][ 4][／][ 6]", labels);
}

TEST_F(Transition_output_test, TheChartPrintsToAPdfFile)
{
    league();
    View_transition* v = chart(Transition_horz_axis::by_round);
    w32test::set_printers({});
    std::string pdf = path_ + ".pdf";
    std::remove(pdf.c_str());
    w32test::set_modal_script(w32test::in_turn({
        [&](HWND d) {
            ASSERT_EQ(w32test::text_of(d), "印刷");
            HWND printers = w32test::find_control(d, IDC_PRINT_PRINTER);
            int last = static_cast<int>(w32test::combo_entries(printers).size()) - 1;
            w32test::choose_entry(d, IDC_PRINT_PRINTER, last);
            w32test::press_button(d, IDOK);
        },
        [&](HWND chooser) {
            ASSERT_TRUE(w32test::is_file_chooser(chooser));
            w32test::choose_file(chooser, pdf);
        },
    }));
    SendMessageA(v->get_hwnd(), WM_COMMAND, ID_FILE_PRINT, 0);
    w32test::set_modal_script(nullptr);
    pdf_tools::Info info = pdf_tools::info(pdf);
    ASSERT_EQ(1, info.pages);
    std::string text = pdf_tools::page_text(pdf, 1);
    EXPECT_NE(text.find(utf8("遷移表－G1(総合・節・勝ち点)")), std::string::npos) << text;
    for (const char* name : {"A", "B", "C", "D"}) {
        EXPECT_NE(text.find(name), std::string::npos) << name;
    }
    // The dots in colour: blue ink at the right of the legend's samples.
    pdf_tools::Picture pic = pdf_tools::picture(pdf, 1, 50);
    ASSERT_GT(pic.width, 0);
    EXPECT_GT(pic.dark_in(0, 0, pic.width / 3, 40), 20);
    std::remove(pdf.c_str());
}
