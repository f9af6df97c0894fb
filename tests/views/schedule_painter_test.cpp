// The schedule painters by round and by date on a small competition: the
// lines they lay out (headings and games), the text files byte for byte
// against golden files, selection, hit tests, moves, tooltips of cut cells,
// the scroll position kept across a change of the display mode, and the
// header columns that follow the display mode and the inter-group games.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "tests/views/views_fixture.h"
#include "views/schedule_rank/cld_painter_schedule_date.h"
#include "views/schedule_rank/cld_painter_schedule_round.h"
#include "window/bcl_canvas.h"
#include "window/bcl_header.h"
#include "window/bcl_printer.h"
#include "window/tooltip.h"

namespace {

using Lines = std::vector<std::string>;

class Schedule_painter_test : public Views_test {
protected:
    // The table's parts as the window builds them: header, columns, painter.
    struct Table {
        Bcl_header header;
        std::unique_ptr<Schedule_columns> columns;
        std::unique_ptr<Cld_painter_schedule> painter;
        Bcl_canvas canvas;
        int h = 0;
    };

    std::unique_ptr<Table> open(const Group* group, const Disp_stage& stage, int order)
    {
        auto t = std::make_unique<Table>();
        t->header.create(&host_, 2800, 0, 0, 900, 20);
        t->columns = std::make_unique<Schedule_columns>(t->header, group == nullptr);
        if (order == 0) {
            t->painter = std::make_unique<Cld_painter_schedule_round>(*t->columns, group, stage);
        } else {
            t->painter = std::make_unique<Cld_painter_schedule_date>(*t->columns, group, stage);
        }
        t->canvas.create(&host_, 900, 600);
        t->h = t->canvas.get_font_height();
        t->columns->build((t->h + 1) / 2, t->painter->has_group_columns(), doc().is_local_time());
        return t;
    }

    // The lines as the walk gives them: headings by their text, games as
    // "home-away".
    static Lines lines_of(const Cld_painter_schedule& p)
    {
        Lines out;
        p.walk(p.get_games(), doc().get_time_mode(), [&](const Cld_painter_schedule::Line& line, int) {
            if (line.kind == Cld_painter_schedule::game_line) {
                out.push_back(std::string(line.game->get_home()->get_name().c_str()) + "-"
                    + line.game->get_away()->get_name().c_str());
            } else {
                out.push_back(std::string(line.level, '>') + p.get_heading_text(line).c_str());
            }
            return true;
        });
        return out;
    }

    static Print_info everything()
    {
        Print_info all;
        all.first_round = 1;
        all.last_round = 1000;
        all.first_date = Bcl_date(1, 1, 1);
        all.last_date = Bcl_date(9999, 12, 31);
        all.include_undecided = true;
        return all;
    }

    // Compares with tests/fixtures/views/<name>; KORVALO_WRITE_GOLDEN=1
    // writes the file instead.
    static void expect_golden(const std::string& name, const std::string& actual)
    {
        std::string path = std::string(KORVALO_FIXTURES) + "/views/" + name;
        if (std::getenv("KORVALO_WRITE_GOLDEN")) {
            std::ofstream(path, std::ios::binary) << actual;
            return;
        }
        EXPECT_EQ(read_file(path), actual) << name;
    }

    std::string written(Table& t, const Print_info& choices)
    {
        std::string path = temp_path("schedule.txt");
        t.painter->write_file(path.c_str(), choices, t.h);
        std::string text = read_file(path);
        std::remove(path.c_str());
        return text;
    }

    // Two groups; G1 plays three rounds, G2 two, with an inter-group game,
    // a cancelled game, results, a game without a round and one without a
    // date.
    void league()
    {
        make_groups({{"Tigers", "Lions", "Hawks", "ジャイアンツ"}, {"Bears", "Wolves"}});
        team("Tigers")->set_color(RGB(200, 0, 0));
        set_games({
            at("Tigers-Lions", 1, "2024-04-06", "18:00", 9, RESULT_NORMAL, 3, 1),
            at("Hawks-ジャイアンツ", 1, "2024-04-06", "14:00", 9, RESULT_EXTRA, 2, 1),
            at("Bears-Wolves", 1, "2024-04-06", "13:00", 9, RESULT_DRAW, 1, 1),
            at("Lions-Hawks", 2, "2024-04-13", "18:00", 9, RESULT_CANCEL),
            at("ジャイアンツ-Tigers", 2, "2024-04-14", "", 9, RESULT_LOTTERY_HOME, 0, 0),
            at("Wolves-Bears", 2, "2024-04-13", "19:00", 9),
            at("Tigers-Bears", 3, "2024-04-20", "18:00", 9),
            at("Hawks-Lions", 3, "", "", 9),
            at("Lions-ジャイアンツ", 0, "2024-04-27", "18:00", 9),
        });
        stored(0)->set_comment("開幕戦");
        stored(6)->set_comment("交流戦\n初戦");
    }
};

TEST_F(Schedule_painter_test, RoundOrderHeadsEachRoundAndDateAndAllGroupsAlsoEachGroup)
{
    league();
    auto one = open(doc().get_group(0), Disp_stage(), 0);
    EXPECT_EQ((Lines{"第1節", ">2024/ 4/ 6(土)", "Hawks-ジャイアンツ", "Tigers-Lions", "第2節", ">2024/ 4/13(土)",
                  "Lions-Hawks", ">2024/ 4/14(日)", "ジャイアンツ-Tigers", "第3節", ">2024/ 4/20(土)", "Tigers-Bears",
                  ">試合日未定", "Hawks-Lions", "節未定", ">2024/ 4/27(土)", "Lions-ジャイアンツ"}),
        lines_of(*one->painter));
    EXPECT_EQ(17, one->painter->get_line_count());
    EXPECT_TRUE(one->painter->has_group_columns());
    EXPECT_EQ("日程表－G1(総合・節順)", std::string(one->painter->make_title().c_str()));

    auto all = open(nullptr, Disp_stage(), 0);
    EXPECT_EQ((Lines{"第1節", ">2024/ 4/ 6(土)", ">>G2", "Bears-Wolves", ">>G1", "Hawks-ジャイアンツ", "Tigers-Lions",
                  "第2節", ">2024/ 4/13(土)", ">>G1", "Lions-Hawks", ">>G2", "Wolves-Bears", ">2024/ 4/14(日)", ">>G1",
                  "ジャイアンツ-Tigers", "第3節", ">2024/ 4/20(土)", ">>交流戦", "Tigers-Bears", ">試合日未定", ">>G1",
                  "Hawks-Lions", "節未定", ">2024/ 4/27(土)", ">>G1", "Lions-ジャイアンツ"}),
        lines_of(*all->painter));
    EXPECT_EQ("日程表－全グループ(総合・節順)", std::string(all->painter->make_title().c_str()));
}

TEST_F(Schedule_painter_test, DateOrderHeadsEachDateThenRoundWithTimedGamesFirst)
{
    make_groups({{"A", "B", "C", "D"}});
    set_games({
        at("A-B", 3, "2024-05-01", "19:00"),
        at("C-D", 2, "2024-05-01", "19:00"),
        at("A-C", 1, "2024-05-01", ""),
        at("B-D", 1, "2024-05-01", "12:00"),
        at("D-A", 4, "", ""),
        at("C-B", 5, "", "10:00"),
    });
    auto t = open(doc().get_group(0), Disp_stage(), 1);
    EXPECT_EQ((Lines{"2024/ 5/ 1(水)", ">第1節", "B-D", ">第2節", "C-D", ">第3節", "A-B", ">第1節", "A-C", "試合日未定",
                  ">第5節", "C-B", ">第4節", "D-A"}),
        lines_of(*t->painter));
    EXPECT_EQ("日程表－G1(総合・日付順)", std::string(t->painter->make_title().c_str()));
    EXPECT_EQ(Output_scope::by_date, t->painter->get_output_scope().get_kind());
    EXPECT_TRUE(t->painter->is_same_view(doc().get_group(0), Disp_stage(), 1));
    EXPECT_FALSE(t->painter->is_same_view(doc().get_group(0), Disp_stage(), 0));
}

TEST_F(Schedule_painter_test, AStageListsItsLegsAndNumbersRoundsWithinIt)
{
    make_groups({{"A", "B"}});
    // Four meetings make four legs; rounds 1, 3, 5, 7.
    set_games({at("A-B", 1, "2024-04-01", ""), at("B-A", 3, "2024-04-08", ""), at("A-B", 5, "2024-04-15", ""),
        at("B-A", 7, "2024-04-22", "")});
    auto t = open(doc().get_group(0), Disp_stage(2, 1), 0);
    EXPECT_EQ((Lines{"第1節（第5節）", ">2024/ 4/15(月)", "A-B", "第2節（第7節）", ">2024/ 4/22(月)", "B-A"}),
        lines_of(*t->painter));
    EXPECT_EQ("日程表－G1(2対戦毎2ステージ・節順)", std::string(t->painter->make_title().c_str()));
    EXPECT_FALSE(t->painter->has_group_columns());
}

TEST_F(Schedule_painter_test, TheFirstRowIsTheHeadingOfTheFirstGameBeforePlay)
{
    struct Case {
        const char* name;
        int order;
        int first_row;
    } cases[] = {
        // Rounds 1 and 2 have results (a cancelled game counts): the heading
        // of round 3 (line 9) stands above the next game to play.
        {"by round", 0, 9},
        // By date that game stands under the date heading of 4/20 (line 10).
        {"by date", 1, 10},
    };
    league();
    for (const Case& c : cases) {
        auto t = open(doc().get_group(0), Disp_stage(), c.order);
        EXPECT_EQ(c.first_row, t->painter->get_first_row()) << c.name;
    }
    std::vector<Game> played;
    for (int i = 0; i < doc().get_game_count(); ++i) {
        played.push_back(*stored(i));
        played.back().set_cancel();
    }
    doc().set_games(played);
    EXPECT_EQ(0, open(doc().get_group(0), Disp_stage(), 0)->painter->get_first_row()) << "every game has a result";
}

TEST_F(Schedule_painter_test, TextFilesAreWrittenByteForByte)
{
    league();
    struct Case {
        const char* name;
        const char* golden;
        int group;  // -1: all groups
        Disp_stage stage;
        int order;
        int mode;
    } cases[] = {
        {"one group by round", "schedule_g1_round.txt", 0, Disp_stage(), 0, 0},
        {"all groups by round", "schedule_all_round.txt", -1, Disp_stage(), 0, 0},
        {"a stage of one leg by date", "schedule_g1_stage_date.txt", 0, Disp_stage(1, 0), 1, 0},
        {"one group by date in local time", "schedule_g1_date_local.txt", 0, Disp_stage(), 1, 1},
    };
    // A venue in UTC+1: 20:00 there is 04:00 of the next day in Japan.
    Game moved = at("Tigers-Bears", 3, "2024-04-20", "20:00", 1);
    moved.set_comment(stored(6)->get_comment());
    doc().change_game_schedule(stored(6), moved);
    for (const Case& c : cases) {
        doc().set_time_mode(c.mode);
        auto t = open(c.group < 0 ? nullptr : doc().get_group(c.group), c.stage, c.order);
        expect_golden(c.golden, written(*t, everything()));
    }
}

TEST_F(Schedule_painter_test, TheFileHoldsOnlyTheRangeAndFollowsTheColumnWidths)
{
    league();
    auto t = open(doc().get_group(0), Disp_stage(), 0);
    Print_info rounds = everything();
    rounds.first_round = 2;
    rounds.last_round = 2;
    rounds.include_undecided = false;
    std::string text = written(*t, rounds);
    EXPECT_EQ(std::string::npos, text.find("第1節"));
    EXPECT_NE(std::string::npos, text.find("第2節"));
    EXPECT_EQ(std::string::npos, text.find("節未定"));
    EXPECT_EQ(6, t->painter->get_print_line_count(rounds));

    // The home team column narrowed to five half-width characters cuts
    // "ジャイアンツ" between whole characters; below u it gives an empty field.
    int u = (t->h + 1) / 2;
    t->header.set_width(t->columns->get_item(Schedule_columns::home_team), 5 * u);
    t->header.set_width(t->columns->get_item(Schedule_columns::comment), u - 1);
    std::string narrow = written(*t, everything());
    EXPECT_NE(std::string::npos, narrow.find("ジャ  ")) << narrow;
    EXPECT_EQ(std::string::npos, narrow.find("開幕戦"));

    Print_info none = everything();
    none.first_round = 50;
    none.include_undecided = false;
    EXPECT_EQ(std::string("日程表－G1(総合・節順)\r\n"), written(*t, none));
    EXPECT_EQ(1, t->painter->get_print_line_count(none));
}

TEST_F(Schedule_painter_test, AFileThatCannotBeOpenedOrWrittenIsReported)
{
    league();
    auto t = open(doc().get_group(0), Disp_stage(), 0);
    EXPECT_EQ(Bcl_str("は開けません。"),
        message_of([&] { t->painter->write_file("/nonexistent/dir/x.txt", everything(), t->h); }));
    EXPECT_EQ(Bcl_str("は異常です。"), message_of([&] { t->painter->write_file("/dev/full", everything(), t->h); }));
}

TEST_F(Schedule_painter_test, ClicksSelectGamesAndDeletedGamesLeaveTheSelection)
{
    league();
    auto t = open(doc().get_group(0), Disp_stage(), 0);
    Cld_painter_schedule& p = *t->painter;
    int h = t->h;
    const Game* hawks = p.get_game_at(0, 2 * h, h);
    const Game* tigers = p.get_game_at(0, 3 * h + 5, h);
    ASSERT_TRUE(hawks && tigers);
    p.select_at(2 * h, h, false);
    EXPECT_TRUE(p.is_selected(hawks));
    p.select_at(3 * h, h, true);
    EXPECT_EQ(2, p.get_selection_count());
    p.select_at(0, h, true);  // Ctrl on a heading: nothing changes
    EXPECT_EQ(2, p.get_selection_count());
    p.select_at(3 * h, h, false);  // a plain click: that game alone
    EXPECT_EQ(1, p.get_selection_count());
    EXPECT_TRUE(p.is_selected(tigers));
    p.select_at(3 * h, h, false);  // again: cleared
    EXPECT_EQ(0, p.get_selection_count());
    p.select_at(3 * h, h, false);
    p.select_at(0, h, false);  // a plain click on a heading clears
    EXPECT_EQ(0, p.get_selection_count());

    p.select_at(2 * h, h, false);
    p.select_at(3 * h, h, true);
    doc().delete_game(const_cast<Game*>(tigers));
    p.rebuild();
    EXPECT_EQ(1, p.get_selection_count());
    EXPECT_TRUE(p.is_selected(hawks));
}

TEST_F(Schedule_painter_test, HitTestsFindTeamsOnlyInTheirColumnsAndGamesOnlyOnGameLines)
{
    league();
    auto t = open(doc().get_group(0), Disp_stage(), 0);
    Cld_painter_schedule& p = *t->painter;
    const Schedule_columns& c = *t->columns;
    int h = t->h;
    int home_left = c.get_left(Schedule_columns::home_team);
    int away_left = c.get_left(Schedule_columns::away_team);
    int y = 3 * h;  // Tigers-Lions
    EXPECT_EQ(team("Tigers"), p.get_team_at(home_left + 1, y, h));
    EXPECT_EQ(nullptr, p.get_team_at(home_left, y, h)) << "the left edge belongs to the column before";
    EXPECT_EQ(team("Lions"), p.get_team_at(away_left + c.get_width(Schedule_columns::away_team), y, h));
    EXPECT_EQ(nullptr, p.get_team_at(home_left + 1, 0, h)) << "a heading";
    EXPECT_EQ(nullptr, p.get_game_at(0, h, h));
    EXPECT_EQ(nullptr, p.get_game_at(0, 100 * h, h)) << "below the last line";
    EXPECT_EQ(nullptr, p.get_game_at(0, -1, h));
}

TEST_F(Schedule_painter_test, GamesMoveOnlyWithinTheSameRoundDateAndTime)
{
    make_groups({{"A", "B", "C", "D", "E", "F"}});
    set_games({at("A-B", 1, "2024-04-06", "18:00"), at("C-D", 1, "2024-04-06", "18:00"), at("E-F", 1, "2024-04-06", ""),
        at("B-C", 2, "2024-04-13", "18:00")});
    auto t = open(doc().get_group(0), Disp_stage(), 0);
    Cld_painter_schedule& p = *t->painter;
    const Game* ab = stored(0);
    const Game* cd = stored(1);
    const Game* ef = stored(2);
    EXPECT_FALSE(p.can_move_up(ab)) << "the first game";
    EXPECT_TRUE(p.can_move_down(ab));
    EXPECT_TRUE(p.can_move_up(cd));
    EXPECT_FALSE(p.can_move_down(cd)) << "the next one has no kick-off time";
    EXPECT_FALSE(p.can_move_up(ef));
    EXPECT_FALSE(p.can_move_down(ef)) << "another round";
    EXPECT_EQ(ab, p.get_prev_game(cd));
    EXPECT_EQ(nullptr, p.get_prev_game(ab));
    EXPECT_EQ(nullptr, p.get_next_game(stored(3)));

    // Moving C-D before A-B swaps them in the list after a rebuild.
    doc().move_game(const_cast<Game*>(cd), const_cast<Game*>(ab));
    p.rebuild();
    EXPECT_EQ(cd, p.get_games()[0]);
}

TEST_F(Schedule_painter_test, CutCellsAndCommentsWithLineBreaksShowTheirWholeText)
{
    league();
    auto t = open(doc().get_group(0), Disp_stage(), 0);
    Tooltip tip;
    ASSERT_TRUE(tip.create(&host_, &host_, true));
    Cld_painter_schedule& p = *t->painter;
    const Schedule_columns& c = *t->columns;
    int h = t->h;
    int u = (h + 1) / 2;
    HWND tip_window = tip.get_hwnd();
    auto shown = [&] { return IsWindowVisible(tip_window) != 0; };
    auto tip_text = [&] {
        char buf[256] = {};
        TTTOOLINFOA ti{};
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        ti.hwnd = host_.get_hwnd();
        ti.uId = reinterpret_cast<UINT_PTR>(host_.get_hwnd());
        ti.lpszText = buf;
        SendMessageA(tip_window, TTM_GETTEXTA, sizeof buf, reinterpret_cast<LPARAM>(&ti));
        return std::string(buf);
    };

    // "Hawks" fits its 21u column: no tip.
    int home = c.get_left(Schedule_columns::home_team) + 2;
    p.show_tooltip(host_, t->canvas, home, 2 * h + 1, 0, 0, h, tip);
    EXPECT_FALSE(shown());
    t->header.set_width(c.get_item(Schedule_columns::away_team), 4 * u);
    p.show_tooltip(host_, t->canvas, c.get_left(Schedule_columns::away_team) + 2, 2 * h + 1, 0, 0, h, tip);
    EXPECT_TRUE(shown());
    EXPECT_EQ("ジャイアンツ", tip_text());

    // Tigers-Bears (line 11) has a two-line comment: always a tip, with both lines.
    p.show_tooltip(host_, t->canvas, c.get_left(Schedule_columns::comment) + 2, 11 * h + 1, 0, 0, h, tip);
    EXPECT_TRUE(shown());
    EXPECT_EQ("交流戦\n初戦", tip_text());
    // Scrolled: the same content point through other client coordinates.
    p.show_tooltip(host_, t->canvas, 2, 11 * h - 3 * h + 1, c.get_left(Schedule_columns::comment), 3 * h, h, tip);
    EXPECT_TRUE(shown());
    p.show_tooltip(host_, t->canvas, 2, 0, 0, 0, h, tip);  // a heading
    EXPECT_FALSE(shown());
}

TEST_F(Schedule_painter_test, ChangingTheDisplayModeKeepsTheFirstVisibleGameInPlace)
{
    make_groups({{"A", "B", "C", "D"}});
    // 20:00 in UTC+1 is 04:00 of the next day in Japan.
    set_games({at("A-B", 1, "2024-04-06", "20:00", 1), at("C-D", 1, "2024-04-07", "15:00", 9),
        at("A-C", 2, "2024-04-13", "20:00", 1), at("B-D", 2, "2024-04-14", "15:00", 9)});
    auto t = open(doc().get_group(0), Disp_stage(), 1);
    Cld_painter_schedule& p = *t->painter;
    int h = t->h;
    // Japan time: 4/7 (A-B, C-D), 4/14 (A-C, B-D): eight lines.
    EXPECT_EQ((Lines{"2024/ 4/ 7(日)", ">第1節", "A-B", "C-D", "2024/ 4/14(日)", ">第2節", "A-C", "B-D"}), lines_of(p));
    // The window's top at line 5 (the round heading of 4/14): the anchor is
    // A-C, one line further down.
    doc().set_time_mode(1);
    p.rebuild();
    EXPECT_EQ((Lines{"2024/ 4/ 6(土)", ">第1節", "A-B", "2024/ 4/ 7(日)", ">第1節", "C-D", "2024/ 4/13(土)", ">第2節",
                  "A-C", "2024/ 4/14(日)", ">第2節", "B-D"}),
        lines_of(p));
    EXPECT_EQ(8 * h - h, p.get_scroll_pos_after_mode_change(h, 5 * h));
    // Below every game line: the anchor is the last game.
    // At the last game line's top no game line starts below: the anchor is
    // the last game, one line above the old bottom.
    EXPECT_EQ(11 * h - h, p.get_scroll_pos_after_mode_change(h, 7 * h));
}

TEST_F(Schedule_painter_test, TheHeaderColumnsFollowTheZoneAndTheGroupColumns)
{
    make_groups({{"A", "B"}, {"C", "D"}});
    set_games({at("A-B", 1, "2024-04-06", ""), at("A-C", 2, "2024-04-13", "")});
    auto t = open(doc().get_group(0), Disp_stage(), 0);
    Schedule_columns& c = *t->columns;
    int u = (t->h + 1) / 2;
    ASSERT_TRUE(c.has_group_columns());
    EXPECT_EQ(11, t->header.get_item_count());
    EXPECT_EQ(119 * u, c.get_total_width());

    // The zone column comes with local time and keeps the width it was given.
    c.adjust(u, true, true);
    EXPECT_EQ(12, t->header.get_item_count());
    EXPECT_EQ(10 * u, c.get_width(Schedule_columns::zone));
    t->header.set_width(c.get_item(Schedule_columns::zone), 6 * u);
    c.adjust(u, false, true);
    EXPECT_EQ(0, c.get_width(Schedule_columns::zone));
    c.adjust(u, true, true);
    EXPECT_EQ(6 * u, c.get_width(Schedule_columns::zone));

    // Removing the group columns removes exactly those two: the team columns
    // keep the widths the user gave them.
    t->header.set_width(c.get_item(Schedule_columns::away_team), 30 * u);
    t->header.set_width(c.get_item(Schedule_columns::home_group), 9 * u);
    c.adjust(u, true, false);
    EXPECT_EQ(10, t->header.get_item_count());
    EXPECT_EQ(30 * u, c.get_width(Schedule_columns::away_team));
    EXPECT_EQ(21 * u, c.get_width(Schedule_columns::home_team));
    EXPECT_EQ(3 * u, c.get_width(Schedule_columns::away_mark));
    c.adjust(u, true, true);
    EXPECT_EQ(15 * u, c.get_width(Schedule_columns::home_group)) << "back at its first width";
    EXPECT_EQ(Schedule_columns::away_group, c.get_column(c.get_item(Schedule_columns::away_group)));
}

}  // namespace

TEST_F(Schedule_painter_test, PrintedPagesScaleTheScreensColumnsAndKeepToTheRange)
{
    league();
    team("Lions")->set_color(RGB(0, 0, 180));
    auto t = open(doc().get_group(0), Disp_stage(), 0);
    const Cld_painter_schedule& p = *t->painter;
    // 300 dpi: 12-point lines of 50 units, 46 to an A4 landscape page.
    w32test::set_printers({{"Laser", "lpt:", true, 300}});
    Bcl_printer printer;
    printer.set_paper(Bcl_printer::a4_landscape);
    ASSERT_TRUE(printer.open(0));
    ASSERT_EQ(50, p.get_print_font_height(printer, everything(), 18, t->h));
    ASSERT_EQ(1, p.get_pages_across(printer, 50, t->h));
    EXPECT_EQ(1, p.get_print_page_count(printer, everything(), t->h));

    Print_info round2 = everything();
    round2.first_round = 2;
    round2.last_round = 2;
    round2.include_undecided = false;
    ASSERT_TRUE(printer.start_doc());
    p.print_page(printer, everything(), 0, t->h);
    ASSERT_TRUE(printer.new_page());
    p.print_page(printer, round2, 0, t->h);
    ASSERT_TRUE(printer.end_doc());
    printer.close();

    const auto& pages = w32test::print_jobs()[0].pages;
    // A screen column of w pixels is w * 25 / u units on paper.
    int u = (t->h + 1) / 2;
    auto scaled = [&](int w) { return w * 25 / u; };
    const w32test::Printed_item* title = pages[0].find_text("日程表－G1(総合・節順)");
    ASSERT_NE(nullptr, title);
    EXPECT_EQ(0, title->rect.top);
    const w32test::Printed_item* round = pages[0].find_text("第1節");
    ASSERT_NE(nullptr, round);
    EXPECT_EQ((std::vector<int>{0, 50}), (std::vector<int>{round->rect.left, round->rect.top}));
    const w32test::Printed_item* date = pages[0].find_text("2024/ 4/ 6(土)");
    ASSERT_NE(nullptr, date);
    EXPECT_EQ(scaled(t->columns->get_width(Schedule_columns::lead1)), date->rect.left);
    EXPECT_EQ(100, date->rect.top);
    // The third line's game: Hawks at home, Tigers' game below in red and
    // Lions in blue; the printed line is never bold.
    const w32test::Printed_item* lions = pages[0].find_text("Lions");
    ASSERT_NE(nullptr, lions);
    EXPECT_EQ(RGB(0, 0, 180), lions->color);
    EXPECT_EQ(200, lions->rect.top);
    int away_left = 0;
    for (int c = 0; c < Schedule_columns::away_team; ++c) {
        away_left += scaled(t->columns->get_width(static_cast<Schedule_columns::Column>(c)));
    }
    EXPECT_EQ(away_left, lions->rect.left);
    EXPECT_EQ(FW_NORMAL, lions->weight);
    EXPECT_EQ(50, lions->font_height);
    const w32test::Printed_item* tigers = pages[0].find_text("Tigers");
    ASSERT_NE(nullptr, tigers);
    EXPECT_EQ(RGB(200, 0, 0), tigers->color);
    EXPECT_NE(nullptr, pages[0].find_text("節未定"));

    // Rounds 2 to 2 without undecided games: the title and round 2 only.
    EXPECT_NE(nullptr, pages[1].find_text("第2節"));
    EXPECT_EQ(nullptr, pages[1].find_text("第1節"));
    EXPECT_EQ(nullptr, pages[1].find_text("節未定"));
    EXPECT_EQ(50, pages[1].find_text("第2節")->rect.top);
}

TEST_F(Schedule_painter_test, FittingShrinksThePrintedLineNeverBelowTwoUnits)
{
    league();
    auto t = open(doc().get_group(0), Disp_stage(), 0);
    const Cld_painter_schedule& p = *t->painter;
    // 30 dpi: the columns need more than one B5 portrait page across.
    w32test::set_printers({{"Tiny", "lpt:", true, 30}});
    Bcl_printer printer;
    printer.set_paper(Bcl_printer::b5_portrait);
    ASSERT_TRUE(printer.open(0));
    Print_info choices = everything();
    int f = p.get_print_font_height(printer, choices, 18, t->h);
    ASSERT_GT(p.get_pages_across(printer, f, t->h), 1);
    choices.fit_across = true;
    f = p.get_print_font_height(printer, choices, 18, t->h);
    EXPECT_EQ(1, p.get_pages_across(printer, f, t->h));
    EXPECT_GE(f, 2);
    // Far more lines than the page holds, fitted down: one page, 2 units.
    choices.fit_down = true;
    EXPECT_EQ(2, p.get_print_font_height(printer, choices, 5000, t->h));
    EXPECT_EQ(1, p.get_pages_down(printer, 2, printer.get_page_height() / 2));
    EXPECT_EQ(2, p.get_pages_down(printer, 2, printer.get_page_height() / 2 + 1));
    printer.close();
}
