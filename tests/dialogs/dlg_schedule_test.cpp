// The schedule entry dialog on the program's template: the rows in either
// display mode, the three filters and the row map behind them, where an
// added or changed game goes and the selection following it, deleting only
// before play, what OK writes (nothing when nothing changed), and dragging
// games of the same round, date and time into another order in filtered
// and unfiltered lists. Every result is checked on the document after OK.
#include <functional>

#include "dialogs/dlg_schedule.h"
#include "tests/dialogs/conf_fixture.h"
#include "window/dtpicker/bcl_dtpicker.h"

namespace {

// Fixture: one sort rule and two groups. The first group, J1, has four teams and J2 has two;
// team(g, i) picks them by group and position, so team(0, 0) is the first J1 team.
class Schedule_test : public Conf_test {
protected:
    void SetUp() override
    {
        Conf_test::SetUp();
        Conf conf;
        conf.insert_sort(0, rule(0));
        build(conf, {{"J1", {"浦和", "鹿島", "川崎", "柏"}}, {"J2", {"仙台", "山形"}}});
    }

    // A game in Japan time (UTC+9:00) unless a zone is given; round 0 and
    // day 0 stand for none, hour -1 for no kick-off time.
    static Game make(int round, int day, int hour, Team* home, Team* away, Bcl_time zone = Bcl_time(21, 0, 0, 0))
    {
        // Round 0 and day 0 become an unset Round and Date, and every date falls in March 2024. A
        // negative hour clears has_time and is clamped to 0 so the Bcl_time is still valid; the
        // default zone 21:00 is UTC+9:00 under the twelve-hour offset.
        Game g(round ? Round(round) : Round(), day ? Date(Bcl_date(2024, 3, day)) : Date(), hour >= 0,
            Bcl_time(std::max(hour, 0), 0, 0, 0), zone);
        g.set_teams(home, away);
        return g;
    }
    // The document's games as "home-away", in schedule order.
    static Texts order()
    {
        Texts out;
        Data_mgr& doc = Data_mgr::get_instance();
        for (int i = 0; i < doc.get_game_count(); ++i) {
            const Game* g = doc.get_game(i);
            // order reads the document directly, so after OK it shows what the dialog wrote and
            // not what its list shows.
            out.push_back(std::string(g->get_home()->get_name().c_str()) + "-" + g->get_away()->get_name().c_str());
        }
        return out;
    }
    // The list's rows as "home-away" (the columns after the time's, in
    // Japan-time mode).
    static Texts shown(HWND d)
    {
        HWND list = GetDlgItem(d, IDC_SCHEDULE_GAMES);
        // Columns 3 and 4 are home and away only in Japan-time mode; the venue mode adds a zone
        // column before them, so shown suits mode 0 only.
        Texts home = column(list, 3), away = column(list, 4), out;
        for (std::size_t i = 0; i < home.size(); ++i) {
            out.push_back(home[i] + "-" + away[i]);
        }
        return out;
    }
    static Bcl_dtpicker* date_picker(HWND d)
    {
        // window_map gives the wrapper object of the picker's window; dynamic_cast yields null if
        // that object is not a Bcl_dtpicker.
        return dynamic_cast<Bcl_dtpicker*>(Bcl_wnd::window_map[GetDlgItem(d, IDC_SCHEDULE_DATE)]);
    }
    // Runs the dialog; `act` runs once it is up, and ends it with OK unless
    // it ended it itself; `more` answers the loops that start after it.
    int run_schedule(const std::function<void(HWND)>& act, std::vector<w32test::Modal_script> more = {})
    {
        Dlg_schedule dlg(&owner_);
        // act goes first so it runs in the schedule dialog's own loop; the scripts in more answer,
        // in turn, each menu or editor loop that act's actions open.
        more.insert(more.begin(), [act, &dlg](HWND d) {
            act(d);
            w32test::pump();
            // If act has already closed the dialog with Esc or OK, its window is gone and OK is
            // not pressed a second time.
            if (dlg.get_hwnd()) {
                w32test::press_button(d, IDOK);
            }
        });
        w32test::set_modal_script(w32test::in_turn(more));
        // The result is do_modal's code: IDOK after OK, 0 after Esc.
        return dlg.do_modal();
    }
};

// The game editor answered: a round typed when given (its check box
// ticked first when clear), a comment, then OK.
w32test::Modal_script editor(int round = 0, const std::string& comment = "")
{
    return [round, comment](HWND d) {
        if (round) {
            // The box is ticked only when it is clear, because a click on an already ticked box
            // would clear it and disable the round field.
            if (IsDlgButtonChecked(d, IDC_SCHEDULE_GAME_ROUND_CHECK) != BST_CHECKED) {
                w32test::click(GetDlgItem(d, IDC_SCHEDULE_GAME_ROUND_CHECK));
                w32test::pump();
            }
            w32test::type_into(d, IDC_SCHEDULE_GAME_ROUND, std::to_string(round));
            w32test::pump();
        }
        if (!comment.empty()) {
            w32test::type_into(d, IDC_SCHEDULE_GAME_NOTE, comment);
            w32test::pump();
        }
        // OK is pressed last, so a round that is typed in is checked before the editor closes.
        w32test::press_button(d, IDOK);
    };
}

}  // namespace

TEST_F(Schedule_test, AnEmptyScheduleOpensWithItsFiltersOffAndOnlyAdding)
{
    Menu_seen menu;
    // The first flags start opposite to what is expected, so a script that never ran makes the
    // test fail.
    bool round_check = true, date_check = true, groups = true, date_ticked = true;
    bool round_check_after = false, groups_after = false, round_list_after = true;
    Texts rows;
    int code = run_schedule(
        [&](HWND d) {
            round_check = enabled(d, IDC_SCHEDULE_ROUND_CHECK);
            date_check = enabled(d, IDC_SCHEDULE_DATE_CHECK);
            groups = enabled(d, IDC_SCHEDULE_GROUP);
            date_ticked = date_picker(d)->is_checked();
            // A right click on no row (-1) opens the list menu; with no games only Add is offered,
            // and the editor it opens gets its defaults, the first two J1 teams.
            right_click(d, IDC_SCHEDULE_GAMES, -1);
            round_check_after = enabled(d, IDC_SCHEDULE_ROUND_CHECK);
            groups_after = enabled(d, IDC_SCHEDULE_GROUP);
            // Once a game exists, the round box and the group combo are enabled; the round list
            // stays disabled until the box is ticked.
            round_list_after = enabled(d, IDC_SCHEDULE_ROUND);
            HWND games = GetDlgItem(d, IDC_SCHEDULE_GAMES);
            for (int col = 0; col < 3; ++col) {
                // The new game has no round, date or time, so its first three cells show the "not
                // set" text twice and then nothing.
                rows.push_back(column(games, col).at(0));
            }
        },
        {menu_script(menu, ID_LIST_ADD), editor()});
    EXPECT_EQ(code, IDOK);
    EXPECT_FALSE(round_check);
    EXPECT_FALSE(date_check);
    EXPECT_FALSE(groups);
    EXPECT_FALSE(date_ticked);
    EXPECT_TRUE(menu.add);
    EXPECT_FALSE(menu.change);
    EXPECT_FALSE(menu.remove);
    EXPECT_TRUE(round_check_after);
    EXPECT_TRUE(groups_after);
    EXPECT_FALSE(round_list_after) << "until the round box is ticked";
    EXPECT_EQ(rows, (Texts{"未定", "未定", ""}));
    // OK writes the single added game to the document.
    EXPECT_EQ(order(), (Texts{"浦和-鹿島"}));
}

TEST_F(Schedule_test, RowsShowTheDisplayModesDateTimeAndZone)
{
    // 20:00 on 9 March at UTC-3:00 is 8:00 on the 10th in Japan.
    Data_mgr::get_instance().set_games(
        {make(1, 9, 20, team(0, 0), team(0, 1), Bcl_time(9, 0, 0, 0)), make(0, 0, -1, team(0, 2), team(0, 3))});
    // Each case sets the document's time mode before the dialog opens, along with the cells
    // expected in the rows. Times are padded with a space to two digits, as are the month and day.
    // A game with no date shows no zone.
    struct Case {
        const char* name;
        int mode;
        std::vector<Texts> rows;
    } cases[] = {
        {"Japan time", 0,
            {{"第1節", "2024/ 3/10(日)", " 8:00", "浦和", "鹿島", ""}, {"未定", "未定", "", "川崎", "柏", ""}}},
        {"the venue's time", 1,
            {{"第1節", "2024/ 3/ 9(土)", "20:00", "UTC-3:00", "浦和", "鹿島", ""},
                {"未定", "未定", "", "", "川崎", "柏", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data_mgr::get_instance().set_time_mode(c.mode);
        std::vector<Texts> rows;
        run_schedule([&](HWND d) {
            HWND list = GetDlgItem(d, IDC_SCHEDULE_GAMES);
            int columns = static_cast<int>(c.rows[0].size());
            for (int r = 0; r < 2; ++r) {
                Texts row;
                for (int col = 0; col < columns; ++col) {
                    row.push_back(column(list, col).at(static_cast<std::size_t>(r)));
                }
                rows.push_back(row);
            }
            // Esc closes the dialog without OK, so nothing is written between the cases.
            w32test::key(VK_ESCAPE);
        });
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(Schedule_test, TheFiltersNarrowTheListAndTheGroupListFollowsTheGames)
{
    // Rounds 1 and 2 each hold one J1 game and one J2 game, on days 2, 3, 9 and 10.
    Data_mgr::get_instance().set_games({make(1, 2, 19, team(0, 0), team(0, 1)), make(1, 3, 19, team(1, 0), team(1, 1)),
        make(2, 9, 19, team(0, 2), team(0, 3)), make(2, 10, 19, team(1, 1), team(1, 0))});
    struct Case {
        const char* name;
        std::function<void(HWND)> act;
        Texts rows;
    } cases[] = {
        {"no filter", [](HWND) {}, {"浦和-鹿島", "仙台-山形", "川崎-柏", "山形-仙台"}},
        {"the round filter on the first round", [](HWND d) { w32test::click(GetDlgItem(d, IDC_SCHEDULE_ROUND_CHECK)); },
            {"浦和-鹿島", "仙台-山形"}},
        {"the round filter on the second round",
            [](HWND d) {
                w32test::click(GetDlgItem(d, IDC_SCHEDULE_ROUND_CHECK));
                w32test::pump();
                pick(d, IDC_SCHEDULE_ROUND, "第2節");
            },
            {"川崎-柏", "山形-仙台"}},
        {"the date filter on the earliest date", [](HWND d) { w32test::click(GetDlgItem(d, IDC_SCHEDULE_DATE_CHECK)); },
            {"浦和-鹿島"}},
        {"the second group", [](HWND d) { pick(d, IDC_SCHEDULE_GROUP, "J2"); }, {"仙台-山形", "山形-仙台"}},
        {"the second group in the second round",
            [](HWND d) {
                pick(d, IDC_SCHEDULE_GROUP, "J2");
                w32test::click(GetDlgItem(d, IDC_SCHEDULE_ROUND_CHECK));
                w32test::pump();
                pick(d, IDC_SCHEDULE_ROUND, "第2節");
            },
            {"山形-仙台"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texts rows, groups;
        run_schedule([&](HWND d) {
            // The group combo is read before the filter is applied: an all-groups entry, then each
            // group that has games.
            groups = entries(d, IDC_SCHEDULE_GROUP);
            c.act(d);
            w32test::pump();
            rows = shown(d);
            w32test::key(VK_ESCAPE);
        });
        EXPECT_EQ(rows, c.rows);
        // Ticking the round box filters on the first round, and the date box on the earliest date
        // (day 2). The group and round filters can be combined.
        EXPECT_EQ(groups, (Texts{"全グループ", "J1", "J2"}));
    }

    // With games of one group only, its name alone shows every game.
    Data_mgr::get_instance().set_games({make(1, 2, 19, team(0, 0), team(0, 1))});
    // When every game belongs to one group, the combo holds just that group's name with no
    // all-groups entry.
    Texts groups;
    run_schedule([&](HWND d) {
        groups = entries(d, IDC_SCHEDULE_GROUP);
        w32test::key(VK_ESCAPE);
    });
    EXPECT_EQ(groups, (Texts{"J1"}));
}

TEST_F(Schedule_test, AnAddedGameGoesAfterItsEqualsAndTheFiltersFollowIt)
{
    // Rows: round 1 day 2 at 19:00 three times, then round 2.
    Data_mgr::get_instance().set_games({make(1, 2, 19, team(0, 0), team(0, 1)), make(1, 2, 19, team(0, 2), team(0, 3)),
        make(1, 2, 19, team(1, 0), team(1, 1)), make(2, 9, 19, team(0, 1), team(0, 0))});
    // Row 1 is the second of three games sharing round 1, day 2 and 19:00, and the round-2 game
    // follows them.
    Menu_seen menu;
    int selected_after = -1;
    Texts rows_after;
    std::string round_shown;
    // The second row selected: the new game gets its round, date and time
    // and goes after the three equal games.
    run_schedule(
        [&](HWND d) {
            // A right click on row 1 adds a game: it takes that row's round, date and time and is
            // placed after all three equal games, at index 3, which is also the row that gets
            // selected.
            right_click(d, IDC_SCHEDULE_GAMES, 1);
            HWND list = GetDlgItem(d, IDC_SCHEDULE_GAMES);
            selected_after = selected(list);
            rows_after = shown(d);
        },
        {menu_script(menu, ID_LIST_ADD), editor(0, "追加")});
    EXPECT_EQ(selected_after, 3);
    // The default editor teams (the first two J1 teams) make the new row a copy of the first one
    // by name.
    EXPECT_EQ(order(), (Texts{"浦和-鹿島", "川崎-柏", "仙台-山形", "浦和-鹿島", "鹿島-浦和"}));
    EXPECT_EQ(std::string(Data_mgr::get_instance().get_game(3)->get_comment().c_str()), "追加");

    // The round filter on round 1: a game added for round 3 moves the
    // round list there, the list is rebuilt and the game selected.
    run_schedule(
        [&](HWND d) {
            // Now the round filter on round 1: the new game from a right click on no row is given
            // round 3 in the editor.
            w32test::click(GetDlgItem(d, IDC_SCHEDULE_ROUND_CHECK));
            w32test::pump();
            HWND list = GetDlgItem(d, IDC_SCHEDULE_GAMES);
            right_click(d, IDC_SCHEDULE_GAMES, -1);
            round_shown = w32test::text_of(GetDlgItem(d, IDC_SCHEDULE_ROUND));
            rows_after = shown(d);
            selected_after = selected(list);
        },
        {menu_script(menu, ID_LIST_ADD), editor(3)});
    // The round list moves to round 3, so the rebuilt list shows only the new game, as row 0 and
    // selected.
    EXPECT_EQ(round_shown, "第3節");
    EXPECT_EQ(rows_after, (Texts{"浦和-鹿島"}));
    EXPECT_EQ(selected_after, 0);
    // Round 3 comes after every other game, so the new game is the last of six.
    EXPECT_EQ(Data_mgr::get_instance().get_game(5)->get_round(), Round(3));
}

TEST_F(Schedule_test, AChangedGameKeepsItsRowOrMovesAndLaterRowsStillMeanTheirGames)
{
    // J1 has games in rounds 1, 1 and 3; the J2 game in round 2 is hidden by the group filter.
    Data_mgr::get_instance().set_games({make(1, 2, 19, team(0, 0), team(0, 1)), make(1, 2, 19, team(0, 2), team(0, 3)),
        make(2, 9, 19, team(1, 0), team(1, 1)), make(3, 16, 19, team(0, 1), team(0, 0))});
    Texts before, after;
    int selected_after = -1;
    Menu_seen menu;
    run_schedule(
        [&](HWND d) {
            // Group J1 only: rows 浦和-鹿島, 川崎-柏, 鹿島-浦和.
            pick(d, IDC_SCHEDULE_GROUP, "J1");
            // The comment of the second row: it stays.
            HWND list = GetDlgItem(d, IDC_SCHEDULE_GAMES);
            // Only the comment changes, so the game keeps row 1 and stays selected.
            double_click(d, IDC_SCHEDULE_GAMES, 1);
            before = shown(d);
            selected_after = selected(list);
            // The first row's round becomes 3: it moves into round 3.
            double_click(d, IDC_SCHEDULE_GAMES, 0);
            // Round 3 on day 2 sorts before the round-3 game on day 16, so the edited row moves
            // from first to second.
            after = shown(d);
            // The last row is deleted: 鹿島-浦和, not a hidden game.
            right_click(d, IDC_SCHEDULE_GAMES, 2);
        },
        {editor(0, "雨天"), editor(3), menu_script(menu, ID_LIST_DELETE)});
    // Row 2 in the filtered list maps to the document's last game and not to its third one, the
    // hidden J2 game.
    EXPECT_EQ(before, (Texts{"浦和-鹿島", "川崎-柏", "鹿島-浦和"}));
    EXPECT_EQ(selected_after, 1);
    EXPECT_EQ(after, (Texts{"川崎-柏", "浦和-鹿島", "鹿島-浦和"})) << "round 3 on the 2nd, before the 16th";
    // The delete and both edits reach the document: the game given a comment is now first, and the
    // J2 game stays.
    EXPECT_EQ(order(), (Texts{"川崎-柏", "仙台-山形", "浦和-鹿島"}));
    EXPECT_EQ(std::string(Data_mgr::get_instance().get_game(0)->get_comment().c_str()), "雨天");
}

TEST_F(Schedule_test, OnlyGamesBeforePlayAreDeletedAndTheRoundListMovesOn)
{
    // Row 0 is played (a 2-1 result); the others are pending, in rounds 2 and 3.
    Game played = make(1, 2, 19, team(0, 0), team(0, 1));
    played.set_result(2, 1, RESULT_NORMAL);
    Data_mgr::get_instance().set_games(
        {played, make(2, 9, 19, team(0, 2), team(0, 3)), make(3, 16, 19, team(0, 1), team(0, 0))});
    Menu_seen on_played, on_pending;
    std::string round_after;
    Texts rows_after;
    run_schedule(
        [&](HWND d) {
            // On the played game the menu offers Change but not Delete, and the script's choice of
            // Delete removes nothing.
            right_click(d, IDC_SCHEDULE_GAMES, 0);
            // The round filter on round 2, whose only game goes: round 3 follows.
            w32test::click(GetDlgItem(d, IDC_SCHEDULE_ROUND_CHECK));
            w32test::pump();
            pick(d, IDC_SCHEDULE_ROUND, "第2節");
            // Deleting the only round-2 game moves the round filter on to round 3, and the list
            // shows that round's game.
            right_click(d, IDC_SCHEDULE_GAMES, 0);
            round_after = w32test::text_of(GetDlgItem(d, IDC_SCHEDULE_ROUND));
            rows_after = shown(d);
        },
        {menu_script(on_played, ID_LIST_DELETE), menu_script(on_pending, ID_LIST_DELETE)});
    EXPECT_FALSE(on_played.remove) << "a game with a result stays";
    EXPECT_TRUE(on_played.change);
    EXPECT_TRUE(on_pending.remove);
    EXPECT_EQ(round_after, "第3節");
    EXPECT_EQ(rows_after, (Texts{"鹿島-浦和"}));
    // Only the pending round-2 game is gone.
    EXPECT_EQ(order(), (Texts{"浦和-鹿島", "鹿島-浦和"}));
}

TEST_F(Schedule_test, OkWritesTheScheduleOnlyWhenItChanged)
{
    Data_mgr::get_instance().set_games(
        {make(1, 2, 19, team(0, 0), team(0, 1)), make(2, 9, 19, team(0, 2), team(0, 3))});
    // settle is called before each run whose writes are counted, and the document and the
    // observer's update count are then checked after it.
    settle();
    EXPECT_EQ(run_schedule([](HWND) {}), IDOK);
    // OK with nothing changed leaves the document unmodified and sends no update.
    EXPECT_FALSE(Data_mgr::get_instance().is_modified()) << "looking is no change";
    EXPECT_EQ(observer_.updates, 0);

    Menu_seen menu;
    EXPECT_EQ(
        run_schedule([](HWND d) { right_click(d, IDC_SCHEDULE_GAMES, 1); }, {menu_script(menu, ID_LIST_DELETE)}), IDOK);
    EXPECT_TRUE(Data_mgr::get_instance().is_modified());
    EXPECT_EQ(observer_.updates, 1);
    EXPECT_TRUE(observer_.last_changed);
    EXPECT_EQ(order(), (Texts{"浦和-鹿島"}));

    settle();
    // A delete followed by Esc returns 0, and the document keeps its schedule.
    EXPECT_EQ(run_schedule(
                  [](HWND d) {
                      right_click(d, IDC_SCHEDULE_GAMES, 0);
                      w32test::key(VK_ESCAPE);
                  },
                  {menu_script(menu, ID_LIST_DELETE)}),
        0);
    EXPECT_EQ(order(), (Texts{"浦和-鹿島"})) << "Cancel keeps the document's schedule";
    EXPECT_FALSE(Data_mgr::get_instance().is_modified());
}

TEST_F(Schedule_test, DraggingReordersGamesOfTheSameRoundDateAndTime)
{
    // Rows 0-2 round 1; rows 3-5 round 2 day 9 at 19:00; row 6 at 21:00.
    std::vector<Game> games = {make(1, 2, 19, team(0, 0), team(0, 1)), make(1, 2, 19, team(0, 2), team(0, 3)),
        make(1, 3, 19, team(1, 0), team(1, 1)), make(2, 9, 19, team(0, 1), team(0, 0)),
        make(2, 9, 19, team(0, 3), team(0, 2)), make(2, 9, 19, team(1, 1), team(1, 0)),
        make(2, 9, 21, team(0, 0), team(0, 2))};
    // Each case drags row from onto row to. line_below says where the drop line should be drawn,
    // at the bottom of the target row or at its top; accepted says whether the drop is allowed.
    struct Case {
        const char* name;
        int from;
        int to;
        bool line_below;
        bool accepted;
        Texts after;
    } cases[] = {
        {"down onto the last of three: after it", 3, 5, true, true,
            {"浦和-鹿島", "川崎-柏", "仙台-山形", "柏-川崎", "山形-仙台", "鹿島-浦和", "浦和-川崎"}},
        {"up onto the first of three: before it", 5, 3, false, true,
            {"浦和-鹿島", "川崎-柏", "仙台-山形", "山形-仙台", "鹿島-浦和", "柏-川崎", "浦和-川崎"}},
        {"onto a later kick-off: refused", 5, 6, true, false,
            {"浦和-鹿島", "川崎-柏", "仙台-山形", "鹿島-浦和", "柏-川崎", "山形-仙台", "浦和-川崎"}},
        {"onto another round: refused", 3, 2, false, false,
            {"浦和-鹿島", "川崎-柏", "仙台-山形", "鹿島-浦和", "柏-川崎", "山形-仙台", "浦和-川崎"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same seven games are loaded each time, so every case starts from one order.
        Data_mgr::get_instance().set_games(games);
        bool line = false, no_cursor = false;
        int selected_after = -1;
        run_schedule([&](HWND d) {
            // Tall enough for every row.
            RECT window;
            GetWindowRect(d, &window);
            // The dialog is made 500 pixels tall so all seven rows are visible and LVM_GETITEMRECT
            // gives real positions.
            SetWindowPos(d, nullptr, 0, 0, window.right - window.left, 500, SWP_NOMOVE | SWP_NOZORDER);
            w32test::pump();
            HWND list = GetDlgItem(d, IDC_SCHEDULE_GAMES);
            // The check runs during the drag, before the drop. LVIR_BOUNDS in left asks for the
            // whole row's rect.
            drag_row(d, IDC_SCHEDULE_GAMES, c.from, c.to, [&] {
                RECT r{LVIR_BOUNDS, 0, 0, 0};
                SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(c.to), reinterpret_cast<LPARAM>(&r));
                // The drop line is sampled at x 40, inside the row, against the highlight colour:
                // at the bottom edge when moving down and at the top when moving up.
                line = w32test::pixel(list, 40, c.line_below ? r.bottom - 2 : r.top) == GetSysColor(COLOR_HIGHLIGHT);
                // A refused target shows the no-entry cursor in place of the line, and the order
                // stays as it was.
                no_cursor = GetCursor() == LoadCursorA(nullptr, IDC_NO);
            });
            selected_after = selected(list);
        });
        EXPECT_EQ(order(), c.after);
        EXPECT_EQ(line, c.accepted);
        EXPECT_EQ(no_cursor, !c.accepted);
        if (c.accepted) {
            // Moving row 3 below row 5 shifts rows 4 and 5 up by one, so the moved game ends at
            // row 5, the target's index.
            EXPECT_EQ(selected_after, c.to) << "the moved game stays selected";
        }
    }
}

TEST_F(Schedule_test, ADropInAGroupsListLandsNextToItsTargetBeforeHiddenGames)
{
    // One round, date and time: J1, J2, J1, J2 in that order.
    Data_mgr::get_instance().set_games({make(1, 2, 19, team(0, 0), team(0, 1)), make(1, 2, 19, team(1, 0), team(1, 1)),
        make(1, 2, 19, team(0, 2), team(0, 3)), make(1, 2, 19, team(1, 1), team(1, 0))});
    // All four games share round, date and time, so any order among them is allowed.
    Texts rows;
    run_schedule([&](HWND d) {
        // The filtered rows are document games 0 and 2.
        pick(d, IDC_SCHEDULE_GROUP, "J1");  // J1: rows 浦和-鹿島, 川崎-柏
        // Dropping the first row on the second puts it directly after the second one's game, which
        // is document game 2, and before the hidden J2 game behind it.
        drag_row(d, IDC_SCHEDULE_GAMES, 0, 1);
        rows = shown(d);
    });
    EXPECT_EQ(rows, (Texts{"川崎-柏", "浦和-鹿島"}));
    // With the moved game out of the way, the first J2 game rises to the front of the document.
    EXPECT_EQ(order(), (Texts{"仙台-山形", "川崎-柏", "浦和-鹿島", "山形-仙台"}));
}

TEST_F(Schedule_test, EscOrTheRightButtonDuringADragCancelsIt)
{
    Data_mgr::get_instance().set_games(
        {make(1, 2, 19, team(0, 0), team(0, 1)), make(1, 2, 19, team(0, 2), team(0, 3))});
    struct Case {
        const char* name;
        std::function<void(HWND)> cancel;
    } cases[] = {
        {"Esc", [](HWND) { w32test::key(VK_ESCAPE); }},
        {"the right button",
            [](HWND d) {
                POINT at = row_point(GetDlgItem(d, IDC_SCHEDULE_GAMES), 1);
                // The right button goes down over row 1 while the left one is still held.
                w32test::mouse_down(GetDlgItem(d, IDC_SCHEDULE_GAMES), at.x, at.y, VK_RBUTTON);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool open = false;
        int code = run_schedule([&](HWND d) {
            HWND list = GetDlgItem(d, IDC_SCHEDULE_GAMES);
            POINT a = row_point(list, 0), b = row_point(list, 1);
            // The left button goes down over row 0, and an 8-pixel move starts the drag before the
            // pointer reaches row 1.
            w32test::mouse_down(list, a.x, a.y);
            w32test::mouse_move(list, a.x, a.y + 8);
            w32test::mouse_move(list, b.x, b.y);
            w32test::pump();
            c.cancel(d);
            w32test::pump();
            // Releasing the left button after the cancel must not drop the game.
            w32test::mouse_up(list, b.x, b.y);
            w32test::pump();
            // The dialog must still exist and must have released the mouse capture, so the Esc
            // ended only the drag.
            open = IsWindow(d) && GetCapture() != d;
        });
        // The dialog was then closed by OK in run_schedule, and no reorder was written.
        EXPECT_EQ(code, IDOK);
        EXPECT_TRUE(open) << "the dialog stays open";
        EXPECT_EQ(order(), (Texts{"浦和-鹿島", "川崎-柏"})) << "nothing moved";
    }
}
