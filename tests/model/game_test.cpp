/*
 * Tests Game on its own and with teams from the fixture. They cover which scores count for each
 * result kind, who wins and how many points each side takes, and how tentative results give way to
 * a real one. They also cover converting a venue date and time to Japan time and what a replay
 * keeps. make_groups and game build teams and games by name, and points_conf gives settings with
 * points for each kind.
 */
#include "tests/model/model_fixture.h"

#include <memory>

using Game_test = Model_test;

TEST_F(Game_test, ScoresCountOnlyForPlayedKinds)
{
    Game g;
    // Scores given with RESULT_NONE are stored but read as 0 through get_home_score and
    // get_away_score, while the raw getters still return 3 and 2.
    g.set_result(3, 2, RESULT_NONE);
    EXPECT_EQ(0, g.get_home_score() + g.get_away_score());
    // Cancelling keeps the raw scores, so setting RESULT_NORMAL from them brings back 3-2.
    g.set_cancel();
    EXPECT_EQ(0, g.get_home_score() + g.get_away_score());
    g.set_result(g.get_raw_home_score(), g.get_raw_away_score(), RESULT_NORMAL);
    EXPECT_EQ(3, g.get_home_score());
    EXPECT_EQ(2, g.get_away_score());
    // Clearing resets the kind but not the raw scores.
    g.clear_result();
    EXPECT_EQ(RESULT_NONE, g.get_result());
    EXPECT_EQ(3, g.get_raw_home_score());
}

TEST_F(Game_test, WinnerLoserAndPointsByKind)
{
    make_groups({{"A", "B"}}, points_conf(true));
    Team* a = team("A");
    Team* b = team("B");
    // Under points_conf(true) a win takes 3, an extra-time win 2 and its loss 1, a lottery win 2
    // and its loss 1, a draw 1 each, and no result or a cancel none.
    struct Case {
        RESULT kind;
        int home, away;
        bool a_wins, a_loses, b_wins, b_loses;
        int a_pt, b_pt;
    } cases[] = {
        {RESULT_NONE, 2, 1, false, false, false, false, 0, 0},
        {RESULT_NORMAL, 2, 1, true, false, false, true, 3, 0},
        {RESULT_NORMAL, 0, 1, false, true, true, false, 0, 3},
        {RESULT_EXTRA, 1, 2, false, true, true, false, 1, 2},
        {RESULT_DRAW, 1, 1, false, false, false, false, 1, 1},
        {RESULT_LOTTERY_HOME, 1, 1, true, false, false, true, 2, 1},
        {RESULT_LOTTERY_AWAY, 1, 1, false, true, true, false, 1, 2},
        {RESULT_CANCEL, 2, 1, false, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        Game g = game("A-B", c.kind, c.home, c.away);
        EXPECT_EQ(c.a_wins, g.is_winner(a)) << c.kind;
        EXPECT_EQ(c.a_loses, g.is_loser(a)) << c.kind;
        EXPECT_EQ(c.b_wins, g.is_winner(b)) << c.kind;
        EXPECT_EQ(c.b_loses, g.is_loser(b)) << c.kind;
        EXPECT_EQ(c.a_pt, g.get_win_pt(a)) << c.kind;
        EXPECT_EQ(c.b_pt, g.get_win_pt(b)) << c.kind;
    }
}

TEST_F(Game_test, TentativeTestsAnswerByOwnResultFirst)
{
    make_groups({{"A", "B"}});
    Game g = game("A-B");
    // While the game has no result of its own, the tentative result answers.
    g.set_tmp_result(0, 2, RESULT_NORMAL);
    EXPECT_TRUE(g.is_tmp_winner(team("B")));
    EXPECT_TRUE(g.is_tmp_loser(team("A")));
    EXPECT_EQ(3, g.get_tmp_win_pt(team("B")));
    EXPECT_EQ(2, g.get_tmp_away_score());

    // Once the game has a real result, the tentative tests follow it: the 1-1 draw gives B 1
    // point, not the tentative 3.
    g.set_result(1, 1, RESULT_DRAW);
    EXPECT_FALSE(g.is_tmp_winner(team("B")));
    EXPECT_FALSE(g.is_tmp_loser(team("A")));
    EXPECT_EQ(1, g.get_tmp_win_pt(team("B")));

    g.clear_tmp_result();
    EXPECT_EQ(0, g.get_tmp_away_score());
}

TEST_F(Game_test, JapanTimeMovesTheDateWhenItCrossesMidnight)
{
    // Japan time is the venue time minus the offset plus 9 hours: UTC+12:00 at 1:00 on May 1 gives
    // -2:00, that is 22:00 on April 30, and UTC+5:30 at 20:45 gives 24:15, that is 0:15 on May 2.
    struct Case {
        int zone_hour, zone_minute;  // 12:00 plus the UTC offset
        int day, hour, minute;  // venue date in May 2010 and kick-off
        int jst_month, jst_day, jst_hour, jst_minute;
    } cases[] = {
        {21, 0, 1, 19, 0, 5, 1, 19, 0},  // UTC+9:00 keeps both
        {12, 0, 1, 14, 59, 5, 1, 23, 59},  // UTC+0:00
        {12, 0, 1, 15, 0, 5, 2, 0, 0},  // exactly midnight is the next day
        {7, 0, 1, 20, 0, 5, 2, 10, 0},  // UTC-5:00
        {24, 0, 1, 1, 0, 4, 30, 22, 0},  // UTC+12:00
        {9, 0, 1, 23, 0, 5, 2, 11, 0},  // UTC-3:00
        {17, 30, 1, 20, 45, 5, 2, 0, 15},  // UTC+5:30
        {2, 30, 1, 14, 0, 5, 2, 8, 30},  // UTC-9:30
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        Game g(Round(1), Date(Bcl_date(2010, 5, c.day)), true, Bcl_time(c.hour, c.minute, 0, 0),
            Bcl_time(c.zone_hour, c.zone_minute, 0, 0));
        Date jst = g.get_jst_date();
        ASSERT_TRUE(jst.is_set());
        EXPECT_EQ(Bcl_date(2010, c.jst_month, c.jst_day), jst.get_date()) << c.zone_hour << " " << c.hour;
        EXPECT_EQ(Bcl_time(c.jst_hour, c.jst_minute, 0, 0), g.get_jst_time()) << c.zone_hour << " " << c.hour;
        // A display in Japan time shows these; in local time the venue's own.
        EXPECT_EQ(jst, g.get_date_in_mode(Game::japan_time));
        EXPECT_EQ(g.get_jst_time(), g.get_time_in_mode(Game::japan_time));
        EXPECT_EQ(Date(Bcl_date(2010, 5, c.day)), g.get_date_in_mode(Game::local_time));
        EXPECT_EQ(Bcl_time(c.hour, c.minute, 0, 0), g.get_time_in_mode(Game::local_time));
    }

    // An untimed game keeps its venue date as its Japan date, and a game with no date has no Japan
    // date.
    Game untimed(Round(1), Date(Bcl_date(2010, 5, 1)), false, Bcl_time(23, 0, 0, 0), Bcl_time(7, 0, 0, 0));
    EXPECT_EQ(Date(Bcl_date(2010, 5, 1)), untimed.get_jst_date());
    Game undated(Round(1), Date(), true, Bcl_time(23, 0, 0, 0), Bcl_time(7, 0, 0, 0));
    EXPECT_FALSE(undated.get_jst_date().is_set());
}

TEST_F(Game_test, ReplayKeepsOnlyTheTeams)
{
    Conf conf = points_conf();
    conf.set_time_zone(Bcl_time(12, 0, 0, 0));
    make_groups({{"A", "B"}}, conf);
    Game g = game("A-B", RESULT_NORMAL, 2, 1);
    g.set_round(Round(4));
    g.set_date(Date(Bcl_date(2010, 5, 1)));
    g.set_time(Bcl_time(19, 0, 0, 0));
    g.set_time_zone(Bcl_time(21, 0, 0, 0));
    g.set_comment("延期");
    // The replay's time zone, 12:00, comes from the settings, which the test set to UTC+0:00, and
    // not from the game's 21:00.
    std::unique_ptr<Game> replay = Game::create_replay(g);
    EXPECT_EQ(team("A"), replay->get_home());
    EXPECT_EQ(team("B"), replay->get_away());
    EXPECT_FALSE(replay->get_round().is_set());
    EXPECT_FALSE(replay->get_date().is_set());
    EXPECT_FALSE(replay->has_time());
    // Not the time of day it was made: where untimed games fall among the
    // games of a day must not follow the clock.
    EXPECT_EQ(Bcl_time(0, 0, 0, 0), replay->get_time());
    EXPECT_EQ(Bcl_time(0, 0, 0, 0), Game().get_time());
    EXPECT_EQ(Bcl_time(12, 0, 0, 0), replay->get_time_zone());
    EXPECT_EQ(RESULT_NONE, replay->get_result());
    EXPECT_EQ(Bcl_str(""), replay->get_comment());
    EXPECT_TRUE(replay->is_real());
}
