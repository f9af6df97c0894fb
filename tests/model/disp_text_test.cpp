/*
 * Checks the model's display-text helpers against fixed expectations: result marks from each side,
 * round labels within a leg, date, win percentage and time zone labels, column padding, page
 * counting, digit counts, line joining and the full game text. Most tests are tables of cases run
 * through one helper, with the case's inputs attached to any failure. Tests that need teams or
 * games first build groups through the Model_test fixture (make_groups, game, team, doc). The game
 * text test also changes the document's time mode between cases, so its expectations depend on
 * that shared setting.
 */
#include "model/disp_text.h"

#include <string>

#include "tests/model/model_fixture.h"

using Disp_text_test = Model_test;

namespace {

// Copies exactly length() bytes rather than reading to a terminator, so the result compares as a
// std::string against the literals, an empty result included.
std::string str(const Bcl_str& s)
{
    return std::string(s.c_str(), s.length());
}

}  // namespace

TEST_F(Disp_text_test, ResultMarksFromEachSide)
{
    make_groups({{"A", "B", "C"}}, points_conf(true));
    struct Case {
        RESULT kind;
        int home, away;
        const char* home_mark;
        const char* away_mark;
    } cases[] = {
        {RESULT_NONE, 2, 1, "前", "前"},
        {RESULT_NORMAL, 2, 1, "○", "●"},
        {RESULT_NORMAL, 0, 3, "●", "○"},
        {RESULT_NORMAL, 1, 1, "●", "●"},
        {RESULT_EXTRA, 3, 2, "□", "■"},
        {RESULT_EXTRA, 2, 3, "■", "□"},
        {RESULT_DRAW, 1, 1, "△", "△"},
        {RESULT_LOTTERY_HOME, 1, 1, "▽", "▼"},
        {RESULT_LOTTERY_AWAY, 1, 1, "▼", "▽"},
        {RESULT_CANCEL, 2, 1, "止", "止"},
    };
    // Each case is read from A's side (home), B's side (away) and C's side, which is neither; a
    // 2-1 normal win gives ○ to A and ● to B, while 1-1 under RESULT_NORMAL gives ● to both.
    for (const Case& c : cases) {
        Game g = game("A-B", c.kind, c.home, c.away);
        std::string label = std::to_string(c.kind) + " " + std::to_string(c.home) + "-" + std::to_string(c.away);
        EXPECT_EQ(c.home_mark, str(get_result_mark(&g, team("A"), "前", "止"))) << label;
        EXPECT_EQ(c.away_mark, str(get_result_mark(&g, team("B"), "前", "止"))) << label;
        // A team that is not the home team counts as the away team.
        EXPECT_EQ(c.away_mark, str(get_result_mark(&g, team("C"), "前", "止"))) << label;
    }
    // A null game gives an empty mark rather than either placeholder string.
    EXPECT_EQ("", str(get_result_mark(nullptr, team("A"), "前", "止")));
}

TEST_F(Disp_text_test, RoundLabels)
{
    make_groups({{"A", "B", "C"}});
    // Leg 0 holds rounds 1 to 3, leg 1 rounds 18 to 20.
    std::vector<Game> games;
    // Six games spread over rounds 1, 2, 3, 18, 19 and 20, so the round labels below can count
    // positions among the rounds actually present.
    const char* pairs[] = {"A-B", "A-C", "B-C", "B-A", "C-A", "C-B"};
    const int rounds[] = {1, 2, 3, 18, 19, 20};
    for (int i = 0; i < 6; ++i) {
        games.push_back(game(pairs[i]));
        games.back().set_round(Round(rounds[i]));
    }
    doc().set_games(games);
    const Group* group = doc().get_group(0);

    // An unset round gives the undecided label whatever stage is passed.
    EXPECT_EQ("節未定", str(get_round_label(Round(), group, Disp_stage())));
    EXPECT_EQ("節未定", str(get_round_label(Round(), group, Disp_stage(1, 1))));
    EXPECT_EQ("第12節", str(get_round_label(Round(12), group, Disp_stage())));
    // With Disp_stage(1, 1) the round is numbered within its leg and the season round follows in
    // brackets: 20 is the third of 18, 19 and 20, so 第3節（第20節）.
    EXPECT_EQ("第3節（第20節）", str(get_round_label(Round(20), group, Disp_stage(1, 1))));
    EXPECT_EQ("第1節（第18節）", str(get_round_label(Round(18), group, Disp_stage(1, 1))));
    // With Disp_stage(2, 0) the count runs over every round present: 20 is the sixth of 1, 2, 3,
    // 18, 19 and 20.
    EXPECT_EQ("第6節（第20節）", str(get_round_label(Round(20), group, Disp_stage(2, 0))));
    // This stage combination is refused with Invalid_err_exception rather than producing a label.
    EXPECT_THROW(get_round_label(Round(20), group, Disp_stage(1, 0)), Invalid_err_exception);
}

TEST_F(Disp_text_test, ADateShowsWithItsWeekdayAndNoDateAsUndecided)
{
    // Month and day are padded to two columns with a space, not a zero, and the weekday follows in
    // brackets.
    EXPECT_EQ("2009/ 3/ 7(土)", str(get_date_label(Date(Bcl_date(2009, 3, 7)))));
    EXPECT_EQ("2010/12/31(金)", str(get_date_label(Date(Bcl_date(2010, 12, 31)))));
    EXPECT_EQ("試合日未定", str(get_date_label(Date())));
}

TEST_F(Disp_text_test, WinPercentIsTruncatedToThreeDigits)
{
    // The text is wins/(wins+losses) truncated to three decimals: 2-1 gives .666, not .667, and
    // 1-124 gives 1/125 = .008. Only 1.000 fills the leading column, otherwise a space. 0-0 gives
    // .000, and the last pair's sum does not fit in an int yet still gives .500.
    struct Case {
        int wins, losses;
        const char* text;
    } cases[] = {
        {0, 0, " .000"},
        {3, 0, "1.000"},
        {0, 5, " .000"},
        {1, 2, " .333"},
        {2, 1, " .666"},
        {1, 124, " .008"},
        {999, 1, " .999"},
        {2000000000, 2000000000, " .500"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, str(get_win_percent_text(c.wins, c.losses))) << c.wins << "-" << c.losses;
    }
}

// The Bcl_time holds the zone as UTC plus 12 hours, so the offset is the time minus 12:00: 21:00
// gives +9:00, 11:59 gives -0:01, 0:00 gives -12:00 and 24:00 gives +12:00.
TEST_F(Disp_text_test, AZoneShowsAsItsOffsetFromUtc)
{
    struct Case {
        int hour, minute;
        const char* text;
    } cases[] = {
        {21, 0, "UTC+9:00"},
        {12, 0, "UTC+0:00"},
        {17, 30, "UTC+5:30"},
        {24, 0, "UTC+12:00"},
        {11, 59, "UTC-0:01"},
        {7, 0, "UTC-5:00"},
        {2, 30, "UTC-9:30"},
        {0, 0, "UTC-12:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, str(get_time_zone_label(Bcl_time(c.hour, c.minute, 0, 0)))) << c.text;
    }
}

// Width counts display columns, a wide character such as あ taking two, so あいう in three columns
// keeps あ plus a space. Too-long text loses its end when left-aligned and its start when
// right-aligned. Centring puts the odd space on the left (ab in 5 columns gets two left, one
// right) and, when cutting, drops more from the left (abcd in 3 gives bcd).
TEST_F(Disp_text_test, PaddingFillsOrCutsToTheDisplayColumns)
{
    using Pad = Bcl_str (*)(const Bcl_str&, int);
    struct Case {
        Pad pad;
        const char* name;
        const char* text;
        int width;
        const char* padded;
    } cases[] = {
        {pad_left_align, "left", "あいう", 3, "あ "},
        {pad_left_align, "left", "ab", 4, "ab  "},
        {pad_left_align, "left", "abcdef", 3, "abc"},
        {pad_left_align, "left", "ab", 0, ""},
        {pad_right_align, "right", "あいう", 3, " う"},
        {pad_right_align, "right", "ab", 4, "  ab"},
        {pad_right_align, "right", "abcdef", 3, "def"},
        {pad_center, "center", "ab", 5, "  ab "},
        {pad_center, "center", "ab", 4, " ab "},
        {pad_center, "center", "abc", 3, "abc"},
        {pad_center, "center", "abcdef", 3, "cde"},
        {pad_center, "center", "abcd", 3, "bcd"},
        {pad_center, "center", "あいう", 3, "い "},
        {pad_center, "center", "あいう", 4, " い "},
        {pad_center, "center", "", 2, "  "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.padded, str(c.pad(c.text, c.width))) << c.name << " " << c.text << " " << c.width;
    }
}

// A width that still fits (50 + 30 = 80 against a limit of 80) leaves position and page count
// alone; 50 + 31 passes the limit, adding a page and resetting the position to 0. A single width
// wider than the limit still adds one page and leaves the position at 0.
TEST_F(Disp_text_test, AWidthPastThePageLimitStartsANewPageAndDigitsAreCountedToTen)
{
    struct Case {
        int position, width, limit;
        int position_after, pages_after;
    } cases[] = {
        {50, 30, 80, 50, 1},
        {50, 31, 80, 0, 2},
        {0, 90, 80, 0, 2},
    };
    for (const Case& c : cases) {
        int position = c.position;
        int pages = 1;
        count_page_break(position, c.width, c.limit, pages);
        EXPECT_EQ(c.position_after, position) << c.width;
        EXPECT_EQ(c.pages_after, pages) << c.width;
    }

    // Zero counts as one digit, and the largest 32-bit unsigned value counts ten.
    EXPECT_EQ(1, get_digit_count(0));
    EXPECT_EQ(1, get_digit_count(9));
    EXPECT_EQ(2, get_digit_count(10));
    EXPECT_EQ(9, get_digit_count(999999999));
    EXPECT_EQ(10, get_digit_count(1000000000));
    EXPECT_EQ(10, get_digit_count(4294967295u));
}

// CR, LF and CRLF each end one line. join_lines turns every break into one space but drops a break
// at the very end, so a\r\n\r\n joins to "a " and counts 2 lines. a\n\nb keeps its empty middle
// line as a second space, and the empty string counts 0 lines.
TEST_F(Disp_text_test, JoinAndCountLines)
{
    struct Case {
        const char* text;
        const char* joined;
        int lines;
    } cases[] = {
        {"", "", 0},
        {"a", "a", 1},
        {"a\r\nb", "a b", 2},
        {"a\r\n", "a", 1},
        {"a\rb\nc", "a b c", 3},
        {"a\n\nb", "a  b", 3},
        {"a\r\n\r\n", "a ", 2},
        {"チーム\r\n名", "チーム 名", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.joined, str(join_lines(c.text))) << c.joined;
        EXPECT_EQ(c.lines, count_lines(c.text)) << c.joined;
    }
}

TEST_F(Disp_text_test, GameTextShowsJapanTimeOrTheVenueTimeWithItsZone)
{
    make_groups({{"Home", "Away"}});
    // Its zone of 21:00 is UTC+9:00, so Japan time and venue time agree and both modes show 19:00.
    Game won = game("Home-Away", RESULT_NORMAL, 2, 1);
    won.set_round(Round(5));
    won.set_date(Date(Bcl_date(2009, 3, 7)));
    won.set_time(Bcl_time(19, 0, 0, 0));
    won.set_time_zone(Bcl_time(21, 0, 0, 0));
    won.set_comment("first\r\nsecond");

    // 20:00 at UTC-5:00 is 01:00 UTC the next day, which is 10:00 in Japan; mode 0 shows 2010/5/2
    // 10:00 and mode 1 the venue's own 2010/5/1 20:00 with its zone.
    Game west = game("Away-Home", RESULT_DRAW, 10, 10);
    west.set_round(Round(6));
    west.set_date(Date(Bcl_date(2010, 5, 1)));
    west.set_time(Bcl_time(20, 0, 0, 0));
    west.set_time_zone(Bcl_time(7, 0, 0, 0));

    // With no result, the score line is only the team names around the dash, with no marks.
    Game undecided = game("Home-Away");
    // A cancelled game shows 中止 in place of the scores and no marks. Having a date but no time, it
    // shows the stored date even in mode 0.
    Game cancelled = game("Away-Home", RESULT_CANCEL, 3, 0);
    cancelled.set_date(Date(Bcl_date(2010, 5, 1)));
    cancelled.set_time_zone(Bcl_time(7, 0, 0, 0));
    // Shown in mode 1 but with no date or time, so no zone appears after the undecided date.
    Game extra = game("Home-Away", RESULT_EXTRA, 4, 3);

    // The stored comment follows the score line with its CRLF kept, and a game without one still
    // ends with the newline after the score line.
    struct Case {
        const Game* g;
        int mode;
        const char* text;
    } cases[] = {
        {&won, 0, "第5節\n2009/ 3/ 7(土) 19:00\n○ Home  2 －  1 Away ●\nfirst\r\nsecond"},
        {&won, 1, "第5節\n2009/ 3/ 7(土) 19:00 UTC+9:00\n○ Home  2 －  1 Away ●\nfirst\r\nsecond"},
        {&west, 0, "第6節\n2010/ 5/ 2(日) 10:00\n△ Away 10 － 10 Home △\n"},
        {&west, 1, "第6節\n2010/ 5/ 1(土) 20:00 UTC-5:00\n△ Away 10 － 10 Home △\n"},
        {&undecided, 0, "節未定\n試合日未定\nHome － Away\n"},
        {&cancelled, 0, "節未定\n2010/ 5/ 1(土)\nAway 中止 Home\n"},
        {&extra, 1, "節未定\n試合日未定\n□ Home  4 －  3 Away ■\n"},
    };
    for (const Case& c : cases) {
        // The time mode lives on the shared document, so each case sets it before formatting.
        doc().set_time_mode(c.mode);
        EXPECT_EQ(c.text, str(get_game_text(c.g, doc().get_group(0), Disp_stage()))) << c.text;
    }
}
