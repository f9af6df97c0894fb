// The game schedule editor: how it opens on a new game and on a stored one,
// its rows and field edges, venue and Japan time kept in step both ways,
// the round's check, the team lists made when they get the focus, and what
// OK and Cancel give back.
#include "dialogs/dlg_schedule_game.h"
#include "resources/resource.h"
#include "tests/dialogs/doc_dialog_fixture.h"

namespace {

// UTC+h:00 as a zone (12:00 plus the offset).
Bcl_time utc(int hours)
{
    // The zone is held as a time of day offset by twelve hours, so utc(9) is 21:00, utc(0) is
    // 12:00 and utc(-3) is 9:00; utc(12) comes out as hour 24.
    return Bcl_time(12 + hours, 0, 0, 0);
}

std::string ymd_hm(const Game& g)
{
    // ymd_hm prints the game's stored date and time, which are the venue's, as one "YYYY-MM-DD
    // HH:MM" string so a single comparison checks both; snprintf with sizeof buf stays in bounds
    // whatever the fields hold.
    char buf[40];
    const Bcl_date& d = g.get_date().get_date();
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", d.get_year(), d.get_month(), d.get_day(),
        g.get_time().get_hour(), g.get_time().get_minute());
    return buf;
}

}  // namespace

class Schedule_game_test : public Doc_dialog_test {
protected:
    void SetUp() override
    {
        Doc_dialog_test::SetUp();
        // Two groups, which the dialog lists as G1 and G2: three teams in the first and two in the
        // second. The team tests below count on this order.
        make_groups({{"浦和", "鹿島", "柏"}, {"大阪", "京都"}});
    }
};

TEST_F(Schedule_game_test, ANewGameOpensWithTheFirstTwoTeamsAndEmptyFields)
{
    Dlg_schedule_game dlg(&owner_);
    // No round, no date, no kick-off time and a zone of UTC+9:00, so the dialog itself must pick
    // the teams: the first two of G1.
    dlg.set_new_game(Round(), Date(), false, Bcl_time(0, 0, 0, 0), utc(9));
    int code = run(dlg, [](HWND d) {
        EXPECT_EQ(w32test::text_of(d), "日程入力");
        EXPECT_EQ(IsDlgButtonChecked(d, IDC_SCHEDULE_GAME_ROUND_CHECK), BST_UNCHECKED);
        EXPECT_FALSE(enabled(d, IDC_SCHEDULE_GAME_ROUND));
        EXPECT_EQ(selected_text(d, IDC_SCHEDULE_GAME_ZONE_SIGN), "UTC＋");
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_ZONE), "09:00");
        for (int id : {IDC_SCHEDULE_GAME_LOCAL_DATE, IDC_SCHEDULE_GAME_LOCAL_TIME, IDC_SCHEDULE_GAME_JAPAN_DATE,
                 IDC_SCHEDULE_GAME_JAPAN_TIME}) {
            EXPECT_EQ(picker(d, id), "") << id << ": check box cleared";
        }
        EXPECT_EQ(text(d, IDC_SCHEDULE_GAME_HOME_WORD), "ホーム");
        EXPECT_EQ(entries(d, IDC_SCHEDULE_GAME_HOME_GROUP), (std::vector<std::string>{"G1", "G2"}));
        // The team combo holds only the chosen team until it gets the focus, when its full list is
        // built.
        EXPECT_EQ(entries(d, IDC_SCHEDULE_GAME_HOME_TEAM), std::vector<std::string>{"浦和"}) << "until focused";
        EXPECT_EQ(entries(d, IDC_SCHEDULE_GAME_AWAY_TEAM), std::vector<std::string>{"鹿島"});
        EXPECT_EQ(text(d, IDC_SCHEDULE_GAME_NOTE), "");
        EXPECT_TRUE(enabled(d, IDOK));
        w32test::click_text(d, "ＯＫ");
    });
    // OK on an untouched new game gives back the default teams, leaves round, date and time unset,
    // and keeps the zone it was given.
    EXPECT_EQ(code, IDOK);
    Game& g = dlg.get_game();
    EXPECT_EQ(g.get_home(), team("浦和"));
    EXPECT_EQ(g.get_away(), team("鹿島"));
    EXPECT_FALSE(g.get_round().is_set());
    EXPECT_FALSE(g.get_date().is_set());
    EXPECT_FALSE(g.has_time());
    EXPECT_TRUE(g.get_time_zone() == utc(9));
}

TEST_F(Schedule_game_test, TheTeamRowsStandLevelAndEveryFieldHasOneEdge)
{
    Dlg_schedule_game dlg(&owner_);
    run(dlg, [](HWND d) {
        auto rect = [d](int id) {
            RECT r;
            GetWindowRect(GetDlgItem(d, id), &r);
            return r;
        };
        // Run once as the dialog opens and once after it is resized. Each team row's label and
        // group combo share top and bottom, and the away row ends above both the note's label and
        // its field.
        auto check_rows = [&](const char* when) {
            SCOPED_TRACE(when);
            for (auto [word, list] : {std::pair{IDC_SCHEDULE_GAME_HOME_WORD, IDC_SCHEDULE_GAME_HOME_GROUP},
                     std::pair{IDC_SCHEDULE_GAME_AWAY_WORD, IDC_SCHEDULE_GAME_AWAY_GROUP}}) {
                EXPECT_EQ(rect(word).top, rect(list).top) << word;
                EXPECT_EQ(rect(word).bottom, rect(list).bottom) << word;
            }
            RECT note_label;
            GetWindowRect(w32test::find_text(d, "備考"), &note_label);
            EXPECT_LT(rect(IDC_SCHEDULE_GAME_AWAY_WORD).bottom, note_label.top);
            EXPECT_LT(rect(IDC_SCHEDULE_GAME_AWAY_WORD).bottom, rect(IDC_SCHEDULE_GAME_NOTE).top);
        };
        check_rows("as it opens");
        RECT w;
        GetWindowRect(d, &w);
        // The dialog grows by 120 by 80 pixels while its corner stays put; pump lets the resize be
        // handled before the rows are measured again.
        SetWindowPos(d, nullptr, 0, 0, w.right - w.left + 120, w.bottom - w.top + 80, SWP_NOMOVE | SWP_NOZORDER);
        w32test::pump();
        check_rows("made larger");
        // The sunken edge alone frames each field, the pickers too.
        for (int id : {IDC_SCHEDULE_GAME_ROUND, IDC_SCHEDULE_GAME_ZONE, IDC_SCHEDULE_GAME_LOCAL_DATE,
                 IDC_SCHEDULE_GAME_LOCAL_TIME, IDC_SCHEDULE_GAME_JAPAN_DATE, IDC_SCHEDULE_GAME_JAPAN_TIME,
                 IDC_SCHEDULE_GAME_HOME_WORD, IDC_SCHEDULE_GAME_NOTE}) {
            HWND field = GetDlgItem(d, id);
            RECT outer = rect(id), inner;
            GetClientRect(field, &inner);
            // The client rect is mapped to screen coordinates (two points) so it can be compared
            // with the window rect; a 2-pixel gap on the left and top is the sunken edge and
            // nothing else.
            MapWindowPoints(field, nullptr, reinterpret_cast<POINT*>(&inner), 2);
            EXPECT_EQ(inner.left - outer.left, 2) << id;
            EXPECT_EQ(inner.top - outer.top, 2) << id;
            POINT corner{outer.left, outer.top};
            ScreenToClient(d, &corner);
            // The top-left pixel of each field must be the button-shadow colour of the sunken
            // edge, which would not be the case if a second, dark border were drawn outside it.
            EXPECT_EQ(w32test::pixel(d, corner.x, corner.y), GetSysColor(COLOR_BTNSHADOW)) << id << ": no black line";
        }
    });
}

TEST_F(Schedule_game_test, VenueAndJapanTimeFollowEachOther)
{
    Dlg_schedule_game dlg(&owner_);
    // 22:00 on 5 May at UTC-3:00 is 01:00 UTC on the 6th, so 10:00 on the 6th in Japan.
    dlg.set_game(game_at("浦和-鹿島", 2005, 5, 5, 22, 0, utc(-3)));
    int code = run(dlg, [](HWND d) {
        EXPECT_EQ(selected_text(d, IDC_SCHEDULE_GAME_ZONE_SIGN), "UTC－");
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_ZONE), "03:00");
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_JAPAN_DATE), "2005/05/06(金)");
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_JAPAN_TIME), "10:00");

        // Venue 23:30 at UTC-3:00 is 02:30 UTC, so 11:30 in Japan.
        type_in_picker(d, IDC_SCHEDULE_GAME_LOCAL_TIME, "23:30");
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_JAPAN_TIME), "11:30");

        // Japan 08:00 on the 6th is 23:00 UTC on the 5th, so 20:00 on the 5th at the venue. The
        // venue date goes back a day while the Japan date stays put.
        type_in_picker(d, IDC_SCHEDULE_GAME_JAPAN_TIME, "08:00");
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_LOCAL_TIME), "20:00");
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_LOCAL_DATE), "2005/05/05(木)");

        // Moving the Japan date one day on to the 7th, still at 08:00, moves the venue to 20:00 on
        // the 6th.
        type_in_picker(d, IDC_SCHEDULE_GAME_JAPAN_DATE, "2005/05/07");
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_LOCAL_DATE), "2005/05/06(金)");

        // The zone moves the Japan time; the venue keeps its own.
        pick(d, IDC_SCHEDULE_GAME_ZONE_SIGN, "UTC＋");
        // After the sign flips to UTC+3:00 the venue stays at 20:00 on the 6th; that is 17:00 UTC,
        // so 02:00 on the 7th in Japan.
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_LOCAL_TIME), "20:00");
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_JAPAN_TIME), "02:00");
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_JAPAN_DATE), "2005/05/07(土)");

        // Clearing the venue's time box clears the Japan time as well. With no hour to convert,
        // the Japan date falls back to the venue date.
        click_check(d, IDC_SCHEDULE_GAME_LOCAL_TIME);
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_JAPAN_TIME), "") << "no kick-off time on either side";
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_JAPAN_DATE), "2005/05/06(金)") << "the venue date";
        // Ticking the box again brings back the venue time it had and the Japan time worked out
        // from it.
        click_check(d, IDC_SCHEDULE_GAME_LOCAL_TIME);
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_LOCAL_TIME), "20:00");
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_JAPAN_TIME), "02:00");
        w32test::click_text(d, "ＯＫ");
    });
    ASSERT_EQ(code, IDOK);
    // The stored game keeps the venue's date and time and the zone from the last change, UTC+3:00.
    EXPECT_EQ(ymd_hm(dlg.get_game()), "2005-05-06 20:00");
    EXPECT_TRUE(dlg.get_game().get_time_zone() == utc(3));
}

TEST_F(Schedule_game_test, TheZoneCannotPassTwelveHours)
{
    Dlg_schedule_game dlg(&owner_);
    // Venue 02:00 on 5 May at UTC+0:00 is 11:00 on the 5th in Japan.
    dlg.set_game(game_at("浦和-鹿島", 2005, 5, 5, 2, 0, utc(0)));
    int code = run(dlg, [](HWND d) {
        EXPECT_EQ(selected_text(d, IDC_SCHEDULE_GAME_ZONE_SIGN), "UTC＋") << "UTC+0:00";
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_ZONE), "00:00");
        // The zone's hour is typed as 11, and then two up-arrow presses try to reach 13; the
        // picker stops at 12:00.
        type_in_picker(d, IDC_SCHEDULE_GAME_ZONE, "11");
        w32test::key(VK_UP);
        w32test::key(VK_UP);
        w32test::pump();
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_ZONE), "12:00");
        // At UTC+12:00, venue 02:00 on the 5th is 14:00 UTC on the 4th, so 23:00 on the 4th in
        // Japan.
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_JAPAN_TIME), "23:00");
        EXPECT_EQ(picker(d, IDC_SCHEDULE_GAME_JAPAN_DATE), "2005/05/04(水)");
        w32test::click_text(d, "ＯＫ");
    });
    ASSERT_EQ(code, IDOK);
    EXPECT_TRUE(dlg.get_game().get_time_zone() == utc(12));
}

TEST_F(Schedule_game_test, TheRoundMustBeOneOrMoreWhileChecked)
{
    Dlg_schedule_game dlg(&owner_);
    dlg.set_game(game("浦和-鹿島"));
    int code = run(dlg, [](HWND d) {
        // Ticking the round box enables the round field. While the box is ticked, OK stays
        // disabled until the field holds a number of 1 or more.
        w32test::choose(d, IDC_SCHEDULE_GAME_ROUND_CHECK);
        w32test::pump();
        EXPECT_TRUE(enabled(d, IDC_SCHEDULE_GAME_ROUND));
        EXPECT_FALSE(enabled(d, IDOK)) << "an empty round";
        type_field(d, IDC_SCHEDULE_GAME_ROUND, "0");
        EXPECT_FALSE(enabled(d, IDOK));
        type_field(d, IDC_SCHEDULE_GAME_ROUND, "12");
        EXPECT_TRUE(enabled(d, IDOK));
        // Clearing the box disables the field and allows OK again, because an unset round is
        // valid.
        w32test::click(GetDlgItem(d, IDC_SCHEDULE_GAME_ROUND_CHECK));
        w32test::pump();
        EXPECT_TRUE(enabled(d, IDOK)) << "no round at all";
        EXPECT_FALSE(enabled(d, IDC_SCHEDULE_GAME_ROUND));
        w32test::click(GetDlgItem(d, IDC_SCHEDULE_GAME_ROUND_CHECK));
        w32test::pump();
        // The field is emptied first, since ticking the box again can leave the earlier 12 in it.
        // The digits are then typed one by one, and the fifth one, which would make 70000, is
        // refused.
        SetDlgItemTextA(d, IDC_SCHEDULE_GAME_ROUND, "");
        type_field(d, IDC_SCHEDULE_GAME_ROUND, "70000");
        EXPECT_EQ(text(d, IDC_SCHEDULE_GAME_ROUND), "7000") << "never beyond 65535";
        w32test::click_text(d, "ＯＫ");
    });
    ASSERT_EQ(code, IDOK);
    // The round given back is the value in the field when OK was pressed.
    EXPECT_EQ(dlg.get_game().get_round(), Round(7000));
}

TEST_F(Schedule_game_test, TeamListsAreMadeOnFocusAndNeverOfferTheOtherSide)
{
    Dlg_schedule_game dlg(&owner_);
    // Home is the second team of G1 and away the first.
    dlg.set_game(game("鹿島-浦和"));
    int code = run(dlg, [](HWND d) {
        EXPECT_EQ(entries(d, IDC_SCHEDULE_GAME_HOME_TEAM), std::vector<std::string>{"鹿島"});
        SetFocus(GetDlgItem(d, IDC_SCHEDULE_GAME_HOME_TEAM));
        w32test::pump();
        // Once focused, the home list offers every G1 team except the away team, and the current
        // home team stays selected.
        EXPECT_EQ(entries(d, IDC_SCHEDULE_GAME_HOME_TEAM), (std::vector<std::string>{"鹿島", "柏"}));
        EXPECT_EQ(selected_text(d, IDC_SCHEDULE_GAME_HOME_TEAM), "鹿島");

        // G1's first team is the away team: the home side takes its second.
        pick(d, IDC_SCHEDULE_GAME_HOME_GROUP, "G2");
        // Picking G2 puts only its first team in the combo; the full list waits for the focus
        // again.
        EXPECT_EQ(entries(d, IDC_SCHEDULE_GAME_HOME_TEAM), std::vector<std::string>{"大阪"});
        pick(d, IDC_SCHEDULE_GAME_HOME_GROUP, "G1");
        // Back in G1, the home side takes the first team that is not the away team, which is G1's
        // second.
        EXPECT_EQ(entries(d, IDC_SCHEDULE_GAME_HOME_TEAM), std::vector<std::string>{"鹿島"});

        // With the third G1 team now away, picking the first G1 team for home is allowed, and the
        // home list then leaves out the new away team.
        pick(d, IDC_SCHEDULE_GAME_AWAY_TEAM, "柏");
        pick(d, IDC_SCHEDULE_GAME_HOME_TEAM, "浦和");
        EXPECT_EQ(entries(d, IDC_SCHEDULE_GAME_HOME_TEAM), (std::vector<std::string>{"浦和", "鹿島"}));
        w32test::click_text(d, "ＯＫ");
    });
    ASSERT_EQ(code, IDOK);
    EXPECT_EQ(dlg.get_game().get_home(), team("浦和"));
    EXPECT_EQ(dlg.get_game().get_away(), team("柏"));
}

TEST_F(Schedule_game_test, AGameWithAResultKeepsItsTeamsAndItsResult)
{
    Dlg_schedule_game dlg(&owner_);
    // A game that already has a result (extra time, 2-1) and a comment.
    Game played = game("浦和-鹿島", RESULT_EXTRA, 2, 1);
    played.set_comment("延長戦");
    dlg.set_game(played);
    int code = run(dlg, [](HWND d) {
        for (int id : {IDC_SCHEDULE_GAME_HOME_GROUP, IDC_SCHEDULE_GAME_HOME_TEAM, IDC_SCHEDULE_GAME_AWAY_GROUP,
                 IDC_SCHEDULE_GAME_AWAY_TEAM}) {
            // Every group and team combo is disabled so the teams of a played game cannot be
            // changed.
            EXPECT_FALSE(enabled(d, id)) << id;
        }
        EXPECT_EQ(text(d, IDC_SCHEDULE_GAME_NOTE), "延長戦");
        // The date can still be set: its box is ticked and a date typed.
        click_check(d, IDC_SCHEDULE_GAME_LOCAL_DATE);
        type_in_picker(d, IDC_SCHEDULE_GAME_LOCAL_DATE, "2006/7/8");
        w32test::click_text(d, "ＯＫ");
    });
    ASSERT_EQ(code, IDOK);
    const Game& g = dlg.get_game();
    EXPECT_EQ(g.get_result(), RESULT_EXTRA);
    EXPECT_EQ(g.get_home_score(), 2);
    EXPECT_EQ(g.get_away_score(), 1);
    // The result and both scores are kept through the edit, next to the new date and the comment.
    EXPECT_TRUE(g.get_date().get_date() == Bcl_date(2006, 7, 8));
    EXPECT_EQ(g.get_comment(), "延長戦");
}

TEST_F(Schedule_game_test, CancelGivesTheGameBackAsItCame)
{
    Dlg_schedule_game dlg(&owner_);
    dlg.set_game(game_at("浦和-鹿島", 2005, 5, 5, 22, 0, utc(-3)));
    int code = run(dlg, [](HWND d) {
        // Both a time and the away team are changed before Esc.
        type_in_picker(d, IDC_SCHEDULE_GAME_LOCAL_TIME, "10");
        pick(d, IDC_SCHEDULE_GAME_AWAY_TEAM, "柏");
        w32test::key(VK_ESCAPE);
    });
    // Esc ends the dialog with 0, and get_game still returns the game exactly as set_game gave it.
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ymd_hm(dlg.get_game()), "2005-05-05 22:00");
    EXPECT_EQ(dlg.get_game().get_away(), team("鹿島"));
}

TEST_F(Schedule_game_test, AFirstGroupOfFewerThanTwoTeamsLeavesTheTeamsToChoose)
{
    // The first group holds one team on the first pass and none on the second; make_groups builds
    // new groups each time, and each pass opens a fresh dialog.
    for (auto teams : {std::vector<std::string>{"浦和"}, std::vector<std::string>{}}) {
        SCOPED_TRACE(teams.size());
        make_groups({teams, {"大阪", "京都"}});
        Dlg_schedule_game dlg(&owner_);
        int code = run(dlg, [&](HWND d) {
            // With fewer than two teams in G1 there is no away team to choose by default, so the
            // away combo is empty and OK is disabled.
            EXPECT_EQ(entries(d, IDC_SCHEDULE_GAME_AWAY_TEAM).size(), 0u);
            EXPECT_FALSE(enabled(d, IDOK)) << "no away team yet";
            // G2 gives the away side a team. When G1 is empty the home side needs G2 too, and it
            // takes a team other than the away one.
            pick(d, IDC_SCHEDULE_GAME_AWAY_GROUP, "G2");
            if (teams.empty()) {
                EXPECT_FALSE(enabled(d, IDOK)) << "no home team yet";
                pick(d, IDC_SCHEDULE_GAME_HOME_GROUP, "G2");
            }
            EXPECT_TRUE(enabled(d, IDOK));
            w32test::click_text(d, "ＯＫ");
        });
        ASSERT_EQ(code, IDOK);
        EXPECT_NE(dlg.get_game().get_home(), nullptr);
        EXPECT_NE(dlg.get_game().get_away(), nullptr);
        // Whatever path was taken, OK yields two real teams that differ from each other.
        EXPECT_NE(dlg.get_game().get_home(), dlg.get_game().get_away());
    }
}
