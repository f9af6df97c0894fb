// The date-time picker in a window: its parts, the check box, moving
// between fields, typing, spinning with the keys and the up-down control.
#include <regex>

#include "tests/window/dtpicker/dtp_fixture.h"

// The style of the dialog item decides the parts. With 0x22 the test expects the check box (100),
// a drop button (102) showing ▼ and a yyyy/MM/dd date that starts as today. With 0x29 it expects
// an up-down control (103) and an HH:mm time, with neither box nor button.
TEST_F(Dtp_test, TheTemplateStyleChoosesTheParts)
{
    // Today is read on both sides of make(). The picker's starting date must then equal one of the
    // two readings, even if midnight passes while it is created.
    Bcl_date before;
    Bcl_dtpicker& date = make(0x22);
    Bcl_date after;
    EXPECT_NE(part(100), nullptr) << "a check box";
    EXPECT_TRUE(date.is_checked());
    EXPECT_EQ(w32test::text_of(part(102)), "▼");
    EXPECT_EQ(part(103), nullptr);
    EXPECT_TRUE(std::regex_match(text(), std::regex(R"(\d{4}/\d{2}/\d{2})"))) << text();
    EXPECT_TRUE(date.get_date() == before || date.get_date() == after) << "today";
    EXPECT_EQ(text(), date.get_date().to_string(1).c_str());
    // The first picker is destroyed before the second is made, because part() and edit() search
    // the children of whatever picker_ holds, and make() replaces it.
    DestroyWindow(date.get_hwnd());

    Bcl_dtpicker& time = make(0x29);
    EXPECT_EQ(part(100), nullptr);
    EXPECT_EQ(part(102), nullptr);
    EXPECT_EQ(w32test::class_of(part(103)), "msctls_updown32");
    EXPECT_TRUE(std::regex_match(text(), std::regex(R"(\d{2}:\d{2})"))) << text();
    EXPECT_TRUE(time.is_checked()) << "no box, but the flag";

    RECT e, u;
    GetWindowRect(edit(), &e);
    GetWindowRect(part(103), &u);
    // The up-down control is 20 pixels wide and the edit ends exactly where it begins, so the two
    // share no pixels.
    EXPECT_EQ(u.right - u.left, 20);
    EXPECT_EQ(e.right, u.left) << "the edit part reaches the up-down control";
    int arrow = 0;  // pixels of the up arrow, drawn over by nothing
    // Only the top half of the control, which holds the up arrow, is scanned. More than five
    // pixels in the button-text colour count as the arrow being drawn and not covered.
    for (int y = 0; y < (u.bottom - u.top) / 2; ++y) {
        for (int x = 0; x < 20; ++x) {
            arrow += w32test::pixel(part(103), x, y) == GetSysColor(COLOR_BTNTEXT);
        }
    }
    EXPECT_GT(arrow, 5);
}

// Every setter here changes what the picker shows, yet none may send WM_NOTIFY. The fixture's host
// handler fills dtp_codes from the picker's notifications, and that list must still be empty after
// the pump has delivered anything posted.
TEST_F(Dtp_test, SettingFromTheProgramNotifiesNobody)
{
    Bcl_dtpicker& p = make(0x22);
    p.set_date(Bcl_date(2005, 6, 12));
    p.set_time(Bcl_time(9, 30, 0, 0));
    p.set_check(false);
    p.set_check(true);
    p.set_format("yyyy/MM/dd(ddd)");
    w32test::pump();
    EXPECT_EQ(text(), "2005/06/12(日)");
    EXPECT_TRUE(dtp_codes.empty());
}

// A click on the box (100) clears the check, disables the edit and sends one DTN_DATETIMECHANGE.
// The date stays 12 June, so checking the box again brings it back.
TEST_F(Dtp_test, ClickingTheCheckBoxClearsItGreysTheFieldsAndNotifies)
{
    Bcl_dtpicker& p = make(0x22);
    p.set_date(Bcl_date(2005, 6, 12));
    w32test::click(part(100));
    w32test::pump();
    EXPECT_FALSE(p.is_checked());
    EXPECT_FALSE(IsWindowEnabled(edit()));
    EXPECT_TRUE(message_sequence(dtp_codes, {DTN_DATETIMECHANGE}));
    EXPECT_EQ(ymd(p.get_date()), "2005-06-12") << "the day shown is kept";

    // Space reaches the box because the click left the focus on it. Checking the box again enables
    // the edit and adds the second change notification.
    w32test::key(VK_SPACE);
    w32test::pump();
    EXPECT_TRUE(p.is_checked()) << "the box has the focus; Space toggles it";
    EXPECT_TRUE(IsWindowEnabled(edit()));
    EXPECT_EQ(count(DTN_DATETIMECHANGE), 2);
}

TEST_F(Dtp_test, TheCheckBoxIsDrawnWithATickOnlyWhenChecked)
{
    Bcl_dtpicker& p = make(0x22);
    // has_black scans every pixel of the box's client area for pure black, which is taken as the
    // tick.
    auto has_black = [&] {
        RECT r;
        GetClientRect(part(100), &r);
        for (int y = 0; y < r.bottom; ++y) {
            for (int x = 0; x < r.right; ++x) {
                if (w32test::pixel(part(100), x, y) == RGB(0, 0, 0)) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(has_black());
    p.set_check(false);
    w32test::pump();
    EXPECT_FALSE(has_black());
    // With the box cleared, the pixel at (1, 1) inside it is expected to be white.
    EXPECT_EQ(w32test::pixel(part(100), 1, 1), RGB(255, 255, 255));
}

TEST_F(Dtp_test, ArrowKeysMoveBetweenTheCheckBoxAndTheFields)
{
    Bcl_dtpicker& p = make(0x22);
    p.set_date(Bcl_date(2005, 6, 12));
    // Focusing the picker's own window passes the focus on to a child: the box when the picker has
    // one, otherwise the edit.
    SetFocus(p.get_hwnd());
    w32test::pump();
    EXPECT_EQ(GetFocus(), part(100)) << "a fresh picker with a box focuses the box";

    w32test::key(VK_RIGHT);
    w32test::pump();
    EXPECT_EQ(GetFocus(), edit());
    EXPECT_EQ(p.get_field_index(), 0);
    EXPECT_EQ(selection(), std::make_pair(0, 4)) << "the year";
    w32test::key(VK_LEFT);
    w32test::pump();
    EXPECT_EQ(GetFocus(), part(100)) << "left of the first field is the box";

    // Clearing the box disables the fields, so Right finds no field to move to.
    p.set_check(false);
    w32test::key(VK_RIGHT);
    w32test::pump();
    EXPECT_EQ(GetFocus(), part(100)) << "a cleared box keeps the focus";
    DestroyWindow(p.get_hwnd());

    Bcl_dtpicker& q = make(0x20);
    q.set_date(Bcl_date(2005, 6, 12));
    SetFocus(q.get_hwnd());
    w32test::pump();
    EXPECT_EQ(GetFocus(), edit());
    EXPECT_EQ(selection(), std::make_pair(0, 4)) << "the first field is selected";
    w32test::key(VK_LEFT);
    w32test::pump();
    // With no box to go to, Left from the year wraps to field 2, the day, at characters 8 to 10 of
    // "2005/06/12".
    EXPECT_EQ(q.get_field_index(), 2) << "left of the first field wraps to the last";
    EXPECT_EQ(selection(), std::make_pair(8, 10));

    // Moving the focus to the host and back checks that the picker keeps its field index through a
    // focus loss instead of restarting at the year.
    SetFocus(host_.get_hwnd());
    SetFocus(q.get_hwnd());
    w32test::pump();
    EXPECT_EQ(selection(), std::make_pair(8, 10)) << "coming back to the field it was left in";
}

TEST_F(Dtp_test, TypingDigitsAndSeparatorsFillsTheFieldsInTurn)
{
    Bcl_dtpicker& p = make(0x20);
    p.set_date(Bcl_date(2010, 1, 15));
    SetFocus(p.get_hwnd());
    w32test::pump();
    // Each step types its characters, then checks the shown text, the current field and the
    // running count of change notifications. Nothing clears that count between steps.
    struct Step {
        const char* typed;
        const char* text;
        int field;
        int changes;
    } steps[] = {
        {"2", "   2/01/15", 0, 0},
        {"00", " 200/01/15", 0, 0},
        {"5", "2005/01/15", 0, 1},
        {"/", "2005/01/15", 1, 1},
        {"6", "2005/ 6/15", 1, 1},
        {"/", "2005/06/15", 2, 2},
        {"x-", "2005/06/15", 2, 2},
    };
    // Trace: "2" and "00" show as typed digits at the right of the year, with nothing notified.
    // "5" makes four digits, so 2005 is taken and notified at once. "/" moves to the month, and
    // "6" shows " 6" while it waits for a second digit. The next "/" takes June, moves to the day
    // and notifies. "x" and "-" change nothing.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        w32test::type(s.typed);
        w32test::pump();
        EXPECT_EQ(text(), s.text);
        EXPECT_EQ(p.get_field_index(), s.field);
        EXPECT_EQ(count(DTN_DATETIMECHANGE), s.changes);
    }
    EXPECT_EQ(ymd(p.get_date()), "2005-06-15");
}

TEST_F(Dtp_test, DeleteMovesOnAndNoKeyEditsTheText)
{
    Bcl_dtpicker& p = make(0x20);
    p.set_date(Bcl_date(2005, 6, 12));
    SetFocus(p.get_hwnd());
    w32test::pump();
    // Delete moves the current field on from the year to the month (characters 5 to 7). Backspace
    // leaves both the field and the text as they were, and neither key notifies.
    w32test::key(VK_DELETE);
    w32test::key(VK_BACK);
    w32test::pump();
    EXPECT_EQ(text(), "2005/06/12");
    EXPECT_EQ(p.get_field_index(), 1);
    EXPECT_EQ(selection(), std::make_pair(5, 7));
    EXPECT_TRUE(dtp_codes.empty());
}

TEST_F(Dtp_test, UpAndDownSpinTheCurrentFieldAndTakeTypedDigitsFirst)
{
    Bcl_dtpicker& p = make(0x29);
    p.set_time(Bcl_time(9, 30, 0, 0));
    SetFocus(p.get_hwnd());
    w32test::pump();
    // Up spins the current field, the hour, from 9 to 10 and notifies once.
    w32test::key(VK_UP);
    w32test::pump();
    EXPECT_EQ(text(), "10:30");
    // The typed 1 is taken as the hour before Down acts, so Down spins 1 to 0. That gives three
    // changes: the spin up, the taken digit and the spin down.
    w32test::type("1");
    w32test::key(VK_DOWN);
    w32test::pump();
    EXPECT_EQ(text(), "00:30") << "1 is taken, then spun down";
    EXPECT_EQ(count(DTN_DATETIMECHANGE), 3);
}

TEST_F(Dtp_test, TheUpArrowOfTheUpDownControlCountsTheFieldUp)
{
    Bcl_dtpicker& p = make(0x29);
    p.set_time(Bcl_time(9, 30, 0, 0));
    SetFocus(p.get_hwnd());
    // Right makes the minutes current, so the up-down control spins them and the selection stays
    // on characters 3 to 5.
    w32test::key(VK_RIGHT);
    w32test::pump();
    RECT r;
    GetClientRect(part(103), &r);
    // A click 3 pixels below the top hits the up arrow, and 30 goes to 31. Clicks 3 pixels above
    // the bottom hit the down arrow, taking it twice down to 29, with one notification per click.
    w32test::click(part(103), r.right / 2, 3);
    w32test::pump();
    EXPECT_EQ(text(), "09:31");
    w32test::click(part(103), r.right / 2, r.bottom - 3);
    w32test::click(part(103), r.right / 2, r.bottom - 3);
    w32test::pump();
    EXPECT_EQ(text(), "09:29");
    EXPECT_EQ(GetFocus(), edit()) << "the field keeps the focus";
    EXPECT_EQ(selection(), std::make_pair(3, 5));
    EXPECT_EQ(count(DTN_DATETIMECHANGE), 3);
}

TEST_F(Dtp_test, AClickChoosesTheFieldUnderThePointer)
{
    Bcl_dtpicker& p = make(0x20);
    p.set_date(Bcl_date(2005, 6, 12));
    w32test::pump();
    POINT end_of_text{};
    // EM_POSFROMCHAR for character 9, the last digit of the day, returns its client position as
    // two 16-bit halves. The casts to short keep negative coordinates, and the click lands 2
    // pixels right of and 4 below that point.
    LRESULT r = SendMessageA(edit(), EM_POSFROMCHAR, 9, 0);
    end_of_text.x = static_cast<short>(LOWORD(r));
    end_of_text.y = static_cast<short>(HIWORD(r)) + 4;
    w32test::click(edit(), end_of_text.x + 2, end_of_text.y);
    w32test::pump();
    EXPECT_EQ(GetFocus(), edit());
    EXPECT_EQ(p.get_field_index(), 2) << "the day";
    EXPECT_EQ(selection(), std::make_pair(8, 10));
}
