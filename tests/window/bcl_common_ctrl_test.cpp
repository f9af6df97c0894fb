// The progress bar and month calendar wrappers.
#include "tests/window/ctrl_fixture.h"
#include "window/bcl_monthcal.h"
#include "window/bcl_progressbar.h"

TEST_F(Ctrl_test, TheProgressBarTakesItsRangeAndPosition)
{
    Bcl_progressbar bar;
    // create takes the parent, the control id and x, y, width, height, and returns false when no
    // window is made.
    ASSERT_TRUE(bar.create(&host_, 7, 10, 10, 200, 20));
    bar.set_range(0, 40);
    bar.set_pos(30);
    EXPECT_EQ(bar.send_message(PBM_GETPOS, 0, 0), 30);
    // 50 is past the 0..40 range, and the control clamps it to the upper limit.
    bar.set_pos(50);
    EXPECT_EQ(bar.send_message(PBM_GETPOS, 0, 0), 40);
}

TEST_F(Ctrl_test, EachLimitOfTheMonthCalendarKeepsTheOther)
{
    Bcl_monthcal cal;
    ASSERT_TRUE(cal.create(&host_, 104, 10, 10, 200, 180));
    // The maximum is set first and the minimum second, so if setting one limit cleared the other,
    // GDTR_MAX would be missing from the flags returned.
    cal.set_max_date(Bcl_date(2005, 7, 10));
    cal.set_min_date(Bcl_date(2005, 5, 20));
    SYSTEMTIME r[2]{};
    EXPECT_EQ(cal.send_message(MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(r)), GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(r[1].wDay, 10) << "the upper limit set before stays";
    cal.set_max_date(Bcl_date(2005, 8, 1));
    cal.send_message(MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(r));
    EXPECT_EQ(r[0].wMonth, 5) << "and so does the lower one";
    EXPECT_EQ(r[1].wMonth, 8);

    cal.set_date(Bcl_date(2005, 6, 12));
    EXPECT_TRUE(cal.get_date() == Bcl_date(2005, 6, 12));
    // 1 September lies outside 20 May..1 August, so the selection stays on 12 June.
    cal.set_date(Bcl_date(2005, 9, 1));
    EXPECT_TRUE(cal.get_date() == Bcl_date(2005, 6, 12)) << "outside the range: not taken";
}
