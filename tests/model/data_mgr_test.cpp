/*
 * Tests for the document singleton reached through doc(): how it records results, reschedules,
 * sorts, moves and deletes games, notifies observers, applies settings and turns away pointers it
 * does not own. Each test builds groups and games with the fixture helpers, makes one edit through
 * doc(), then checks game count, list positions and team stage records. Most tests end with
 * expect_as_relinked, which checks that the edited links match what a fresh relink would build.
 * Table-driven tests rebuild their state on each pass, so one case never sees another's edits.
 */
#include "tests/model/model_fixture.h"

#include <functional>

using Data_mgr_test = Model_test;

namespace {

// Returns a copy of g with round, date and time set; a round of 0 or less, a month of 0 or less,
// or a negative hour leaves that part unset. All dates fall in 2010, so scheduled(g, 3, 4, 1, 19)
// is round 3 on 4/1 at 19:00, and the default hour of -1 leaves the game untimed.
Game scheduled(Game g, int round, int month, int day, int hour = -1, int minute = 0)
{
    if (round > 0) {
        g.set_round(Round(round));
    }
    if (month > 0) {
        g.set_date(Date(Bcl_date(2010, month, day)));
    }
    if (hour >= 0) {
        g.set_time(Bcl_time(hour, minute, 0, 0));
    }
    return g;
}

}  // namespace

TEST_F(Data_mgr_test, NewDocumentIsEmptyAndUntitled)
{
    EXPECT_EQ(Bcl_str(""), doc().get_file_name());
    EXPECT_FALSE(doc().is_modified());
    EXPECT_FALSE(doc().is_fnm_file());
    EXPECT_EQ(0, doc().get_group_count());
    EXPECT_EQ(0, doc().get_game_count());
    EXPECT_FALSE(doc().has_result());
    EXPECT_EQ(0, doc().get_time_mode());
    // With no groups, index 0 is already out of range, and the refusal is seen through the text
    // message_of returns.
    EXPECT_EQ(Bcl_str("Groupのidx異常"), message_of([] { doc().get_group(0); }));
}

TEST_F(Data_mgr_test, AGameThatBecomesCancelledOrUnderTheReplayRuleDrawnGetsOneReplay)
{
    // The table encodes the rule: with replays off, only a change into CANCEL adds a game. With
    // replays on, a change from outside the set {DRAW, CANCEL} into it adds one, and a move inside
    // the set, such as DRAW to CANCEL, adds none.
    struct Case {
        bool replay;
        RESULT from, to;
        bool added;
    } cases[] = {
        {false, RESULT_NONE, RESULT_CANCEL, true},
        {false, RESULT_CANCEL, RESULT_NORMAL, false},
        {false, RESULT_DRAW, RESULT_CANCEL, true},
        {false, RESULT_NORMAL, RESULT_CANCEL, true},
        {false, RESULT_CANCEL, RESULT_CANCEL, false},
        {false, RESULT_NONE, RESULT_DRAW, false},
        {true, RESULT_NONE, RESULT_DRAW, true},
        {true, RESULT_NORMAL, RESULT_DRAW, true},
        {true, RESULT_NONE, RESULT_CANCEL, true},
        {true, RESULT_DRAW, RESULT_CANCEL, false},
        {true, RESULT_CANCEL, RESULT_DRAW, false},
        {true, RESULT_DRAW, RESULT_DRAW, false},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty document so earlier replays do not shift the counts.
        doc().reset();
        make_groups({{"A", "B"}}, points_conf(false, c.replay));
        // Round 3 and 4/1 19:00 are set on purpose so the test can show that a replay copies
        // neither.
        Game first = scheduled(game("A-B", c.from, 1, 1), 3, 4, 1, 19);
        set_games({first, game("B-A")});
        // The edit is made on a copy; set_result takes the stored pointer and the new value
        // separately.
        Game edited = *stored(0);
        edited.set_result(1, 1, c.to);
        doc().set_result(stored(0), edited);
        std::string label = std::to_string(c.replay) + ":" + std::to_string(c.from) + "->" + std::to_string(c.to);
        // ASSERT stops the case before stored(2) is read when no replay exists.
        ASSERT_EQ(c.added ? 3 : 2, doc().get_game_count()) << label;
        if (c.added) {
            // A replay is appended after the two existing games, at index 2.
            const Game* replay = stored(2);
            EXPECT_EQ(team("A"), replay->get_home()) << label;
            EXPECT_EQ(team("B"), replay->get_away()) << label;
            EXPECT_FALSE(replay->get_round().is_set()) << label;
            EXPECT_FALSE(replay->get_date().is_set()) << label;
            EXPECT_EQ(RESULT_NONE, replay->get_result()) << label;
        }
        expect_as_relinked(label);
    }
}

TEST_F(Data_mgr_test, ReplayOfCancelledGameSharesItsLegAndReplayOfDrawFollows)
{
    make_groups({{"A", "B", "C"}}, points_conf(false, true));
    set_games({game("A-B"), game("A-C")});
    Game cancel = *stored(0);
    cancel.set_cancel();
    doc().set_result(stored(0), cancel);
    const Group* group = doc().get_group(0);
    ASSERT_EQ(3, doc().get_game_count());
    // Stage index 0 means the replay takes the leg of the cancelled game rather than opening a new
    // one, so the stage count stays at 1.
    EXPECT_EQ(0, group->get_stage_index(stored(2)));
    EXPECT_EQ(1, group->get_stage_count());

    // Giving the cancelled game a result later keeps the replay.
    Game played = *stored(0);
    // The cancelled game gets a 1-0 result, and the count stays at 3, so the replay is not
    // withdrawn.
    played.set_result(1, 0, RESULT_NORMAL);
    doc().set_result(stored(0), played);
    EXPECT_EQ(3, doc().get_game_count());

    Game draw = *stored(1);
    draw.set_result(1, 1, RESULT_DRAW);
    doc().set_result(stored(1), draw);
    // Under the replay rule the A-C draw adds a fourth game, C stays away, and stage index 1
    // places it in the leg after the first.
    ASSERT_EQ(4, doc().get_game_count());
    EXPECT_EQ(team("C"), stored(3)->get_away());
    EXPECT_EQ(1, group->get_stage_index(stored(3)));
}

// Whether a game is cancelled decides its leg, so changing that must leave
// legs and records as a relink builds them.
TEST_F(Data_mgr_test, ResultChangesLeaveLegsAsAFreshRelink)
{
    // A game to load before the edit: its pairing, stored result kind and score.
    struct Planned {
        const char* pair;
        RESULT kind;
        int home, away;
    };
    struct Case {
        const char* name;
        bool replay;
        std::vector<Planned> games;
        RESULT kind;  // the new result of the first game
        int home, away;
    } cases[] = {
        {"cancelled game given a result", false,
            {{"A-B", RESULT_CANCEL, 0, 0}, {"A-B", RESULT_NONE, 0, 0}, {"B-A", RESULT_NONE, 0, 0}}, RESULT_NORMAL, 3,
            0},
        {"cancelled game back to none", false,
            {{"A-B", RESULT_CANCEL, 0, 0}, {"A-C", RESULT_NONE, 0, 0}, {"A-B", RESULT_NORMAL, 1, 0},
                {"B-A", RESULT_NONE, 0, 0}},
            RESULT_NONE, 0, 0},
        {"draw cancelled, replays on", true,
            {{"A-B", RESULT_DRAW, 1, 1}, {"B-A", RESULT_NORMAL, 2, 2}, {"C-A", RESULT_NONE, 0, 0}}, RESULT_CANCEL, 0,
            0},
        {"win cancelled, replays off", false, {{"A-B", RESULT_NORMAL, 2, 0}, {"B-A", RESULT_NORMAL, 0, 1}},
            RESULT_CANCEL, 0, 0},
        {"result changed in place", false,
            {{"A-B", RESULT_NORMAL, 2, 0}, {"B-A", RESULT_NONE, 0, 0}, {"A-C", RESULT_NONE, 0, 0}}, RESULT_EXTRA, 1, 2},
    };
    for (const Case& c : cases) {
        doc().reset();
        make_groups({{"A", "B", "C"}}, points_conf(false, c.replay));
        std::vector<Game> games;
        for (const Planned& p : c.games) {
            games.push_back(game(p.pair, p.kind, p.home, p.away));
        }
        // Games are loaded directly through doc().set_games here, with the results each Planned
        // entry gives.
        doc().set_games(games);
        Game edited = *stored(0);
        edited.set_result(c.home, c.away, c.kind);
        doc().set_result(stored(0), edited);
        expect_as_relinked(c.name);
    }
}

TEST_F(Data_mgr_test, SetResultMayChangeTheTeams)
{
    make_groups({{"A", "B"}, {"C", "D"}});
    set_games({game("A-B", RESULT_NORMAL, 1, 0), game("C-D")});
    Game edited = *stored(0);
    // C is in the second group, so the edit moves the played game across groups.
    edited.set_teams(team("A"), team("C"));
    doc().set_result(stored(0), edited);
    expect_as_relinked();
    // B's only game now belongs to C, so B is left with no legs.
    EXPECT_EQ(0, team("B")->get_stage_count());
    // The stored 1-0 home win now counts as C's loss.
    EXPECT_EQ(1, stage(team("C"), 0).lost);
}

TEST_F(Data_mgr_test, ScheduleChangeInsertsAfterGamesOfTheSameKey)
{
    make_groups({{"A", "B", "C", "D", "E", "F", "G", "H"}});
    struct Case {
        const char* name;
        int month, day, hour;
        int expected_place;
    } cases[] = {
        {"4/1 18:00 between 15:00 and 19:00", 4, 1, 18, 1},
        {"4/1 19:00 after the 19:00 game", 4, 1, 19, 2},
        {"4/1 untimed after the untimed game", 4, 1, -1, 3},
        {"3/31 before every game of the round", 3, 31, 20, 0},
        {"no date after every game of round 3", 0, 0, -1, 3},
    };
    // The list is rebuilt every pass: three round 3 games on 4/1 (15:00, 19:00, untimed), then
    // rounds 4 and 5. The round 5 A-C game is moved into round 3 each time.
    for (const Case& c : cases) {
        set_games(
            {scheduled(game("A-B"), 3, 4, 1, 15), scheduled(game("C-D"), 3, 4, 1, 19), scheduled(game("E-F"), 3, 4, 1),
                scheduled(game("G-H"), 4, 4, 8, 19), scheduled(game("A-C"), 5, 4, 15, 19)});
        Game* moved = stored(4);
        Game edited = *moved;
        edited.set_round(Round(3));
        // A zero month gives an unset Date, which puts the game after every dated game of round 3.
        edited.set_date(c.month ? Date(Bcl_date(2010, c.month, c.day)) : Date());
        if (c.hour >= 0) {
            edited.set_time(Bcl_time(c.hour, 0, 0, 0));
        } else {
            edited.clear_time();
        }
        doc().change_game_schedule(moved, edited);
        EXPECT_EQ(c.expected_place, index_of(moved)) << c.name;
        // G-H, formerly at index 3, slides to the end once the moved game goes earlier.
        EXPECT_EQ(Round(4), stored(4)->get_round()) << c.name;
        expect_as_relinked(c.name);
    }
}

TEST_F(Data_mgr_test, ScheduleChangeOfCommentKeepsPlaceButRestoresRoundOrder)
{
    make_groups({{"A", "B", "C", "D"}});
    set_games({scheduled(game("A-B"), 1, 4, 1, 19), scheduled(game("C-D"), 1, 4, 1, 19),
        scheduled(game("B-A"), 2, 4, 8, 19)});
    Game* last = stored(2);
    // Moving B-A before the first game breaks the round order on purpose.
    doc().move_game(last, stored(0));
    ASSERT_EQ(0, index_of(last));
    // After the move, index 2 holds C-D, the game whose comment is edited.
    Game* second = stored(2);
    Game edited = *second;
    edited.set_comment("雨天");
    doc().change_game_schedule(second, edited);
    // The comment-only change leaves C-D after A-B and sends the round 2 game back behind both,
    // giving A-B, C-D, B-A.
    EXPECT_EQ(2, index_of(last));
    EXPECT_EQ(1, index_of(second));
    EXPECT_EQ(Bcl_str("雨天"), second->get_comment());

    // A copy that also changed the result brings the records along.
    Game with_result = *second;
    with_result.set_result(0, 2, RESULT_NORMAL);
    doc().change_game_schedule(second, with_result);
    EXPECT_EQ(1, stage(team("D"), 0).win);
    expect_as_relinked();
}

TEST_F(Data_mgr_test, ScheduleKeyComparesInTheDisplayMode)
{
    make_groups({{"A", "B", "C", "D"}});
    // 20:00 at UTC-5:00 on 3/3 is 10:00 on 3/4 in Japan time.
    Game far = scheduled(game("A-B"), 1, 3, 3, 20);
    // The time zone makes this game fall on a different date in each display mode.
    far.set_time_zone(Bcl_time(7, 0, 0, 0));
    for (int mode : {0, 1}) {
        set_games({far, scheduled(game("C-D"), 1, 3, 4, 9), scheduled(game("B-A"), 2, 3, 10, 19)});
        // The mode is set before the change so the schedule key is compared in that mode.
        doc().set_time_mode(mode);
        Game* moved = stored(2);
        Game edited = *moved;
        edited.set_round(Round(1));
        edited.set_date(Date(Bcl_date(2010, 3, 4)));
        edited.set_time(Bcl_time(9, 30, 0, 0));
        doc().change_game_schedule(moved, edited);
        // Japan time: 3/4 9:30 goes before the 10:00 game; venue time: after both.
        EXPECT_EQ(mode == 0 ? 1 : 2, index_of(moved)) << mode;
    }
}

TEST_F(Data_mgr_test, GamesNearMidnightSortByTheDateOfTheDisplayMode)
{
    make_groups({{"A", "B", "C", "D"}});
    // Round 2, 3/3 20:00 at the venue.
    Game west = scheduled(game("A-B"), 2, 3, 3, 20);  // UTC-5:00: Japan 3/4 10:00
    west.set_time_zone(Bcl_time(7, 0, 0, 0));
    Game london = scheduled(game("C-D"), 1, 3, 3, 15);  // UTC+0:00: Japan 3/4 0:00
    london.set_time_zone(Bcl_time(12, 0, 0, 0));
    Game tokyo = scheduled(game("B-A"), 3, 3, 3, 23, 59);
    Game untimed = scheduled(game("D-C"), 1, 3, 4);
    set_games({west, london, tokyo, untimed});
    Game* w = stored(0);
    Game* l = stored(1);
    Game* t = stored(2);
    Game* u = stored(3);

    struct Case {
        int mode;
        bool (*less)(const Game*, const Game*);
        std::vector<Game*> expected;
    } cases[] = {
        {1, game_less_by_date, {l, w, t, u}},
        {0, game_less_by_date, {t, l, w, u}},
        {1, game_less_by_date_round, {l, w, t, u}},
        {0, game_less_by_date_round, {t, l, u, w}},
        {1, game_less_by_round, {l, u, w, t}},
        {0, game_less_by_round, {l, u, w, t}},
    };
    for (const Case& c : cases) {
        doc().set_time_mode(c.mode);
        // The input order differs from every expected one. Because stable_sort keeps ties in input
        // order, u ending after l shows the comparator itself separates them.
        std::vector<Game*> order{u, t, w, l};
        std::stable_sort(order.begin(), order.end(), c.less);
        // In mode 0, game_less_by_date_round orders by date and then round. On 3/4, l and u (round
        // 1) come before w (round 2), and l beats u because a timed game precedes an untimed one
        // on the same date.
        EXPECT_EQ(c.expected, order) << "mode " << c.mode;
    }

    doc().set_time_mode(0);
    Game dated = scheduled(game("A-B"), 3, 4, 1);
    Game undated = scheduled(game("A-B"), 3, 0, 0);
    Game timed = scheduled(game("A-B"), 3, 4, 1, 15);
    // Within one round, a dated game precedes an undated one, a timed game precedes an untimed one
    // on the same date, and no game is less than itself.
    EXPECT_TRUE(game_less_by_round(&dated, &undated));
    EXPECT_FALSE(game_less_by_round(&undated, &dated));
    EXPECT_TRUE(game_less_by_round(&timed, &dated));
    EXPECT_FALSE(game_less_by_round(&dated, &dated));
}

TEST_F(Data_mgr_test, MoveAndDeleteGames)
{
    make_groups({{"A", "B"}});
    set_games({game("A-B"), game("B-A"), game("A-B", RESULT_NORMAL, 1, 0)});
    Game* g0 = stored(0);
    Game* g1 = stored(1);
    Game* g2 = stored(2);
    // With a null target, the last game stays last.
    doc().move_game(g2, nullptr);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), (std::vector<int>{index_of(g0), index_of(g1), index_of(g2)}));
    // g2 goes before g0, giving list positions g2, g0, g1.
    doc().move_game(g2, g0);
    EXPECT_EQ((std::vector<int>{1, 2, 0}), (std::vector<int>{index_of(g0), index_of(g1), index_of(g2)}));
    // The legs keep their order until the next relink.
    EXPECT_EQ(2, doc().get_group(0)->get_stage_index(g2));

    // Deleting a game renumbers the legs to follow the new list order, so g2 leads, and A keeps
    // the 1-0 win from g2.
    doc().delete_game(g0);
    ASSERT_EQ(2, doc().get_game_count());
    EXPECT_EQ(0, doc().get_group(0)->get_stage_index(g2));
    EXPECT_EQ(1, doc().get_group(0)->get_stage_index(g1));
    EXPECT_EQ(1, stage(team("A"), 0).win);
}

TEST_F(Data_mgr_test, EditsNotifyNobodyAndNotifyCallsObserversInOrder)
{
    std::vector<std::string> log;
    Recording_observer main_window(log, "main");
    Recording_observer first(log, "first");
    Recording_observer second(log, "second");
    // Called before any observer is added, so the log starts empty.
    doc().notify(true);
    doc().add_observer(&main_window);
    doc().add_observer(&first);
    doc().add_observer(&second);

    make_groups({{"A", "B"}});
    // Edits mark the document modified, but none of the calls below reach an observer.
    EXPECT_TRUE(doc().is_modified());
    set_games({game("A-B"), game("B-A")});
    doc().change_game_schedule(stored(0), scheduled(*stored(0), 2, 4, 1));
    doc().set_result(stored(0), game("A-B", RESULT_NORMAL, 1, 0));
    doc().set_inc_dec_win_pts(team("A"), {{0, -3, "x"}});
    doc().move_game(stored(0), nullptr);
    doc().delete_game(stored(0));
    doc().set_tmp_result(stored(0), doc().get_group(0), 1, 0, RESULT_NORMAL);
    doc().clear_tmp_results(doc().get_group(0), Disp_stage());
    doc().set_time_mode(1);
    EXPECT_TRUE(log.empty());

    // Only notify calls reach observers: each in the order it was added, with the suffix following
    // the argument.
    doc().notify(true);
    doc().notify(false);
    EXPECT_EQ((std::vector<std::string>{"main+", "first+", "second+", "main-", "first-", "second-"}), log);

    log.clear();
    Recording_observer stranger(log, "stranger");
    // Removing an observer that was never added yields an empty message.
    EXPECT_EQ(Bcl_str(""), message_of([&] { doc().remove_observer(&stranger); }));
    doc().remove_observer(&first);
    doc().notify(true);
    // After removal, first is skipped and the others keep their order.
    EXPECT_EQ((std::vector<std::string>{"main+", "second+"}), log);
}

namespace {

// The settings dialog's records for the document's current groups and teams.
std::vector<Group_info> current_records()
{
    // Builds one record per group in the document's order, flagging whether it has games and
    // listing each team's pointer, name, color and note.
    std::vector<Group_info> records;
    for (int i = 0; i < Data_mgr::get_instance().get_group_count(); ++i) {
        Group* group = Data_mgr::get_instance().get_group(i);
        Group_info record;
        record.group = group;
        record.has_games = group->get_game_count() > 0;
        record.name = group->get_name();
        for (int k = 0; k < group->get_team_count(); ++k) {
            Team* t = group->get_team(k);
            record.teams.push_back({t, t->get_name(), static_cast<int32_t>(t->get_color()), t->get_note()});
        }
        records.push_back(record);
    }
    return records;
}

}  // namespace

TEST_F(Data_mgr_test, SettingsKeepNamedObjectsInTheNewOrder)
{
    make_groups({{"A", "B", "C"}, {"D", "E"}});
    set_games({game("A-B", RESULT_NORMAL, 1, 0), game("D-E")});
    Team* a = team("A");
    Team* b = team("B");
    Group* second = doc().get_group(1);
    std::vector<Group_info> records = current_records();
    // Swapping the records asks for the groups in the opposite order.
    std::swap(records[0], records[1]);
    // After the swap, records[1] holds the A-B-C group.
    std::vector<Team_info>& teams = records[1].teams;
    std::swap(teams[0], teams[1]);
    teams[0].name = "Bee";
    teams[0].color = 0x0000ff;
    teams.erase(teams.begin() + 2);  // C has no game
    // A record with a null team pointer asks for a new team, here placed second.
    teams.insert(teams.begin() + 1, Team_info{nullptr, "New", 0, "note"});
    Conf conf = points_conf();
    // A win is worth 2 points so the relink's recount can be checked.
    conf.set_win_pt(2);
    doc().set_conf(conf, records);

    // Existing groups and teams keep their identity; only their order and fields change.
    EXPECT_EQ(second, doc().get_group(0));
    Group* first = doc().get_group(1);
    ASSERT_EQ(3, first->get_team_count());
    EXPECT_EQ(b, first->get_team(0));
    EXPECT_EQ(Bcl_str("Bee"), b->get_name());
    EXPECT_EQ(0x0000ffu, b->get_color());
    EXPECT_EQ(Bcl_str("New"), first->get_team(1)->get_name());
    EXPECT_EQ(first, first->get_team(1)->get_group());
    EXPECT_EQ(a, first->get_team(2));
    // C was dropped from the records, and having no games it is deleted.
    EXPECT_EQ(nullptr, doc().get_team_by_name("C"));
    // The relink counts results under the new points.
    EXPECT_EQ(2, stage(a, 0).win_pt);
    expect_as_relinked();
}

TEST_F(Data_mgr_test, SettingsNeverDeleteATeamThatGamesName)
{
    make_groups({{"A", "B", "C"}, {"D", "E"}});
    set_games({game("A-B", RESULT_CANCEL), game("D-E")});
    struct Case {
        const char* name;
        std::function<void(std::vector<Group_info>&)> edit;
    } cases[] = {
        {"team with only a cancelled game", [](std::vector<Group_info>& r) { r[0].teams.erase(r[0].teams.begin()); }},
        {"group with games", [](std::vector<Group_info>& r) { r.erase(r.begin() + 1); }},
        {"team named by a new group's record", [](std::vector<Group_info>& r) { r[1].group = nullptr; }},
    };
    for (const Case& c : cases) {
        // Every case must be refused; SCOPED_TRACE labels the failures that follow.
        SCOPED_TRACE(c.name);
        std::vector<Group_info> records = current_records();
        c.edit(records);
        Conf conf = points_conf();
        // Seven points per win would show at once if the refused settings had been applied.
        conf.set_win_pt(7);
        EXPECT_EQ(Bcl_str("試合のあるチームを削除しようとしました。"), message_of([&] {
            doc().set_conf(conf, records);
        })) << c.name;
        // Nothing changed.
        EXPECT_EQ(3, doc().get_conf().get_win_pt()) << c.name;
        ASSERT_EQ(2, doc().get_group_count()) << c.name;
        EXPECT_EQ(3, doc().get_group(0)->get_team_count()) << c.name;
        EXPECT_EQ(team("A"), stored(0)->get_home()) << c.name;
        EXPECT_EQ(team("E"), stored(1)->get_away()) << c.name;
    }

    // A team without games may go.
    std::vector<Group_info> records = current_records();
    // Dropping C, which has no game, is accepted.
    records[0].teams.pop_back();
    doc().set_conf(points_conf(), records);
    EXPECT_EQ(2, doc().get_group(0)->get_team_count());
}

TEST_F(Data_mgr_test, ForeignIndicesAndPointersAreRefused)
{
    make_groups({{"A", "B"}});
    set_games({game("A-B", RESULT_NORMAL, 1, 0), game("B-A")});
    // Saved so each refused call can be shown to leave every link unchanged.
    const std::vector<std::vector<int>> before = links();
    // A copy lives outside the document, so its address is foreign even though its contents match.
    Game copy = *stored(0);
    Team stranger;
    Game with_stranger = game("A-B");
    with_stranger.set_teams(team("A"), &stranger);
    Game without_team = game("A-B");
    without_team.set_teams(team("A"), nullptr);
    Group other_group;

    struct Case {
        const char* name;
        std::function<void()> call;
        const char* text;
    } cases[] = {
        {"get_game past the end", [] { doc().get_game(2); }, "Gameのidx異常"},
        {"get_game negative", [] { doc().get_game(-1); }, "Gameのidx異常"},
        {"set_result of a copy", [&] { doc().set_result(&copy, copy); }, ""},
        {"set_result naming a stranger", [&] { doc().set_result(stored(0), with_stranger); }, ""},
        {"change_game_schedule of a copy", [&] { doc().change_game_schedule(&copy, copy); }, ""},
        {"change_game_schedule without a team", [&] { doc().change_game_schedule(stored(0), without_team); }, ""},
        {"delete_game of a copy", [&] { doc().delete_game(&copy); }, ""},
        {"move_game of a copy", [&] { doc().move_game(&copy, nullptr); }, ""},
        {"move_game before a copy", [&] { doc().move_game(stored(0), &copy); }, ""},
        {"move_game before itself", [&] { doc().move_game(stored(0), stored(0)); }, ""},
        {"set_games naming a stranger",
            [&] {
                doc().set_games({copy, with_stranger});
            },
            ""},
        {"set_inc_dec_win_pts of a stranger", [&] { doc().set_inc_dec_win_pts(&stranger, {}); }, ""},
        {"clear_tmp_results of a foreign group", [&] { doc().clear_tmp_results(&other_group, Disp_stage()); }, ""},
        {"set_tmp_result with a foreign group",
            [&] { doc().set_tmp_result(stored(1), &other_group, 1, 0, RESULT_NORMAL); }, ""},
        {"set_tmp_result of a copy", [&] { doc().set_tmp_result(&copy, doc().get_group(0), 1, 0, RESULT_NORMAL); },
            "設定のない日程の結果を登録しようとしました。"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bcl_str(c.text), message_of(c.call)) << c.name;
        // Besides the message text, each case must leave the game count and the links as they
        // were.
        EXPECT_EQ(2, doc().get_game_count()) << c.name;
        EXPECT_EQ(before, links()) << c.name;
    }
    // No refused set_tmp_result call left a temporary result on A.
    EXPECT_EQ(0, stage(team("A"), 0).tmp_played_count);
}
