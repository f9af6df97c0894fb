/*
 * Keeps a date as one count of days in the Gregorian calendar, with day 0 as 1 January of year 1.
 * set turns year, month and day into that count, and get_ymd turns it back. ++ and -- just step
 * the count, and each getter runs the whole get_ymd conversion.
 */
#include "foundation/bcl_date.h"

#include <ctime>

namespace {

const int month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const char* const week_jp[7] = {"日", "月", "火", "水", "木", "金", "土"};
const char* const week_en[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

int month_length(int year, int month)
{
    return month == 2 && Bcl_date::is_leap(year) ? 29 : month_days[month - 1];
}

}  // namespace

Bcl_date::Bcl_date()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Today, in the computer's local time zone.
    localtime_r(&now, &local);
    set(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

Bcl_date::Bcl_date(int year, int month, int day)
{
    set(year, month, day);
}

Bcl_date::~Bcl_date() = default;

void Bcl_date::set(int year, int month, int day)
{
    // A month below 1 counts as January (the date picker relies on it);
    // one above 12 carries into the following years.
    if (month < 1) {
        month = 1;
    }
    if (month > 12) {
        year += (month - 1) / 12;
        month = (month - 1) % 12 + 1;
    }
    int64_t y = int64_t(year) - 1;
    // Days in all earlier years, 365 each plus leap days; for 2024, y = 2023 gives 738885.
    int64_t n = 365 * y + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m) {
        n += month_length(year, m);
    }
    // A day past the month's length runs into the following months, and day 0 is the previous
    // month's last day.
    n += int64_t(day) - 1;
    day_ = static_cast<uint32_t>(n);
}

bool Bcl_date::is_leap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

void Bcl_date::get_ymd(int& year, int& month, int& day) const
{
    // The calendar repeats every 400 years (146097 days); within a cycle,
    // centuries of 36524 days, four-year spans of 1461 and years of 365.
    uint32_t r = day_;
    uint32_t cycles = r / 146097;
    r %= 146097;
    uint32_t centuries = r / 36524;
    // Day 146096 of a cycle, 31 December of its last (leap) year, divides to 4 but belongs to
    // century 3.
    if (centuries == 4) {
        centuries = 3;
    }
    r -= centuries * 36524;
    uint32_t spans = r / 1461;
    r %= 1461;
    uint32_t years = r / 365;
    // Likewise the last day of a four-year span, 31 December of its leap year, belongs to year 3.
    if (years == 4) {
        years = 3;
    }
    r -= years * 365;
    // For 2024-03-01, day_ is 738945: 5 cycles, 0 centuries, 5 spans, 3 years and 60 days left,
    // giving year 2024, then March 1.
    year = static_cast<int>(cycles * 400 + centuries * 100 + spans * 4 + years + 1);
    month = 1;
    int rest = static_cast<int>(r) + 1;
    while (rest > month_length(year, month)) {
        rest -= month_length(year, month);
        ++month;
    }
    day = rest;
}

int Bcl_date::get_year() const
{
    int y, m, d;
    get_ymd(y, m, d);
    return y;
}

int Bcl_date::get_month() const
{
    int y, m, d;
    get_ymd(y, m, d);
    return m;
}

int Bcl_date::get_day() const
{
    int y, m, d;
    get_ymd(y, m, d);
    return d;
}

int Bcl_date::get_week() const
{
    // Day 0 gives 1, Monday in the tables, which start at Sunday.
    return static_cast<int>((uint64_t(day_) + 1) % 7);
}

Bcl_str Bcl_date::get_week_jp() const
{
    return Bcl_str(week_jp[get_week()]);
}

Bcl_str Bcl_date::get_week_en() const
{
    return Bcl_str(week_en[get_week()]);
}

Bcl_str Bcl_date::to_string(int kind) const
{
    if (kind < 0 || kind > 8) {
        kind = 0;
    }
    int y, m, d;
    get_ymd(y, m, d);
    Bcl_str s;
    // kind % 3 picks 2024/3/1, 2024/03/01 or 2024/ 3/ 1; kinds 3 to 5 add the Japanese weekday, 6
    // to 8 the English one.
    switch (kind % 3) {
    case 0:
        s.format("%d/%d/%d", y, m, d);
        break;
    case 1:
        s.format("%d/%02d/%02d", y, m, d);
        break;
    case 2:
        s.format("%d/%2d/%2d", y, m, d);
        break;
    }
    if (kind >= 3) {
        s = s + "(" + (kind < 6 ? get_week_jp() : get_week_en()) + ")";
    }
    return s;
}

Bcl_date Bcl_date::operator++(int)
{
    Bcl_date before = *this;
    ++day_;
    return before;
}

Bcl_date Bcl_date::operator--(int)
{
    Bcl_date before = *this;
    --day_;
    return before;
}
