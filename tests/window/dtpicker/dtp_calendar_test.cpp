// The drop-down calendar of the date-time picker: opening, choosing a day,
// Esc and Enter, a click elsewhere, where it opens and the range.
#include "tests/window/dtpicker/dtp_fixture.h"

namespace {

// selected reads the month calendar's current selection with MCM_GETCURSEL and formats it as
// yyyy-mm-dd through ymd, so it can be compared as a string.
std::string selected(HWND cal)
{
    SYSTEMTIME st{};
    SendMessageA(cal, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
    return ymd(Bcl_date(st.wYear, st.wMonth, st.wDay));
}

}  // namespace

// The helpers open the drop-down on a fixed day and range, find the pop-up, and click a day of the
// open calendar.
class Dtp_calendar_test : public Dtp_test {
protected:
    // open makes a picker showing 12 June 2005, limited to 20 May to 10 July 2005. It then clicks
    // the drop button (102) and pumps, so the calendar is open when it returns.
    Bcl_dtpicker& open(DWORD style = 0x22, int x = 20, int y = 20)
    {
        Bcl_dtpicker& p = make(style, x, y);
        p.set_date(Bcl_date(2005, 6, 12));
        p.set_min_date(Bcl_date(2005, 5, 20));
        p.set_max_date(Bcl_date(2005, 7, 10));
        w32test::click(part(102));
        w32test::pump();
        return p;
    }
    // popup returns the picker's answer to DTM_GETMONTHCAL. The tests read that answer as the open
    // pop-up and expect it to be null once the pop-up has closed; calendar() takes child 104 of
    // the same handle.
    HWND popup() const { return reinterpret_cast<HWND>(SendMessageA(picker_->get_hwnd(), DTM_GETMONTHCAL, 0, 0)); }
    // If the day has no point on the calendar, the assertion records a fatal failure and returns
    // from click_day without clicking.
    void click_day(int y, int m, int d)
    {
        POINT at{};
        ASSERT_TRUE(w32test::monthcal_day_point(calendar(), y, m, d, at));
        w32test::click(calendar(), at.x, at.y);
        w32test::pump();
    }
};

TEST_F(Dtp_calendar_test, TheDropButtonOpensTheCalendarOnThePickersDayAndRange)
{
    open();
    ASSERT_NE(calendar(), nullptr);
    EXPECT_TRUE(message_sequence(dtp_codes, {DTN_DROPDOWN}));
    EXPECT_EQ(selected(calendar()), "2005-06-12");
    EXPECT_EQ(GetFocus(), calendar());
    SYSTEMTIME range[2]{};
    // MCM_GETRANGE answers GDTR_MIN | GDTR_MAX when both bounds are set. It fills range[0] with
    // the minimum and range[1] with the maximum, which must equal the picker's own range.
    EXPECT_EQ(SendMessageA(calendar(), MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)), GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(ymd(Bcl_date(range[0].wYear, range[0].wMonth, range[0].wDay)), "2005-05-20");
    EXPECT_EQ(ymd(Bcl_date(range[1].wYear, range[1].wMonth, range[1].wDay)), "2005-07-10");
    RECT pop, cal;
    GetWindowRect(popup(), &pop);
    GetWindowRect(calendar(), &cal);
    EXPECT_EQ(pop.right - pop.left, cal.right - cal.left) << "the pop-up takes the calendar's size";
}

TEST_F(Dtp_calendar_test, OpeningAClearedPickerChecksItFirst)
{
    Bcl_dtpicker& p = make(0x22);
    p.set_check(false);
    w32test::click(part(102));
    w32test::pump();
    EXPECT_TRUE(p.is_checked());
    EXPECT_TRUE(IsWindowEnabled(edit()));
    // The check is set, and notified as a change, before the drop-down is announced.
    EXPECT_TRUE(message_sequence(dtp_codes, {DTN_DATETIMECHANGE, DTN_DROPDOWN}));
}

TEST_F(Dtp_calendar_test, AClickedDayGoesIntoThePickerAndCloses)
{
    Bcl_dtpicker& p = open();
    // The codes sent while opening are dropped, so only the notifications caused by the click are
    // compared.
    dtp_codes.clear();
    click_day(2005, 6, 20);
    EXPECT_EQ(ymd(p.get_date()), "2005-06-20");
    EXPECT_TRUE(message_sequence(dtp_codes, {DTN_DATETIMECHANGE, DTN_DATETIMECHANGE, DTN_CLOSEUP}))
        << "one change for the new selection, one for the choice";
    EXPECT_EQ(popup(), nullptr);
    // Focus returns to the box, the picker's first position, and field index -1 means that no
    // field is current.
    EXPECT_EQ(GetFocus(), part(100)) << "back to the picker's first position";
    EXPECT_EQ(p.get_field_index(), -1);
}

TEST_F(Dtp_calendar_test, ThePickerFollowsTheKeysAndEscPutsTheDayBack)
{
    Bcl_dtpicker& p = open(0x20);
    dtp_codes.clear();
    // Right, then Down, move the calendar's selection from 12 to 13, then to 20 June. Each move is
    // handed to the picker as a change.
    w32test::key(VK_RIGHT);
    w32test::key(VK_DOWN);
    w32test::pump();
    EXPECT_EQ(ymd(p.get_date()), "2005-06-20") << "the picker follows the calendar";
    EXPECT_EQ(count(DTN_DATETIMECHANGE), 2);
    // Esc puts back 12 June, the day from before opening, as a third change. It closes with
    // DTN_CLOSEUP and returns the focus to the year field.
    w32test::key(VK_ESCAPE);
    w32test::pump();
    EXPECT_EQ(ymd(p.get_date()), "2005-06-12");
    EXPECT_EQ(count(DTN_DATETIMECHANGE), 3);
    EXPECT_EQ(dtp_codes.back(), DTN_CLOSEUP);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(GetFocus(), edit());
    EXPECT_EQ(p.get_field_index(), 0);

    w32test::click(part(102));
    // Reopened, Left moves the selection to 11 June, and Enter closes while keeping that day.
    w32test::key(VK_LEFT);
    w32test::key(VK_RETURN);
    w32test::pump();
    EXPECT_EQ(popup(), nullptr) << "Enter closes";
    EXPECT_EQ(ymd(p.get_date()), "2005-06-11") << "and keeps the day";
}

TEST_F(Dtp_calendar_test, AClickElsewhereClosesTheCalendar)
{
    Bcl_dtpicker& p = open();
    // Right hands 13 June to the picker before the outside click. The click then only closes the
    // calendar and sends nothing but DTN_CLOSEUP.
    w32test::key(VK_RIGHT);
    w32test::pump();
    dtp_codes.clear();
    w32test::click(host_.get_hwnd(), 300, 250);
    w32test::pump();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(message_sequence(dtp_codes, {DTN_CLOSEUP}));
    EXPECT_EQ(ymd(p.get_date()), "2005-06-13") << "the day handed over stays";
}

TEST_F(Dtp_calendar_test, TheCalendarCannotLeaveThePickersRange)
{
    Bcl_dtpicker& p = open();
    POINT at{};
    ASSERT_TRUE(w32test::monthcal_day_point(calendar(), 2005, 5, 29, at)) << "shown, greyed";
    dtp_codes.clear();
    for (int i = 0; i < 3; ++i) {
        w32test::key(VK_PRIOR);  // back a month, and again: held at the minimum
    }
    w32test::pump();
    // The first Page Up, from 12 June to 12 May, is held at the minimum 20 May. The later presses
    // leave the day unchanged and send no change, so one change is counted in all.
    EXPECT_EQ(ymd(p.get_date()), "2005-05-20");
    EXPECT_EQ(count(DTN_DATETIMECHANGE), 1);
    // 19 May lies before the minimum, so clicking it leaves the calendar open and the picker's day
    // unchanged.
    click_day(2005, 5, 19);
    EXPECT_NE(popup(), nullptr) << "a day before the range is not chosen";
    EXPECT_EQ(ymd(p.get_date()), "2005-05-20");
}

TEST_F(Dtp_calendar_test, TheCalendarOpensBesideTheBoxOrRightAlignedOrAbove)
{
    open(DTS_SHOWNONE);
    RECT pick, pop;
    GetWindowRect(picker_->get_hwnd(), &pick);
    GetWindowRect(popup(), &pop);
    // The expected positions are: 16 pixels in from the picker's left with a check box, flush left
    // without one, and 21 pixels short of the right edge when right-aligned. Each pop-up's top is
    // on the picker's last row.
    EXPECT_EQ(pop.left, pick.left + 16) << "beside the check box";
    EXPECT_EQ(pop.top, pick.bottom - 1) << "on the picker's last row";
    // Each pop-up is closed before its picker is destroyed, so the next open() starts with no
    // calendar.
    SendMessageA(popup(), WM_CLOSE, 0, 0);
    DestroyWindow(picker_->get_hwnd());

    open(0);
    GetWindowRect(picker_->get_hwnd(), &pick);
    GetWindowRect(popup(), &pop);
    EXPECT_EQ(pop.left, pick.left);
    SendMessageA(popup(), WM_CLOSE, 0, 0);
    DestroyWindow(picker_->get_hwnd());

    open(DTS_SHOWNONE | DTS_RIGHTALIGN);
    GetWindowRect(picker_->get_hwnd(), &pick);
    GetWindowRect(popup(), &pop);
    EXPECT_EQ(pop.right, pick.right - 21) << "ending where the drop button begins";
    SendMessageA(popup(), WM_CLOSE, 0, 0);
    DestroyWindow(picker_->get_hwnd());

    RECT screen;
    GetWindowRect(GetDesktopWindow(), &screen);
    // The host is moved to 150 pixels above the screen's bottom, which leaves too little room
    // below. The test expects the pop-up's top 170 pixels above the picker's top instead.
    SetWindowPos(host_.get_hwnd(), nullptr, 40, screen.bottom - 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    open(0x20);
    GetWindowRect(picker_->get_hwnd(), &pick);
    GetWindowRect(popup(), &pop);
    EXPECT_EQ(pop.top, pick.top - 170) << "too near the bottom: above the picker";
}

TEST_F(Dtp_calendar_test, TheMonthCalendarMessageAnswersOnlyWhileOpen)
{
    open();
    EXPECT_NE(popup(), nullptr);
    // The command is posted, not sent, so it is handled when pump dispatches it. It must close the
    // pop-up the way a close-up does, ending with DTN_CLOSEUP.
    PostMessageA(popup(), WM_COMMAND, MAKEWPARAM(0, 0xFD0F), 0);
    w32test::pump();
    EXPECT_EQ(popup(), nullptr) << "closed by the posted close-up command";
    EXPECT_EQ(dtp_codes.back(), DTN_CLOSEUP);
}

TEST_F(Dtp_calendar_test, AltDownInTheFieldsOpensTheCalendar)
{
    Bcl_dtpicker& p = make(0x20);
    SetFocus(p.get_hwnd());
    // Alt+Down while a field has the focus opens the drop-down without any click, announced by
    // DTN_DROPDOWN alone.
    w32test::key_with(VK_MENU, VK_DOWN);
    w32test::pump();
    EXPECT_NE(popup(), nullptr);
    EXPECT_TRUE(message_sequence(dtp_codes, {DTN_DROPDOWN}));
}
