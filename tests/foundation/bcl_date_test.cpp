/*
 * Tests Bcl_date, a calendar date, against a day-by-day walk and against the C library's Gregorian
 * calendar. Further tests check known days, leap years, how out-of-range months and days carry
 * over, stepping, comparison and the text forms. It also tests Bcl_time, a count of milliseconds
 * whose hour is never reduced to a day and which wraps as an unsigned 32-bit number. Its
 * arithmetic and comparisons follow that unsigned count.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "foundation/bcl_date.h"
#include "foundation/bcl_time.h"

namespace {

std::string bytes(const Bcl_str& s)
{
    // Taking length() bytes keeps any byte a NUL would otherwise cut off, so the comparison sees
    // the whole string.
    return std::string(s.c_str(), s.length());
}

// Noon UTC of a date, by the C library's proleptic Gregorian calendar.
std::time_t libc_noon(int y, int m, int d)
{
    std::tm tm{};
    // tm_year counts from 1900 and tm_mon from 0. timegm reads the fields as UTC, so no local zone
    // or daylight shift can move the day.
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = 12;
    return timegm(&tm);
}

int days_in(int y, int m)
{
    static const int len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February follows Bcl_date::is_leap itself, so this walk takes the leap rule on trust;
    // KnownDays checks that rule separately.
    return m == 2 && Bcl_date::is_leap(y) ? 29 : len[m - 1];
}

// Walks every day of years 1 to 9999 with ++ from 0001-01-01 and checks that
// each date splits back into the calendar date it stands for, that building
// it from that date gives the same day, and that the weekday runs on by one.
TEST(Bcl_date, RoundTripsEveryDayOfYears1To9999)
{
    Bcl_date date(1, 1, 1);
    // get_week numbers days from 0 for Sunday to 6 for Saturday, as the 2009-03-01 loop below
    // confirms.
    int expected_week = 1;  // Monday
    int failures = 0;
    // Once ten days have failed, the walk stops at the next year to keep the log short.
    for (int y = 1; y <= 9999 && failures < 10; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= days_in(y, m); ++d) {
                int yy, mm, dd;
                date.get_ymd(yy, mm, dd);
                // Each day is checked three ways: it splits back into (y, m, d), it has the
                // expected weekday, and building it from (y, m, d) gives the same date.
                if (yy != y || mm != m || dd != d || date.get_week() != expected_week || Bcl_date(y, m, d) != date) {
                    ADD_FAILURE() << y << "-" << m << "-" << d << " read back as " << yy << "-" << mm << "-" << dd;
                    ++failures;
                }
                date++;
                expected_week = (expected_week + 1) % 7;
            }
        }
    }
    // Stepping past 9999-12-31 gives 10000-01-01, so dates do not stop at year 9999.
    EXPECT_EQ(Bcl_date(10000, 1, 1), date);
}

TEST(Bcl_date, MatchesTheCLibraryCalendar)
{
    // The first day of every month of years 1 to 9999: the same distance
    // from 0001-01-01 and the same weekday as the C library gives.
    const std::time_t origin = libc_noon(1, 1, 1);
    for (int y = 1; y <= 9999; ++y) {
        for (int m = 1; m <= 12; ++m) {
            std::time_t t = libc_noon(y, m, 1);
            Bcl_date date(y, m, 1);
            // Day d of January 0001 carries over into later months, so adding one to the day count
            // names the same date. For example, 2000-01-01 is Bcl_date(1, 1, 730120).
            ASSERT_EQ(Bcl_date(1, 1, static_cast<int>((t - origin) / 86400) + 1), date) << y << "-" << m;
            std::tm out{};
            gmtime_r(&t, &out);
            // tm_wday also counts from Sunday as 0, so it can be compared with get_week directly.
            ASSERT_EQ(out.tm_wday, date.get_week()) << y << "-" << m;
        }
    }
}

TEST(Bcl_date, KnownDays)
{
    Bcl_date first(1, 1, 1);
    EXPECT_EQ(1, first.get_week());
    Bcl_date y2k(2000, 1, 1);
    // 2000-01-01 was a Saturday, which is 6.
    EXPECT_EQ(6, y2k.get_week());
    EXPECT_EQ("SAT", bytes(y2k.get_week_en()));
    EXPECT_EQ("土", bytes(y2k.get_week_jp()));
    // 730119 days from 0001-01-01 to 2000-01-01.
    Bcl_date counted(1, 1, 730120);
    EXPECT_EQ(y2k, counted);

    struct Leap {
        int year;
        bool leap;
    } leaps[] = {{2000, true}, {2024, true}, {1900, false}, {2100, false}, {2023, false}, {4, true}, {400, true}};
    for (const auto& l : leaps) {
        EXPECT_EQ(l.leap, Bcl_date::is_leap(l.year)) << l.year;
    }

    // Days and months out of range carry over. For example, 2023-02-30 is two days past February's
    // 28, so it becomes 2023-03-02. Day 0 is the last day of the month before, month 13 is January
    // of the next year, and 1900 is not a leap year, so 1900-02-29 becomes 03-01.
    struct Split {
        int y, m, d;  // built from
        int ey, em, ed;  // splits into
    } splits[] = {
        {2000, 2, 29, 2000, 2, 29},
        {1900, 2, 29, 1900, 3, 1},
        {2023, 2, 30, 2023, 3, 2},
        {2023, 3, 0, 2023, 2, 28},
        {2024, 3, 0, 2024, 2, 29},
        {2023, 1, 0, 2022, 12, 31},
        {2023, 12, 32, 2024, 1, 1},
        {2023, 0, 15, 2023, 1, 15},  // month 0 counts as January
        {2023, 13, 1, 2024, 1, 1},
    };
    for (const auto& s : splits) {
        Bcl_date d(s.y, s.m, s.d);
        EXPECT_EQ(s.ey, d.get_year()) << s.y << "-" << s.m << "-" << s.d;
        EXPECT_EQ(s.em, d.get_month()) << s.y << "-" << s.m << "-" << s.d;
        EXPECT_EQ(s.ed, d.get_day()) << s.y << "-" << s.m << "-" << s.d;
    }
}

TEST(Bcl_date, StepsAndCompares)
{
    Bcl_date d(2008, 12, 31);
    // The postfix forms return the date as it was before the step.
    Bcl_date before = d++;
    EXPECT_EQ(Bcl_date(2008, 12, 31), before);
    EXPECT_EQ(Bcl_date(2009, 1, 1), d);
    before = d--;
    EXPECT_EQ(Bcl_date(2009, 1, 1), before);
    EXPECT_EQ(Bcl_date(2008, 12, 31), d);

    Bcl_date a(2009, 3, 7), b(2009, 3, 8);
    EXPECT_TRUE(a < b && a <= b && b > a && b >= a && a != b && a <= a && a >= a && a == Bcl_date(2009, 3, 7));
    EXPECT_FALSE(b < a || b <= a || a > b || a >= b || a == b);

    d.set(2009, 3, 7);
    EXPECT_EQ(a, d);
}

TEST(Bcl_date, WritesTheNineForms)
{
    // Kinds 0 to 2 print no weekday, 3 to 5 add the Japanese name and 6 to 8 the English one.
    // Within each group the forms are unpadded, zero-padded and space-padded. Kinds 9 and -1 fall
    // back to form 0, and the year is never padded (987).
    struct Case {
        int y, m, d, kind;
        const char* expected;
    } cases[] = {
        {2009, 3, 7, 0, "2009/3/7"},
        {2009, 3, 7, 1, "2009/03/07"},
        {2009, 3, 7, 2, "2009/ 3/ 7"},
        {2009, 3, 7, 3, "2009/3/7(土)"},
        {2009, 3, 7, 4, "2009/03/07(土)"},
        {2009, 3, 7, 5, "2009/ 3/ 7(土)"},
        {2009, 3, 7, 6, "2009/3/7(SAT)"},
        {2009, 3, 7, 7, "2009/03/07(SAT)"},
        {2009, 3, 7, 8, "2009/ 3/ 7(SAT)"},
        {2009, 3, 7, 9, "2009/3/7"},
        {2009, 3, 7, -1, "2009/3/7"},
        {2009, 11, 22, 5, "2009/11/22(日)"},
        {987, 1, 5, 1, "987/01/05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(c.expected), bytes(Bcl_date(c.y, c.m, c.d).to_string(c.kind))) << c.kind;
    }

    const char* jp[7] = {"日", "月", "火", "水", "木", "金", "土"};
    const char* en[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    // 2009-03-01 was a Sunday, so the seven steps check weekdays 0 to 6 against both name tables.
    Bcl_date sunday(2009, 3, 1);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(i, sunday.get_week());
        EXPECT_EQ(std::string(jp[i]), bytes(sunday.get_week_jp()));
        EXPECT_EQ(std::string(en[i]), bytes(sunday.get_week_en()));
        sunday++;
    }
}

TEST(Bcl_time, SplitsWithoutReducingTheHour)
{
    // Minutes and milliseconds carry into larger units, but hours do not wrap at 24: 90 minutes
    // reads as 1:30, and 86400000 ms reads as 24:00.
    struct Case {
        int h, m, s, ms;
        int eh, em, es, ems;
    } cases[] = {
        {25, 30, 0, 0, 25, 30, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {12, 34, 56, 789, 12, 34, 56, 789},
        {0, 90, 0, 0, 1, 30, 0, 0}, {0, 0, 0, 86400000, 24, 0, 0, 0},
        {-1, 0, 0, 0, 1192, 2, 47, 296},  // wraps as an unsigned 32-bit count
    };
    // In the -1 hour row, 2^32 - 3600000 = 4291367296 ms, which splits into 1192 hours and 167296
    // ms, that is 2 min 47.296 s.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        Bcl_time t(c.h, c.m, c.s, c.ms);
        int h, m, s, ms;
        t.get_hms(h, m, s, ms);
        EXPECT_EQ(c.eh, h) << c.h << ":" << c.m;
        EXPECT_EQ(c.em, m) << c.h << ":" << c.m;
        EXPECT_EQ(c.es, s) << c.h << ":" << c.m;
        EXPECT_EQ(c.ems, ms) << c.h << ":" << c.m;
        EXPECT_EQ(h, t.get_hour());
        EXPECT_EQ(m, t.get_minute());
        EXPECT_EQ(s, t.get_second());
    }
}

TEST(Bcl_time, ArithmeticAndUnsignedComparison)
{
    Bcl_time nine = Bcl_time(21, 0, 0, 0) - Bcl_time(12, 0, 0, 0);
    EXPECT_EQ(Bcl_time(9, 0, 0, 0), nine);
    EXPECT_EQ(Bcl_time(21, 0, 0, 0), nine + Bcl_time(12, 0, 0, 0));

    Bcl_time t(10, 0, 0, 0);
    t += Bcl_time(0, 45, 0, 0);
    EXPECT_EQ(Bcl_time(10, 45, 0, 0), t);
    // 10:45 minus 11:00 is -900000 ms, stored as 2^32 - 900000. As an unsigned count that is more
    // than 24 hours (86400000 ms).
    t -= Bcl_time(11, 0, 0, 0);  // wraps below zero
    EXPECT_EQ(Bcl_time(0, 0, 0, -15 * 60000), t);
    EXPECT_TRUE(t > Bcl_time(24, 0, 0, 0));

    Bcl_time zero(0, 0, 0, 0);
    // Comparison is unsigned, so -1 ms is the largest value and every row sits above zero.
    for (Bcl_time other : {Bcl_time(0, 0, 0, 1), Bcl_time(23, 59, 0, 0), Bcl_time(0, 0, 0, -1)}) {
        EXPECT_TRUE(zero < other);
        EXPECT_TRUE(zero <= other);
        EXPECT_TRUE(other > zero);
        EXPECT_TRUE(other >= zero);
        EXPECT_TRUE(other != zero);
    }
    Bcl_time noon(12, 0, 0, 0);
    // set overwrites the whole value, so noon becomes equal to zero.
    noon.set(0, 0, 0, 0);
    EXPECT_TRUE(noon == zero);
}

}  // namespace
