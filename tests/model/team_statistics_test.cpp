/*
 * Tests how Team derives its figures from its games: counts, points, goals, home and away splits,
 * head-to-head figures against one opponent, tentative figures, and figures limited to a date, a
 * round or both. Each test builds a group through the fixture, stores games (`at` adds round,
 * date, kick-off time and zone), and may add tentative results and point adjustments. It then
 * reads figures for a Disp_stage selection of legs. Adjustments with leg field 0 count only for
 * the whole season; a field of k adds to leg k-1 once the team has a record of that leg, and in
 * any selection that covers it. The last test checks that different ways of counting one random
 * season agree.
 */
#include <random>
#include <string>
#include <vector>

#include "model/team.h"
#include "tests/model/model_fixture.h"

using Team_statistics_test = Model_test;

namespace {

// A default Disp_stage is the whole season; Disp_stage(n, m) selects n legs from leg m, e.g. (2,
// 0) is legs 0 and 1.
const Disp_stage all;

// A game with its schedule: round 0 and day 0 mean undecided; hour < 0 means
// no kick-off time; zone is the venue's UTC offset in hours.
Game at(Game g, int round, int month, int day, int hour = -1, int zone = 9)
{
    // Round 0 becomes a default Round, which the limits treat as undecided.
    g.set_round(round ? Round(round) : Round());
    // The year is always 2010; day 0 gives a default Date, that is, no date.
    g.set_date(day ? Date(Bcl_date(2010, month, day)) : Date());
    // The offset is shifted by 12 hours: zone 9 stores 21:00 and zone -5 stores 7:00.
    g.set_time_zone(Bcl_time(12 + zone, 0, 0, 0));
    if (hour >= 0) {
        g.set_time(Bcl_time(hour, 0, 0, 0));
    } else {
        g.clear_time();
    }
    return g;
}

Date day(int month, int d)
{
    return Date(Bcl_date(2010, month, d));
}

}  // namespace

TEST_F(Team_statistics_test, ATeamWithoutGamesHasOnlyItsWholeSeasonAdjustments)
{
    // Z is in the group but plays no game, so it has no leg records.
    make_groups({{"A", "B", "Z"}});
    set_games({game("A-B", RESULT_NORMAL, 2, 1)});
    // Only the leg-0-field entry (-3) counts; the +5 needs a record of leg 0, which Z lacks.
    doc().set_inc_dec_win_pts(team("Z"), {{0, -3, "a"}, {1, 5, "b"}});
    const Team* z = team("Z");
    const Team* a = team("A");
    Disp_stage leg0(1, 0);
    EXPECT_EQ(0, z->get_stage_count());
    EXPECT_EQ(-3, z->get_win_pt(all));
    EXPECT_EQ(-3, z->get_tmp_win_pt(all));
    EXPECT_EQ(-3, z->get_win_pt_by_date(all, day(1, 1)));
    EXPECT_EQ(-3, z->get_win_pt_by_round(all, Round(1)));
    EXPECT_EQ(-3, z->get_win_pt_by_round_date(all, Round(1), day(1, 1)));
    // A selection of leg 0 leaves out whole-season adjustments, so Z has nothing there.
    EXPECT_EQ(0, z->get_win_pt(leg0));
    // Home and away points count only games, never adjustments.
    EXPECT_EQ(0, z->get_home_win_pt(all));
    for (int figure : {z->get_game_count(all), z->get_valid_game_count(all), z->get_played_count(all), z->get_win(all),
             z->get_lost(all), z->get_draw(all), z->get_score(all), z->get_lost_score(all),
             z->get_tmp_played_count(all), z->get_home_played_count(all), z->get_away_lost_score(all),
             z->get_score_by_date(all, Date()), z->get_target_game_count(a, all),
             z->get_target_valid_game_count(a, all), z->get_target_win_pt(a, all), z->get_target_tmp_score(a, all)}) {
        EXPECT_EQ(0, figure);
    }
    // A team has no games against itself, and an index past the end of the pair's games gives
    // null.
    EXPECT_EQ(nullptr, z->get_target_game(a, 0));
    EXPECT_EQ(nullptr, a->get_target_game(a, 0));
    EXPECT_EQ(0, a->get_target_game_count(a, all));
    EXPECT_EQ(0, a->get_target_win_pt(a, all));
}

TEST_F(Team_statistics_test, AdjustmentsCountForTheSelectedLegsWhateverTheirOrder)
{
    make_groups({{"A", "B"}});
    set_games({game("A-B", RESULT_NORMAL, 1, 0), game("B-A", RESULT_NORMAL, 1, 0)});
    const Team* a = team("A");
    // A wins leg 0 (3 points) and loses leg 1; no record of leg 2 yet.
    std::vector<Inc_dec_win_pt> sorted{{0, -3, "s"}, {1, 1, "1"}, {1, 10, "1b"}, {2, -2, "2"}, {3, 100, "3"}};
    std::vector<Inc_dec_win_pt> shuffled{{3, 100, "3"}, {2, -2, "2"}, {1, 10, "1b"}, {0, -3, "s"}, {1, 1, "1"}};
    struct Case {
        const char* name;
        Disp_stage selection;
        int points;
    } cases[] = {
        {"whole season", all, 3 - 3 + 1 + 10 - 2},
        {"leg 0", Disp_stage(1, 0), 3 + 1 + 10},
        {"leg 1", Disp_stage(1, 1), -2},
        {"legs 0-1", Disp_stage(2, 0), 3 + 1 + 10 - 2},
        {"leg 2, no record", Disp_stage(1, 2), 0},
    };
    // Shuffled and sorted lists must give identical totals, so nothing may depend on the order of
    // the entries.
    for (const auto& list : {sorted, shuffled}) {
        doc().set_inc_dec_win_pts(team("A"), list);
        for (const Case& c : cases) {
            EXPECT_EQ(c.points, a->get_win_pt(c.selection)) << c.name;
            EXPECT_EQ(c.points, a->get_tmp_win_pt(c.selection)) << c.name;
            // The stored games have no date, so a date limit drops A's win (3 points per win) but
            // keeps the adjustments.
            EXPECT_EQ(c.points - 3 * a->get_win(c.selection), a->get_win_pt_by_date(c.selection, day(1, 1))) << c.name;
            // A default Round leaves the round open, so it equals the plain figure.
            EXPECT_EQ(c.points, a->get_win_pt_by_round(c.selection, Round())) << c.name;
            EXPECT_EQ(c.points, a->get_win_pt_by_round_date(c.selection, Round(), Date())) << c.name;
        }
        // Home plus away points sum only the games, without adjustments.
        EXPECT_EQ(3, a->get_home_win_pt(all) + a->get_away_win_pt(all));
        EXPECT_EQ(3, a->get_target_win_pt(team("B"), all));
    }
    // The leg-3 adjustment counts from the moment A has a game in leg 3.
    set_games({game("A-B", RESULT_NORMAL, 1, 0), game("B-A", RESULT_NORMAL, 1, 0), game("A-B"), game("B-A")});
    // With four games A gets records beyond legs 0 and 1, and the 100 that added nothing before
    // now counts in the whole season.
    EXPECT_EQ(3 - 3 + 1 + 10 - 2 + 100, a->get_win_pt(all));
}

TEST_F(Team_statistics_test, ResultKindsCountAsTheirTeamsSeeThem)
{
    // points_conf(true) turns the lottery on, so lottery results give 2 points to the winner and 1
    // to the loser.
    make_groups({{"A", "B", "C"}}, points_conf(true));
    // Lottery for the home side after 1:1, extra-time loss, a cancelled game
    // and its replay in the same leg, a game not yet played.
    set_games(
        {game("A-B", RESULT_LOTTERY_HOME, 1, 1), game("C-A", RESULT_EXTRA, 3, 2), game("B-C", RESULT_CANCEL, 4, 0),
            game("B-C", RESULT_DRAW, 2, 2), game("B-A"), game("C-B", RESULT_LOTTERY_AWAY, 0, 0)});
    const Team* a = team("A");
    const Team* b = team("B");
    const Team* c = team("C");
    struct Row {
        const char* name;
        std::vector<int> got;
        std::vector<int> want;
    } rows[] = {
        {"A: games, valid, played, points, W, L, D, GF, GA",
            {a->get_game_count(all), a->get_valid_game_count(all), a->get_played_count(all), a->get_win_pt(all),
                a->get_win(all), a->get_lost(all), a->get_draw(all), a->get_score(all), a->get_lost_score(all)},
            {3, 3, 2, 2 + 1, 1, 1, 0, 3, 4}},
        {"A home / away: valid, played, points, W, L, D, GF, GA",
            {a->get_home_valid_game_count(all), a->get_home_played_count(all), a->get_home_win_pt(all),
                a->get_home_win(all), a->get_home_lost(all), a->get_home_draw(all), a->get_home_score(all),
                a->get_home_lost_score(all), a->get_away_valid_game_count(all), a->get_away_played_count(all),
                a->get_away_win_pt(all), a->get_away_win(all), a->get_away_lost(all), a->get_away_draw(all),
                a->get_away_score(all), a->get_away_lost_score(all)},
            {1, 1, 2, 1, 0, 0, 1, 1, 2, 1, 1, 0, 1, 0, 2, 3}},
        {"B: games, valid, played, points, W, L, D, GF, GA",
            {b->get_game_count(all), b->get_valid_game_count(all), b->get_played_count(all), b->get_win_pt(all),
                b->get_win(all), b->get_lost(all), b->get_draw(all), b->get_score(all), b->get_lost_score(all)},
            {5, 4, 3, 1 + 1 + 2, 1, 1, 1, 3, 3}},
        {"B-C pair: all games, valid, played, draws, GF; C-B the other way",
            {b->get_target_game_count(c, all), b->get_target_valid_game_count(c, all),
                b->get_target_played_count(c, all), b->get_target_draw(c, all), b->get_target_score(c, all),
                c->get_target_game_count(b, all), c->get_target_lost_score(b, all), c->get_target_win(b, all)},
            {3, 2, 2, 1, 2, 3, 2, 0}},
        {"A-B pair: points, W, L, D for A and for B",
            {a->get_target_win_pt(b, all), a->get_target_win(b, all), a->get_target_lost(b, all),
                a->get_target_draw(b, all), b->get_target_win_pt(a, all), b->get_target_win(a, all),
                b->get_target_lost(a, all), b->get_target_draw(a, all)},
            {2, 1, 0, 0, 1, 0, 1, 0}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.want, row.got) << row.name;
    }
    // The index runs over the pair's games but skips the cancelled B-C, so index 0 is the draw at
    // position 3 and index 1 is the game at position 5. An unplayed game is kept, as position 4
    // for A–B shows.
    EXPECT_EQ(stored(3), b->get_target_game(c, 0));
    EXPECT_EQ(stored(5), b->get_target_game(c, 1));
    EXPECT_EQ(stored(4), a->get_target_game(b, 1));
}

// A data file can hold a normal game with level scores: the leg counters count
// it as a loss with the loss points for both sides, and so does every figure
// that walks the games.
TEST_F(Team_statistics_test, ANormalGameWithLevelScoresIsALossForBoth)
{
    // With 1 point for a loss, the level normal game gives each side exactly 1 point.
    Conf conf = points_conf();
    conf.set_lost_pt(1);
    make_groups({{"A", "B"}}, conf);
    set_games({at(game("A-B", RESULT_NORMAL, 1, 1), 1, 5, 1)});
    const Team* a = team("A");
    const Team* b = team("B");
    for (const Team* t : {a, b}) {
        const Team* o = t == a ? b : a;
        // Every way of counting, including the date, round and head-to-head limits, must see the
        // game as one loss.
        std::vector<int> figures{t->get_lost(all), t->get_home_lost(all) + t->get_away_lost(all),
            t->get_lost_by_date(all, day(5, 1)), t->get_lost_by_round(all, Round(1)), t->get_target_lost(o, all),
            t->get_target_tmp_lost(o, all), t->get_target_lost_by_round_date(o, all, Round(1), day(5, 1))};
        EXPECT_EQ(std::vector<int>(7, 1), figures) << t->get_name().c_str();
        EXPECT_EQ(0, t->get_win(all) + t->get_draw(all) + t->get_target_win(o, all));
        EXPECT_EQ(1, t->get_win_pt(all));
        EXPECT_EQ(1, t->get_home_win_pt(all) + t->get_away_win_pt(all));
    }
}

TEST_F(Team_statistics_test, AwayGoalsCountTwiceInTheDoubleFigures)
{
    make_groups({{"T", "U"}});
    // T wins 2:1 at home, then draws 1:1 away.
    set_games({game("T-U", RESULT_NORMAL, 2, 1), game("U-T", RESULT_DRAW, 1, 1)});
    const Team* t = team("T");
    const Team* u = team("U");
    EXPECT_EQ(3, t->get_target_score(u, all));
    EXPECT_EQ(2, t->get_target_lost_score(u, all));
    // Double figures count away goals twice: T's 2 home goals plus 2·1 away goal gives 4; U's away
    // goal at T doubled plus its home goal gives 3.
    EXPECT_EQ(2 + 2 * 1, t->get_target_double_score(u, all));
    EXPECT_EQ(2 * 1 + 1, t->get_target_double_lost_score(u, all));
    EXPECT_EQ(1, t->get_target_away_score(u, all));
    EXPECT_EQ(1, u->get_target_away_score(t, all));
    EXPECT_EQ(2 * 1 + 1, u->get_target_double_score(t, all));
    EXPECT_EQ(2 + 2 * 1, u->get_target_double_lost_score(t, all));
    Disp_stage leg1(1, 1);
    // Leg 1 holds only U-T, so T's double score is its one away goal doubled.
    EXPECT_EQ(2, t->get_target_double_score(u, leg1));
    EXPECT_EQ(1, t->get_target_double_lost_score(u, leg1));
    EXPECT_EQ(1, t->get_target_home_valid_game_count(u, all));
    EXPECT_EQ(1, t->get_target_away_draw(u, all));
    EXPECT_EQ(2, t->get_target_home_score(u, all));
}

TEST_F(Team_statistics_test, TentativeResultsCountOnlyWhereNoResultIsEntered)
{
    make_groups({{"A", "B", "C"}});
    set_games({game("A-B", RESULT_NORMAL, 0, 1), game("C-A"), game("B-A"), game("B-C")});
    // The document's set_tmp_result needs the group the game belongs to.
    Group* group = doc().get_group(0);
    // An actual result keeps its own figures whatever the tentative one says.
    stored(0)->set_tmp_result(5, 0, RESULT_NORMAL);
    doc().set_tmp_result(stored(1), group, 1, 3, RESULT_NORMAL);  // A wins 3:1 away
    const Team* a = team("A");
    const Team* b = team("B");
    const Team* c = team("C");
    // The tentative 5:0 on A-B is ignored because 0:1 is entered, yet tentative figures still
    // include that actual loss.
    EXPECT_EQ(0, a->get_target_tmp_win_pt(b, all));
    EXPECT_EQ(1, a->get_target_tmp_lost(b, all));
    EXPECT_EQ(0, a->get_target_tmp_score(b, all));
    EXPECT_EQ(1, a->get_target_tmp_played_count(b, all));
    EXPECT_EQ(3, a->get_target_tmp_win_pt(c, all));
    EXPECT_EQ(1, a->get_target_tmp_win(c, all));
    EXPECT_EQ(3, a->get_target_tmp_score(c, all));
    EXPECT_EQ(1, a->get_target_tmp_lost_score(c, all));
    // A's 3 goals at C are away goals, so the double figure is 6.
    EXPECT_EQ(3, a->get_target_tmp_away_score(c, all));
    EXPECT_EQ(6, a->get_target_tmp_double_score(c, all));
    EXPECT_EQ(1, a->get_target_tmp_double_lost_score(c, all));
    EXPECT_EQ(0, c->get_target_tmp_away_score(a, all));
    EXPECT_EQ(6, c->get_target_tmp_double_lost_score(a, all));
    EXPECT_EQ(1, c->get_target_tmp_lost(a, all));
    // A tentative result adds nothing to the actual figures.
    EXPECT_EQ(0, a->get_target_win_pt(c, all));
    EXPECT_EQ(0, a->get_target_played_count(c, all));
    // Without a tentative result a game adds nothing.
    EXPECT_EQ(0, a->get_target_tmp_played_count(b, Disp_stage(1, 1)));
    EXPECT_EQ(0, b->get_target_tmp_score(c, all));
    // Tentative totals add the actual loss to B and the tentative win at C: 3 points in 2 games,
    // goals 3 for and 1+1 against.
    EXPECT_EQ(3, a->get_tmp_win_pt(all));
    EXPECT_EQ(2, a->get_tmp_played_count(all));
    EXPECT_EQ(3, a->get_tmp_score(all));
    EXPECT_EQ(2, a->get_tmp_lost_score(all));
    EXPECT_EQ(1, a->get_tmp_win(all));
    EXPECT_EQ(1, a->get_tmp_lost(all));
    EXPECT_EQ(0, a->get_win_pt(all));
}

TEST_F(Team_statistics_test, LimitsCountGamesUpToADateARoundOrBoth)
{
    make_groups({{"A", "B", "C", "D", "E"}});
    // A wins each game by 1:0, so its points (3 a game) tell which count.
    set_games({at(game("A-B", RESULT_NORMAL, 1, 0), 1, 5, 1),  //
        at(game("A-C", RESULT_NORMAL, 1, 0), 2, 5, 2),  //
        at(game("D-A", RESULT_NORMAL, 0, 1), 1, 5, 2),  //
        at(game("A-E", RESULT_NORMAL, 1, 0), 0, 5, 2),  // no round
        at(game("B-A", RESULT_NORMAL, 0, 1), 3, 0, 0),  // no date
        at(game("C-A", RESULT_NORMAL, 0, 1), 4, 5, 9)});
    const Team* a = team("A");
    struct Case {
        const char* name;
        Round round;
        Date date;
        int by_date;
        int by_round;
        int by_round_date;
    } cases[] = {
        {"5/1, round 1", Round(1), day(5, 1), 1, 2, 1},
        {"5/2, round 1", Round(1), day(5, 2), 4, 2, 2},
        {"5/2, round 2", Round(2), day(5, 2), 4, 3, 3},
        {"5/2, no round", Round(), day(5, 2), 4, 6, 4},
        {"4/30, round 3", Round(3), day(4, 30), 0, 4, 0},
        {"no date, round 1", Round(1), Date(), 6, 2, 5},
        {"no date, no round", Round(), Date(), 6, 6, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.by_date, a->get_win_by_date(all, c.date)) << c.name;
        EXPECT_EQ(3 * c.by_date, a->get_win_pt_by_date(all, c.date)) << c.name;
        EXPECT_EQ(c.by_date, a->get_score_by_date(all, c.date)) << c.name;
        EXPECT_EQ(c.by_round, a->get_win_by_round(all, c.round)) << c.name;
        EXPECT_EQ(3 * c.by_round, a->get_win_pt_by_round(all, c.round)) << c.name;
        EXPECT_EQ(c.by_round_date, a->get_win_by_round_date(all, c.round, c.date)) << c.name;
        EXPECT_EQ(c.by_round_date, a->get_score_by_round_date(all, c.round, c.date)) << c.name;
        // A has no loss, so the lost figure stays 0 under every limit.
        EXPECT_EQ(0, a->get_lost_by_round_date(all, c.round, c.date)) << c.name;
    }
    // Head to head: A-B in leg 0 (round 1, 5/1), B-A in leg 1 (round 3, no date).
    const Team* b = team("B");
    EXPECT_EQ(1, a->get_target_win_by_date(b, all, day(5, 1)));
    EXPECT_EQ(0, b->get_target_win_pt_by_date(a, all, day(4, 30)));
    // The open date also counts the undated B-A, giving both of A's wins over B.
    EXPECT_EQ(2, a->get_target_win_by_date(b, all, Date()));
    EXPECT_EQ(1, a->get_target_away_score_by_round(b, all, Round(3)));
    // B-A is in round 3, so a round-2 limit leaves it out.
    EXPECT_EQ(0, a->get_target_away_score_by_round(b, all, Round(2)));
    EXPECT_EQ(1, b->get_target_lost_score_by_round_date(a, all, Round(1), day(5, 1)));
    // One home goal plus A's away goal doubled gives 1 + 2·1 = 3.
    EXPECT_EQ(3, a->get_target_double_score_by_round_date(b, all, Round(3), Date()));
    EXPECT_EQ(0, a->get_target_lost_by_round(b, all, Round()));
    // A leg without a game of the pair adds nothing, dated or not.
    EXPECT_EQ(0, a->get_target_win_by_date(team("E"), Disp_stage(1, 1), Date()));
}

TEST_F(Team_statistics_test, DateLimitsFollowTheDisplayMode)
{
    make_groups({{"A", "B"}});
    // 20:00 at a venue at UTC-5 on 5/1 is 10:00 on 5/2 in Japan.
    set_games({at(game("A-B", RESULT_NORMAL, 2, 0), 1, 5, 1, 20, -5)});
    const Team* a = team("A");
    const Team* b = team("B");
    // In mode 0 the game falls on 5/2, so a 5/1 limit leaves it out.
    doc().set_time_mode(0);
    EXPECT_EQ(0, a->get_score_by_date(all, day(5, 1)));
    EXPECT_EQ(2, a->get_score_by_date(all, day(5, 2)));
    EXPECT_EQ(0, b->get_target_lost_score_by_date(a, all, day(5, 1)));
    EXPECT_EQ(2, a->get_score_by_round_date(all, Round(1), day(5, 2)));
    // In mode 1 the game falls on its venue date 5/1, so a 4/30 limit is the one that leaves it
    // out.
    doc().set_time_mode(1);
    EXPECT_EQ(2, a->get_score_by_date(all, day(5, 1)));
    EXPECT_EQ(2, b->get_target_lost_score_by_date(a, all, day(5, 1)));
    EXPECT_EQ(0, a->get_score_by_round_date(all, Round(1), day(4, 30)));
    EXPECT_EQ(2, a->get_score_by_round_date(all, Round(1), day(5, 1)));
    // Sets the mode back to 0, the mode the first checks ran under.
    doc().set_time_mode(0);
}

// Over a random season of every result kind, with cancelled games, replays
// and tentative results, the figures that count the same games in different
// ways agree: counters, home plus away, the limits left open, and the
// head-to-head figures summed over every opponent.
TEST_F(Team_statistics_test, EveryWayOfCountingTheSameGamesAgrees)
{
    std::vector<std::string> names{"A", "B", "C", "D", "E"};
    make_groups({names}, points_conf(true, true));
    // A fixed seed makes the random season the same on every run.
    std::mt19937 random(20100501);
    std::vector<Game> games;
    for (int leg = 0; leg < 3; ++leg) {
        for (const std::string& h : names) {
            for (const std::string& w : names) {
                // Skips a team's own pair and, at random, about half of the other pairs in each
                // leg.
                if (h == w || random() % 2) {
                    continue;
                }
                int kind = static_cast<int>(random() % 7);
                int x = static_cast<int>(random() % 4);
                // Normal and extra-time results get unequal scores: x plus 1 to 3, modulo 5, never
                // equals x (e.g. x = 3 plus 3 gives 1). Every other kind keeps level scores.
                int y = kind == RESULT_NORMAL || kind == RESULT_EXTRA ? (x + 1 + random() % 3) % 5 : x;
                games.push_back(game(h + "-" + w, static_cast<RESULT>(kind), x, y));
            }
        }
    }
    doc().set_games(games);
    Group* group = doc().get_group(0);
    for (int i = 0; i < doc().get_game_count(); ++i) {
        // Only a game without a result gets a tentative one, and only about half of those.
        if (stored(i)->get_result() == RESULT_NONE && random() % 2) {
            int x = static_cast<int>(random() % 3);
            bool draw = random() % 3 == 0;
            // A tentative draw is level; otherwise the home side loses by one goal.
            doc().set_tmp_result(stored(i), group, x, draw ? x : x + 1, draw ? RESULT_DRAW : RESULT_NORMAL);
        }
    }
    // The adjustments are given out of leg order, and the selections below include one with only
    // whole-season entries and one that covers leg 2.
    doc().set_inc_dec_win_pts(team("C"), {{2, -1, "x"}, {0, 4, "y"}, {1, 2, "z"}});
    for (Disp_stage s : {all, Disp_stage(1, 0), Disp_stage(2, 0), Disp_stage(1, 2)}) {
        for (const std::string& name : names) {
            const Team* t = team(name.c_str());
            std::string where = name + " " + s.get_label().c_str();
            // adj is the adjustment part of the points, since home and away points count only
            // games.
            int adj = t->get_win_pt(s) - t->get_home_win_pt(s) - t->get_away_win_pt(s);
            std::vector<int> counters{t->get_valid_game_count(s), t->get_played_count(s), t->get_win(s), t->get_lost(s),
                t->get_draw(s), t->get_score(s), t->get_lost_score(s)};
            std::vector<int> home_away{t->get_home_valid_game_count(s) + t->get_away_valid_game_count(s),
                t->get_home_played_count(s) + t->get_away_played_count(s), t->get_home_win(s) + t->get_away_win(s),
                t->get_home_lost(s) + t->get_away_lost(s), t->get_home_draw(s) + t->get_away_draw(s),
                t->get_home_score(s) + t->get_away_score(s), t->get_home_lost_score(s) + t->get_away_lost_score(s)};
            EXPECT_EQ(counters, home_away) << where;
            std::vector<int> head_to_head(7, 0);
            std::vector<int> tmp_head_to_head(6, 0);
            int games_of_pairs = 0;
            for (const std::string& other : names) {
                const Team* o = team(other.c_str());
                std::vector<int> pair{t->get_target_valid_game_count(o, s), t->get_target_played_count(o, s),
                    t->get_target_win(o, s), t->get_target_lost(o, s), t->get_target_draw(o, s),
                    t->get_target_score(o, s), t->get_target_lost_score(o, s)};
                std::vector<int> pair_tmp{t->get_target_tmp_played_count(o, s), t->get_target_tmp_win_pt(o, s),
                    t->get_target_tmp_win(o, s), t->get_target_tmp_lost(o, s), t->get_target_tmp_score(o, s),
                    t->get_target_tmp_lost_score(o, s)};
                for (int k = 0; k < 7; ++k) {
                    head_to_head[k] += pair[k];
                }
                for (int k = 0; k < 6; ++k) {
                    tmp_head_to_head[k] += pair_tmp[k];
                }
                games_of_pairs += t->get_target_game_count(o, s);
                // The two sides of a pair see the same games.
                EXPECT_EQ(t->get_target_score(o, s), o->get_target_lost_score(t, s)) << where << other;
                EXPECT_EQ(t->get_target_double_score(o, s), o->get_target_double_lost_score(t, s)) << where << other;
                // The double score counts away goals once more than the plain score, so the
                // difference is exactly the away goals.
                EXPECT_EQ(t->get_target_away_score(o, s), t->get_target_double_score(o, s) - t->get_target_score(o, s))
                    << where << other;
                EXPECT_EQ(t->get_target_valid_game_count(o, s),
                    t->get_target_home_valid_game_count(o, s) + t->get_target_away_valid_game_count(o, s))
                    << where << other;
                EXPECT_EQ(t->get_target_win_pt(o, s), t->get_target_home_win_pt(o, s) + t->get_target_away_win_pt(o, s))
                    << where << other;
                // Open round and date limits must equal the unlimited head-to-head figure.
                EXPECT_EQ(t->get_target_win_pt(o, s), t->get_target_win_pt_by_round_date(o, s, Round(), Date()))
                    << where << other;
                EXPECT_EQ(t->get_target_double_lost_score(o, s), t->get_target_double_lost_score_by_date(o, s, Date()))
                    << where << other;
            }
            EXPECT_EQ(counters, head_to_head) << where;
            // Every game of the team, cancelled ones included, belongs to exactly one opponent.
            EXPECT_EQ(t->get_game_count(s), games_of_pairs) << where;
            // adj is taken off the tentative points, because the head-to-head tentative points
            // hold no adjustments.
            std::vector<int> tmp{t->get_tmp_played_count(s), t->get_tmp_win_pt(s) - adj, t->get_tmp_win(s),
                t->get_tmp_lost(s), t->get_tmp_score(s), t->get_tmp_lost_score(s)};
            EXPECT_EQ(tmp, tmp_head_to_head) << where;
            std::vector<int> open_limits{t->get_win_pt_by_date(s, Date()), t->get_win_by_round(s, Round()),
                t->get_lost_by_round_date(s, Round(), Date()), t->get_score_by_date(s, Date()),
                t->get_lost_score_by_round(s, Round())};
            std::vector<int> plain{
                t->get_win_pt(s), t->get_win(s), t->get_lost(s), t->get_score(s), t->get_lost_score(s)};
            // Open limits must equal the plain figures, adjustments included in the points.
            EXPECT_EQ(plain, open_limits) << where;
        }
    }
}
