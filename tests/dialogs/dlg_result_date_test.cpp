// Result entry by date on the program's own template, driven as a person
// would: the day it opens on, the days of each display mode, stepping to
// the next day with games, the picker's check box for the games without a
// date, the question before edits are left (also when the calendar closes,
// and the refused change of an unchecked picker), and the replay a
// cancelled game brings.
#include <functional>
#include <string>
#include <vector>

#include "dialogs/dlg_result_date.h"
#include "resources/resource.h"
#include "tests/dialogs/doc_dialog_fixture.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// UTC+h:00 as a zone (12:00 plus the offset).
Bcl_time utc(int hours)
{
    // For example, utc(9) gives 21:00 and utc(-3) gives 9:00.
    return Bcl_time(12 + hours, 0, 0, 0);
}

// The result column of a game without a result, as the rows below show it.
const char* const open = "   －   ";

}  // namespace

class Result_date_test : public Doc_dialog_test {
protected:
    // J1: 浦和 鹿島 川崎 横浜; J2: 仙台 山形. In Japan time: 1 May (two games,
    // played), 3 May, 5 May, 6 May (a game on the evening of 5 May three
    // hours behind UTC), and one game without a date.
    void SetUp() override
    {
        Doc_dialog_test::SetUp();
        season();
    }
    static void season()
    {
        make_groups({{"浦和", "鹿島", "川崎", "横浜"}, {"仙台", "山形"}});
        // Game a is 2-1 and game b is a draw, so 1 May has nothing left to enter. Game c, at index
        // 2 and read back later through get_game(2), has a date but no time.
        Game a = game_at("浦和-鹿島", 2005, 5, 1, 19, 0, utc(9));
        a.set_result(2, 1, RESULT_NORMAL);
        Game b = game_at("川崎-横浜", 2005, 5, 1, 15, 0, utc(9));
        b.set_result(1, 1, RESULT_DRAW);
        Game c = game("浦和-川崎");
        c.set_date(Date(Bcl_date(2005, 5, 3)));
        Game d = game_at("仙台-山形", 2005, 5, 5, 19, 0, utc(9));
        // Kick-off at 22:00 three hours behind UTC is 10:00 on 6 May in Japan time, but still 5
        // May at the venue. Game f has no date.
        Game e = game_at("鹿島-横浜", 2005, 5, 5, 22, 0, utc(-3));
        Game f = game("横浜-浦和");
        doc().set_games({a, b, c, d, e, f});
    }
    static HWND list(HWND d) { return GetDlgItem(d, IDC_RESULT_DATE_GAMES); }
    static Rows rows(HWND d) { return w32test::list_view_rows(list(d)); }
    // The home teams listed.
    static std::vector<std::string> homes(HWND d)
    {
        std::vector<std::string> out;
        for (const auto& r : rows(d)) {
            // Column 1 of each row is the home team.
            out.push_back(r[1]);
        }
        return out;
    }
    static std::string day(HWND d) { return picker(d, IDC_RESULT_DATE_DATE); }
    static void press(HWND d, int id)
    {
        // The clock moves on by a second before each click, so this click is not taken together
        // with the previous one as a double click.
        w32test::advance_clock(1000);
        w32test::click(GetDlgItem(d, id));
        w32test::pump();
    }
    // A double click on a row opens the result editor.
    static void open_row(HWND d, int row)
    {
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        SendMessageA(list(d), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        w32test::advance_clock(1000);
        // x 150 falls inside the row. The double click opens the result editor modally, and the
        // next script in turn answers it.
        w32test::double_click(list(d), 150, (r.top + r.bottom) / 2);
        w32test::pump();
    }
    // The result editor: the scores typed and OK (the first kind offered).
    static w32test::Modal_script result(const char* home, const char* away)
    {
        return [=](HWND e) {
            type_field(e, IDC_RESULT_GAME_HOME_SCORE, home);
            type_field(e, IDC_RESULT_GAME_AWAY_SCORE, away);
            w32test::click_text(e, "ＯＫ");
        };
    }
    // Answers one message box with button and keeps its text in boxes_, which the tests read after
    // run() returns.
    w32test::Modal_script answer(int button) { return w32test::answer_message_boxes(button, &boxes_); }
    int run(std::vector<w32test::Modal_script> scripts)
    {
        Dlg_result_date dlg(&owner_);
        w32test::set_modal_script(w32test::in_turn(std::move(scripts)));
        return dlg.do_modal();
    }
    // Spins the picker's day with the Up key (the day field chosen first).
    static void next_day_in_picker(HWND d)
    {
        HWND p = GetDlgItem(d, IDC_RESULT_DATE_DATE);
        SetFocus(p);
        w32test::pump();
        // If the focus lands on the picker's child with id 100, one more Right is needed to reach
        // the same field.
        if (GetFocus() == GetDlgItem(p, 100)) {
            w32test::key(VK_RIGHT);
        }
        // From 3 May, this sequence raises the day to 4 May, as the picker test expects.
        w32test::key(VK_RIGHT);
        w32test::key(VK_RIGHT);
        w32test::key(VK_UP);
        w32test::pump();
    }

    // Shared by every answer() script of a test, and cleared by hand between cases that run
    // several dialogs.
    std::vector<w32test::Message_box_seen> boxes_;
};

TEST_F(Result_date_test, ItOpensOnTheFirstDayWithAGameToPlayAndStepsBetweenDaysWithGames)
{
    run({[](HWND d) {
        EXPECT_EQ(w32test::text_of(d), "結果入力");
        // 1 May has no game left to play, so the dialog opens on 3 May. Its only game, c, is
        // listed with no result yet.
        EXPECT_EQ(day(d), "2005/05/03(火)");
        EXPECT_EQ(rows(d), (Rows{{"", "浦和", open, "川崎", ""}}));
        EXPECT_TRUE(enabled(d, IDC_RESULT_DATE_PREV));
        EXPECT_TRUE(enabled(d, IDC_RESULT_DATE_NEXT));
        EXPECT_FALSE(enabled(d, IDOK));
        EXPECT_EQ(entries(d, IDC_RESULT_DATE_GROUP), (std::vector<std::string>{"全グループ", "G1", "G2"}));
        struct Step {
            int button;
            const char* day;
            std::vector<std::string> homes;
            bool prev, next;
        } steps[] = {
            {IDC_RESULT_DATE_NEXT, "2005/05/05(木)", {"仙台"}, true, true},
            {IDC_RESULT_DATE_NEXT, "2005/05/06(金)", {"鹿島"}, true, false},
            {IDC_RESULT_DATE_PREV, "2005/05/05(木)", {"仙台"}, true, true},
            {IDC_RESULT_DATE_PREV, "2005/05/03(火)", {"浦和"}, true, true},
            {IDC_RESULT_DATE_PREV, "2005/05/01(日)", {"川崎", "浦和"}, false, true},
        };
        // From 3 May: next to 5 May, where only 仙台 plays because 鹿島's game falls on 6 May in Japan
        // time; then to 6 May, where next is disabled. Stepping back to 1 May lists 川崎 (15:00)
        // before 浦和 (19:00), and prev is disabled there.
        for (const Step& s : steps) {
            SCOPED_TRACE(s.day);
            press(d, s.button);
            EXPECT_EQ(day(d), s.day);
            EXPECT_EQ(homes(d), s.homes) << "by kick-off time";
            EXPECT_EQ(enabled(d, IDC_RESULT_DATE_PREV), s.prev);
            EXPECT_EQ(enabled(d, IDC_RESULT_DATE_NEXT), s.next);
        }
        // Disabling the button under the focus must leave the focus inside the dialog.
        EXPECT_TRUE(IsChild(d, GetFocus())) << "the button disabled under the focus passed it on";
        w32test::key(VK_ESCAPE);
    }});
}

TEST_F(Result_date_test, TheDaysAreThoseOfTheDisplayMode)
{
    struct Case {
        const char* name;
        int mode;
        std::vector<std::string> last_day;
        const char* last;
    } cases[] = {
        {"Japan time: the evening abroad is the next day", 0, {"鹿島"}, "2005/05/06(金)"},
        {"venue time", 1, {"仙台", "鹿島"}, "2005/05/05(木)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mode 0 counts days in Japan time and mode 1 in venue time. Two steps on from 3 May reach
        // the last day either way, but only in venue time does 5 May hold both of the evening
        // games.
        doc().set_time_mode(c.mode);
        run({[&](HWND d) {
            press(d, IDC_RESULT_DATE_NEXT);
            press(d, IDC_RESULT_DATE_NEXT);
            EXPECT_EQ(day(d), c.last);
            EXPECT_EQ(homes(d), c.last_day);
            EXPECT_FALSE(enabled(d, IDC_RESULT_DATE_NEXT));
            w32test::key(VK_ESCAPE);
        }});
    }
}

TEST_F(Result_date_test, WithEveryDatedGamePlayedItOpensOnTheUndatedGames)
{
    // Games 2, 3 and 4 are c, d and e, so every dated game now has a result. The dialog opens on
    // the undated game f, with the picker unchecked.
    for (int i : {2, 3, 4}) {
        Game g = *doc().get_game(i);
        g.set_result(1, 0, RESULT_NORMAL);
        doc().set_result(doc().get_game(i), g);
    }
    run({[](HWND d) {
        EXPECT_EQ(homes(d), std::vector<std::string>{"横浜"});
        EXPECT_EQ(day(d), "") << "unchecked";
        EXPECT_FALSE(enabled(d, IDC_RESULT_DATE_NEXT));
        EXPECT_TRUE(enabled(d, IDC_RESULT_DATE_PREV));
        press(d, IDC_RESULT_DATE_PREV);
        EXPECT_EQ(day(d), "2005/05/05(木)") << "the latest game day before the last one";
        EXPECT_EQ(homes(d), std::vector<std::string>{"仙台"});
        w32test::key(VK_ESCAPE);
    }});
}

TEST_F(Result_date_test, WithNoDatedGameThePickerAndButtonsAreOff)
{
    fresh_document();
    make_groups({{"浦和", "鹿島"}});
    doc().set_games({game("浦和-鹿島"), game("鹿島-浦和")});
    run({[](HWND d) {
        EXPECT_EQ(homes(d), (std::vector<std::string>{"浦和", "鹿島"}));
        // Only undated games: the picker and both step buttons are disabled.
        EXPECT_FALSE(enabled(d, IDC_RESULT_DATE_DATE));
        EXPECT_FALSE(enabled(d, IDC_RESULT_DATE_PREV));
        EXPECT_FALSE(enabled(d, IDC_RESULT_DATE_NEXT));
        // With a single group, the group choice has no all-groups entry.
        EXPECT_EQ(entries(d, IDC_RESULT_DATE_GROUP), std::vector<std::string>{"G1"});
        w32test::key(VK_ESCAPE);
    }});
}

TEST_F(Result_date_test, ThePickersDayAndCheckBoxChooseTheGames)
{
    run({[](HWND d) {
        // Moves the picker from 3 May to 4 May, a day without games, so the list is empty and OK
        // stays disabled.
        next_day_in_picker(d);
        EXPECT_EQ(day(d), "2005/05/04(水)");
        EXPECT_TRUE(rows(d).empty()) << "a day without games";
        EXPECT_FALSE(enabled(d, IDOK));
        // Clicking the check clears it, so the undated game f is listed while the step buttons
        // keep their state. The next step counts from 4 May, the day the picker still shows.
        click_check(d, IDC_RESULT_DATE_DATE);
        EXPECT_EQ(homes(d), std::vector<std::string>{"横浜"}) << "the undated games";
        EXPECT_TRUE(enabled(d, IDC_RESULT_DATE_PREV)) << "the buttons keep their state";
        EXPECT_TRUE(enabled(d, IDC_RESULT_DATE_NEXT));
        press(d, IDC_RESULT_DATE_NEXT);
        EXPECT_EQ(day(d), "2005/05/05(木)") << "from the day the picker shows";
        w32test::key(VK_ESCAPE);
    }});
}

TEST_F(Result_date_test, ChangesLeftThroughThePickerAreAskedAbout)
{
    struct Case {
        const char* name;
        int answer;
        const char* day_after;
        std::string result_after;  // the game of 3 May
        std::vector<std::string> homes_after;
    } cases[] = {
        {"Yes registers, then takes the day", IDYES, "2005/05/04(水)", "1", {}},
        {"No drops the edits", IDNO, "2005/05/04(水)", "0", {}},
        {"Cancel puts the picker back", IDCANCEL, "2005/05/03(火)", "0", {"浦和"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_document();
        season();
        boxes_.clear();
        // For each answer: the script opens game c, enters 1-0, then moves the picker. Yes stores
        // the result and No drops it, and both go on to 4 May. Cancel puts the picker back on 3
        // May with the edit still pending, so the final Escape asks again, answered No. The result
        // is compared as the number get_result() returns.
        run({[&](HWND d) {
                 open_row(d, 0);
                 EXPECT_TRUE(enabled(d, IDOK));
                 next_day_in_picker(d);
                 EXPECT_EQ(day(d), c.day_after);
                 EXPECT_EQ(homes(d), c.homes_after);
                 w32test::key(VK_ESCAPE);
             },
            result("1", "0"), answer(c.answer), answer(IDNO)});
        ASSERT_GE(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, "2005/05/03のデータに変更があります。登録しますか？");
        EXPECT_EQ(std::to_string(doc().get_game(2)->get_result()), c.result_after);
    }
}

TEST_F(Result_date_test, TheCalendarsDayIsTakenWhenItClosesEvenTheSameDay)
{
    std::vector<w32test::Message_box_seen> seen;
    run({[&](HWND d) {
             open_row(d, 0);
             HWND p = GetDlgItem(d, IDC_RESULT_DATE_DATE);
             // Opening the calendar asks nothing. Enter closes it on the same day, and that close
             // still asks about the edit.
             w32test::click(GetDlgItem(p, Bcl_dtpicker::drop_button_id));
             w32test::pump();
             EXPECT_TRUE(boxes_.empty()) << "nothing asked while it is open";
             w32test::key(VK_RETURN);  // closes on the same day
             w32test::pump();
             EXPECT_EQ(boxes_.size(), 1u);
             // No drops the 3-1 edit: the day is reloaded with game c open and OK disabled, and
             // the document keeps no result for it.
             EXPECT_EQ(rows(d)[0][2], open) << "No reloaded the day without the edit";
             EXPECT_FALSE(enabled(d, IDOK));
             w32test::key(VK_ESCAPE);
         },
        result("3", "1"), answer(IDNO)});
    EXPECT_EQ(doc().get_game(2)->get_result(), RESULT_NONE);
}

TEST_F(Result_date_test, ARefusedCheckOfTheUncheckedPickerClosesItsCalendarWithoutAQuestion)
{
    run({[&](HWND d) {
             // Clearing the check lists the undated game f, whose row then gets a 2-2 edit.
             click_check(d, IDC_RESULT_DATE_DATE);
             EXPECT_EQ(homes(d), std::vector<std::string>{"横浜"});
             open_row(d, 0);
             HWND p = GetDlgItem(d, IDC_RESULT_DATE_DATE);
             w32test::advance_clock(1000);
             // The drop button would check the picker again. The question it raises is answered
             // Cancel, which refuses that change: the picker stays unchecked, its calendar is
             // closed, and the edit stays. The Escape then asks once more.
             w32test::click(GetDlgItem(p, Bcl_dtpicker::drop_button_id));
             w32test::pump();
             EXPECT_EQ(boxes_.size(), 1u) << "the check the drop button made was refused";
             EXPECT_EQ(day(d), "") << "unchecked again";
             EXPECT_EQ(SendMessageA(p, DTM_GETMONTHCAL, 0, 0), 0) << "its calendar closed at once";
             EXPECT_EQ(homes(d), std::vector<std::string>{"横浜"});
             EXPECT_TRUE(enabled(d, IDOK)) << "the edit is still there";
             w32test::key(VK_ESCAPE);
         },
        result("2", "2"), answer(IDCANCEL), answer(IDNO)});
    EXPECT_EQ(boxes_.size(), 2u) << "and the close asked once more";
}

TEST_F(Result_date_test, ACancelledGameBringsAReplayThatTheUndatedGamesList)
{
    run({[&](HWND d) {
             click_check(d, IDC_RESULT_DATE_DATE);
             open_row(d, 0);
             // Registering the undated games asks first. That question is the first box, answered
             // Yes.
             w32test::click_text(d, "登録");
             w32test::pump();
             EXPECT_EQ(homes(d), (std::vector<std::string>{"横浜", "横浜"})) << "the replay at once";
             EXPECT_EQ(rows(d)[0][2], "  中止  ");
             EXPECT_TRUE(IsChild(d, GetFocus())) << "登録, disabled, passed the focus on";
             w32test::key(VK_ESCAPE);
         },
        [](HWND e) {
            // Choosing 中止 as the kind makes the game cancelled. After 登録 the list shows it marked
            // 中止, with its replay added as a second 横浜 row.
            pick(e, IDC_RESULT_GAME_KIND, "中止");
            w32test::click_text(e, "ＯＫ");
        },
        answer(IDYES)});
    // Six games plus the replay added for the cancelled one.
    EXPECT_EQ(doc().get_game_count(), 7);
    EXPECT_EQ(boxes_[0].text, "日未定のデータを登録しますか？");
}
